/*
 * Reports installs and player identity to the attribution SDK and remembers in prefs what was
 * already reported. Initialize checks and copies the tokens, counts the app open and starts the
 * SDK client; until that has succeeded, Ready makes the reporting calls drop their input. Device
 * token and user id go through SendIfChanged, which sends an event only for a value that differs
 * from the persisted one. The copies held in members go with the instance, while the prefs outlast
 * it.
 */
#include "analytics/AttributionWrapper.h"

#include <regex>

#include "engine/UrlEscape.h"
#include "engine/World.h"
#include "platform/NativeInfo.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

namespace {

std::unique_ptr<AttributionWrapper>& Slot() {
    static std::unique_ptr<AttributionWrapper> instance;
    return instance;
}

Engine::World* World() { return Engine::World::Current(); }

// A missing platform or configuration counts as not production, so events are then marked as
// sandbox.
bool ProductionMode() {
    const TalvionPlatform* platform = TalvionPlatform::Existing();
    return platform && platform->SDKConfig() && platform->SDKConfig()->ProductionMode();
}

}  // namespace

// Filled by position: the order must match the members of Config. All six are strings, so a
// swapped pair would still compile.
AttributionWrapper::Config AttributionWrapper::Config::From(const AttributionConfig& t) {
    return {t.AppToken, t.SetPropsToken, t.SetUserIdToken, t.GeneralRevenueToken, t.LoginToken, t.LevelUpToken};
}

AttributionWrapper& AttributionWrapper::Instance() {
    if (!Slot()) Slot() = std::make_unique<AttributionWrapper>();
    return *Slot();
}

// References taken from Instance earlier dangle after this. Prefs are not cleared, so a persisted
// device token or user id still counts as sent for the next instance.
void AttributionWrapper::ResetForTests() { Slot().reset(); }

std::vector<std::string> AttributionWrapper::AdjustLogLevelStrings() { return Sdk::AttributionSdk::LogLevelNames(); }

int AttributionWrapper::NumAppOpens() const {
    Engine::World* world = World();
    if (!world) return 0;
    auto& prefs = world->GetPrefs();
    const int opens = prefs.GetInt(AppOpenTimesKey, 0);
    // Writes the zero back, so the key exists in prefs after the first read, even though the
    // method is const.
    if (opens == 0) {
        prefs.SetInt(AppOpenTimesKey, 0);
        prefs.Save();
    }
    return opens;
}

void AttributionWrapper::SetNumAppOpens(int value) {
    if (Engine::World* world = World()) {
        world->GetPrefs().SetInt(AppOpenTimesKey, value);
        world->GetPrefs().Save();
    }
}

void AttributionWrapper::Initialize(const Config* config) {
    TPBenchmarker::Instance().MarkMilestone("AttributionWrapper.Initialize");
    // Tested before the configuration is looked at, so the tokens can't be replaced once the
    // client has started.
    if (isInitialized) return TPLogger::LogWarning("Attribution already initialized - ignoring");
    if (!config) return TPLogger::LogError("Trying to initialize Attribution with a null config.");
    if (!config->IsValid()) return TPLogger::LogError("Trying to initialize Attribution with an invalid config.");
    _config = *config;
    // Counted once the configuration is accepted, whether or not an SDK client is then found.
    SetNumAppOpens(NumAppOpens() + 1);
    AdjustInternalInitialize();
}

void AttributionWrapper::AdjustInternalInitialize() {
    if (!_config) return;
    if (isInitialized)
        return TPLogger::LogWarning("Attribution Tracking already initialized (AdjustInternalInitialize)");
    auto sdk = Sdk::AttributionSdk::Installed();
    if (!sdk) return;  // no client on this device: attribution stays not ready
    // The environment is fixed here at start, while BaseEvent asks ProductionMode again for each
    // event.
    sdk->Start({_config->adjustAppToken,
                ProductionMode() ? Sdk::AttributionEnvironment::Production : Sdk::AttributionEnvironment::Sandbox,
                Sdk::AttributionLogLevel::Error});
    // Set only after Start, so a device without a client stays uninitialised and a later
    // Initialize can try again.
    isInitialized = true;
    TPBenchmarker::Instance().MarkMilestone("AttributionWrapper.AdjustInternalInitialize - Adjust started");
}

