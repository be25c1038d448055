#pragma once
// TColumns / TColumn: the chart's grid columns. The collection keeps the lefts of the visible
// columns and their total width (where the day area begins); a change of the layout recomputes the
// day range of the chart and repaints it. Every column gets an identifier that stays with it when
// columns are moved (FindItemID).
#include "components/cmpt/plan/plan_types.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/property.h"

namespace VO {

class TPlan;
class TColumns;

class TColumn : public TCollectionItem {
public:
    explicit TColumn(TCollection* collection);
    ~TColumn() override;
    void Assign(const TPersistent* Source) override;
    UnicodeString GetDisplayName() const { return caption_; }

    // Width = fixedWidth when set, else the wider of the measured caption and mask texts + 4.
    virtual void recalcWidth();
    // The first visible column after this one, or null.
    TColumn* nextVisible() const;
    // The nearest visible column before this one, down to index 0 (all) or to fixedCount.
    TColumn* prevVisible(bool all) const;
    TColumns* columns() const;
    int ID() const { return id_; }

    UnicodeString GetCaption() const { return caption_; }
    void SetCaption(UnicodeString v);
    UnicodeString GetMask() const { return mask_; }
    void SetMask(UnicodeString v);
    int GetWidth() const { return width_; }
    void SetWidth(int v);
    bool GetDrawTree() const { return drawTree_; }
    void SetDrawTree(bool v);
    bool GetVisible() const { return visible_; }
    void SetVisible(bool v);

    TProperty<TColumn, UnicodeString, &TColumn::GetCaption, &TColumn::SetCaption> Caption{this};
    TProperty<TColumn, UnicodeString, &TColumn::GetMask, &TColumn::SetMask> Mask{this};
    TProperty<TColumn, int, &TColumn::GetWidth, &TColumn::SetWidth> Width{this};
    TProperty<TColumn, bool, &TColumn::GetDrawTree, &TColumn::SetDrawTree> DrawTree{this};
    TProperty<TColumn, bool, &TColumn::GetVisible, &TColumn::SetVisible> Visible{this};
    TEditorType Editor = etNone;
    int LinkedColumn = -1;  // ID of a column shown and hidden together with this one; -1 none

    int left = 0;        // x of the left edge inside the grid, kept by TColumns::Update
    int fixedWidth = 0;  // when set, recalcWidth takes it instead of measuring
    bool defaultVisible = true;

private:
    UnicodeString caption_;
    UnicodeString mask_;
    int width_ = 0;
    bool drawTree_ = false;
    bool visible_ = true;
    int id_ = 0;
};

class TColumns : public TCollection {
public:
    explicit TColumns(TPlan* owner);

    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }
    TColumn* Items(int index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
    TColumn* FindItemID(int id) const;
    TPlan* plan() const { return plan_; }

    // The first or last visible column from index (all ? 0 : fixedCount) on; null when none.
    TColumn* firstVisible(bool all) const;
    TColumn* lastVisible(bool all) const;

    int totalWidth = 0;     // sum of the visible widths: x where the day area begins
    int headerHeight = 50;  // height of the header band
    int minWidth = 15;      // narrowest a column can be dragged to
    int fixedCount = 1;     // leading columns the keyboard and the searches without `all` skip

protected:
    // Lays the visible columns out left to right (hidden ones keep their left), then the chart
    // recomputes its days and repaints.
    void Update(TCollectionItem* item) override;

private:
    friend class TColumn;
    TPlan* plan_;
    int nextId_ = 0;
};

}  // namespace VO
