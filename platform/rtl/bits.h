#pragma once
// TBits: a growable array of bits.
#include <vector>

#include "platform/rtl/classes.h"

class TBits : public TObject {
public:
    int GetSize() const { return static_cast<int>(bits_.size()); }
    void SetSize(int size);  // EListError for a negative size
    // Reading past the end gives false; writing past the end grows the array.
    bool Get(int index) const;
    void Set(int index, bool value);
    bool operator[](int index) const { return Get(index); }
    int OpenBit() const;  // the first false bit (Size when all are set)

private:
    std::vector<bool> bits_;
};
