/*
 * Creates each grid and manages the objects that all grids share. The first grid created makes the
 * shared bitmap and symbol font, referenceCount tracks the live grids, and the last grid destroyed
 * deletes those objects, so bitmapCanvas is valid only while some grid exists. The property
 * setters store the value and then ask for the work it implies: most return early on an unchanged
 * value, then invalidate, re-lay out the columns or redraw the frame. The repaint and view
 * switches only set flags, and turning one back on invalidates or re-measures.
 */
#include "components/cmpt/grids/vo_standard_grid.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/grids/cell_painting.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/grids/inplace_edit.h"
#include "platform/vcl/window_functions.h"

VO_FONT* VO_standard_grid::DefaultFontTable = nullptr;
TEXT_ELEM* VO_standard_grid::DefaultTextElemTable = nullptr;
TBitmap* VO_standard_grid::bitmap = nullptr;
TFont* VO_standard_grid::symbolFont = nullptr;
int VO_standard_grid::referenceCount = 0;
GridSortArrows VO_standard_grid::sortArrows;
GridCheckboxImages VO_standard_grid::CheckboxImages;
bool VO_standard_grid::touchMode = false;
int VO_standard_grid::touchModeMargin = 4;
int VO_standard_grid::minColumnWidth = 10;
bool VO_standard_grid::useWinScrolling = false;
unsigned VO_standard_grid::MessageCustomEditor = WM_USER + 32;

VO_standard_grid::VO_standard_grid(TComponent* AOwner) : TStringGrid(AOwner), colors_(std::make_unique<VO_Colors>()) {
    // Only the first live grid creates the shared objects; the count rises after the check, so a
    // second grid skips creation.
    if (referenceCount == 0) createStaticObjects();
    ++referenceCount;
    // This canvas belongs to the shared bitmap and stays valid as long as referenceCount keeps the
    // bitmap alive.
    bitmapCanvas = bitmap->Canvas;
    colors_->OnChange = [this](TObject*) { onChangeColors(); };
    // Computes the gradient pair from the initial colours before any paint, because OnChange fires
    // only on later changes.
    onChangeColors();
    SetDefaultDrawing(false);
    fontTable = DefaultFontTable;
    textElemTable = DefaultTextElemTable;
    // One bit per row from the start, so that a grid whose row count never grows can check rows.
    checks = std::make_unique<TBits>();
    checks->SetSize(GetRowCount());
    BorderStyle = bsNone;
    BorderWidth = 1;
}

VO_standard_grid::~VO_standard_grid() {
    Destroying();
    // The last grid deletes the shared objects and nulls their pointers, so a grid created later
    // starts over with createStaticObjects.
    if (--referenceCount == 0) deleteStaticObjects();
}

void VO_standard_grid::createStaticObjects() {
    bitmap = new TBitmap();
    symbolFont = new TFont();
    symbolFont->SetName(u"Symbol");
}

void VO_standard_grid::deleteStaticObjects() {
    delete symbolFont;
    symbolFont = nullptr;
    delete bitmap;
    bitmap = nullptr;
}

// ---------------------------------------------------------------- colours

void VO_standard_grid::setColors(VO_Colors* v) {
    colors_->Assign(v);
    // OnChange is set again after the copy so that it calls this grid's onChangeColors; the
    // explicit call then applies the copied colours once.
    colors_->OnChange = [this](TObject*) { onChangeColors(); };
    onChangeColors();
}

void VO_standard_grid::onChangeColors() {
    getGradientColors(colors_.get(), gradientHi, gradientLo);
    Invalidate();
}

// ---------------------------------------------------------------- properties

void VO_standard_grid::set_popup_menu(TPopupMenu* v) {
    dataPopupMenu_ = v;
    TControl::SetPopupMenu(v);
}

void VO_standard_grid::setAlignColNumber(int v) {
    if (v == alignColNumber_) return;
    alignColNumber_ = v;
    // A different stretched column changes the column layout, so this goes through the width
    // handler rather than a plain Invalidate.
    ColWidthsChanged();
}

void VO_standard_grid::setAutoRowHeight(bool v) {
    if (v == autoRowHeight_) return;
    autoRowHeight_ = v;
    Invalidate();
}

void VO_standard_grid::SetAutoSize(bool v) {
    TStringGrid::SetAutoSize(v);
    // Only switching AutoSize on re-measures all columns and rows (a width of -1); switching it
    // off keeps the current sizes.
    if (v) updateColsRowsSizes(-1);
}

void VO_standard_grid::setOneLineList(bool v) {
    // There is no early return here, so an unchanged value still invalidates.
    oneLineList_ = v;
    Invalidate();
}

void VO_standard_grid::setShowBorder(bool v) {
    if (v == showBorder_) return;
    showBorder_ = v;
    // UpdateFrame is needed because the border lies in the non-client frame, which Invalidate does
    // not repaint.
    BorderWidth = v ? 1 : 0;
    UpdateFrame();
}

void VO_standard_grid::setSortColNumber(int v) {
    if (v == sortColNumber_) return;
    sortColNumber_ = v;
    Invalidate();
}

void VO_standard_grid::setSortColType(SORT_COL_TYPE v) {
    if (v == sortColType_) return;
    sortColType_ = v;
    Invalidate();
}

void VO_standard_grid::setUseChecks(bool v) {
    useChecks_ = v;
    // The bits get the row count; checks of rows cut off leave the count.
    for (int i = GetRowCount(); i < checks->GetSize(); ++i)
        if (checks->Get(i)) --checkCount;
    // For example, with 10 bits and 8 rows, checks on rows 8 and 9 lower checkCount by two before
    // SetSize cuts the bits. The size follows the rows whether checks are switched on or off.
    checks->SetSize(GetRowCount());
}

void VO_standard_grid::UpdateFrame() {
    // Without a window handle there is no frame to redraw yet.
    if (HandleAllocated()) RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

TInplaceEdit* VO_standard_grid::CreateEditor() { return new TInplaceEdit(this); }

// ---------------------------------------------------------------- repaint and update control

void VO_standard_grid::DontUpdateView() { viewValid = false; }

void VO_standard_grid::UpdateView() {
    viewValid = true;
    // Re-measures every column and row, then reports that the rows' texts may have changed.
    // DontUpdateView only clears the flag.
    updateColsRowsSizes(-1);
    notifyRowsChanged();
}

void VO_standard_grid::DenyRepaint() { repaintAllowed = false; }

void VO_standard_grid::AllowRepaint() {
    repaintAllowed = true;
    // The Invalidate draws what changed while repaint was denied; DenyRepaint itself does not
    // invalidate.
    Invalidate();
}

bool VO_standard_grid::CanRepaint() { return repaintAllowed; }

void VO_standard_grid::setValidData(bool value) {
    if (value == viewValid) return;
    viewValid = value;
    // Only a change to valid on a visible grid repaints; a change to invalid leaves the screen as
    // it is.
    if (value && GetVisible()) Invalidate();
}
