/*
 * Turns a model and its objects into the "key value" lines that the viewer's model commands print,
 * each line ending in "\n". Every text field passes through model_text_utf8, which converts UTF-16
 * to UTF-8 and keeps each value on one line. property_value_text and type_word work from a
 * property's type code to give its value and its type word. write_model_info, write_object and
 * write_object_state each write a fixed sequence of keys, so a reader can rely on the order of the
 * lines.
 */
#include "host/ifc/model_text.h"

#include <ostream>

#include "host/ifc/value_text.h"
#include "platform/rtl/unicode_string.h"

namespace host {

std::string model_text_utf8(Text text) {
    if (!text) return "(null)";
    std::string s = Utf16ToUtf8(std::u16string_view(text));
    // Most texts hold no line break, so the converted string is returned as it is, with no second
    // pass.
    if (s.find_first_of("\n\r") == std::string::npos) return s;
    std::string out;  // one line per value: line breaks are written as \n and \r
    for (char c : s) {
        // Each break becomes two characters, a backslash and a letter, so a name "a" newline "b"
        // prints as a\nb and stays one value for a reader that splits on lines.
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string property_value_text(const Property& p) {
    switch (p.type) {
        case ARDV_VALUE_TEXT: return model_text_utf8(p.text);
        // A boolean keeps 1.0 or 0.0 in number; any non-zero value is written as true.
        case ARDV_VALUE_BOOLEAN: return p.number != 0.0 ? "true" : "false";
        // Reals, integers and any unknown type code go through number_text.
        default: return ifc::number_text(p.number);
    }
}

namespace {
const char* type_word(int32_t type) {
    switch (type) {
        case ARDV_VALUE_REAL: return "real";
        case ARDV_VALUE_INTEGER: return "integer";
        case ARDV_VALUE_BOOLEAN: return "boolean";
        // Both ARDV_VALUE_TEXT and any code not listed above print as "text".
        default: return "text";
    }
}
} // namespace

void write_model_info(std::ostream& out, const Model& model) {
    // The totals are summed over objects, so a property set listed by two objects counts twice,
    // along with its properties.
    size_t sets = 0, properties = 0, materials = 0;
    for (const Object& o : model.objects()) {
        sets += o.property_sets.size();
        for (uint32_t s : o.property_sets) properties += model.property_set(s).properties.size();
        materials += o.materials.size();
    }
    out << "schema " << (model.schema.empty() ? "(none)" : model.schema) << "\n"
        << "objects " << model.objects().size() << "\n"
        << "property-sets " << sets << "\n"
        << "properties " << properties << "\n"
        << "materials " << materials << "\n"
        << "load-ms " << model.load_ms << "\n";
}

void write_object_state(std::ostream& out, const Object& o) {
    out << "id " << o.id << "\n"
        << "visibility " << o.visibility << "\n"
        << "active " << (o.active ? 1 : 0) << "\n"
        << "selected " << (o.selected ? 1 : 0) << "\n"
        << "tag " << o.tag << "\n";
}

void write_object(std::ostream& out, const Model& model, const Object& o) {
    // The ternary with a string literal makes entity a char pointer, and a null one is written as
    // (null) rather than streamed.
    out << "id " << o.id << "\n"
        << "entity " << (o.entity ? o.entity : "(null)") << "\n"
        << "type " << model_text_utf8(model.entity_type_name(o.entity)) << "\n"
        << "name " << model_text_utf8(o.name) << "\n"
        << "description " << model_text_utf8(o.description) << "\n"
        << "visibility " << o.visibility << "\n"
        << "active " << (o.active ? 1 : 0) << "\n"
        << "selected " << (o.selected ? 1 : 0) << "\n"
        << "geometry " << (o.has_geometry ? 1 : 0) << "\n"
        << "tag " << o.tag << "\n";
    for (uint32_t s : o.property_sets) {
        const PropertySetView set = model.property_set(s);
        out << "pset " << model_text_utf8(set.name) << "\n";
        for (const Property& p : set.properties)
            out << "prop " << model_text_utf8(p.name) << " = " << property_value_text(p) << " ("
                << type_word(p.type) << ")\n";
    }
    for (Text m : o.materials) out << "material " << model_text_utf8(m) << "\n";
    // The children line is written even when there are no children, as the bare word, so every
    // object block ends with it.
    out << "children";
    for (object_id c : o.children) out << " " << c;
    out << "\n";
}

} // namespace host
