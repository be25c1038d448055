/*
 * Default behaviour of the plug-in object. The constructor derives the resource and data folders
 * from its own module path. get_plugin_info fills the viewer's info block from fixed texts and
 * those fields. Loading stores the handle, reads the special ids and loads a language file. The
 * drag handlers answer 0. text needs handle, so it gives the viewer's texts only after
 * on_plugin_load.
 */
#include "plugin/plugin_base.h"

#include <utility>

#include "plugin/host_api.h"

namespace cpp {

namespace {
constexpr const char16_t* kProducer = u"Larkwell Sp. z o.o.";
constexpr const char16_t* kWebAddress = u"https://www.larkwell.example/ardenview/lorvane";
constexpr const char16_t* kContact = u"support@larkwell.example";
} // namespace

PluginBase::PluginBase(ModuleHandle module, UnicodeString name)
    : module_instance(module), plugin_name(std::move(name)) {
    // The resource folder follows the base's data_folder_name (the derived part does not exist yet).
    PluginFolders folders = plugin_folders(module_path(module));
    resource_folder = std::move(folders.resource);
    user_data_folder = std::move(folders.user);
    common_data_folder = std::move(folders.common);
}

PluginBase::~PluginBase() = default;

void PluginBase::get_api_verion(const ardv_version* /*host_version*/) {}

void PluginBase::get_plugin_info(ardv_plugin_info* info) {
    // A null info is ignored. description is reset to null here for a derived class to set
    // afterwards.
    if (!info) return;
    // These pointers point into this object's strings and stay usable while the object lives and
    // the strings are unchanged.
    info->name = plugin_name.c_str();
    info->producer = kProducer;
    info->web_address = kWebAddress;
    info->contact = kContact;
    info->description = nullptr;
    info->resource_folder = resource_folder.c_str();
}

int32_t PluginBase::on_drag_enter(uint32_t, uint32_t, uint32_t) { return 0; }
int32_t PluginBase::on_drag_over(uint32_t, uint32_t, uint32_t) { return 0; }
int32_t PluginBase::on_drop(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }

void PluginBase::on_plugin_load(ardv_handle new_handle, bool /*flag*/, ardv_window owner) {
    handle = new_handle;
    owner_window = owner;
    // A model may be open already: its special ids hold until the next model load reads them.
    read_special_ids();
    load_language();
}

void PluginBase::on_model_load() { read_special_ids(); }

void PluginBase::read_special_ids() {
    all_objects_id = host_api::get_all_objects_id(handle);
    selection_id = host_api::get_selected_id(handle);
}

UnicodeString PluginBase::data_folder_name() {
    // For example, a module file named a.so gives "a_data".
    return file_stem(module_file_name(module_instance)) + u"_data";
}

UnicodeString PluginBase::resource_path(const UnicodeString& file_name) const {
    return resource_folder + file_name;
}

void PluginBase::load_language() {
    // For example, a language "de" loads resource folder + "lang.de"; when that fails "lang.en" is
    // tried, and that second result is not checked.
    const UnicodeString file = resource_path(u"lang." + FromPtr(host_api::get_language(handle)));
    if (!host_api::load_texts(handle, file.c_str()))
        host_api::load_texts(handle, resource_path(u"lang.en").c_str());
}

UnicodeString PluginBase::text(const char* key) const {
    return FromPtr(host_api::get_text(handle, key));
}

} // namespace cpp
