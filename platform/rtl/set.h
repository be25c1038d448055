/*
 * Holds each enumeration value as one bit of a 64-bit word, the bit number being the value's
 * underlying integer. Union, difference and intersection are then single bitwise operations, and
 * Bits and FromBits convert to and from the raw word.
 */
#pragma once
// TSet<E>: the framework's small sets of enumeration values (TShiftState, TAnchors, ...).
//   TShiftState s = TShiftState() << ssShift << ssCtrl;   if (s.Contains(ssCtrl)) ...
#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(E e) : bits_(Bit(e)) {}
    constexpr TSet(std::initializer_list<E> list) {
        for (E e : list) bits_ |= Bit(e);
    }

    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint64_t Bits() const { return bits_; }
    static constexpr TSet FromBits(std::uint64_t b) {
        TSet s;
        s.bits_ = b;
        return s;
    }

    // << and >> change this set in place and return it, so they chain as `s << a << b`; +, - and *
    // return new sets.
    constexpr TSet& operator<<(E e) { bits_ |= Bit(e); return *this; }
    constexpr TSet& operator>>(E e) { bits_ &= ~Bit(e); return *this; }
    friend constexpr TSet operator+(TSet a, TSet b) { a.bits_ |= b.bits_; return a; }
    friend constexpr TSet operator-(TSet a, TSet b) { a.bits_ &= ~b.bits_; return a; }
    friend constexpr TSet operator*(TSet a, TSet b) { a.bits_ &= b.bits_; return a; }
    friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

private:
    // Values must lie in 0..63, since shifting a 64-bit one by 64 or more is undefined; a value of
    // 3 is bit 0x8.
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
    std::uint64_t bits_ = 0;
};
