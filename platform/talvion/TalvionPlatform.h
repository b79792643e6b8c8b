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
// as the final "none"). [dc:platform-native-calls-guarded]
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/talvion/ExperimentPort.h"
#include "platform/talvion/AndroidManifestPermission.h"
#include "platform/talvion/TrackingPort.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TPMessages.h"
#include "platform/talvion/TalvionPlatformConfig.h"

namespace TalvionAds {
class AdsManager;
}

namespace Talvion {

class BackgroundWork;
class ErrorReporterManager;
class HelpManager;
class PlayerInfoManager;
class TPRemoteConfig;
class UserSegmentManager;


// An absolute URI of a deep link, split into its parts.
struct DeepLinkUri {
    std::string Text, Scheme, Host, AbsolutePath, Query;
    DeepLinkOrigin Origin = DeepLinkOrigin::Internal;
    // Absent (with the reason) unless the text is an absolute URI.
    static std::optional<DeepLinkUri> Parse(const std::string& text, std::string* failure = nullptr);
};

// Handlers in the order they were added; raising without handlers does nothing.
// Main thread only; a raise calls a copy, so a handler may add or remove
// others. [dc:platform-events-main-thread]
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
    static void DescribeNativeCallbacks(Engine::ClassBuilder<TalvionPlatform>& c);

    // Finds or creates the object in the current world; the start-up has run
    // when it returns.
    static TalvionPlatform& Instance();
    // The platform object when it exists, without creating it.
    static TalvionPlatform* Existing();

    static inline bool ShouldTrackInstall = true;
    static PlatformEvent<>& OnTalvionSDKInitComplete();

    BackgroundWork* GetBackgroundWork() const;
    const TalvionPlatformConfig* SDKConfig() const { return _sdkConfig ? &*_sdkConfig : nullptr; }
    // The configuration's bundle id for builds off the phone (empty without a configuration).
    std::string NonMobileBundleId() const { return _sdkConfig ? _sdkConfig->NonMobileBundleId() : std::string(); }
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
    // --- The services the start-up creates (its providers install them) -----
    PlayerInfoManager* GetPlayerInfoManager() const { return _playerInfo.get(); }
    void SetPlayerInfoManager(std::unique_ptr<PlayerInfoManager> manager);
    HelpManager* GetHelpManager() const { return _helpManager.get(); }
    void SetHelpManager(std::unique_ptr<HelpManager> manager);
    ErrorReporterManager* ErrorReporters() const { return _errorReporters.get(); }
    void SetErrorReporters(std::unique_ptr<ErrorReporterManager> manager);
    // The tracking calls the services inside platform/ use (installed by the
    // analytics layer); without them nothing is tracked.
    void SetTracking(std::shared_ptr<IPlatformTracking> tracking) { _tracking = std::move(tracking); }
    IPlatformTracking* Tracking() const { return _tracking.get(); }
    void TrackCustomEvent(const std::string& eventName, const AnyValue& extras);
    // The ad-targeting map of the player-info manager (empty without it).
    AnyValue AdAGL() const;

    // --- Native callbacks: push token, payloads, deep links, help desk count,
    // permissions (native code sends these by name with one text) ---------
    void HandleNativePushTokenReceived(const std::string& token);
    void HandleNativeRemoteNotificationData(const std::string& notificationDataJson);
    void HandleNativeLocalNotificationData(const std::string& notificationDataJson);
    void HandleNativeNotificationReceived(const std::string& notificationPayload);
    // Marks its link external (it may come from any app or web page).
    void HandleNativeOpenUrl(const std::string& uriString);
    void didReceiveNotificationCount(const std::string& count);
    void OnPermissionGranted(const std::string& permission);
    void OnPermissionDeniedShowRationale(const std::string& permission);
    void OnPermissionDenied(const std::string& permission);
    std::optional<std::string> NotificationRegistrationId() const { return std::nullopt; }
    // Help-desk events, the native crash report and the experiment service's
    // interstitials, each tracked as a custom event.
    void helpshiftSessionBegan(const std::string&);
    void helpshiftSessionEnded(const std::string&);
    void newConversationStarted(const std::string&);
    void userRepliedToConversation(const std::string& s);
    void userCompletedCustomerSatisfactionSurvey(const std::string& s);
    void updateMetaData();
    void HandleNativeCrashReport(const std::string& data);
    void TrackInterstitial(const std::string& jsonString);

