#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "host/ifc/ifc_loader.h"
#include "tests/host/ifc/ifc_test_support.h"
#include "tests/host/viewer/viewer_process.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

// A loaded model must hang together: children and property sets refer to what exists.
void expect_consistent(const host::Model& model) {
    for (const host::Object& o : model.objects()) {
        for (object_id c : o.children) ASSERT_TRUE(model.find(c));
        for (uint32_t s : o.property_sets) ASSERT_LT(s, model.property_set_count());
    }
}

void load_checked(const std::string& text) {
    std::string error;
    auto model = host::load_ifc_text(text, error);
    if (model) expect_consistent(*model);
    else ASSERT_FALSE(error.empty());
}

std::string seed_model() {
    ifcgen::Options options;
    options.rooms_x = 1;
    options.rooms_y = 1;
    options.storeys = 1;
    const std::string path = (ifc_test::temp_dir() / "fuzz_seed.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    EXPECT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    return ifc_test::read_file(path);
}

// The generated seed and, when there, a real model.
std::vector<std::string> seed_models() {
    std::vector<std::string> seeds{seed_model()};
    if (ifc_test::has_sample("small_house.ifc")) seeds.push_back(ifc_test::read_file(ifc_test::sample_path("small_house.ifc")));
    return seeds;
}

// A few random edits: bytes changed to syntax characters or noise, ranges dropped or repeated,
// cuts.
std::string mutate(std::string text, std::mt19937& rng) {
    const char syntax[] = "();,'#=$*.\\/\"E-+0123456789X\n";
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng() % text.size();
        const size_t len = std::min<size_t>(1 + rng() % 64, text.size() - at);
        switch (rng() % 5) {
            case 0: text[at] = syntax[rng() % (sizeof syntax - 1)]; break;
            case 1: text[at] = static_cast<char>(rng()); break;
            case 2: text.erase(at, len); break;
            case 3: text.insert(at, text.substr(at, len)); break;
            default: text.resize(at); break;
        }
    }
    return text;
}

// A fixed number of mutations of valid models (the same on every machine): every one loads or
// fails with a message, never crashes.
TEST(host_ifc_Fuzz, MutatedModelsNeverCrash) {
    const std::vector<std::string> seeds = seed_models();
    std::mt19937 rng(20240310);
    for (size_t run = 0; run < 3000; ++run) {
        load_checked(mutate(seeds[run % seeds.size()], rng));
        if (HasFatalFailure()) return;
    }
}

// Mutated models opened by the viewer program with the plug-in loaded (the plug-in hears of the
// model and opens its search window): the program ends by itself with 0 or 1, never with a
// crash, a hang or a sanitizer report, whether the model loaded or not.
TEST(host_ifc_Fuzz, TheViewerWithThePlugInEndsCleanlyOnDamagedModels) {
    const std::vector<std::string> seeds = seed_models();
    std::mt19937 rng(20240311);
    for (int i = 0; i < 6; ++i) {
        const std::string file = (ifc_test::temp_dir() / ("fuzz_viewer_" + std::to_string(i) + ".ifc")).string();
        std::ofstream(file, std::ios::binary) << mutate(seeds[i % seeds.size()], rng);
        const viewer_test::ViewerRun r = viewer_test::run_viewer({file}, "info\nclick 1\n");
        EXPECT_TRUE(r.ended_cleanly()) << file << ": " << r.describe() << "\n" << r.err;
    }
}

