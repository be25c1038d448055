/*
 * Backs TBits with a vector of bools. Negative indexes throw EListError, Get reads past the end as
 * false, Set grows the array to reach its index, and OpenBit scans from the front.
 */
#include "platform/rtl/bits.h"

#include "platform/rtl/exceptions.h"

void TBits::SetSize(int size) {
    if (size < 0) throw EListError("Bits index out of range");
    bits_.resize(static_cast<size_t>(size), false);
}

bool TBits::Get(int index) const {
    if (index < 0) throw EListError("Bits index out of range");
    return index < GetSize() && bits_[static_cast<size_t>(index)];
}

void TBits::Set(int index, bool value) {
    if (index < 0) throw EListError("Bits index out of range");
    // Growing to index + 1 fills the new bits with false, so setting bit 9 of an empty array
    // leaves bits 0 to 8 false.
    if (index >= GetSize()) SetSize(index + 1);
    bits_[static_cast<size_t>(index)] = value;
}

int TBits::OpenBit() const {
    for (int i = 0; i < GetSize(); ++i) {
        if (!bits_[static_cast<size_t>(i)]) return i;
    }
    return GetSize();
}
