/*
 * Runs a popup menu modally. TMenuLoop owns one TMenuWindow per open level in levels_, with level
 * 0 as the root. Run opens level 0, gives it the mouse capture so every mouse message reaches a
 * menu window, and hooks Application->OnMessage so key messages go to Key. Each TMenuWindow hands
 * its mouse messages to Mouse in screen coordinates. Hover, Activate and MoveHot set hot items and
 * open or close deeper levels, and Close records the choice and ends the message pump. OpenMenus
 * stacks the running menus for TPopupMenu::Current.
 */
#include "platform/vcl/menus/menu_loop.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/stdctrls/std_draw.h"

namespace {
constexpr int kFrame = 3;
std::vector<TPopupMenu*>& OpenMenus() {
    static std::vector<TPopupMenu*> menus;
    return menus;
}
}  // namespace

// The innermost menu whose loop is running.
TPopupMenu* TPopupMenu::Current() { return OpenMenus().empty() ? nullptr : OpenMenus().back(); }

// ---------------------------------------------------------------- TMenuWindow

TMenuWindow::TMenuWindow(TMenuLoop* loop, TMenuItem* parentItem, int level)
    : TCustomControl(nullptr), loop_(loop), parentItem_(parentItem), level_(level) {
    SetVisible(false);
    SetColor(clMenu);
    ControlStyle = TControlStyle{csOpaque};
}

// An ownerless, topmost popup with the class name Windows uses for menu windows.
void TMenuWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
    Params.WinClassName = u"#32768";
    Params.WindowClass.lpszClassName = Params.WinClassName;
}

// Lays out visible items in columns; OnMeasureItem runs for owner-draw menus or items with a
// handler. finishColumn widens every cell of a column to its widest one. Example: widths 80, 100
// and 90 at height 22 give cells (3..103) at y = 3, 25 and 47, and a size of 106x72.
TSize TMenuWindow::Layout() {
    cells_.clear();
    Canvas->Font->Assign(Font);
    TPopupMenu* menu = loop_->Menu();
    int x = kFrame, y = kFrame, colWidth = 0, maxBottom = kFrame;
    size_t colStart = 0;
    auto finishColumn = [&]() {
        for (size_t i = colStart; i < cells_.size(); ++i) cells_[i].Rect.Right = cells_[i].Rect.Left + colWidth;
    };
    for (int i = 0; i < parentItem_->Count(); ++i) {
        TMenuItem* item = parentItem_->Items(i);
        if (!item->GetVisible()) continue;
        int w = 0, h = 0;
        item->DefaultSize(Canvas, w, h);
        if ((menu && menu->OwnerDraw) || item->OnMeasureItem) item->MeasureItem(Canvas, w, h);
        // A Break on the first item of a column starts nothing. mbBarBreak adds 4 pixels for the
        // bar Paint draws.
        if (item->Break != mbNone && cells_.size() > colStart) {
            finishColumn();
            x += colWidth + (item->Break == mbBarBreak ? 4 : 0);
            y = kFrame;
            colWidth = 0;
            colStart = cells_.size();
        }
        cells_.push_back(TCell{item, TRect(x, y, x + w, y + h)});
        colWidth = std::max(colWidth, w);
        y += h;
        maxBottom = std::max(maxBottom, y);
    }
    finishColumn();
    int width = (cells_.empty() ? kFrame : cells_.back().Rect.Right) + kFrame;
    for (const TCell& c : cells_) width = std::max(width, c.Rect.Right + kFrame);
    return TSize(width, maxBottom + kFrame);
}

// Repaints only when the hot cell changes.
void TMenuWindow::SetHotIndex(int i) {
    if (i == hot_) return;
    hot_ = i;
    Invalidate();
}

// Gives -1 in the frame or below the last cell.
int TMenuWindow::CellAt(TPoint p) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].Rect.Contains(p)) return static_cast<int>(i);
    return -1;
}

