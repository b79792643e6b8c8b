/*
 * Gives the terminal a "platform" command that prints the platform object's state or drives it as
 * the game and native code would. The command's handler picks a branch by its first word: none
 * shows the state, "call" looks a name up in a table of rows, and "native" sends a listed callback
 * through the world's bridge. The table's rows turn words into typed arguments with small readers
 * that throw Misread, and Call turns that into the row's usage line. The same table and callback
 * list supply the names given to other code, so what is listed and what can be run stay in step.
 */
#include "app/PlatformCommand.h"

#include <charconv>
#include <functional>
#include <optional>
#include <stdexcept>

#include "analytics/PlatformCalls.h"
#include "core/commands/CommandRegistry.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/UserSegmentManager.h"

namespace Zidavo::Client {

namespace {

using Args = Duvevoze::Common::CommandHandlerAttribute::Args;
using Talvion::PlatformCalls;
using Talvion::TalvionPlatform;

// The refusal of a call whose words do not read; the command's usage line follows it.
struct Misread : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Say writes to the log's default channel and Warn to its warning channel. Refusals, usage lines
// and failures go through Warn, results through Say.
void Say(const std::string& line) { Engine::LogToConsole(line); }
void Warn(const std::string& line) { Engine::LogToConsole(line, Engine::LogChannel::Warning); }

// A token, id or address in a line: its last four characters only.
std::string LastFourOf(const std::string& secret) {
    if (secret.empty()) return "none";
    // The length is tested first because size() - 4 is unsigned: for a text of three characters it
    // would wrap round to a huge position and substr would throw. A longer one such as "abcdefgh"
    // becomes "...efgh".
    return secret.size() <= 4 ? secret : "..." + secret.substr(secret.size() - 4);
}

const std::string& Word(Args args, std::size_t index) {
    // The check turns a forgotten word into the usage line instead of a read past the end. The
    // result refers to the caller's own words and is valid only as long as they are.
    if (index >= args.size()) throw Misread("a word is missing");
    return args[index];
}

int Whole(Args args, std::size_t index) {
    const std::string& word = Word(args, index);
    int value = 0;
    // from_chars stops at the first character it cannot use and skips no leading blank or plus
    // sign. So "12" gives 12, while "12x" leaves the end short of the word, "+5" and an empty word
    // do not start a number, and "99999999999" is out of range for an int; all of these are
    // refused below.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) throw Misread(word + " is no whole number");
    return value;
}

double Decimal(Args args, std::size_t index) {
    const std::string& word = Word(args, index);
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        // stod throws both for text that is no number and for one out of range. Setting the count
        // to zero sends both to the same refusal as a half-read word.
        used = 0;
    }
    // A word must be used up whole: "1.5m" reads three of its four characters and is refused. The
    // test for zero is needed for the empty word, whose size is zero too and would otherwise pass
    // as 0.
    if (used == 0 || used != word.size()) throw Misread(word + " is no number");
    return value;
}

bool Flag(Args args, std::size_t index) {
    const std::string& word = Word(args, index);
    // Only these two spellings count, in lower case. "True", "1" or "yes" is refused, so a
    // mistyped flag never passes quietly as false.
    if (word == "true") return true;
    if (word == "false") return false;
    throw Misread(word + " is neither true nor false");
}

// The words from `index` on, joined by one blank (a native text may hold blanks).
std::string Rest(Args args, std::size_t index) {
    // An index at or past the end gives an empty text and no refusal, which is what makes a
    // trailing text optional, such as the error of TrackRegistration. Rows that must have a word
    // read it with Word instead.
    std::string text;
    for (std::size_t i = index; i < args.size(); ++i) text += (i == index ? "" : " ") + args[i];
    return text;
}

Talvion::Gender GenderOf(const std::string& word) {
    static const std::pair<const char*, Talvion::Gender> names[] = {{"Unknown", Talvion::Gender::Unknown},
                                                                    {"Male", Talvion::Gender::Male},
                                                                    {"Female", Talvion::Gender::Female},
                                                                    {"Other", Talvion::Gender::Other}};
    // The comparison is exact, so "male" is refused where "Male" is taken. A new gender needs an
    // entry in the list, in the refusal's text and in the usage words of SetProfileGender.
    for (const auto& [name, gender] : names)
        if (word == name) return gender;
    throw Misread(word + " is none of Unknown, Male, Female, Other");
}

// A store by its name ("Apple", "Google", "Amazon"); any other word is
// handed on as the store's own text.
std::optional<Talvion::Store> StoreNamed(const std::string& word) {
    static const std::pair<const char*, Talvion::Store> names[] = {
        {"Apple", Talvion::Store::Apple}, {"Google", Talvion::Store::Google}, {"Amazon", Talvion::Store::Amazon}};
    for (const auto& [name, store] : names)
        if (word == name) return store;
    // No value is not an error here: it tells SetProfileStore's row to hand the word on as text
    // instead of as a store.
    return std::nullopt;
}

// A variable's default as the words give it: JSON when they read as JSON (a
// flag, a whole or decimal number, a map, a list), else the text itself.
Talvion::AnyValue VariableDefault(const std::string& text) {
    // The last argument turns parse exceptions off, so text that is no JSON comes back as a
    // discarded value to be tested. "true" becomes a flag, "12" a number, and red without quotes
    // fails to parse and stays the text red.
    Talvion::AnyValue value = Talvion::AnyValue::parse(text, nullptr, false);
    // A JSON null is kept as the text "null", so the default handed on is never a null value.
    if (value.is_discarded() || value.is_null()) return text;
    return value;
}

// The items of a game transaction, one word each: ITEM:CATEGORY:BALANCE:CHANGE.
struct TransactionItems {
    // Four lists side by side: entry i of each belongs to the same item. ItemsOf adds one entry to
    // every list per word, and this equal length must be kept because the lists are passed on
    // separately.
    std::vector<RecordModel::Text> Ids, Categories;
    std::vector<int32_t> Balances, Changes;
};

TransactionItems ItemsOf(Args args, std::size_t from) {
    TransactionItems items;
    // A transaction needs at least one item. As the items start at word four, this also refuses a
    // call that lacks one of the words before them.
    if (from >= args.size()) throw Misread("no item is given");
    for (std::size_t i = from; i < args.size(); ++i) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Cuts the word at each colon, and the line after the loop adds what follows the last one.
        // "gem:soft:10:-3" gives gem, soft, 10 and -3. Two colons in a row give an empty part,
        // which still counts towards the four.
        for (std::size_t colon; (colon = args[i].find(':', start)) != std::string::npos; start = colon + 1)
            parts.push_back(args[i].substr(start, colon - start));
        parts.push_back(args[i].substr(start));
        if (parts.size() != 4) throw Misread(args[i] + " is not ITEM:CATEGORY:BALANCE:CHANGE");
        // The two number parts are wrapped as a word list so that Whole can read them with its
        // usual checks and refusal. If one does not read, the exception leaves the function and
        // the items gathered so far are dropped.
        const std::vector<std::string> numbers = {parts[2], parts[3]};
        items.Ids.emplace_back(parts[0]);
        items.Categories.emplace_back(parts[1]);
        items.Balances.push_back(Whole(numbers, 0));
        items.Changes.push_back(Whole(numbers, 1));
    }
    return items;
}

