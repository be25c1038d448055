/*
 * Provides the process's arguments: processCommandLine reads the NUL-separated /proc/self/cmdline,
 * converts each argument from UTF-8 and joins them into one line, quoting empty ones and ones with
 * a space. splitCommandLine then turns that line back into a list, and commandLineArgs caches the
 * list in a function-local static, so the file is read once.
 */
#include "components/cmpt/controls/command_line.h"

#include <fstream>
#include <iterator>
#include <string>

std::vector<UnicodeString> splitCommandLine(std::u16string_view line) {
    std::vector<UnicodeString> args;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        if (line[i] == u' ') {
            ++i;
            continue;
        }
        if (line[i] == u'"') {
            size_t close = line.find(u'"', i + 1);
            size_t end = close == std::u16string_view::npos ? n : close;
            args.emplace_back(line.substr(i + 1, end - i - 1));
            // Example: the line a "b c" d gives the arguments a, b c and d, with i set past each
            // closing quote.
            i = close == std::u16string_view::npos ? n : close + 1;
        } else {
            size_t end = line.find(u' ', i);
            if (end == std::u16string_view::npos) end = n;
            args.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return args;
}

namespace {

// The process's command line as one text: the arguments joined by spaces, an argument that
// holds a space (or is empty) enclosed in double quotes.
UnicodeString processCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UnicodeString line;
    size_t start = 0;
    while (start < raw.size()) {
        // The NUL after the last argument leaves start at raw.size(), so no empty argument is
        // added at the end.
        size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        UnicodeString arg = Utf8ToUtf16(std::string_view(raw).substr(start, end - start));
        if (!line.empty()) line += u' ';
        bool quote = arg.empty() || arg.find(u' ') != UnicodeString::npos;
        if (quote) line += u'"';
        line += arg;
        if (quote) line += u'"';
        start = end + 1;
    }
    return line;
}

}  // namespace

const std::vector<UnicodeString>& commandLineArgs() {
    static const std::vector<UnicodeString> args = splitCommandLine(processCommandLine());
    return args;
}
