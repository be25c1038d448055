// A build without a window-system backend: the platform is headless only.
#include "platform/backend/backend.h"

void CloseWindowSystemDisplay() {}

bool InstallWindowSystemBackend(const TBackendPump&, std::string* error) {
    if (error) *error = "this build has no real windows";
    return false;
}