// The native side's crash hooks: what they do is the native side's; a host
// without the native application class answers with its error.
void NativeCrashHook(void (*hook)()) {
    try {
        // A failing hook ends in a warning and does not leave the command, so Call still reports
        // the call as made after it.
        hook();
    } catch (const std::exception& e) {
        Warn(std::string("The native side's crash hook failed: ") + e.what());
    }
}

// One callable entry. Run gets only the words after the call's name, so its index 0 is the first
// argument. Words is an empty string, not null, for a call without arguments; Call looks at its
// first character to decide on a blank in the usage line.
struct CallRow {
    const char* Name;
    const char* Words;  // the arguments, for the usage line
    std::function<void(TalvionPlatform&, PlatformCalls&, Args)> Run;
};

// The platform object's calls that the game makes or may make, one row each.
const std::vector<CallRow>& CallTable() {
    using P = TalvionPlatform;
    using C = PlatformCalls;
    // Built once, on first use; its order is the order in which names are listed. A row reads its
    // words while the arguments of its call are being formed, so a Misread is thrown before that
    // call is made and nothing is half done. Call takes the first row whose name fits, so names
    // must be unique.
    static const std::vector<CallRow> rows = {
        // Tracking
        {"TrackLogin", "TYPE", [](P&, C& c, Args a) { c.TrackLogin(a.empty() ? std::string() : a[0]); }},
        {"TrackLevelUp", "LEVEL", [](P&, C& c, Args a) { c.TrackLevelUp(a.empty() ? std::string() : a[0], std::nullopt); }},
        {"TrackRegistration", "EMAIL TYPE [ERROR]",
         [](P&, C& c, Args a) { c.TrackRegistration(Word(a, 0), Word(a, 1), Rest(a, 2), true, std::nullopt); }},
        {"TrackViral", "TYPE", [](P&, C& c, Args a) { c.TrackViral(Word(a, 0), std::nullopt); }},
        {"TrackPromo", "ACTION TYPE ID", [](P&, C& c, Args a) { c.TrackPromo(Word(a, 0), Word(a, 1), Word(a, 2), std::nullopt); }},
        {"TrackAchievement", "ID NAME SYSTEM",
         [](P&, C& c, Args a) { c.TrackAchievement(Word(a, 0), Word(a, 1), Word(a, 2), std::nullopt); }},
        {"TrackABTest", "TEST VARIANT", [](P&, C& c, Args a) { c.TrackABTest(Word(a, 0), Word(a, 1)); }},
        {"TrackErrorNotification", "TYPE",
         [](P&, C& c, Args a) { c.TrackErrorNotification(Word(a, 0), Talvion::AnyValue::object()); }},
        {"TrackAd", "EVENT", [](P&, C& c, Args a) { c.TrackAd(Word(a, 0), false, "", "", "", std::nullopt); }},
        {"TrackAdController", "EVENT", [](P&, C& c, Args a) { c.TrackAdController(Word(a, 0), "", "", "", std::nullopt); }},
        // Without a level the stored one; a whole number or a text as given.
        {"TrackAppOpen", "[LEVEL]",
         [](P&, C& c, Args a) {
             if (a.empty()) return c.TrackAppOpen(std::nullopt);
             int level = 0;
             auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), level);
             // Counts as a level number only if the whole word was read. "12" goes on as the
             // number 12; "12b", or a number too large for an int, goes on as text below and is
             // not refused.
             if (ec == std::errc() && end == a[0].data() + a[0].size()) return c.TrackAppOpen(level, std::nullopt);
             c.TrackAppOpen(a[0], std::nullopt);
         }},
        {"TrackGameTransactionItems", "TYPE CONTEXT LEDGER MEMO ITEM:CATEGORY:BALANCE:CHANGE ...",
         [](P&, C& c, Args a) {
             // Read before the other words: it refuses fewer than five words, so the four fixed
             // words below are sure to be there.
             const TransactionItems items = ItemsOf(a, 4);
             c.TrackGameTransaction(Word(a, 0), Word(a, 1), Word(a, 2), Word(a, 3), items.Ids, items.Categories,
                                    items.Balances, items.Changes, std::nullopt);
         }},
        // Profile
        {"SetProfileAge", "AGE", [](P&, C& c, Args a) { c.SetProfileAge(Whole(a, 0)); }},
        {"RemoveProfileAge", "", [](P&, C& c, Args) { c.RemoveProfileAge(); }},
        {"SetProfileGender", "Unknown|Male|Female|Other", [](P&, C& c, Args a) { c.SetProfileGender(GenderOf(Word(a, 0))); }},
        {"RemoveProfileGender", "", [](P&, C& c, Args) { c.RemoveProfileGender(); }},
        // The game names the player without the ads library; ADS true names it there too.
        {"SetProfileUserId", "ID [ADS: true|false]",
         [](P&, C& c, Args a) { c.SetProfileUserId(Word(a, 0), a.size() > 1 && Flag(a, 1)); }},
        {"RemoveProfileUserId", "", [](P&, C& c, Args) { c.RemoveProfileUserId(); }},
        {"SetProfileUserName", "NAME", [](P&, C& c, Args a) { c.SetProfileUserName(Word(a, 0)); }},
        {"RemoveProfileUserName", "", [](P&, C& c, Args) { c.RemoveProfileUserName(); }},
        {"SetProfileUserEmail", "EMAIL", [](P&, C& c, Args a) { c.SetProfileUserEmail(Word(a, 0)); }},
        {"RemoveProfileUserEmail", "", [](P&, C& c, Args) { c.RemoveProfileUserEmail(); }},
        {"SetProfileFacebookId", "ID", [](P&, C& c, Args a) { c.SetProfileFacebookId(Word(a, 0)); }},
        {"RemoveProfileFacebookId", "", [](P&, C& c, Args) { c.RemoveProfileFacebookId(); }},
        {"SetProfilePushToken", "TOKEN", [](P&, C& c, Args a) { c.SetProfilePushToken(Word(a, 0)); }},
        {"RemoveProfilePushToken", "", [](P&, C& c, Args) { c.RemoveProfilePushToken(); }},
        {"SetProfileLocation", "LAT LNG ALT",
         [](P&, C& c, Args a) { c.SetProfileLocation(Decimal(a, 0), Decimal(a, 1), Decimal(a, 2)); }},
        {"RemoveProfileLocation", "", [](P&, C& c, Args) { c.RemoveProfileLocation(); }},
        {"SetProfileStore", "Apple|Google|Amazon|STORE",
         [](P&, C& c, Args a) {
             // Word has checked that the first word exists by the time the next line uses a[0]
             // directly. A known store name goes to the overload for stores, any other word to the
             // one for text.
             if (const auto store = StoreNamed(Word(a, 0))) return c.SetProfileStore(*store);
             c.SetProfileStore(a[0]);
         }},
        {"RemoveProfileStore", "", [](P&, C& c, Args) { c.RemoveProfileStore(); }},
        {"RemoveProfileCustomProperty", "NAME", [](P&, C& c, Args a) { c.RemoveProfileCustomProperty(Word(a, 0)); }},
        {"SetCustomAppVersion", "VERSION", [](P&, C& c, Args a) { c.SetCustomAppVersion(Word(a, 0)); }},
        {"IsMessageCenterActive", "true|false", [](P&, C& c, Args a) { c.SetIsMessageCenterActive(Flag(a, 0)); }},
        // Pass-through
        {"ForceExperimentsContentUpdate", "", [](P&, C& c, Args) { c.ForceExperimentsContentUpdate(); }},
        {"AddShowPromoReceiver", "",
         [](P&, C& c, Args) {
             // Remembers the receiver's number between runs of the command. A repeated call takes
             // the old receiver out before adding the new one, so a shown promo is meant to write
             // one line however often the call was made.
             static std::optional<std::size_t> receiver;
             if (receiver) c.RemoveShowPromoReceiver(*receiver);
             receiver = c.AddShowPromoReceiver([] { Say("Platform: a promo was shown"); });
         }},
        {"LeaveErrorReportingBreadcrumb", "TEXT", [](P&, C& c, Args a) { c.LeaveErrorReportingBreadcrumb(Rest(a, 0)); }},
        {"ReportException", "TEXT", [](P&, C& c, Args a) { c.ReportException(std::runtime_error(Rest(a, 0))); }},
        {"SetErrorReportingCustomData", "CATEGORY NAME VALUE",
         [](P&, C& c, Args a) { c.SetErrorReportingCustomData(Word(a, 0), Word(a, 1), Rest(a, 2)); }},
        {"StartInstallTimer", "true|false", [](P&, C& c, Args a) { c.StartInstallTimer(Flag(a, 0)); }},
        {"StopInstallTimer", "", [](P&, C& c, Args) { c.StopInstallTimer(); }},
        {"StartStartupTimer", "", [](P&, C& c, Args) { c.StartStartupTimer(); }},
        {"StopStartupTimer", "", [](P&, C& c, Args) { c.StopStartupTimer(); }},
        {"TrackStartupEvent", "LABEL", [](P&, C& c, Args a) { c.TrackStartupEvent(Word(a, 0)); }},
        {"AddExperimentVariable", "NAME DEFAULT",
         [](P& p, C&, Args a) { p.AddExperimentVariable(Word(a, 0), VariableDefault(Rest(a, 1))); }},
        {"GetVariableValue", "NAME",
         [](P& p, C&, Args a) {
             const Talvion::AnyValue value = p.GetVariableValue(Word(a, 0));
             // dump writes the value as JSON, so a text appears in quotation marks and can be told
             // from a number or a flag.
             Say("Platform variable " + a[0] + ": " + (value.is_null() ? std::string("none") : value.dump()));
         }},
        {"ShowHelp", "", [](P& p, C&, Args) { p.ShowHelp(); }},
        {"ShowFAQ", "ID", [](P& p, C&, Args a) { p.ShowFAQ(Word(a, 0)); }},
        {"ShowFAQSection", "ID", [](P& p, C&, Args a) { p.ShowFAQSection(Word(a, 0)); }},
        {"UpdateHelpNotificationCount", "", [](P& p, C&, Args) { p.UpdateHelpNotificationCount(); }},
        {"UpdateHelpshiftMetadata", "", [](P& p, C&, Args) { p.UpdateHelpshiftMetadata(); }},
        {"CloseHelpshiftDialogue", "", [](P& p, C&, Args) { p.CloseHelpshiftDialogue(); }},
        {"AddCustomHelpMetadata", "KEY VALUE", [](P& p, C&, Args a) { p.AddCustomHelpMetadata(Word(a, 0), Rest(a, 1)); }},
        {"RemoveCustomHelpMetadata", "KEY", [](P& p, C&, Args a) { p.RemoveCustomHelpMetadata(Word(a, 0)); }},
        {"AddCustomHelpTag", "TAG", [](P& p, C&, Args a) { p.AddCustomHelpTag(Word(a, 0)); }},
        {"RemoveCustomHelpTag", "TAG", [](P& p, C&, Args a) { p.RemoveCustomHelpTag(Word(a, 0)); }},
        {"ScheduleLocalPushNotification", "SECONDS TEXT",
         [](P& p, C&, Args a) { p.ScheduleLocalPushNotification(Rest(a, 1), Whole(a, 0)); }},
        {"ClearLocalPushNotifications", "", [](P& p, C&, Args) { p.ClearLocalPushNotifications(); }},
        {"RequestAppReview", "", [](P& p, C&, Args) { p.RequestAppReview(); }},
        {"ShowAppInfo", "", [](P& p, C&, Args) { p.ShowAppInfo(); }},
        {"ServicePendingDeepLinkRequests", "", [](P& p, C&, Args) { p.StartRoutine(p.ServicePendingDeepLinkRequests()); }},
        {"ExecuteMessageAction", "ACTION", [](P& p, C&, Args a) { p.ExecuteMessageAction(Word(a, 0)); }},
        {"CauseAndroidRuntimeException", "",
         [](P&, C&, Args) { NativeCrashHook(&Talvion::ErrorReporterManager::CauseAndroidRuntimeException); }},
        {"CauseAndroidOutOfRangeException", "",
         [](P&, C&, Args) { NativeCrashHook(&Talvion::ErrorReporterManager::CauseAndroidOutOfRangeException); }},
    };
    return rows;
}

