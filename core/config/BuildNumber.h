#pragma once
// The build number the build packs with the app: the text resource
// "BuildInfo" (JSON, key "BuildNumber"), or "local" when the resource or the
// key is missing or unreadable (a build made on a developer's machine). Read
// anew on every call.
#include <string>

namespace Engine {
class World;
}

namespace Zidavo::Client {

std::string PackedBuildNumber(Engine::World& world);

}  // namespace Zidavo::Client
