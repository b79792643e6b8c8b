/*
 * Fills and pages the lists of the XP leaderboard screen. Activation clears the lists and sends
 * the first requests; each reply stores its rows, recounts the placeholder rows and tells the
 * bindings. Paging then works from two tail indexes, the last rank loaded in the global window and
 * in the nearby section, so a next page starts at tail plus one. Global pages replace the window,
 * while nearby pages are added to their section. Replies hold a weak reference to the screen and
 * do nothing once it is gone. The leaderboards-opened flag must be set before activation, or
 * nothing is requested.
 */
#include "progress/stats/StatsLeaderboardViewModel.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/Registry.h"
#include "progress/stats/StatsManager.h"
#include "records/social/FacebookEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::GeneralErrors;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::FacebookConnectedEvent;
using Modules::Networking::DiceNetworkRequestFactory;

// Queues a built request. The request holds its own copy of the callback, taken when it was built,
// so reply is used here just for the failure case and the caller gets one answer either way.
template <class Request, class Reply>
void Send(Request request, Reply& reply) {
    // A request that cannot be built answers at once, as a failed one.
    if (!request) {
        // This answer runs before the caller's Request method returns. Callers therefore set their
        // loading flags and counters before they ask; set afterwards, a flag would stay on with no
        // reply left to clear it.
        if (reply) reply(GeneralErrors::NetworkingError(), nullptr);
        return;
    }
    NetworkService::QueueNetworkRequest(std::move(request));
}

// A count of zero or below gives an empty list, which CalcEmptyCells relies on when the real rows
// already fill the screen. Each placeholder is an object of its own.
StatsLeaderboardViewModel::Placeholders MakePlaceholders(int32_t count) {
    StatsLeaderboardViewModel::Placeholders cells;
    for (int32_t i = 0; i < count; ++i) cells.push_back(std::make_shared<EmptyLeaderboardCell>());
    return cells;
}

// A list as the collection bindings take it: each element boxed, a missing one as none.
template <class T>
std::vector<Engine::Value> LeaderboardRows(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<Engine::Value> values;
    values.reserve(list.size());
    for (const auto& element : list) values.push_back(element ? Engine::Value::BoxShared(element) : Engine::Value());
    return values;
}

}  // namespace

// The RaisePropertyChanged calls below use these same names as plain strings, so a property
// renamed here has to be renamed there too. The list properties box their rows anew on each read,
// and DeviceUser reads as an empty value until one of the loaded lists has held the player.
void StatsLeaderboardViewModel::Describe(Engine::ClassBuilder<StatsLeaderboardViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &StatsLeaderboardViewModel::HeaderTitle)
        .Property("HasMoreGlobal", &StatsLeaderboardViewModel::HasMoreGlobal)
        .Property("HasMoreNearby", &StatsLeaderboardViewModel::HasMoreNearby)
        .Property("CanLoadPreviousGlobal", &StatsLeaderboardViewModel::CanLoadPreviousGlobal)
        .Property("IsGlobalList", &StatsLeaderboardViewModel::IsGlobalList)
        .Property("ShowNearbyUsers", &StatsLeaderboardViewModel::ShowNearbyUsers)
        .Property("GlobalEntries", [](const StatsLeaderboardViewModel& v) { return LeaderboardRows(v.GlobalEntries()); })
        .Property("NearbyEntries", [](const StatsLeaderboardViewModel& v) { return LeaderboardRows(v.NearbyEntries()); })
        .Property("BuddiesEntries", [](const StatsLeaderboardViewModel& v) { return LeaderboardRows(v.BuddiesEntries()); })
        .Property("EmptyGlobalCells", [](const StatsLeaderboardViewModel& v) { return LeaderboardRows(v.EmptyGlobalCells()); })
        .Property("EmptyBuddyCells", [](const StatsLeaderboardViewModel& v) { return LeaderboardRows(v.EmptyBuddyCells()); })
        .Property("GlobalListTextColor", &StatsLeaderboardViewModel::GlobalListTextColor)
        .Property("BuddyListTextColor", &StatsLeaderboardViewModel::BuddyListTextColor)
        .Property("DeviceUser",
                  [](const StatsLeaderboardViewModel& v) { return v.DeviceUser() ? Engine::Value::BoxShared(v.DeviceUser()) : Engine::Value(); })
        .Method("ToggleGlobalList", &StatsLeaderboardViewModel::ToggleGlobalList)
        .Method("ToggleBuddyList", &StatsLeaderboardViewModel::ToggleBuddyList)
        .Method("LoadMoreGlobal", &StatsLeaderboardViewModel::LoadMoreGlobal)
        .Method("LoadPreviousGlobal", &StatsLeaderboardViewModel::LoadPreviousGlobal)
        .Method("LoadMoreNearby", &StatsLeaderboardViewModel::LoadMoreNearby);
}

