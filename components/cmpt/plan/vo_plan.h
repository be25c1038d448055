#pragma once
// VO::TPlan: the library's schedule chart. A grid of columns on the left shows one row per visible
// node of an Smp_Node_Ex tree; on the right a day axis carries each row's works (bars, milestones,
// hatched summaries) with links drawn between them. The control owns no business data: events
// say which rows show, which works a row has, which links exist and what each cell shows.
//
// The implementation is spread over files by concern: vo_plan.cpp (construction, properties,
// colours), plan_root.cpp (the rebuild from the tree), plan_geometry.cpp (days and rows to pixels
// and back, invalidation, sizing and scroll messages), plan_paint.cpp (the paint pipeline, headers
// and cells), plan_day_area.cpp (the axis and its markers), plan_work_paint.cpp and
// plan_works.cpp (works on screen and their hit tests), plan_link_paint.cpp (links),
// plan_select.cpp (selection, popups, keyboard, wheel), plan_mouse.cpp (presses, moves and
// releases), plan_auto_scroll.cpp (the timer of a link drag), plan_drag_feedback.cpp (what a drag
// draws over the picture), plan_editors.cpp (in-cell editors and the cell hint) and
// plan_column_layout.cpp (the column dialog and the stored layout).
#include <functional>
#include <memory>

#include "components/cmpt/plan/plan_cell.h"
#include "components/cmpt/plan/plan_columns.h"
#include "components/cmpt/plan/plan_day_axis.h"
#include "components/cmpt/plan/plan_links.h"
#include "components/cmpt/plan/plan_range.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/framed_control.h"

class TBitmap;
class TDateTimePicker;
class TEdit;
class TPopupMenu;
class TTimer;
class VO_Colors;

namespace VO {

class THint;
struct TLinkRoute;

using TCellSetDataEvent = std::function<void(TObject* Sender, TCell& data)>;
using TGetWorksEvent = std::function<void(TObject* Sender, TRow* row)>;
using TGetLinksEvent = std::function<void(TObject* Sender, TLinks& links)>;
using TGetNodeVisibleEvent = std::function<void(TObject* Sender, Smp_Node_Ex* node, bool& visible)>;
using TSetLinkEvent = std::function<void(TObject* Sender, TWork* firstWork, TLinkType firstType, TWork* secondWork,
                                         TLinkType secondType)>;
using TMoveWorkEvent = std::function<void(TObject* Sender, TWork* work, int offset)>;
using TSelectWorkEvent = std::function<bool(TObject* Sender, TWork* work)>;
using TSelectCellEvent = std::function<bool(TObject* Sender, TRow* row, TColumn* column)>;
// Asked with a day number whether it is a working day.
using TCanSortColEvent = std::function<bool(TObject* Sender, int sort_col_id)>;
using TTreeSignEvent = std::function<void(TObject* Sender, Smp_Node_Ex* node)>;
using TEditorExit = std::function<bool(TObject* Sender, TRow* row, TColumn* col, const TEditorValue& value)>;
using TDrawBackgroundEvent =
    std::function<void(TObject* Sender, TCanvas* canvas, const TRect& rect, const TCell& cell)>;

// One of a group of properties kept in an array of the owner: index Slot of Getter / Setter.
template <class Owner, class T, T (Owner::*Getter)(int) const, void (Owner::*Setter)(int, T), int Slot>
class TSlotProperty {
public:
    explicit TSlotProperty(Owner* owner) : owner_(owner) {}
    TSlotProperty(const TSlotProperty&) = delete;
    operator T() const { return (owner_->*Getter)(Slot); }
    T Get() const { return (owner_->*Getter)(Slot); }
    TSlotProperty& operator=(T value) {
        (owner_->*Setter)(Slot, value);
        return *this;
    }

private:
    Owner* owner_;
};

class TPlan : public TFramedControl {
public:
    explicit TPlan(TComponent* AOwner);
    ~TPlan() override;

