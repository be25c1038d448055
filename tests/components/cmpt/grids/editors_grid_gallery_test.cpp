// An editors grid as the filter window shows one, with real fonts and a combo editor open over a
// cell with its list dropped down, written into the build folder's gallery.
#include <filesystem>

#include "components/cmpt/controls/vo_combo.h"
#include "components/cmpt/grids/vo_editors_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

TEST(EditorsGridGallery, WritesAPictureWithAnOpenComboEditor) {
    grid_tables tables;  // pango fonts
    // The grid's static default tables point into tables, which dies with this test, so both are
    // cleared at its end, after the form is gone.
    VO_standard_grid::DefaultFontTable = tables.fontTable.data();
    VO_standard_grid::DefaultTextElemTable = tables.elems.data();
    tables.elems[elem_normal] = TEXT_ELEM{"normal", 0, 0, clBlack, clWhite};
    tables.elems[elem_selected] = TEXT_ELEM{"selected", 0, 0, clBlack, 0xE8D8C8};
    tables.elems[elem_focused] = TEXT_ELEM{"focused", 0, 0, clHighlightText, clHighlight};
    tables.elems[elem_read_only] = TEXT_ELEM{"read-only", 0, 0, 0x505050, 0xF4F4F4};
    tables.elems[elem_header] = TEXT_ELEM{"header", 0, 1, clBtnText, clBtnFace};
    {
        // The inner scope ends driver and form before the default tables are cleared.
        TDriver driver;
        auto form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(420, 250);
        auto* g = new VO_editors_grid(form.get());
        g->ScrollBars = ssNone;
        g->ColCount = 4;
        g->RowCount = 4;
        g->DefaultRowHeight = 24;
        g->ColWidths[0] = 24;
        g->ColWidths[1] = 150;
        g->ColWidths[2] = 60;
        g->AlignColNumber = 3;
        g->Options = g->Options << goEditing;
        g->SetBounds(10, 10, 400, 100);
        g->Parent = form.get();
        const char16_t* rows[3][3] = {{u"Name", u"*", u"Wall"}, {u"Material", u"=", u"Concrete"}, {u"", u"", u""}};
        g->OnCellData = [&](TObject*, GridCellData& c) {
            const char16_t* heads[] = {u"", u"Field", u"Op", u"Value"};
            // Row 0 takes a header, column 0 stays empty, and any other cell reads rows[row -
            // 1][col - 1]: row 2, column 3 gives "Concrete".
            c.text = c.row == 0 ? heads[c.col] : c.col == 0 ? u"" : rows[c.row - 1][c.col - 1];
        };
        for (int col = 1; col <= 3; ++col) {
            auto* combo = new VO_combo(form.get());
            combo->Parent = form.get();
            // Only the Value column's combo gets a list, since that is the one shown dropped down.
            if (col == 3)
                for (const char16_t* s : {u"Brick", u"Concrete", u"Glass", u"Steel", u"Timber"}) combo->Items->Add(s);
            g->setColEditors(col, combo);
        }
        form->Show();
        g->UpdateView();
        g->SetFocus();
        // Cell (3, 2) holds "Concrete"; Enter opens its combo editor with that text.
        g->FocusCell(3, 2, true);
        driver.PressKey(VK_RETURN);
        auto* value = dynamic_cast<VO_combo*>(g->getActiveEditor());
        ASSERT_NE(value, nullptr);
        value->DroppedDown = true;
        driver.ProcessMessages();
        // The list is a window of its own: it goes into the picture where it shows.
        auto picture = driver.Snapshot(form.get());
        auto list = driver.Snapshot(value->ListBox());
        // The form's snapshot leaves out the list's own window, so the list is drawn at its offset
        // from the form's client origin: a list origin of (250, 90) with a form origin of (200,
        // 40) gives (50, 50).
        const TPoint at(value->ListBox()->ClientOrigin().X - form->ClientOrigin().X,
                        value->ListBox()->ClientOrigin().Y - form->ClientOrigin().Y);
        picture->Canvas->Draw(at.X, at.Y, list.get());
        picture->Canvas->Brush->Color = clBlack;
        // A one-pixel black frame around the pasted list marks its edge.
        picture->Canvas->FrameRect(TRect(at.X - 1, at.Y - 1, at.X + list->GetWidth() + 1, at.Y + list->GetHeight() + 1));
        // ARDV_BINARY_DIR is the build folder, and create_directories makes the gallery folder if
        // it is missing.
        const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
        std::filesystem::create_directories(dir);
        picture->SavePngFile((dir / "editors_grid.png").string());
        EXPECT_TRUE(std::filesystem::exists(dir / "editors_grid.png"));
        // The list is closed before the form is reset, and pending messages are run so nothing is
        // left for later tests.
        value->DroppedDown = false;
        form.reset();
        driver.ProcessMessages();
    }
    VO_standard_grid::DefaultFontTable = nullptr;
    VO_standard_grid::DefaultTextElemTable = nullptr;
}

}  // namespace
