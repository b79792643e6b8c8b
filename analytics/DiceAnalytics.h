#pragma once
// The one place where the game's own happenings become analytics: domain
// events of gameplay, games list, accounts and the other features turn into
// named custom events and profile properties, sent through the platform
// object's tracking calls (installed as ports by the client, so tests read
// what reached the analytics and experiments side).
//
// Start-up, stepped once a frame by Update(): at once the first-time flow and
// push handlers are registered and the device-token hand-off begins; once the
// player is signed in the player is named; once the experiments service has
// started - or at once when it is not active, since an inactive service never
// starts - the start-up profile values are set and the rest of the event
// table is registered. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "platform/talvion/ExperimentPort.h"

namespace Zidavo::Client {

// Raised by a feature when the player lacks a commodity for an action
// ("DmsPayAhead", "Tournament", "MazeNeedsMoreCurrency", "FastPlay").
struct EventNeedsInventoryEvent : Duvevoze::Common::IDomainEvent {
    std::string Context;
    std::string CostKey;
    int32_t CostQuantity = 0;
    int32_t CostShortBy = 0;  // cost minus the quantity held
};

// One purchase as the platform object's payment call takes it (a sale is
// "special" = "sale"; no local currency, special id or payment id is passed).
// A text the purchase does not have stays absent, and travels as nil.
struct PaymentReport {
    bool Success = false;
    std::optional<std::string> Error;
    int32_t AmountLocal = 0;
    int32_t AmountUs = 0;
    std::optional<std::string> Special;
    std::optional<std::string> StoreSku;
    std::optional<std::string> GameSku;
    std::optional<std::string> Context;
    Talvion::AnyValue Extras = Talvion::AnyValue::object();  // empty: no extras
};

struct GameAnalyticsPorts {
    // The platform object's calls.
    std::function<void(const std::string& name, const Talvion::AnyValue& parameters, bool isMarketing)>
        TrackCustomEvent;
    std::function<void(const std::string& name, const Talvion::AnyValue& value, bool isMarketing)>
        SetProfileCustomProperty;
    std::function<void(const std::string& userId)> SetProfileUserId;  // ads user id not set
    std::function<void(const std::string& store)> SetProfileStore;
    std::function<void()> TrackAppOpen;
    std::function<void(const PaymentReport& payment)> TrackPayment;
    // A game transaction of one item: type, description, item (absent: nil), quantity and the extra pairs.
    std::function<void(const std::string& type, const std::string& description,
                       const std::optional<std::string>& itemId, int quantity, const std::vector<std::string>& extras)>
        TrackGameTransactionItem;
    // The first-time experience's step ("sys.fte_flow"); `extraKey` = `extraValue` before its own values.
    std::function<void(int step, bool fteComplete, bool skipped, int duration, const std::string& extraKey,
                       const std::string& extraValue)>
        TrackFteFlow;
    std::function<void(const std::string& message)> LeaveBreadcrumb;
    std::function<void(const std::string& id, const std::string& name, const std::string& email)> SetCrashUser;
    // The experiments service.
    std::function<void(const std::string& name, const Talvion::AnyValue& value)> SetExperimentAttribute;
    std::function<bool()> ExperimentsActive;
    std::function<bool()> ExperimentsStarted;
    std::function<void()> RefreshExperimentContent;  // the SDK's content, from its server now
    // The analytics service.
    std::function<void()> FlushAnalytics;
    std::function<std::string()> DeviceToken;                     // empty until registered
    std::function<void(const std::string& token)> SetServicesToken;  // the services library's query token
    // Accounts and games.
    std::function<bool()> IsSignedIn;  // services initialised, logged in, login sequence complete
    std::function<std::optional<int32_t>()> MyUserId;
    std::function<std::string()> MyDisplayName;
    std::function<std::string()> MyEmail;
    std::function<bool()> IsSocialConnected;
    std::function<std::optional<bool>()> IsNewGameboardMode;  // none when no games manager is registered
    std::function<void()> DisableAttributionRevenue;
    // The store and the economy.
    std::function<std::optional<int32_t>(const std::string& commodityKey)> InventoryQuantity;  // none: not loaded
    std::function<std::optional<std::string>()> StorefrontDisplayValue;  // none without a storefronts manager
    // Local clock in seconds (the engine's clock in the client).
    std::function<double()> Now;
    std::function<void(const std::string& line)> Log;
};

class DiceAnalytics {
public:
    static constexpr double ResumeAfterSeconds = 90.0;

    explicit DiceAnalytics(GameAnalyticsPorts ports);

    // Step 0 of the start routine; Update() carries it on once a frame.
    void Start();
    void Update();
    bool IsStartComplete() const { return _stage == Stage::Done; }

    // parms: key, value, key, value ... (a last key without a value is ignored).
    void TrackEvent(const std::string& name, bool isMarketing, const std::vector<Talvion::AnyValue>& parms = {});
    void SetProfileProperty(const std::string& name, const Talvion::AnyValue& value, bool isMarketing);
    void TrackAppActive();
    void FlushEvents();

    void OnApplicationPause();
    void OnApplicationResume(bool isPlaying);

    static std::string GetEndOfTurnActionName(EndOfTurnAction action);
    // The "result" of "game_ended" for the player `myId`.
    static std::string GameResult(const GameOverEvent& e, std::optional<int32_t> myId);

private:
    enum class Stage { NotStarted, WaitingForSignIn, WaitingForExperiments, Done };
    void NamePlayer();
    void LogDeviceToken();
    void RegisterGameHandlers();
    template <class E, class F>
    void On(F handler);

    GameAnalyticsPorts _ports;
    Stage _stage = Stage::NotStarted;
    bool _tokenHandedOver = false;
    std::optional<double> _whenAppClosed;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

}  // namespace Zidavo::Client