// The flag keeps a second call from registering the service twice. The Facebook handler captures a
// Ref and tests it, because the event can come after the screen is gone.
void StatsLeaderboardViewModel::OnLoaded() {
    if (!_registered) {
        CommonServiceFactory::Register<StatsLeaderboardViewModel>(*this);
        _registered = true;
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<StatsLeaderboardViewModel>(this);
    const Engine::Ref<StatsLeaderboardViewModel> self(this);
    _onFacebookConnected = DomainEvents::Subscribe<FacebookConnectedEvent>([self](const FacebookConnectedEvent&) {
        if (self) self->ReloadBuddies();
    });
}

void StatsLeaderboardViewModel::OnTeardown() {
    // Unregisters just this instance: if another screen has been registered under the type since,
    // it stays. ServiceExists is asked first so that GetService runs with a service present.
    if (_registered && CommonServiceFactory::ServiceExists<StatsLeaderboardViewModel>() &&
        &CommonServiceFactory::GetService<StatsLeaderboardViewModel>() == this)
        CommonServiceFactory::Unregister<StatsLeaderboardViewModel>(*this);
    ViewModel::OnTeardown();
}

std::string StatsLeaderboardViewModel::HeaderTitle() const {
    using Modules::Localization::LocalizationManager;
    const std::string* text =
        LocalizationManager::GetString("LeaderboardsHeader", "Leaderboards", "Header for the Leaderboards page");
    // GetString hands back a pointer that may be null; the English title stands in then.
    return text ? *text : std::string("Leaderboards");
}

// --- the road to the server ---

void StatsLeaderboardViewModel::RequestGlobal(LoadBehavior behavior, int64_t start, int32_t pageSize, PageReply reply) {
    // Without a request factory the request is null, and Send turns that into a networking error.
    // A reply without an envelope arrives as null data, so the handlers test the error and the
    // data separately.
    auto* factory = FindService<DiceNetworkRequestFactory>();
    Send(factory ? factory->GetAwardsLeaderboardEntries(
                       behavior, start, pageSize,
                       [reply](const auto& error, const auto& envelope) {
                           reply(error, envelope ? envelope->Data : nullptr);
                       })
                 : nullptr,
         reply);
}

void StatsLeaderboardViewModel::RequestNearby(LoadBehavior behavior, int32_t aroundUser, int32_t pageSize,
                                              PageReply reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    Send(factory ? factory->GetAwardsNearbyLeaderboardEntries(
                       behavior, aroundUser, pageSize,
                       [reply](const auto& error, const auto& envelope) {
                           reply(error, envelope ? envelope->Data : nullptr);
                       })
                 : nullptr,
         reply);
}

// Differs from the two requests above in taking no start or page size: the friends' list comes in
// one reply and is not paged.
void StatsLeaderboardViewModel::RequestBuddies(LoadBehavior behavior, BuddiesReply reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    Send(factory ? factory->GetAwardsBuddiesLeaderboardEntries(behavior,
                                                               [reply](const auto& error, const auto& envelope) {
                                                                   reply(error, envelope ? envelope->Data : nullptr);
                                                               })
                 : nullptr,
         reply);
}

bool StatsLeaderboardViewModel::IsSocialConnected() const {
    auto* social = FindService<ISocialConnection>();
    return social && social->IsConnected();
}

// Gives 0 while there is no user service or no signed-in user. The service is tested before
// Instance is used.
int32_t StatsLeaderboardViewModel::DeviceUserId() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? static_cast<int32_t>(user->Id) : 0;
}

StatsManager* StatsLeaderboardViewModel::Stats() const { return FindService<StatsManager>(); }

bool StatsLeaderboardViewModel::HasOpenedLeaderboardsMenu() const {
    auto* stats = Stats();
    return stats && stats->HasOpenedLeaderboardsMenu;
}

// --- the first load ---

void StatsLeaderboardViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (!HasOpenedLeaderboardsMenu()) return;
    Reset();
    const Engine::Ref<StatsLeaderboardViewModel> self(this);
    const bool buddies = IsSocialConnected();
    // The counter is raised before the requests go out, since a request that cannot be built
    // answers at once. It is added to rather than set, so replies of an earlier activation still
    // count. The connection is read once into buddies, which keeps the number, 3 or 2, in step
    // with the requests sent.
    _firstLoadsOut += buddies ? 3 : 2;
    const auto landed = [](StatsLeaderboardViewModel& screen) { screen._firstLoadsOut = std::max(0, screen._firstLoadsOut - 1); };
    RequestGlobal(LoadBehavior::Top, 1, TopCount, [self, landed](const ErrorPtr& error, const auto& data) {
        if (!self) return;
        landed(*self);
        self->OnTopReply(error, data);
    });
    // Asks for five rows around the signed-in player; the reply sets where the nearby section
    // pages on from.
    RequestNearby(LoadBehavior::None, DeviceUserId(), TopCount, [self, landed](const ErrorPtr& error, const auto& data) {
        if (!self) return;
        landed(*self);
        self->OnNearbyReply(error, data);
    });
    if (buddies)
        RequestBuddies(LoadBehavior::None, [self, landed](const ErrorPtr& error, const auto& data) {
            if (!self) return;
            landed(*self);
            self->OnBuddiesReply(error, data);
        });
}

// Puts both tail indexes back to 0, which the first replies need because they add to them. The two
// loading flags are left alone, as the replies still out clear them, and the last known device
// user is kept.
void StatsLeaderboardViewModel::Reset() {
    _globalEntries.clear();
    _nearbyEntries.clear();
    _buddiesEntries.clear();
    _showNearbyUsers = true;
    _isGlobalList = true;
    _hasMoreGlobal = false;
    _hasMoreNearby = false;
    _globalTailIndex = 0;
    _nearbyTailIndex = 0;
    RaiseAllPropertiesChanged();
}

// Keeps the entry already known when the list does not hold the player; if it holds several
// matches, the last one wins. Missing entries are skipped.
void StatsLeaderboardViewModel::FindDeviceUser(const Entries& entries) {
    const int32_t device = DeviceUserId();
    for (const Entry& entry : entries)
        if (entry && entry->UserId == device) _deviceUser = entry;
}

void StatsLeaderboardViewModel::OnTopReply(const ErrorPtr& error,
                                           const RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>& data) {
    if (!error && data && data->Leaderboard) {
        _globalEntries.assign(data->Leaderboard->begin(), data->Leaderboard->end());
        FindDeviceUser(_globalEntries);
        _hasMoreGlobal = true;
        // From 0 after Reset, five top rows make the tail 5, so LoadMoreGlobal asks from rank 6.
        _globalTailIndex += static_cast<int32_t>(_globalEntries.size());
    }
    CalcEmptyCells();
}

void StatsLeaderboardViewModel::OnNearbyReply(
    const ErrorPtr& error, const RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>& data) {
    if (!error && data && data->Leaderboard) {
        _nearbyEntries.assign(data->Leaderboard->begin(), data->Leaderboard->end());
        FindDeviceUser(_nearbyEntries);
        _hasMoreNearby = true;
        // The nearby section starts somewhere inside the ranking, so its tail comes from the last
        // row's rank and not from the number of rows. Ranks 98 to 102 give a tail of 102, and the
        // next page starts at 103.
        if (!_nearbyEntries.empty() && _nearbyEntries.back())
            _nearbyTailIndex += static_cast<int32_t>(_nearbyEntries.back()->Rank);
    }
    CalcEmptyCells();
}

void StatsLeaderboardViewModel::OnBuddiesReply(
    const ErrorPtr& error, const RecordModel::Ptr<Duvevoze::Common::BuddiesLeaderboardUserInfoResponse>& data) {
    // A good reply without a list empties the tab, while a failed one leaves the rows as they are.
    // The placeholders are recounted in both cases.
    if (!error && data) {
        _buddiesEntries.clear();
        if (data->Leaderboard) _buddiesEntries.assign(data->Leaderboard->begin(), data->Leaderboard->end());
        FindDeviceUser(_buddiesEntries);
    }
    CalcEmptyCells();
}