// An item not laid out in this window gives an empty rectangle.
TRect TMenuWindow::ItemScreenRect(const TMenuItem* item) const {
    for (const TCell& c : cells_) {
        if (c.Item != item) continue;
        TPoint tl = ClientToScreen(c.Rect.TopLeft());
        return TRect(tl.X, tl.Y, tl.X + c.Rect.Width(), tl.Y + c.Rect.Height());
    }
    return TRect();
}

void TMenuWindow::Paint() {
    TRect r = ClientRect();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = clMenu;
    Canvas->FillRect(r);
    DrawEdge3D(Canvas, r, TEdgeKind::Raised);
    TPopupMenu* menu = loop_->Menu();
    for (size_t i = 0; i < cells_.size(); ++i) {
        const TCell& cell = cells_[i];
        TMenuItem* item = cell.Item;
        // A column break with a bar: an etched line left of the column.
        if (item->Break == mbBarBreak && cell.Rect.Left > kFrame) {
            Canvas->Brush->Color = clBtnShadow;
            Canvas->FillRect(TRect(cell.Rect.Left - 3, kFrame, cell.Rect.Left - 2, r.Bottom));
            Canvas->Brush->Color = clBtnHighlight;
            Canvas->FillRect(TRect(cell.Rect.Left - 2, kFrame, cell.Rect.Left - 1, r.Bottom));
        }
        // A separator is never selected, and a disabled item gets both odDisabled and odGrayed.
        // The canvas is reset before every item, so each handler starts from the same state.
        TOwnerDrawState state;
        bool selected = static_cast<int>(i) == hot_ && !item->IsLine();
        if (selected) state << odSelected;
        if (!item->GetEnabled()) state << odDisabled << odGrayed;
        if (item->GetChecked()) state << odChecked;
        if (item->Default) state << odDefault;
        Canvas->Font->Assign(Font);
        Canvas->Font->Color = selected ? clHighlightText : clMenuText;
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = selected ? clHighlight : clMenu;
        Canvas->Pen->Color = clMenuText;
        if ((menu && menu->OwnerDraw) || item->OnAdvancedDrawItem || item->OnDrawItem)
            item->AdvancedDrawItem(Canvas, cell.Rect, state, false);
        else
            item->DrawDefault(Canvas, cell.Rect, state);
    }
}

// Every mouse message except the wheel goes to the loop and no further. Because level 0 holds the
// capture, this covers presses outside all menu windows too.
void TMenuWindow::WndProc(TMessage& Message) {
    UINT m = Message.Msg;
    if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL) {
        TPoint screen = ClientToScreen(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
        loop_->Mouse(m, screen);
        return;
    }
    TCustomControl::WndProc(Message);
}

// ---------------------------------------------------------------- TMenuLoop

TMenuLoop::TMenuLoop(TPopupMenu* menu) : menu_(menu) {}

// Hides the windows still open before the unique_ptrs free them.
TMenuLoop::~TMenuLoop() {
    for (auto& w : levels_) w->SetVisible(false);
    levels_.clear();
}

bool TMenuLoop::Selectable(const TMenuItem* item) const { return item && item->GetVisible() && !item->IsLine(); }

// Only visible children count as a sub-menu.
bool TMenuLoop::HasSubmenu(const TMenuItem* item) const {
    for (int i = 0; i < item->Count(); ++i)
        if (item->Items(i)->GetVisible()) return true;
    return false;
}

TMenuWindow* TMenuLoop::WindowOf(const TMenuItem* item) const {
    for (auto& w : levels_)
        if (w->GetVisible() && !w->ItemScreenRect(item).IsEmpty()) return w.get();
    return nullptr;
}

