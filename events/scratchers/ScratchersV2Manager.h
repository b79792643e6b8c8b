#pragma once
// The second version of the scratch cards: the player's unredeemed cards are
// prize boxes on the game's server. The manager pages them in, redeems the
// card in front or all of them in batches, remembers what the latest
// redemption paid out for the rewards screens, and opens the scratcher lobby
// or, with no card, the scratcher store. A registered singleton behind the
// server feature "ScratchersV2"; whether callers use it or the first version
// is the switch ScratchersV2Activation's word (IsScratchersV2Enabled).
//
// The card the screens show and redeem is always the first of the active
// list: the cards of the latest ScratcherObtainedEvent while the lobby works
// on them (opened from a toast), else the inventory's.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

enum class ScratchersV2CelebrationLevel { None = 0, Small = 1, Medium = 2, High = 3, Jackpot = 4, Count = 5 };

// Raised each time the manager's IsRefreshing changes value.
struct ScratchersV2IsRefreshingEvent : Duvevoze::Common::IDomainEvent {
    bool IsRefreshing = false;
};

class ScratchersV2Manager : public PropertyNotifyingComponent {
    ENGINE_CLASS(ScratchersV2Manager, PropertyNotifyingComponent)
public:
    using ScratcherPtr = std::shared_ptr<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>;
    using ScratcherList = std::vector<ScratcherPtr>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr int MaxNumScratchersToLoad = 100;
    static constexpr int AllScratchersPageSize = 200;
    static constexpr int RedeemBatchSize = 50;
    static constexpr const char* ContextQuickScratch = "QuickScratch";
    static constexpr const char* ContextManualScratch = "ManualScratch";
    static constexpr const char* ContextPartialScratchAndClose = "PartialScratchAndClose";
    static constexpr const char* ContextRedeemAll = "RedeemAll";
    static constexpr const char* Match = "Match";
    static constexpr const char* InstantWin = "InstantWin";
    static constexpr const char* LobbyViewModelName = "ScratcherV2Lobby";
    static constexpr const char* StoreContext = "ScratchersStore";

    static void Describe(Engine::ClassBuilder<ScratchersV2Manager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default;
    // none restores it).
    static void SetRequestQueue(RequestQueue queue);

    void GetCurrentScratchers();
    void RedeemMyCurrentScratcher(const std::string& context);
    void RedeemAllOrLastTransactionScratchers();
    void PresentScratcherOrStore(bool fromToaster);
    void PresentScratcher(bool fromToaster);
    void OpenScratcherStore();

    const ScratcherList& Scratchers() const {
        return _isRedeemingLastTransactionScratchers ? _lastTransactionScratchers : _inventoryScratchers;
    }
    ScratcherPtr CurrentScratcher() const { return Scratchers().empty() ? nullptr : Scratchers().front(); }
    int ScratchersCount() const { return static_cast<int>(Scratchers().size()); }
    bool HasScratchers() const { return !Scratchers().empty(); }
    // "100+" once more cards are held than the list shows.
    std::string FormattedScratchersCount() const;

    bool IsRedeemingLastTransactionScratchers() const { return _isRedeemingLastTransactionScratchers; }
    void SetIsRedeemingLastTransactionScratchers(bool value);
    // Summed per commodity key, in the order the keys were first met.
    using RewardTotals = std::vector<std::pair<std::string, int32_t>>;
    const RewardTotals& RedeemedScratchersRewards() const { return _redeemedScratchersRewards; }
    int32_t RedeemedQuantityOf(const std::string& commodityKey) const;
    ScratchersV2CelebrationLevel RedeemedScratcherCelebrationLevel() const { return _celebrationLevel; }
    bool AreLastTransactionScratchersFromStore() const { return _lastTransactionFromStore; }
    bool IsRefreshing() const { return _isRefreshing; }
    bool IsScratchersV2Enabled() const { return _isScratchersV2Enabled; }

    // Developer hook of the rewards screens: the first n of eleven sample
    // rewards, 999 each, at the jackpot level. False outside 1..11.
    bool LoadMockRewards(int numTypeRewards);
    // Fisher-Yates in place, with the registry's random source.
    template <class List>
    List ShuffleScratchers(List list);

    // Argument-less announcements; listeners add and remove themselves.
    Talvion::PlatformEvent<> ScratchersCountChanged;
    Talvion::PlatformEvent<> SingleScratcherRedeemed;
    Talvion::PlatformEvent<> MultipleScratchersRedeemed;
    // A redeem-all that did not finish: the list was fetched again.
    Talvion::PlatformEvent<> MultipleScratchersRedeemFailed;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void SetRefreshing(bool value);
    void EvaluateSwitch();
    Engine::Routine RedeemAll();
    // Every card into the inventory list, page after page; what went wrong
    // into _routineError.
    Engine::Routine LoadAllScratchers(uint64_t signIn);
    Engine::Routine RedeemByIds(std::vector<std::string> ids, uint64_t signIn);
    void FinishRedeemAll(bool failed);
    void CompleteSingleRedeem(const std::string& redeemedId, const ScratcherPtr& card);
    void AddRewardsOf(const ScratcherPtr& card);
    void AddReward(const std::string& commodityKey, int32_t quantity);
    bool IsCurrentSignIn(uint64_t signIn) const { return signIn == _signIn; }
    size_t RandomBelow(size_t n) const;

    ScratcherList _inventoryScratchers;
    ScratcherList _lastTransactionScratchers;
    RewardTotals _redeemedScratchersRewards;
    ScratchersV2CelebrationLevel _celebrationLevel = ScratchersV2CelebrationLevel::None;
    bool _isRedeemingLastTransactionScratchers = false;
    bool _isRefreshing = false;
    bool _lastTransactionFromStore = false;
    bool _hasUnloadedScratchers = false;
    bool _isScratchersV2Enabled = false;
    // Counts sign-ins: a reply to a request sent before the latest one is the
    // previous player's and is dropped.
    uint64_t _signIn = 0;
    std::optional<std::string> _routineError;
    std::optional<size_t> _onActivationChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
    Duvevoze::Client::Services::DomainEventSubscription _onObtained;
};

template <class List>
List ScratchersV2Manager::ShuffleScratchers(List list) {
    if (!list) return list;
    for (size_t n = list->size(); n >= 2; --n) std::swap((*list)[RandomBelow(n)], (*list)[n - 1]);
    return list;
}

// The second version's classes created by name (the registered singleton).
void RegisterScratchersV2Types();

}  // namespace Zidavo::Client
