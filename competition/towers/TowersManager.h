#pragma once
// TowersManager: the client's service for the Vuzo Vadevi towers. It holds the
// towers the server offers the player (each a `TowerInfoModel`, keyed by tower
// id, in the order they were first taken in), mirrors them in "Towers-v3.dat",
// refreshes them from the server, announces each tower it takes in, fetches a
// tower's current game and sends the three requests that change a tower game
// outside ordinary play: the rewind (a fresh start before a loss), the
// resurrection (after a loss) and the reset of an expired challenge.
//
//   auto& towers = CommonServiceFactory::GetService<TowersManager>();
//   towers.UpdateTowers([] { ... });                         // once the reply is handled
//   towers.RequestRewindDMSGame(tower, game, [](bool ok, GamePtr game) { ... });
//   towers.ListenOnPropertyChanged([](const std::string& name) { if (name == "Towers") ...; });
//
// The server charges every paid mutation; the device lowers its copy after a
// success and asks for the inventory again, so that a differing copy heals.
// One mutation per tower is in flight at a time. A sign-out empties the
// towers and deletes the file.
//
// A registered singleton, alive for the whole process. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "competition/towers/TowerExpiredEvent.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/competition/TowerRecords.h"
#include "records/envelope/Error.h"
#include "records/tower/TowerGameModels.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class PortsRegistration;

using TowerInfoPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
using TowerGamePtr = std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>;

class TowersManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(TowersManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using GameHandler = std::function<void(const std::shared_ptr<const Duvevoze::Common::Error>& error, TowerGamePtr game)>;
    using RewindHandler = std::function<void(bool succeeded, TowerGamePtr game)>;
    // No value: not sent for a lacking commodity; otherwise whether it went through.
    using ResurrectHandler = std::function<void(std::optional<bool> succeeded)>;

    enum class ResurrectionCostType { Paid = 0, AdsVideoFree = 1 };

    static constexpr std::string_view CachedTowersFilename = Duvevoze::Zidavo::Common::TowerInfoModel::StorageFileName;
    // The rewarded video's context of a resurrection.
    static constexpr const char* ResurrectionVideoContext = "DmsResurrection";
    // The name the tower screen stores itself under in `Views`.
    static constexpr const char* TowerView = "DMSTowerView";
    static constexpr const char* LobbyView = "EventsDMSView";

    static void Describe(Engine::ClassBuilder<TowersManager>& c);
    static void SetRequestQueue(RequestQueue queue);
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
    static void SetReadyToPlayTest(std::function<bool()> test);
    static std::string CacheFilePath();

    // --- Held data -----------------------------------------------------------
    std::vector<TowerInfoPtr> Towers() const;
    // The tower of the id; else the first tower held; null with none.
    TowerInfoPtr GetTowerForId(const std::string& id) const;
    // The tower of exactly this id, or null.
    TowerInfoPtr FindTower(const std::string& id) const;
    bool HasAnyProgress() const;
    bool AreTowersLoaded() const { return _areTowersLoaded; }
    bool IsUpdating() const { return _isUpdating; }
    // Whether a rewind, resurrection or reset of the tower is out.
    bool IsMutating(const std::string& towerId) const { return _mutating.count(towerId) > 0; }
    bool FinishedOverlayAnimations = false;
    // Pushes the tower screen on the tower, once the screen is registered.
    void OpenTowerScreen(const TowerInfoPtr& tower);
    // The end-of-turn tower card's play: with landscape forced the towers lobby (once it is loaded),
    // else the tower screen on the tower, pushed in landscape and swapped to in portrait.
    void PlayTowerFromTurnEnd(const TowerInfoPtr& tower);

    // --- Requests --------------------------------------------------------------
    void UpdateTowers(std::function<void()> onComplete = nullptr);
    void ProcessReceivedTower(const TowerInfoPtr& tower);
    void LoadCachedTowers();
    void DownloadTowerGame(const TowerInfoPtr& tower, GameHandler handler);
    void RequestRewindDMSGame(const TowerInfoPtr& tower, const TowerGamePtr& game, RewindHandler onComplete);
    void RequestRewindDMSGame(const TowerInfoPtr& tower, const RecordModel::Text& rewindCostKey,
                              std::optional<int32_t> rewindCost, RewindHandler onComplete);
    void RequestResurrectDMSGame(const TowerInfoPtr& tower, ResurrectionCostType costType, ResurrectHandler onComplete);
    // `alertOnFailure` false leaves the failure's alert to the caller (the
    // expired-tower prompt shows its own). [dc:tower-reset-one-alert]
    void RequestResetDMSGame(const TowerInfoPtr& tower, bool maintainPosition, std::function<void(bool)> onComplete,
                             bool alertOnFailure = true);

    // The towers reply (also the tests' entry point): `hasReply` false for none.
    void HandleTowersReply(bool hasReply, const std::shared_ptr<const Duvevoze::Common::Error>& error,
                           const std::shared_ptr<Duvevoze::Zidavo::Common::TowersResponse>& data);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    // Pushes the tower screen on the tower, or swaps the top screen for it.
    void ShowTowerScreen(const TowerInfoPtr& tower, bool swap);
    // Pushes the towers lobby, once it is registered.
    static void PushTowersLobbyOnceLoaded();
    Engine::Routine StartUp();
    Engine::Routine SaveTowers();
    void ScheduleSave();
    void WriteNow();
    void Put(const TowerInfoPtr& tower);
    void HandleLink(const std::string& host, const std::string& path, const std::map<std::string, std::string>& query);
    void SignedOut();
    // Sends a resurrection once its cost is settled.
    void SendResurrection(const TowerInfoPtr& tower, bool free, bool video, ResurrectHandler onComplete);
    // Applies a mutation's reply; true on success.
    bool ApplyMutation(const TowerInfoPtr& tower, const std::shared_ptr<const Duvevoze::Common::Error>& error,
                       const std::shared_ptr<Duvevoze::Zidavo::Common::MutateGameResponse>& data);
    bool BeginMutation(const TowerInfoPtr& tower);
    void EndMutation(const std::string& towerId) { _mutating.erase(towerId); }
    bool SameSession(uint64_t session) const { return session == _session; }

    std::vector<std::pair<std::string, TowerInfoPtr>> _towers;
    bool _areTowersLoaded = false;
    bool _isUpdating = false;
    bool _hasPendingSaves = false;
    std::vector<std::function<void()>> _onTowersComplete;
    std::set<std::string> _mutating;
    // Raised by each sign-out: replies of an earlier account are dropped.
    uint64_t _session = 0;
    std::shared_ptr<PortsRegistration> _ports;
    Duvevoze::Client::Services::DomainEventSubscription _onReceived;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
    Duvevoze::Client::Services::DomainEventSubscription _onReloadLogin;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
    // Raises TowerExpiredEvent for the towers taken in whose challenge ran out.
    TowerExpiryWatch _expiryWatch;
};

void RegisterTowersTypes();

}  // namespace Zidavo::Client