// The entry points native code sends to the object "TalvionPlatform", each with one text.
constexpr const char* NativeCallbacks[] = {
    "HandleNativePushTokenReceived", "HandleNativeRemoteNotificationData", "HandleNativeLocalNotificationData",
    "HandleNativeNotificationReceived", "HandleNativeOpenUrl", "didReceiveNotificationCount", "OnPermissionGranted",
    "OnPermissionDeniedShowRationale", "OnPermissionDenied", "HandleNativeCrashReport", "helpshiftSessionBegan",
    "helpshiftSessionEnded", "newConversationStarted", "userRepliedToConversation",
    "userCompletedCustomerSatisfactionSurvey", "updateMetaData", "TrackInterstitial", "VarnexDeviceTokenFailed",
    "OnMessageReceived",
};

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// The crash-report service the configuration chose, and whether it is on.
std::string ReporterName(Talvion::ErrorReporterManager* reporters) {
    // No manager yet is reported differently from a manager whose reporter is neither of the two
    // kinds below, which ends in the last line.
    if (!reporters) return "none yet";
    Talvion::IErrorReporter& reporter = reporters->Reporter();
    // The kind is found by a cast at run time, since each reporter tells in its own way whether it
    // works. A new kind of reporter needs its own branch here, or it is shown as none.
    if (auto* bugsnag = dynamic_cast<Talvion::BugsnagReporter*>(&reporter))
        return std::string("Bugsnag") + (bugsnag->Initialized() ? "" : " (no crash client)");
    if (auto* hockey = dynamic_cast<Talvion::HockeyAppReporter*>(&reporter))
        return std::string("HockeyApp") + (hockey->IsEnabled() ? "" : " (off: no Android app id)");
    return "none (no keys in the configuration)";
}

