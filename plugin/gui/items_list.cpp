/*
 * Builds an owner-drawn popup with an add entry and a sub-menu. The derived class's fill_items
 * fills the sub-menu with saved names and then a column of delete buttons. Clicks go to the
 * virtual add_item, load_item and remove_item, and adding or deleting rebuilds the menu. A rebuild
 * detaches the old sub-menu items into retired instead of deleting them, and frees them at the
 * next rebuild or in the destructor.
 */
#include "plugin/gui/items_list.h"

#include "components/cmpt/controls/cmpt_menu_draw.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dialogs/input_box.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/popup_menu.h"

namespace {
constexpr int kDeleteButtonWidth = 11;
constexpr int kItemImageSize = 16;
}  // namespace

ItemsList::ItemsList() = default;
ItemsList::~ItemsList() {
    // Retired items have no owner, so only the list frees them.
    for (TMenuItem* item : retired) delete item;
}

TMenuItem* ItemsList::new_item(TMenuItem* parent, const UnicodeString& caption) {
    auto* item = new TMenuItem(parent->Owner());
    item->SetCaption(caption);
    parent->Add(item);
    // The parent is enabled as soon as it gets a child; build_menu disables the emptied sub-menu
    // until fill_items adds one.
    parent->SetEnabled(true);
    return item;
}

void ItemsList::build_menu() {
    if (!popup) return;
    popup->OwnerDraw = true;
    popup->Images = images;
    // The add entry and the sub-menu are made once; later rebuilds only refresh their captions.
    if (!add_entry_item) {
        add_entry_item = new_item(popup->Items, add_caption);
        add_entry_item->OnClick = [this](TObject* sender) { add_click(sender); };
        add_entry_item->ImageIndex = add_image;
    }
    if (!list_entry) list_entry = new_item(popup->Items, list_caption);
    add_entry_item->SetCaption(add_caption);
    list_entry->SetCaption(list_caption);
    // Items retired by the previous rebuild are freed now, because the click that ran that rebuild
    // has returned.
    for (TMenuItem* item : retired) delete item;
    retired.clear();
    // Items are taken from the end, so the remaining indices do not shift.
    while (list_entry->Count() > 0) {
        TMenuItem* item = list_entry->Items(list_entry->Count() - 1);
        list_entry->Remove(item);
        // From now on the list alone frees it (its popup may be gone by then).
        if (TComponent* owner = item->Owner()) owner->RemoveComponent(item);
        retired.push_back(item);
    }
    list_entry->SetEnabled(false);
    fill_items();
}

void ItemsList::add_entry(const UnicodeString& name) {
    TMenuItem* item = new_item(list_entry, name);
    // A saved name is the user's own text: "-" is no separator and '&' marks no letter.
    item->PlainCaption = true;
    item->ImageIndex = -1;
    item->OnClick = [this](TObject* sender) { apply_click(sender); };
}

void ItemsList::add_delete_column() {
    const int names = list_entry->Count();
    for (int i = 0; i < names; ++i) {
        TMenuItem* item = new_item(list_entry, u"");
        item->OnClick = [this](TObject* sender) { delete_click(sender); };
        item->OnMeasureItem = [](TObject*, TCanvas*, int& width, int&) { width = kDeleteButtonWidth; };
        item->OnAdvancedDrawItem = [this, item](TObject*, TCanvas* canvas, TRect rect, TOwnerDrawState state) {
            drawMenuItemDefault(item, canvas, rect, state);
            if (images)
                images->Draw(canvas, (rect.Left + rect.Right - kItemImageSize) / 2, (rect.Top + rect.Bottom - kItemImageSize) / 2,
                             delete_image, true);
        };
        // The break on the first delete button starts a second column beside the names.
        if (i == 0) item->Break = mbBreak;
    }
}

void ItemsList::add_click(TObject*) {
    add_item();
    build_menu();
}

void ItemsList::apply_click(TObject* sender) {
    // Names come first in the sub-menu, so a name's menu index is its entry index.
    if (auto* item = dynamic_cast<TMenuItem*>(sender)) load_item(item->MenuIndex());
}

void ItemsList::delete_click(TObject* sender) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || !list_entry) return;
    // The sub-menu holds n names then n buttons; with 3 entries (6 items), the button at index 4
    // removes entry 4-3 = 1.
    remove_item(item->MenuIndex() - list_entry->Count() / 2);
    build_menu();
}

UnicodeString ask_list_name(const UnicodeString& caption, const UnicodeString& prompt) {
    UnicodeString name = InputBox(caption, prompt, u"");
    // Trim drops spaces and control characters at both ends.
    return Trim(name);
}
