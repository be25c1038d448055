/*
 * Declares two persistent value holders: four size limits that start at 0 and four margins that
 * start at 3 pixels. Every field is read and written through a TProperty whose setter goes to the
 * private Set, which stores the value and raises OnChange.
 */
#pragma once
// TSizeConstraints (the least and greatest width and height of a control; 0 = no limit) and
// TMargins (the space AlignWithMargins keeps around a control).
#include "platform/rtl/classes.h"
#include "platform/rtl/property.h"

class TSizeConstraints : public TPersistent {
public:
    int GetMinWidth() const { return minWidth_; }
    void SetMinWidth(int v) { Set(minWidth_, v); }
    int GetMaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int v) { Set(maxWidth_, v); }
    int GetMinHeight() const { return minHeight_; }
    void SetMinHeight(int v) { Set(minHeight_, v); }
    int GetMaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int v) { Set(maxHeight_, v); }

    TProperty<TSizeConstraints, int, &TSizeConstraints::GetMinWidth, &TSizeConstraints::SetMinWidth> MinWidth{this};
    TProperty<TSizeConstraints, int, &TSizeConstraints::GetMaxWidth, &TSizeConstraints::SetMaxWidth> MaxWidth{this};
    TProperty<TSizeConstraints, int, &TSizeConstraints::GetMinHeight, &TSizeConstraints::SetMinHeight> MinHeight{this};
    TProperty<TSizeConstraints, int, &TSizeConstraints::GetMaxHeight, &TSizeConstraints::SetMaxHeight> MaxHeight{this};

    // Applies the limits to a size.
    void Constrain(int& width, int& height) const;
    TNotifyEvent OnChange;

private:
    // Turns negatives into 0. It tells which limit is changing by comparing the field's address
    // with the members, so the field passed must be one of the four below.
    void Set(int& field, int v);
    // All four start at 0, so a new object limits nothing until a property is set.
    int minWidth_ = 0, maxWidth_ = 0, minHeight_ = 0, maxHeight_ = 0;
};

class TMargins : public TPersistent {
public:
    int GetLeft() const { return left_; }
    void SetLeft(int v) { Set(left_, v); }
    int GetTop() const { return top_; }
    void SetTop(int v) { Set(top_, v); }
    int GetRight() const { return right_; }
    void SetRight(int v) { Set(right_, v); }
    int GetBottom() const { return bottom_; }
    void SetBottom(int v) { Set(bottom_, v); }
    // Sets all four sides at once and fires OnChange a single time, even when no value differs.
    void SetBounds(int l, int t, int r, int b);

    TProperty<TMargins, int, &TMargins::GetLeft, &TMargins::SetLeft> Left{this};
    TProperty<TMargins, int, &TMargins::GetTop, &TMargins::SetTop> Top{this};
    TProperty<TMargins, int, &TMargins::GetRight, &TMargins::SetRight> Right{this};
    TProperty<TMargins, int, &TMargins::GetBottom, &TMargins::SetBottom> Bottom{this};
    TNotifyEvent OnChange;

private:
    // Unlike the constraint setter, it stores negative values as given.
    void Set(int& field, int v);
    int left_ = 3, top_ = 3, right_ = 3, bottom_ = 3;
};
