/*
 * Keeps a tree view's nodes as an owned tree. Each node holds its children in a vector of unique
 * pointers, along with its index among siblings, its depth and a jump link to an ancestor.
 * TTreeNodes owns an invisible, expanded top node whose children are the top-level nodes. Its add
 * and insert calls go through Place, which inserts, counts and tells the view, while Delete
 * removes whole subtrees after telling the view. Display-order walks use sibling and parent links,
 * ancestor tests use the jump links, and visibility checks cache their answers until Collapsed
 * records the next collapse.
 */
#include "platform/vcl/stdctrls/tree_nodes.h"

#include <algorithm>

#include "platform/vcl/stdctrls/tree_view.h"

// ---------------------------------------------------------------- one node

uint64_t tree_walk_steps = 0;

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : owner_(owner), parent_(parent), jump_(this) {
    if (!parent) return;
    level_ = parent->level_ + 1;
    // The parent's link doubled when its two links span equal lengths, else the parent itself.
    TTreeNode* j = parent->jump_;
    // Example: the top node (level 0) jumps to itself, so its child A jumps to the top. A's child
    // B gets A, since A's span is 1 and the top's is 0. B's child C finds both spans equal to 1,
    // so it jumps to the top. These links let AncestorAt climb in steps that grow with the
    // logarithm of the depth.
    jump_ = parent->level_ - j->level_ == j->level_ - j->jump_->level_ ? j->jump_ : parent;
}

TTreeNode::~TTreeNode() {
    // The children go one level at a time, from a list: a chain of any depth is freed without
    // a destructor running inside another.
    std::vector<std::unique_ptr<TTreeNode>> rest = std::move(children_);
    // Each pass takes one node, moves its children into the list and lets it die with an empty
    // child vector, so its own destructor frees nothing.
    while (!rest.empty()) {
        std::unique_ptr<TTreeNode> n = std::move(rest.back());
        rest.pop_back();
        for (auto& c : n->children_) rest.push_back(std::move(c));
        n->children_.clear();
    }
}

TCustomTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }

void TTreeNode::SetText(UnicodeString v) {
    text_ = std::move(v);
    // Only a node that is on screen makes the view redo its rows.
    if (IsVisible()) TreeView()->NodesChanged(false);
}

void TTreeNode::SetHasChildren(bool v) {
    hasChildren_ = v;
    if (IsVisible()) TreeView()->NodesChanged(false);
}

void TTreeNode::SetSelected(bool v) {
    // With single selection, clearing reaches the view only when this node is the selected one.
    if (!TreeView()->GetMultiSelect()) {
        if (v) TreeView()->SetSelected(this);
        else if (selected_) TreeView()->ClearSelection();
        return;
    }
    TreeView()->SetNodeSelected(this, v);
}

bool TTreeNode::GetFocused() const { return TreeView()->current_ == this; }

void TTreeNode::SetFocused(bool v) {
    TCustomTreeView* view = TreeView();
    if (v) view->current_ = this;
    else if (view->current_ == this) view->current_ = nullptr;
    view->Invalidate();
}

int TTreeNode::AbsoluteIndex() const {
    int i = 0;
    // Counts every node before this one in display order by walking GetPrev; the cost grows with
    // that count.
    for (const TTreeNode* p = GetPrev(); p; p = p->GetPrev()) ++i;
    return i;
}

TTreeNode* TTreeNode::getNextSibling() const {
    if (!parent_ || index_ + 1 >= parent_->Count()) return nullptr;
    return parent_->Item(index_ + 1);
}

TTreeNode* TTreeNode::getPrevSibling() const {
    if (!parent_ || index_ == 0) return nullptr;
    return parent_->Item(index_ - 1);
}

TTreeNode* TTreeNode::NextOutside(const TTreeNode* Top) const {
    // Climbs from this node toward Top and returns the first following sibling found on the way.
    // Reaching Top or the top node ends the walk with null, which keeps NextWithin inside Top's
    // subtree.
    for (const TTreeNode* p = this; p != Top && p->parent_; p = p->parent_, ++tree_walk_steps)
        if (TTreeNode* s = p->getNextSibling()) return s;
    return nullptr;
}

TTreeNode* TTreeNode::NextWithin(const TTreeNode* Top) const {
    return children_.empty() ? NextOutside(Top) : children_.front().get();
}

const TTreeNode* TTreeNode::AncestorAt(int level) const {
    const TTreeNode* n = this;
    // Takes the jump when it does not pass the wanted level, otherwise the parent. A level at or
    // above the node's own returns the node itself.
    for (; n->level_ > level; ++tree_walk_steps) n = n->jump_->level_ >= level ? n->jump_ : n->parent_;
    return n;
}

TTreeNode* TTreeNode::GetNext() const { return children_.empty() ? NextOutside() : children_.front().get(); }

TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* s = getPrevSibling();
    if (!s) return Parent();
    while (!s->children_.empty()) s = s->children_.back().get();
    return s;
}

TTreeNode* TTreeNode::GetNextVisible() const {
    return expanded_ && !children_.empty() ? children_.front().get() : NextOutside();
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    TTreeNode* s = getPrevSibling();
    if (!s) return Parent();
    while (s->expanded_ && !s->children_.empty()) s = s->children_.back().get();
    return s;
}

bool TTreeNode::HasAsParent(const TTreeNode* node) const {
    // Only a shallower node of the same collection can be an ancestor; the jump walk then checks
    // it is the one at that level.
    return node && node->owner_ == owner_ && node->level_ < level_ && AncestorAt(node->level_) == node;
}

