#pragma once
// How the viewer writes an object and the model's texts on screen: names first, entity after, and
// control characters as visible escapes (a tab or line break in a name never reaches a cell raw).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/model.h"

namespace viewer_app {

// The most of a text a cell, a row or a line can show, in UTF-16 units: no window is wide enough
// for more, so longer texts are cut there before they are escaped, and a name of megabytes costs
// a paint what a long line costs.
constexpr size_t kShownUnits = 4096;
// Every unit of text visible_text has looked at, counted so that a test can tell a paint handles
// what can show and not whole texts.
extern uint64_t visible_text_units;

// The text (its first `limit` units, never half a surrogate pair) with every control character
// written as an escape: \t, \n, \r, else \xHH (C0, DEL and C1 controls) or \uHHHH (line and
// paragraph separators).
std::u16string visible_text(std::u16string_view text, size_t limit = kShownUnits);
// A model text made visible ("" for null); only its first `limit` units are read.
std::u16string visible_text(host::Text text, size_t limit = kShownUnits);
// "Name (IfcWall)"; the entity alone without a name; "#id" without either. The name is cut as
// visible_text cuts it (searching takes it whole: limit SIZE_MAX).
std::u16string object_label(const host::Model& model, const host::Object& o, size_t limit = kShownUnits);

}  // namespace viewer_app
