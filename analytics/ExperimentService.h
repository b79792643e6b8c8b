#pragma once
// The bridge to the outside experiments service (platform/sdk/ExperimentsSdk.h).
// A component of the platform object: it starts the service's client once it
// knows the analytics device token and a user id, defines typed remote
// variables, keeps the user attributes, and forwards custom events and
// purchases, holding those that come before the client runs (purchases only
// once its start was requested) and sending them in order once it does.
//
// A start the client reports as failed leaves the service "start requested":
// what is held stays held (never sent to a client that is not running) and
// the start is tried again after RetrySeconds, or at once when a new device
// token or user id arrives. The held lists are bounded (oldest dropped, one
// warning each time a list overflows). Main thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "platform/talvion/ExperimentPort.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"
#include "analytics/AnalyticsService.h"
#include "platform/talvion/TalvionPlatformEnums.h"

namespace Talvion {

namespace Sdk {
class ExperimentsSdk;
class VariableHandle;
}  // namespace Sdk

// "U", "M", "F", "O"; any other number reads "M".
const char* GenderLetter(Gender gender);

struct LeanplumSettings {
    std::optional<std::string> AppId, DevKey, ProdKey, GcmSenderId;
};

struct ExperimentConstants {
    static constexpr const char* StoreRedesignVariableName = "StorefrontDisplay";
    static constexpr const char* StoreRedesignListV1 = "list_v1";
    static constexpr const char* StoreRedesignListV2 = "list_v2";
    static constexpr const char* StoreRedesignCards = "cards";
};

enum class VariableType { String = 0, Bool = 1, Int = 2, Float = 3, Dictionary = 4, List = 5 };

// Text forms: "True"/"False", decimal integers, floats in their shortest
// round-trip decimal text.
std::string BoolText(bool value);
std::string FloatText(float value);

class ExperimentVariable {
public:
    std::string varName;
    std::string varValue;
    VariableType type = VariableType::String;
    AnyValue dictVal = AnyValue::object();
    AnyValue listVal = AnyValue::array();
    // This run's --experiment value: what the service delivers does not replace it.
    bool keepsDeveloperValue = false;

    void SetValue(const std::string& name, const std::string& value);
    void SetValue(const std::string& name, const char* value) { SetValue(name, std::string(value)); }
    void SetValue(const std::string& name, bool value);
    void SetValue(const std::string& name, int value);
    void SetValue(const std::string& name, float value);
    // A JSON array (List) or object (Dictionary).
    void SetValue(const std::string& name, const AnyValue& listOrMap);

    // Registers the variable with the client by its kind; delivered values
    // are copied back into this record (which must outlive the client's
    // handles: the service keeps its records in shared pointers).
    void Initialize(Sdk::ExperimentsSdk& sdk, const std::shared_ptr<ExperimentVariable>& self);

    // T is std::string, bool, int, float or AnyValue (the list or map). A
    // text that does not read as T logs "ExperimentVariable value conversion
    // failed" and gives T's default.
    template <class T>
    T GetValue() const;

private:
    void TrackInnerDictionaryValues(Sdk::ExperimentsSdk& sdk, const std::shared_ptr<ExperimentVariable>& self,
                                    const std::string& name, const AnyValue::json_pointer& path);
    std::vector<std::shared_ptr<Sdk::VariableHandle>> _handles;
};

struct PendingEvent {
    std::string Name;
    std::optional<AnyValue> Args;  // the map as tracked [dc:experiments-held-event-copied]
};
struct PendingPurchaseEvent {
    double AmountUsDollars = 0;
    std::string StoreSku;
};

class ExperimentService : public Engine::Component, public IExperimentService {
    ENGINE_CLASS(ExperimentService, Engine::Component)
public:
    static constexpr const char* UserIdPrefsKey = "TP.ExperimentService.UserId";
    static constexpr std::size_t MaxPendingEvents = 500;
    static constexpr std::size_t MaxPendingPurchases = 50;
    static constexpr double RetrySeconds = 30;


    // Process-wide; read again at every Init and at the start.
    static void OverrideLeanplumSettings(LeanplumSettings settings);
    // Variables set for a developer run (dice-client online --experiment
    // NAME=VALUE), by name, as text: a variable defined under such a name
    // takes the value (read as its kind; a list or map as JSON) instead of its
    // default, and a service created while any are set counts its variables
    // as loaded from the start. Ignored in release builds. Process-wide, like
    // the settings override; a value the outside service delivers does not
    // replace it [dc:experiments-developer-values].
    static void SetDeveloperVariables(std::map<std::string, std::string> values);
    static const std::map<std::string, std::string>& DeveloperVariables();
    static void ResetForTests();

    // Variables authored with the scene (registered by Init when active).
    std::vector<ExperimentVariable> experimentVariables;

    std::string LeanplumAppId() const;
    std::string LeanplumDevKey() const;
    std::string LeanplumProdKey() const;
    std::string LeanplumGcmSenderId() const;

    void Init(const TalvionPlatformConfig& config, bool isProd);
    void SetVarnexToken(const std::string& token);
    void SetProfileUserId(const std::string& userId);
    void Begin();
    void ForceContentUpdate();

