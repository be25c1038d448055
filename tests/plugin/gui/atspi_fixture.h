#pragma once
// What the plug-in's windows need to be read by an AT-SPI client on a real window: the private
// display with the accessibility bridge on, the client's interpreter, and the lines a listening
// client wrote.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/backend/gtk/xvfb_session.h"
#include "tests/support/wait_until.h"

namespace atspi_test {

// Debian's python3-pyatspi is for the system's own interpreter.
inline const char* python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// A guard against a bus that never answers; far above what a busy machine needs.
inline constexpr int kHungMs = static_cast<int>(std::chrono::milliseconds(test_wait::kHangGuard).count());

inline std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The focus lines of the listening client (atspi_focus_events.py), without its other lines.
inline std::vector<std::string> focus_lines(const std::string& path) {
    std::vector<std::string> out;
    for (std::string& line : lines_of(path))
        if (line.rfind("name:", 0) != 0 && line.rfind("now:", 0) != 0) out.push_back(std::move(line));
    return out;
}

// False with the reason when there is no display or no client to read it.
inline bool display_and_client(std::string& reason) {
    if (!gui_test::StartDisplay(reason, true)) return false;
    if (gui_test::RunTool({python(), "-c", "import pyatspi"}, {}, kHungMs).status != 0) {
        reason = "no AT-SPI client (python3-pyatspi)";
        return false;
    }
    return true;
}

}  // namespace atspi_test
