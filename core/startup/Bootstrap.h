#pragma once
// Bootstrap: the component that starts the client. Its wake-up (OnCreated)
// runs the 30 wake-up steps of WakeUpSteps.h in their fixed order: the steps
// of the core itself here, the others through the providers that the layers
// above register (a step whose subsystem has none yet is skipped and logged
// as waiting). Its first frame logs which server and build it runs. It also
// offers the developer commands "targetframerate", "log", "setversion",
// "resetversion", "timescale", "disablemultitouch" and "pusher", and creates
// feature-gated singletons when a features-updated event turns them on.
//
// A step that throws is logged with its name and the wake-up goes on with the
// next step, so one missing piece (say, the protocol-buffer model) never
// leaves the client without its feature table, singletons or commands.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/config/ServerConfig.h"
#include "core/logging/LogLevel.h"
#include "core/startup/BuildPolicy.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/Component.h"

namespace Zidavo::Client {

class Bootstrap : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(Bootstrap, Engine::Component)
public:
    using ServerConfig = Zidavo::Client::ServerConfig;
    using Language = Zidavo::Client::Language;

    struct ClientFeatures {
        static constexpr const char* NativeParity = "nativeparity";
        static constexpr const char* Presence = "presence";
    };

    // The engine library whose marked classes become singletons.
    static constexpr const char* SingletonLibrary = "Game";
    static constexpr const char* SingletonsObjectName = "Singletons";

    // --- Settings of the component (set with the scene) ------------------
    ServerConfig _serverConfig = ServerConfig::Preview;
    bool _loadAssetBundlesFromStreamingAssets = false;
    Language _language = Language::English;
    bool _preferBots = false;
    bool _unitTests = false;
    Duvevoze::Common::LogLevel _logLevel = Duvevoze::Common::LogLevel::Info;
    bool _monitorHttpRequests = false;
    bool _writeHttpMonitorToLogFile = false;

    static void Describe(Engine::ClassBuilder<Bootstrap>& c);

    // --- Class-wide state -------------------------------------------------
    static bool IsRunningTests() { return _isRunningTests; }
    static bool LoadAssetBundlesFromStreamingAssets() { return _loadAssetBundlesFromStreamingAssets_; }
    static const std::string& EnvironmentUrl() { return _environmentUrl; }
    // The six names the "log" command accepts, in level order.
    static const std::vector<std::string>& LogLevelNames();
    // The minimum client version of each feature, in the table's order.
    static const Duvevoze::Client::Services::FeatureVersionTable& FeatureVersions();
    // Engine-side class set-up (assertions throw, the engine logger is
    // installed when no logger factory is); runs once, before the first wake-up.
    static void InitialiseClass();
    static void ResetForTests();

    // --- What the steps work out, for the providers -----------------------
    // The build settings in force (tests may set others before the wake-up).
    BuildPolicy& Policy() { return _policy; }
    // Step 6: the bundle word and build type of the device information.
    static constexpr const char* DeviceInfoBundle = "vuzezuv";
    static constexpr const char* DeviceInfoBuildType = "Production";
    // Step 8: "v4", or 32 fresh hexadecimal digits in test mode.
    const std::string& CacheVersionSuffix() const { return _cacheVersionSuffix; }
    // Steps 9 and 16: the user the services library starts with (a device user
    // record, set by the accounts' providers); empty when none.
    std::any InitialUser;
    // Step 12: the protocol-buffer model, set by the wire's provider; empty when none.
    std::any ProtoBufModel;
    // Step 15: the preview settings for the experiments service, when they apply.
    const std::optional<ExperimentsPreviewSettings>& ExperimentsSettings() const { return _experimentsSettings; }
    // Step 16: whether developer impersonation may be honoured (never in a release build).
    bool ImpersonationAllowed() const { return !_policy.ReleaseBuild; }
    // Step 17: the app version ("Version.Override" when set, else the
    // installed version) is at least 4.24.0.
    bool PusherEnabled() const { return _pusherEnabled; }
    static std::string AppVersionText();
    // Step 18: the request time-out (40 s, 180 s in test mode) and the limit.
    float RequestTimeoutSeconds() const { return _unitTests ? 180.0f : 40.0f; }
    static constexpr int MaxConcurrentApiRequests = 2;
    // Step 24: the object that carries the singletons.
    Engine::GameObject* SingletonsObject() const { return _singletons.Get(); }

    // --- Singletons ----------------------------------------------------------
    static bool ShouldInstantiateSingleton(const Engine::TypeInfo& candidate);
    void CreateSingletons();
    const std::vector<const Engine::TypeInfo*>& SkippedFeatureGatedSingletonTypes() const {
        return _skippedFeatureGatedSingletonTypes;
    }

    // --- Developer commands --------------------------------------------------
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;
    void SetTargetFps(int fps);
    void SetLogLevel(const std::string& newLevel);
    void SetVersion(const std::string& newVersion);
    void ResetVersion();
    void SetTimeScale(float timeScale);
    void DisableMultitouch();
    void CheckPusherStatus();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void RunStep(const WakeUpStepInfo& step);
    // The start-up's own part of a step; false: the step stops here (its providers do not run).
    bool RunCorePart(WakeUpStep step);
    void HandleFeaturesUpdated();

    static inline bool _isRunningTests = false;
    static inline bool _loadAssetBundlesFromStreamingAssets_ = false;
    static inline std::string _environmentUrl;

    BuildPolicy _policy = BuildPolicy::FromBuildSettings();
    std::string _cacheVersionSuffix;
    std::optional<ExperimentsPreviewSettings> _experimentsSettings;
    bool _pusherEnabled = false;
    Engine::Ref<Engine::GameObject> _singletons;
    std::vector<const Engine::TypeInfo*> _skippedFeatureGatedSingletonTypes;
    Duvevoze::Client::Services::DomainEventSubscription _onFeaturesUpdated;
};

// The registered-singleton classes in their fixed creation order (the one
// list; a class joins when its subsystem registers it with the engine's type
// registry under Bootstrap::SingletonLibrary).
const std::vector<std::string>& RegisteredSingletonClasses();

}  // namespace Zidavo::Client