    // ---- published properties ----
    VO_Colors* getColors() const { return colors_.get(); }
    void setColors(VO_Colors* v);
    TColumns* getColumns() const { return columns_.get(); }
    void setColumns(TColumns* v);
    TOptions getOptions() const { return options_; }
    void setOptions(TOptions v);
    // 0 PopupWork, 1 PopupLink, 2 PopupPlan, 3 PopupDays, 4 PopupGrid.
    TPopupMenu* getPopup(int index) const { return popups_[index]; }
    void setPopup(int index, TPopupMenu* v);
    TCustomImageList* getImages() const { return images_; }
    void setImages(TCustomImageList* v);
    TCustomImageList* getCheckImages() const { return checkImages_; }
    void setCheckImages(TCustomImageList* v);
    // 0 LinkImage, 1 PinImage, 2 CheckedImage, 3 UnCheckedImage, 4 DeadlineImage.
    int getImageIndex(int index) const { return imageIndexes_[index]; }
    void setImageIndex(int index, int v);

    TPointerProperty<TPlan, VO_Colors, &TPlan::getColors, &TPlan::setColors> Colors{this};
    TPointerProperty<TPlan, TColumns, &TPlan::getColumns, &TPlan::setColumns> Columns{this};
    TProperty<TPlan, TOptions, &TPlan::getOptions, &TPlan::setOptions> Options{this};
    TSlotProperty<TPlan, TPopupMenu*, &TPlan::getPopup, &TPlan::setPopup, 0> PopupWork{this};
    TSlotProperty<TPlan, TPopupMenu*, &TPlan::getPopup, &TPlan::setPopup, 1> PopupLink{this};
    TSlotProperty<TPlan, TPopupMenu*, &TPlan::getPopup, &TPlan::setPopup, 2> PopupPlan{this};
    TSlotProperty<TPlan, TPopupMenu*, &TPlan::getPopup, &TPlan::setPopup, 3> PopupDays{this};
    TSlotProperty<TPlan, TPopupMenu*, &TPlan::getPopup, &TPlan::setPopup, 4> PopupGrid{this};
    TPointerProperty<TPlan, TCustomImageList, &TPlan::getImages, &TPlan::setImages> Images{this};
    TPointerProperty<TPlan, TCustomImageList, &TPlan::getCheckImages, &TPlan::setCheckImages> CheckImages{this};
    TSlotProperty<TPlan, int, &TPlan::getImageIndex, &TPlan::setImageIndex, 0> LinkImage{this};
    TSlotProperty<TPlan, int, &TPlan::getImageIndex, &TPlan::setImageIndex, 1> PinImage{this};
    TSlotProperty<TPlan, int, &TPlan::getImageIndex, &TPlan::setImageIndex, 2> CheckedImage{this};
    TSlotProperty<TPlan, int, &TPlan::getImageIndex, &TPlan::setImageIndex, 3> UnCheckedImage{this};
    TSlotProperty<TPlan, int, &TPlan::getImageIndex, &TPlan::setImageIndex, 4> DeadlineImage{this};

    // ---- events ----
    TCellSetDataEvent OnCellSetData;
    TGetWorksEvent OnGetWorks;
    TGetLinksEvent OnGetLinks;
    TGetNodeVisibleEvent OnGetNodeVisible;
    TSetLinkEvent OnSetLink;
    TMoveWorkEvent OnMoveWork;
    TSelectWorkEvent OnSelectWork;
    TSelectCellEvent OnSelectCell;
    TCanSortColEvent OnWorkingDay;
    TTreeSignEvent OnTreeSign;
    TEditorExit OnEditorExit;
    TDrawBackgroundEvent OnDrawBackground;

    // ---- settings of the application (the control only reads them) ----
    double baseDate = 0;  // date of day 0; 0: a numbered axis
    bool relativeLabels = true;
    bool readOnly = false;
    int markerFirstDay = 5;
    int markerLastDay = 15;
    TColor markerColor = 0x4FD091;
    bool showMarker = false;
    TDateLabels dateLabels;
    UnicodeString layoutValueName;  // where the column layout is kept; empty: nowhere

