/*
 * Stores the two writable folders, trying to create each on disk first and keeping the path even
 * when that fails.
 */
#include "engine/Application.h"

#include <system_error>

#include "engine/World.h"

namespace Engine {

void Application::SetPersistentDataPath(std::filesystem::path path) {
    std::error_code ec;
    // An empty path skips creation, leaves ec clear and is still stored.
    if (!path.empty()) std::filesystem::create_directories(path, ec);
    if (ec) world_.GetConsole().LogError("Could not create the data folder " + path.string() + ": " + ec.message());
    persistentDataPath_ = std::move(path);
    // Reads the member because path has been moved from by now.
    world_.GetPrefs().SetFolder(persistentDataPath_);
}

void Application::SetTemporaryCachePath(std::filesystem::path path) {
    std::error_code ec;
    if (!path.empty()) std::filesystem::create_directories(path, ec);
    if (ec) world_.GetConsole().LogError("Could not create the temporary folder " + path.string() + ": " + ec.message());
    temporaryCachePath_ = std::move(path);
}

}  // namespace Engine
