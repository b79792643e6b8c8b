#pragma once
// SystemInfo: the graphics device as the engine reports it. The host sets
// what it has; a host without a display (this desktop build) has a null
// device of no memory. Main thread only, like the rest of the engine.
#include <string>

namespace Engine {

struct SystemInfo {
    static inline std::string graphicsDeviceVendor = "Headless";
    static inline std::string graphicsDeviceName = "Null Device";
    // In MB.
    static inline int graphicsMemorySize = 0;
};

}  // namespace Engine
