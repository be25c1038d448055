/*
 * Shows a ModelTree in a tree view, making nodes lazily: reload makes only the top nodes and the
 * outside node, and a node's children are added the first time it expands. nodes_ maps object
 * indexes to the nodes made so far. Selection display, chosen and reveal work only through made
 * nodes, and node_for expands the way down to make a missing one. syncing_ keeps selection changes
 * made by the code from reaching on_choose, and adding_ records whether the user's last choice
 * used Ctrl or Shift.
 */
#include "host/viewer/window/model_tree_view.h"

#include "host/core/host.h"
#include "host/viewer/host_state.h"
#include "host/viewer/window/object_text.h"
#include "host/viewer/window/viewer_texts.h"

namespace viewer_app {

namespace {
// A node's Data holds its object's index plus one; the outside node holds none.
void* data_of(uint32_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index) + 1); }
}  // namespace

TModelTreeView::TModelTreeView(TComponent* owner) : TTreeView(owner) {
    MultiSelect = true;
    HideSelection = false;
    OnExpanding = [this](TObject*, TTreeNode* node, bool&) {
        // A node is filled on its first expansion; the HasChildren flag set in add_node shows the
        // expand button before any children exist.
        if (node->Count() == 0) add_children(node);
    };
}

const host::Object* TModelTreeView::object_of(const TTreeNode* node) const {
    const auto i = reinterpret_cast<uintptr_t>(node ? node->Data : nullptr);
    const auto& objects = model().objects();
    // Data holds the index plus one, so a null Data (the outside node, or no node) gives 0 and no
    // object; a value past the object count also gives null.
    return i > 0 && i <= objects.size() ? &objects[i - 1] : nullptr;
}

TTreeNode* TModelTreeView::add_node(TTreeNode* parent, uint32_t index) {
    const host::Object& o = model().objects()[index];
    TTreeNode* node = Items->AddChildObject(parent, object_label(model(), o), data_of(index));
    node->HasChildren = !tree_.children_of(index).empty();
    // Nodes of selected objects join the highlight as they are made, so lazily made nodes still
    // match the host's selection.
    if (o.selected) Subselect(node);
    nodes_[index] = node;
    return node;
}

void TModelTreeView::add_children(TTreeNode* node) {
    Items->BeginUpdate();
    if (node == outside_) {
        for (uint32_t i : tree_.outside) add_node(node, i);
    } else if (const host::Object* o = object_of(node)) {
        // Pointer difference recovers the object's index, which selects its range of children.
        for (uint32_t i : tree_.children_of(static_cast<uint32_t>(o - model().objects().data()))) add_node(node, i);
    }
    Items->EndUpdate();
}

void TModelTreeView::reload() {
    syncing_ = true;
    Items->BeginUpdate();
    Items->Clear();
    // The tree is rebuilt and every node pointer dropped, since Clear removed the nodes; syncing_
    // keeps the rebuild from being reported as a user choice.
    tree_ = build_model_tree(model());
    nodes_.assign(model().objects().size(), nullptr);
    outside_ = nullptr;
    for (uint32_t i : tree_.roots) add_node(nullptr, i);
    if (!tree_.outside.empty()) {
        // The outside node gets no Data, so object_of returns null for it; apply_texts gives it
        // its title.
        outside_ = Items->Add(nullptr, u"");
        outside_->HasChildren = true;
        apply_texts();
    }
    Items->EndUpdate();
    syncing_ = false;
}

void TModelTreeView::apply_texts() {
    // outside_count counts every object under the node, not just the tops: two tops with three
    // objects below them put 5 in the parentheses.
    if (outside_) outside_->Text = format_text(u"%1 (%2)", texts().outside, number_text(tree_.outside_count));
    Invalidate();
}

TTreeNode* TModelTreeView::node_for(uint32_t index) {
    if (nodes_[index]) return nodes_[index];
    // Open the way from the top: each expand makes the next node on it.
    std::vector<uint32_t> way;
    // `way` runs from the object up to its top, where the parent is kNone. Walking it backwards
    // expands each ancestor that has a node, and each expansion makes the next node down through
    // add_children. The object itself is not expanded. For an outside object, the outside node is
    // expanded first so that its tops exist.
    for (uint32_t i = index; i != ModelTree::kNone; i = tree_.parent[i]) way.push_back(i);
    if (tree_.is_outside(index) && outside_) outside_->Expand(false);
    for (auto i = way.rbegin(); i != way.rend(); ++i)
        if (TTreeNode* parent = nodes_[*i]; parent && *i != index) parent->Expand(false);
    return nodes_[index];
}

