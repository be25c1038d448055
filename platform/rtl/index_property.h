/*
 * Ref is the proxy that the non-const operator[] returns: reading it calls Getter with its index
 * and assigning to it calls Setter, so every element access goes through the owner. The const
 * operator[] calls Getter directly and returns a plain T.
 */
#pragma once
// TIndexProperty: an indexed property, `grid->ColWidths[2] = 40; int w = grid->ColWidths[2];`,
// reading and writing through the owner's getter and setter.
template <class Owner, class T, T (Owner::*Getter)(int) const, void (Owner::*Setter)(int, T)>
class TIndexProperty {
public:
    class Ref {
    public:
        Ref(Owner* owner, int index) : owner_(owner), index_(index) {}
        operator T() const { return (owner_->*Getter)(index_); }
        Ref& operator=(T value) {
            (owner_->*Setter)(index_, value);
            return *this;
        }
        // Assigning one Ref to another copies the value read from the other element, not its owner
        // or index, so `w[1] = w[2]` sets element 1.
        Ref& operator=(const Ref& other) { return *this = static_cast<T>(other); }

    private:
        Owner* owner_;
        int index_;
    };

    explicit TIndexProperty(Owner* owner) : owner_(owner) {}
    TIndexProperty(const TIndexProperty&) = delete;
    TIndexProperty& operator=(const TIndexProperty&) = delete;

    Ref operator[](int index) { return Ref(owner_, index); }
    T operator[](int index) const { return (owner_->*Getter)(index); }

private:
    Owner* owner_;
};