// Hand-made hostile inputs: cycles, deep nesting, long tokens, self references.
TEST(host_ifc_Fuzz, HostileInputsStayBounded) {
    const std::string head = "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;";
    const std::string tail = "ENDSEC;END-ISO-10303-21;";
    const std::string cases[] = {
        head + "#1=IFCWALL('g',$,'A',$,$,$,$,$,$);#2=IFCWALL('g',$,'B',$,$,$,$,$,$);"
               "#3=IFCRELAGGREGATES('g',$,$,$,#1,(#2));#4=IFCRELAGGREGATES('g',$,$,$,#2,(#1));"
               "#5=IFCRELAGGREGATES('g',$,$,$,#1,(#1));" + tail,
        head + "#1=IFCWALL('g',$,'A',$,$,$,$,$,$);#2=IFCMATERIALLIST((#2,#3));#3=IFCMATERIALLAYERSETUSAGE(#3);"
               "#4=IFCRELASSOCIATESMATERIAL('g',$,$,$,(#1),#2);#5=IFCRELDEFINESBYTYPE('g',$,$,$,(#1),#1);"
               "#6=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#1),#1);" + tail,
        head + "#1=IFCWALL(" + std::string(64, '(') + std::string(64, ')') + ");" + tail,
        head + "#1=IFCWALL('" + std::string(1 << 20, 'x') + "'," + std::string(5000, '9') + ",$);" + tail,
        head + "#1=IFCPROPERTYSINGLEVALUE('a',$,IFCINTEGER(" + std::string(400, '9') + "),$);" + tail,
        head + "#1=IFCWALL('\\X2\\D800\\X0\\\\X4\\7FFFFFFF\\X0\\\\S\\',$,$,$,$,$,$,$,$);" + tail,
    };
    for (const std::string& text : cases) {
        load_checked(text);
        if (HasFatalFailure()) return;
    }
}

// A list of sets related to many objects multiplies: the links stay within a budget that grows
// with the file, and the load says so.
TEST(host_ifc_Fuzz, MultiplyingListsStayWithinTheBudget) {
    std::string text = "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;\n";
    std::string walls, sets;
    for (int i = 1; i <= 1000; ++i) {
        text += "#" + std::to_string(i) + "=IFCWALL('g',$,$,$,$,$,$,$,$);\n";
        text += "#" + std::to_string(10000 + i) + "=IFCPROPERTYSET('g',$,'S',$,());\n";
        walls += (i > 1 ? ",#" : "#") + std::to_string(i);
        sets += (i > 1 ? ",#" : "#") + std::to_string(10000 + i);
    }
    text += "#20000=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(" + walls + "),IFCPROPERTYSETDEFINITIONSET((" + sets + ")));\n";
    text += "ENDSEC;END-ISO-10303-21;";
    std::string error;
    host::IfcLoadReport report;
    auto model = host::load_ifc_text(text, error, {}, &report);
    ASSERT_TRUE(model) << error;
    size_t links = 0;
    for (const host::Object& o : model->objects()) links += o.property_sets.size();
    EXPECT_GE(links, 1000u);
    EXPECT_LE(links, std::max<size_t>(text.size() / 4, 1u << 16));
    ASSERT_EQ(report.warning_count, 1u);
    EXPECT_NE(report.warnings[0].find("than it can hold"), std::string::npos);
    EXPECT_LE(model->property_set_count(), 1000u);  // each set once
}

std::string refs(const std::string& one, size_t times) {  // (#1,#1,...)
    std::string out = "(";
    for (size_t i = 0; i < times; ++i) out += (i ? "," : "") + one;
    return out + ")";
}

std::string ids(size_t first, size_t count) {  // (#first,...,#first+count-1)
    std::string out = "(";
    for (size_t i = 0; i < count; ++i) out += (i ? ",#" : "#") + std::to_string(first + i);
    return out + ")";
}

std::string walls(size_t first, size_t count) {
    std::string out;
    for (size_t i = first; i < first + count; ++i) out += "#" + std::to_string(i) + "=IFCWALL('g',$,$,$,$,$,$,$,$);\n";
    return out;
}

