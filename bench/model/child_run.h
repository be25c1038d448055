#pragma once
// Running this benchmark program again in a process of its own, for figures that only a fresh
// process shows (a first load, a first use).
#include <optional>
#include <string>
#include <vector>

namespace bench_child {

// What the program, run with `args`, wrote on its standard output; nothing when it could not be
// started or did not end with status 0.
std::optional<std::string> run_this_program(const std::vector<std::string>& args);

}  // namespace bench_child
