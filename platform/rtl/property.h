#pragma once
// TProperty: a member that reads like a field and writes through the owner's setter, so that
// `Font->Color = clRed;` stores the value and notifies the owner, as the framework's properties do.
//
//   class TPen : public TPersistent {
//       TColor GetColor() const; void SetColor(TColor);
//   public:
//       TProperty<TPen, TColor, &TPen::GetColor, &TPen::SetColor> Color{this};
//   };
//
// An owner that holds properties is not copyable (the property remembers its owner).
#include <type_traits>
#include <utility>

template <class Owner, class T, T (Owner::*Getter)() const, void (Owner::*Setter)(T)>
class TProperty {
public:
    using value_type = T;
    explicit TProperty(Owner* owner) : owner_(owner) {}
    TProperty(const TProperty&) = delete;

    operator T() const { return (owner_->*Getter)(); }
    T operator()() const { return (owner_->*Getter)(); }
    T Get() const { return (owner_->*Getter)(); }

    TProperty& operator=(T value) {
        (owner_->*Setter)(std::move(value));
        return *this;
    }
    TProperty& operator=(const TProperty& other) { return *this = other.Get(); }

    friend bool operator==(const TProperty& a, const T& b) { return a.Get() == b; }

private:
    Owner* owner_;
};
