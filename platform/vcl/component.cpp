/*
 * Keeps the ownership tree and the free-notification links between components. An owner holds its
 * components in components_ and deletes them, newest first, when it is destroyed. freeNotifies_
 * records each link on both sides, so either end can remove it or be told of the other's end.
 * Notification with opInsert or opRemove is how components hear of these changes; the base version
 * does nothing. Names must be unique among one owner's components, compared with ASCII case
 * ignored.
 */
#include "platform/vcl/component.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"

namespace {
// Only ASCII letters are folded, so "Edit1" matches "EDIT1".
bool SameTextIgnoringCase(const UnicodeString& a, const UnicodeString& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace

TComponent::TComponent(TComponent* AOwner) {
    // Can throw EInvalidOperation when the owner already has a component with this name.
    if (AOwner) AOwner->InsertComponent(this);
}

namespace {
// Takes one pointer out of a list, looking from the back: components mostly go in the reverse
// order of their coming, so that is where it usually is.
void remove_last_of(std::vector<TComponent*>& list, const TComponent* c) {
    // i-- > 0 runs from size - 1 down to 0 without unsigned wrap; only the last match is removed.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != c) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}
}  // namespace

TComponent::~TComponent() {
    // Marking csDestroying first lets the owned components, as they are deleted, skip notifying
    // their siblings.
    Destroying();
    // Everyone that asked hears of the end first.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        // The reverse link is removed before Notification, so the other component no longer lists
        // this one when it hears of the end.
        remove_last_of(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    // Owned components go before this one leaves its owner.
    DestroyComponents();
    if (TComponent* owner = owner_) {
        owner->RemoveComponent(this);
        // The owner's other components may point at this one: they hear of its end too, unless
        // the owner is freeing them all.
        if (!owner->ComponentState.Contains(csDestroying)) {
            // Iterates over a copy, since Notification may change components_.
            std::vector<TComponent*> others = owner->components_;
            for (TComponent* c : others) c->Notification(this, opRemove);
        }
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) throw EListError("Component index out of bounds");
    return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    // -1 when there is no owner.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const UnicodeString& AName) const {
    // Empty names never match, so any number of unnamed components can share an owner.
    if (AName.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameTextIgnoringCase(c->name_, AName)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    // Inserting into the current owner does nothing; a component moved from another owner is taken
    // from it first.
    if (!AComponent || AComponent->owner_ == this) return;
    if (AComponent->owner_) AComponent->owner_->RemoveComponent(AComponent);
    if (!AComponent->name_.empty() && FindComponent(AComponent->name_))
        throw EInvalidOperation(u"A component named " + AComponent->name_ + u" already exists");
    components_.push_back(AComponent);
    AComponent->owner_ = this;
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->owner_ != this) return;
    // The owner is told while the component is still in its list.
    Notification(AComponent, opRemove);
    remove_last_of(components_, AComponent);
    AComponent->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    // Each one leaves the list before it goes; the others, going too, are not told.
    while (!components_.empty()) {
        // Taken from the back: components go in the reverse order of insertion.
        TComponent* c = components_.back();
        RemoveComponent(c);
        delete c;
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // A repeated request is ignored; the link is stored on both sides so either destructor can
    // remove it.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end()) {
        freeNotifies_.push_back(AComponent);
        AComponent->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    remove_last_of(freeNotifies_, AComponent);
    // Both directions are removed; a missing link is ignored.
    remove_last_of(AComponent->freeNotifies_, this);
}

void TComponent::Destroying() { ComponentState << csDestroying; }

void TComponent::Loaded() { ComponentState >> csLoading; }

void TComponent::LoadedAll() {
    // Children finish loading before their owner, over a copy of the list.
    std::vector<TComponent*> owned = components_;
    for (TComponent* c : owned) c->LoadedAll();
    Loaded();
}

void TComponent::SetName(UnicodeString value) {
    // Uniqueness is checked only among the owner's components; a component with no owner can take
    // any name.
    if (value == name_) return;
    if (owner_ && !value.empty()) {
        TComponent* other = owner_->FindComponent(value);
        if (other && other != this) throw EInvalidOperation(u"A component named " + value + u" already exists");
    }
    name_ = std::move(value);
}

void TComponent::Notification(TComponent*, TOperation) {}