// Lists that repeat what they name: the work of linking them stays within what the file holds,
// so each loads quickly, whole or (past the budget) with the rest left out and a warning.
TEST(host_ifc_Fuzz, RepeatingListsLoadQuickly) {
    const std::string head = "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;\n";
    const std::string tail = "ENDSEC;END-ISO-10303-21;\n";
    std::string nested = "#1=IFCWALL('g',$,$,$,$,$,$,$,$);\n#2=IFCMATERIAL('M',$,$);\n";
    for (int i = 3; i <= 10; ++i)  // each list names the one before 12 times: 12^8 names in all
        nested += "#" + std::to_string(i) + "=IFCMATERIALLIST(" + refs("#" + std::to_string(i - 1), 12) + ");\n";
    nested += "#11=IFCRELASSOCIATESMATERIAL('g',$,$,$,(#1),#10);\n";
    const struct Case {
        const char* what;
        std::string data;
        size_t sets, materials;  // of object #1
        bool within_budget;
    } cases[] = {
        {"material lists nested", nested, 0, 0, false},
        {"one wall and one set, each listed 20000 times",
         walls(1, 1) + "#2=IFCPROPERTYSET('g',$,'S',$,());\n#3=IFCRELDEFINESBYPROPERTIES('g',$,$,$," + refs("#1", 20000) +
             ",IFCPROPERTYSETDEFINITIONSET(" + refs("#2", 20000) + "));\n",
         1, 0, true},
        {"10000 walls and a list of 100000 sets",
         walls(1, 10000) + "#10001=IFCPROPERTYSET('g',$,'S',$,());\n#10002=IFCPROPERTYSET('g',$,'T',$,());\n"
             "#10003=IFCRELDEFINESBYPROPERTIES('g',$,$,$," + ids(1, 10000) + ",IFCPROPERTYSETDEFINITIONSET(" +
             refs("#10001,#10002", 50000) + "));\n",
         2, 0, true},
        {"20000 walls of a type that lists its set 20000 times",
         walls(1, 20000) + "#20001=IFCPROPERTYSET('g',$,'S',$,());\n#20002=IFCWALLTYPE('g',$,'T',$,$," +
             refs("#20001", 20000) + ",$,$,$,.STANDARD.);\n#20003=IFCRELDEFINESBYTYPE('g',$,$,$," + ids(1, 20000) +
             ",#20002);\n",
         1, 0, true},
    };
    for (const Case& c : cases) {
        const std::string text = head + c.data + tail;
        std::string error;
        host::IfcLoadReport report;
        auto model = host::load_ifc_text(text, error, {}, &report);
        ASSERT_TRUE(model) << c.what << ": " << error;
        const host::Object* wall = model->find(1);
        EXPECT_EQ(wall->property_sets.size(), c.sets) << c.what;
        EXPECT_EQ(wall->materials.size(), c.materials) << c.what;
        size_t links = 0;
        for (const host::Object& o : model->objects()) links += o.property_sets.size() + o.materials.size();
        EXPECT_LE(links, std::max<size_t>(text.size() / 4, 1u << 16)) << c.what;
        if (c.within_budget) {
            EXPECT_EQ(report.warning_count, 0u) << c.what << ": " << report.warnings.front();
            EXPECT_EQ(model->find(model->objects().back().id)->property_sets.size(), c.sets) << c.what;
        } else {
            ASSERT_EQ(report.warning_count, 1u) << c.what;
            EXPECT_NE(report.warnings[0].find("than it can hold"), std::string::npos) << c.what;
        }
    }
}

// A set that names one property 100000 times keeps it once, with one warning naming the set; a
// relation that names one wall 100000 times links it once.
TEST(host_ifc_Fuzz, LongListsOfOneReference) {
    const std::string head = "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;\n" + walls(10, 1) +
                             "#11=IFCPROPERTYSINGLEVALUE('P',$,IFCLABEL('v'),$);\n";
    const std::string tail = "ENDSEC;END-ISO-10303-21;\n";
    const struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> warnings;
    } cases[] = {
        {"set", "#12=IFCPROPERTYSET('g',$,'Set',$," + refs("#11", 100000) + ");\n"
                "#13=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#10),#12);\n",
         {"#12: the property set 'Set' names 99999 of its items again; each is kept once"}},
        {"relation", "#12=IFCPROPERTYSET('g',$,'Set',$,(#11));\n"
                     "#13=IFCRELDEFINESBYPROPERTIES('r',$,$,$," + refs("#10", 100000) + ",#12);\n",
         {}},
    };
    for (const Case& c : cases) {
        std::string error;
        host::IfcLoadReport report;
        auto model = host::load_ifc_text(head + c.data + tail, error, {}, &report);
        ASSERT_TRUE(model) << c.what << ": " << error;
        const host::Object* wall = model->find(10);
        ASSERT_EQ(wall->property_sets.size(), 1u) << c.what;
        const host::PropertySetView set = model->property_set(wall->property_sets[0]);
        ASSERT_EQ(set.properties.size(), 1u) << c.what;
        EXPECT_EQ(std::u16string(set.properties[0].text), u"v") << c.what;
        EXPECT_EQ(model->property_set_count(), 1u) << c.what;
        EXPECT_EQ(report.warnings, c.warnings) << c.what;
        EXPECT_EQ(report.warning_count, c.warnings.size()) << c.what;
    }
}

} // namespace
