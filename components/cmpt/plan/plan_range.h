#pragma once
// The chart's two scroll ranges: TDays across (the day axis, the horizontal scroll bar) and TRows
// down (the row list, the vertical bar), on the common TRange; and TRow, one row of the list with
// its works.
#include <vector>

#include "components/cmpt/plan/plan_types.h"
#include "components/cmpt/plan/smp_node_ex.h"

namespace VO {

class TPlan;
class TRows;

class TRange {
public:
    explicit TRange(TPlan* owner, int scrollBar) : bar(scrollBar), plan(owner) {}
    virtual ~TRange() = default;
    TRange(const TRange&) = delete;
    TRange& operator=(const TRange&) = delete;

    // Recomputes last (and first where it has to) from the client size, then the scroll bar and
    // the repaint.
    virtual void update() = 0;
    virtual int getMin() const = 0;
    virtual int getMax() const = 0;
    virtual void setMin(int v) = 0;
    virtual void setMax(int v) = 0;
    virtual void setPosition(int v) = 0;

    // Range, page and position of the bar; the bar shows when the maximum reaches the page.
    void setScrollInfo();
    // Applies a scroll code (SB_LINEUP ... SB_BOTTOM) to the bar's position, keeps the result in
    // [getMin(), getMax() + first - last] and moves there; the chart's hint is hidden.
    void scroll(int pos, int code);

    int first = 0;  // first unit in view
    int last = 0;   // last unit in view
    int bar;        // SB_HORZ or SB_VERT
    bool visible = false;
    int step = 1;
    TPlan* plan;
};

class TDays : public TRange {
public:
    explicit TDays(TPlan* owner);

    void update() override;
    int getMin() const override { return minDay; }
    int getMax() const override { return maxDay; }
    void setMin(int v) override;
    void setMax(int v) override;
    void setPosition(int v) override;

    int dayWidth = 19;  // pixels per step days
    int margin = 20;    // blank gap between the grid and the first day
    int minDay = 0;
    int maxDay = 0;
    uint8_t scale = 1;  // 1 days, 2 weeks and months, 3 months and quarters

    // The settings as they are used: never below 1.
    int usedDayWidth() const { return dayWidth < 1 ? 1 : dayWidth; }
    int usedStep() const { return step < 1 ? 1 : step; }
};

class TRow {
public:
    TRow(Smp_Node_Ex* rowNode, TRows* owner, int rowIndex);

    Smp_Node_Ex* node;
    // The node's identifier as it was when the row was built: a rebuild compares it without
    // reading the node, which the application may have freed by then.
    int32_t nodeId;
    TRows* rows;
    std::vector<TWork> works;
    int index;
};

class TRows : public std::vector<TRow*>, public TRange {
public:
    explicit TRows(TPlan* owner);
    ~TRows() override;

    void update() override;
    int getMin() const override { return 0; }
    int getMax() const override { return count(); }
    void setMin(int) override {}
    void setMax(int) override {}
    void setPosition(int v) override;

    int count() const { return static_cast<int>(size()); }
    TRow* addRow(Smp_Node_Ex* node);
    // Deletes every row with its works; first and last stay.
    void clear();

    int rowHeight = 24;
    int textTop = 4;  // top margin of cell text; twice the vertical inset of work bars

    int usedRowHeight() const { return rowHeight < 1 ? 1 : rowHeight; }
};

}  // namespace VO
