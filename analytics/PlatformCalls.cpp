/*
 * Passes each platform event or profile change on to the analytics service, install attribution,
 * the experiment service and the platform's managers, with some calls also writing preferences.
 * Services are looked up at the time of the call and skipped when absent, so one that is missing
 * loses only its own share. The helpers at the top turn JSON maps into flat argument arrays and
 * back into JSON, since the services take different forms. Several calls stop after the analytics
 * event when the outcome was a failure or a step was not the last. Preferences written here are
 * read back later, such as the player level.
 */
#include "analytics/PlatformCalls.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "analytics/PerformanceReporting.h"
#include "engine/World.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/UserSegmentManager.h"

namespace Talvion {

namespace {

// Integers take the narrowest type that holds them: 5 goes as 32 bits, 3000000000 as 64. Arrays
// and objects have no argument type, so they travel as their JSON text, marked unsupported.
TrackArg ArgOf(const AnyValue& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
        return n;
    }
    if (value.is_number_float()) return value.get<double>();
    if (value.is_null()) return TrackArg();
    return TrackArg::Unsupported(value.dump());
}

// The way back from ArgOf for single values. An empty argument and an enum one both become null,
// and an unsupported one becomes a plain JSON string.
AnyValue JsonOf(const TrackArg& arg) {
    if (!arg.Supported) return arg.Text;
    return std::visit(
        [](const auto& v) -> AnyValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, EnumParameter>) return AnyValue();
            else return v;
        },
        arg.Value);
}

// No extras: an empty array (the service refuses a null one in Debug builds).
const TrackArgs* Ptr(const Extras& extras) {
    // Static, so the address stays valid after the return. The other result points into the
    // caller's extras and must not be kept beyond their lifetime.
    static const TrackArgs none;
    return extras ? &*extras : &none;
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// lambda takes unsigned char since std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Works byte by byte, so in the "C" locale only the ASCII letters change.
std::string PlatformLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "{0:n6}": groups of three, six decimals.
std::string Number6(double value) {
    char buffer[64];
    // Formats the magnitude alone, so that the grouping below never has to step round a sign.
    std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(value));
    std::string text(buffer);
    const std::size_t dot = text.find('.');
    // Works leftwards from the point, so an insertion does not move the positions still to come.
    // For 1234567 the point is at 7, commas go in at 4 and 1, and the result is
    // "1,234,567.000000". Stopping at 0 keeps "123" from getting a leading comma.
    for (int at = static_cast<int>(dot) - 3; at > 0; at -= 3) text.insert(static_cast<std::size_t>(at), ",");
    // The sign returns only if a digit other than 0 is left after rounding: -0.0000001 gives
    // "0.000000", not "-0.000000".
    return (value < 0 && text.find_first_not_of("0.,") != std::string::npos ? "-" : "") + text;
}

const char* GenderName(Gender gender) {
    switch (gender) {
        case Gender::Unknown: return "Unknown";
        case Gender::Male: return "Male";
        case Gender::Female: return "Female";
        case Gender::Other: return "Other";
    }
    // Reached by a number cast to Gender that matches no enumerator. The switch has no default, so
    // a compiler can still warn about an enumerator that is not handled.
    return "Unknown";
}

}  // namespace

// The platform object's calls live here, on its tracking port, because they
// reach the analytics, experiments and attribution services above platform/.
// [dc:platform-calls-in-analytics]
TrackArgs Flatten(const AnyValue& parameters) {
    // The result has an even length, each key directly before its value: {"a": 1, "b": "x"} gives
    // "a", 1, "b", "x". Anything but an object, an array included, gives an empty result.
    TrackArgs flat;
    if (!parameters.is_object()) return flat;
    for (const auto& [key, value] : parameters.items()) {
        flat.emplace_back(key);
        flat.push_back(ArgOf(value));
    }
    return flat;
}

// Keeps one element per argument, so keys and values stay at the positions they had in the flat
// form.
AnyValue ToJsonArray(const TrackArgs& args) {
    AnyValue array = AnyValue::array();
    for (const TrackArg& arg : args) array.push_back(JsonOf(arg));
    return array;
}

// The cast gives null both when no port is installed and when the port is of another type.
PlatformCalls* PlatformCalls::Of(TalvionPlatform& platform) { return dynamic_cast<PlatformCalls*>(platform.Tracking()); }

