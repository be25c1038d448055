#pragma once
// The model tree on screen: a tree view of the model tree (model_tree.h) whose nodes are made as
// their parents first expand, so a model of any size opens at once; rows read "Name (IfcWall)"
// with the object's state after it (hidden, transparent, inactive). Its highlighted nodes are the
// viewer's selection: the window sets them whoever changed the selection, and hears of the
// user's choices. Scripts read the shown rows as a grid (object, state, selected).
#include <functional>
#include <vector>

#include "host/viewer/window/model_tree.h"
#include "platform/vcl/grids/cell_text_source.h"
#include "platform/vcl/stdctrls/tree_view.h"

namespace viewer_app {

class TModelTreeView : public TTreeView, public ICellTextSource {
public:
    explicit TModelTreeView(TComponent* owner);

    // The tree follows the model again: the top level (and the outside node), nothing expanded.
    void reload();
    // The outside node's title follows the language.
    void apply_texts();
    // The highlighted rows become the host's selection; with `reveal` (an object id) the tree opens
    // the way to that object and scrolls it into view.
    void show_selection(object_id reveal = 0);
    // The selection the user's last choice in the tree makes: the objects of the highlighted nodes,
    // and, after a Ctrl or Shift choice, also the selected objects that have no node yet.
    std::vector<object_id> chosen() const;
    // The object of the current node (0 when none).
    object_id current_object() const;
    // Called when the user changed the highlighted nodes.
    std::function<void()> on_choose;
    TColor state_color = clGrayText;
    // The highlighted rows, focused or not (as the list shows them).
    TColor selection = clHighlight, selection_text = clHighlightText;

    int CellTextColCount() override { return 3; }
    int CellTextRowCount() override { return RowCount() + 1; }
    UnicodeString CellText(int col, int row) override;

protected:
    void DrawNode(TTreeNode* Node, const TRect& Row, TCustomDrawState State) override;
    void Change(TTreeNode* Node) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    TTreeNode* add_node(TTreeNode* parent, uint32_t index);
    void add_children(TTreeNode* node);
    // The object's node, made (with the nodes on its way) when missing.
    TTreeNode* node_for(uint32_t index);
    const host::Object* object_of(const TTreeNode* node) const;
    std::u16string state_text(const host::Object& o) const;

    ModelTree tree_;
    std::vector<TTreeNode*> nodes_;  // per object index, once made
    TTreeNode* outside_ = nullptr;
    bool syncing_ = false;
    bool adding_ = false;  // the last choice was made with Ctrl or Shift
};

}  // namespace viewer_app
