#pragma once
// A reader under fuzzing: the entry point libFuzzer calls, and the seeds a standalone run
// mutates. A reader's check aborts the process when it finds a broken promise.
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Well-formed files to start the mutations from.
std::vector<std::vector<std::uint8_t>> fuzz_seeds();

// Aborts with a message when the condition does not hold.
void fuzz_check(bool condition, const char* what);