void PlatformCalls::RegisterPlatformSteps() {
    PlatformStepProviders::Provide(PlatformStep::Analytics, [](TalvionPlatform& platform) {
        // Running the step again keeps the instance already there. The object holds a reference to
        // the platform, so it must not be used after the platform is gone.
        if (!Of(platform)) platform.SetTracking(std::make_shared<PlatformCalls>(platform));
    });
}

AnalyticsService* PlatformCalls::Analytics() const {
    // A function that was given decides alone: if it returns null, there is no fallback to the
    // Android service and the event is skipped.
    if (_analytics) return _analytics();
    AnalyticsServiceAndroid* android = AnalyticsServiceAndroid::Instance();
    return android ? &android->Service() : nullptr;
}

ExperimentService* PlatformCalls::Experiments() const { return ExperimentsOf(_platform); }

void PlatformCalls::SetPref(const char* key, const std::string& value) { _platform.GetWorld().GetPrefs().SetString(key, value); }

// --- Tracking -------------------------------------------------------------------------

void PlatformCalls::TrackCustomEvent(const std::string& eventName, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackEvent(AnalyticsEventType::Game, eventName, AnalyticsEventPriority::Medium, Ptr(extras));
}

void PlatformCalls::TrackCustomEvent(const std::string& eventName, const AnyValue& extras, bool trackMarketing) {
    // The explicit Extras selects the flat-array overload rather than the JSON one.
    TrackCustomEvent(eventName, Extras(Flatten(extras)));
    if (!trackMarketing) return;
    // The experiment service gets the map as it came, not flattened; anything that is not an
    // object counts as no extras.
    if (ExperimentService* e = Experiments())
        e->TrackCustomEvent(eventName, extras.is_object() ? std::optional<AnyValue>(extras) : std::nullopt);
}

void PlatformCalls::TrackNotificationOpen(const std::string& notificationType, const std::string& payload) {
    if (AnalyticsService* a = Analytics()) a->TrackNotificationOpen(notificationType, payload);
}

// Without a level from the caller, the one stored by the last TrackLevelUp or other writer is
// reported.
void PlatformCalls::TrackAppOpen(const Extras& extras) { TrackAppOpen(_platform.PersistedPlayerLevel(), extras); }
void PlatformCalls::TrackAppOpen(const std::string& level, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackAppOpen(level, Ptr(extras));
}
void PlatformCalls::TrackAppOpen(int level, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackAppOpen(level, Ptr(extras));
}

void PlatformCalls::TrackFteFlow(int step, bool fteComplete, bool skipped, int duration, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackFirstTimeExperienceFlow(step, fteComplete, skipped, duration, Ptr(extras));
    // Every step goes to analytics, but only the completing one goes further, which is why the
    // experiment call below can pass a literal true.
    if (!fteComplete) return;
    AttributionWrapper::Instance().TrackTutorialComplete();
    if (ExperimentService* e = Experiments()) e->TrackFteFlow(step, true, skipped, duration);
}

void PlatformCalls::TrackLogin(const std::string& loginType) {
    // An empty type is refused before any service hears of it. A valid one goes to attribution and
    // experiments, with no analytics event from this call.
    if (loginType.empty()) return TPLogger::LogWarning("Login Type can not be null or empty");
    AttributionWrapper::Instance().TrackLogin(loginType);
    if (ExperimentService* e = Experiments()) e->TrackLogin(loginType);
}

void PlatformCalls::TrackGameTransaction(const std::string& transactionType, const std::string& transactionDescription,
                                         const std::string& transactionId, const RecordModel::Text& itemId, int quanity,
                                         const Extras& extras) {
    // A copy, as the caller's extras are const. They come first and the five named pairs follow,
    // so one extra pair gives 2 + 10 = 12 elements. A key used in both places is not merged: both
    // pairs are sent.
    TrackArgs parameters = extras.value_or(TrackArgs{});
    for (TrackArg arg : TrackArgs{"transactionType", transactionType, "transactionDescription", transactionDescription,
                                  "transactionId", transactionId, "itemId", itemId, "quantity", quanity})
        parameters.push_back(std::move(arg));
    if (AnalyticsService* a = Analytics())
        a->TrackEvent(AnalyticsEventType::Game, "sys.game_transaction", AnalyticsEventPriority::Medium, parameters);
}

