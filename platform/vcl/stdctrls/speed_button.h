#pragma once
// TSpeedButton: a tool-bar button without a window. It can stay down (GroupIndex: buttons of one
// group on one parent behave as radio buttons, AllowAllUp lets the down one come up again), looks
// flat until the mouse is over it (Flat), and shows a glyph beside its caption.
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/vcl/custom_control.h"
#include "platform/vcl/stdctrls/std_types.h"

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool GetDown() const { return down_; }
    void SetDown(bool v);
    bool GetFlat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; Invalidate(); }
    int GetGroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { groupIndex_ = v; }
    bool GetAllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    TProperty<TSpeedButton, bool, &TSpeedButton::GetDown, &TSpeedButton::SetDown> Down{this};
    TProperty<TSpeedButton, bool, &TSpeedButton::GetFlat, &TSpeedButton::SetFlat> Flat{this};
    TProperty<TSpeedButton, int, &TSpeedButton::GetGroupIndex, &TSpeedButton::SetGroupIndex> GroupIndex{this};
    TProperty<TSpeedButton, bool, &TSpeedButton::GetAllowAllUp, &TSpeedButton::SetAllowAllUp> AllowAllUp{this};
    // The glyph (its bottom-left pixel is the transparent colour).
    TBitmap* Glyph();
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    bool Transparent = true;

    void Click() override;
    bool MouseInControl() const { return mouseInControl_; }
    TButtonState State() const { return state_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;

    TButtonState state_ = bsUp;
    bool mouseInControl_ = false;
    bool dragging_ = false;

private:
    void UpdateExclusive();
    std::unique_ptr<TBitmap> glyph_;
    bool down_ = false;
    bool flat_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
};
