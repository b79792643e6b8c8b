/*
 * Keeps the player's second-version scratchers, redeems them one at a time or in batches, and
 * totals what they paid for the reward screens. Two lists are held, the inventory's and the last
 * transaction's, and _isRedeemingLastTransactionScratchers picks the one in use. Requests go out
 * through one shared road, and their replies are dropped if the sign-in number has changed since
 * they were sent. A redeem is followed by an inventory update before its cards leave the list and
 * its event is raised. The redeem-all runs as a routine: it loads the remaining pages, redeems the
 * ids in batches and ends in a success or a failure event.
 */
#include "events/scratchers/ScratchersV2Manager.h"

#include <algorithm>
#include <random>

#include "analytics/FeatureActivation.h"
#include "core/logging/LogManager.h"
#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/ports/Registry.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/RequestRoad.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/StoreScreenPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::Response;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent;
using Duvevoze::Zidavo::Common::ScratchersV2::ScratchersResponse;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// A function-local static, created on first use, so SetRequestQueue() can be called before any
// manager exists and applies to every request sent from here.
Duvevoze::Client::Services::RequestRoad& ScratchersV2Road() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

void ScratchersV2Queue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    ScratchersV2Road().Send(std::move(request));
}

void ScratchersV2Log(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("ScratchersV2Manager")->Log(level, line);
}

// A reply that carries what was asked: no transport error, no server error, data.
template <class T>
bool ScratchersV2ReplyHolds(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                            const std::shared_ptr<Response<T>>& reply) {
    // The reply is tested before it is read. Callers rely on the last test and read reply->Data
    // without checking it again.
    return !error && reply && !reply->Error && reply->IsSuccess && reply->Data;
}

std::string ScratchersV2ErrorText(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                  const std::shared_ptr<const Duvevoze::Common::Error>& replyError) {
    // The transport error comes before the server's. The text is empty when neither is present,
    // for example for a reply that merely lacks its data; the routines then put in a text of their
    // own.
    if (error) return error->ToString();
    if (replyError) return replyError->ToString();
    return {};
}

// The eleven sample rewards of the developer hook, in their order.
constexpr const char* ScratchersV2MockRewardKeys[] = {
    "Rainbow.VanityDice", "Flames.VanityFrame.1", "BonusRoll",           "ZizizevEdud",
    "Stars",              "Bronze.VF.1",          "People.VanityFrame.1", "Flames.VanityFrame.2",
    "Flames.VanityFrame.3", "Flames.VanityFrame.4", "Flames.VanityFrame.5"};

}  // namespace

void ScratchersV2Manager::Describe(Engine::ClassBuilder<ScratchersV2Manager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>("ScratchersV2")
        .Property("ScratchersCount", &ScratchersV2Manager::ScratchersCount)
        .Property("IsRefreshing", &ScratchersV2Manager::IsRefreshing);
}

void ScratchersV2Manager::SetRequestQueue(RequestQueue queue) { ScratchersV2Road().Set(std::move(queue)); }

void ScratchersV2Manager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<ScratchersV2Manager>(*this);
    // The storefronts follow the count through the store's event, whichever
    // version holds the cards; the handler lives as long as this manager.
    ScratchersCountChanged.Add([] { DomainEvents::Raise(ScratcherCountChangedEvent{}); });
    GetCurrentScratchers();
    const Engine::Ref<ScratchersV2Manager> self(this);
    _onLoggedIn = DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent&) {
        if (!self) return;
        // The number goes up before the new fetch, so replies still on their way for the previous
        // player are dropped while this fetch carries the new number.
        ++self->_signIn;
        self->_inventoryScratchers.clear();
        self->_lastTransactionScratchers.clear();
        self->GetCurrentScratchers();
    });
    _onObtained = DomainEvents::Subscribe<ScratcherObtainedEvent>([self](const ScratcherObtainedEvent& obtained) {
        if (!self) return;
        // Only the latest transaction is kept: its cards replace those of the one before, and null
        // entries are skipped.
        self->_lastTransactionScratchers.clear();
        if (obtained.Scratchers)
            for (const auto& card : *obtained.Scratchers)
                if (card) self->_lastTransactionScratchers.push_back(card);
        self->_lastTransactionFromStore = obtained.FromStore;
        // The inventory now holds the new cards too.
        self->GetCurrentScratchers();
    });
}

