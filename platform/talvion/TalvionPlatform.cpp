/*
 * Runs the platform's start-up as a fixed sequence of steps on one persistent component, then
 * joins up answers that arrive later. Instance() creates the component, whose OnCreated builds the
 * managers (C1 to C16) and ends in InternalInitialize (I1 to I16). RunStep hands a step to its
 * registered providers, while Guarded keeps a throwing native call from stopping the sequence. The
 * device token, advertising id, remote configuration and user segments come in any order through
 * callbacks and routines. Stored values and flags such as _attributionWaitsForToken and
 * _remoteConfigLoaded decide when attribution and ad tracking go ahead.
 */
#include "platform/talvion/TalvionPlatform.h"

#include <algorithm>

#include "engine/World.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "platform/talvion/BackgroundWork.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TPMessages.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/UserSegmentManager.h"

namespace Talvion {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other translation units.
Engine::Ref<TalvionPlatform>& StaticInstance() {
    static Engine::Ref<TalvionPlatform> instance;
    return instance;
}

// An advertising id for a log line: its last four characters only (it
// identifies the device, and the log is a file). [dc:gaid-log-masked]
std::string MaskedId(const std::string& id) {
    // "abcdef12" becomes "...ef12". Texts of four characters or fewer stay whole, which keeps the
    // final answer "none" readable in the log.
    return id.size() <= 4 ? id : "..." + id.substr(id.size() - 4);
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because the unique_ptr members
// point to classes the header only forward-declares, and deleting them needs the complete types
// included above.
TalvionPlatform::TalvionPlatform() = default;

void TalvionPlatform::Describe(Engine::ClassBuilder<TalvionPlatform>& c) {
    // Native code addresses these methods by the registered text, so renaming a method must leave
    // its string as it is.
    c.Namespace("Talvion")
        .Method("OnMessageReceived", &TalvionPlatform::OnMessageReceived)
        .Method("VarnexDeviceTokenFailed", &TalvionPlatform::VarnexDeviceTokenFailed);
    DescribeNativeCallbacks(c);
}
TalvionPlatform::~TalvionPlatform() = default;

// The event is static and independent of the object, so a handler can be added before the platform
// exists. It has to be, to hear the first start-up: that raise happens inside Instance(), before
// the call returns.
PlatformEvent<>& TalvionPlatform::OnTalvionSDKInitComplete() {
    static PlatformEvent<> event;
    return event;
}

TalvionPlatform* TalvionPlatform::Existing() { return StaticInstance().Get(); }

// Forgets the component without destroying it, so an Instance() call in the same world can find it
// again. ShouldTrackInstall is static too and would otherwise carry over from one test to the
// next.
void TalvionPlatform::ResetForTests() {
    StaticInstance() = nullptr;
    OnTalvionSDKInitComplete().Clear();
    ShouldTrackInstall = true;
}

// Tries the remembered object, then one already in the world, and creates one last. A current
// world must exist, as its pointer is dereferenced without a check.
TalvionPlatform& TalvionPlatform::Instance() {
    if (TalvionPlatform* existing = Existing()) return *existing;
    Engine::World& world = *Engine::World::Current();
    TalvionPlatform* platform = world.FindObjectOfType<TalvionPlatform>(true);
    if (!platform) {
        Engine::GameObject& object = world.CreateObject(ObjectName);
        world.DontDestroyOnLoad(object);
        platform = &object.AddComponent<TalvionPlatform>();  // the start-up runs here
        StaticInstance() = platform;
    }
    StaticInstance() = platform;
    // On a newly created object this comes after the start-up has run, so a start-up step that
    // asks for the worker may still get null.
    BackgroundWork* worker = platform->GetComponent<BackgroundWork>();
    if (!worker) worker = &platform->GetGameObject().AddComponent<BackgroundWork>();
    platform->_backgroundWork = worker;
    return *platform;
}

BackgroundWork* TalvionPlatform::GetBackgroundWork() const {
    // The lookup result is cached in a mutable member. A null result is not final: the next call
    // looks again.
    if (!_backgroundWork) _backgroundWork = GetComponent<BackgroundWork>();
    return _backgroundWork.Get();
}

TalvionAds::AdsManager* TalvionPlatform::AdsManager() const { return _adsManager.Get(); }

// Providers run synchronously in list order and receive only the platform, so whatever a step
// needs must be stored in a member beforehand. A step without providers is logged and gets no
// milestone. Exceptions from a provider are not caught here.
void TalvionPlatform::RunStep(PlatformStep step) {
    const auto& providers = PlatformStepProviders::For(step);
    if (providers.empty()) {
        TPLogger::Log(std::string("TalvionPlatform: ") + std::string(InfoOf(step).Name) + " skipped (no " +
                      std::string(InfoOf(step).Service) + " yet)");
        return;
    }
    TPBenchmarker::Instance().MarkMilestone(InfoOf(step).Name);
    for (const auto& provider : providers) provider(*this);
}

// Catches std::exception and its descendants; other thrown types pass through. Work done before
// the throw stays done, and the rest of the call is skipped.
bool TalvionPlatform::Guarded(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        // The text itself is the key for logging once, so two call sites that share a text also
        // share a single warning.
        if (std::find(_failedNativeCalls.begin(), _failedNativeCalls.end(), what) == _failedNativeCalls.end()) {
            _failedNativeCalls.emplace_back(what);
            GetWorld().GetConsole().LogWarning(std::string("TalvionPlatform: native call ") + what +
                                               " failed: " + e.what());
        }
        return false;
    }
}

// The static instance is set before the first step, so a provider that calls Instance() gets this
// object instead of creating a second one. After an early return the instance stays set, and later
// Instance() calls do not repeat the start-up.
void TalvionPlatform::OnCreated() {
    Component::OnCreated();
    // C1
    StaticInstance() = this;
    if (!_backgroundWork) _backgroundWork = GetComponent<BackgroundWork>();
    // C2, C3
    _sdkConfig = TalvionPlatformConfig::LoadFromResources(GetWorld().GetResources());
    if (!_sdkConfig) {
        GetWorld().GetConsole().LogError(
            "TalvionPlatform has not been configured. Please choose Window/Talvion/Config Editor and paste your "
            "configuration string into the config window before attempting to use Talvion services.");
        return;
    }
    RunStep(PlatformStep::HelpManager);     // C4
    RunStep(PlatformStep::ErrorReporters);  // C5
    // InternalInitialize uses this manager without a null check, so it has to exist before C16,
    // and providers of C4 and C5 must not call Initialize().
    _userSegmentManager = std::make_unique<UserSegmentManager>(GetWorld());  // C6
    RunStep(PlatformStep::PlayerInfo);  // C7
    // C8
    Engine::GameObject& adsObject = GetWorld().CreateObject(TalvionAds::AdsManager::ObjectName);
    GetWorld().DontDestroyOnLoad(adsObject);
    _adsManager = &adsObject.AddComponent<TalvionAds::AdsManager>();
    RunStep(PlatformStep::Experiments);  // C9
    // C10: a freshly added component sets its defaults.
    _remoteConfig = GetComponent<TPRemoteConfig>();
    if (!_remoteConfig) _remoteConfig = &GetGameObject().AddComponent<TPRemoteConfig>();
    RunStep(PlatformStep::Heartbeat);                // C11
    RunStep(PlatformStep::RegisterMessageTemplate);  // C12
    RunStep(PlatformStep::PerformanceReporting);     // C13
    RunStep(PlatformStep::ManifestPermissions);      // C14
    // C15
    if (_sdkConfig->AppKey().empty()) {
        TPLogger::LogError(
            "The Talvion platform has not been configured. Please use the Talvion menu in the editor to configure "
            "it. Talvion integrations will not work until that's done.");
        return;
    }
    InternalInitialize();  // C16
}

void TalvionPlatform::Initialize(const std::string&) { InternalInitialize(); }

// Needs a valid configuration and the objects made in OnCreated. It may run more than once: each
// run calls the step providers and starts the three routines again.
void TalvionPlatform::InternalInitialize() {
    // I1
    if (!_sdkConfig || !_sdkConfig->IsValid()) {
        TPLogger::LogError(
            "Error parsing TalvionPlatform Config Key - please use the Talvion menu in the editor to properly "
            "configure the Talvion platform");
        return;
    }
    _isLeanplumActive = !_sdkConfig->LeanplumAppId().empty();  // I2
    const char* buildType = _sdkConfig->ProductionMode() ? "Production" : "Debug";  // I3
    GetWorld().GetConsole().Log(std::string("Talvion SDK is in buildType = [") + buildType + "]");
    RunStep(PlatformStep::Analytics);  // I4
    RunStep(PlatformStep::HelpDesk);   // I5
    // Cleared before the load is requested, so that a callback arriving during the call is not
    // overwritten afterwards.
    _remoteConfigLoaded = false;  // I6
    if (TPRemoteConfig* remote = _remoteConfig.Get())
        remote->LoadRemoteConfiguration(false, [this] { RemoteConfigurationLoaded(); });
    StartRoutine(CheckForGoogleAdInfo());  // I7
    // I8: Amazon device messaging.
    Guarded("isAdmAvailable/registerWithAdm", [this] {
        auto& bridge = GetWorld().GetNativeBridge();
        // Both calls share one guard, so if the availability check throws, registration is skipped
        // and the start-up moves on to I9.
        if (bridge.CallBool(ActivityClass, "isAdmAvailable")) bridge.Call(ActivityClass, "registerWithAdm");
    });
    StartRoutine(SetupDeferred());  // I9
    // I10: the re-raise handlers are ExperimentVariablesLoaded / ExperimentContentDownloaded.
    RunStep(PlatformStep::ExperimentsInit);  // I11
    StartRoutine(DeferredExperimentEvents());  // I12
    // I13 (an initialisation run again replaces its own handler)
    if (_segmentsSubscription) _userSegmentManager->OnSegmentJsonUpdated.Remove(*_segmentsSubscription);
    // The subscription comes before the request below, so even an immediate answer reaches the
    // handler. No request is sent while the stored user id is empty.
    _segmentsSubscription = _userSegmentManager->OnSegmentJsonUpdated.Add(
        [this](const std::string& json) { SegmentJsonUpdated(json); });
    if (!UserId().empty()) _userSegmentManager->UpdateSegmentJson(UserId(), _sdkConfig->VarnexKey());
    RunStep(PlatformStep::NativeServices);  // I14
    // Set before the event is raised, so a handler may call StartupComplete() straight away
    // without being refused.
    _internalInitComplete = true;           // I15
    OnTalvionSDKInitComplete().Raise();
    RunStep(PlatformStep::MessageTemplate);  // I16
}

// Attribution needs both this token and the advertising id, in either order. If the id came first,
// AttributeInstall has set the waiting flag and attribution starts here; if the token came first,
// AttributeInstall finds it stored and starts attribution itself.
void TalvionPlatform::ReceiveDeviceToken(const std::string& token) {
    _deviceToken = token;
    // The error reporters, then the experiment service (its provider), then the help desk.
    if (_errorReporters) _errorReporters->SetVarnexToken(token);
    RunStep(PlatformStep::DeviceToken);
    if (_helpManager) _helpManager->SetDeviceToken(token);
    if (_attributionWaitsForToken) {
        TPLogger::Log("TalvionPlatform.AttributeInstall - GAID & varnex device token ready. Initialize attribution [1]");
        InitializeAttribution(token);
    }
}

// Attribution is only given the empty token here: it is started by the
// install attribution, once the advertising id is known.
void TalvionPlatform::VarnexDeviceTokenFailed(const std::string&) {
    TPLogger::LogWarning("Talvionplatform - Varnex device_token error");
    // Emptied before the step, so its providers read the empty text. _deviceToken is left as it
    // was.
    _attributionToken.clear();
    RunStep(PlatformStep::AttributionDeviceToken);
}

void TalvionPlatform::InitializeAttribution(const std::string& token) {
    _attributionToken = token;
    RunStep(PlatformStep::Attribution);
}

// The flag turns true after the step's providers have run, so during the step RemoteConfigLoaded()
// still reports the earlier state.
void TalvionPlatform::RemoteConfigurationLoaded() {
    RunStep(PlatformStep::RemoteConfigLoaded);
    _remoteConfigLoaded = true;
    if (AdsManager()) AdsManager()->ConfigureAdTracking();
}

// If segments arrive before the remote configuration, they are only stored and passed to the
// providers, and RemoteConfigurationLoaded configures ad tracking later. If they arrive after it,
// ad tracking is configured again with the new segments in place.
void TalvionPlatform::SegmentJsonUpdated(const std::string& json) {
    _segmentJson = json;
    RunStep(PlatformStep::SegmentsUpdated);
    if (AdsManager() && _remoteConfigLoaded) AdsManager()->ConfigureAdTracking();
}

void TalvionPlatform::AddExperimentVariable(const std::string& variableName, const AnyValue& value) {
    // Without the experiment service the variable is dropped, not queued, so callers must wait
    // until the service is installed.
    if (auto* experiments = Experiments()) experiments->AddVariableOfKind(variableName, value);
}

AnyValue TalvionPlatform::GetVariableValue(const std::string& name) const {
    auto* experiments = Experiments();
    return experiments ? experiments->VariableValue(name) : AnyValue();
}

void TalvionPlatform::ExperimentVariablesLoaded() {
    // A signal nobody listens to is not marked as fired, which lets DeferredExperimentEvents
    // deliver it to handlers added in the meantime.
    if (!OnVariablesLoaded.HasHandlers()) return;
    _firedVariablesLoaded = true;
    OnVariablesLoaded.Raise();
}

void TalvionPlatform::ExperimentContentDownloaded() {
    if (!OnContentDownloaded.HasHandlers()) return;
    _firedContentDownloaded = true;
    OnContentDownloaded.Raise();
}

// Asks native code every 2 seconds, without a limit, until the id is no longer empty. An id or
// "none" ends the loop. On a repeated initialisation the id is already known, so the routine goes
// straight to AttributeInstall.
Engine::Routine TalvionPlatform::CheckForGoogleAdInfo() {
    auto& bridge = GetWorld().GetNativeBridge();
    while (_googlePlayAdId.empty()) {
        std::string id;
        bool limited = false;
        if (!Guarded("getGAID", [&] {
                id = bridge.CallString(SupportClass, "getGAID");
                limited = bridge.CallBool(SupportClass, "getLATEnabled");
            })) {
            // Also replaces an id that was read before the second call threw: if getGAID answers
            // but getLATEnabled fails, the result is still "none", with limited left false.
            id = "none";
            _gaidFailureReason = "native call failed";
        }
        if (id.empty()) {
            TPLogger::Log("TalvionPlatform.CheckForGooglAdInfo - GAID not available, waiting 2 seconds before retry");
            co_await Engine::WaitSeconds(2.0);
            continue;
        }
        _googlePlayAdId = id;
        _googlePlayLimitedAdTracking = limited;
        TPLogger::LogWarning("TalvionPlatform.CheckForGooglAdInfo - GAID value retrieved from native: " + MaskedId(id));
        if (id == "none") {
            // A reason already set by the failed call above is kept, and native code is asked only
            // when there is none.
            if (_gaidFailureReason.empty() &&
                !Guarded("getGaidFailureReason",
                         [&] { _gaidFailureReason = bridge.CallString(SupportClass, "getGaidFailureReason"); }))
                _gaidFailureReason = "native call failed";
            RunStep(PlatformStep::GaidFailure);
            TPLogger::LogWarning(
                "TalvionPlatform.CheckForGooglAdInfo - GAID retrieval failed, gaid_failure tracked Varnex with reason: " +
                _gaidFailureReason);
        }
    }
    AttributeInstall();
}

// Reached once the id is settled, even as "none". The TrackInstall step runs either way and does
// not wait for the device token.
void TalvionPlatform::AttributeInstall() {
    if (_deviceToken.empty()) {
        TPLogger::Log("TalvionPlatform.AttributeInstall - GAID ready, but waiting for device token");
        _attributionWaitsForToken = true;
    } else {
        TPLogger::Log("TalvionPlatform.AttributeInstall - GAID & varnex device token ready. Initialize attribution [2]");
        InitializeAttribution(_deviceToken);
    }
    RunStep(PlatformStep::TrackInstall);
}

// Waiting a frame lets the synchronous rest of InternalInitialize finish first. All native calls
// here share one guard, so a failure skips the remaining ones, but the help step still runs.
Engine::Routine TalvionPlatform::SetupDeferred() {
    co_await Engine::WaitFrame();
    auto& bridge = GetWorld().GetNativeBridge();
    Guarded("setEngineReady", [&] {
        if (!bridge.CallBool(ActivityClass, "isAdmAvailable")) {
            bridge.Call(GcmListenerClass, "setEngineReady");
            bridge.Call(NotificationReceiverClass, "setEngineReady");
        } else {
            bridge.Call(AdmHandlerClass, "setEngineReady");
        }
    });
    TPLogger::Log("TalvionPlatform.SetupDeferred - triggering HelpManager's InvokeHelpFromNotification");
    RunStep(PlatformStep::HelpFromNotification);
}

// The token step runs after one frame and the catch-up after a second, which gives game code time
// to add its handlers.
Engine::Routine TalvionPlatform::DeferredExperimentEvents() {
    co_await Engine::WaitFrame();
    RunStep(PlatformStep::DeferredExperimentToken);
    co_await Engine::WaitFrame();
    // The query is tested before it is called because invoking an empty std::function throws. The
    // event is raised only if no earlier signal reached a handler.
    if (AreVariablesLoaded && AreVariablesLoaded() && !_firedVariablesLoaded && OnVariablesLoaded.HasHandlers())
        OnVariablesLoaded.Raise();
    if (IsContentDownloaded && IsContentDownloaded() && !_firedContentDownloaded && OnContentDownloaded.HasHandlers())
        OnContentDownloaded.Raise();
}

// A call that comes too early is logged and forgotten, so the caller has to call again once
// initialisation is complete.
void TalvionPlatform::StartupComplete() {
    if (!_internalInitComplete) {
        TPLogger::LogError(
            "Talvion SDK initialization has not completed - please call this after your game has completely loaded");
        return;
    }
    RunStep(PlatformStep::StartupComplete);
}

bool TalvionPlatform::RegisterMessage(const std::string& messageName, const TPMessageArgs& args,
                                      TPMessageReceiver callback) {
    return TPMessages::Instance().RegisterMessage(messageName, args, std::move(callback));
}
void TalvionPlatform::ExecuteMessageAction(const std::string& actionName) {
    TPMessages::Instance().ExecuteMessageAction(actionName);
}
void TalvionPlatform::OnMessageReceived(const std::string& jsonData) { TPMessages::Instance().DispatchMessage(jsonData); }

void TalvionPlatform::UpdateHelpNotificationCount() {
    if (_helpManager) _helpManager->UpdateHelpNotificationCount();
}
void TalvionPlatform::ShowHelp() {
    if (_helpManager) _helpManager->ShowHelp();
}
void TalvionPlatform::ShowFAQ(const std::string& faqId) {
    if (_helpManager) _helpManager->ShowFAQ(faqId);
}
void TalvionPlatform::ShowFAQSection(const std::string& sectionFaqId) {
    if (_helpManager) _helpManager->ShowFAQSection(sectionFaqId);
}
void TalvionPlatform::UpdateHelpshiftMetadata() {
    if (_helpManager) _helpManager->UpdateHelpshiftMetadata();
}
void TalvionPlatform::CloseHelpshiftDialogue() {
    if (_helpManager) _helpManager->CloseHelpshiftDialogue();
}
// Metadata given before the help manager is installed is lost, not kept for later.
void TalvionPlatform::AddCustomHelpMetadata(const std::string& key, const std::string& val) {
    if (_helpManager) _helpManager->AddCustomHelpMetadata(key, val);
}
void TalvionPlatform::RemoveCustomHelpMetadata(const std::string& key) {
    if (_helpManager) _helpManager->RemoveCustomHelpMetadata(key);
}
void TalvionPlatform::AddCustomHelpTag(const std::string& tag) {
    if (_helpManager) _helpManager->AddCustomHelpTag(tag);
}
void TalvionPlatform::RemoveCustomHelpTag(const std::string& tag) {
    if (_helpManager) _helpManager->RemoveCustomHelpTag(tag);
}

std::string TalvionPlatform::PersistedPlayerLevel() const { return GetWorld().GetPrefs().GetString(PlayerLevelPrefKey); }
void TalvionPlatform::SetPersistedPlayerLevel(const std::string& level) {
    GetWorld().GetPrefs().SetString(PlayerLevelPrefKey, level);
    // Saved at once, so the level does not depend on a later save by other code.
    GetWorld().GetPrefs().Save();
}
std::string TalvionPlatform::UserEmail() const { return GetWorld().GetPrefs().GetString(EmailPrefKey); }
// Read from the preferences on each call, so an id stored after the start-up is seen by the next
// caller. I13 takes an empty text to mean that no user is known.
std::string TalvionPlatform::UserId() const { return GetWorld().GetPrefs().GetString(UserIdPrefKey); }
std::string TalvionPlatform::UserName() const { return GetWorld().GetPrefs().GetString(UsernamePrefKey); }

}  // namespace Talvion
