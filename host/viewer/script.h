#pragma once
// The viewer's script driver: one command a line, '#' starts a comment. Commands are registered
// by name from the files that implement them (model commands, plug-in commands, window commands).
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace viewer_app {

// A bad argument or a failed command; the driver prints it with the line number and the run
// stops with a non-zero status.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptContext {
    std::ostream& out;
    std::ostream& err;
    int line = 0;            // 1-based line of the running command
    std::string source;      // the script's file name, for messages
    int failures = 0;        // failures reported so far

    // Reports a failure that does not stop the run ("source:line: error: message" on `err`) and
    // counts it; `at_line` 0 stands for the running line.
    void fail(const std::string& message, int at_line = 0);
};

// The script that runs now (null between scripts): what goes wrong later, inside the loop of a
// window a command opened, is reported against it.
ScriptContext* running_script();
// Registers what runs when a script ends (after its last line, or the line that stopped it).
void on_script_end(std::function<void(ScriptContext&)> hook);

using CommandHandler = std::function<void(ScriptContext&, const std::vector<std::string>& args)>;

struct Command {
    std::string name;
    std::string usage;       // "select ID... | select none"
    std::string help;        // one line
    CommandHandler run;
};

// Registers a command (a later registration of the same name replaces the earlier one).
void register_command(Command command);
const std::vector<Command>& commands();

// Registration at start-up from the file that implements a group of commands:
//   static const bool registered = viewer_app::register_commands({ {...}, {...} });
bool register_commands(std::vector<Command> list);

// Splits a command line into words; "double quotes" keep spaces, '#' outside quotes ends the line.
std::vector<std::string> split_words(const std::string& line);

// Strict argument parsing for commands; a bad word throws ScriptError naming `what`.
long long parse_integer(const std::string& word, const std::string& what);
// The same, also refusing a number outside min..max.
long long parse_integer(const std::string& word, const std::string& what, long long min, long long max);
unsigned long long parse_object_id(const std::string& word);
// Throws ScriptError with the command's usage unless min <= args.size() <= max.
void expect_args(const std::vector<std::string>& args, size_t min, size_t max, const std::string& usage);

// Runs a script; answers the number of failures (0: success). A command that throws stops the
// run; failures reported with ScriptContext::fail (a model that does not load, an answer that
// does not fit its window) count, and the run goes on.
int run_script(std::istream& in, ScriptContext& ctx);

// Runs the script in `text`, collecting what it prints (tests and embedded scripts).
struct ScriptResult {
    int status = 0;  // as run_script answers
    std::string out, err;
};
ScriptResult run_script_text(const std::string& text, const std::string& source = "script");

} // namespace viewer_app