void ScratchersV2Manager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    // The switch is first evaluated here rather than in OnCreated(), and ScratchersV2ReadyEvent
    // goes out with the result, whether on or off.
    EvaluateSwitch();
}

void ScratchersV2Manager::OnDeactivated() {
    _inventoryScratchers.clear();
    _lastTransactionScratchers.clear();
    PropertyNotifyingComponent::OnDeactivated();
}

void ScratchersV2Manager::OnTeardown() {
    _onLoggedIn = {};
    _onObtained = {};
    // The activation service is looked up again because it may already be gone; the id stored by
    // EvaluateSwitch() removes just this manager's handler.
    if (_onActivationChanged)
        if (auto* activation = FindService<Talvion::ScratchersV2Activation>())
            activation->OnActivationChanged.Remove(*_onActivationChanged);
    CommonServiceFactory::Unregister<ScratchersV2Manager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void ScratchersV2Manager::EvaluateSwitch() {
    auto* activation = FindService<Talvion::ScratchersV2Activation>();
    // No service and no answer yet both count as off.
    _isScratchersV2Enabled = activation && activation->IsFeatureEnabled().value_or(false);
    DomainEvents::Raise(ScratchersV2ReadyEvent{});
    // A handler is added only while the switch is off, and only once: the stored id stops each
    // later evaluation from adding another. A switch found on at the first evaluation is not
    // watched.
    if (_isScratchersV2Enabled || !activation || _onActivationChanged) return;
    _onActivationChanged = activation->OnActivationChanged.Add([self = Engine::Ref<ScratchersV2Manager>(this)] {
        if (self) self->EvaluateSwitch();
    });
}

void ScratchersV2Manager::SetRefreshing(bool value) {
    // Repeated values stay silent, so the steps of a redeem can each set the flag without sending
    // the same notice again. The new value is stored first, so listeners that read it back see the
    // current state.
    if (_isRefreshing == value) return;
    _isRefreshing = value;
    RaisePropertyChanged("IsRefreshing");
    ScratchersV2IsRefreshingEvent changed;
    changed.IsRefreshing = value;
    DomainEvents::Raise(changed);
}

void ScratchersV2Manager::SetIsRedeemingLastTransactionScratchers(bool value) {
    if (_isRedeemingLastTransactionScratchers == value) return;
    _isRedeemingLastTransactionScratchers = value;
    // Changing the flag changes the list in use, and with it the count, though no card has come or
    // gone.
    ScratchersCountChanged.Raise();
}

std::string ScratchersV2Manager::FormattedScratchersCount() const {
    // The inventory is capped when the server said it has more cards than were loaded, the last
    // transaction when it holds more than the limit. If the limit were 50, a transaction of 51
    // would show "50+" and one of exactly 50 would show "50".
    const bool capped = _isRedeemingLastTransactionScratchers
                            ? _lastTransactionScratchers.size() > static_cast<size_t>(MaxNumScratchersToLoad)
                            : _hasUnloadedScratchers;
    if (capped) return std::to_string(MaxNumScratchersToLoad) + "+";
    return std::to_string(Scratchers().size());
}

void ScratchersV2Manager::GetCurrentScratchers() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // Leaves before the refresh flag is set, since no reply would come to clear it.
    if (!factory) return;
    SetRefreshing(true);
    // Taken when the request is sent and compared when the reply arrives. A dropped reply leaves
    // the refresh flag alone, because the fetch made at the new sign-in clears it.
    const uint64_t signIn = _signIn;
    ScratchersV2Queue(factory->GetMyScratchersV2(
        MaxNumScratchersToLoad, std::nullopt,
        [self = Engine::Ref<ScratchersV2Manager>(this), signIn](const auto& error,
                                                                 const std::shared_ptr<Response<ScratchersResponse>>& reply) {
            // The previous player's cards never come back. [dc:scratchers-v2-previous-player]
            if (!self || !self->IsCurrentSignIn(signIn)) return;
            if (!error && !reply) {
                ScratchersV2Log(LogLevel::Error, "/get/scratchers/v2/me response was null");
            } else if (ScratchersV2ReplyHolds(error, reply)) {
                // The list is replaced only by a usable reply, so a failed fetch keeps the cards
                // known so far. A usable reply without a list means no cards and leaves it empty.
                self->_inventoryScratchers.clear();
                if (reply->Data->Scratchers)
                    for (const auto& card : *reply->Data->Scratchers)
                        if (card) self->_inventoryScratchers.push_back(card);
                self->_hasUnloadedScratchers = reply->Data->HasMore;
            } else {
                ScratchersV2Log(LogLevel::Error, ScratchersV2ErrorText(error, reply ? reply->Error : nullptr));
            }
            // Raised after a failure too, so listeners hear the end of each fetch for the current
            // player. The list is already updated when the refresh flag goes down.
            self->ScratchersCountChanged.Raise();
            self->SetRefreshing(false);
        }));
}