void PlatformCalls::TrackGameTransaction(const std::string& transactionType, const std::string& context,
                                         const std::string& ledgerId, const std::string& memo,
                                         const std::optional<std::vector<RecordModel::Text>>& itemIds,
                                         const std::optional<std::vector<RecordModel::Text>>& itemCategoryIds,
                                         const std::optional<std::vector<int32_t>>& itemBalances,
                                         const std::optional<std::vector<int32_t>>& itemBalanceChanges,
                                         const Extras& extras) {
    if (AnalyticsService* a = Analytics())
        a->TrackGameTransaction(transactionType, context, ledgerId, memo, itemIds, itemCategoryIds, itemBalances,
                                itemBalanceChanges, Ptr(extras));
}

void PlatformCalls::TrackPayment(bool success, const RecordModel::Text& error, int amountLocal, int amountUs,
                                 const RecordModel::Text& localCurrencyType, const RecordModel::Text& special,
                                 const RecordModel::Text& specialId, const RecordModel::Text& storeSku,
                                 const RecordModel::Text& gameSku, const RecordModel::Text& paymentId,
                                 const RecordModel::Text& context, const Extras& extras) {
    if (AnalyticsService* a = Analytics())
        a->TrackPayment(success, error, amountLocal, amountUs, localCurrencyType, special, specialId, storeSku, gameSku,
                        paymentId, context, Ptr(extras));
    // A failed payment is recorded by analytics only. Going on would add it to the stored total
    // and report it as revenue to attribution.
    if (!success) return;
    auto& prefs = _platform.GetWorld().GetPrefs();
    // Adds to a running total that outlasts the session; a zero or negative US amount leaves it as
    // it was.
    if (amountUs > 0)
        prefs.SetInt(TalvionPlatform::TotalPaymentsPrefKey, prefs.GetInt(TalvionPlatform::TotalPaymentsPrefKey, 0) + amountUs);
    // Falls back to the US amount when there is no local one. Local 0 and US 499 are reported as
    // 499 "USD", while local 450 in "EUR" stays 450 "EUR". With both at 0 the local values are
    // kept.
    const bool usd = amountLocal < 1 && amountUs > 0;
    AttributionWrapper::Instance().TrackIap(special.value_or(""), storeSku.value_or(""), usd ? amountUs : amountLocal,
                                            usd ? "USD" : localCurrencyType.value_or(""));
    // Receives both amounts as given, without the fallback above. Its texts are plain strings, so
    // a missing one and an empty one look the same here.
    if (ExperimentService* e = Experiments())
        e->TrackPayment(true, error.value_or(""), amountLocal, amountUs, localCurrencyType.value_or(""),
                        special.value_or(""), specialId.value_or(""), storeSku.value_or(""), gameSku.value_or(""),
                        paymentId.value_or(""), context.value_or(""));
}

void PlatformCalls::TrackLevelUp(const std::string& level, const Extras& extras) {
    // Checked first, so that an empty level cannot replace the stored one.
    if (level.empty()) return TPLogger::LogWarning("Level can not be null or empty");
    // Must be read before SetPersistedPlayerLevel below, or the old and new levels sent to
    // analytics and attribution would be equal.
    const std::string previous = _platform.PersistedPlayerLevel();
    if (AnalyticsService* a = Analytics()) a->TrackLevelUp(previous, level, Ptr(extras));
    AttributionWrapper::Instance().TrackLevelUp(previous, level);
    _platform.SetPersistedPlayerLevel(level);
    if (ExperimentService* e = Experiments()) e->TrackLevelUp(level);
}

void PlatformCalls::TrackRegistration(const std::string& email, const std::string& registrationType,
                                      const std::string& error, bool isNew, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackRegistration(email, registrationType, error, isNew, Ptr(extras));
    // An empty error means success. A failed attempt stops here, so it neither changes the stored
    // e-mail nor counts as a new account.
    if (!error.empty()) return;
    SetPref(TalvionPlatform::EmailPrefKey, email);
    AttributionWrapper::Instance().TrackNewAccountCreated();
    if (!email.empty()) AttributionWrapper::Instance().SetUserEmail(email);
    if (ExperimentService* e = Experiments()) e->TrackRegistration(email, registrationType, error, isNew);
}

