// Pictures of a results grid with its header menu open and of its column dialog, with the
// library's default fonts, written into the build folder's gallery.
#include <filesystem>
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
#include "tests/components/cmpt/grids/tree_grid_fixture.h"

namespace {

std::filesystem::path gallery(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(ColumnGridGallery, WritesTheHeaderMenuAndTheColumnDialog) {
    TDriver driver;
    auto form = std::make_unique<TForm>(nullptr, 0);
    form->SetClientSize(460, 260);
    auto* g = new VO_tree_grid(form.get());
    g->SetBounds(10, 10, 440, 240);
    g->Parent = form.get();
    GRID_COLUMN cols[4] = {{"mark", u"", u"", 0, false},
                           {"name", u"Name", u"Basic wall: 300 mm", 0, false},
                           {"type", u"Entity", u"IfcWallStandardCase", 0, false},
                           {"tag", u"User\ntag", u"0000", 0, true}};
    INIT_GRID rec;
    rec.ColCount = 4;
    rec.RowCount = 2;
    rec.FixedRows = 1;
    rec.TreeColId = 1;
    rec.AlignColId = 2;
    auto walls = std::make_unique<named_node>(u"Walls (2)");
    for (const char16_t* n : {u"Basic wall: 300 mm", u"Curtain wall"}) walls->add_child(new named_node(n));
    g->OnCellData = [](TObject*, GridCellData& c) {
        auto* n = static_cast<named_node*>(c.node);
        if (!n) return;
        if (c.colId == 1) c.text = n->name;
        if (c.colId == 2 && n->level == 1) c.text = u"IfcWall";
    };
    g->init_grid(&rec, cols, walls.get(), false);
    g->change_all_state(true);
    TSaveDialog save(nullptr);
    VO_column_grid::SaveDialog = &save;
    g->DblClickAdjustColumnSize = true;
    form->Show();
    driver.ProcessMessages();

    // The menu's window drawn over the form where it stands.
    std::unique_ptr<TBitmap> picture;
    driver.AnswerNextPopup([&](TPopupMenu*) {
        picture = driver.Snapshot(form.get());
        TMenuWindow* menu = OpenMenuLevel(0);
        ASSERT_NE(menu, nullptr);
        auto menuPicture = driver.Snapshot(menu);
        const TPoint at = form->ScreenToClient(menu->ClientOrigin());
        picture->Canvas->Draw(at.X, at.Y, menuPicture.get());
        driver.PressKey(VK_ESCAPE);
    });
    driver.Click(g, TPoint(5, 5));
    ASSERT_NE(picture, nullptr);
    picture->SavePngFile(gallery("column_grid_menu.png").string());
    EXPECT_TRUE(std::filesystem::exists(gallery("column_grid_menu.png")));

    driver.AnswerNextModal([&](TCustomForm* f) {
        auto* dlg = static_cast<Tdlg_cols*>(f);
        driver.SaveSnapshotPng(dlg, gallery("column_dialog.png").string());
        driver.Click(dlg->btn_ok);
    });
    driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, g->menuItems[menu_choose_columns]); });
    driver.Click(g, TPoint(5, 5));
    EXPECT_TRUE(std::filesystem::exists(gallery("column_dialog.png")));
    VO_column_grid::SaveDialog = nullptr;
    g->ClearRoots();
    form.reset();
    driver.ProcessMessages();
}

}  // namespace
