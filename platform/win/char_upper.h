#pragma once
// Upper-casing of UTF-16 text as the Windows API does it in CharUpperBuffW: every code unit of
// the Basic Multilingual Plane is mapped on its own by the simple (one-to-one) Unicode upper-case
// mapping, independent of any locale, so the length never changes. Surrogates, characters
// without an upper-case form and characters whose upper-case form is longer (German sharp s)
// stay as they are.
#include <cstdint>

// Upper-cases `length` code units of `text` in place; answers the number of units processed
// (0 for a null text).
std::uint32_t CharUpperBuffW(char16_t* text, std::uint32_t length);

// The upper-case form of one code unit.
char16_t CharUpperUnit(char16_t unit);

// The whole mapping as a table of 65536 units, indexed by the code unit (built on first use).
const char16_t* char_upper_table();