void PlatformCalls::TrackViral(const std::string& viralType, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackViral(viralType, Ptr(extras));
    // Only these two types have an attribution event, matched in whatever case the caller writes
    // them. Any other type still reaches analytics and experiments.
    if (EqualsIgnoringCase(viralType, TalvionPlatformConstants::kFacebookViralType))
        AttributionWrapper::Instance().TrackSentFacebookInvite();
    else if (EqualsIgnoringCase(viralType, TalvionPlatformConstants::kSmsViralType))
        AttributionWrapper::Instance().TrackSentSmsInvite();
    // The flat extras go as a JSON array rather than a map. Absent extras stay absent, which keeps
    // them apart from a present but empty array.
    if (ExperimentService* e = Experiments())
        e->TrackViral(viralType, extras ? std::optional<AnyValue>(ToJsonArray(*extras)) : std::nullopt);
}

void PlatformCalls::TrackPromo(const std::string& action, const std::string& type, const std::string& promoId,
                               const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackPromo(action, type, promoId, Ptr(extras));
    if (ExperimentService* e = Experiments()) e->TrackPromo(action, type, promoId);
}

void PlatformCalls::TrackAchievement(const std::string& achievementId, const std::string& name,
                                     const std::string& achievementSystem, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackAchievement(achievementId, name, achievementSystem, Ptr(extras));
    if (ExperimentService* e = Experiments()) e->TrackAchievement(achievementId, name, achievementSystem);
}

void PlatformCalls::TrackConnect(const std::string& connection, const std::string& firstName,
                                 const std::string& lastName, Gender gender, int birthYear, int birthMonth,
                                 int birthDay, const std::string& id, const std::string& email, const Extras& extras) {
    SetPref(TalvionPlatform::FirstNamePrefKey, firstName);
    // A connection that supplies no e-mail leaves the stored one in place. The first name has no
    // such check and is written each time.
    if (!email.empty()) SetPref(TalvionPlatform::EmailPrefKey, email);
    if (AnalyticsService* a = Analytics())
        a->TrackConnect(connection, firstName, lastName, gender, birthYear, birthMonth, birthDay, id, email, Ptr(extras));
    AttributionWrapper::Instance().SetGender(gender);
    // The help desk takes name and e-mail together, so without an e-mail it is not told of the
    // connection at all.
    if (!email.empty()) {
        AttributionWrapper::Instance().SetUserEmail(email);
        if (HelpManager* help = _platform.GetHelpManager()) help->SetUserInfo(firstName, email);
    }
    if (ExperimentService* e = Experiments())
        e->TrackConnect(connection, firstName, lastName, gender, birthYear, birthMonth, birthDay, id, email);
}

void PlatformCalls::TrackABTest(const std::string& test, const std::string& variant) {
    if (AnalyticsService* a = Analytics()) a->AssignABTest(test, variant);
}

void PlatformCalls::TrackErrorNotification(const std::string& errorType, const AnyValue& extras) {
    // Extras that are not a map give an empty array, so the pointer passed on is never null. It
    // refers to a local and is valid only during the call.
    const TrackArgs flat = Flatten(extras);
    if (AnalyticsService* a = Analytics()) a->TrackErrorNotification(errorType, &flat);
}

void PlatformCalls::TrackHeartbeat(const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackHeartbeat(Ptr(extras));
}

void PlatformCalls::TrackOsDialogueInteraction(const std::string& dialogueType, const std::string& dialogueEvent,
                                               const std::string& context, const Extras& extras) {
    if (AnalyticsService* a = Analytics()) a->TrackOsDialogueInteraction(dialogueType, dialogueEvent, context, Ptr(extras));
}

// --- Profile ------------------------------------------------------------------------------

void PlatformCalls::SetProfileAge(int age) {
    if (AnalyticsService* a = Analytics()) a->TrackAge(age);
    AttributionWrapper::Instance().SetAge(age);
    if (ExperimentService* e = Experiments()) e->SetProfileAge(age);
}
void PlatformCalls::RemoveProfileAge() {
    if (AnalyticsService* a = Analytics()) a->RemoveAge();
}
void PlatformCalls::SetProfileGender(Gender gender) {
    // Analytics takes the name as text, while attribution and experiments take the enum value
    // itself.
    if (AnalyticsService* a = Analytics()) a->TrackGender(std::string(GenderName(gender)));
    AttributionWrapper::Instance().SetGender(gender);
    if (ExperimentService* e = Experiments()) e->SetProfileGender(gender);
}
void PlatformCalls::RemoveProfileGender() {
    if (AnalyticsService* a = Analytics()) a->RemoveGender();
}