// True also means that _config holds a value, which the trackers rely on when they dereference it.
// The editor case fails silently; the other two log a warning.
bool AttributionWrapper::Ready() const {
    // An editor session never reports installs.
    if (Engine::World* world = World(); world && !world->GetApplication().IsPlaying()) return false;
    if (!_config) {
        TPLogger::LogWarning("Attribution _config is null");
        return false;
    }
    if (!isInitialized) {
        TPLogger::LogWarning("Attribution Tracking not initialized");
        return false;
    }
    return true;
}

// Builds the event shared by the identity, login and level-up reports. It needs a current world,
// which it dereferences untested.
Sdk::AttributionEvent AttributionWrapper::BaseEvent(const std::string& token) const {
    using Zidavo::Client::NativeInfo;
    Sdk::AttributionEvent event(token);
    Engine::World& world = *World();
    event.AddCallbackParameter("sandbox", ProductionMode() ? "False" : "True");
    event.AddCallbackParameter("os", NativeInfo::GetOSName(true));
    event.AddCallbackParameter("device_brand", NativeInfo::GetDeviceBrand(world, true));
    event.AddCallbackParameter("device_model", NativeInfo::GetDeviceModel(world, true));
    event.AddCallbackParameter("package_name", NativeInfo::GetPackageName(world, true));
    event.AddCallbackParameter("mac_address", NativeInfo::GetMacAddress(world, true));
    // A version given through SetAppVersion wins over the native one. It is kept raw, so it is
    // escaped here.
    event.AddCallbackParameter("app_version",
                               _appVersion ? Engine::EscapeURL(*_appVersion) : NativeInfo::GetAppVersion(world, true));
    // User id and device token are left out until they are known.
    if (_userId) event.AddCallbackParameter("user_id", Engine::EscapeURL(*_userId));
    if (_deviceToken) event.AddCallbackParameter("device_token", Engine::EscapeURL(*_deviceToken));
    event.AddCallbackParameter("device_carrier", NativeInfo::GetDeviceCarrier(world, true));
    if (std::string imei = NativeInfo::GetIMEI(world, true); !imei.empty())
        event.AddCallbackParameter("imei", std::move(imei));
    event.AddCallbackParameter("serial", NativeInfo::GetSerialNumber(world, true));
    return event;
}

void AttributionWrapper::SendIfChanged(const std::string& value, std::optional<std::string>& kept,
                                       const char* prefKey, const std::string& eventToken, const char* storingLine,
                                       const char* sendingLine) {
    if (!Ready() || value.empty()) return;
    // Kept before the comparison, so later events carry the value even when it is not sent again,
    // and the event sent below already includes it.
    kept = value;
    auto& prefs = World()->GetPrefs();
    // With "abc" stored by an earlier run, "abc" stops here, while "xyz" is persisted and sent.
    if (prefs.GetString(prefKey, "") == value) return;
    TPLogger::Log(storingLine);
    // Saved before sending, so the value counts as reported even if no client is there to take the
    // event.
    prefs.SetString(prefKey, value);
    prefs.Save();
    // The event token is a deployment setting: named, never written out. [dc:attribution-tokens-unlogged]
    TPLogger::Log(sendingLine);
    if (auto sdk = Sdk::AttributionSdk::Installed()) sdk->TrackEvent(BaseEvent(eventToken));
}