bool TTreeNode::IsVisible() const {
    if (!parent_) return false;  // the invisible top
    // Up to a collapsed parent, the top, or a parent found shown since the last collapse (an
    // expand hides nothing); the nodes passed are then known shown too, so children added one
    // level at a time down a deep chain each take a step or two.
    const uint64_t now = owner_->collapses_;
    const TTreeNode* p = parent_;
    // A parent stamped with the current collapse count was found shown since the last collapse, so
    // the climb can stop there.
    for (; p->parent_ && p->shownAt_ != now; p = p->parent_, ++tree_walk_steps)
        if (!p->expanded_) return false;
    // The stop node being shown does not make it expanded, so that is checked separately; the top
    // node is created expanded.
    if (!p->expanded_) return false;
    // Stamps this node and every parent below the stop node, so the next check from any of them
    // ends at once.
    for (const TTreeNode* q = this; q != p; q = q->parent_, ++tree_walk_steps) q->shownAt_ = now;
    return true;
}

void TTreeNode::Expand(bool Recurse) { TreeView()->DoExpand(this, Recurse); }
void TTreeNode::Collapse(bool Recurse) { TreeView()->DoCollapse(this, Recurse); }
void TTreeNode::MakeVisible() { TreeView()->MakeNodeVisible(this); }
TRect TTreeNode::DisplayRect(bool TextOnly) const { return TreeView()->NodeRect(this, TextOnly); }
void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren() {
    owner_->BeginUpdate();
    while (!children_.empty()) owner_->Delete(children_.back().get());
    owner_->EndUpdate();
}

TTreeNode* TTreeNode::Insert(int index, const UnicodeString& text, void* data) {
    // Out-of-range positions are clamped: -5 inserts first and a large index appends.
    index = std::clamp(index, 0, Count());
    auto node = std::make_unique<TTreeNode>(owner_, this);
    node->text_ = text;
    node->Data = data;
    TTreeNode* added = node.get();
    children_.insert(children_.begin() + index, std::move(node));
    // Siblings from the new position on get their index_ moved up by one.
    Renumber(static_cast<size_t>(index));
    return added;
}

void TTreeNode::Renumber(size_t from) {
    for (size_t i = from; i < children_.size(); ++i) children_[i]->index_ = static_cast<int>(i);
}

// ---------------------------------------------------------------- the nodes of a view

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : owner_(owner), root_(std::make_unique<TTreeNode>(this, nullptr)) {
    root_->expanded_ = true;
}

TTreeNodes::~TTreeNodes() = default;

TTreeNode* TTreeNodes::Place(TTreeNode* parent, int index, const UnicodeString& text, void* data) {
    TTreeNode* node = parent->Insert(index, text, data);
    ++count_;
    // A child of a collapsed node changes no row; its parent may have gained a button.
    const bool shown = parent == root_.get() || parent->IsVisible();
    if (shown) owner_->NodesChanged(parent->expanded_);
    return node;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const UnicodeString& S, void* Ptr) {
    TTreeNode* parent = Sibling ? Sibling->parent_ : root_.get();
    return Place(parent, parent->Count(), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const UnicodeString& S) {
    return Place(Sibling ? Sibling->parent_ : root_.get(), 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const UnicodeString& S, void* Ptr) {
    TTreeNode* parent = Parent ? Parent : root_.get();
    return Place(parent, parent->Count(), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const UnicodeString& S) {
    return Place(Parent ? Parent : root_.get(), 0, S, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const UnicodeString& S) {
    if (!Sibling) return Add(nullptr, S);
    // The new node takes Sibling's place, so Sibling and those after it move down one.
    return Place(Sibling->parent_, Sibling->index_, S, nullptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    // Null, the top node and nodes of another collection are ignored.
    if (!Node || Node == root_.get() || Node->owner_ != this) return;
    int gone = 0;
    // Marks the whole subtree and counts it: a node with two leaf children gives gone = 3.
    for (TTreeNode* n = Node; n; n = n->NextWithin(Node), ++gone) n->deleting_ = true;
    // The view hears of the deletion while the nodes still exist.
    owner_->NodeDeleting(Node);
    count_ -= gone;
    TTreeNode* parent = Node->parent_;
    const bool shown = parent == root_.get() || parent->IsVisible();
    const size_t at = static_cast<size_t>(Node->index_);
    // Erasing the owning pointer frees the subtree through the destructor above.
    parent->children_.erase(parent->children_.begin() + static_cast<std::ptrdiff_t>(at));
    parent->Renumber(at);
    // A parent left with no children and no HasChildren flag is collapsed, which also makes every
    // cached visibility stale.
    if (parent->children_.empty() && !parent->hasChildren_ && parent != root_.get() && parent->expanded_)
        Collapsed(parent);
    if (shown) owner_->NodesChanged(true);
}

void TTreeNodes::Collapsed(TTreeNode* node) {
    node->expanded_ = false;
    // Any collapse can hide nodes, so raising the count invalidates every shownAt_ stamp at once.
    ++collapses_;
}

void TTreeNodes::Clear() {
    owner_->NodeDeleting(root_.get());
    root_->children_.clear();
    count_ = 0;
    owner_->NodesChanged(true);
}

void TTreeNodes::BeginUpdate() { ++updates_; }

void TTreeNodes::EndUpdate() {
    // Only the outermost EndUpdate acts, and only if the view marked a change pending; it then
    // sends a single NodesChanged(true).
    if (updates_ > 0 && --updates_ == 0 && owner_->changePending_) {
        owner_->changePending_ = false;
        owner_->NodesChanged(true);
    }
}

TTreeNode* TTreeNodes::Item(int Index) const {
    if (Index < 0) return nullptr;
    TTreeNode* n = GetFirstNode();
    // A linear walk in display order: a negative or too large index gives null.
    for (int i = 0; n && i < Index; ++i) n = n->GetNext();
    return n;
}
