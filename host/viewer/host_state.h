#pragma once
// The host state and its model as the viewer's code reaches them.
#include "host/core/host.h"

namespace viewer_app {

inline host::Host& host_state() { return host::Host::instance(); }
inline host::Model& model() { return host::Host::instance().model(); }

}  // namespace viewer_app