void ScratchersV2Manager::RedeemMyCurrentScratcher(const std::string& context) {
    // The shared pointer is carried through both replies, because the rewards are read from this
    // card at the end, when the list may no longer hold it.
    const ScratcherPtr card = CurrentScratcher();
    if (!card) {
        ScratchersV2Log(LogLevel::Warn, "Attempted to redeem a scratcher when we either have none or have no Store Listing");
        // Listeners are told to read the count again, as a screen that offered a card was out of
        // step with the list.
        ScratchersCountChanged.Raise();
        return;
    }
    const std::string id = card->Id.value_or("");
    // A route without the card's id reaches no card. [dc:scratchers-v2-empty-id]
    if (id.empty()) {
        ScratchersV2Log(LogLevel::Warn, "Attempted to redeem a scratcher without an id");
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    SetRefreshing(true);
    const uint64_t signIn = _signIn;
    const Engine::Ref<ScratchersV2Manager> self(this);
    ScratchersV2Queue(factory->RedeemMyScratcherV2(
        id, context, [self, signIn, id, card](const auto& error, const std::shared_ptr<Response<PrizeBoxDto>>& reply) {
            if (!self || !self->IsCurrentSignIn(signIn)) return;
            // The card stays in the list after a failure and no redeem event is raised; listeners
            // see only the refresh flag go down.
            if (error || !reply || reply->Error || !reply->IsSuccess) {
                self->SetRefreshing(false);
                return;
            }
            // The inventory is updated before the redeem is announced, so listeners find the new
            // items in it. An error here is ignored on purpose of the flow: the card is already
            // redeemed and has to leave the list in any case.
            ScratchersV2Queue(InventoryService::Instance().UpdateInventory(
                [self, signIn, id, card](const InventoryService::ErrorPtr&) {
                    if (self && self->IsCurrentSignIn(signIn)) self->CompleteSingleRedeem(id, card);
                },
                NetworkRequestPriority::High));
        }));
}

void ScratchersV2Manager::CompleteSingleRedeem(const std::string& redeemedId, const ScratcherPtr& card) {
    // The totals cover one redeem only, so those of the last are dropped first. They come from the
    // contents of the card, not from the server's redeem reply.
    _redeemedScratchersRewards.clear();
    AddRewardsOf(card);
    // Clamped so that the cast gets a level from 0 to 4: a RewardLevel of 7 becomes 4, and -1
    // becomes 0.
    _celebrationLevel = static_cast<ScratchersV2CelebrationLevel>(std::clamp(card->RewardLevel, 0, 4));
    if (auto* vanity = FindService<VanityItemManager>()) vanity->UpdateVanityItems();
    // The redeemed card leaves the list, wherever it now stands: an obtained
    // card or a refetch may have changed the list meanwhile.
    // [dc:scratchers-v2-remove-redeemed-id]
    auto& active = _isRedeemingLastTransactionScratchers ? _lastTransactionScratchers : _inventoryScratchers;
    const auto redeemed = std::find_if(active.begin(), active.end(), [&](const ScratcherPtr& held) {
        return held && held->Id.value_or("") == redeemedId;
    });
    // A refetch may already have removed the card; then nothing is erased and the events below
    // still go out.
    if (redeemed != active.end()) active.erase(redeemed);
    // The card is out of the list before either event, so a handler that asks for the current
    // scratcher does not get the redeemed one.
    ScratchersCountChanged.Raise();
    SingleScratcherRedeemed.Raise();
    SetRefreshing(false);
    // With more cards on the server, the freed place is filled by a new fetch. The refresh flag
    // went down just above, so listeners see this fetch as a refresh of its own. The last
    // transaction's list has no further pages to fetch.
    if (_hasUnloadedScratchers && !_isRedeemingLastTransactionScratchers) GetCurrentScratchers();
}

void ScratchersV2Manager::AddRewardsOf(const ScratcherPtr& card) {
    // Cards without contents add nothing, nor do entries without a commodity key.
    if (!card || !card->Contents) return;
    for (const auto& content : *card->Contents)
        if (content && content->CommodityKey) AddReward(*content->CommodityKey, content->Quantity);
}

void ScratchersV2Manager::AddReward(const std::string& commodityKey, int32_t quantity) {
    // One entry per key, in the order first won: "Stars" 5 and later "Stars" 3 make a single entry
    // of 8. The reward screen builds one cell per entry, so duplicates would show as separate
    // cells.
    const auto held = std::find_if(_redeemedScratchersRewards.begin(), _redeemedScratchersRewards.end(),
                                   [&](const auto& total) { return total.first == commodityKey; });
    if (held != _redeemedScratchersRewards.end()) held->second += quantity;
    else _redeemedScratchersRewards.emplace_back(commodityKey, quantity);
}

int32_t ScratchersV2Manager::RedeemedQuantityOf(const std::string& commodityKey) const {
    for (const auto& [key, quantity] : _redeemedScratchersRewards)
        if (key == commodityKey) return quantity;
    return 0;
}

void ScratchersV2Manager::RedeemAllOrLastTransactionScratchers() { StartRoutine(RedeemAll()); }

Engine::Routine ScratchersV2Manager::RedeemAll() {
    const uint64_t signIn = _signIn;
    // Only the inventory's list can be incomplete; the last transaction's cards arrived in full
    // with their event.
    if (!_isRedeemingLastTransactionScratchers && _hasUnloadedScratchers) {
        co_await LoadAllScratchers(signIn);
        // After a change of player the routine ends without an event; the new sign-in has started
        // its own fetch.
        if (!IsCurrentSignIn(signIn)) co_return;
        // If the load failed, nothing is redeemed, not even the pages that did arrive.
        if (_routineError) {
            ScratchersV2Log(LogLevel::Warn, "Could not load every scratcher to redeem: " + *_routineError);
            FinishRedeemAll(true);
            co_return;
        }
    }
    std::vector<std::string> ids;
    // Only ids are collected, and cards without one are left out, since the batch request names
    // its cards by id.
    for (const auto& card : Scratchers())
        if (card && card->Id && !card->Id->empty()) ids.push_back(*card->Id);
    co_await RedeemByIds(std::move(ids), signIn);
}

Engine::Routine ScratchersV2Manager::LoadAllScratchers(uint64_t signIn) {
    // Paging starts again from the first page, so the cards already held are dropped or they would
    // be listed twice.
    _inventoryScratchers.clear();
    _routineError.reset();
    std::optional<Duvevoze::Common::DateTime> before;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        _routineError = "no request factory";
        co_return;
    }
    const Engine::Ref<ScratchersV2Manager> self(this);
    for (bool another = true; another;) {
        another = false;
        SetRefreshing(true);
        // The results are shared pointers held by the callback as well, so a reply that comes
        // after this routine has ended still writes to live memory.
        auto arrived = std::make_shared<bool>(false);
        auto page = std::make_shared<std::shared_ptr<Response<ScratchersResponse>>>();
        auto failure = std::make_shared<std::shared_ptr<const Duvevoze::Common::Error>>();
        ScratchersV2Queue(factory->GetMyScratchersV2(
            AllScratchersPageSize, before,
            [arrived, page, failure](const auto& error, const std::shared_ptr<Response<ScratchersResponse>>& reply) {
                *failure = error;
                *page = reply;
                *arrived = true;
            }));
        // A named awaiter: gcc 12 destroys the captures of an awaited temporary twice.
        auto answered = Engine::WaitUntil([arrived] { return *arrived; });
        co_await answered;
        if (!IsCurrentSignIn(signIn)) co_return;
        const auto& reply = *page;
        // A page without an answer is a failed load, not the last page.
        // [dc:scratchers-v2-redeem-all-failure]
        if (!ScratchersV2ReplyHolds(*failure, reply)) {
            const std::string text = ScratchersV2ErrorText(*failure, reply ? reply->Error : nullptr);
            _routineError = text.empty() ? std::string("a page without an answer") : text;
            break;
        }
        // An empty page travels without its list.
        const auto& cards = reply->Data->Scratchers;
        if (cards)
            for (const auto& card : *cards)
                if (card) _inventoryScratchers.push_back(card);
        if (!reply->Data->HasMore) break;
        // A page that does not move back in time would be asked for again and
        // again: stop with an error instead. [dc:scratchers-v2-paging-stops]
        const ScratcherPtr last = !cards || cards->empty() ? nullptr : cards->back();
        // The last card's date becomes the bound for the next page and must be strictly earlier
        // than the one before: after a bound of 11:00, a page ending at 10:00 goes on, while one
        // ending at 11:00 again stops with an error.
        if (!last || (before && !(last->Date < *before))) {
            _routineError = "the server's pages did not move on";
            break;
        }
        before = last->Date;
        another = true;
    }
    SetRefreshing(false);
    // After a failure the flag stays set, because the list may hold only some of the cards; the
    // failed redeem-all then fetches the first page again.
    if (!_routineError) _hasUnloadedScratchers = false;
}

