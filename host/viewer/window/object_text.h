#pragma once
// How the viewer writes an object and the model's texts on screen: names first, entity after, and
// control characters as visible escapes (a tab or line break in a name never reaches a cell raw).
#include <string>
#include <string_view>

#include "host/core/model.h"

namespace viewer_app {

// The text with every control character written as an escape: \t, \n, \r, else \xHH (C0, DEL
// and C1 controls) or \uHHHH (line and paragraph separators).
std::u16string visible_text(std::u16string_view text);
// A model text made visible ("" for null).
std::u16string visible_text(host::Text text);
// "Name (IfcWall)"; the entity alone without a name; "#id" without either.
std::u16string object_label(const host::Model& model, const host::Object& o);

}  // namespace viewer_app
