/*
 * Converts between UTF-16 strings and code pages through iconv, keeping a process-wide ANSI code
 * page that UnicodeToAnsi and AnsiToUnicode use. CodePageName turns numbers into iconv names, and
 * Convert does the buffered conversion for both directions, replacing each unconvertible input
 * unit with a question mark in the target encoding and carrying on. UTF-16 reaches iconv as
 * little-endian bytes that are built and read back by hand.
 */
#include "platform/rtl/ansi_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/rtl/exceptions.h"

namespace {

int g_acp = 1250;

std::string CodePageName(int codePage) {
    if (codePage == 65001) return "UTF-8";
    if (codePage == 28591) return "ISO-8859-1";
    if (codePage == 28592) return "ISO-8859-2";
    // Any other number becomes "CP" plus its digits, so 1250 gives CP1250.
    return "CP" + std::to_string(codePage);
}

// Converts through iconv; an input character the target lacks (or an invalid input byte)
// becomes '?' (or U+003F) and conversion goes on.
std::string Convert(const char* data, size_t size, const std::string& from, const std::string& to,
                    const std::string& replacement, size_t inputUnit) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError(("No conversion from " + from + " to " + to).c_str());
    std::string out;
    // Four output bytes per input byte plus 16 as a first size; E2BIG doubles it below, keeping
    // what was already written.
    out.resize(size * 4 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // A call that does not fail has consumed all input, so the loop ends.
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            const size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        // EILSEQ / EINVAL: skip one input unit (a surrogate pair counts as two) and put the replacement.
        size_t skip = std::min(inLeft, inputUnit);
        // Input here is UTF-16LE, so in[1] is the high byte of the failing unit; a high surrogate
        // there makes the whole pair one skipped character.
        if (inputUnit == 2 && inLeft >= 4) {
            const unsigned char hi = static_cast<unsigned char>(in[1]);
            if (hi >= 0xD8 && hi <= 0xDB) skip = 4;
        }
        in += skip;
        inLeft -= skip;
        if (outLeft < replacement.size()) {
            const size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2 + replacement.size());
            dst = out.data() + used;
            outLeft = out.size() - used;
        }
        for (char c : replacement) {
            *dst++ = c;
            --outLeft;
        }
    }
    // Flushes any shift state of the target encoding before the output is trimmed.
    iconv(cd, nullptr, nullptr, &dst, &outLeft);
    iconv_close(cd);
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

} // namespace

int GetACP() { return g_acp; }

// Opening a converter checks the code page; on failure EConvertError is thrown and the current
// code page stays.
void SetACP(int codePage) {
    iconv_t cd = iconv_open(CodePageName(codePage).c_str(), "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError(("Unknown code page " + std::to_string(codePage)).c_str());
    iconv_close(cd);
    g_acp = codePage;
}

std::string UnicodeToCodePage(const UnicodeString& text, int codePage) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return Convert(bytes.data(), bytes.size(), "UTF-16LE", CodePageName(codePage), "?", 2);
}

UnicodeString CodePageToUnicode(const std::string& text, int codePage) {
    // The replacement is '?' already encoded as UTF-16LE, two bytes long.
    const std::string bytes = Convert(text.data(), text.size(), CodePageName(codePage), "UTF-16LE", std::string("?\0", 2), 1);
    UnicodeString out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return out;
}

std::string UnicodeToAnsi(const UnicodeString& text) { return UnicodeToCodePage(text, g_acp); }
UnicodeString AnsiToUnicode(const std::string& text) { return CodePageToUnicode(text, g_acp); }
