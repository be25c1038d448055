// Pictures of a results tree with its header menu open and of its column dialog, written into
// the build folder's gallery.
#include <memory>

#include "components/cmpt/grids/dlg_cols.h"
#include "components/cmpt/grids/vo_tree_grid.h"
#include "platform/automation/driver.h"
#include "platform/automation/menu_choice.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/menus/menu_loop.h"
#include "tests/components/cmpt/grids/results_tree_gallery.h"

namespace {

// The picture is taken with a save dialog set and DblClickAdjustColumnSize on. Going by the menu
// test's item states, these two settings show the export and fit-columns items, so the picture
// includes them.
TEST(ColumnGridGallery, WritesTheHeaderMenuAndTheColumnDialog) {
    TDriver driver;
    results_tree_window w;
    VO_tree_grid* g = w.grid;
    const std::unique_ptr<TForm>& form = w.form;
    TSaveDialog save(nullptr);
    VO_column_grid::SaveDialog = &save;
    g->DblClickAdjustColumnSize = true;
    driver.ProcessMessages();

    // The menu's window drawn over the form where it stands.
    std::unique_ptr<TBitmap> picture;
    // This handler runs while the menu is open, because it is registered before the click that
    // opens it. A snapshot of the form does not include the popup window, so the menu's own
    // snapshot is drawn onto the form's picture at the menu's form-relative origin. Escape then
    // closes the menu so the click can return.
    driver.AnswerNextPopup([&](TPopupMenu*) {
        picture = driver.Snapshot(form.get());
        TMenuWindow* menu = OpenMenuLevel(0);
        ASSERT_NE(menu, nullptr);
        auto menuPicture = driver.Snapshot(menu);
        const TPoint at = form->ScreenToClient(menu->ClientOrigin());
        picture->Canvas->Draw(at.X, at.Y, menuPicture.get());
        driver.PressKey(VK_ESCAPE);
    });
    // Point (5, 5) lies in the header button of the top-left cell.
    driver.Click(g, TPoint(5, 5));
    ASSERT_NE(picture, nullptr);
    picture->SavePngFile(gallery_file("column_grid_menu.png").string());
    EXPECT_TRUE(std::filesystem::exists(gallery_file("column_grid_menu.png")));

    // The modal handler must be in place before the menu choice that opens the dialog. It saves
    // the dialog's picture and then presses OK, which ends the modal loop.
    driver.AnswerNextModal([&](TCustomForm* f) {
        auto* dlg = static_cast<Tdlg_cols*>(f);
        driver.SaveSnapshotPng(dlg, gallery_file("column_dialog.png").string());
        driver.Click(dlg->btn_ok);
    });
    driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, g->menuItems[menu_choose_columns]); });
    driver.Click(g, TPoint(5, 5));
    EXPECT_TRUE(std::filesystem::exists(gallery_file("column_dialog.png")));
    // The dialog is a local, so the static pointer is cleared before the dialog goes out of scope.
    VO_column_grid::SaveDialog = nullptr;
}

}  // namespace
