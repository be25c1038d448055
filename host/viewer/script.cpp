/*
 * Runs scripts line by line: each line is split into words, the first word is looked up among the
 * registered commands, and that command runs with the rest, until a line throws. Commands enter
 * the registry through register_command, usually from static initialisers in other files, so the
 * registry and the end hooks live in function-local statics that exist before the first such call.
 * A global pointer marks the running script for the length of run_script, so that failures raised
 * later can be counted against it. End hooks run after the last line. The parsing helpers throw
 * ScriptError, so a bad argument ends the run with its line number.
 */
#include "host/viewer/script.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

namespace viewer_app {

namespace {
// The list is a function-local static so that register_commands, called from other files' static
// initialisers, never sees an unconstructed vector.
std::vector<Command>& registry() {
    static std::vector<Command> list;
    return list;
}

std::vector<std::function<void(ScriptContext&)>>& end_hooks() {
    static std::vector<std::function<void(ScriptContext&)>> hooks;
    return hooks;
}

// run_script sets this for the length of a run and then restores the previous value, so after a
// nested run the outer script is current again.
ScriptContext* g_running = nullptr;

void report(ScriptContext& ctx, int line, const std::string& message) {
    // Standard output is flushed first, so when both streams share a console the error follows the
    // output of the line that failed.
    ctx.out.flush();
    ctx.err << ctx.source << ":" << line << ": error: " << message << "\n";
    ++ctx.failures;
}

// With ARDENVIEW_TIMES set, each command's time is printed after it: "source:line: name: ms".
bool print_times() {
    // Any value other than empty or "0" turns timing on; for example "1" and "yes" do. The
    // variable is read once per run.
    const char* times = std::getenv("ARDENVIEW_TIMES");
    return times && *times && std::string(times) != "0";
}

// Runs the lines until one fails.
void run_lines(std::istream& in, ScriptContext& ctx) {
    const bool times = print_times();
    std::string line;
    while (std::getline(in, line)) {
        // The counter moves before parsing, so blank lines and comment lines are counted too, and
        // an unterminated quote is reported against its own line.
        ++ctx.line;
        try {
            std::vector<std::string> words = split_words(line);
            if (words.empty()) continue;
            const std::string name = words.front();
            words.erase(words.begin());
            const Command* command = nullptr;
            // register_command keeps names unique, so at most one entry matches.
            for (const Command& c : registry())
                if (c.name == name) command = &c;
            if (!command) throw ScriptError("unknown command '" + name + "' (try 'help')");
            const auto start = std::chrono::steady_clock::now();
            command->run(ctx, words);
            // This flush runs before the timing line is written, so the time follows the command's
            // own output.
            ctx.out.flush();
            if (times) {
                char ms[32];
                std::snprintf(ms, sizeof ms, "%.1f",
                              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                ctx.err << ctx.source << ":" << ctx.line << ": " << name << ": " << ms << " ms\n";
            }
        } catch (const std::exception& e) {
            // Any exception, not only ScriptError, is counted against the current line, and the
            // return leaves the remaining lines unread.
            report(ctx, ctx.line, e.what());
            return;
        } catch (...) {
            report(ctx, ctx.line, "unknown failure");
            return;
        }
    }
}
} // namespace

// at_line 0 means the line now running; a hook that runs later can pass the line that queued it.
void ScriptContext::fail(const std::string& message, int at_line) { report(*this, at_line ? at_line : line, message); }

ScriptContext* running_script() { return g_running; }

void on_script_end(std::function<void(ScriptContext&)> hook) { end_hooks().push_back(std::move(hook)); }

void register_command(Command command) {
    // A replacement keeps the command's original place, so `help` lists it in the same position.
    for (Command& c : registry()) {
        if (c.name == command.name) {
            c = std::move(command);
            return;
        }
    }
    registry().push_back(std::move(command));
}

bool register_commands(std::vector<Command> list) {
    for (Command& c : list) register_command(std::move(c));
    return true;
}

const std::vector<Command>& commands() { return registry(); }

// Quotes may begin or end inside a word: ab"c d"e becomes one word, "abc de". A pair of quotes
// with nothing between them still yields an empty word, because in_word is set. '#' and spaces
// inside quotes are kept. For example, `ui f "a # b"` gives "ui", "f" and "a # b".
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool in_word = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else cur += c;
            continue;
        }
        if (c == '"') {
            quoted = true;
            in_word = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (in_word) words.push_back(cur);
            cur.clear();
            in_word = false;
        } else {
            cur += c;
            in_word = true;
        }
    }
    if (quoted) throw ScriptError("unterminated quoted text");
    if (in_word) words.push_back(cur);
    return words;
}

long long parse_integer(const std::string& word, const std::string& what) {
    size_t used = 0;
    long long value = 0;
    try {
        // stoll skips leading whitespace and accepts '+', so the check below refuses those forms.
        // "12x" leaves used at 2 and fails. Overflow throws out_of_range, and used is then reset
        // to 0. A leading '-' is accepted, so "-5" gives -5.
        value = std::stoll(word, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (word.empty() || used != word.size() || word[0] == '+' || word[0] == ' ')
        throw ScriptError("bad " + what + " '" + word + "': expected a whole number");
    return value;
}

long long parse_integer(const std::string& word, const std::string& what, long long min, long long max) {
    const long long value = parse_integer(word, what);
    if (value < min || value > max)
        throw ScriptError("bad " + what + " '" + word + "': expected a whole number from " + std::to_string(min) +
                          " to " + std::to_string(max));
    return value;
}

unsigned long long parse_object_id(const std::string& word) {
    // Only plain digits are allowed, with no sign. A uint64 value never has more than 20 digits; a
    // 20-digit word above the maximum makes stoull throw, and that too falls through to the error.
    const bool digits = !word.empty() && word.size() <= 20 &&
                        word.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        try {
            return std::stoull(word);
        } catch (const std::exception&) {
        }
    }
    throw ScriptError("bad object id '" + word + "'");
}

void expect_args(const std::vector<std::string>& args, size_t min, size_t max, const std::string& usage) {
    if (args.size() < min || args.size() > max) throw ScriptError("usage: " + usage);
}

int run_script(std::istream& in, ScriptContext& ctx) {
    // Both counters are reset so that a context can be reused, and std::exchange keeps the outer
    // script so that nested runs restore it. End hooks run whether the lines finished or one
    // stopped them.
    ctx.line = 0;
    ctx.failures = 0;
    ScriptContext* const outer = std::exchange(g_running, &ctx);
    run_lines(in, ctx);
    for (const auto& hook : end_hooks()) hook(ctx);
    g_running = outer;
    ctx.out.flush();
    return ctx.failures;
}

} // namespace viewer_app

namespace viewer_app {

ScriptResult run_script_text(const std::string& text, const std::string& source) {
    // Both streams are string streams, so nothing reaches the console; the text is returned in the
    // result.
    std::istringstream in(text);
    std::ostringstream out, err;
    ScriptContext ctx{out, err, 0, source};
    ScriptResult result;
    result.status = run_script(in, ctx);
    result.out = out.str();
    result.err = err.str();
    return result;
}

} // namespace viewer_app
