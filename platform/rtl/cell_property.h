/*
 * Lets `grid->Cells[col][row]` read and write cells by chaining two proxies: the property gives a
 * Column for the column, and the Column gives a Ref for the row. Only the Ref calls the owner's
 * getter when converted to T and its setter when assigned. Each proxy only points at the owner, so
 * none may outlive it.
 */
#pragma once
// TCellProperty: a two-level indexed property, `grid->Cells[col][row] = u"text";`, reading and
// writing through the owner's getter and setter.
#include <utility>

template <class Owner, class T, T (Owner::*Getter)(int, int) const, void (Owner::*Setter)(int, int, T)>
class TCellProperty {
public:
    class Ref {
    public:
        Ref(Owner* o, int c, int r) : owner_(o), col_(c), row_(r) {}
        operator T() const { return (owner_->*Getter)(col_, row_); }
        Ref& operator=(T value) {
            (owner_->*Setter)(col_, row_, std::move(value));
            return *this;
        }
        // Copies the value, not the binding: `Cells[0][0] = Cells[1][1]` reads cell (1,1) through
        // the getter and writes it to (0,0) through the setter.
        Ref& operator=(const Ref& other) { return *this = static_cast<T>(other); }
        friend bool operator==(const Ref& a, const T& b) { return static_cast<T>(a) == b; }

    private:
        Owner* owner_;
        int col_, row_;
    };
    class Column {
    public:
        Column(Owner* o, int c) : owner_(o), col_(c) {}
        Ref operator[](int row) const { return Ref(owner_, col_, row); }

    private:
        Owner* owner_;
        int col_;
    };
    explicit TCellProperty(Owner* o) : owner_(o) {}
    // Not copyable, so a copy cannot go on pointing at the owner it was built for.
    TCellProperty(const TCellProperty&) = delete;
    TCellProperty& operator=(const TCellProperty&) = delete;
    Column operator[](int col) const { return Column(owner_, col); }

private:
    Owner* owner_;
};
