#pragma once
// TLink: a link between two works (each end a type, a day, a row index and the work), drawn from
// the first end across the lag and to the second end's row. TLinks owns the links the application
// appends in OnGetLinks and keeps their selection in step with the selected work.
#include <vector>

#include "components/cmpt/plan/plan_types.h"

class VO_Colors;

namespace VO {

class TPlan;

struct TLinkEnd {
    TLinkType type = ltStart;
    int day = 0;
    int row = -1;  // row index; -1: not shown
    TWork* work = nullptr;
};

class TLink {
public:
    TLinkEnd first;
    TLinkEnd second;
    int lag = 0;  // the horizontal run ends at first.day + lag
    TColor color = 0;
    bool selected = false;
    bool error = false;
    TPlan* plan = nullptr;
    bool parallel = false;  // both ends on one row: a double line
    bool warning = false;
    bool markNonWorking = false;  // dotted marks over the non-working days of the run (day scale)

    // Error red, else the selection colour, else warning red, else the link's own colour.
    TColor drawColor(const VO_Colors& colors) const;
    int penWidth() const { return selected || error ? 2 : 1; }
};

class TLinks {
public:
    explicit TLinks(TPlan* owner) : plan(owner) {}
    ~TLinks();
    TLinks(const TLinks&) = delete;
    TLinks& operator=(const TLinks&) = delete;

    int count() const { return static_cast<int>(items.size()); }
    TLink* item(int i) const { return items[static_cast<size_t>(i)]; }
    // Takes ownership of a link made with new.
    void add(TLink* link);
    // Selects the links of the work (none for null), repainting those that changed; forgets the
    // pressed link.
    void select(const TWork* work);
    // Deletes every link; the pressed link and the link buttons of the last paint go with them.
    void clear();

    TPlan* plan;
    std::vector<TLink*> items;
};

}  // namespace VO
