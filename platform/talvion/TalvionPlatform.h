#pragma once
// The platform object: one component on the persistent object
// "TalvionPlatform", found or created by the first Instance() (which runs the
// whole start-up inside that call). It holds the configuration record, the
// background worker, the ads component and the user segments, and raises the
// variables-loaded and content-downloaded notifications. Services that live
// above platform/ join its start-up through PlatformStepProviders.
//
// Native calls of the start-up are guarded: a failed call is logged once and
// the start-up goes on with its next step (a failed advertising-id call reads
// as the final "none").
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TalvionPlatformConfig.h"

namespace TalvionAds {
class AdsManager;
}

namespace Talvion {

class BackgroundWork;
class TPRemoteConfig;
class UserSegmentManager;

// Handlers in the order they were added; raising without handlers does nothing.
template <class... Args>
class PlatformEvent {
public:
    using Handler = std::function<void(Args...)>;
    std::size_t Add(Handler handler) {
        _handlers.emplace_back(++_next, std::move(handler));
        return _next;
    }
    void Remove(std::size_t id) { std::erase_if(_handlers, [id](const auto& h) { return h.first == id; }); }
    bool HasHandlers() const { return !_handlers.empty(); }
    void Raise(Args... args) const {
        auto handlers = _handlers;
        for (auto& [id, handler] : handlers) handler(args...);
    }
    void Clear() { _handlers.clear(); }

private:
    std::vector<std::pair<std::size_t, Handler>> _handlers;
    std::size_t _next = 0;
};

class TalvionPlatform : public Engine::Component {
    ENGINE_CLASS(TalvionPlatform, Engine::Component)
public:
    static constexpr const char* ObjectName = "TalvionPlatform";
    // The native classes the start-up calls.
    static constexpr const char* ActivityClass = "com.talvion.platform.TalvionEngineActivity";
    static constexpr const char* SupportClass = "com.talvion.platform.EngineSupport";
    static constexpr const char* GcmListenerClass = "com.talvion.platform.EngineGcmListenerService";
    static constexpr const char* AdmHandlerClass = "com.talvion.platform.EngineAdmMessageHandler";
    static constexpr const char* NotificationReceiverClass = "com.talvion.platform.TalvionNotificationReceiver";

    static constexpr const char* TotalPaymentsPrefKey = "TalvionProfile.P";
    static constexpr const char* PlayerLevelPrefKey = "TalvionProfile.Level";
    static constexpr const char* EmailPrefKey = "TalvionProfile.Email";
    static constexpr const char* FirstNamePrefKey = "TalvionProfile.FirstName";
    static constexpr const char* UserIdPrefKey = "TalvionProfile.UserId";
    static constexpr const char* UsernamePrefKey = "TalvionProfile.Username";

    // Native code reaches the object by message: OnMessageReceived and
    // VarnexDeviceTokenFailed, each with one text.
    static void Describe(Engine::ClassBuilder<TalvionPlatform>& c);

    // Finds or creates the object in the current world; the start-up has run
    // when it returns.
    static TalvionPlatform& Instance();
    // The platform object when it exists, without creating it.
    static TalvionPlatform* Existing();

    static inline bool ShouldTrackInstall = true;
    static PlatformEvent<>& OnTalvionSDKInitComplete();

