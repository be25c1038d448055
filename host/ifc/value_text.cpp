/*
 * Writes a double as the shortest text that std::to_chars reads back to the same value.
 */
#include "host/ifc/value_text.h"

#include <charconv>

namespace host::ifc {

std::string number_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace host::ifc
