// The saved-list popup's menu: rebuilding it with many saved entries, and freeing it, tell no
// component of the popup about each item that goes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/rtl/sysutils.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/popup_menu.h"
#include "plugin/gui/items_list.h"

namespace {

// A list of saved entries named by their number.
class NumberedList : public ItemsList {
public:
    int count = 0;
    void fill_items() override {
        for (int i = 0; i < count; ++i) add_entry(IntToStr(i));
        add_delete_column();
    }
};

// A component of the popup that counts what it is told of the popup's other components.
struct Listener : TComponent {
    using TComponent::TComponent;
    long removed = 0;
    void Notification(TComponent*, TOperation op) override { removed += op == opRemove; }
};

TEST(ItemsListMenu, ManyEntriesAreRebuiltAndFreedWithoutTellingEveryComponent) {
    constexpr int n = 20000;
    NumberedList list;
    auto popup = std::make_unique<TPopupMenu>(nullptr);
    auto* listener = new Listener(popup.get());
    list.popup = popup.get();
    list.count = n;
    list.build_menu();
    list.build_menu();  // as when the window sets its translated captions
    TMenuItem* entries = list.get_list_item();
    ASSERT_EQ(entries->Count(), 2 * n);
    EXPECT_EQ(entries->Items(n - 1)->GetCaption(), IntToStr(n - 1));
    EXPECT_EQ(listener->removed, 0) << "the items of the first build left without a word to the others";

    list.count = 1;
    list.build_menu();
    EXPECT_EQ(entries->Count(), 2);
    EXPECT_EQ(listener->removed, 0);
    popup.reset();  // the list's items of the earlier builds are its own and stay freeable
}

}  // namespace