    BackgroundWork* GetBackgroundWork() const;
    const TalvionPlatformConfig* SDKConfig() const { return _sdkConfig ? &*_sdkConfig : nullptr; }
    bool RemoteConfigLoaded() const { return _remoteConfigLoaded; }
    const std::string& DeviceToken() const { return _deviceToken; }
    const std::string& GooglePlayAdId() const { return _googlePlayAdId; }
    bool GooglePlayLimitedAdTracking() const { return _googlePlayLimitedAdTracking; }
    // Why the advertising id is "none", once it is.
    const std::string& GaidFailureReason() const { return _gaidFailureReason; }
    // The device token install attribution is given (empty after a native failure).
    const std::string& AttributionDeviceToken() const { return _attributionToken; }
    TalvionAds::AdsManager* AdsManager() const;
    TPRemoteConfig* RemoteConfig() const { return _remoteConfig.Get(); }
    UserSegmentManager* GetUserSegmentManager() const { return _userSegmentManager.get(); }
    bool IsLeanplumActive() const { return _isLeanplumActive; }
    bool InternalInitComplete() const { return _internalInitComplete; }
    const std::string& PushToken() const { return _pushToken; }
    void SetPushToken(std::string token) { _pushToken = std::move(token); }
    int HelpShiftNotificationCount = 0;
    // The last segment answer handed to the start-up's services.
    const std::string& SegmentJson() const { return _segmentJson; }

    std::string PersistedPlayerLevel() const;
    void SetPersistedPlayerLevel(const std::string& level);
    std::string UserEmail() const;
    std::string UserId() const;
    std::string UserName() const;

    PlatformEvent<> OnVariablesLoaded;
    PlatformEvent<> OnContentDownloaded;
    PlatformEvent<const std::string&> OnPushTokenReceived;

    // What the experiment service reports (its provider sets them): whether its
    // variables are loaded and its content downloaded.
    std::function<bool()> AreVariablesLoaded;
    std::function<bool()> IsContentDownloaded;
    // The experiment service's own signals, re-raised to the platform's listeners.
    void ExperimentVariablesLoaded();
    void ExperimentContentDownloaded();

    // The analytics service has a device token (at start, after registration).
    void ReceiveDeviceToken(const std::string& token);
    // The analytics service forgets its stored state (its step sets the handler).
    std::function<void()> UninstallAnalyticsHandler;
    void UninstallAnalytics() {
        if (UninstallAnalyticsHandler) UninstallAnalyticsHandler();
    }
    // Native code failed to obtain the analytics device token.
    void VarnexDeviceTokenFailed(const std::string& errorMsg);
    // The remote SDK configuration has called back.
    void RemoteConfigurationLoaded();
    void SegmentJsonUpdated(const std::string& json);
    void AttributeInstall();

    // Runs the initialisation again (the argument is not used).
    void Initialize(const std::string& appConfigKey);
    void StartupComplete();
    // The native entry point of registered messages.
    void OnMessageReceived(const std::string& jsonData);

    // Test seam: the object's static singleton forgotten, every handler of the
    // start-up's static event removed.
    static void ResetForTests();

    TalvionPlatform();
    ~TalvionPlatform() override;

protected:
    void OnCreated() override;

private:
    void InternalInitialize();
    void RunStep(PlatformStep step);
    // Runs a native call; a failure is logged once per call site and answers false.
    bool Guarded(const char* what, const std::function<void()>& call);
    Engine::Routine CheckForGoogleAdInfo();
    Engine::Routine SetupDeferred();
    Engine::Routine DeferredExperimentEvents();
    void InitializeAttribution(const std::string& token);

    std::optional<TalvionPlatformConfig> _sdkConfig;
    std::unique_ptr<UserSegmentManager> _userSegmentManager;
    std::optional<std::size_t> _segmentsSubscription;
    Engine::Ref<TPRemoteConfig> _remoteConfig;
    Engine::Ref<TalvionAds::AdsManager> _adsManager;
    mutable Engine::Ref<BackgroundWork> _backgroundWork;
    std::string _deviceToken;
    std::string _pushToken;
    std::string _googlePlayAdId;
    std::string _gaidFailureReason;
    std::string _segmentJson;
    std::string _attributionToken;
    bool _googlePlayLimitedAdTracking = false;
    bool _isLeanplumActive = false;
    bool _firedVariablesLoaded = false;
    bool _firedContentDownloaded = false;
    bool _remoteConfigLoaded = false;
    bool _internalInitComplete = false;
    bool _attributionWaitsForToken = false;
    std::vector<std::string> _failedNativeCalls;
};

}  // namespace Talvion
