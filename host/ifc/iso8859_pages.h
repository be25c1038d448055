#pragma once
// The upper halves of the ISO 8859-1 to 8859-9 code pages (index 0 is 8859-1).

namespace host::ifc {

// kIso8859Pages[page][byte - 0xA0]: the UTF-16 unit of `byte` (0xA0-0xFF) in ISO 8859-(page+1).
extern const char16_t kIso8859Pages[9][96];

} // namespace host::ifc
