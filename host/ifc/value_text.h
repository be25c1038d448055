#pragma once
// How the viewer writes numbers of the model as text: the shortest form that reads back to the
// same double ("240", "0.24", "1e-05").
#include <string>

namespace host::ifc {

std::string number_text(double value);

} // namespace host::ifc
