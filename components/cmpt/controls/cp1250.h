#pragma once
// Windows-1250 (Central European) 8-bit text to UTF-8.
#include <string>
#include <string_view>

// Every byte of `source` is converted through the full Windows-1250 table (bytes the code page
// leaves undefined keep their own number as code point, as Windows does). A byte 0xC2 or 0xCE
// followed by a UTF-8 continuation byte (0x80..0xBF) is taken as a UTF-8 pair that is already
// there (texts may mix in signs such as "°" or "²" in UTF-8) and is copied unchanged.
std::string cp1250ToUtf8(std::string_view source);
// The same for a zero-terminated text; null gives "".
std::string cp1250ToUtf8(const char* source);
