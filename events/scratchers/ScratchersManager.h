#pragma once
// ScratchersManager: the first version of scratch cards ("scratchers"). A
// scratcher is an inventory item of the commodity category "Scratchers"; the
// server's scratcher manifest says what redeeming each key grants (a key
// without a grant is a losing card). The manager keeps the owned list (one
// entry per unit held), draws the card the screen shows next, redeems it once
// the card is scratched and opens the card screen.
//
//   auto& scratchers = CommonServiceFactory::GetService<ScratchersManager>();
//   if (scratchers.NumScratchersOwned() > 0) scratchers.PresentScratcher();
//
// Announces "NumScratchersOwned" and "CurrentScratcher". A refresh follows
// every inventory change (one at a time: a call while one runs is dropped);
// it waits for the inventory and the commodity manifest, fetches the
// scratcher manifest and rebuilds the owned list. A refresh that finds more
// scratchers than before toasts the difference (never the first refresh).
//
// The card the screen shows is kept while its key is still held, and no
// scratcher is spent before a manifest has said whether it wins.
//
// A registered singleton, alive for the whole process. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

using ScratcherPtr = std::shared_ptr<Duvevoze::Zidavo::Common::DiceCommodityDto>;
using ScratcherRewardsPtr = std::shared_ptr<Duvevoze::Common::InventoryAdjustmentDto>;

class ScratchersManager : public PropertyNotifyingComponent,
                          public IScratchersRefresh,
                          public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(ScratchersManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr const char* ScratchersCategory = "Scratchers";
    static constexpr const char* EmptyScratcherKey = "EmptyScratcher";

    static void Describe(Engine::ClassBuilder<ScratchersManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default;
    // none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the inventory and the commodity manifest are in (the inventory
    // manager's IsLoaded by default; none restores it).
    static void SetInventoryLoadedTest(std::function<bool()> test);
    // Opens the card screen (the scene loader's by default; none restores it).
    static void SetPresenter(std::function<void()> present);

    bool IsScratcher(const std::string& commodityKey) const;
    // The version in use's refresh (the second version's first page while it
    // is switched on; this version's owned list otherwise).
    void UpdateScratchers() override;
    bool IsVersionDecided() const override;
    // This version's owned list, rebuilt from the inventory.
    void RefreshOwned();
    bool IsRefreshing() const { return _isRefreshing; }
    void ResetRedeemFailedFlag() { _hasFailedRedeemed = false; }
    bool HasRedeemFailed() const { return _hasFailedRedeemed; }
    // A manifest reply has arrived: the reward of every key is known.
    bool HasManifest() const { return _hasManifest; }
    // A refresh has completed: the owned list reflects the inventory.
    bool HasRefreshed() const { return !_isFirstRefresh; }
    int NumScratchersOwned() const { return static_cast<int>(_scratchers.size()); }
    // The version in use's count (the second version's while it is switched on).
    int ScratchersCount() const override;
    // The card shown and spent next, drawn when none is held.
    ScratcherPtr CurrentScratcher();
    // The grant of the current scratcher; none for a losing one.
    ScratcherRewardsPtr CurrentScratcherRewards();
    bool IsCurrentScratcherWinner() { return CurrentScratcherRewards() != nullptr; }
    void RedeemScratcher();
    // The version in use's screen: the second version's lobby while it is
    // switched on, else this version's card.
    void PresentScratcher() override;
    // The developer log of the owned list, one line per kind of prize.
    std::string ScratchersLog() const;
    void LogScratchers() const;

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Refresh();
    void HandleManifest(const std::shared_ptr<Duvevoze::Common::ScratcherManifestResponse>& manifest);
    ScratcherRewardsPtr RewardsOf(const ScratcherPtr& scratcher) const;
    void RebuildOwnedList();

    // The owned scratchers, one entry per unit held (entries of one key share
    // the commodity record).
    std::vector<ScratcherPtr> _scratchers;
    // The grant of each scratcher key; null: a losing key.
    std::vector<std::pair<std::string, ScratcherRewardsPtr>> _scratcherRewards;
    bool _isRefreshing = false;
    bool _isFirstRefresh = true;
    bool _hasFailedRedeemed = false;
    bool _hasManifest = false;
    bool _manifestArrived = false;
    ScratcherPtr _currentScratcher;
    Duvevoze::Client::Services::DomainEventSubscription _onInventoryItem;
};

// The scratchers' classes created by name (the registered singleton).
void RegisterScratchersTypes();

}  // namespace Zidavo::Client
