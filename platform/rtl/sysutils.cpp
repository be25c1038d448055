/*
 * Trims strings, maps ASCII case, parses and formats numbers, splits file names and checks files
 * on disk. Every integer conversion goes through ParseDecimal, so TryStrToInt, StrToInt,
 * StrToIntDef and StrToInt64 accept the same text and differ only in range and in how they report
 * failure. The float functions swap FormatSettings().DecimalSeparator for '.' in both directions.
 * The file functions convert UTF-16 names to UTF-8 and turn backslashes into slashes before
 * calling stat, unlink or mkdir, so either separator works.
 */
#include "platform/rtl/sysutils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Every code unit up to U+0020 counts, so tab, CR, LF and NUL are trimmed too, while non-ASCII
// spaces such as U+00A0 stay.
bool IsTrimmed(char16_t c) { return c <= u' '; }
bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// POSIX calls only split at '/', so "a\\b.txt" becomes "a/b.txt" before it reaches stat, unlink or
// mkdir.
std::string ToUtf8Path(const UnicodeString& s) {
    std::string p = Utf16ToUtf8(s);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

// Parses an optional sign and decimal digits only; false on anything else or on overflow.
bool ParseDecimal(const UnicodeString& s, long long& out) {
    if (s.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (s[0] == u'-' || s[0] == u'+') {
        negative = s[0] == u'-';
        i = 1;
    }
    if (i == s.size()) return false;
    unsigned long long value = 0;
    // The negative limit is one larger because 2^63 fits only as a negative long long:
    // "-9223372036854775808" parses, "9223372036854775808" fails.
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c < u'0' || c > u'9') return false;
        const unsigned d = c - u'0';
        // Tests for overflow before multiplying: value * 10 + d <= limit holds exactly when value
        // <= (limit - d) / 10 in integer division, so the unsigned value never wraps.
        if (value > (limit - d) / 10) return false;
        value = value * 10 + d;
    }
    // Negates in unsigned arithmetic, so 2^63 becomes the smallest long long without a signed
    // overflow.
    out = negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
    return true;
}

UnicodeString Quoted(const UnicodeString& s) { return u"'" + s + u"'"; }

} // namespace

UnicodeString Trim(const UnicodeString& s) { return TrimLeft(TrimRight(s)); }

UnicodeString TrimLeft(const UnicodeString& s) {
    size_t i = 0;
    while (i < s.size() && IsTrimmed(s[i])) ++i;
    return s.substr(i);
}

UnicodeString TrimRight(const UnicodeString& s) {
    size_t n = s.size();
    while (n > 0 && IsTrimmed(s[n - 1])) --n;
    return s.substr(0, n);
}

UnicodeString UpperCase(const UnicodeString& s) {
    UnicodeString r = s;
    for (char16_t& c : r) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    }
    return r;
}

UnicodeString LowerCase(const UnicodeString& s) {
    UnicodeString r = s;
    for (char16_t& c : r) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    return r;
}

UnicodeString IntToStr(long long value) { return Utf8ToUtf16(std::to_string(value)); }