Engine::Routine ScratchersV2Manager::RedeemByIds(std::vector<std::string> ids, uint64_t signIn) {
    _redeemedScratchersRewards.clear();
    _routineError.reset();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // The refresh flag is not set at this point, so leaving here has nothing to clear.
    if (ids.empty() || !factory) {
        // Every redeem-all hears back, also one with nothing to redeem.
        // [dc:scratchers-v2-redeem-all-failure]
        MultipleScratchersRedeemed.Raise();
        co_return;
    }
    // Batches of the ids taken at the start, so that cards obtained meanwhile
    // change neither the batches nor their count.
    for (size_t index = 0; index < ids.size(); index += RedeemBatchSize) {
        SetRefreshing(true);
        auto batch = RecordModel::MakeList<std::string>();
        // The last batch may be shorter: if the batch size were 50, 120 ids would go out as 50, 50
        // and 20.
        const size_t end = std::min(ids.size(), index + RedeemBatchSize);
        batch->insert(batch->end(), ids.begin() + static_cast<std::ptrdiff_t>(index),
                      ids.begin() + static_cast<std::ptrdiff_t>(end));
        auto arrived = std::make_shared<bool>(false);
        auto page = std::make_shared<std::shared_ptr<Response<ScratchersResponse>>>();
        auto failure = std::make_shared<std::shared_ptr<const Duvevoze::Common::Error>>();
        ScratchersV2Queue(factory->RedeemMyScratchersV2(
            batch, std::string(ContextRedeemAll),
            [arrived, page, failure](const auto& error, const std::shared_ptr<Response<ScratchersResponse>>& reply) {
                *failure = error;
                *page = reply;
                *arrived = true;
            }));
        // A named awaiter: gcc 12 destroys the captures of an awaited temporary twice.
        auto answered = Engine::WaitUntil([arrived] { return *arrived; });
        co_await answered;
        // The rewards of this batch are not added for a new player, and neither event is raised.
        if (!IsCurrentSignIn(signIn)) co_return;
        const auto& reply = *page;
        // A batch with no answer is not known to be redeemed: the rest stops
        // and the list is fetched again. [dc:scratchers-v2-redeem-all-failure]
        if (!ScratchersV2ReplyHolds(*failure, reply)) {
            const std::string text = ScratchersV2ErrorText(*failure, reply ? reply->Error : nullptr);
            _routineError = text.empty() ? std::string("a batch without an answer") : text;
            break;
        }
        // Rewards are added as each batch is answered, so if a later batch fails the totals still
        // hold what the earlier ones paid.
        if (reply->Data->Scratchers)
            for (const auto& card : *reply->Data->Scratchers) AddRewardsOf(card);
    }
    if (!_routineError) {
        // After every batch went through the inventory is fetched and the list
        // emptied, whether the cards paid anything or not.
        // [dc:scratchers-v2-redeem-all-empties]
        auto arrived = std::make_shared<bool>(false);
        auto failure = std::make_shared<InventoryService::ErrorPtr>();
        ScratchersV2Queue(InventoryService::Instance().UpdateInventory(
            [arrived, failure](const InventoryService::ErrorPtr& error) {
                *failure = error;
                *arrived = true;
            },
            NetworkRequestPriority::High));
        // A named awaiter: gcc 12 destroys the captures of an awaited temporary twice.
        auto answered = Engine::WaitUntil([arrived] { return *arrived; });
        co_await answered;
        if (!IsCurrentSignIn(signIn)) co_return;
        // A failed inventory update makes the whole redeem-all count as failed, although each
        // batch went through; the list is then fetched again instead of emptied here.
        if (*failure) {
            _routineError = (*failure)->ToString();
        } else {
            (_isRedeemingLastTransactionScratchers ? _lastTransactionScratchers : _inventoryScratchers).clear();
            if (auto* vanity = FindService<VanityItemManager>()) vanity->UpdateVanityItems();
            ScratchersCountChanged.Raise();
        }
    }
    FinishRedeemAll(_routineError.has_value());
}

