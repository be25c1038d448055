// The rebuild of rows, works and links from the tree.
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

void TPlan::setRoot(Smp_Node_Ex* node) {
    // An open editor belongs to a row about to be freed: it closes without offering its value.
    endEdit(false);
    hideCellHint();
    ++rebuildCount;
    root = node;
    suspended = true;
    // What to find again. The old nodes may be freed by now: the old row's node is compared as an
    // address only and its identifier was stored in the row when the row was built.
    const Smp_Node_Ex* keptNode = currentRow ? currentRow->node : nullptr;
    const int32_t keptId = currentRow ? currentRow->nodeId : 0;
    const int keptWorkId = selectedWork ? selectedWork->id : 0;

    selectedWork = nullptr;
    currentRow = nullptr;
    pinDay = -1;
    rows.clear();
    links.clear();

    for (Smp_Node* n = root; n; n = n->get_next_visible()) {
        auto* ex = static_cast<Smp_Node_Ex*>(n);
        bool visible = true;
        if (OnGetNodeVisible) OnGetNodeVisible(this, ex, visible);
        if (!visible) continue;  // a hidden node has no row to become current
        TRow* row = rows.addRow(ex);
        if (OnGetWorks) OnGetWorks(this, row);
        for (TWork& w : row->works) w.row = row;
        if (ex == keptNode || (keptId != 0 && ex->id == keptId)) {
            currentRow = row;
            if (keptWorkId != 0) {
                selectedWork = nullptr;
                for (TWork& w : row->works)
                    if (w.id == keptWorkId) {
                        selectedWork = &w;
                        break;
                    }
            }
        }
    }
    if (!currentRow && rows.count() > 0) currentRow = rows[0];
    if (!currentColumn && !selectedWork) currentColumn = columns_->firstVisible(true);
    if (OnGetLinks) {
        OnGetLinks(this, links);
        links.select(selectedWork);
    }
    suspended = false;
    rows.update();
}

}  // namespace VO