// Spreads the id to every service that ties its data to a user. Each optional one is tested on its
// own, so a missing help desk, for instance, does not keep the id from the error reporters.
void PlatformCalls::SetProfileUserId(const std::string& userId, bool setAdsUserId) {
    SetPref(TalvionPlatform::UserIdPrefKey, userId);
    if (HelpManager* help = _platform.GetHelpManager()) help->AddCustomHelpMetadata("user_id", userId);
    if (AnalyticsService* a = Analytics()) a->TrackUserID(userId);
    AttributionWrapper::Instance().SetUserId(userId);
    if (ExperimentService* e = Experiments()) e->SetProfileUserId(userId);
    // Needs the SDK configuration as well as the manager, because the key passed along is read
    // from it.
    if (UserSegmentManager* segments = _platform.GetUserSegmentManager(); segments && _platform.SDKConfig())
        segments->UpdateSegmentJson(userId, _platform.SDKConfig()->VarnexKey());
    if (ErrorReporterManager* reporters = _platform.ErrorReporters()) reporters->SetCustomData("user", "userId", userId);
    // The ads library gets the id only if the caller asks for it, and only once that manager
    // exists.
    if (setAdsUserId && _platform.AdsManager()) _platform.AdsManager()->SetUserId(userId);
}
// Clears the analytics property alone; the preference written by SetProfileUserId stays.
void PlatformCalls::RemoveProfileUserId() {
    if (AnalyticsService* a = Analytics()) a->RemoveUserID();
}

// The name goes to the preferences, attribution and the error reporters; no analytics property is
// set for it.
void PlatformCalls::SetProfileUserName(const std::string& userName) {
    SetPref(TalvionPlatform::UsernamePrefKey, userName);
    AttributionWrapper::Instance().SetUserName(userName);
    if (ErrorReporterManager* reporters = _platform.ErrorReporters()) reporters->SetUserName(userName);
}

void PlatformCalls::SetProfileUserEmail(const std::string& userEmail) {
    SetPref(TalvionPlatform::EmailPrefKey, userEmail);
    AttributionWrapper::Instance().SetUserEmail(userEmail);
}

void PlatformCalls::SetProfileFacebookId(const std::string& id) {
    if (AnalyticsService* a = Analytics()) a->TrackFacebookID(id);
    AttributionWrapper::Instance().SetFacebookId(id);
}
void PlatformCalls::RemoveProfileFacebookId() {
    if (AnalyticsService* a = Analytics()) a->RemoveFacebookID();
}
void PlatformCalls::SetProfilePushToken(const std::string& pushToken) {
    if (AnalyticsService* a = Analytics()) a->TrackPushToken(pushToken);
}
void PlatformCalls::RemoveProfilePushToken() {
    if (AnalyticsService* a = Analytics()) a->RemovePushToken();
}

void PlatformCalls::SetProfileLocation(double lat, double lng, double alt) {
    if (AnalyticsService* a = Analytics()) {
        // Analytics gets text with six decimals: 37.5 becomes "37.500000". Degrees stay below
        // 1000, so the grouping adds no comma to a valid coordinate.
        a->TrackLat(Number6(lat));
        a->TrackLng(Number6(lng));
    }
    AttributionWrapper::Instance().TrackLocation(lat, lng, alt);
    // Narrowed to float, which keeps about seven significant digits, so this copy is coarser than
    // the doubles given to attribution.
    if (PlayerInfoManager* info = _platform.GetPlayerInfoManager())
        info->SetLocation(static_cast<float>(lat), static_cast<float>(lng));
}
void PlatformCalls::RemoveProfileLocation() {
    if (AnalyticsService* a = Analytics()) {
        a->RemoveLat();
        a->RemoveLng();
    }
}

void PlatformCalls::SetProfileStore(Store store) {
    // Indexed by the enum's numeric value, so the order must follow the enumerators of Store; a
    // new store needs an entry here and a higher bound below.
    static constexpr const char* Names[] = {"apple", "google", "amazon"};
    const int index = static_cast<int>(store);
    // The range test comes before the lookup, so a value outside the table gives "google" instead
    // of reading past its end.
    SetProfileStore(std::string(index >= 0 && index < 3 ? Names[index] : "google"));
}
void PlatformCalls::SetProfileStore(const std::string& store) {
    // Lower-cased so that "Google" from a caller and the name from the enum form give the same
    // property value.
    if (AnalyticsService* a = Analytics()) a->TrackStore(PlatformLower(store));
}
void PlatformCalls::RemoveProfileStore() {
    if (AnalyticsService* a = Analytics()) a->RemoveStore();
}

