#pragma once
// ItemsList: the popup of a window's saved lists. The menu holds an add entry (save what the
// window shows under a name) and a sub-menu of the saved entries, each with a delete button in a
// second column beside it. The derived class keeps the entries and their file and says what
// adding, applying and deleting an entry does.
#include <vector>

#include "platform/rtl/unicode_string.h"

class TImageList;
class TMenuItem;
class TObject;
class TPopupMenu;

class ItemsList {
public:
    ItemsList();
    virtual ~ItemsList();
    ItemsList(const ItemsList&) = delete;
    ItemsList& operator=(const ItemsList&) = delete;

    // Puts the saved entries into the sub-menu (add_entry each, then add_delete_column).
    virtual void fill_items() {}
    // Saves what the window shows as a new entry.
    virtual void add_item() {}
    // Applies entry `index` to the window.
    virtual void load_item(int index) { (void)index; }
    // Deletes entry `index`.
    virtual void remove_item(int index) { (void)index; }

    // (Re)builds the popup: the add entry and the sub-menu with the saved entries. Does nothing
    // while there is no popup.
    void build_menu();
    // Appends a saved entry with this caption to the sub-menu; a click applies it.
    void add_entry(const UnicodeString& name);
    // Appends one delete button per saved entry, in a second column beside the names.
    void add_delete_column();
    // The add entry (null before the first build_menu).
    TMenuItem* get_add_item() const { return add_entry_item; }
    // The sub-menu of saved entries (null before the first build_menu).
    TMenuItem* get_list_item() const { return list_entry; }

    UnicodeString add_caption = u"Dodaj";
    UnicodeString list_caption = u"Dodane";
    TPopupMenu* popup = nullptr;  // the window's; not owned
    TImageList* images = nullptr;  // the window's; not owned
    int delete_image = 0;          // image of the delete buttons
    int add_image = -1;            // image of the add entry

private:
    TMenuItem* new_item(TMenuItem* parent, const UnicodeString& caption);
    void add_click(TObject* sender);
    void apply_click(TObject* sender);
    void delete_click(TObject* sender);

    TMenuItem* list_entry = nullptr;
    TMenuItem* add_entry_item = nullptr;
    // Entries taken out of the sub-menu by the last rebuild: a rebuild runs inside the click of
    // one of them, so they are freed at the next rebuild (or with the list); they have no owner.
    std::vector<TMenuItem*> retired;
};

// The name the user gives a list in the input box (caption, prompt), trimmed of leading and
// trailing spaces and control characters; empty when cancelled.
UnicodeString ask_list_name(const UnicodeString& caption, const UnicodeString& prompt);