// Runs after each first reply and counts from the lists as they stand, so the replies may land in
// any order. With five top rows and the row for more, 7 - 5 - 1 leaves one placeholder; five
// nearby rows then bring it to -4, which means none. Three buddies leave four placeholders in
// their tab.
void StatsLeaderboardViewModel::CalcEmptyCells() {
    int32_t global = EmptyCellMaxCount - static_cast<int32_t>(_globalEntries.size());
    if (_hasMoreGlobal) global -= 1;
    if (_showNearbyUsers) global -= static_cast<int32_t>(_nearbyEntries.size());
    _emptyGlobalCells = MakePlaceholders(global);
    _emptyBuddyCells = MakePlaceholders(EmptyCellMaxCount - static_cast<int32_t>(_buddiesEntries.size()));
    LoadEntries();
}

void StatsLeaderboardViewModel::LoadEntries() {
    // Just the visible tab's rows are announced. Buddies that arrive while the global tab shows
    // are announced later, when ToggleBuddyList calls this method again.
    if (_isGlobalList) {
        RaisePropertyChanged("GlobalEntries");
        RaisePropertyChanged("NearbyEntries");
    } else {
        RaisePropertyChanged("BuddiesEntries");
    }
    RaisePropertyChanged("HasMoreGlobal", HasMoreGlobal());
    RaisePropertyChanged("HasMoreNearby", HasMoreNearby());
    RaisePropertyChanged("EmptyGlobalCells");
    RaisePropertyChanged("EmptyBuddyCells");
}

// --- tabs ---

void StatsLeaderboardViewModel::ToggleGlobalList() {
    RaiseTrigger("ListSelectButton");
    // The flag has to change before the notifications, because the text colours and LoadEntries
    // read it. Switching tabs sends no request; it shows what is already loaded.
    _isGlobalList = true;
    RaisePropertyChanged("IsGlobalList", true);
    RaisePropertyChanged("GlobalListTextColor");
    RaisePropertyChanged("BuddyListTextColor");
    LoadEntries();
}

void StatsLeaderboardViewModel::ToggleBuddyList() {
    RaiseTrigger("ListSelectButton");
    _isGlobalList = false;
    RaisePropertyChanged("IsGlobalList", false);
    RaisePropertyChanged("GlobalListTextColor");
    RaisePropertyChanged("BuddyListTextColor");
    LoadEntries();
}

// --- paging ---

void StatsLeaderboardViewModel::LoadMoreGlobal() {
    if (_isLoading) return;
    _isLoading = true;
    const int64_t start = static_cast<int64_t>(_globalTailIndex) + 1;
    const Engine::Ref<StatsLeaderboardViewModel> self(this);
    RequestGlobal(LoadBehavior::None, start, AmountToLoad, [self, start](const ErrorPtr& error, const auto& data) {
        if (self) self->OnGlobalPage(start, /*forward=*/true, error, data);
    });
}

void StatsLeaderboardViewModel::LoadPreviousGlobal() {
    if (_isLoading || _globalTailIndex < 1) return;
    _isLoading = true;
    // Steps back over the current page of twenty and the one before it. Tail 45 gives 6, so ranks
    // 6 to 25 are asked for. Tail 25 gives -14, raised to 1, and a start within the top five asks
    // for ranks 1 to 5 instead of a full page.
    const int32_t from = std::max(_globalTailIndex - 39, 1);
    const int64_t start = from <= TopCount ? 1 : from;
    const int32_t pageSize = from <= TopCount ? TopCount : AmountToLoad;
    const Engine::Ref<StatsLeaderboardViewModel> self(this);
    RequestGlobal(LoadBehavior::None, start, pageSize, [self, start](const ErrorPtr& error, const auto& data) {
        if (self) self->OnGlobalPage(start, /*forward=*/false, error, data);
    });
}

