#pragma once
// The platform object's tracking, profile and pass-through calls: each sends
// one event or property to the analytics service and hands the same fact,
// where it matters to them, to the experiment service, install attribution,
// the help desk, the error reporters, the user segments, the player-info
// manager and the ads library, in a fixed order. Installed on the platform
// object at its analytics step (it is also the tracking port the services
// inside platform/ use). Extras come as the flat key, value ... array or as a
// map (a JSON object, flattened in its order). Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsService.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformEnums.h"
#include "platform/talvion/TrackingPort.h"

namespace Talvion {

class AnalyticsService;
class ExperimentService;

using Extras = std::optional<TrackArgs>;

// A map's entries as key, value ... (an absent map gives an empty array).
TrackArgs Flatten(const AnyValue& parameters);
// The array form as a JSON array (values of an unsupported type as their text).
AnyValue ToJsonArray(const TrackArgs& args);

class PlatformCalls final : public IPlatformTracking {
public:
    // The analytics service is the platform object's (AnalyticsServiceAndroid)
    // unless another one is given (tests).
    explicit PlatformCalls(TalvionPlatform& platform, std::function<AnalyticsService*()> analytics = nullptr)
        : _platform(platform), _analytics(std::move(analytics)) {}
    // The calls of the platform object, when installed.
    static PlatformCalls* Of(TalvionPlatform& platform);
    static void RegisterPlatformSteps();

    // --- Tracking --------------------------------------------------------------
    void TrackCustomEvent(const std::string& eventName, const Extras& extras);
    void TrackCustomEvent(const std::string& eventName, const AnyValue& extras, bool trackMarketing);
    void TrackAppOpen(const Extras& extras);
    void TrackAppOpen(const std::string& level, const Extras& extras);
    void TrackAppOpen(int level, const Extras& extras);
    void TrackFteFlow(int step, bool fteComplete, bool skipped, int duration, const Extras& extras);
    void TrackLogin(const std::string& loginType);
    // A missing item id travels as nil.
    void TrackGameTransaction(const std::string& transactionType, const std::string& transactionDescription,
                              const std::string& transactionId, const RecordModel::Text& itemId, int quanity,
                              const Extras& extras);
    void TrackGameTransaction(const std::string& transactionType, const std::string& context,
                              const std::string& ledgerId, const std::string& memo,
                              const std::optional<std::vector<RecordModel::Text>>& itemIds,
                              const std::optional<std::vector<RecordModel::Text>>& itemCategoryIds,
                              const std::optional<std::vector<int32_t>>& itemBalances,
                              const std::optional<std::vector<int32_t>>& itemBalanceChanges, const Extras& extras);
    // A text the caller does not have (no error, no payment id ...) travels as nil.
    void TrackPayment(bool success, const RecordModel::Text& error, int amountLocal, int amountUs,
                      const RecordModel::Text& localCurrencyType, const RecordModel::Text& special,
                      const RecordModel::Text& specialId, const RecordModel::Text& storeSku,
                      const RecordModel::Text& gameSku, const RecordModel::Text& paymentId,
                      const RecordModel::Text& context, const Extras& extras);
    void TrackLevelUp(const std::string& level, const Extras& extras);
    void TrackRegistration(const std::string& email, const std::string& registrationType, const std::string& error,
                           bool isNew, const Extras& extras);
    void TrackViral(const std::string& viralType, const Extras& extras);
    void TrackPromo(const std::string& action, const std::string& type, const std::string& promoId,
                    const Extras& extras);
    void TrackAchievement(const std::string& achievementId, const std::string& name,
                          const std::string& achievementSystem, const Extras& extras);
    void TrackConnect(const std::string& connection, const std::string& firstName, const std::string& lastName,
                      Gender gender, int birthYear, int birthMonth, int birthDay, const std::string& id,
                      const std::string& email, const Extras& extras);
    void TrackAd(const std::string&, bool, const std::string&, const std::string&, const std::string&, const Extras&) {}
    void TrackAdController(const std::string&, const std::string&, const std::string&, const std::string&,
                           const Extras&) {}
    void TrackABTest(const std::string& test, const std::string& variant);
    void TrackErrorNotification(const std::string& errorType, const AnyValue& extras);
    void TrackHeartbeat(const Extras& extras);
    void TrackOsDialogueInteraction(const std::string& dialogueType, const std::string& dialogueEvent,
                                    const std::string& context, const Extras& extras);

    // --- Profile ------------------------------------------------------------------
    void SetProfileAge(int age);
    void RemoveProfileAge();
    void SetProfileGender(Gender gender);
    void RemoveProfileGender();
    void SetProfileUserId(const std::string& userId, bool setAdsUserId);
    void RemoveProfileUserId();
    void SetProfileUserName(const std::string& userName);
    void SetProfileUserEmail(const std::string& userEmail);
    // The user name and e-mail stay where they are: nothing is removed.
    void RemoveProfileUserName() {}
    void RemoveProfileUserEmail() {}
    // The help desk's message centre is not switched from here: accepted and ignored.
    void SetIsMessageCenterActive(bool) {}
    void SetProfileFacebookId(const std::string& id);
    void RemoveProfileFacebookId();
    void SetProfilePushToken(const std::string& pushToken);
    void RemoveProfilePushToken();
    void SetProfileLocation(double lat, double lng, double alt);
    void RemoveProfileLocation();
    void SetProfileStore(Store store);
    void SetProfileStore(const std::string& store);
    void RemoveProfileStore();
    void SetProfileCustomProperty(const std::string& name, const TrackArg& value, bool isMarketing);
    static bool IsValidDevicePropertyValue(const TrackArg& value);
    void RemoveProfileCustomProperty(const std::string& name);
    void SetCustomAppVersion(const std::string& version);

    // --- Pass-through ------------------------------------------------------------
    void LeaveErrorReportingBreadcrumb(const std::string& message);
    void ReportException(const std::exception& e);
    void SetErrorReportingCustomData(const std::string& category, const std::string& attributeName,
                                     const std::string& attributeValue);
    void ForceExperimentsContentUpdate();
    std::size_t AddShowPromoReceiver(std::function<void()> receiver);
    void RemoveShowPromoReceiver(std::size_t receiver);
    // Performance reporting's timers (nothing happens before it is added to the platform object).
    void StartInstallTimer(bool forceReset);
    void StopInstallTimer();
    void StartStartupTimer();
    void StopStartupTimer();
    void TrackStartupEvent(const std::string& label);

    // IPlatformTracking
    void TrackCustomEvent(const std::string& eventName, const AnyValue& extras) override {
        TrackCustomEvent(eventName, Extras(Flatten(extras)));
    }
    void TrackOsDialogueInteraction(const std::string& dialogueType, const std::string& dialogueEvent,
                                    const std::string& context) override {
        TrackOsDialogueInteraction(dialogueType, dialogueEvent, context, std::nullopt);
    }
    void TrackNotificationOpen(const std::string& notificationType, const std::string& payload) override;

private:
    AnalyticsService* Analytics() const;
    ExperimentService* Experiments() const;
    void SetPref(const char* key, const std::string& value);

    TalvionPlatform& _platform;
    std::function<AnalyticsService*()> _analytics;
};

}  // namespace Talvion