void ScratchersV2Manager::FinishRedeemAll(bool failed) {
    // The flag goes down before the new fetch raises it again. After a failure that fetch is sent
    // before the event, to bring the list back in line with the server.
    SetRefreshing(false);
    if (failed) {
        GetCurrentScratchers();
        MultipleScratchersRedeemFailed.Raise();
    } else {
        MultipleScratchersRedeemed.Raise();
    }
}

void ScratchersV2Manager::PresentScratcherOrStore(bool fromToaster) {
    // Set before the count is read, since the flag picks the list being counted. The field is
    // written directly, so no count event goes out.
    _isRedeemingLastTransactionScratchers = fromToaster;
    if (ScratchersCount() < 1) OpenScratcherStore();
    else PresentScratcher(fromToaster);
}

void ScratchersV2Manager::PresentScratcher(bool fromToaster) {
    _isRedeemingLastTransactionScratchers = fromToaster;
    auto* loader = FindService<SceneLoader>();
    if (!loader) return;
    loader->LoadSceneForViewModel(LobbyViewModelName, [](Engine::Component& lobby) {
        // The scene hands over a plain component; it is pushed only if it is a view model and a
        // view stack exists.
        auto* screen = dynamic_cast<KivoGUI::ViewModel*>(&lobby);
        if (auto* stack = FindService<KivoGUI::RootViewStack>(); stack && screen)
            stack->Push(screen, /*isIsolated=*/true, /*allowBack=*/true);
    });
}

