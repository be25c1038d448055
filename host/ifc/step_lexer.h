#pragma once
// The tokens and the parameter-list grammar of STEP exchange files, shared by the checking scan
// of a whole file (StepFile) and the reading of one instance's parameters (StepRecord). A Sink
// receives what is read: begin_list(), end_list(), begin_typed(name), end_typed(), and one
// scalar(StepValue) per simple value.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>

#include "host/ifc/step_record.h"
#include "host/ifc/step_string.h"

namespace host::ifc {

// Character classes of the lexer's hot loops.
struct StepCharClass {
    enum : uint8_t { space = 1, letter = 2, digit = 4, ident = letter | digit };
    uint8_t of[256] = {};
    constexpr StepCharClass() {
        of[static_cast<uint8_t>(' ')] = of[static_cast<uint8_t>('\n')] = space;
        of[static_cast<uint8_t>('\r')] = of[static_cast<uint8_t>('\t')] = space;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = letter;
        for (int c = 'a'; c <= 'z'; ++c) of[c] = letter;
        of[static_cast<uint8_t>('_')] = letter;
        for (int c = '0'; c <= '9'; ++c) of[c] = digit;
    }
};
inline constexpr StepCharClass kStepChars{};

class StepLexer {
public:
    StepLexer(std::string_view text, size_t offset) : begin_(text.data()), p_(text.data() + offset),
                                                       end_(text.data() + text.size()) {}

    char peek() const { return p_ < end_ ? *p_ : '\0'; }
    bool at_end() const { return p_ >= end_; }
    size_t offset() const { return static_cast<size_t>(p_ - begin_); }
    void advance() { ++p_; }
    void seek(size_t offset) { p_ = begin_ + offset; }

    // The first failure: where and what.
    bool fail(const char* message) {
        if (!error_) { error_ = message; error_offset_ = offset(); }
        return false;
    }
    const char* error() const { return error_; }
    size_t error_offset() const { return error_offset_; }

    // Skips white space and /* comments */; false on a comment that never ends.
    [[gnu::always_inline]] bool skip_space() {
        for (;;) {
            const char* p = p_;  // a local: the loop keeps it in a register
            while (p < end_ && (kStepChars.of[static_cast<uint8_t>(*p)] & StepCharClass::space)) ++p;
            p_ = p;
            if (p_ < end_ && *p_ != '/') return true;
            if (p_ + 1 < end_ && p_[0] == '/' && p_[1] == '*') {
                const char* start = p_;
                p_ += 2;
                while (p_ + 1 < end_ && !(p_[0] == '*' && p_[1] == '/')) ++p_;
                if (p_ + 1 >= end_) { p_ = start; return fail("comment is never closed"); }
                p_ += 2;
                continue;
            }
            return true;
        }
    }

    // Skips white space, then takes `c`.
    bool expect(char c, const char* message) {
        if (!skip_space()) return false;
        if (peek() != c) return fail(message);
        ++p_;
        return true;
    }

    // Takes `word` when it stands here (no white space skipped).
    bool take(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        return true;
    }

    // The end of a string literal whose text starts at `p`: just after its closing quote, or null
    // when it is never closed. A doubled quote stands for one; a quote inside a directive is
    // text (\S\' is a letter of the code page).
    static const char* string_end(const char* p, const char* end) {
        for (;;) {
            const char* q = quote_or_backslash(p, end);
            if (!q) return nullptr;
            if (*q == '\\') {
                p = q + step_directive_length(q, end);
                continue;
            }
            p = q + 1;
            if (p < end && *p == '\'') {
                ++p;
                continue;
            }
            return p;
        }
    }

    // The first quote or backslash at or after `p`; null when there is none before `end`.
    static const char* quote_or_backslash(const char* p, const char* end) {
#if defined(__SSE2__)
        for (; end - p >= 16; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const int found = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
            if (found) return p + __builtin_ctz(static_cast<unsigned>(found));
        }
#endif
        for (; p < end; ++p)
            if (*p == '\'' || *p == '\\') return p;
        return nullptr;
    }