void AttributionWrapper::SetVarnexDeviceToken(const std::string& deviceToken) {
    // The arguments are evaluated before SendIfChanged checks Ready, so a missing configuration
    // has to be handled here.
    SendIfChanged(deviceToken, _deviceToken, DeviceTokenKey, _config ? _config->adjustSetPropertiesToken : "",
                  "AttributionWrapper.SetVarnexDeviceToken - New install or updated device token, persisting it",
                  "AttributionWrapper.SetVarnexDeviceToken - sending Adjust SetProps event");
}

void AttributionWrapper::SetUserId(const std::string& userId) {
    const std::string storing = "AttributionWrapper.SetUserId - New install or updated User Id, persisting new value: " + userId;
    SendIfChanged(userId, _userId, UserIdKey, _config ? _config->adjustSetUserIdToken : "", storing.c_str(),
                  "AttributionWrapper.SetUserId - sending Adjust SetUserId event");
}

void AttributionWrapper::SetAppVersion(const std::string& appVersion) {
    // Sends nothing itself: the version travels with later events. One given before the wrapper is
    // ready is dropped.
    if (Ready()) _appVersion = appVersion;
}

bool AttributionWrapper::IsValidEmail(const std::string& address) {
    static const std::regex pattern(
        R"(^([\w\-]+)(\.[\w\-]+)*@((\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})|(([\w\-]+\.)+[A-Za-z]{2,4}))$)");
    return std::regex_match(address, pattern);
}

void AttributionWrapper::SetUserEmail(const std::string& userEmail) {
    // The address is only checked: it is neither stored nor sent.
    if (Ready() && !IsValidEmail(userEmail)) TPLogger::LogWarning("Invalid e-mail address: " + userEmail);
}

void AttributionWrapper::TrackNewAccountCreated() {
    if (!Ready()) return;
    auto& prefs = World()->GetPrefs();
    // The flag is in prefs, so it survives a restart and later calls stop here.
    if (prefs.GetInt(DidTrackNewAccountKey, 0) != 0) return;
    prefs.SetInt(DidTrackNewAccountKey, 1);
    prefs.Save();
}

void AttributionWrapper::TrackLogin(const std::string& loginType) {
    if (!Ready()) return;
    // IsValid does not require this token, so it can be empty even when the wrapper is ready. The
    // level-up token is treated the same way.
    if (_config->adjustLoginToken.empty())
        return TPLogger::LogWarning("Tried to track Login but adjustLoginToken is not configured");
    auto event = BaseEvent(_config->adjustLoginToken);
    event.AddCallbackParameter("login_type", Engine::EscapeURL(loginType));
    if (auto sdk = Sdk::AttributionSdk::Installed()) sdk->TrackEvent(std::move(event));
}

void AttributionWrapper::TrackLevelUp(const std::string& previousLevel, const std::string& newLevel) {
    if (!Ready()) return;
    if (_config->adjustLevelUpToken.empty())
        return TPLogger::LogWarning("Tried to track LevelUp but adjustLevelUpToken is not configured");
    auto event = BaseEvent(_config->adjustLevelUpToken);
    if (!previousLevel.empty()) event.AddCallbackParameter("prev_level", Engine::EscapeURL(previousLevel));
    if (!newLevel.empty()) event.AddCallbackParameter("new_level", Engine::EscapeURL(newLevel));
    if (auto sdk = Sdk::AttributionSdk::Installed()) sdk->TrackEvent(std::move(event));
}

void AttributionWrapper::TrackIap(const std::string&, const std::string&, int productPrice,
                                  const std::string& currencyCode) {
    if (!Ready() || !TrackIapWithAdjust || _config->adjustGeneralRevenueToken.empty() || currencyCode.empty()) return;
    // Made directly rather than by BaseEvent, so revenue carries no device or user parameters.
    Sdk::AttributionEvent event(_config->adjustGeneralRevenueToken);
    // The price is in hundredths: 499 becomes 4.99. Dividing by the integer 100 would give 4.
    event.SetRevenue(productPrice / 100.0, currencyCode);
    if (auto sdk = Sdk::AttributionSdk::Installed()) sdk->TrackEvent(std::move(event));
}

}  // namespace Talvion