    // ---- state ----
    Smp_Node_Ex* root = nullptr;
    TDays days{this};
    TRows rows{this};
    TLinks links{this};
    TLinkButtons linkButtons;
    TRow* currentRow = nullptr;
    TColumn* currentColumn = nullptr;
    TWork* selectedWork = nullptr;
    TLink* selectedLink = nullptr;
    int pinDay = -1;
    bool pinShown = false;
    TColor headerGradientHi = clBtnFace;
    TColor headerGradientLo = clBtnFace;
    TColor lineColor = clBtnFace;
    TColor lineColorDark = clBtnFace;
    std::unique_ptr<TBitmap> offscreen;
    THint* hint = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    // Painting: suspended while setRoot rebuilds; dirty after an area invalidation.
    bool suspended = false;
    bool dirty = false;
    // Mouse state and what the paint shows of it.
    TMouseState mouseState = msIdle;
    int hoverDay = 0;
    UnicodeString hoverText;
    bool chooserPressed = false;
    TRect chooserRect;
    TPoint mouseDownPoint;
    TPoint lastMouse;
    bool headerPressed = false;  // a left press on a caption that may become a reorder
    uint8_t linkStartType = 0;   // the link drag began at the start (0) or end (1) of the work
    int linkStartRow = 0;
    int linkStartDay = 0;
    int linkRow = 0;  // row index and day under the dragged link end
    int linkDay = 0;
    bool linkSnapped = false;
    int moveGrab = 0;    // press x minus the unclamped x of the work's first day
    int moveGrabDx = 0;  // press x minus the clamped x of it
    int moveOffset = 0;  // whole days the dragged work moves by
    TColumn* resizeColumn = nullptr;
    int resizeX = 0;
    int resizeOffset = 0;
    TColumn* dragColumn = nullptr;
    TColumn* dropColumn = nullptr;
    int dropX = 0;
    int panFirstDay = 0;
    int panX = 0;
    TTimer* autoScrollTimer = nullptr;  // only while a link drag scrolls
    int scrollCode = 0;
    bool scrollVertical = false;
    // Counts the rebuilds: a handler may rebuild the rows from inside an event, and code that
    // holds rows or works across an event compares it before going on.
    unsigned rebuildCount = 0;
    // Wheel turns not yet worth a whole notch.
    int wheelRest = 0;

    // ---- in-cell editors ----
    TEditorValue editValue;
    TEdit* textEditor = nullptr;
    TEdit* numberEditor = nullptr;
    TDateTimePicker* dateEditor = nullptr;
    TWinControl* activeEditor = nullptr;
    // The cell being edited, recorded when the editor opens: the row by its place and its node's
    // identifier (rows are freed by a rebuild), the column by its collection ID.
    int editRowIndex = -1;
    int32_t editNodeId = 0;
    int editColumnId = -1;
    TRow* hintRow = nullptr;
    TColumn* hintColumn = nullptr;
    bool hintShown = false;

    // ---- the model ----
    // Rebuilds rows, works and links from the tree, keeping the current row and the selected work
    // when their node or work is found again (by pointer or identifier).
    void setRoot(Smp_Node_Ex* node);
    // The calendar and labels of the axis as the settings are now.
    TDayAxis axis() const { return TDayAxis{baseDate, relativeLabels}; }
    bool isWorkingDay(int64_t day);
    // A column's layout changed: the days follow the grid's new width, all is repainted.
    void columnsChanged();

    // ---- geometry ----
    int xOfDay(int64_t day, bool clamp) const;
    int x(int64_t day) const { return xOfDay(day, true); }
    int dayAt(int px) const;
    int yOfRow(const TRow* row) const;
    int y(int64_t index) const;
    int rowIndexAt(int py) const;
    TRow* rowAt(int py) const;
    TColumn* columnAt(int px) const;
    bool lastRowShown() const { return rows.count() == rows.last; }
    void forEachVisibleRow(const std::function<void(TRow*)>& fn);

    // ---- invalidation (never erasing) ----
    void invalidateRect(int l, int t, int r, int b);
    void invalidateColumnsArea();
    void invalidateDaysArea();
    void invalidateSpan(TPoint p, TPoint q);
    void invalidateAround(TPoint p, int r);
    void invalidateRowBand(const TRow* row);
    void invalidateRowDays(const TRow* row);
    void invalidateWork(const TWork* work);
    void hideHint();

    // ---- works (hit tests used by the mouse) ----
    TRect workRect(const TWork* work, int offset) const;
    TPoint linkAnchor(const TWork* work, bool atEnd) const;
    bool workVisible(const TWork* work) const;
    TColor workDayColor(const TWork* work, int64_t day);
    TWork* workAt(TRow* row, int px) const;
    // (end: 0 start, 1 end, 3 none; the work; the distance in pixels)
    struct TWorkEnd {
        int end;
        TWork* work;
        int distance;
    };
    TWorkEnd nearestWorkEnd(TRow* row, int px, bool onlySelected) const;
    // (0 near the start, 1 near the end, 2 inside the bar, 3 nothing; the work)
    struct TWorkHit {
        int result;
        TWork* work;
    };
    TWorkHit hitWork(TRow* row, int px, int mode) const;
    static bool rowHasOrdinaryWork(const TRow* row);

