#pragma once
// The process command line as a list of arguments.
#include <string_view>
#include <vector>

#include "platform/rtl/unicode_string.h"

// Splits a command line: spaces (U+0020 only) separate arguments; an argument that begins with a
// double quote runs to the next double quote (spaces kept, both quotes dropped, "" is an empty
// argument, a missing closing quote ends it at the end of the line); a double quote inside an
// unquoted argument is an ordinary character.
std::vector<UnicodeString> splitCommandLine(std::u16string_view line);

// The arguments of the process's own command line, split once on first use.
const std::vector<UnicodeString>& commandLineArgs();