// opener_ is remembered for LeftPressOnOpener. A menu with no visible item opens no level and ends
// at once. While the menu is open, Key swallows every key message; other messages reach the saved
// handler. A queued popup answer runs after level 0 shows, so it can drive the loop. Both exits
// restore OnMessage and the OpenMenus stack.
TMenuItem* TMenuLoop::Run(int X, int Y) {
    if (Application) Application->CancelHint();
    // Every level keeps to the work area of the monitor the menu opens on.
    work_ = Screen->MonitorFromPoint(TPoint(X, Y)).WorkareaRect;
    // The control the menu is for, else the one under the pointer (the button that opened it).
    auto* opener = dynamic_cast<TControl*>(menu_->PopupComponent);
    if (!opener) opener = TInputRouter::Instance().MouseControl();
    if (opener && opener->Showing()) {
        const TPoint tl = opener->ClientToScreen(TPoint(0, 0));
        opener_ = TRect(tl.X, tl.Y, tl.X + opener->GetClientWidth(), tl.Y + opener->GetClientHeight());
    }
    OpenLevel(menu_->Items, TRect(X, Y, X, Y), false);
    menu_->activeLoop_ = this;
    OpenMenus().push_back(menu_);
    TMessageEvent saved = Application->OnMessage;
    Application->OnMessage = [this, saved](MSG& msg, bool& handled) {
        if (!done_ && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            handled = Key(msg.message, msg.wParam);
            if (handled) return;
        }
        if (saved) saved(msg, handled);
    };
    if (!levels_.empty()) levels_[0]->SetMouseCapture(true);
    else done_ = true;
    try {
        if (TPopupAnswer answer = TakePopupAnswer()) answer(menu_);
        // The program ending (its main window closed) closes the menu.
        while (!done_ && !Application->Terminated()) {
            if (!Application->HandleMessageOrWait()) break;
        }
    } catch (...) {
        Application->OnMessage = saved;
        OpenMenus().pop_back();
        menu_->activeLoop_ = nullptr;
        throw;
    }
    Application->OnMessage = saved;
    OpenMenus().pop_back();
    menu_->activeLoop_ = nullptr;
    if (!levels_.empty() && levels_[0]->GetMouseCapture()) levels_[0]->SetMouseCapture(false);
    for (auto& w : levels_) w->SetVisible(false);
    // The press that closed the menu does what it would have done without it.
    if (closingPress_) TInputRouter::Instance().RepeatPress(*closingPress_);
    return chosen_;
}

// The font is copied from level 0 so sub-menus match it. A parent with nothing visible opens no
// level. The final clamp keeps every level inside work_.
void TMenuLoop::OpenLevel(TMenuItem* parent, TRect anchor, bool beside) {
    auto w = std::make_unique<TMenuWindow>(this, parent, LevelCount());
    if (!levels_.empty()) w->Font->Assign(levels_[0]->Font);
    TSize size = w->Layout();
    if (w->Cells().empty()) return;
    // A level opens right of (and below) its anchor, left of (or above) it when it would stick out
    // of the work area there; a sub-menu keeps to the side its parent opened to while it fits, so
    // that deeper levels never open over the levels they came from.
    const TRect& work = work_;
    int x, y;
    bool left = false;
    // Example: for an item at (500,100)-(650,122), a 160x200 sub-menu and a work right edge of
    // 800, the right side needs 648 + 160 = 808, which does not fit. leftX = 342 fits, so the
    // sub-menu opens left, with y = 97 unless that runs past the bottom.
    if (beside) {
        const int right = anchor.Right - 2, leftX = anchor.Left - size.cx + 2;
        const bool fitsRight = right + size.cx <= work.Right, fitsLeft = leftX >= work.Left;
        left = !levels_.empty() && levels_.back()->OpenedLeft();
        if (left ? !fitsLeft : !fitsRight) {
            if (left ? fitsRight : fitsLeft) left = !left;
            else left = anchor.Left - work.Left > work.Right - anchor.Right;  // neither: the roomier side
        }
        x = left ? leftX : right;
        y = anchor.Top - kFrame;
        if (y + size.cy > work.Bottom) y = anchor.Bottom + kFrame - size.cy;  // bottom at its item's
    } else {
        // At the popup point the menu opens right and down, and flips to end at the point on a
        // side where it would stick out.
        x = anchor.Left;
        y = anchor.Top;
        if (x + size.cx > work.Right) {
            x -= size.cx;
            left = true;
        }
        if (y + size.cy > work.Bottom) y -= size.cy;
    }
    x = std::max(work.Left, std::min(x, work.Right - size.cx));
    y = std::max(work.Top, std::min(y, work.Bottom - size.cy));
    w->SetOpenedLeft(left);
    w->SetBounds(x, y, size.cx, size.cy);
    w->SetVisible(true);
    levels_.push_back(std::move(w));
}