void ScratchersV2Manager::OpenScratcherStore() {
    if (auto* store = FindService<StorefrontsManager>()) store->ShowMainStorefront(StoreContext);
}

bool ScratchersV2Manager::LoadMockRewards(int numTypeRewards) {
    // The totals are emptied even when the number is then refused.
    _redeemedScratchersRewards.clear();
    constexpr int available = static_cast<int>(std::size(ScratchersV2MockRewardKeys));
    if (numTypeRewards < 1 || numTypeRewards > available) {
        ScratchersV2Log(LogLevel::Warn, "Unable to load mock rewards. numTypeRewards has to be between 1 and " +
                                            std::to_string(available) + ".");
        return false;
    }
    // Takes the first keys of the table, 999 of each: a value of 3 gives three entries. The upper
    // bound follows the table's length, so the index stays inside it.
    for (int i = 0; i < numTypeRewards; ++i) AddReward(ScratchersV2MockRewardKeys[i], 999);
    _celebrationLevel = ScratchersV2CelebrationLevel::Jackpot;
    return true;
}

size_t ScratchersV2Manager::RandomBelow(size_t n) const {
    auto& random = CommonServiceFactory::GetService<Duvevoze::Common::IRandom>().Random();
    // The distribution includes both bounds, hence n - 1. The caller must pass at least 1, because
    // 0 would wrap to the largest size_t.
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
}

void RegisterScratchersV2Types() {
    Engine::TypeRegistry::Instance().Register<ScratchersV2Manager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