    static bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // The first byte at or after `p` that is no letter, digit or '_' (or `end`), sixteen bytes
    // at a time where sixteen remain.
    static const char* skip_ident(const char* p, const char* end) {
#if defined(__SSE2__)
        for (; end - p >= 16; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));  // letters as lower case; digits stay
            const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                                 _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
            const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                                _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
            const __m128i ident = _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
            const auto other = static_cast<unsigned>(~_mm_movemask_epi8(ident)) & 0xFFFFu;
            if (other) return p + __builtin_ctz(other);
        }
#endif
        while (p < end && (kStepChars.of[static_cast<uint8_t>(*p)] & StepCharClass::ident)) ++p;
        return p;
    }

    // The first byte at or after `p` that is no digit (or `end`), eight bytes at a time where
    // eight remain: a byte is a digit when its high half is 3 and adding 6 keeps it so. A byte
    // of 0xFA or more carries into the next, which lies past the first non-digit.
    static const char* skip_digits(const char* p, const char* end) {
        constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kSix = 0x0606060606060606ull, kThrees = 0x3333333333333333ull;
        for (; end - p >= 8; p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            const uint64_t other = ((w & kHigh) | (((w + kSix) & kHigh) >> 4)) ^ kThrees;
            if (other) return p + __builtin_ctzll(other) / 8;
        }
        while (p < end && is_digit(*p)) ++p;
        return p;
    }

    // A keyword: [!]letter{letter|digit}; empty when none stands here.
    [[gnu::always_inline]] std::string_view keyword() {
        const char* start = p_;
        const char* p = p_;
        if (p < end_ && *p == '!') ++p;
        if (p >= end_ || !is_alpha(*p)) return {};
        p = skip_ident(p + 1, end_);
        p_ = p;
        return {start, static_cast<size_t>(p - start)};
    }

    // An instance number after '#'.
    [[gnu::always_inline]] bool number_id(uint64_t& id) {
        const char* start = p_;
        const char* p = p_;
        uint64_t value = 0;
        while (p < end_ && is_digit(*p)) value = value * 10 + static_cast<uint64_t>(*p++ - '0');
        if (p == start) return fail("expected an instance number after '#'");
        if (p - start > 18) return fail("instance number is too large");
        p_ = p;
        id = value;
        return true;
    }

    // The usual start of an instance: "#<number>=<NAME>(", white space only after the '=', the
    // lexer standing on its '#'. True with the number and the name, the lexer on the '('; false
    // (the lexer where it was) for anything else, which number_id() and keyword() then read.
    [[gnu::always_inline]] bool quick_instance_head(uint64_t& id, std::string_view& name) {
        const char* digits = p_ + 1;
        const char* p = skip_digits(digits, end_);
        const auto count = static_cast<size_t>(p - digits);
        if (count == 0 || count > 18 || p >= end_ || *p != '=') return false;
        const char* start = p + 1;
        while (start < end_ && (kStepChars.of[static_cast<uint8_t>(*start)] & StepCharClass::space)) ++start;
        if (start >= end_ || !is_alpha(*start)) return false;
        p = skip_ident(start + 1, end_);
        if (p >= end_ || *p != '(') return false;
        id = digits_value(digits, count);
        name = {start, static_cast<size_t>(p - start)};
        p_ = p;
        return true;
    }

    // The value of the `count` (1 to 18) digits at `digits`: five to eight of them as one word
    // when the eight bytes up to their end lie in the text (the bytes before the digits masked
    // off; fewer digits take less time one by one).
    uint64_t digits_value(const char* digits, size_t count) const {
        if (count > 4 && count <= 8 && digits + count - begin_ >= 8) {
            uint64_t w;
            std::memcpy(&w, digits + count - 8, 8);  // the last digit in the highest byte
            w = (w ^ 0x3030303030303030ull) & (~uint64_t{0} << (64 - 8 * count));
            w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFull;
            w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFull;
            return (w * 10000 + (w >> 32)) & 0xFFFFFFFFull;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i) value = value * 10 + static_cast<uint64_t>(digits[i] - '0');
        return value;
    }

    // One simple value (everything but lists and typed parameters).
    [[gnu::always_inline]] bool scalar(StepValue& v) {
        using K = StepValue::Kind;
        const char* start = p_;
        const char c = peek();
        if (c == '$' || c == '*') {
            ++p_;
            v.kind = c == '$' ? K::Null : K::Derived;
            return true;
        }
        if (c == '#') {
            ++p_;
            v.kind = K::Ref;
            return number_id(v.ref);
        }
        if (c == '\'') {
            const char* after = string_end(p_ + 1, end_);
            if (!after) return fail("string is never closed");
            p_ = after;
            v.kind = K::String;
            v.text = {start + 1, static_cast<size_t>(p_ - start - 2)};
            return true;
        }
        if (c == '.') {
            ++p_;
            while (p_ < end_ && (kStepChars.of[static_cast<uint8_t>(*p_)] & StepCharClass::ident)) ++p_;
            if (peek() != '.' || p_ == start + 1) { p_ = start; return fail("malformed enumeration value"); }
            ++p_;
            v.kind = K::Enum;
            v.text = {start + 1, static_cast<size_t>(p_ - start - 2)};
            return true;
        }
        if (c == '"') {
            ++p_;
            while (p_ < end_ && ((*p_ >= '0' && *p_ <= '9') || (*p_ >= 'A' && *p_ <= 'F'))) ++p_;
            if (peek() != '"') { p_ = start; return fail("malformed binary value"); }
            ++p_;
            v.kind = K::Binary;
            v.text = {start + 1, static_cast<size_t>(p_ - start - 2)};
            return true;
        }
        if (is_digit(c) || c == '-' || c == '+') {
            if (c == '-' || c == '+') ++p_;
            const char* digits = p_;
            p_ = skip_digits(p_, end_);
            if (p_ == digits) { p_ = start; return fail("malformed number"); }
            bool real = false;
            if (peek() == '.') {
                real = true;
                p_ = skip_digits(p_ + 1, end_);
            }
            if (peek() == 'E' || peek() == 'e') {
                real = true;
                ++p_;
                if (peek() == '-' || peek() == '+') ++p_;
                const char* exp = p_;
                p_ = skip_digits(p_, end_);
                if (p_ == exp) { p_ = start; return fail("malformed number"); }
            }
            v.kind = real ? K::Real : K::Integer;
            v.text = {start, static_cast<size_t>(p_ - start)};
            return true;
        }
        return fail(at_end() ? "unexpected end of file in a parameter list" : "expected a parameter value");
    }

    // Checks a whole parameter list quickly, the lexer standing on its '('. True (the lexer after
    // the closing ')') only for a list that step_parse_list accepts too; false (the lexer where it
    // was) for anything else, comments included, which step_parse_list then reads and judges.
    bool quick_list() {
        struct Unkept {} none;
        return quick_list(none);
    }

    // The same, giving a sink that keeps values (see step_parse_value) what step_parse_list would
    // give it, a reference through reference(id); after false the sink may hold part of the list.
    template <class Sink> bool quick_list(Sink& sink) {
        constexpr bool keeps = requires { sink.value_room(); };
        const char* p = p_ + 1;
        int depth = 1;
        uint64_t typed = 0;  // by depth: whether that level is a typed parameter (else a list)
        bool expect_value = true, may_close = true;
        if constexpr (keeps) sink.begin_list();
        // The end of the innermost level; false once it was the list's own.
        auto close = [&] {
            if constexpr (keeps) {
                if (typed >> (depth - 1) & 1) sink.end_typed();
                else sink.end_list();
            }
            typed &= ~(uint64_t{1} << (depth - 1));
            return --depth != 0;
        };
        for (;;) {
            while (p < end_ && (kStepChars.of[static_cast<uint8_t>(*p)] & StepCharClass::space)) ++p;
            if (p >= end_) return false;
            const char c = *p;
            if (!expect_value) {
                if (c == ',') {
                    ++p;
                    expect_value = true;
                    may_close = false;
                    continue;
                }
                if (c != ')') return false;
                ++p;
                if (!close()) break;
                continue;
            }
            const char* start = p;
            StepValue::Kind kind = StepValue::Kind::Null;
            switch (c) {
                case ')':
                    if (!may_close) return false;
                    ++p;
                    if (!close()) {
                        p_ = p;
                        return true;
                    }
                    expect_value = false;
                    continue;
                case '(':
                    if (++depth > kMaxDepth) return false;
                    ++p;
                    if constexpr (keeps) sink.begin_list();
                    may_close = true;
                    continue;
                case '$':
                case '*':
                    ++p;
                    kind = c == '$' ? StepValue::Kind::Null : StepValue::Kind::Derived;
                    break;
                case '#': {
                    const char* digits = ++p;
                    p = skip_digits(p, end_);
                    if (p == digits || p - digits > 18) return false;
                    if constexpr (keeps) sink.reference(digits_value(digits, static_cast<size_t>(p - digits)));
                    kind = StepValue::Kind::Ref;
                    break;
                }
                case '\'':
                    p = string_end(p + 1, end_);
                    if (!p) return false;
                    kind = StepValue::Kind::String;
                    break;
                case '.': {
                    const char* name = ++p;
                    p = skip_ident(p, end_);
                    if (p == name || p >= end_ || *p != '.') return false;
                    ++p;
                    kind = StepValue::Kind::Enum;
                    break;
                }
                case '"':
                    ++p;
                    while (p < end_ && ((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'F'))) ++p;
                    if (p >= end_ || *p != '"') return false;
                    ++p;
                    kind = StepValue::Kind::Binary;
                    break;
                default:
                    if (is_digit(c) || c == '-' || c == '+') {
                        if (!is_digit(c)) ++p;
                        const char* digits = p;
                        p = skip_digits(p, end_);
                        if (p == digits) return false;
                        kind = StepValue::Kind::Integer;
                        if (p < end_ && *p == '.') {
                            p = skip_digits(p + 1, end_);
                            kind = StepValue::Kind::Real;
                        }
                        if (p < end_ && (*p == 'E' || *p == 'e')) {
                            ++p;
                            if (p < end_ && (*p == '-' || *p == '+')) ++p;
                            const char* exponent = p;
                            p = skip_digits(p, end_);
                            if (p == exponent) return false;
                            kind = StepValue::Kind::Real;
                        }
                        break;
                    }
                    if (c == '!') ++p;
                    if (p >= end_ || !is_alpha(*p)) return false;  // a typed parameter NAME(...)
                    p = skip_ident(p, end_);
                    if constexpr (keeps) sink.begin_typed({start, static_cast<size_t>(p - start)});
                    while (p < end_ && (kStepChars.of[static_cast<uint8_t>(*p)] & StepCharClass::space)) ++p;
                    if (p >= end_ || *p != '(' || ++depth > kMaxDepth) return false;
                    typed |= uint64_t{1} << (depth - 1);
                    ++p;
                    may_close = true;
                    continue;
            }
            if constexpr (keeps) {
                if (kind != StepValue::Kind::Ref) {  // (a reference went to the sink as it was read)
                    StepValue& v = sink.value_room();
                    v.kind = kind;
                    // the text between the quotes or dots; a number's whole token
                    const bool quoted = kind == StepValue::Kind::String || kind == StepValue::Kind::Enum ||
                                        kind == StepValue::Kind::Binary;
                    if (kind != StepValue::Kind::Null && kind != StepValue::Kind::Derived)
                        v.text = quoted ? std::string_view(start + 1, static_cast<size_t>(p - start - 2))
                                        : std::string_view(start, static_cast<size_t>(p - start));
                    sink.scalar_read();
                }
            }
            if (p < end_ && *p == ',') {  // the usual next value straight after
                ++p;
                may_close = false;
                continue;
            }
            expect_value = false;
        }
        p_ = p;
        return true;
    }

    // Deepest nesting of lists and typed parameters accepted (hostile files nest without end).
    static constexpr int kMaxDepth = 64;