void ShowState(TalvionPlatform& platform) {
    const Talvion::TalvionPlatformConfig* config = platform.SDKConfig();
    // The configuration may still be null, so this line must work before the platform is
    // configured; the mode is read only when there is one.
    Say("Platform start-up complete: " + YesNo(platform.InternalInitComplete()) +
        (config ? std::string(config->ProductionMode() ? " (Production)" : " (Debug)") : std::string(" (not configured)")));
    Say("Platform remote configuration loaded: " + YesNo(platform.RemoteConfigLoaded()) +
        ", experiments app active: " + YesNo(platform.IsLeanplumActive()));
    Say("Platform device token: " + LastFourOf(platform.DeviceToken()) + ", push token: " + LastFourOf(platform.PushToken()));
    // This id is read from the stored preferences under the ads manager's key, while the
    // advertising id beside it comes from the platform object.
    const std::string adsUserId = platform.GetWorld().GetPrefs().GetString(TalvionAds::AdsManager::UserIdKey);
    Say("Platform advertising id: " + LastFourOf(platform.GooglePlayAdId()) +
        ", limit ad tracking: " + (platform.GooglePlayLimitedAdTracking() ? "on" : "off") +
        ", ads user id: " + (adsUserId.empty() ? std::string("none") : adsUserId));
    const std::string userId = platform.UserId(), name = platform.UserName(), level = platform.PersistedPlayerLevel();
    Say("Platform user id: " + (userId.empty() ? std::string("none") : userId) +
        ", user name: " + (name.empty() ? std::string("none") : name) + ", e-mail: " + LastFourOf(platform.UserEmail()) +
        ", level: " + (level.empty() ? std::string("none") : level));
    auto& prefs = platform.GetWorld().GetPrefs();
    const std::string firstName = prefs.GetString(TalvionPlatform::FirstNamePrefKey);
    // The stored total is a whole number of cents and is printed as it is: 499 stands for 4.99
    // dollars. With nothing stored it reads as 0.
    Say("Platform payments total: " + std::to_string(prefs.GetInt(TalvionPlatform::TotalPaymentsPrefKey, 0)) +
        " US cents, first name: " + (firstName.empty() ? std::string("none") : firstName));
    Say("Platform help desk unread messages: " + std::to_string(platform.HelpShiftNotificationCount) +
        ", deep links waiting: " + std::to_string(platform.NumPendingDeepLinks()) +
        ", notification registration id: " + platform.NotificationRegistrationId().value_or("none"));
    // Tells only whether a payload is held. It neither prints nor takes it, so showing the state
    // leaves the payload for its listener.
    const auto waiting = [](const std::optional<Talvion::AnyValue>& held) { return YesNo(held.has_value()); };
    Say("Platform notification payloads waiting for a listener: remote " +
        waiting(platform.PendingRemoteNotificationData()) + ", local " + waiting(platform.PendingLocalNotificationData()) +
        ", received " + waiting(platform.PendingNotificationReceivedData()));
    // These questions are functions that may not be set. Calling an empty std::function throws, so
    // it is tested first and an unset one reads as "no".
    const auto reports = [](const std::function<bool()>& asked) { return YesNo(asked && asked()); };
    Say("Platform experiments variables loaded: " + reports(platform.AreVariablesLoaded) +
        ", content downloaded: " + reports(platform.IsContentDownloaded));
    Say(std::string("Platform may report the install as new: ") + YesNo(TalvionPlatform::ShouldTrackInstall) +
        ", error reporter: " + ReporterName(platform.ErrorReporters()));
    const Talvion::UserSegmentManager* segments = platform.GetUserSegmentManager();
    // Without a segment manager the text stays empty, and the next line shows that as "none", just
    // like a manager with no segments to tell.
    const std::string segmentJson = segments ? segments->SegmentJson() : std::string();
    Say("Platform user segments: " + (segmentJson.empty() ? std::string("none") : segmentJson));
    Say("Platform ad targeting: " + platform.AdAGL().dump());
    const std::string bundle = platform.NonMobileBundleId();
    Say("Platform bundle id off the phone: " + (bundle.empty() ? std::string("none") : bundle));
}

