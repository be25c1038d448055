#pragma once
// The model as plain "key value" lines, as the viewer's model commands print it.
#include <iosfwd>
#include <string>

#include "host/core/model.h"

namespace host {

// A model text as UTF-8 on one line (line breaks written as \n and \r); "(null)" for a null text.
std::string model_text_utf8(Text text);

// One property's value as text: the text, or the number ("240", "0.24"; booleans "true"/"false").
std::string property_value_text(const Property& p);

// The lines schema, objects, property-sets, properties, materials (counted per object) and load-ms.
void write_model_info(std::ostream& out, const Model& model);

// The object as a plug-in sees it: id, entity, type, name, description, visibility, active,
// selected, geometry, tag, then "pset NAME" with its "prop NAME = VALUE (type)" lines,
// "material NAME" lines and "children ID ...".
void write_object(std::ostream& out, const Model& model, const Object& object);

// The state lines of an object: id, visibility, active, selected, tag.
void write_object_state(std::ostream& out, const Object& object);

} // namespace host
