#pragma once
// VO_list_box: the library's list box. Over the framework's list box it adds colours for the
// normal and the focused state, Enter moving to the next control, per-item text columns of fixed
// width (column 0 the item's main text, the others placed at the right), and a virtual mode in
// which the list holds no strings and asks OnGetData for each text (and colour) it needs. Texts are
// UTF-16 all the way and handed out by value. In virtual mode every list box reports a change of
// its top item through OnTopIndexChanged before it reads or draws, so the application can prepare
// the rows in view; the last top index seen is shared by all list boxes.
#include <array>
#include <functional>
#include <vector>

#include "components/cmpt/controls/fixed_index_property.h"
#include "platform/vcl/stdctrls/list_box.h"

// Fills Data with the text of column Col of item Index; color (may be null) lets it set the item's
// colour.
using VO_get_data_event =
    std::function<void(TWinControl* Sender, int Index, int Col, UnicodeString& Data, TColor* color)>;
using VO_top_index_event = std::function<void(TObject* Sender, int OldIndex, int NewIndex)>;

class VO_list_box : public TListBox {
public:
    explicit VO_list_box(TComponent* AOwner);
    ~VO_list_box() override;

    // Colours by index: 0 ColorNormFrgr, 1 ColorNormBkgr, 2 ColorActvFrgr, 3 ColorActvBkgr.
    TColor get_color(int index) const { return colors_[static_cast<size_t>(index)]; }
    void set_color(int index, TColor color);
    fixed_index_property<VO_list_box, TColor, 0, &VO_list_box::get_color, &VO_list_box::set_color> ColorNormFrgr{this};
    fixed_index_property<VO_list_box, TColor, 1, &VO_list_box::get_color, &VO_list_box::set_color> ColorNormBkgr{this};
    fixed_index_property<VO_list_box, TColor, 2, &VO_list_box::get_color, &VO_list_box::set_color> ColorActvFrgr{this};
    fixed_index_property<VO_list_box, TColor, 3, &VO_list_box::get_color, &VO_list_box::set_color> ColorActvBkgr{this};

    // The number of items: Count in virtual mode, else the number of Items.
    int get_count() const;
    void set_count(int count);
    TProperty<VO_list_box, int, &VO_list_box::get_count, &VO_list_box::set_count> Count{this};
    bool get_virtual() const { return virtual_; }
    // Switching recreates the window.
    void set_virtual(bool value);
    TProperty<VO_list_box, bool, &VO_list_box::get_virtual, &VO_list_box::set_virtual> Virtual{this};

    VO_get_data_event OnGetData;
    VO_top_index_event OnTopIndexChanged;

    // ---- columns ----
    // At least one column; new columns are 50 wide.
    void set_col_count(int count);
    int get_col_count() const { return colCount_; }
    // Ignored outside the columns.
    void set_col_widths(int index, int width);
    // 0 outside the columns.
    int get_col_widths(int index) const;

    // The text of column col of an item: from OnGetData in virtual mode (color may be null and the
    // handler may set it), else the item's string (any column). Empty when there is none.
    UnicodeString GetString(int index, int col, TColor* color);
    // Removes the items (a virtual list keeps its count).
    void ResetContent();
    void select_next();

    void Update() override;

    // Shared by all list boxes.
    static int lastTopIndex;
    static bool topIndexBusy;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyPress(char16_t& Key) override;
    // Without OnDrawItem: column 0 at the left, the other columns at the right, each in its width.
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    void check_top_index();
    // The text a text message asks for, fetched once per item for LB_GETTEXTLEN and LB_GETTEXT.
    const UnicodeString& message_text(int index);
    std::array<TColor, 4> colors_{clWindowText, clWindow, clWindowText, clWindow};
    bool virtual_ = false;
    int count_ = 0;
    std::vector<int> colWidths_{50};
    int colCount_ = 1;
    int messageIndex_ = -1;
    UnicodeString messageText_;
};
