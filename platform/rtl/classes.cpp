/*
 * Gives TPersistent's base Assign, which refuses every source by throwing EInvalidOperation.
 */
#include "platform/rtl/classes.h"

#include <string>
#include <typeinfo>

#include "platform/rtl/exceptions.h"

void TPersistent::Assign(const TPersistent* Source) { AssignError(Source); }

void TPersistent::AssignError(const TPersistent* Source) const {
    // Type names come from typeid, so their spelling is whatever the implementation gives; a null
    // Source reads "nil".
    const std::string from = Source ? typeid(*Source).name() : "nil";
    throw EInvalidOperation(("Cannot assign a " + from + " to a " + typeid(*this).name()).c_str());
}
