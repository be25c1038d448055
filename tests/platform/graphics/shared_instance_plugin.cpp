// A plug-in that links the platform library, loaded by the shared-instance test.
#include <string>

#include "platform/graphics/colors.h"
#include "platform/rtl/module_path.h"

extern "C" __attribute__((visibility("default"))) unsigned PluginSetButtonFace(unsigned rgb) {
    SetSystemColorRGB(sciBtnFace, rgb);
    return ColorToColorRef(clBtnFace);
}

extern "C" __attribute__((visibility("default"))) const char* PluginResourceDir() {
    static std::string dir;
    dir = PlatformResourceDir();
    return dir.c_str();
}
