/*
 * Keeps items as raw pointers that the collection owns. Each item points back at its collection,
 * and an item's destructor unlinks it through Detach. Every add, remove or move goes through
 * Changed. While BeginUpdate calls are open, Changed only marks a pending update, which the
 * closing EndUpdate reports once as Update(nullptr).
 */
#include "platform/rtl/collection.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {}

TCollectionItem::~TCollectionItem() {
    if (collection_) collection_->Detach(this);
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    const auto& v = collection_->items_;
    // Index is a linear search, so it costs O(Count).
    const auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TCollectionItem::SetIndex(int index) {
    const int cur = Index();
    if (cur < 0 || index == cur) return;
    auto& v = collection_->items_;
    // The clamp uses the size before the erase, so the largest index becomes the end of the
    // shortened list.
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    v.erase(v.begin() + cur);
    v.insert(v.begin() + index, this);
    collection_->Changed(nullptr);
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_) collection_->Changed(allItems ? nullptr : this);
}

TCollection::TCollection(ItemFactory factory) : factory_(std::move(factory)) {}

TCollection::~TCollection() {
    // Clearing each item's back pointer before deleting it keeps its destructor from calling
    // Detach, which would erase from items_ while this loop walks it.
    updateCount_ = 1;  // no notifications while dying
    for (TCollectionItem* item : items_) {
        item->collection_ = nullptr;
        delete item;
    }
}

void TCollection::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TCollection*>(Source);
    if (!other) AssignError(Source);
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        // An item class that does not override Assign throws here from the base
        // TPersistent::Assign. The catch then closes the update before rethrowing, so the count
        // stays balanced.
        for (TCollectionItem* item : other->items_) Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index) {
    if (index < 0 || index > Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    // A factory may build the item with any collection pointer, so the next line sets it in any
    // case.
    TCollectionItem* item = factory_ ? factory_(this) : new TCollectionItem(this);
    item->collection_ = this;
    items_.insert(items_.begin() + index, item);
    Changed(nullptr);
    return item;
}

// Deleting is enough: the item's destructor detaches it and reports the change.
void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear() {
    if (items_.empty()) return;
    BeginUpdate();
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return items_[static_cast<size_t>(index)];
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
    // An unmatched EndUpdate at count 0 does nothing. Only the call that brings the count back to
    // zero fires the single pending update.
    if (updateCount_ > 0 && --updateCount_ == 0 && pendingUpdate_) {
        pendingUpdate_ = false;
        Update(nullptr);
    }
}

void TCollection::Update(TCollectionItem* item) {
    if (OnUpdate) OnUpdate(item);
}

void TCollection::Changed(TCollectionItem* item) {
    if (updateCount_ > 0) {
        pendingUpdate_ = true;
        return;
    }
    Update(item);
}

void TCollection::Detach(TCollectionItem* item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->collection_ = nullptr;
    Changed(nullptr);
}
