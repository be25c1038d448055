// Layers point down only. Every #include "..." line of the product's sources is checked against a
// table of forbidden (from folder, to folder) pairs, so a wrong-way include fails the suite
// rather than waiting for a review.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One entry of the forbidden-pair table: a file whose repository path starts with from must not
// quote-include any path starting with to, unless that path also starts with except.
struct Rule {
    const char* from;                     // a folder of the repository (prefix of the file's path)
    const char* to;                       // an include path prefix that folder must not use
    const char* except;                   // an include path prefix allowed all the same (or null)
    // Appended in parentheses to each violation message, so the failure says which layer rule was
    // broken.
    const char* why;
};

// Each file and include is checked against every rule, so one include can produce several
// messages. Prefixes without a trailing slash, such as "plugin/plugin", also match
// "plugin/plugin.h".
const Rule kRules[] = {
    {"platform/", "components/", nullptr, "the platform sits below the component library"},
    {"platform/", "host/", nullptr, "the platform knows no viewer"},
    {"platform/", "plugin/", nullptr, "the platform knows no plug-in"},
    {"platform/vcl/", "platform/backend/gtk/", nullptr, "the framework talks to the backend seam only"},
    {"platform/vcl/", "platform/backend/headless/", nullptr, "the framework talks to the backend seam only"},
    {"platform/backend/", "platform/vcl/", nullptr, "backends sit below the framework"},
    {"plugin/query/", "platform/vcl/", nullptr, "the engines link no GUI"},
    {"plugin/query/", "platform/graphics/", nullptr, "the engines link no GUI"},
    {"plugin/query/", "platform/backend/", nullptr, "the engines link no GUI"},
    {"plugin/query/", "platform/automation/", nullptr, "the engines link no GUI"},
    {"plugin/query/", "platform/win/", "platform/win/char_upper.h", "the engines link no GUI"},
    {"plugin/query/", "plugin/gui/", nullptr, "the engines link no GUI"},
    {"plugin/query/", "plugin/plugin", nullptr, "the engines see the plug-in object only through their scope"},
    {"plugin/plugin", "plugin/gui/", nullptr, "the plug-in object reaches its windows only through PluginWindows"},
    {"plugin/", "host/", "host/sdk/", "the plug-in sees the viewer only through its SDK"},
    {"host/ifc/", "platform/vcl/", nullptr, "the IFC reader links no GUI"},
    {"host/ifc/", "platform/graphics/", nullptr, "the IFC reader links no GUI"},
    {"host/core/", "platform/vcl/", nullptr, "the viewer's core links no GUI"},
    {"host/core/", "platform/graphics/", nullptr, "the viewer's core links no GUI"},
    {"components/", "platform/backend/", nullptr, "only the platform chooses backends"},
    {"plugin/", "platform/backend/", nullptr, "only the platform chooses backends"},
    {"host/viewer/", "platform/backend/", nullptr, "only the platform chooses backends"},
};

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The quoted include paths of a file with their line numbers.
std::vector<std::pair<int, std::string>> quoted_includes(const fs::path& file) {
    std::vector<std::pair<int, std::string>> out;
    std::ifstream in(file);
    std::string line;
    // Numbering starts at 1, so the second line of a file reports as ":2:".
    for (int n = 1; std::getline(in, line); ++n) {
        const auto hash = line.find_first_not_of(" \t");
        // Only lines whose first non-blank character is '#' count, so "  #  include" is still
        // seen.
        if (hash == std::string::npos || line[hash] != '#') continue;
        // The word may follow the '#' after any spacing.
        const auto word = line.find("include", hash);
        const auto open = line.find('"', hash);
        // The opening quote must come after the word, so angle-bracket includes are ignored.
        if (word == std::string::npos || open == std::string::npos || open < word) continue;
        const auto close = line.find('"', open + 1);
        // A line with no closing quote is dropped; the path is the text between the quotes.
        if (close != std::string::npos) out.emplace_back(n, line.substr(open + 1, close - open - 1));
    }
    return out;
}

std::vector<std::string> violations(const fs::path& root) {
    std::vector<std::string> found;
    // Only these four top folders are scanned, and a missing one is skipped. Their order puts
    // platform findings before plugin findings, which the wrong-way test relies on.
    for (const char* top : {"platform", "components", "plugin", "host"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            // Only regular .h and .cpp files are checked.
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // Paths are made relative to root with '/' separators, so the rules' from prefixes
            // match on any platform.
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            for (const auto& [line, inc] : quoted_includes(entry.path()))
                for (const Rule& r : kRules)
                    if (starts_with(rel, r.from) && starts_with(inc, r.to) && !(r.except && starts_with(inc, r.except)))
                        found.push_back(rel + ":" + std::to_string(line) + ": includes " + inc + " (" + r.why + ")");
        }
    }
    return found;
}
}  // namespace

TEST(IncludeRules, NoFolderIncludesAcrossAForbiddenPair) {
    std::string all;
    for (const std::string& v : violations(ARDV_SOURCE_DIR)) all += v + "\n";
    // Comparing the joined text to an empty string makes a failure print every violation at once.
    EXPECT_EQ(all, "");
}

TEST(IncludeRules, TheScanSeesAWrongWayInclude) {
    // A per-process folder name keeps parallel runs from sharing a tree.
    const fs::path root = fs::temp_directory_path() / ("include_rules_" + std::to_string(::getpid()));
    fs::create_directories(root / "platform/vcl");
    fs::create_directories(root / "plugin");
    std::ofstream(root / "platform/vcl/a.cpp") << "#include \"platform/vcl/a.h\"\n  #  include \"plugin/plugin.h\"\n";
    std::ofstream(root / "plugin/b.h") << "#include \"host/sdk/ardenview_sdk.h\"\n#include \"host/core/model.h\"\n";
    const auto found = violations(root);
    // The tree is removed before the assertions, so a failed ASSERT does not leave it behind.
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 2u);
    // Only the text before " (" is compared, so rewording a rule's reason does not break this
    // test.
    EXPECT_EQ(found[0].substr(0, found[0].find(" (")), "platform/vcl/a.cpp:2: includes plugin/plugin.h");
    EXPECT_EQ(found[1].substr(0, found[1].find(" (")), "plugin/b.h:2: includes host/core/model.h");
}
