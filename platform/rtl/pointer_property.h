#pragma once
// TPointerProperty: a property whose value is an object pointer (Parent, PopupMenu,
// ActiveControl...). Reads like the pointer itself, `Parent->ClientWidth`, and writes through the
// owner's setter, `Parent = panel;`.
#include <cstddef>

template <class Owner, class T, T* (Owner::*Getter)() const, void (Owner::*Setter)(T*)>
class TPointerProperty {
public:
    explicit TPointerProperty(Owner* owner) : owner_(owner) {}
    TPointerProperty(const TPointerProperty&) = delete;

    operator T*() const { return (owner_->*Getter)(); }
    T* operator->() const { return (owner_->*Getter)(); }
    T* operator()() const { return (owner_->*Getter)(); }
    T* Get() const { return (owner_->*Getter)(); }
    explicit operator bool() const { return (owner_->*Getter)() != nullptr; }

    TPointerProperty& operator=(T* value) {
        (owner_->*Setter)(value);
        return *this;
    }
    TPointerProperty& operator=(const TPointerProperty& other) { return *this = other.Get(); }

    friend bool operator==(const TPointerProperty& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const TPointerProperty& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Owner* owner_;
};