private:
    const char* begin_;
    const char* p_;
    const char* end_;
    const char* error_ = nullptr;
    size_t error_offset_ = 0;
};

constexpr int kStepMaxDepth = StepLexer::kMaxDepth;

template <class Sink> bool step_parse_list(StepLexer& lx, Sink& sink, int depth);
template <class Sink> bool step_parse_items(StepLexer& lx, Sink& sink, int depth);

// One parameter: a simple value, a list or a typed parameter NAME(...).
template <class Sink> bool step_parse_value(StepLexer& lx, Sink& sink, int depth) {
    const char c = lx.peek();
    if (c == '(') return step_parse_list(lx, sink, depth + 1);
    if (StepLexer::is_alpha(c) || c == '!') {
        const std::string_view name = lx.keyword();
        if (!lx.skip_space()) return false;
        if (lx.peek() != '(') return lx.fail("expected '(' after a type name");
        sink.begin_typed(name);
        if (!step_parse_items(lx, sink, depth + 1)) return false;
        sink.end_typed();
        return true;
    }
    if constexpr (requires { sink.value_room(); }) {  // a sink that keeps values: read in place
        if (!lx.scalar(sink.value_room())) return false;
        sink.scalar_read();
    } else {
        StepValue v;
        if (!lx.scalar(v)) return false;
        sink.scalar(v);
    }
    return true;
}

// The items of a parenthesised list, the lexer standing on its '('.
template <class Sink> bool step_parse_items(StepLexer& lx, Sink& sink, int depth) {
    if (depth > kStepMaxDepth) return lx.fail("lists are nested too deep");
    lx.advance();
    if (!lx.skip_space()) return false;
    if (lx.peek() == ')') {
        lx.advance();
        return true;
    }
    for (;;) {
        if (!step_parse_value(lx, sink, depth)) return false;
        if (!lx.skip_space()) return false;
        const char c = lx.peek();
        if (c == ')') {
            lx.advance();
            break;
        }
        if (c != ',') {
            if (lx.at_end()) return lx.fail("unexpected end of file in a parameter list");
            return lx.fail("expected ',' or ')' in a parameter list");
        }
        lx.advance();
        if (!lx.skip_space()) return false;
    }
    return true;
}

// A parenthesised parameter list; the lexer stands on its '('.
template <class Sink> bool step_parse_list(StepLexer& lx, Sink& sink, int depth) {
    sink.begin_list();
    if (!step_parse_items(lx, sink, depth)) return false;
    sink.end_list();
    return true;
}

} // namespace host::ifc
