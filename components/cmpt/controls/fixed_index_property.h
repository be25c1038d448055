#pragma once
// A published property that reads and writes one slot of an indexed getter and setter pair
// (`panel->ColorBorderLo = clRed;` goes through `set_colors(0, clRed)`).
template <class Owner, class T, int Index, T (Owner::*Getter)(int) const, void (Owner::*Setter)(int, T)>
class fixed_index_property {
public:
    explicit fixed_index_property(Owner* owner) : owner_(owner) {}
    fixed_index_property(const fixed_index_property&) = delete;
    operator T() const { return (owner_->*Getter)(Index); }
    T Get() const { return (owner_->*Getter)(Index); }
    fixed_index_property& operator=(T value) {
        (owner_->*Setter)(Index, value);
        return *this;
    }
    fixed_index_property& operator=(const fixed_index_property& other) { return *this = other.Get(); }

private:
    Owner* owner_;
};
