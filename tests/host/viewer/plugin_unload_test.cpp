// The real plug-in unloaded by the viewer after a grouping and a filter run: nothing of it stays in
// the process, and the next load is a plug-in of its own.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <fstream>
#include <memory>
#include <string>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "host/viewer/window/window_session.h"

using host::Host;

namespace {

// Two walls with a property named `property`, and a slab without it.
std::unique_ptr<host::Model> model_with(const char16_t* property) {
    auto model = std::make_unique<host::Model>();
    host::Model& m = *model;
    for (object_id id : {1, 2, 3}) {
        host::Object& o = m.add_object(id);
        o.entity = m.entity(id == 3 ? "IFCSLAB" : "IFCWALL", id == 3 ? u"IfcSlab" : u"IfcWall");
        o.name = m.text(id == 3 ? u"Floor" : u"Wall");
        if (id == 3) continue;
        host::Property p;
        p.name = m.text(property);
        p.type = ARDV_VALUE_TEXT;
        p.text = m.text(u"yes");
        o.property_sets.push_back(m.add_property_set({m.text(u"Pset"), {p}}));
    }
    return model;
}

// Whether the shared library has a thread-local storage segment.
bool has_thread_local_storage(const char* path) {
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header{};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    EXPECT_TRUE(file && header.e_ident[EI_CLASS] == ELFCLASS64) << path;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + static_cast<Elf64_Off>(i) * header.e_phentsize));
        file.read(reinterpret_cast<char*>(&segment), sizeof segment);
        if (file && segment.p_type == PT_TLS) return true;
    }
    return false;
}

bool is_loaded(const char* path) {
    void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

// Each round opens a model of its own with a property of its own, groups by entity, chooses the
// property in a filter condition (a run), and unloads. The library is then out of the process: the
// loader ran its detach step (which deletes the plug-in object) and unmapped it. The host sees the
// detach step through the next load: only a library mapped afresh makes a new plug-in object, and
// only a new one reads the field names of the model open at its load (the object of an earlier
// load keeps the names it read, and would offer the first round's property again).
TEST(PluginUnload, AfterGroupingAndFilteringLeavesTheProcess) {
    ASSERT_FALSE(is_loaded(ARDV_PLUGIN_PATH));
    std::string error;
    viewer_app::UiMode mode;
    ASSERT_TRUE(viewer_app::start_ui(true, true, mode, error)) << error;
    const char16_t* const properties[] = {u"FireRating", u"LoadBearing"};
    for (int round = 0; round < 2; ++round) {
        const std::string property = round == 0 ? "FireRating" : "LoadBearing";
        const std::string other = round == 0 ? "LoadBearing" : "FireRating";
        Host::instance().reset();
        Host::instance().set_model(model_with(properties[round]));
        const viewer_app::ScriptResult r = viewer_app::run_script_text(std::string("plugin ") + ARDV_PLUGIN_PATH + R"(
click 2
wait
text frm_group cmb_property
ui frm_group cmb_property choose "IFC entity"
wait
grid frm_group grid
click 3
wait
ui frm_filter grid key Enter
ui frm_filter cmb_property choose )" + property + R"(
wait
grid frm_filter frm_results/grid
unload
)");
        ASSERT_EQ(r.status, 0) << round << "\n" << r.err << r.out;
        const auto has = [&](const std::string& text) { return r.out.find(text) != std::string::npos; };
        EXPECT_TRUE(has("item \"" + property + "\"\n")) << round << "\n" << r.out;
        EXPECT_FALSE(has("item \"" + other + "\"\n")) << round << "\n" << r.out;
        EXPECT_TRUE(has("IFCWALL (2)")) << round << "\n" << r.out;
        EXPECT_TRUE(has("don't match  (3)")) << round << "\n" << r.out;  // the empty value
        EXPECT_FALSE(is_loaded(ARDV_PLUGIN_PATH)) << round;
    }
    viewer_app::close_ui();
    Host::instance().reset();
}

// A module that leaves the process must take no thread-local storage with it: the threads'
// tables would keep pointing at its blocks, and the leak checker of the sanitized build, walking
// them when a viewer that unloaded the plug-in ends, crashes now and then.
TEST(PluginUnload, ThePlugInCarriesNoThreadLocalStorage) {
    EXPECT_FALSE(has_thread_local_storage(ARDV_PLUGIN_PATH));
}

}  // namespace