// Accepts text, bool and the four number types. That leaves out an empty argument, an enum one and
// whatever is marked unsupported, such as a JSON array that went through ArgOf.
bool PlatformCalls::IsValidDevicePropertyValue(const TrackArg& value) {
    if (!value.Supported) return false;
    return std::holds_alternative<std::string>(value.Value) || std::holds_alternative<int32_t>(value.Value) ||
           std::holds_alternative<float>(value.Value) || std::holds_alternative<bool>(value.Value) ||
           std::holds_alternative<int64_t>(value.Value) || std::holds_alternative<double>(value.Value);
}

void PlatformCalls::SetProfileCustomProperty(const std::string& name, const TrackArg& value, bool isMarketing) {
    // Tested before either service is called, so a refused value reaches neither and the two
    // cannot disagree about the property.
    if (!IsValidDevicePropertyValue(value))
        return TPLogger::LogError("Unsupported value in SetProfileCustomProperty. Use a string, int, float or bool.");
    if (AnalyticsService* a = Analytics()) a->SetDeviceProperty(name, value);
    // The experiment service takes JSON, hence the conversion; after the check above it cannot
    // turn the value into null.
    if (isMarketing)
        if (ExperimentService* e = Experiments()) e->SetProfileCustom(name, JsonOf(value));
}

void PlatformCalls::RemoveProfileCustomProperty(const std::string& name) {
    if (AnalyticsService* a = Analytics()) a->ClearDeviceProperty(name);
}

void PlatformCalls::SetCustomAppVersion(const std::string& version) { AttributionWrapper::Instance().SetAppVersion(version); }

// --- Pass-through --------------------------------------------------------------------

void PlatformCalls::StartInstallTimer(bool forceReset) {
    // The component is looked up on each call here and in the four calls below, so one added later
    // is found without any registration.
    if (auto* performance = _platform.GetComponent<PerformanceReportingManager>()) performance->StartInstallTimer(forceReset);
}
void PlatformCalls::StopInstallTimer() {
    if (auto* performance = _platform.GetComponent<PerformanceReportingManager>()) performance->StopInstallTimer();
}
void PlatformCalls::StartStartupTimer() {
    if (auto* performance = _platform.GetComponent<PerformanceReportingManager>()) performance->StartStartupTimer();
}
void PlatformCalls::StopStartupTimer() {
    if (auto* performance = _platform.GetComponent<PerformanceReportingManager>()) performance->StopStartupTimer();
}
void PlatformCalls::TrackStartupEvent(const std::string& label) {
    if (auto* performance = _platform.GetComponent<PerformanceReportingManager>()) performance->TrackStartupEvent(label);
}

void PlatformCalls::LeaveErrorReportingBreadcrumb(const std::string& message) {
    if (ErrorReporterManager* reporters = _platform.ErrorReporters()) reporters->Log(message);
}
void PlatformCalls::ReportException(const std::exception& e) {
    if (ErrorReporterManager* reporters = _platform.ErrorReporters()) reporters->ReportException(e);
}
void PlatformCalls::SetErrorReportingCustomData(const std::string& category, const std::string& attributeName,
                                                const std::string& attributeValue) {
    if (ErrorReporterManager* reporters = _platform.ErrorReporters())
        reporters->SetCustomData(category, attributeName, attributeValue);
}
void PlatformCalls::ForceExperimentsContentUpdate() {
    if (ExperimentService* e = Experiments()) e->ForceContentUpdate();
}
std::size_t PlatformCalls::AddShowPromoReceiver(std::function<void()> receiver) {
    ExperimentService* e = Experiments();
    // Without an experiment service the receiver is dropped, not queued, and 0 is returned; the
    // caller has to add it again once the service exists.
    return e ? e->OnPromoShown.Add(std::move(receiver)) : 0;
}
// Expects the number that AddShowPromoReceiver returned, so the caller must keep it for as long as
// the receiver is registered.
void PlatformCalls::RemoveShowPromoReceiver(std::size_t receiver) {
    if (ExperimentService* e = Experiments()) e->OnPromoShown.Remove(receiver);
}

}  // namespace Talvion
