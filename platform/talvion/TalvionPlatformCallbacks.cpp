// The platform object's native callbacks and the operations around them:
// push token, notification payloads held until the game listens, deep links
// queued until the deep-link manager is ready, the help-desk unread count,
// runtime permissions, local notifications, and the services it owns.
#include <charconv>
#include <cmath>

#include "engine/World.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/NativeServices.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformEnums.h"

namespace Talvion {

namespace {

// The first character must be a letter and later ones may also be digits, '+', '-' or '.', so "a9"
// passes and "9a" fails. The casts matter because isalpha and isdigit are undefined for a negative
// char.
bool SchemeCharacter(char c, bool first) {
    if (std::isalpha(static_cast<unsigned char>(c))) return true;
    return !first && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
}

// A payload from native code: a JSON object, or absent.
std::optional<AnyValue> PayloadObject(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing into the native callback. Valid JSON of another kind, such as "[1]" or "5", is
    // refused as well.
    AnyValue value = AnyValue::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// A string is returned without its quotes and anything else as its JSON text: 5 becomes "5" and a
// JSON null becomes "null", a result TrackInterstitial tests for.
std::string CallbackTextOf(const AnyValue& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

std::optional<DeepLinkUri> DeepLinkUri::Parse(const std::string& text, std::string* failure) {
    auto fail = [failure](const char* why) -> std::optional<DeepLinkUri> {
        if (failure) *failure = why;
        return std::nullopt;
    };
    const std::size_t colon = text.find(':');
    if (text.empty() || colon == std::string::npos || colon == 0) return fail("Invalid URI: The format of the URI could not be determined.");
    for (std::size_t i = 0; i < colon; ++i)
        if (!SchemeCharacter(text[i], i == 0)) return fail("Invalid URI: The URI scheme is not valid.");
    // The loop variable is unsigned, so bytes from 0x80 up, as in raw UTF-8 text, pass this test
    // instead of comparing as negative numbers.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return fail("Invalid URI: The URI contains a blank or control character.");
    DeepLinkUri uri;
    uri.Text = text;
    uri.Scheme = text.substr(0, colon);
    std::string rest = text.substr(colon + 1);
    // The fragment has to go before the query is looked for: in "a:b#c?d" the '?' belongs to the
    // fragment, and Query stays empty.
    if (const std::size_t hash = rest.find('#'); hash != std::string::npos) rest.erase(hash);
    if (const std::size_t q = rest.find('?'); q != std::string::npos) {
        // Query keeps its leading '?'; it is empty when the link has none.
        uri.Query = rest.substr(q);
        rest.erase(q);
    }
    // Only a "//" introduces a host. "game:shop" is accepted with an empty Host and the path
    // "shop", so a caller that needs a host must check for one, as UpdateAppViewModel does.
    if (rest.starts_with("//")) {
        rest.erase(0, 2);
        const std::size_t slash = rest.find('/');
        // Without a slash the count is npos and the whole rest becomes the host. A port is not
        // split off: "//shop:80/x" gives the Host "shop:80".
        uri.Host = rest.substr(0, slash);
        if (uri.Host.empty()) return fail("Invalid URI: The hostname could not be parsed.");
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    } else if (rest.empty()) {
        // Reached by "game:" and also by "game:?id=5", since the query has already been removed.
        return fail("Invalid URI: The format of the URI could not be determined.");
    }
    uri.AbsolutePath = rest;
    return uri;
}

// The methods native code calls back are exactly those registered here by
// name: the registration marks them, as no attribute can on a C++ method.
// [dc:native-callback-marker]
void TalvionPlatform::DescribeNativeCallbacks(Engine::ClassBuilder<TalvionPlatform>& c) {
    // The quoted name is what gets registered, so renaming a C++ method must leave its string as
    // the native side knows it.
    c.Method("HandleNativePushTokenReceived", &TalvionPlatform::HandleNativePushTokenReceived)
        .Method("HandleNativeRemoteNotificationData", &TalvionPlatform::HandleNativeRemoteNotificationData)
        .Method("HandleNativeLocalNotificationData", &TalvionPlatform::HandleNativeLocalNotificationData)
        .Method("HandleNativeNotificationReceived", &TalvionPlatform::HandleNativeNotificationReceived)
        .Method("HandleNativeOpenUrl", &TalvionPlatform::HandleNativeOpenUrl)
        .Method("didReceiveNotificationCount", &TalvionPlatform::didReceiveNotificationCount)
        .Method("OnPermissionGranted", &TalvionPlatform::OnPermissionGranted)
        .Method("OnPermissionDeniedShowRationale", &TalvionPlatform::OnPermissionDeniedShowRationale)
        .Method("OnPermissionDenied", &TalvionPlatform::OnPermissionDenied)
        .Method("HandleNativeCrashReport", &TalvionPlatform::HandleNativeCrashReport)
        .Method("helpshiftSessionBegan", &TalvionPlatform::helpshiftSessionBegan)
        .Method("helpshiftSessionEnded", &TalvionPlatform::helpshiftSessionEnded)
        .Method("newConversationStarted", &TalvionPlatform::newConversationStarted)
        .Method("userRepliedToConversation", &TalvionPlatform::userRepliedToConversation)
        .Method("userCompletedCustomerSatisfactionSurvey", &TalvionPlatform::userCompletedCustomerSatisfactionSurvey)
        .Method("updateMetaData", &TalvionPlatform::updateMetaData)
        .Method("TrackInterstitial", &TalvionPlatform::TrackInterstitial);
}

// --- Owned services and the tracking port ------------------------------------

void TalvionPlatform::SetPlayerInfoManager(std::unique_ptr<PlayerInfoManager> manager) { _playerInfo = std::move(manager); }
// Takes ownership and destroys the manager held before. While none is set, help-desk payloads are
// still delivered or held as remote notifications, but no help manager receives them.
void TalvionPlatform::SetHelpManager(std::unique_ptr<HelpManager> manager) { _helpManager = std::move(manager); }
void TalvionPlatform::SetErrorReporters(std::unique_ptr<ErrorReporterManager> manager) {
    _errorReporters = std::move(manager);
}

// The shared route for this class's custom events. Without a tracking port the event is dropped,
// not queued for later.
void TalvionPlatform::TrackCustomEvent(const std::string& eventName, const AnyValue& extras) {
    if (_tracking) _tracking->TrackCustomEvent(eventName, extras);
}

// Without a player info manager the result is an empty JSON object, not null.
AnyValue TalvionPlatform::AdAGL() const { return _playerInfo ? _playerInfo->GetAGL() : AnyValue::object(); }

// --- Push token and payloads ----------------------------------------------------

void TalvionPlatform::HandleNativePushTokenReceived(const std::string& token) {
    GetWorld().GetConsole().Log("TalvionPlatform received a native push token");
    // An empty token leaves the last good one in place and raises nothing.
    if (token.empty()) return;
    // Stored before the event, so a handler that reads the platform's token already finds the new
    // one.
    _pushToken = token;
    OnPushTokenReceived.Raise(token);
}

void TalvionPlatform::HandleNativeRemoteNotificationData(const std::string& json) {
    // The payload is delivered or held first, and one whose origin is "helpshift" then goes to the
    // help manager too. The order of the conditions matters: the payload must be known to exist
    // before it is searched.
    if (auto payload = ReceivePayload(json, "remote notification data", "remote", OnRemoteNotificationDataReceived,
                                      _pendingRemoteNotificationData);
        payload && payload->contains("origin") && CallbackTextOf((*payload)["origin"]) == "helpshift" && _helpManager)
        _helpManager->SetPendingHelpData(*payload);
}

void TalvionPlatform::HandleNativeLocalNotificationData(const std::string& json) {
    ReceivePayload(json, "local notification data", "local", OnLocalNotificationDataReceived, _pendingLocalNotificationData);
}

void TalvionPlatform::HandleNativeNotificationReceived(const std::string& json) {
    // The null type keeps this payload from being tracked as a notification open, unlike the
    // remote and local kinds.
    ReceivePayload(json, "notification payload", nullptr, OnNotificationReceived, _pendingNotificationReceivedData);
}

// Shared by the three notification callbacks. The event and the held slot must be the same pair
// that SetReadyForRemoteNotificationData uses, or a held payload would reach the wrong listeners.
// The parsed payload is returned so the caller can inspect it whether it was delivered or held;
// unreadable text returns nothing and leaves the slot as it was.
std::optional<AnyValue> TalvionPlatform::ReceivePayload(const std::string& json, const char* what,
                                                        const char* openedType, PlatformEvent<const AnyValue&>& event,
                                                        std::optional<AnyValue>& held) {
    auto payload = PayloadObject(json);
    if (!payload) {
        TPLogger::Log(std::string("Ignoring ") + what +
                      " because it can't be parsed as a dictionary from json. This isn't necessarily a problem. Data "
                      "received was: [" + json + "].");
        return std::nullopt;
    }
    // The open is counted on arrival with the original text, so a payload that waits in its slot
    // is not counted again when delivered.
    if (openedType && _tracking) _tracking->TrackNotificationOpen(openedType, json);
    if (event.HasHandlers()) event.Raise(*payload);
    else held = *payload;  // the latest of its kind waits for a listener
    return payload;
}

// A payload with no listener yet stays in its slot, so this can be called again once more handlers
// have subscribed.
void TalvionPlatform::SetReadyForRemoteNotificationData() {
    auto deliver = [](std::optional<AnyValue>& held, PlatformEvent<const AnyValue&>& event) {
        if (!held || !event.HasHandlers()) return;
        // The slot is emptied before the handlers run. A handler that calls back into this method
        // then can't deliver the same payload twice, and one newly held during the event isn't
        // wiped afterwards.
        AnyValue payload = std::move(*held);
        held.reset();
        event.Raise(payload);
    };
    deliver(_pendingRemoteNotificationData, OnRemoteNotificationDataReceived);
    deliver(_pendingLocalNotificationData, OnLocalNotificationDataReceived);
    deliver(_pendingNotificationReceivedData, OnNotificationReceived);
}

// --- Deep links ----------------------------------------------------------------------

void TalvionPlatform::HandleNativeOpenUrl(const std::string& uriString) {
    std::string failure;
    std::optional<DeepLinkUri> uri = DeepLinkUri::Parse(uriString, &failure);
    if (!uri) {
        TPLogger::LogWarning("Failed to parse deep link uri [" + uriString + "]: " + failure);
        return;
    }
    // Parse does not set the origin; it is marked here because the link came in through the native
    // callback.
    uri->Origin = DeepLinkOrigin::External;
    // Held links queue up in order of arrival, whereas a notification slot keeps just the latest.
    // The queue exists only until SetReadyForDeepLinks removes it.
    if (OnDeepLinkRequested.HasHandlers()) OnDeepLinkRequested.Raise(*uri);
    else if (_pendingDeepLinkRequests) _pendingDeepLinkRequests->push_back(std::move(*uri));
}

// Takes effect once: the first call removes the queue and later calls return at the check below.
void TalvionPlatform::SetReadyForDeepLinks() {
    if (!_pendingDeepLinkRequests) return;
    std::vector<DeepLinkUri> held = std::move(*_pendingDeepLinkRequests);
    _pendingDeepLinkRequests.reset();  // from now on a link nobody listens to is lost
    // The queue is already gone here, so without a handler the held links are dropped as well.
    if (!OnDeepLinkRequested.HasHandlers()) return;
    for (const DeepLinkUri& uri : held) OnDeepLinkRequested.Raise(uri);
}

Engine::Routine TalvionPlatform::ServicePendingDeepLinkRequests() {
    // The one-frame wait gives listeners time to subscribe; one that subscribes after the queue is
    // released misses the held links.
    co_await Engine::WaitFrame();
    SetReadyForDeepLinks();
}

// --- Help-desk count ------------------------------------------------------------------

void TalvionPlatform::didReceiveNotificationCount(const std::string& count) {
    int n = 0;
    // The whole text must be one int. "12" gives 12, while "12a", " 12", "+3" and a number too
    // large for int are refused, leaving the previous count and raising no event.
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (count.empty() || ec != std::errc() || end != count.data() + count.size()) return;
    HelpShiftNotificationCount = n;
    OnHelpNotificationCountReceived.Raise(n);
}

// --- Notifications and app review -------------------------------------------------

// The settings screen and the start-up call this; a host without the native
// receiver warns once and the caller goes on with its change.
// [dc:notification-sound-call-guarded]
void TalvionPlatform::SetNotificationsSoundEnabled(bool isEnabled) {
    Guarded("setNotificationSoundEnabled", [&] {
        GetWorld().GetNativeBridge().Call(NotificationReceiverClass, "setNotificationSoundEnabled", false, {isEnabled});
    });
}

void TalvionPlatform::ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown) {
    NativeServices::Instance().ScheduleLocalPushNotification(msg, secondsUntilShown);
    // The event records the scheduling, not the moment the notification appears.
    TrackCustomEvent("sys.notification_scheduled", AnyValue{{"notification_payload", msg}, {"notification_type", TalvionPlatformConstants::NotificationTypeLocal}});
}

void TalvionPlatform::ClearLocalPushNotifications() { NativeServices::Instance().ClearLocalPushNotifications(); }
void TalvionPlatform::TryToApproveNotifications(bool silent) { NativeServices::Instance().TryToApproveNotifications(silent); }
void TalvionPlatform::RequestAppReview() { NativeServices::Instance().RequestAppReview(); }

// --- Permissions ----------------------------------------------------------------------

bool TalvionPlatform::CheckPermission(DangerousAndroidPermission permission) {
    return AndroidManifestPermission::IsPermitted(permission);
}

void TalvionPlatform::RequestPermission(DangerousAndroidPermission permission, PermissionCallback permitted,
                                        PermissionCallback notPermittedShowRationale, PermissionCallback notPermitted) {
    const std::string name(PermissionName(permission));
    // With the permission already held, the callback runs before this method returns, no dialogue
    // event is tracked, and the two refusal callbacks are discarded.
    if (CheckPermission(permission)) {
        TPLogger::Log("Already has permission " + name);
        if (permitted) permitted(name);
        return;
    }
    // Tracked ahead of the request so that "display" precedes the "accept" or "decline" event its
    // answer brings.
    if (_tracking) _tracking->TrackOsDialogueInteraction("permission", "display", name);
    AndroidManifestPermission::RequestPermission(permission, std::move(permitted), std::move(notPermittedShowRationale),
                                                 std::move(notPermitted));
}

void TalvionPlatform::ShowAppInfo() {
    AndroidManifestPermission::ShowAppInfo();
    if (_tracking) _tracking->TrackOsDialogueInteraction("permission", "display", "AppInfo");
}

// This and the two refusal callbacks follow one pattern: the answer goes to the permission
// component if the platform object has one, then it is tracked. Tracking does not depend on the
// component being there.
void TalvionPlatform::OnPermissionGranted(const std::string& permission) {
    if (auto* manifest = GetComponent<AndroidManifestPermission>()) manifest->OnPermissionGranted(permission);
    if (_tracking) _tracking->TrackOsDialogueInteraction("permission", "accept", permission);
}

void TalvionPlatform::OnPermissionDeniedShowRationale(const std::string& permission) {
    if (auto* manifest = GetComponent<AndroidManifestPermission>()) manifest->OnPermissionDeniedShowRationale(permission);
    // This context of "decline can show rationale" keeps a refusal that still allows an
    // explanation apart from the plain "decline" below.
    if (_tracking) _tracking->TrackOsDialogueInteraction("permission", "decline can show rationale", permission);
}

void TalvionPlatform::OnPermissionDenied(const std::string& permission) {
    if (auto* manifest = GetComponent<AndroidManifestPermission>()) manifest->OnPermissionDenied(permission);
    if (_tracking) _tracking->TrackOsDialogueInteraction("permission", "decline", permission);
}

// --- Help-desk events, crash reports, interstitials -------------------------------

void TalvionPlatform::helpshiftSessionBegan(const std::string&) { TrackCustomEvent("helpshift", {{"faq_opened", true}}); }
// The text from native code is ignored; the doubled braces build the object {"faq_closed": true},
// the key itself telling what happened.
void TalvionPlatform::helpshiftSessionEnded(const std::string&) { TrackCustomEvent("helpshift", {{"faq_closed", true}}); }
void TalvionPlatform::newConversationStarted(const std::string&) {
    TrackCustomEvent("helpshift", {{"unique_conversation_started", true}});
}

void TalvionPlatform::userRepliedToConversation(const std::string& s) {
    // Both sentences must match exactly, including case. Any other reply counts as
    // "user_responded", and the reply's text is not put into the event.
    if (s == "User accepted the solution") TrackCustomEvent("helpshift", {{"accepted_resolution", true}});
    else if (s == "User rejected the solution") TrackCustomEvent("helpshift", {{"rejected_resolution", true}});
    else TrackCustomEvent("helpshift", {{"user_responded", true}});
}

// A rating converts as a whole number; one that is none tracks nothing.
// [dc:native-payload-unreadable]
void TalvionPlatform::userCompletedCustomerSatisfactionSurvey(const std::string& s) {
    auto survey = PayloadObject(s);
    if (!survey || !survey->contains("rating")) return;
    const AnyValue& rating = (*survey)["rating"];
    int score = 0;
    if (rating.is_number_integer()) {
        score = rating.get<int>();
    } else if (rating.is_number()) {
        // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
        score = static_cast<int>(std::nearbyint(rating.get<double>()));  // half to even, as the conversion does
    } else {
        // Handles ratings sent as text: "4" gives 4, but "4.5" is refused because parsing stops at
        // the point. A boolean or null becomes a word here and is refused too.
        const std::string text = CallbackTextOf(rating);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), score);
        if (ec != std::errc() || end != text.data() + text.size()) return;  // not a number: nothing to report
    }
    TrackCustomEvent("helpshift", {{"survey_score", score}});
}

void TalvionPlatform::updateMetaData() { UpdateHelpshiftMetadata(); }

void TalvionPlatform::HandleNativeCrashReport(const std::string& data) {
    // The report is passed on as received, without being parsed.
    TrackCustomEvent("client_crash", {{"stacktrace", data}, {"type", "native"}});
}

// Copies three known keys from the message and ignores the rest. A value that is missing, empty or
// null is left out, so {"interstitial_type": "offer", "interstitial_info": null} yields just the
// type; a number is sent as text.
void TalvionPlatform::TrackInterstitial(const std::string& jsonString) {
    auto message = PayloadObject(jsonString);
    if (!message) {  // nothing to read the interstitial from: nothing is tracked [dc:native-payload-unreadable]
        GetWorld().GetConsole().LogError("TrackInterstitial: the message is not a JSON object");
        return;
    }
    AnyValue extras = AnyValue::object();
    for (const char* key : {"interstitial_type", "interstitial_action", "interstitial_info"})
        if (message->contains(key))
            if (std::string text = CallbackTextOf((*message)[key]); !text.empty() && text != "null") extras[key] = text;
    // Sent even when none of the keys had a value; the experiment service, if there is one, then
    // gets the same extras.
    TrackCustomEvent("leanplum", extras);
    if (IExperimentService* experiments = Experiments()) experiments->TrackMarketingEvent("leanplum", extras);
}

}  // namespace Talvion