// Level 0 stays in the list and is only hidden. Example: with 4 levels, CloseLevelsFrom(2) leaves
// levels 0 and 1.
void TMenuLoop::CloseLevelsFrom(int level) {
    while (LevelCount() > std::max(level, 1)) {
        levels_.back()->SetVisible(false);
        levels_.pop_back();
    }
    if (level == 0 && !levels_.empty()) levels_[0]->SetVisible(false);
}

// The capture is released before the windows are hidden.
void TMenuLoop::Close(TMenuItem* chosen) {
    chosen_ = chosen;
    done_ = true;
    if (!levels_.empty() && levels_[0]->GetMouseCapture()) levels_[0]->SetMouseCapture(false);
    // The first level's window may be the one handling the message: it is hidden now and freed
    // when the loop ends.
    CloseLevelsFrom(0);
}

// Moving within a hot item keeps its sub-menu (level + 1) and closes only the levels below it. A
// new item closes every deeper level, clears the hot cell for a separator, and opens the sub-menu
// of an enabled item that has one.
void TMenuLoop::Hover(int level, int cell) {
    if (done_ || cell < 0) return;
    TMenuWindow* w = LevelWindow(level);
    TMenuItem* item = w->Cells()[static_cast<size_t>(cell)].Item;
    if (w->HotIndex() == cell) {
        // Back on the item whose sub-menu is open: only the deeper levels go.
        if (LevelCount() > level + 2) CloseLevelsFrom(level + 2);
        return;
    }
    CloseLevelsFrom(level + 1);
    w->SetHotIndex(item->IsLine() ? -1 : cell);
    if (item->GetEnabled() && HasSubmenu(item)) OpenLevel(item, w->ItemScreenRect(item), true);
}

// An already open sub-menu of this item is kept. By key, the first selectable item of the sub-menu
// becomes hot, since its hot index starts at -1. A leaf item ends the loop as the choice.
void TMenuLoop::Activate(int level, int cell, bool byKey) {
    TMenuWindow* w = LevelWindow(level);
    TMenuItem* item = w->Cells()[static_cast<size_t>(cell)].Item;
    if (!Selectable(item) || !item->GetEnabled()) return;
    if (HasSubmenu(item)) {
        if (LevelCount() <= level + 1 || LevelWindow(level + 1)->ParentItem() != item) {
            CloseLevelsFrom(level + 1);
            w->SetHotIndex(cell);
            OpenLevel(item, w->ItemScreenRect(item), true);
        }
        if (byKey && LevelCount() > level + 1) MoveHot(level + 1, +1);
        return;
    }
    Close(item);
}

// Wraps around. Example: with n = 5, hot 4 and step +1 go to 0, and hot -1 with step -1 goes to 4.
// Disabled items can become hot, and after n tries with nothing selectable the hot cell is
// unchanged.
void TMenuLoop::MoveHot(int level, int step) {
    TMenuWindow* w = LevelWindow(level);
    int n = static_cast<int>(w->Cells().size());
    if (n == 0) return;
    int i = w->HotIndex();
    for (int tries = 0; tries < n; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (Selectable(w->Cells()[static_cast<size_t>(i)].Item)) {
            w->SetHotIndex(i);
            return;
        }
    }
}

