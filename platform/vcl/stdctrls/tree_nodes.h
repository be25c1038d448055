#pragma once
// TTreeNode / TTreeNodes: the nodes of a tree view. A node has a text, a data pointer, its
// children in order, and whether it is expanded and selected; HasChildren shows the expand button
// before any child exists, so children can be added when the node first expands (OnExpanding).
// Nodes are owned by their parent; TTreeNodes holds the top level and adds, deletes and counts.
// A tree may be hundreds of thousands of levels deep: nothing here recurses per level, a node
// knows its level, and the walks up the parents are short (see tree_walk_steps).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/types.h"
#include "platform/rtl/property.h"
#include "platform/rtl/unicode_string.h"

class TCustomTreeView;
class TTreeNodes;

// Every link to a parent (or a farther ancestor) the nodes and the view follow, counted so that
// a test can tell the walks stay short however deep the tree.
extern uint64_t tree_walk_steps;

class TTreeNode {
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    UnicodeString GetText() const { return text_; }
    void SetText(UnicodeString v);
    // The text without a copy.
    const UnicodeString& TextRef() const { return text_; }
    TProperty<TTreeNode, UnicodeString, &TTreeNode::GetText, &TTreeNode::SetText> Text{this};
    void* Data = nullptr;

    // True when the node shows an expand button: it has children, or was told it will have.
    bool GetHasChildren() const { return hasChildren_ || !children_.empty(); }
    void SetHasChildren(bool v);
    TProperty<TTreeNode, bool, &TTreeNode::GetHasChildren, &TTreeNode::SetHasChildren> HasChildren{this};
    bool GetExpanded() const { return expanded_; }
    void SetExpanded(bool v) { v ? Expand(false) : Collapse(false); }
    TProperty<TTreeNode, bool, &TTreeNode::GetExpanded, &TTreeNode::SetExpanded> Expanded{this};
    // Selected: part of the tree's selection (with MultiSelect one of several).
    bool GetSelected() const { return selected_; }
    void SetSelected(bool v);
    TProperty<TTreeNode, bool, &TTreeNode::GetSelected, &TTreeNode::SetSelected> Selected{this};
    // Focused: the tree's current node (its Selected), moved without touching the selection.
    bool GetFocused() const;
    void SetFocused(bool v);
    TProperty<TTreeNode, bool, &TTreeNode::GetFocused, &TTreeNode::SetFocused> Focused{this};

    TTreeNode* Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    int Level() const { return level_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int i) const { return children_.at(static_cast<size_t>(i)).get(); }
    int Index() const { return index_; }
    // The position in the whole tree, top to bottom as if every node were expanded.
    int AbsoluteIndex() const;
    TTreeNode* getFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // The next and previous node in the whole tree, and among the shown ones.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;
    bool HasAsParent(const TTreeNode* node) const;
    // Shown: every parent is expanded.
    bool IsVisible() const;

    // Expands (OnExpanding may add the children first, or refuse); Recurse expands every node below.
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    // Expands the parents and scrolls the node into view.
    void MakeVisible();
    // The node's row in client coordinates (TextOnly: its text); empty when not shown.
    TRect DisplayRect(bool TextOnly) const;
    void Delete();
    void DeleteChildren();

    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNode* Insert(int index, const UnicodeString& text, void* data);
    void Renumber(size_t from);
    // The node after everything below this one: its next sibling, or its nearest parent's below Top.
    TTreeNode* NextOutside(const TTreeNode* Top = nullptr) const;
    // The next node below Top (in the order of GetNext), null after the last one.
    TTreeNode* NextWithin(const TTreeNode* Top) const;
    // The parent (or farther) at a level between -1 (the invisible top) and Level().
    const TTreeNode* AncestorAt(int level) const;
    TTreeNodes* owner_;
    TTreeNode* parent_;
    // A farther parent: with these links AncestorAt takes a number of steps logarithmic in the
    // depth (each link skips 1, 3, 7, ... levels as the depth grows).
    TTreeNode* jump_;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    UnicodeString text_;
    int level_ = -1;
    int index_ = 0;
    mutable int row_ = -1;  // its row among the shown nodes, when the tree's rows are current
    // The collapse count of the nodes when this node was last found shown (see IsVisible).
    mutable uint64_t shownAt_ = 0;
    bool hasChildren_ = false;
    bool expanded_ = false;
    bool selected_ = false;
    bool deleting_ = false;  // in a subtree that is being deleted
};

class TTreeNodes {
public:
    explicit TTreeNodes(TCustomTreeView* owner);
    ~TTreeNodes();

    // Add: a last sibling of Sibling (the top level when null); AddFirst: a first sibling;
    // AddChild: a last child of Parent; Insert: just before Sibling.
    TTreeNode* Add(TTreeNode* Sibling, const UnicodeString& S) { return AddObject(Sibling, S, nullptr); }
    TTreeNode* AddObject(TTreeNode* Sibling, const UnicodeString& S, void* Ptr);
    TTreeNode* AddFirst(TTreeNode* Sibling, const UnicodeString& S);
    TTreeNode* AddChild(TTreeNode* Parent, const UnicodeString& S) { return AddChildObject(Parent, S, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* Parent, const UnicodeString& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const UnicodeString& S);
    TTreeNode* Insert(TTreeNode* Sibling, const UnicodeString& S);
    void Delete(TTreeNode* Node);
    void Clear();
    // Changes between the two calls reach the view once, at the end.
    void BeginUpdate();
    void EndUpdate();
    // Every node, shown or not.
    int Count() const { return count_; }
    // The node at an absolute index (walks the tree).
    TTreeNode* Item(int Index) const;
    TTreeNode* operator[](int Index) const { return Item(Index); }
    TTreeNode* GetFirstNode() const { return root_->getFirstChild(); }
    TCustomTreeView* Owner() const { return owner_; }

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* Place(TTreeNode* parent, int index, const UnicodeString& text, void* data);
    // A node was collapsed: what was found shown may not be any more.
    void Collapsed(TTreeNode* node);
    TCustomTreeView* owner_;
    std::unique_ptr<TTreeNode> root_;  // the invisible parent of the top level
    uint64_t collapses_ = 1;
    int count_ = 0;
    int updates_ = 0;
};
