// The tracking calls on top of TrackEvent: device properties, the A/B-test
// assignment, the system events ("sys." names) and the service's own
// network-state and client-metrics decisions.
#include <charconv>
#include <cctype>

#include "analytics/AnalyticsService.h"
#include "platform/talvion/TPLogger.h"

namespace Talvion {

namespace {

bool NullOrEmpty(const RecordModel::Text& text) { return !text || text->empty(); }

RecordModel::Text LowerOrNull(const RecordModel::Text& text) {
    if (!text) return std::nullopt;
    std::string lower = *text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

const char* GenderCode(Gender gender) {
    switch (gender) {
        case Gender::Unknown: return "U";
        case Gender::Male: return "M";
        case Gender::Female: return "F";
        default: return "O";
    }
}

}  // namespace

TrackArgs AnalyticsService::ConcatParameters(const TrackArgs* extras, const TrackArgs& additional) {
    if (!extras) return additional;
    TrackArgs all;
    all.reserve(extras->size() + additional.size());
    all.insert(all.end(), extras->begin(), extras->end());
    all.insert(all.end(), additional.begin(), additional.end());
    return all;
}

void AnalyticsService::SetDeviceProperty(const std::string& propName, TrackArg propValue) {
    TrackEvent(AnalyticsEventType::DeviceProperty, propName, AnalyticsEventPriority::High,
               TrackArgs{propName, std::move(propValue)});
}

void AnalyticsService::ClearDeviceProperty(const std::string& propName) {
    TrackEvent(AnalyticsEventType::UnregisterDeviceProperty, propName, AnalyticsEventPriority::High, TrackArgs{});
}

void AnalyticsService::ClearDeviceProperties() {
    TrackEvent(AnalyticsEventType::ClearDeviceProperties, std::string(), AnalyticsEventPriority::High, TrackArgs{});
}

void AnalyticsService::AssignABTest(const RecordModel::Text& test, const RecordModel::Text& variant) {
    TrackEvent(AnalyticsEventType::ABTest, std::string("sys.ab_test"), AnalyticsEventPriority::High,
               TrackArgs{"test_name", test, "variant", variant});
}

// The caller's array is checked alone first in Debug builds (so a null one
// is refused there); TrackEvent checks the combined array again.
void AnalyticsService::TrackOwn(const std::string& name, const TrackArgs* extras, const TrackArgs& own, bool preCheck) {
    if (preCheck && DebugBuild()) CheckParameters(extras);
    TrackSystemEvent(name, ConcatParameters(extras, own));
}

void AnalyticsService::TrackInstall(const TrackArgs* parameters) {
    IAnalyticsPreferences* prefs = _ports.Preferences.get();
    if (prefs && prefs->GetInt(InstallTrackedKey, 0) != 0) return;
    if (!_ports.ShouldTrackInstall || _ports.ShouldTrackInstall()) {
        TPLogger::Log("TalvionPlatform - Tracked install");
        // The whole array goes through TrackEvent: its Debug check words a null array's refusal.
        TrackEvent(AnalyticsEventType::Game, std::string("sys.install"), AnalyticsEventPriority::High, parameters);
    } else {
        TPLogger::LogWarning("TalvionPlatform - Did not track install");
    }
    if (prefs) prefs->SetInt(InstallTrackedKey, 1);
}

void AnalyticsService::TrackAppOpen(const RecordModel::Text& level, const TrackArgs* extras) {
    TPBenchmarker::Instance().MarkMilestone("AnalyticsService.TrackAppOpen [1]");
    TrackOwn("sys.app_open", extras, {"level", level, "is_warm_start", isWarmStart});
    isWarmStart = true;
}

void AnalyticsService::TrackAppOpen(int level, const TrackArgs* extras) {
    TPBenchmarker::Instance().MarkMilestone("AnalyticsService.TrackAppOpen [2]");
    TrackOwn("sys.app_open", extras, {"level", int32_t{level}, "is_warm_start", isWarmStart});
    isWarmStart = true;
}

void AnalyticsService::TrackFirstTimeExperienceFlow(int step, bool complete, bool skipped, int duration,
                                                    const TrackArgs* extras) {
    TrackOwn("sys.fte_flow", extras,
             {"step", int32_t{step}, "fte_complete", complete, "skip", skipped, "duration", int32_t{duration}});
}

void AnalyticsService::TrackPayment(bool success, const RecordModel::Text& error, int amountLocal, int amountUs,
                                    const RecordModel::Text& localCurrencyName, const RecordModel::Text& special,
                                    const RecordModel::Text& specialId, const RecordModel::Text& storeSku,
                                    const RecordModel::Text& gameSku, const RecordModel::Text& paymentId,
                                    const RecordModel::Text& context, const TrackArgs* extras) {
    TrackOwn("sys.payment", extras,
             {"context", context, "payment_id", paymentId, "success", success, "error", error, "amount_local",
              int32_t{amountLocal}, "amount_us", int32_t{amountUs}, "local_currency_type", localCurrencyName,
              "special", special, "special_id", specialId, "store_sku", storeSku, "game_sku", gameSku});
}

void AnalyticsService::TrackLevelUp(const RecordModel::Text& previousLevel, const RecordModel::Text& level,
                                    const TrackArgs* extras) {
    TrackOwn("sys.level_up", extras, {"previous_level", previousLevel, "level", level});
}

void AnalyticsService::TrackRegistration(const RecordModel::Text& email, const RecordModel::Text& type,
                                         const RecordModel::Text& error, bool isNew, const TrackArgs* extras) {
    if (DebugBuild()) {
        CheckParameters(extras);
        if (NullOrEmpty(email))
            return TPLogger::LogError("Error tracking registration. No email specified: " + email.value_or(""));
        if (NullOrEmpty(type))
            return TPLogger::LogError("Error tracking registration. No type specified: " + email.value_or(""));
    }
    TrackOwn("sys.registration", extras,
             {"email", email, "registration_type", type, "error", error ? *error : std::string("0"), "is_new", isNew},
             false);
}

void AnalyticsService::TrackViral(const RecordModel::Text& type, const TrackArgs* extras) {
    if (DebugBuild()) {
        CheckParameters(extras);
        if (NullOrEmpty(type)) return TPLogger::LogError("Error tracking viral. No type specified.");
    }
    TrackOwn("sys.viral", extras, {"viral_type", type}, false);
}

void AnalyticsService::TrackPromo(const RecordModel::Text& action, const RecordModel::Text& type,
                                  const RecordModel::Text& promoId, const TrackArgs* extras) {
    TrackOwn("sys.promo", extras, {"promo_id", promoId, "action", action, "type", type});
}

void AnalyticsService::TrackAchievement(const RecordModel::Text& achievementId, const RecordModel::Text& name,
                                        const RecordModel::Text& achievementSystem, const TrackArgs* extras) {
    if (DebugBuild()) {
        CheckParameters(extras);
        if (NullOrEmpty(achievementId))
            return TPLogger::LogError("Error tracking achievement. No achievementId specified.");
    }
    TrackOwn("sys.achievement", extras,
             {"achievement_id", achievementId, "achievement_name", name, "achievement_system", achievementSystem},
             false);
}

void AnalyticsService::TrackConnect(const RecordModel::Text& connection, const RecordModel::Text& firstName,
                                    const RecordModel::Text& lastName, Gender gender, int birthYear, int birthMonth,
                                    int birthDay, const RecordModel::Text& id, const RecordModel::Text& email,
                                    const TrackArgs* extras) {
    if (DebugBuild()) {
        CheckParameters(extras);
        if (NullOrEmpty(connection)) return TPLogger::LogError("Error tracking connect. No connection specified.");
    }
    // The day keeps no leading zero: 1990, 3, 7 give "1990-03-7".
    const std::string birthday = std::to_string(birthYear) + (birthMonth <= 9 ? "-0" : "-") +
                                 std::to_string(birthMonth) + "-" + std::to_string(birthDay);
    TrackOwn("sys.connect", extras,
             {"connection", connection, "first_name", firstName, "last_name", lastName, "birthday", birthday,
              "gender", GenderCode(gender), "id", id, "email", email},
             false);
}

void AnalyticsService::TrackGameTransaction(const RecordModel::Text& transactionType, const RecordModel::Text& context,
                                            const RecordModel::Text& ledgerId, const RecordModel::Text& memo,
                                            const std::optional<std::vector<RecordModel::Text>>& itemIds,
                                            const std::optional<std::vector<RecordModel::Text>>& itemCategoryIds,
                                            const std::optional<std::vector<int32_t>>& itemBalances,
                                            const std::optional<std::vector<int32_t>>& itemBalanceChanges,
                                            const TrackArgs* extras) {
    if (DebugBuild()) CheckParameters(extras);
    // Checked in every build: indexing past an array's end is no error report [dc:game-transaction-checked-always].
    if (!itemIds || !itemBalances || !itemBalanceChanges)
        return TPLogger::LogError(
            "TrackGameTransaction requires itemIds, itemBalances, and itemBalanceChanges to be non-null");
    const size_t n = itemIds->size();
    if (itemBalances->size() != n || itemBalanceChanges->size() != n || !itemCategoryIds ||
        itemCategoryIds->size() != n)
        return TPLogger::LogError(
            "TrackGameTransaction requires itemIds, itemBalances, and itemBalanceChanges to be the same length with "
            "one entry for each item that is changed in the transaction");
    const std::string transactionId = NewBatchId();
    for (size_t i = 0; i < n; ++i)
        TrackOwn("sys.game_transaction", extras,
                 {"transaction_type", transactionType, "memo", memo, "varnex_transaction_id", transactionId,
                  "context", context, "ledger_id", ledgerId, "quantity", (*itemBalanceChanges)[i],
                  "item_category_id", (*itemCategoryIds)[i], "item_id", (*itemIds)[i], "balance", (*itemBalances)[i]},
                 false);
}

void AnalyticsService::TrackHeartbeat(const TrackArgs* parameters) {
    if (DebugBuild()) CheckParameters(parameters);
    if (!parameters) throw AnalyticsArgumentError("Parameters argument to tracking methods cannot be null");
    TrackSystemEvent("sys.heartbeat", *parameters);
}

void AnalyticsService::TrackOsDialogueInteraction(const RecordModel::Text& dialogueType,
                                                  const RecordModel::Text& dialogueEvent,
                                                  const RecordModel::Text& context, const TrackArgs* extras) {
    TrackOwn("sys.os_dialogue", extras,
             {"dialogue_type", LowerOrNull(dialogueType), "dialogue_event", LowerOrNull(dialogueEvent),
              "dialogue_context", LowerOrNull(context)},
             false);
}

void AnalyticsService::TrackErrorNotification(const RecordModel::Text& errorType, const TrackArgs* extras) {
    TrackOwn("sys.error_notification", extras, {"type", errorType}, false);
}

void AnalyticsService::TrackStartupTimingEvent(const RecordModel::Text& phaseCompleted, float phaseTime,
                                               float totalTime, bool firstOpen, const TrackArgs* extras) {
    TrackOwn("sys.startup_timing", extras,
             {"phase_completed", phaseCompleted, "phase_time", phaseTime, "total_time", totalTime, "first_open",
              firstOpen},
             false);
}

void AnalyticsService::TrackInstallTime(float installTime, const TrackArgs* extras) {
    TrackOwn("sys.install_time", extras, {"duration", installTime}, false);
}

void AnalyticsService::TrackNotificationOpen(const RecordModel::Text& notificationType,
                                             const RecordModel::Text& notificationPayload, const TrackArgs* extras) {
    TrackOwn("sys.notification", extras,
             {"notification_type", notificationType, "notification_payload", notificationPayload}, false);
}

void AnalyticsService::ReportNetworkState(AnalyticsNetworkState state) {
    const char* text = state == AnalyticsNetworkState::ViaCarrierData    ? "cell"
                       : state == AnalyticsNetworkState::ViaLocalNetwork ? "wifi"
                                                                         : "none";
    SetDeviceProperty("sys.network_state", text);
}

bool AnalyticsService::ShouldReportClientMetrics() {
    const ClientMetricsSwitches switches = _ports.ClientMetrics ? _ports.ClientMetrics() : ClientMetricsSwitches{};
    if (!switches.Enabled) return false;
    if (_deviceSamplingBucket < 0) {
        if (!deviceToken || deviceToken->size() < 2) return false;
        unsigned value = 0;
        const char* first = deviceToken->data();
        auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc() || end != first + 2) return false;
        _deviceSamplingBucket = static_cast<float>(value) / 255.0f * 100.0f;
    }
    return _deviceSamplingBucket <= static_cast<float>(switches.DevicePercentage);
}

bool AnalyticsService::ShouldTrackEvent(const std::string& eventName) {
    if (eventName != "sys.client_metrics") return false;
    const ClientMetricsSwitches switches = _ports.ClientMetrics ? _ports.ClientMetrics() : ClientMetricsSwitches{};
    const int draw = _ports.RandomInt ? _ports.RandomInt(1, 100) : 1;
    return draw <= switches.EventPercentage;
}

}  // namespace Talvion