// Such a press closes the menu without being repeated, so the opener does not get it.
bool TMenuLoop::LeftPressOnOpener(UINT Msg, TPoint screen) const {
    return (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK) && opener_.Contains(screen);
}

// Searches from the deepest level down, because sub-menus may lie over their parents. A press
// outside every level closes the menu; a press on a cell only makes it hot, and a release on a
// cell activates it.
void TMenuLoop::Mouse(UINT Msg, TPoint screen) {
    if (done_) return;
    int level = -1, cell = -1;
    for (int i = LevelCount() - 1; i >= 0; --i) {
        TMenuWindow* w = LevelWindow(i);
        if (!w->GetVisible()) continue;
        TPoint local = w->ScreenToClient(screen);
        if (!w->ClientRect().Contains(local)) continue;
        level = i;
        cell = w->CellAt(local);
        break;
    }
    switch (Msg) {
    case WM_MOUSEMOVE:
        if (level >= 0) Hover(level, cell);
        break;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
        if (level < 0) {
            if (!LeftPressOnOpener(Msg, screen)) closingPress_ = screen;
            Close(nullptr);
        } else if (cell >= 0) {
            Hover(level, cell);
        }
        break;
    case WM_LBUTTONUP: case WM_RBUTTONUP:
        if (level >= 0 && cell >= 0) Activate(level, cell, false);
        break;
    default: break;
    }
}

// Always returns true, so every key message is swallowed while the menu is open. accel upper-cases
// the key and, for maAutomatic menus, falls back to a caption's first character. A single match
// activates that item; several matches cycle to the next one after the hot cell, wrapping to the
// first.
bool TMenuLoop::Key(UINT Msg, WPARAM Key) {
    if (done_ || levels_.empty()) return true;
    int level = LevelCount() - 1;
    TMenuWindow* w = LevelWindow(level);
    auto accel = [&](char16_t ch) {
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
        std::vector<int> hits;
        for (size_t i = 0; i < w->Cells().size(); ++i) {
            TMenuItem* item = w->Cells()[i].Item;
            if (!Selectable(item)) continue;
            char16_t a = item->Accelerator();
            if (!a && menu_->AutoHotkeys == maAutomatic) {
                UnicodeString c = item->ShownCaption();
                if (!c.empty()) a = (c[0] >= u'a' && c[0] <= u'z') ? static_cast<char16_t>(c[0] - 32) : c[0];
            }
            if (a == ch) hits.push_back(static_cast<int>(i));
        }
        if (hits.size() == 1) {
            w->SetHotIndex(hits[0]);
            Activate(level, hits[0], true);
        } else if (!hits.empty()) {
            auto next = std::upper_bound(hits.begin(), hits.end(), w->HotIndex());
            w->SetHotIndex(next == hits.end() ? hits[0] : *next);
        }
    };
    if (Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN) {
        switch (Key) {
        case VK_DOWN: MoveHot(level, +1); break;
        case VK_UP: MoveHot(level, -1); break;
        case VK_RIGHT:
            if (w->HotIndex() >= 0 && HasSubmenu(w->HotItem())) Activate(level, w->HotIndex(), true);
            break;
        // Left and Escape close only the deepest sub-menu; on level 0, Escape or Alt closes the
        // whole menu.
        case VK_LEFT:
            if (level > 0) CloseLevelsFrom(level);
            break;
        case VK_RETURN:
            if (w->HotIndex() >= 0) Activate(level, w->HotIndex(), true);
            break;
        case VK_ESCAPE:
            if (level > 0) CloseLevelsFrom(level);
            else Close(nullptr);
            break;
        case VK_MENU: Close(nullptr); break;
        default:
            if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) accel(static_cast<char16_t>(Key));
            break;
        }
    } else if (Msg == WM_CHAR && Key >= 32) {
        accel(static_cast<char16_t>(Key));
    }
    return true;
}