void TModelTreeView::show_selection(object_id reveal) {
    syncing_ = true;
    // A reveal of 0 opens nothing, and neither does an id the model cannot find.
    if (const host::Object* o = reveal ? model().find(reveal) : nullptr) {
        if (TTreeNode* node = node_for(static_cast<uint32_t>(o - model().objects().data()))) {
            node->MakeVisible();
            node->Focused = true;
        }
    }
    std::vector<TTreeNode*> selected;
    const auto& objects = model().objects();
    // Only made nodes can be highlighted; a selected object under a collapsed parent gets its
    // highlight later, when add_node makes its node.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].selected && nodes_[i]) selected.push_back(nodes_[i]);
    Select(selected);
    syncing_ = false;
}

std::vector<object_id> TModelTreeView::chosen() const {
    std::vector<object_id> ids;
    const auto& objects = model().objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        // An object with no node counts as chosen only when the last choice added with Ctrl or
        // Shift and the object was already selected; after a plain choice it is dropped.
        const bool keep = nodes_[i] ? nodes_[i]->Selected.Get() : adding_ && objects[i].selected;
        if (keep) ids.push_back(objects[i].id);
    }
    return ids;
}

object_id TModelTreeView::current_object() const {
    const host::Object* o = object_of(Selected.Get());
    return o ? o->id : 0;
}

void TModelTreeView::Change(TTreeNode* Node) {
    TTreeView::Change(Node);
    // Changes made during reload or show_selection set syncing_, so they are not reported.
    if (!syncing_ && on_choose) on_choose();
}

void TModelTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // This is recorded before the base handler runs, because that handler may change the selection
    // and so reach Change, and through it chosen.
    adding_ = Shift.Contains(ssCtrl) || Shift.Contains(ssShift);
    TTreeView::MouseDown(Button, Shift, X, Y);
}

void TModelTreeView::KeyDown(WORD& Key, TShiftState Shift) {
    adding_ = Shift.Contains(ssCtrl) || Shift.Contains(ssShift);
    TTreeView::KeyDown(Key, Shift);
}

std::u16string TModelTreeView::state_text(const host::Object& o) const {
    const Texts& t = texts();
    std::u16string s;
    // Visibility 1 adds no word; 0 uses the first visibility text and any other value the third.
    if (o.visibility != 1) s = t.visibility[o.visibility == 0 ? 0 : 2];
    if (!o.active) s += (s.empty() ? u"" : u", ") + std::u16string(t.inactive);
    return s;
}

void TModelTreeView::DrawNode(TTreeNode* Node, const TRect& Row, TCustomDrawState State) {
    const host::Object* o = object_of(Node);
    // Selected rows take the tree's highlight colours; other rows of hidden (visibility 0) or
    // inactive objects are dimmed.
    if (State.Contains(cdsSelected)) {
        Canvas->Brush->Color = selection;
        Canvas->Font->Color = selection_text;
    } else if (o && (o->visibility == 0 || !o->active)) {
        Canvas->Font->Color = state_color;  // hidden and inactive objects read dimmed
    }
    TTreeView::DrawNode(Node, Row, State);
    const std::u16string state = o ? state_text(*o) : std::u16string();
    if (state.empty()) return;
    const TRect text = Node->DisplayRect(true);  // measured in the tree's own font
    Canvas->Brush->Style = bsClear;
    Canvas->Font->Color = state_color;  // beside the row's highlight, on the ground
    Canvas->Font->Style = TFontStyles(fsItalic);
    // The state text is centred vertically in the row and placed 6 pixels right of the node's
    // text.
    Canvas->TextOut(text.Right + 6, Row.Top + (Row.Height() - Canvas->TextHeight(u"Ag")) / 2, state);
    // The font style and brush are reset so that the next node draws normally.
    Canvas->Font->Style = TFontStyles{};
    Canvas->Brush->Style = bsSolid;
}

UnicodeString TModelTreeView::CellText(int col, int row) {
    const Texts& t = texts();
    // Row 0 is the header, and any column past 1 shows the selected title.
    if (row == 0) return col == 0 ? t.tree_object : col == 1 ? t.tree_state : t.tree_selected;
    // Grid row r is shown tree row r-1, because of the header.
    TTreeNode* node = RowNode(row - 1);
    if (!node) return UnicodeString();
    switch (col) {
    case 0: {
        const char16_t* mark = !node->HasChildren ? u"  " : node->Expanded ? u"- " : u"+ ";
        // Each level indents by two spaces, followed by a mark: two spaces with no children, "- "
        // when expanded, "+ " when collapsed. A collapsed node at Level() 2 named Wall reads "
        // + Wall".
        return UnicodeString(static_cast<size_t>(node->Level()) * 2, u' ') + mark + node->TextRef();
    }
    case 1: {
        const host::Object* o = object_of(node);
        return o ? state_text(*o) : std::u16string();
    }
    default: return node->Selected ? UnicodeString(t.yes) : UnicodeString();
    }
}

}  // namespace viewer_app