bool TryStrToInt(const UnicodeString& s, int& value) {
    long long v = 0;
    // A string that parses as long long but not as int, such as "2147483648", fails here, so
    // StrToIntDef returns its default for it.
    if (!ParseDecimal(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const UnicodeString& s) {
    int v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError(Quoted(s) + u" is not a valid integer value");
    return v;
}

long long StrToInt64(const UnicodeString& s) {
    long long v = 0;
    if (!ParseDecimal(s, v)) throw EConvertError(Quoted(s) + u" is not a valid integer value");
    return v;
}

int StrToIntDef(const UnicodeString& s, int defaultValue) {
    int v = 0;
    return TryStrToInt(s, v) ? v : defaultValue;
}

UnicodeString FloatToStr(double value) {
    if (std::isnan(value)) return u"NAN";
    if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
    char buf[64];
    // Fifteen significant digits, as the framework's general format; fixed notation while the
    // exponent is small, scientific otherwise.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s = buf;
    // Splits "%G" output such as "1.5E+20" into its mantissa "1.5" and exponent "E+20", so the
    // zero stripping below never touches exponent digits.
    const size_t e = s.find('E');
    std::string mantissa = e == std::string::npos ? s : s.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : s.substr(e);
    // Only a mantissa with a point loses trailing zeros, so "1.50" becomes "1.5" and "2." becomes
    // "2", while "100" is kept.
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    if (!exponent.empty()) {
        // "E+020" -> "E+20", "E-05" -> "E-5"
        const char sign = exponent.size() > 1 ? exponent[1] : '+';
        std::string digits = exponent.substr(2);
        while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
        exponent = std::string("E") + sign + digits;
    }
    UnicodeString r = Utf8ToUtf16(mantissa + exponent);
    for (char16_t& c : r) {
        // With ',' as the separator, 1.5 comes out as "1,5".
        if (c == u'.') c = FormatSettings().DecimalSeparator;
    }
    // Negative zero would print as "-0"; it is reported as "0".
    if (r == u"-0") return UnicodeString(1, u'0');
    return r;
}

bool TryStrToFloat(const UnicodeString& s, double& value) {
    // Unlike the integer parser, surrounding spaces and control characters are accepted here.
    const UnicodeString t = Trim(s);
    if (t.empty()) return false;
    std::string a;
    for (char16_t c : t) {
        // The separator is tested before the digits, so any other character fails: a thousands
        // separator, or '.' when the separator is something else.
        if (c == FormatSettings().DecimalSeparator) {
            a.push_back('.');
        } else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'e' || c == u'E') {
            a.push_back(static_cast<char>(c));
        } else {
            return false;
        }
    }
    double v = 0;
    // std::from_chars takes no leading '+', so "+1" fails even though '+' passes the filter above;
    // a '+' is only accepted after an exponent, as in "1e+5". Values out of double range fail as
    // well.
    const auto res = std::from_chars(a.data(), a.data() + a.size(), v);
    if (res.ec != std::errc() || res.ptr != a.data() + a.size()) return false;
    value = v;
    return true;
}

double StrToFloat(const UnicodeString& s) {
    double v = 0;
    if (!TryStrToFloat(s, v)) throw EConvertError(Quoted(s) + u" is not a valid floating point value");
    return v;
}

UnicodeString ExtractFilePath(const UnicodeString& fileName) {
    // Scans from the end for either separator: "dir/a.txt" gives "dir/", a bare "a.txt" gives "".
    for (size_t i = fileName.size(); i > 0; --i) {
        if (IsSeparator(fileName[i - 1])) return fileName.substr(0, i);
    }
    return UnicodeString();
}

UnicodeString ExtractFileName(const UnicodeString& fileName) {
    // The path's length is the offset of the name, so "dir/a.txt" gives "a.txt" and a name ending
    // in a separator gives "".
    return fileName.substr(ExtractFilePath(fileName).size());
}

UnicodeString ExtractFileExt(const UnicodeString& fileName) {
    const UnicodeString name = ExtractFileName(fileName);
    // Searches only the name part, so a dot in a folder name does not count: "a.b/c" gives "", and
    // "x.tar.gz" gives ".gz".
    const size_t dot = name.rfind(u'.');
    return dot == UnicodeString::npos ? UnicodeString() : name.substr(dot);
}

UnicodeString IncludeTrailingPathDelimiter(const UnicodeString& dir) {
    // An empty dir becomes "/".
    if (!dir.empty() && IsSeparator(dir.back())) return dir;
    return dir + u"/";
}

bool DirectoryExists(const UnicodeString& dir) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return !dir.empty() && ::stat(ToUtf8Path(dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const UnicodeString& fileName) {
    struct stat st {};
    return !fileName.empty() && ::stat(ToUtf8Path(fileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True only when unlink succeeds; the name is not first checked to be a regular file.
bool DeleteFile(const UnicodeString& fileName) { return ::unlink(ToUtf8Path(fileName).c_str()) == 0; }

bool ForceDirectories(const UnicodeString& dir) {
    std::string p = ToUtf8Path(dir);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    // Calls mkdir on each prefix that ends before a '/', and on the full path: "a/b/c" tries "a",
    // "a/b", then "a/b/c". Starting at 1 skips the bare root of "/x".
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            const std::string part = p.substr(0, i);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also returned when a plain file already holds the name, so the result is taken
    // from a final check rather than from mkdir.
    return DirectoryExists(dir);
}