    // ---- selection, mouse and keyboard ----
    // Each asks OnSelectCell / OnSelectWork first; false when the handler refused.
    bool selectCell(TRow* row, TColumn* column);
    bool selectWork(TWork* work);
    void moveDown(int n);
    void moveUp(int n);
    // 0 PopupWork, 1 PopupLink, 2 PopupPlan, 3 PopupDays, 4 PopupGrid at a client point.
    void showPopup(int menu, int px, int py, bool mark);
    void startAutoScroll(int distance, int code, bool vertical);
    void autoScrollTick();
    void stopAutoScroll();
    // Ends a drag (or the day hover) without an event.
    void backToIdle();
    // Opens the column dialog and applies it when confirmed.
    void showColumnDialog();

    // ---- in-cell editors and the cell hint ----
    void beginEdit(TRow* row, TColumn* column, WORD key);
    // Closes the open editor, offering its value when accepting; false when the application
    // refused the value (the editor stays open and whatever asked should not go on).
    bool endEdit(bool accept);
    void hoverCell(TColumn* column, TRow* row);
    void hideCellHint();

    // ---- painting ----
    // Whether a paint renders anew or shows the last picture again.
    static bool needsRender(TMouseState state, bool dirty);
    // Renders the whole control into the off-screen bitmap.
    void render();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;
    void WMNCPaint(TMessage& Message) override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void CMChildKey(TMessage& Message) override;

private:
    void colorsChanged();
    // Mouse handling by state.
    bool pressOnRow(TMouseButton button, TRow* row, TColumn* col, int px, int py, TWork*& work);
    void idleMove(TColumn* col, TRow* row, int px, int py);
    void linkDragMove(TColumn* col, TRow* row, int px, int py);
    void dayHoverMove(int px, int py);
    void releaseLink(int py);
    void mouseWheel(int delta);
    void setCursorIfOther(TCursor cursor);
    // What a drag draws over the copied picture.
    void paintDragFeedback(TCanvas* canvas);
    // Editors.
    TWinControl* editorFor(TEditorType type);
    TRow* editedRow() const;
    void editorKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void editorKeyPress(TObject* Sender, char16_t& Key);
    void paintColumnHeaders(TCanvas* canvas);
    void paintRowCells(TCanvas* canvas, TRow* row);
    void paintCell(TCanvas* canvas, TCell& cell);
    // The day area of the render: margin, axis header, day backgrounds and markers.
    void paintDayArea(TCanvas* canvas);
    void paintDayScale(TCanvas* canvas, const TRect& r);
    void paintPeriodScale(TCanvas* canvas, const TRect& r);
    void paintAxisText(TCanvas* canvas, int left, int top, int right, int bottom, const UnicodeString& text);
    void paintHoverBubble(TCanvas* canvas);
    void paintDateLine(TCanvas* canvas, int64_t day, TColor color);
    void paintRangeMarker(TCanvas* canvas, int a, int b, TColor color);
    int daysBottom() const;
    // Works.
    void paintWork(TCanvas* canvas, const TWork& work);
    void paintSummary(TCanvas* canvas, const TWork& work, TRect rect);
    void paintBar(TCanvas* canvas, const TWork& work, const TRect& rect);
    void paintLimits(TCanvas* canvas, const TWork& work, const TRect& rect);
    void paintHandles(TCanvas* canvas);
    void paintPin(TCanvas* canvas);
    // Links.
    void paintLinks(TCanvas* canvas);
    void paintLink(TCanvas* canvas, TLink& link);
    void paintNonWorkingMarks(TCanvas* canvas, const TLink& link, TPoint at);
    void paintLinkImage(TCanvas* canvas, TLink& link);

    std::unique_ptr<VO_Colors> colors_;
    std::unique_ptr<TColumns> columns_;
    TOptions options_{opDrawWorks, opDrawLinks};
    TPopupMenu* popups_[5] = {};
    TCustomImageList* images_ = nullptr;
    TCustomImageList* checkImages_ = nullptr;
    int imageIndexes_[5] = {-1, -1, -1, -1, -1};
    int scrollInfoDepth_ = 0;
    friend class TRange;
};

}  // namespace VO