const char* const Usage =
    "Usage: platform [startupcomplete | uninstallanalytics | initialize | native METHOD [TEXT] | call NAME [ARGS]]";

void Call(TalvionPlatform& platform, Args args) {
    // The first word is "call" itself, so a name needs two words. The lambda runs on the spot and
    // joins the names from the table, so the hint follows the table without a second list to keep.
    if (args.size() < 2) return Warn("Usage: platform call NAME [ARGS] (names: " + [] {
        std::string names;
        for (const auto& row : CallTable()) names += (names.empty() ? "" : ", ") + std::string(row.Name);
        return names;
    }() + ")");
    PlatformCalls* calls = PlatformCalls::Of(platform);
    // Tested after the usage line, so the names can be listed even while the calls are not
    // installed.
    if (!calls) return Warn("The platform's calls are not installed (its initialisation has not run)");
    for (const auto& row : CallTable()) {
        if (args[1] != row.Name) continue;
        try {
            // Drops "call" and the name: from "call TrackABTest colours red" the row sees colours
            // as word 0 and red as word 1.
            row.Run(platform, *calls, args.subspan(2));
        } catch (const Misread& e) {
            // Only Misread is turned into a usage line; another exception from the call itself
            // passes on to whoever ran the command. "call SetProfileAge x" gives "Usage: platform
            // call SetProfileAge AGE (x is no whole number)".
            return Warn(std::string("Usage: platform call ") + row.Name + (*row.Words ? " " : "") + row.Words + " (" +
                        e.what() + ")");
        }
        return Say(std::string("Platform call ") + row.Name + " made");
    }
    Warn("No platform call named " + args[1]);
}

