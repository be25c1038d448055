#pragma once
// The shown popup menu: TMenuWindow draws one level (the items of one parent, in columns when an
// item has Break), TMenuLoop runs the levels while the menu is open. The first level holds the
// mouse capture, so a press anywhere else closes the menu and then goes on to the window under the
// pointer (a right click on another control opens that control's menu; a left press on the
// control the menu opened for only closes it, so a button does not open it again); the program
// ending closes the menu too. Keys reach the loop ahead of the focused control (Up/Down,
// Right/Left into and out of sub-menus, Enter, Esc, accelerator letters). Sub-menus open when the
// pointer rests on their item. The chosen item's OnClick runs after the menu has closed.
#include <memory>
#include <optional>
#include <vector>

#include "platform/vcl/custom_control.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/menus/menu_item.h"

class TMenuLoop;

class TMenuWindow : public TCustomControl {
public:
    TMenuWindow(TMenuLoop* loop, TMenuItem* parentItem, int level);

    struct TCell {
        TMenuItem* Item = nullptr;
        TRect Rect;  // client coordinates
    };
    TMenuItem* ParentItem() const { return parentItem_; }
    int Level() const { return level_; }
    const std::vector<TCell>& Cells() const { return cells_; }
    // Measures the items and sizes the window; returns the size.
    TSize Layout();
    int HotIndex() const { return hot_; }
    void SetHotIndex(int i);
    TMenuItem* HotItem() const { return hot_ >= 0 ? cells_[static_cast<size_t>(hot_)].Item : nullptr; }
    // The cell at a client point (-1 when none).
    int CellAt(TPoint p) const;
    // The rectangle of an item on the screen (empty when the item is not in this window).
    TRect ItemScreenRect(const TMenuItem* item) const;
    // Whether this level opened left of its anchor (its sub-menus then prefer that side too).
    bool OpenedLeft() const { return openedLeft_; }
    void SetOpenedLeft(bool left) { openedLeft_ = left; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void WndProc(TMessage& Message) override;

private:
    TMenuLoop* loop_;
    TMenuItem* parentItem_;
    int level_;
    std::vector<TCell> cells_;
    int hot_ = -1;
    bool openedLeft_ = false;
};

class TMenuLoop {
public:
    explicit TMenuLoop(TPopupMenu* menu);
    ~TMenuLoop();

    // Shows the menu at a screen point and runs until it closes; the chosen item or null.
    TMenuItem* Run(int X, int Y);

    // ---- what the windows and the driver use ----
    TPopupMenu* Menu() const { return menu_; }
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    TMenuWindow* LevelWindow(int i) const { return levels_[static_cast<size_t>(i)].get(); }
    // The window that shows an item (null when its level is not open).
    TMenuWindow* WindowOf(const TMenuItem* item) const;
    bool Closed() const { return done_; }
    void Mouse(UINT Msg, TPoint Screen);
    // A key message (WM_KEYDOWN / WM_CHAR); true when the menu took it.
    bool Key(UINT Msg, WPARAM Key);
    // Ends the menu, choosing the item (null: dismissed).
    void Close(TMenuItem* chosen);

private:
    void OpenLevel(TMenuItem* parent, TRect anchor, bool besideAnchor);
    void CloseLevelsFrom(int level);
    void Hover(int level, int cell);
    void Activate(int level, int cell, bool byKey);
    void MoveHot(int level, int step);
    bool Selectable(const TMenuItem* item) const;
    bool HasSubmenu(const TMenuItem* item) const;
    // A left press on the control that opened the menu (its drop-down button) only closes it.
    bool LeftPressOnOpener(UINT Msg, TPoint screen) const;

    TPopupMenu* menu_;
    std::vector<std::unique_ptr<TMenuWindow>> levels_;
    TRect work_;  // of the monitor the menu opened on
    TMenuItem* chosen_ = nullptr;
    bool done_ = false;
    std::optional<TPoint> closingPress_;  // the press outside the menu that closed it (screen)
    TRect opener_;                        // the control the menu opened for, on the screen
};
