#pragma once
// DuvevozeServices: the one entry of the client services library. The game's
// start-up calls Initialize once; it registers the serializers, creates the
// realtime service (when switched on), sets up local storage on the host's
// worker, starts the user service, publishes the device information and
// configures the network service.
//
//   DuvevozeServices::Initialize({.GetDeviceInfo = [] { return MakeDeviceInfo(); },
//                                 .ServerUrl = url, .ProtoBufSerializer = model,
//                                 .RoutineRunner = &hostComponent, .Timeout = 40.0f});
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "services/DeviceInfo.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkingRoutes.h"

namespace Engine {
class Component;
}

namespace Zidavo::Client {
class Serializers;
}

namespace Duvevoze::Client::Services {

class ServicesFrameDriver;

// Raised once per Initialize, when the user service has reported ready.
struct DuvevozeServicesInitializedEvent : Common::IDomainEvent {};

class DuvevozeServices {
public:
    struct InitializeArgs {
        std::function<std::shared_ptr<DeviceInfo>()> GetDeviceInfo;  // required; called once
        std::string ServerUrl;
        std::shared_ptr<const ::Zidavo::Client::Serializers> ProtoBufSerializer;  // required
        // The long-lived component whose object hosts the worker and the
        // routines of the network service (a ServicesFrameDriver is added to
        // it when it has none).
        Engine::Component* RoutineRunner = nullptr;
        std::optional<NetworkingRoutes> Routes;  // none: the default table
        float Timeout = 40.0f;
        UserService::UserPtr InitialUser;  // none: the user kept in the disk cache
        int MaxConcurrentApiRequests = 2;
    };

    // Process-wide switches.
    static inline bool IsPusherEnabled = true;
    static bool IsFilePersistenceEnabled();
    static void SetFilePersistenceEnabled(bool enabled);
    static inline bool ForceEnginePersistentDataPath = false;
    // True once the user service has reported ready after Initialize.
    static bool IsInitialized() { return _isInitialized; }

    // Refuses (before any change) a missing model or device-information
    // factory, and a second call made before ShutDown, whether or not the
    // first has reported ready: "Initialize should only be called once".
    static void Initialize(InitializeArgs args);
    // Signs the user out and unregisters the serializers and the user service.
    static void ShutDown();

    // Change the published device information and rebuild the query string.
    static void SetVarnexToken(std::optional<std::string> token);
    static void SetPushEnabled(bool enabled);

    // Step 4 of Initialize: creates and registers the realtime service on the
    // routine runner (installed by the realtime channel; none: no channel).
    static inline std::function<void(Engine::Component& routineRunner)> CreateRealtimeService;

    // The host the last Initialize used (none before).
    static ServicesFrameDriver* Host();

    static void ResetForTests();

private:
    static inline bool _isInitialized = false;
    static inline bool _started = false;
};

}  // namespace Duvevoze::Client::Services
