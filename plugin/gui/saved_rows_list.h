#pragma once
// The saved lists of a window of field rows (the filter window's conditions, the select window's
// rows): kept in saving order, each under the name the user gave it, with the state of the
// group-name box; every save and delete is written to their file in the user data folder at once,
// never on close. Another viewer may save into the same file: each write applies this window's
// own change to the file as it is then, and the window's list becomes what was written. A write
// that fails keeps the file as it was and the change in the window, which the next write then
// carries too; the user is told so. When the window closes (the plug-in unloads), what is still
// not written is written once more; what fails then is lost, and standard error names its file.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/vcl/menus/menu_item.h"
#include "plugin/gui/field_rows_form.h"
#include "plugin/gui/items_list.h"
#include "plugin/gui/unsaved_list_notice.h"
#include "plugin/plugin.h"
#include "plugin/query/saved_file.h"
#include "plugin/query/saved_list_changes.h"

template <class Saved, class Entry, std::vector<Entry> Saved::*Rows, class File>
class saved_rows_list : public ItemsList {
public:
    saved_rows_list(field_rows_form<Entry>& owner, const char16_t* file) : window(owner), file_name(file) {}
    // The changes the file does not hold yet get one more write, as the window closes.
    ~saved_rows_list() override { write_at_close(); }

    // Takes the window's popup and images, reads the file and builds the menu; the add entry is
    // enabled only while the window has rows.
    void attach() {
        popup = window.popup;
        images = &window.images;
        delete_image = IMG_REMOVE_HOT;
        add_image = IMG_ADD;
        read_file();
        build_menu();
        popup->OnPopup = [this](TObject*) { get_add_item()->SetEnabled(!window.rows.empty()); };
    }

    // The saved lists from the file; an unreadable file leaves none.
    SavedFileStatus read_file() { return File::read(window.plugin->user_data_folder + file_name, saved); }

    // The menu's and the name prompt's texts from the language keys (each key followed by
    // `suffix`), then the menu rebuilt.
    void read_texts(const char* suffix) {
        const auto text = [&](const char* key) { return window.plugin->text((std::string(key) + suffix).c_str()); };
        add_caption = text("item_add_caption");
        list_caption = text("item_list_caption");
        save_caption = text("save_filter_caption");
        save_prompt = window.plugin->text("save_filter_name");
        build_menu();
    }

    void fill_items() override {
        for (const Saved& s : saved) add_entry(s.name);
        add_delete_column();
    }

    void add_item() override {
        if (window.rows.empty()) return;
        Saved entry;
        entry.group_name = window.group_name();
        entry.name = ask_list_name(save_caption, save_prompt);
        if (entry.name.empty()) return;
        entry.*Rows = window.rows;
        changes.add(saved, std::move(entry));
        write_file();
    }

    void load_item(int index) override {
        if (index < 0 || index >= static_cast<int>(saved.size())) return;
        const Saved& s = saved[static_cast<std::size_t>(index)];
        window.load_rows(s.group_name, s.*Rows);
    }

    void remove_item(int index) override {
        if (index >= 0) changes.remove(saved, static_cast<std::size_t>(index));
        write_file();
    }

    UnicodeString save_caption;  // caption of the name prompt
    UnicodeString save_prompt;   // prompt text of the name prompt
    std::vector<Saved> saved;

private:
    // A write that fails is told; its change stays in the window and goes with the next one.
    void write_file() {
        if (!changes.save(window.plugin->user_data_folder, file_name, saved))
            tell_list_not_saved(window.plugin->text("txt_list_not_saved"));
    }

    // No message box: the window (and the plug-in with it) is going away.
    void write_at_close() noexcept {
        try {
            if (!changes.save(window.plugin->user_data_folder, file_name, saved))
                report_list_not_saved(window.plugin->user_data_folder + file_name);
        } catch (...) {
            // Out of memory while writing: the file in place stays as it was.
        }
    }

    field_rows_form<Entry>& window;
    const char16_t* file_name;
    saved_list_changes<File> changes;  // what the file does not hold yet
};
