#pragma once
// TCollection / TCollectionItem: an owned, ordered list of items of one class; an item knows its
// collection and its index. Derived collections create their own item class through a factory.
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/classes.h"

class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    TCollection* Collection() const { return collection_; }
    int Index() const;
    void SetIndex(int index);  // moves the item

protected:
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_;
};

class TCollection : public TPersistent {
public:
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;
    explicit TCollection(ItemFactory factory);
    ~TCollection() override;
    // Copies the items of another collection: Clear, then Add and Assign of each item.
    void Assign(const TPersistent* Source) override;

    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int index) const;  // EListError when out of range
    void BeginUpdate();
    void EndUpdate();

    // Called after items were added, removed or changed (item null = many); once per EndUpdate.
    std::function<void(TCollectionItem* item)> OnUpdate;

protected:
    virtual void Update(TCollectionItem* item);

private:
    friend class TCollectionItem;
    void Changed(TCollectionItem* item);
    void Detach(TCollectionItem* item);
    ItemFactory factory_;
    std::vector<TCollectionItem*> items_;
    int updateCount_ = 0;
    bool pendingUpdate_ = false;
};
