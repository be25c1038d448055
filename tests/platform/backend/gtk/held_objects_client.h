#pragma once
// An AT-SPI client (atspi_held_objects.py, a process of its own, its cache off) that holds the
// windows, tables and table children of this program as a screen reader holds what it met, and
// asks them again whenever told; what it wrote, block by block. The display must have been
// started with the accessibility bridge on.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/backend/gtk/xvfb_session.h"

namespace atspi_held {

// A test on the private display with the accessibility bridge on, with a folder of its own for
// what its clients write; it skips when there is no display.
class OnTheBus : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!gui_test::StartDisplay(reason, true)) GTEST_SKIP() << "no display: " << reason;
        folder = std::filesystem::path(ARDV_BINARY_DIR) / "test-tmp" / ("atspi-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

// What the held objects answered in one block: by label, the rest of the line ("<role>\t<name>\t
// <states>\t<children>\t<answered|gone>"); the tables' children now by
// "now:<window>/<table>:<index>".
using Block = std::map<std::string, std::string>;

class HeldObjectsClient {
public:
    // Starts the client; it holds the objects once this program shows `tables` tables.
    HeldObjectsClient(const std::string& folder, int tables) : file_(folder + "/held-objects.txt") {
        std::remove(file_.c_str());
        const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        pid_ = gui_test::StartTool({python, ARDV_ATSPI_HELD_SCRIPT, std::to_string(getpid()), file_, std::to_string(tables)});
    }
    ~HeldObjectsClient() {
        kill(pid_, SIGTERM);
        gui_test::FinishTool(pid_);
    }
    HeldObjectsClient(const HeldObjectsClient&) = delete;
    HeldObjectsClient& operator=(const HeldObjectsClient&) = delete;

    // The first block: what the objects answered when the client took hold of them. Empty when
    // the client never wrote it.
    Block held() { return block(1); }
    // The objects asked again.
    Block ask_again() {
        kill(pid_, SIGUSR1);
        return block(++asked_);
    }

private:
    // Block n, waited for while this program answers the client.
    Block block(int n) {
        const std::string end = "end " + std::to_string(n);
        Block out;
        gui_test::PumpUntil([&] {
            out.clear();
            bool inside = n == 1;
            std::ifstream in(file_);
            for (std::string line; std::getline(in, line);) {
                if (line == end) return true;
                if (line.rfind("end ", 0) == 0) {
                    inside = line == "end " + std::to_string(n - 1);
                    out.clear();
                    continue;
                }
                const size_t tab = line.find('\t');
                if (inside && tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
            }
            return false;
        });
        return out;
    }

    std::string file_;
    int pid_ = 0;
    int asked_ = 1;
};

// The answer of a label; empty when the block has none.
inline std::string answer_of(const Block& b, const std::string& label) {
    auto it = b.find(label);
    return it == b.end() ? std::string() : it->second;
}

// The field of an answer (0 role, 1 name, 2 states, 3 children, 4 "answered" or "gone").
inline std::string field(const std::string& answer, int index) {
    size_t from = 0;
    for (int i = 0; i < index && from != std::string::npos; ++i) {
        from = answer.find('\t', from);
        if (from != std::string::npos) ++from;
    }
    if (from == std::string::npos) return "";
    return answer.substr(from, answer.find('\t', from) - from);
}

inline bool has_state(const std::string& answer, const std::string& state) {
    const std::string states = "," + field(answer, 2) + ",";
    return states.find("," + state + ",") != std::string::npos;
}

// An object that is gone: it answers as defunct, or the application has let go of it altogether
// (the states the client kept may then be older).
inline bool gone(const std::string& answer) { return has_state(answer, "defunct") || field(answer, 4) == "gone"; }

// An object of the assistive technologies' own that is gone, with no name and no children.
inline bool defunct(const std::string& answer) {
    return gone(answer) && field(answer, 1).empty() && field(answer, 3) == "0";
}

// The labels that begin with `prefix`.
inline std::vector<std::string> labels(const Block& b, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [label, answer] : b)
        if (label.rfind(prefix, 0) == 0) out.push_back(label);
    return out;
}

}  // namespace atspi_held