void Native(Engine::World& world, Args args) {
    if (args.size() < 2) return Warn("Usage: platform native METHOD [TEXT]");
    for (const char* method : NativeCallbacks) {
        // Only listed callbacks are sent, so a misspelt name ends in the warning below and does
        // not reach the platform object.
        if (args[1] != method) continue;
        // Written before the message goes out, so whatever the callback logs comes after this
        // line. Without a text the callback gets an empty one.
        Say(std::string("Native callback ") + method + " sent");
        world.GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, method, Rest(args, 2));
        return;
    }
    Warn("No native callback named " + args[1]);
}

class PlatformCommand final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"platform", "Read the platform object, or drive it as the game and native code do (platform help)",
                 [](Args args) {
                     // World and platform are looked up at each run and never kept, because the
                     // handler is registered once and may outlive both. A missing world ends the
                     // command without a word, a missing platform with a warning.
                     Engine::World* world = Engine::World::Current();
                     TalvionPlatform* platform = TalvionPlatform::Existing();
                     if (!world) return;
                     if (!platform) return Warn("No platform object yet");
                     const std::string verb = args.empty() ? std::string() : args[0];
                     // The command without words shows the state. From here on a first word
                     // exists, so the branches can pass args on whole, and Native and Call count
                     // their own name as word 0.
                     if (verb.empty()) return ShowState(*platform);
                     if (verb == "startupcomplete") return platform->StartupComplete();
                     if (verb == "uninstallanalytics") {
                         platform->UninstallAnalytics();
                         return Say("Analytics forgot what it stored; the next start registers this device anew");
                     }
                     if (verb == "initialize") return platform->Initialize("");
                     if (verb == "native") return Native(*world, args);
                     if (verb == "call") return Call(*platform, args);
                     // Any other first word ends here, "help" included, which is how the "platform
                     // help" of the description brings up the usage line.
                     Warn(Usage);
                 }}};
    }
};

}  // namespace

std::vector<std::string> PlatformCallNames() {
    std::vector<std::string> names;
    // Taken from the table that Call searches, in its order, so every name returned is one the
    // command accepts.
    for (const auto& row : CallTable()) names.emplace_back(row.Name);
    return names;
}

// Copies of the names that Native accepts, in the order of the list above; a callback added there
// appears here by itself.
std::vector<std::string> PlatformNativeCallbackNames() { return {std::begin(NativeCallbacks), std::end(NativeCallbacks)}; }

void RegisterPlatformCommand() {
    // Static because the registry is given its address, which must stay valid after this function
    // returns. It is also the same address at each call, which lets the next line take out an
    // earlier registration before the handler is added again.
    static PlatformCommand command;
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&command);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&command);
}

}  // namespace Zidavo::Client
