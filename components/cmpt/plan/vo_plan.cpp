/*
 * Constructs and tears down the schedule chart and holds its property setters. Most setters store
 * the value and repaint. A change of the colour set recomputes the derived header and line
 * colours. Popup menus are watched with free notifications so that a freed menu leaves an empty
 * slot. The destructor saves the column layout and detaches callbacks before the owned components
 * go.
 */
#include "components/cmpt/plan/vo_plan.h"

#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/plan/plan_column_layout.h"
#include "components/cmpt/plan/plan_hint.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/stdctrls/date_picker.h"

namespace VO {

TPlan::TPlan(TComponent* AOwner)
    : TFramedControl(AOwner),
      offscreen(std::make_unique<TBitmap>()),
      colors_(std::make_unique<VO_Colors>()),
      columns_(std::make_unique<TColumns>(this)) {
    SetColor(clWhite);
    SetParentColor(false);
    // The handler is set before the first colorsChanged call so later colour changes recompute the
    // derived colours.
    colors_->OnChange = [this](TObject*) { colorsChanged(); };
    colorsChanged();
    SetCtl3D(false);
    SetParentCtl3D(false);
    BorderStyle = bsNone;
    BorderWidth = 1;
    ControlStyle = ControlStyle + TControlStyle{csCaptureMouse, csFramed, csOpaque, csDoubleClicks};
    hint = new THint(this);
}

TPlan::~TPlan() {
    Destroying();
    // The column layout is saved only when a value name is set.
    if (!layoutValueName.empty()) saveColumnLayout(columns_.get(), layoutValueName);
    stopAutoScroll();
    // The editors go with the owned components after this body: none may call back into the chart.
    activeEditor = nullptr;
    // The date editor's close-up callback is detached so it cannot call into a chart being
    // destroyed.
    if (dateEditor) dateEditor->OnCloseUp = nullptr;
    suspended = true;
    currentColumn = nullptr;
    currentRow = nullptr;
    selectedWork = nullptr;
    // Links and rows are cleared before the columns are released.
    links.clear();
    rows.clear();
    columns_.reset();
}

void TPlan::setColors(VO_Colors* v) {
    // The colours are copied into the chart's own set, and a null argument is ignored.
    if (v) colors_->Assign(v);
}

void TPlan::setColumns(TColumns* v) {
    if (v && v != columns_.get()) columns_->Assign(v);
    Invalidate();
}

void TPlan::setOptions(TOptions v) {
    if (v == options_) return;
    options_ = v;
    Invalidate();
}

void TPlan::setPopup(int index, TPopupMenu* v) {
    // The old menu's free notification is removed, and the new menu is asked to call Notification
    // when it is freed.
    if (popups_[index]) popups_[index]->RemoveFreeNotification(this);
    popups_[index] = v;
    if (v) v->FreeNotification(this);
}

void TPlan::setImages(TCustomImageList* v) {
    images_ = v;
    Invalidate();
}

void TPlan::setCheckImages(TCustomImageList* v) {
    checkImages_ = v;
    Invalidate();
}

void TPlan::setImageIndex(int index, int v) {
    if (imageIndexes_[index] == v) return;
    imageIndexes_[index] = v;
    Invalidate();
}

void TPlan::Notification(TComponent* AComponent, TOperation Operation) {
    TFramedControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // A freed menu leaves a null slot, and showPopup reads these slots.
    for (TPopupMenu*& p : popups_)
        if (p == AComponent) p = nullptr;
}

void TPlan::colorsChanged() {
    getGradientColors(colors_.get(), headerGradientHi, headerGradientLo);
    lineColor = colors_->GradientHi;
    // The dark line colour is 15 shades darker than the line colour.
    lineColorDark = shadeColor(lineColor, -15);
    Invalidate();
}

bool TPlan::isWorkingDay(int64_t day) {
    // An OnWorkingDay handler replaces the axis's default calendar, and the day is narrowed to int
    // for it.
    if (OnWorkingDay) return OnWorkingDay(this, static_cast<int>(day));
    return axis().isDefaultWorkingDay(day);
}

void TPlan::columnsChanged() {
    days.update();
    invalidateColumnsArea();
}

void TPlan::hideHint() { hideCellHint(); }

}  // namespace VO