void StatsLeaderboardViewModel::OnGlobalPage(int64_t start, bool forward, const ErrorPtr& error,
                                             const RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>& data) {
    // Cleared before the error test, so that a failed page can be asked for again; the tail has
    // not moved, and the next try asks for the same ranks.
    _isLoading = false;
    if (error || !data) return;
    Entries page;
    if (data->Leaderboard) page.assign(data->Leaderboard->begin(), data->Leaderboard->end());
    const auto count = static_cast<int32_t>(page.size());
    if (forward) {
        _globalTailIndex += count;
    } else {
        // Going back, the tail is worked out from the requested start: 6 + 20 - 1 = 25. Going
        // forward, it grows by the rows received.
        _globalTailIndex = static_cast<int32_t>(start) + count - 1;
    }
    RaisePropertyChanged("CanLoadPreviousGlobal", CanLoadPreviousGlobal());
    // Fewer than twenty rows means the ranking has ended. The row for more goes away, and one
    // placeholder takes the place that CalcEmptyCells had set aside for it.
    if (forward && count < AmountToLoad) {
        _hasMoreGlobal = false;
        _emptyGlobalCells.push_back(std::make_shared<EmptyLeaderboardCell>());
    }
    // Once the page holds the player, the separate nearby section would show the same ranks again,
    // so it is hidden. HasMoreNearby depends on that flag and is announced with it.
    const int32_t device = DeviceUserId();
    for (const Entry& entry : page) {
        if (!entry || entry->UserId != device) continue;
        _deviceUser = entry;
        _showNearbyUsers = false;
        RaisePropertyChanged("ShowNearbyUsers", false);
        RaisePropertyChanged("HasMoreNearby", HasMoreNearby());
    }
    // The page replaces the window, so the list's size says nothing about its place in the
    // ranking; the tail index does. The page is moved from here and must not be read afterwards.
    _globalEntries = std::move(page);
    LoadEntries();
    // A forward page sets the scroll position to 1, while a backward one leaves it. The reference
    // may be unset, hence the test.
    if (forward)
        if (Engine::UI::ScrollRect* scroll = _globalScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void StatsLeaderboardViewModel::LoadMoreNearby() {
    // One page at a time, as the global list pages: a second tap while the
    // first page is out would append it twice. [dc:xp-nearby-paging-guard]
    if (_isLoadingNearby) return;
    _isLoadingNearby = true;
    const Engine::Ref<StatsLeaderboardViewModel> self(this);
    // Further nearby rows are simply the next ranks, so they come from the global request,
    // starting after the nearby tail, and not from the one around the user.
    RequestGlobal(LoadBehavior::None, static_cast<int64_t>(_nearbyTailIndex) + 1, AmountToLoad,
                  [self](const ErrorPtr& error, const auto& data) {
                      if (!self) return;
                      self->_isLoadingNearby = false;
                      if (error || !data) return;
                      Entries page;
                      if (data->Leaderboard) page.assign(data->Leaderboard->begin(), data->Leaderboard->end());
                      // The ranks follow on from the tail, so the row count is enough: 102 plus 20
                      // gives 122, and the next page starts at 123.
                      self->_nearbyTailIndex += static_cast<int32_t>(page.size());
                      if (static_cast<int32_t>(page.size()) < AmountToLoad) {
                          self->_hasMoreNearby = false;
                          self->_emptyGlobalCells.push_back(std::make_shared<EmptyLeaderboardCell>());
                      }
                      self->FindDeviceUser(page);
                      self->_nearbyEntries.insert(self->_nearbyEntries.end(), page.begin(), page.end());
                      self->LoadEntries();
                  });
}

// The old rows go first, so after a failed reload the tab shows seven placeholders and no outdated
// friends. The loading flag it sets also holds back global paging until the reply comes.
void StatsLeaderboardViewModel::ReloadBuddies() {
    _buddiesEntries.clear();
    if (!HasOpenedLeaderboardsMenu() || !IsSocialConnected()) return;
    _isLoading = true;
    const Engine::Ref<StatsLeaderboardViewModel> self(this);
    RequestBuddies(LoadBehavior::None, [self](const ErrorPtr& error, const auto& data) {
        if (!self) return;
        self->_isLoading = false;
        self->OnBuddiesReply(error, data);
    });
}

}  // namespace Zidavo::Client

namespace Zidavo::Client {

bool OpenXpLeaderboard() {
    // Must come before the Push: OnActivated reads this flag and returns without loading while it
    // is off. It stays set even when this function then returns false.
    if (auto* stats = FindService<StatsManager>()) stats->HasOpenedLeaderboardsMenu = true;
    auto* views = FindService<KivoGUI::Views>();
    auto* leaderboard = views ? views->Get<StatsLeaderboardViewModel>() : nullptr;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!leaderboard || !stack) return false;
    stack->Remove(leaderboard, false);
    stack->Push(leaderboard, false, true);
    return true;
}

}  // namespace Zidavo::Client