    void SetReadyForRemoteNotificationData();
    void SetReadyForDeepLinks();
    Engine::Routine ServicePendingDeepLinkRequests();
    std::size_t NumPendingDeepLinks() const { return _pendingDeepLinkRequests ? _pendingDeepLinkRequests->size() : 0; }
    // The payload of each kind held until its listener is ready (absent when none waits).
    const std::optional<AnyValue>& PendingRemoteNotificationData() const { return _pendingRemoteNotificationData; }
    const std::optional<AnyValue>& PendingLocalNotificationData() const { return _pendingLocalNotificationData; }
    const std::optional<AnyValue>& PendingNotificationReceivedData() const { return _pendingNotificationReceivedData; }

    void SetNotificationsSoundEnabled(bool isEnabled);
    void ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown);
    void ClearLocalPushNotifications();
    void TryToApproveNotifications(bool silent);
    void RequestAppReview();
    bool CheckPermission(DangerousAndroidPermission permission);
    void RequestPermission(DangerousAndroidPermission permission, PermissionCallback permitted,
                           PermissionCallback notPermittedShowRationale, PermissionCallback notPermitted);
    void ShowAppInfo();

    PlatformEvent<const AnyValue&> OnRemoteNotificationDataReceived;
    PlatformEvent<const AnyValue&> OnLocalNotificationDataReceived;
    PlatformEvent<const AnyValue&> OnNotificationReceived;
    PlatformEvent<const DeepLinkUri&> OnDeepLinkRequested;
    PlatformEvent<int> OnHelpNotificationCountReceived;

    // The experiment service (its provider installs it at the experiments step;
    // absent before and in a platform without it).
    IExperimentService* Experiments() const { return _experiments.Get(); }
    void SetExperiments(IExperimentService* service) { _experiments = service; }
    // Pass-through to the experiment service: a remote variable of the
    // default's kind, and a defined variable's value (null without the service).
    void AddExperimentVariable(const std::string& variableName, const AnyValue& value);
    AnyValue GetVariableValue(const std::string& name) const;
    // Pass-through to the help desk (nothing happens before its manager exists).
    void UpdateHelpNotificationCount();
    void ShowHelp();
    void ShowFAQ(const std::string& faqId);
    void ShowFAQSection(const std::string& sectionFaqId);
    void UpdateHelpshiftMetadata();
    void CloseHelpshiftDialogue();
    void AddCustomHelpMetadata(const std::string& key, const std::string& val);
    void RemoveCustomHelpMetadata(const std::string& key);
    void AddCustomHelpTag(const std::string& tag);
    void RemoveCustomHelpTag(const std::string& tag);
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
    // Native messages, through the message registry: a named message with the
    // description of its arguments, and the run of an action of the message on show.
    bool RegisterMessage(const std::string& messageName, const TPMessageArgs& args, TPMessageReceiver callback);
    void ExecuteMessageAction(const std::string& actionName);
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
    // A native payload: a JSON object raised to its event's handlers or held;
    // anything else logged and dropped. Tracks the opening when `openedType` is given.
    std::optional<AnyValue> ReceivePayload(const std::string& json, const char* what, const char* openedType,
                                           PlatformEvent<const AnyValue&>& event, std::optional<AnyValue>& held);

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
    Engine::Ref<IExperimentService> _experiments;
    std::unique_ptr<PlayerInfoManager> _playerInfo;
    std::unique_ptr<HelpManager> _helpManager;
    std::unique_ptr<ErrorReporterManager> _errorReporters;
    std::shared_ptr<IPlatformTracking> _tracking;
    std::optional<AnyValue> _pendingRemoteNotificationData, _pendingLocalNotificationData,
        _pendingNotificationReceivedData;
    std::optional<std::vector<DeepLinkUri>> _pendingDeepLinkRequests = std::vector<DeepLinkUri>();
};

}  // namespace Talvion
