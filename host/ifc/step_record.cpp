#include "host/ifc/step_record.h"

#include <charconv>

#include "host/ifc/step_lexer.h"

namespace host::ifc {

namespace {

// Collects values on a stack; a finished list moves its items into the record as one block, so
// the children of every list lie side by side. The references of a nested list go straight to
// the record's ids while the list holds nothing else (only the innermost open list can be so);
// anything else in it first turns the ids gathered so far into values.
struct RecordSink {
    MappedArray<StepValue>& values;
    MappedArray<uint64_t>& refs;
    MappedArray<StepValue>& stack;
    std::vector<StepRecord::Level>& marks;

    // The innermost list is gathering ids: it holds no values yet and may.
    bool gathering() const { return !marks.empty() && marks.back().collect && stack.size() == marks.back().mark; }
    void spill() {
        if (!gathering()) return;
        const uint32_t from = marks.back().ref_mark;
        StepValue v;
        v.kind = StepValue::Kind::Ref;
        for (size_t i = from; i < refs.size(); ++i) {
            v.ref = refs[i];
            stack.push_back(v);
        }
        refs.truncate(from);
    }
    void open(StepValue::Kind kind, std::string_view name) {
        spill();
        const bool nested = !marks.empty();
        StepValue& v = stack.emplace_back();
        v.kind = kind;
        v.text = name;
        marks.push_back({static_cast<uint32_t>(stack.size()), static_cast<uint32_t>(refs.size()),
                         nested && kind == StepValue::Kind::List});
    }
    void close() {
        const StepRecord::Level level = marks.back();
        StepValue& owner = stack[level.mark - 1];
        if (gathering() && refs.size() > level.ref_mark) {
            owner.refs = true;
            owner.first = level.ref_mark;
            owner.count = static_cast<uint32_t>(refs.size() - level.ref_mark);
            marks.pop_back();
            return;
        }
        marks.pop_back();
        owner.first = static_cast<uint32_t>(values.size());
        owner.count = static_cast<uint32_t>(stack.size() - level.mark);
        values.append(stack.begin() + level.mark, stack.size() - level.mark);
        stack.truncate(level.mark);
    }
    void begin_list() { open(StepValue::Kind::List, {}); }
    void end_list() { close(); }
    void begin_typed(std::string_view name) { open(StepValue::Kind::Typed, name); }
    void end_typed() { close(); }
    // A reference read quickly (StepLexer::quick_list): an id of the innermost list, or a value.
    void reference(uint64_t id) {
        if (gathering()) {
            refs.push_back(id);
            return;
        }
        StepValue& v = stack.emplace_back();
        v.kind = StepValue::Kind::Ref;
        v.ref = id;
    }
    // A simple value is read straight into its place on the stack (value_room()), then kept
    // there, or taken off again as an id of the innermost list (scalar_read()).
    StepValue& value_room() { return stack.emplace_back(); }
    void scalar_read() {
        StepValue& v = stack.back();
        if (!marks.empty() && marks.back().collect && stack.size() - 1 == marks.back().mark) {  // gathering ids
            if (v.kind == StepValue::Kind::Ref) {
                const uint64_t id = v.ref;
                stack.truncate(stack.size() - 1);
                refs.push_back(id);
                return;
            }
            if (refs.size() > marks.back().ref_mark) {  // the ids gathered so far go first
                const StepValue read = v;
                stack.truncate(stack.size() - 1);
                spill();
                stack.push_back(read);
            }
        }
        StepValue& kept = stack.back();
        if (kept.kind == StepValue::Kind::Integer || kept.kind == StepValue::Kind::Real) kept.number = step_number(kept.text);
    }
};

} // namespace

double step_number(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    // The common short forms ("240.", "-0.25", "12") exactly: at most 15 digits make an integer
    // that a double holds, and one division by an exact power of ten rounds correctly.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    {
        size_t i = token.size() && token[0] == '-' ? 1 : 0;
        uint64_t mantissa = 0;
        int digits = 0, decimals = -1;
        for (; i < token.size(); ++i) {
            const char c = token[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
                ++digits;
                if (decimals >= 0) ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (i == token.size() && digits > 0 && digits <= 15) {
            const double v = static_cast<double>(mantissa) / kPow10[decimals > 0 ? decimals : 0];
            return token[0] == '-' ? -v : v;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec == std::errc::result_out_of_range) {  // beyond a double: 0 or the largest one
        const size_t e = token.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-') return 0.0;
        return (!token.empty() && token.front() == '-' ? -1.0 : 1.0) * 1.7976931348623157e308;
    }
    return result.ec == std::errc() ? value : 0.0;
}

bool StepRecord::read(std::string_view text, size_t offset) {
    values_.truncate(0);
    refs_.truncate(0);
    stack_.truncate(0);
    marks_.clear();
    root_ = StepValue();
    if (offset >= text.size() || text[offset] != '(') return false;
    StepLexer lx(text, offset);
    RecordSink sink{values_, refs_, stack_, marks_};
    if (!lx.quick_list(sink)) {  // anything out of the usual: read again by the full reading
        values_.truncate(0);
        refs_.truncate(0);
        stack_.truncate(0);
        marks_.clear();
        if (!step_parse_list(lx, sink, 1) || stack_.size() != 1) {
            values_.truncate(0);
            refs_.truncate(0);
            return false;
        }
    }
    root_ = stack_[0];
    return true;
}

} // namespace host::ifc
