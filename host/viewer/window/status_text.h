#pragma once
// What the status line says after a change: what was selected, zoomed to, hidden or tagged (an
// object by name, several by count), the structure grid's highlight, and a model's load.
#include <string>

#include "host/core/host.h"

namespace viewer_app {

std::u16string change_status(const host::Host& host, const host::HostChange& change);
// "Loaded FILE: N objects in M ms" for the host's model.
std::u16string loaded_status(const host::Model& model);

}  // namespace viewer_app
