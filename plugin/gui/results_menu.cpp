// The context menu of the results: the marked objects shown, hidden, made transparent, activated,
// deactivated or tagged in the viewer, alone or with their children.
#include <vector>

#include "platform/vcl/screen.h"
#include "plugin/gui/gui_results.h"
#include "plugin/gui/gui_user_tag.h"
#include "plugin/gui/ribbon_windows.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"

namespace {

// Appends the new item as the last child of `parent`, so the order of calls is the order of the
// menu; a null `click` leaves the item with no handler, as the separators and the sub-menu heads
// have.
TMenuItem* add_item(TComponent* owner, TMenuItem* parent, const char16_t* name, const UnicodeString& caption,
                    TNotifyEvent click = nullptr) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->Caption = caption;
    item->OnClick = std::move(click);
    parent->Add(item);
    return item;
}

// Names of the items "0" to "4": without children, then with them.
const char16_t* const kTagItems[2][5] = {{u"N11", u"N12", u"N21", u"N31", u"N41"},
                                         {u"N01", u"N13", u"N22", u"N32", u"N42"}};

}  // namespace

// Builds two sub-menus under the popup's root, one for each entry of `subs`. Each item is also
// stored in a form member through the pointers of its entry, so later code can tell the two sets
// apart; menu_custom_tagClick does this by comparing its Sender.
void Tfrm_results::build_menu() {
    const PluginTexts& t = plugin->texts;
    TMenuItem* root = popup_menu->Items;
    menu_objects = add_item(this, root, u"menu_objects", t.objects);
    menu_children = add_item(this, root, u"menu_children", t.objects_with_children);
    // The two sub-menus have the same items; the second one's act on the children too.
    struct sub_menu {
        TMenuItem* parent;
        bool children;
        TMenuItem** user_tag;
        TMenuItem** custom;
        TMenuItem** show;
        TMenuItem** hide;
        TMenuItem** transparent;
        TMenuItem** activate;
        TMenuItem** deactivate;
        // These are component names, used by position in the order the loop adds its items: tag
        // head, "...", separator, show, hide, transparent, separator, activate, deactivate
        // (indices 0 to 8).
        const char16_t* names[10];
    };
    const sub_menu subs[2] = {
        {menu_objects, false, &menu_item_user_tag, &menu_custom_tag, &menu_show, &menu_hide, &menu_transparent,
         &menu_activate, &menu_deactivate,
         {u"menu_item_user_tag", u"menu_custom_tag", u"N3", u"menu_show", u"menu_hide", u"menu_transparent", u"N4",
          u"menu_activate", u"menu_deactivate"}},
        {menu_children, true, &menu_item_user_tag_children, &menu_custom_tag_children, &menu_show_children,
         &menu_hide_children, &menu_transparent_children, &menu_activate_children, &menu_deactivate_children,
         {u"menu_item_user_tag_children", u"menu_custom_tag_children", u"N2", u"menu_show_children",
          u"menu_hide_children", u"menu_transparent_children", u"N1", u"menu_activate_children",
          u"menu_deactivate_children"}},
    };
    for (const sub_menu& s : subs) {
        const bool children = s.children;
        // The tag head goes into the form's member and also into a local, which is the parent of
        // the five numbered tag items and of the "..." item.
        TMenuItem* tags = *s.user_tag = add_item(this, s.parent, s.names[0], t.set_user_tag);
        // Tags 0 to 4 are captioned with their own digits, and kTagItems[children] picks the item
        // names; for example, tag 2 with children is named "N22". Each lambda captures tag and
        // children by value, so every item applies its own pair.
        for (int tag = 0; tag < 5; ++tag)
            add_item(this, tags, kTagItems[children][tag], Utf8ToUtf16(std::to_string(tag)),
                     [this, tag, children](TObject*) { apply_user_tag(tag, children); });
        *s.custom = add_item(this, tags, s.names[1], u"...", [this](TObject* sender) { menu_custom_tagClick(sender); });
        // A "-" caption makes this item a separator between the tags and the visibility items.
        add_item(this, s.parent, s.names[2], u"-");
        *s.show = add_item(this, s.parent, s.names[3], t.menu_show,
                           [this, children](TObject*) { set_visible(1, children); });
        *s.hide = add_item(this, s.parent, s.names[4], t.menu_hide,
                           [this, children](TObject*) { set_visible(0, children); });
        *s.transparent = add_item(this, s.parent, s.names[5], t.menu_transparent,
                                  [this, children](TObject*) { set_visible(2, children); });
        // A second separator sets the activation items apart.
        add_item(this, s.parent, s.names[6], u"-");
        *s.activate = add_item(this, s.parent, s.names[7], t.menu_activate,
                               [this, children](TObject*) { set_active(true, children); });
        *s.deactivate = add_item(this, s.parent, s.names[8], t.menu_deactivate,
                                 [this, children](TObject*) { set_active(false, children); });
    }
}

// Collects the checked ids first and then calls `act` on each one. The result tells callers
// whether any object was acted on, so they redraw only when something changed; with nothing
// checked, nothing is redrawn.
template <class Act>
bool Tfrm_results::for_checked_objects(Act&& act) {
    std::vector<object_id> ids;
    checked_objects(ids);
    for (object_id id : ids) act(id);
    return !ids.empty();
}

void Tfrm_results::set_visible(int state, bool with_children) {
    // State 1 shows, 0 hides and 2 makes transparent, as the menu's lambdas pass them. The viewer
    // is redrawn once after all objects, not once for each object.
    if (for_checked_objects([&](object_id id) { host_api::set_object_visible(handle, id, state, with_children); }))
        host_api::invalidate(handle);
}

void Tfrm_results::set_active(bool active, bool with_children) {
    if (for_checked_objects([&](object_id id) { host_api::set_object_active(handle, id, active, with_children); }))
        host_api::invalidate(handle);
}

void Tfrm_results::apply_user_tag(int tag, bool with_children) {
    // With no checked object the grid and the viewer are left untouched.
    if (!for_checked_objects([&](object_id id) { host_api::set_user_data(handle, id, tag, with_children); })) return;
    // Unlike visibility and activity, a tag change also repaints the results grid.
    grid->Invalidate();
    host_api::invalidate(handle);
}

void Tfrm_results::menu_custom_tagClick(TObject* Sender) {
    RibbonWindows* windows = ribbon_windows(*plugin);
    // A missing windows object, a slot that makes no window, or a window of another class each end
    // in a null dialog, and nothing is tagged.
    auto* dialog = windows ? dynamic_cast<Tfrm_user_tag*>(windows->make_window(WindowSlot::user_tag)) : nullptr;
    // The dialog opens at the mouse; any result other than OK applies nothing.
    if (!dialog || dialog->show_at(Mouse->CursorPos) != mrOk) return;
    // The tag is read from the same trimmed text that the dialog checked and listed.
    int tag = 0;
    if (!dialog->chosen_tag(tag)) return;
    // Only the "..." item of the children sub-menu applies the tag to children; every other
    // sender, including the first sub-menu's item, applies it to the checked objects alone.
    apply_user_tag(tag, Sender == menu_custom_tag_children);
}
