#pragma once
// TCustomLabel / TLabel: a text on its parent's background. AutoSize fits the control to the
// text (keeping the side the alignment pins), WordWrap breaks lines at the control's width, '&'
// underlines the next letter (ShowAccelChar) and that letter focuses FocusControl.
#include "platform/vcl/custom_control.h"
#include "platform/vcl/stdctrls/std_types.h"

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    TLabelLayout GetLayout() const { return layout_; }
    void SetLayout(TLabelLayout v);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool GetShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);
    void SetAutoSize(bool v) override;

    TProperty<TCustomLabel, TAlignment, &TCustomLabel::GetAlignment, &TCustomLabel::SetAlignment> Alignment{this};
    TProperty<TCustomLabel, TLabelLayout, &TCustomLabel::GetLayout, &TCustomLabel::SetLayout> Layout{this};
    TProperty<TCustomLabel, bool, &TCustomLabel::GetWordWrap, &TCustomLabel::SetWordWrap> WordWrap{this};
    TProperty<TCustomLabel, bool, &TCustomLabel::GetTransparent, &TCustomLabel::SetTransparent> Transparent{this};
    TProperty<TCustomLabel, bool, &TCustomLabel::GetShowAccelChar, &TCustomLabel::SetShowAccelChar> ShowAccelChar{this};
    TWinControl* FocusControl = nullptr;
    bool EllipsisPosition = false;  // true: a text too long for the label ends in "..."

    // Fits the bounds to the text when AutoSize is on.
    void AdjustBounds();

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    unsigned TextFormat() const;

private:
    TAlignment alignment_ = taLeftJustify;
    TLabelLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* AOwner);
};
