#pragma once
// One parameter list of a STEP instance, read into values on demand.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/ifc/mapped_array.h"

namespace host::ifc {

struct StepValue {
    enum class Kind : uint8_t { Null, Derived, Integer, Real, String, Enum, Binary, Ref, List, Typed };
    Kind kind = Kind::Null;
    // List: its children are all references, held as ids only (StepRecord::refs); a long list
    // of references costs a word an item.
    bool refs = false;
    // String: the raw text between the quotes (quotes still doubled, escapes not decoded);
    // Enum: the name between the dots; Typed: the type's name; Integer, Real, Binary: the token.
    std::string_view text;
    uint64_t ref = 0;        // Ref
    double number = 0.0;     // Integer and Real
    uint32_t first = 0;      // List and Typed: the first child in the record
    uint32_t count = 0;      // List: number of children; Typed: 1
};

class StepRecord {
public:
    // Reads the parameter list that opens at `offset` (a '(') of `text`; false when it is not a
    // well-formed list (the record is then empty).
    bool read(std::string_view text, size_t offset);

    // The top-level parameters.
    size_t size() const { return root_.count; }
    // Parameter i; a Null value past the end.
    const StepValue& operator[](size_t i) const { return i < root_.count ? values_[root_.first + i] : null_; }
    // The i-th child of a List (or the value of a Typed parameter for i == 0).
    StepValue child(const StepValue& v, size_t i) const {
        if ((v.kind != StepValue::Kind::List && v.kind != StepValue::Kind::Typed) || i >= v.count) return null_;
        if (!v.refs) return values_[v.first + i];
        StepValue ref;
        ref.kind = StepValue::Kind::Ref;
        ref.ref = refs_[v.first + i];
        return ref;
    }
    // The ids of a List of references (empty for anything else).
    std::span<const uint64_t> refs(const StepValue& v) const {
        return v.refs ? std::span<const uint64_t>(refs_.begin() + v.first, v.count) : std::span<const uint64_t>();
    }

    // Where a nested list starts: its first value on the stack, its first id in refs_, and
    // whether its references are gathered as ids while it holds nothing else.
    struct Level {
        uint32_t mark;
        uint32_t ref_mark;
        bool collect;
    };

private:
    MappedArray<StepValue> values_;
    MappedArray<uint64_t> refs_;  // a list may name millions: grown in huge pages, without copies
    MappedArray<StepValue> stack_;
    std::vector<Level> marks_;
    StepValue root_;
    StepValue null_;
};

// Reads one STEP number token ("12", "-1.5", "2100.", "1.E-05").
double step_number(std::string_view token);

} // namespace host::ifc