    std::function<void(AnyValue& attributes, std::function<void()> continuation)> UserAttributesRetriever;
    std::function<void(const AnyValue& attributes)> UserAttributesPersister;

    bool AreVariablesLoaded() const override { return areVariablesLoaded; }
    bool IsContentDownloaded() const override { return isContentDownloaded; }
    bool IsStarted() const { return isLeanplumRunning; }
    bool IsActive() const { return isActive; }
    bool IsStartRequested() const { return isStarted; }
    const AnyValue& UserAttributes() const { return userAttributes; }
    std::size_t NumPendingEvents() const { return pendingEvents.size(); }
    std::size_t NumPendingPurchases() const { return pendingPurchaseEvents.size(); }

    // Subscribed to and raised on the main thread, as every subscriber of this
    // client does [dc:experiments-subscribers-main-thread].
    PlatformEvent<> OnPromoShown;
    PlatformEvent<> OnVariablesLoaded;
    PlatformEvent<> OnContentDownloaded;

    void SetUserAttribute(const std::string& name, const AnyValue& value);
    void SetProfileCustom(const std::string& name, const AnyValue& value) { SetUserAttribute(name, value); }
    void SetProfileAge(int age) { SetUserAttribute("age", age); }
    void SetProfileGender(Gender gender) { SetUserAttribute("gender", GenderLetter(gender)); }

    // extras: a JSON object, or absent.
    void TrackCustomEvent(const std::string& eventName, const std::optional<AnyValue>& extras);
    void TrackFteFlow(int step, bool fteComplete, bool skipped, int duration);
    void TrackLogin(const std::string& loginType);
    void TrackLevelUp(const std::string& level);
    void TrackRegistration(const std::string& email, const std::string& registrationType, const std::string& error,
                           bool isNew);
    // extras: alternating keys and values (a JSON array), or absent.
    void TrackViral(const std::string& viralType, const std::optional<AnyValue>& extras);
    void TrackPromo(const std::string& action, const std::string& type, const std::string& promoId);
    void TrackAchievement(const std::string& achievementId, const std::string& name,
                          const std::string& achievementSystem);
    void TrackConnect(const std::string& connection, const std::string& firstName, const std::string& lastName,
                      Gender gender, int birthYear, int birthMonth, int birthDay, const std::string& id,
                      const std::string& email);
    void TrackPayment(bool success, const std::string& error, int amountLocal, int amountUsCents,
                      const std::string& localCurrencyName, const std::string& special, const std::string& specialId,
                      const std::string& storeSku, const std::string& gameSku, const std::string& paymentId,
                      const std::string& context);

    void AddVariable(const std::string& name, const std::string& value) { Define(name, value); }
    void AddVariable(const std::string& name, const char* value) { Define(name, std::string(value)); }
    void AddVariable(const std::string& name, bool value) { Define(name, value); }
    void AddVariable(const std::string& name, int value) { Define(name, value); }
    void AddVariable(const std::string& name, float value) { Define(name, value); }
    // A JSON array (list) or object (map).
    void AddVariable(const std::string& name, const AnyValue& listOrMap) { Define(name, listOrMap); }
    void UpdateVariable(const std::string& name, const std::string& text);
    template <class T>
    T GetVariableValue(const std::string& name) const {
        if (const ExperimentVariable* variable = Find(name)) return variable->GetValue<T>();
        return T{};
    }

    // IExperimentService
    void AddVariableOfKind(const std::string& name, const AnyValue& defaultValue) override;
    AnyValue VariableValue(const std::string& name) const override;
    void TrackMarketingEvent(const std::string& eventName, const AnyValue& extras) override {
        TrackCustomEvent(eventName, extras.is_null() ? std::nullopt : std::optional<AnyValue>(extras));
    }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    template <class V>
    void Define(const std::string& name, const V& value);
    void Store(ExperimentVariable variable);
    static void ApplyDeveloperValue(ExperimentVariable& variable);
    const ExperimentVariable* Find(const std::string& name) const;
    void RequestStart();
    void StartCompleted(bool success);
    void SendPurchase(double amount, const std::string& storeSku);
    Engine::Routine RetryStart();

    bool isActive = false;
    std::optional<TalvionPlatformConfig> config;
    std::map<std::string, std::shared_ptr<ExperimentVariable>> variables;
    bool areVariablesLoaded = false;
    bool isContentDownloaded = false;
    bool isProd = false;
    std::optional<std::string> varnexToken;
    std::optional<std::string> userId;
    bool isStarted = false;
    bool isLeanplumRunning = false;
    bool _startFailed = false;
    bool _subscribed = false;
    std::optional<Engine::RoutineHandle> _retry;
    AnyValue userAttributes = AnyValue::object();
    bool hasRetrievedUserAttributes = false;
    bool _userAttributesReadPending = false;  // the retriever was asked and has not answered
    bool _hasUnsavedUserAttributes = false;   // changed while the saved ones were not read yet
    std::deque<PendingEvent> pendingEvents;
    std::deque<PendingPurchaseEvent> pendingPurchaseEvents;
    bool hasPendingUserAttributes = false;
    bool _warnedEventsFull = false;
    bool _warnedPurchasesFull = false;
    std::shared_ptr<Sdk::ExperimentsSdk> _sdk;
};

}  // namespace Talvion
