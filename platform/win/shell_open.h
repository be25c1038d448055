#pragma once
// Opening a file with the user's default program for its type: "xdg-open" started with an
// argument vector (no shell, so no character of the name is ever interpreted), in its own process
// that is not waited for. ShellExecuteW is the window system's call for it ("open" or no verb).
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/unicode_string.h"
#include "platform/win/messages.h"

// Starts the default program for the file; false when the file is missing or nothing could start.
bool OpenWithDefaultProgram(const UnicodeString& path);

// What runs a program (tests put in their own; empty: the real start with fork and exec).
using TProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;
void SetProgramLauncher(TProgramLauncher launcher);

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;
// Returns a value above 32 when the file was opened, an SE_ERR_* code otherwise. Only the "open"
// verb (or none) is known; parameters are not passed on.
std::intptr_t ShellExecuteW(HWND hwnd, const char16_t* operation, const char16_t* file, const char16_t* parameters,
                            const char16_t* directory, int showCommand);
