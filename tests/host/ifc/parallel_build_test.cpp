#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "host/ifc/ifc_model_builder.h"
#include "host/ifc/schema_tables.h"
#include "host/ifc/step_file.h"
#include "platform/rtl/unicode_string.h"
#include "tests/host/ifc/ifc_test_support.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

std::string text_of(host::Text t) { return t ? Utf16ToUtf8(t) : "(null)"; }

// Everything the model holds, in order, as text.
std::string describe(const host::Model& model) {
    std::ostringstream out;
    for (const host::Object& o : model.objects()) {
        out << o.id << ' ' << (o.entity ? o.entity : "-") << ' ' << text_of(o.name) << " / " << text_of(o.description)
            << (o.has_geometry ? " geometry" : "") << "\n children";
        for (auto c : o.children) out << ' ' << c;
        out << "\n materials";
        for (host::Text m : o.materials) out << " [" << text_of(m) << ']';
        out << '\n';
        for (uint32_t index : o.property_sets) {
            const host::PropertySetView set = model.property_set(index);
            out << " set " << index << ' ' << text_of(set.name) << ':';
            for (const host::Property& p : set.properties)
                out << " {" << text_of(p.name) << ' ' << p.type << ' ' << text_of(p.text) << ' ' << p.number << '}';
            out << '\n';
        }
    }
    return out.str();
}

// A generated building with faults spread through the file: objects with too few attributes,
// relations naming missing objects, sets naming missing properties, material lists naming
// missing materials. Several threads read it; the model and the warnings, in their order, must
// be those of one thread.
TEST(host_ifc_ParallelBuild, ModelAndWarningsAreThoseOfOneThread) {
    ifcgen::Options options;
    options.storeys = 4;
    options.rooms_x = 6;
    options.rooms_y = 6;
    const std::string path = (ifc_test::temp_dir() / "parallel_build.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    std::string text = ifc_test::read_file(path);

    // After every 40th wall, a few faulty instances of its own.
    int injected = 0, walls = 0;
    for (size_t at = text.find("=IFCWALL("); at != std::string::npos; at = text.find("=IFCWALL(", at + 1)) {
        if (walls++ % 40) continue;
        const size_t line = text.rfind('#', at);
        const std::string wall = text.substr(line, at - line);
        const size_t end = text.find('\n', at) + 1;
        const std::string j = std::to_string(injected++);
        auto id = [&](int k) { return "#" + std::to_string(9000000 + 10 * injected + k); };
        std::string lines;
        lines += id(0) + "=IFCPROPERTYSET('gs" + j + "',$,'Injected " + j + "',$,(" + id(1) + ",#8000" + j + "));\n";
        lines += id(1) + "=IFCPROPERTYSINGLEVALUE('P" + j + "',$,IFCLABEL('v" + j + "'),$);\n";
        lines += id(2) + "=IFCRELDEFINESBYPROPERTIES('gr" + j + "',$,$,$,(" + wall + ",#8100" + j + ")," + id(0) + ");\n";
        lines += id(3) + "=IFCMATERIALLIST((#18,#8200" + j + "));\n";
        lines += id(4) + "=IFCRELASSOCIATESMATERIAL('gm" + j + "',$,$,$,(" + wall + ")," + id(3) + ");\n";
        lines += id(5) + "=IFCWALL('gw" + j + "',$,'Short');\n";
        text.insert(end, lines);
    }
    ASSERT_GE(injected, 5);

    host::ifc::StepFile file;
    ASSERT_TRUE(file.parse(text, error)) << error;
    const host::ifc::SchemaTable* schema = host::ifc::schema_for(file.file_schema().front());
    ASSERT_TRUE(schema);
    host::Model one, many;
    host::ifc::BuildReport one_report, many_report;
    host::ifc::BuildOptions build;
    build.max_threads = 1;
    host::ifc::build_ifc_model(file, *schema, one, one_report, build);
    build.max_threads = 8;
    host::ifc::build_ifc_model(file, *schema, many, many_report, build);
    EXPECT_EQ(one_report.warning_count, static_cast<size_t>(4 * injected));
    EXPECT_EQ(many_report.warning_count, one_report.warning_count);
    EXPECT_EQ(many_report.warnings, one_report.warnings);
    EXPECT_EQ(describe(many), describe(one));
    // A set's warnings stand where the set was first met: among the warnings of the objects'
    // materials, read object by object (each wall's set before its material list, both before
    // the next wall's).
    std::vector<size_t> at;
    for (int j = 0; j < injected; ++j)
        for (const char* missing : {"#8000", "#8200"}) {
            const std::string needle = "refers to " + std::string(missing) + std::to_string(j) + ",";
            const auto it = std::find_if(many_report.warnings.begin(), many_report.warnings.end(),
                                         [&](const std::string& w) { return w.find(needle) != std::string::npos; });
            ASSERT_NE(it, many_report.warnings.end()) << needle;
            at.push_back(static_cast<size_t>(it - many_report.warnings.begin()));
        }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(many.property_set_count(), one.property_set_count());
}

} // namespace
