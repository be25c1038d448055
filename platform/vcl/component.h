#pragma once
// TComponent: a named object that can own other components. A component created with an owner is
// freed with it; components that asked for a free notification hear of each other's end, and a
// component freed on its own is heard of by the other components of its owner too (not when the
// owner frees them all, so freeing an owner costs in line with its components).
#include <utility>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/property.h"
#include "platform/rtl/unicode_string.h"
#include "platform/vcl/control_types.h"

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;  // EListError outside
    int ComponentIndex() const;               // place in the owner's list, -1 without owner

    // The named component among the owned ones (case-insensitive), or null.
    TComponent* FindComponent(const UnicodeString& AName) const;
    void InsertComponent(TComponent* AComponent);
    // Takes the component out of the owned ones (the owner hears of it; the component lives on).
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last first.
    void DestroyComponents();

    // AComponent hears of this component's end (Notification with opRemove), and this of its end.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Marks the component as being destroyed (every destructor of the chain calls it first).
    void Destroying();
    // Run after the most derived constructor and before the destructors (NewComponent and
    // FreeComponent below call them; plain new and delete do not).
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    // Called once the component's properties are all set (after a form is built): components
    // that apply stored settings as a whole override it. Clears csLoading.
    virtual void Loaded();
    // Loaded for this component and, before it, every component it owns (recursively).
    void LoadedAll();

    UnicodeString GetName() const { return name_; }
    // A name must be unique among the owner's components (EInvalidOperation otherwise).
    virtual void SetName(UnicodeString value);

    TProperty<TComponent, UnicodeString, &TComponent::GetName, &TComponent::SetName> Name{this};
    NativeInt Tag = 0;
    TComponentState ComponentState;

protected:
    // Called for every component this one owns or asked for notifications from.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    TComponent* owner_ = nullptr;
    UnicodeString name_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};

// Creates a component and runs its AfterConstruction, as the framework does for every object.
template <class T, class... Args>
T* NewComponent(Args&&... args) {
    T* c = new T(std::forward<Args>(args)...);
    try {
        c->AfterConstruction();
    } catch (...) {
        delete c;
        throw;
    }
    return c;
}

// Runs BeforeDestruction, then frees the component (null does nothing).
inline void FreeComponent(TComponent* c) {
    if (!c) return;
    c->BeforeDestruction();
    delete c;
}
