#pragma once
// Asks the user-segment service which segments the player belongs to, at
// most once an hour, keeps the last non-empty answer in the preferences and
// announces it after every request. The user id and the key are each escaped
// as one path segment. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Engine {
class World;
}

namespace Talvion {

class TPRemoteJsonLoader;

class UserSegmentManager {
public:
    // The service's base address, ending in "segments/user" (a deployment
    // setting the client installs; tests point it at a loopback server).
    static inline std::string UrlRoot = "https://segments.invalid/segments/user";
    static constexpr const char* LAST_SEGMENT_CHECK = "TP.Segment.Check";
    static constexpr const char* LAST_SEGMENT_DATA = "TP.Segment.Data";

    explicit UserSegmentManager(Engine::World& world) : _world(world) {}

    void UpdateSegmentJson(const std::string& userId, const std::string& apiKey);
    bool ShouldRefresh() const;
    std::string SegmentJson() const;
    bool RequestInFlight() const;

    PlatformEvent<const std::string&> OnSegmentJsonUpdated;

private:
    void UpdateJson(bool isValid, const std::string& jsonData);

    Engine::World& _world;
    Engine::Ref<TPRemoteJsonLoader> _remoteJsonLoader;
};

}  // namespace Talvion
