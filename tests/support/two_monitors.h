#pragma once
// Two monitors for the headless backend: the primary with a task bar along its bottom, and a
// taller one right of it with a panel along its top.
#include <vector>

#include "platform/backend/backend.h"

inline std::vector<BackendMonitor> two_monitors() {
    return {{TRect(0, 0, 1280, 1024), TRect(0, 0, 1280, 984)},
            {TRect(1280, 0, 3200, 1200), TRect(1280, 30, 3200, 1200)}};
}
