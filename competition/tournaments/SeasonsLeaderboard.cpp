/*
 * Runs the season leaderboard screen for the tournament season and the DMS ladder, with its player
 * rows and prize tiers. Choosing a season type starts a reload that asks for the top rows, the
 * rows around the player and, when a social account is connected, the buddies. Replies may come in
 * any order; they are stored in the type's own Information and then announced to the view. An
 * opening number tells current replies from older ones, and a shared pending count keeps the
 * loading flag up until the last reply. Rows and prize tiers find the screen through the service
 * registry, so OnLoaded must run before activation loads anything.
 */
#include "competition/tournaments/SeasonsLeaderboard.h"

#include <algorithm>

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "competition/leaderboards/LeaderboardPages.h"
#include "competition/tournaments/TournamentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/GameCellServices.h"
#include "games/players/PlayerDtoExtensions.h"
#include "games/players/UserInfoExtensions.h"
#include "games/store/GamesManager.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "records/competition/TowerRecords.h"
#include "records/social/FacebookEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LeaderboardRankMethod;
using Modules::Networking::DiceNetworkRequestFactory;
using Type = SeasonsLeaderboardViewModel::SeasonType;

namespace {

// Gives 0 when nobody is signed in; the buddy requests treat 0 as no player and are not sent.
int32_t Me() { return SignedInUserId().value_or(0); }
// These lookups are repeated at each use and may give null, so callers test the result.
TournamentManager* Tournaments() { return FindService<TournamentManager>(); }
IDmsSeasonLeaderboard* Ladder() { return FindService<IDmsSeasonLeaderboard>(); }
StaticImages* SeasonImages() { return FindService<StaticImages>(); }

bool SocialConnected() {
    const auto* social = FindService<ISocialConnection>();
    return social && social->IsConnected();
}

// A template because the tournament and ladder answers may carry different list types. A missing
// list gives nullopt, which callers treat as a failed request, while an empty list gives empty
// rows, which is a success.
template <class List>
std::optional<SeasonsLeaderboardViewModel::Entries> SeasonRows(const List& list) {
    if (!list) return std::nullopt;
    SeasonsLeaderboardViewModel::Entries rows;
    // Null rows are left out here, so the code that walks the stored lists can follow a row's
    // pointer without testing it.
    for (const auto& row : *list)
        if (row) rows.push_back(row);
    return rows;
}

// The screen is found only between its OnLoaded and its teardown; rows and prize cells must cope
// with null outside that time.
SeasonsLeaderboardViewModel* Screen() { return FindService<SeasonsLeaderboardViewModel>(); }

}  // namespace

void SeasonsLeaderboardViewModel::Describe(Engine::ClassBuilder<SeasonsLeaderboardViewModel>& c) {
    using V = SeasonsLeaderboardViewModel;
    // The strings raised elsewhere in the class must match these names. BuddiesEntries takes the
    // view model as non-const because reading it can also change the two buddy flags.
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("SeasonDisplayType", [](const V& vm) { return static_cast<int32_t>(vm.SeasonDisplayType()); })
        .Property("CountdownText", &V::CountdownText)
        .Property("PrizeCells", [](const V& vm) { return Engine::BoxEach(vm.PrizeCells()); })
        .Property("GlobalEntries", [](const V& vm) { return Engine::BoxEach(vm.GlobalEntries()); })
        .Property("NearbyEntries", [](const V& vm) { return Engine::BoxEach(vm.NearbyEntries()); })
        .Property("BuddiesEntries", [](V& vm) { return Engine::BoxEach(vm.BuddiesEntries()); })
        .Property("IsGlobalList", &V::IsGlobalList)
        .Property("HasGlobalUsers", &V::HasGlobalUsers)
        .Property("HasNearbyUsers", &V::HasNearbyUsers)
        .Property("ShowNearbyUsers", &V::ShowNearbyUsers)
        .Property("HasMoreGlobal", &V::HasMoreGlobal)
        .Property("ShowEmptyBuddyText", &V::ShowEmptyBuddyText)
        .Property("ShowBuddyList", &V::ShowBuddyList)
        .Property("IsDMSLeaderboard", &V::IsDMSLeaderboard)
        .Property("DeviceUser", [](const V& vm) { return vm.DeviceUser() ? Engine::Value::BoxShared(vm.DeviceUser()) : Engine::Value{}; })
        .Method("ToggleGlobalList", &V::ToggleGlobalList)
        .Method("ToggleBuddyList", &V::ToggleBuddyList)
        .Method("LoadMoreGlobal", &V::LoadMoreGlobal)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

void SeasonsLeaderboardViewModel::OnCreated() {
    ViewModel::OnCreated();
    const Engine::Ref<SeasonsLeaderboardViewModel> self(this);
    // The subscription outlives this call, so the handler holds a reference it can test instead of
    // a bare `this`.
    _onConnected = Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Common::FacebookConnectedEvent>(
        [self](const auto&) {
            // Before a season type is chosen there is no list to refill; the first reload will ask
            // for the buddies anyway.
            if (self && self->_seasonType != Type::Init) self->ReloadBuddies();
        });
}

void SeasonsLeaderboardViewModel::OnLoaded() {
    // The flag lets the layout call this more than once without registering twice, and tells
    // OnTeardown whether there is something to take back.
    if (!_registered) CommonServiceFactory::Register<SeasonsLeaderboardViewModel>(*this);
    _registered = true;
}

void SeasonsLeaderboardViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<SeasonsLeaderboardViewModel>(*this);
    _registered = false;
    // Dropped before the base class tears down, so a connection event can no longer reach a screen
    // half gone.
    _onConnected = {};
    ViewModel::OnTeardown();
}

void SeasonsLeaderboardViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (!_registered) return;  // its scene's load: nobody's screen yet
    // A reload already under way is left to finish; starting another would reset the pending count
    // its replies still rely on.
    if (!_isLoading) Reload();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _countdown, CountdownRoutine());
}

// Refreshes the countdown at once and then about every second. It ends when the screen is hidden,
// and OnActivated starts it again.
Engine::Routine SeasonsLeaderboardViewModel::CountdownRoutine() {
    while (GetGameObject().ActiveInHierarchy()) {
        RaisePropertyChanged("CountdownText", CountdownText());
        co_await Engine::WaitSeconds(1.0);
    }
}

void SeasonsLeaderboardViewModel::SetSeasonDisplayType(SeasonType type) {
    // Choosing the shown type again neither reloads nor announces anything.
    if (type == _seasonType) return;
    // Set before Reload, which finds its Information and season key through the current type.
    _seasonType = type;
    if (!_isLoading) Reload();
    // Needed even after Reload, which returns without announcing when the type's menu was not
    // opened; the view must still change to the lists held for the new type.
    LoadEntries();
    // Prizes depend on the type but are not part of LoadEntries, so they are announced separately.
    RaisePropertyChanged("PrizeCells");
}

SeasonsLeaderboardViewModel::Information* SeasonsLeaderboardViewModel::Current() {
    // [dc:season-board-per-type] Without a type: empty lists, not an element before the first.
    if (_seasonType == Type::Init) return nullptr;
    // The enum value is the array index, so a new season type needs its own slot in _info.
    return &_info[static_cast<std::size_t>(_seasonType)];
}

const SeasonsLeaderboardViewModel::Information* SeasonsLeaderboardViewModel::Current() const {
    if (_seasonType == Type::Init) return nullptr;
    return &_info[static_cast<std::size_t>(_seasonType)];
}

// The key names the season in the requests. It is unset for Init, without the type's service,
// without an active season, or when the season has no key; callers then send nothing.
std::optional<std::string> SeasonsLeaderboardViewModel::SeasonKey(SeasonType type) const {
    if (type == Type::Tournament) {
        auto* manager = Tournaments();
        const auto& season = manager ? manager->ActiveSeason() : nullptr;
        return season && season->Season ? season->Season->SeasonKey : std::nullopt;
    }
    if (type == Type::Dms) {
        auto* ladder = Ladder();
        const auto season = ladder ? ladder->ActiveSeason() : nullptr;
        return season && season->Season ? season->Season->SeasonKey : std::nullopt;
    }
    return std::nullopt;
}

// Gates the network: Reload and ReloadBuddies ask for nothing until the player has opened the menu
// of that season type.
bool SeasonsLeaderboardViewModel::MenuOpened(SeasonType type) const {
    if (type == Type::Tournament) return Tournaments() && Tournaments()->HasOpenedSeasonLeaderboardMenu;
    if (type == Type::Dms) return Ladder() && Ladder()->HasOpenedSeasonLeaderboardMenu();
    return false;
}

// Asks for one page, either from rank `start` or around the user `around`. The reply gets the
// rows, or nullopt for any kind of failure.
void SeasonsLeaderboardViewModel::Page(SeasonType type, std::optional<int64_t> start, std::optional<int32_t> around,
                                       int32_t size, PageReply reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const auto key = SeasonKey(type);
    // Here the reply runs before Page returns, so a caller must have set its loading state and
    // counts before calling.
    if (!factory || !key) return reply(std::nullopt);
    // The parameters are generic so that one handler serves the different answer types of the
    // three requests below. A transport error, an error inside the answer and missing data all
    // become nullopt.
    auto done = [reply](const auto& error, const auto& answer) {
        if (error || !answer || answer->Error || !answer->Data) return reply(std::nullopt);
        reply(SeasonRows(answer->Data->Leaderboard));
    };
    // The ladder has a single request for both kinds of page and takes both positions as they are;
    // the unused one is unset.
    if (type == Type::Dms) return TournamentManager::QueueRequest(factory->GetDMSLeaderboardEntries(*key, start, around, size, done));
    // The tournament season has separate requests, and `around` wins if both positions are given.
    if (around) return TournamentManager::QueueRequest(factory->GetNearbyTournamentSeasonLeaderboardEntries(*key, *around, size, done));
    // Ranks count from 1, so a page without a start begins at the top.
    TournamentManager::QueueRequest(factory->GetTournamentSeasonLeaderboardEntries(*key, start.value_or(1), size, done));
}

// Keeps the same contract as Page: nullopt on failure, possibly before the call returns.
void SeasonsLeaderboardViewModel::Buddies(SeasonType type, PageReply reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const auto key = SeasonKey(type);
    if (!factory || !key) return reply(std::nullopt);
    auto done = [reply](const auto& error, const auto& answer) {
        if (error || !answer || answer->Error || !answer->Data) return reply(std::nullopt);
        reply(SeasonRows(answer->Data->Leaderboard));
    };
    if (type == Type::Dms) return TournamentManager::QueueRequest(factory->GetDMSBuddyLeaderboardEntries(*key, done));
    TournamentManager::QueueRequest(factory->GetBuddiesTournamentSeasonLeaderboardEntries(*key, done));
}

void SeasonsLeaderboardViewModel::Reload() {
    Information* info = Current();
    // Returns before anything is cleared, so a type whose menu is unopened keeps the lists it has.
    if (!info || !MenuOpened(_seasonType)) return;
    // A new reload: the type's lists and player's row start again, earlier replies are dropped.
    const uint64_t opening = ++info->Opening;
    *info = Information{};
    // The number has to survive the reset. With 4 as the last opening this reload is 5, and a
    // reply asked under 4 no longer matches; starting again at the default could let an old reply
    // match a new opening.
    info->Opening = opening;
    _showBuddyList = false;
    _isGlobalList = true;
    _showEmptyBuddyText = true;
    // Shows the emptied lists right away, before the first reply.
    RaiseAllPropertiesChanged();
    if (!SeasonKey(_seasonType)) return;  // no season: nothing is asked, nothing waits
    const SeasonType type = _seasonType;
    const Engine::Ref<SeasonsLeaderboardViewModel> self(this);
    // Taken once, so the replies compare rows with the player who was signed in when they were
    // asked for.
    const int32_t me = Me();
    const bool linked = SocialConnected() && me != 0;
    _isLoading = true;
    // One count per request sent below: top rows, nearby rows and, if linked, buddies. Set before
    // the first request because Page can reply at once.
    _pending = linked ? 3 : 2;
    // Counts down one reply and keeps the screen loading until none is left. The count stops at 0.
    const auto settle = [](SeasonsLeaderboardViewModel& screen) {
        if (screen._pending > 0) --screen._pending;
        screen._isLoading = screen._pending > 0;
    };
    // The top of the list. The type is captured because the player may switch to the other season
    // while the reply is on its way; the rows then still go to the list they were asked for.
    Page(type, int64_t{1}, std::nullopt, AmountToLoad, [self, type, opening, me, settle](std::optional<Entries> rows) {
        if (!self) return;
        Information& info = self->_info[static_cast<std::size_t>(type)];
        // Tested before settling: a reply from an earlier opening was not counted in the current
        // _pending and must not lower it.
        if (info.Opening != opening) return;
        settle(*self);
        // A failure stores nothing, but the view is still told to read the lists and flags again.
        if (!rows) return self->LoadEntries();
        info.Global = *rows;
        // Rows hold no null here, as SeasonRows left those out.
        for (const Entry& row : info.Global)
            if (row->UserId == me) info.DeviceUser = row;
        // The tail is the last rank loaded, and LoadMoreGlobal continues one past it. The sum is
        // made in 64 bits before Tail turns it into the stored value.
        info.GlobalTail = LeaderboardRules::Tail(int64_t{info.GlobalTail} + static_cast<int64_t>(rows->size()));
        // Set without looking at the page's length; the next page decides whether the list has
        // ended.
        info.HasMoreGlobal = true;
        info.HasGlobalUsers = true;
        // The player in the top rows hides the block around them, also when
        // that block came first. [dc:season-top-hides-nearby]
        if (info.DeviceUser) info.ShowNearbyUsers = false;
        self->LoadEntries();
    });
    // The block around the player, asked for at the same time as the top rows, so either may
    // arrive first.
    Page(type, std::nullopt, me, NearbyPageSize, [self, type, opening, me, settle](std::optional<Entries> rows) {
        if (!self) return;
        Information& info = self->_info[static_cast<std::size_t>(type)];
        if (info.Opening != opening) return;
        settle(*self);
        // True only when the top rows came first and contain the player. The block would then
        // repeat rows already on screen, so it is not stored. In the other order the top reply
        // hides it.
        const bool onTop = info.DeviceUser && std::any_of(info.Global.begin(), info.Global.end(),
                                                           [me](const Entry& row) { return row->UserId == me; });
        if (!rows || onTop) return self->LoadEntries();
        info.Nearby = *rows;
        info.HasNearbyUsers = true;
        info.ShowNearbyUsers = true;
        self->LoadEntries();
    });
    // Must agree with the pending count above, where the third reply is included only if linked.
    if (linked) {
        RequestBuddies(type, opening);
    } else {
        // No buddy reply will come to change the flag, so it is cleared here. It is announced
        // directly because LoadEntries raises it only while the buddy list is chosen.
        _showEmptyBuddyText = false;
        RaisePropertyChanged("ShowEmptyBuddyText", false);
    }
}

// Sends the buddy request. The caller has already counted it in _pending and emptied the type's
// buddy list, since the rows are appended.
void SeasonsLeaderboardViewModel::RequestBuddies(SeasonType type, uint64_t opening) {
    const Engine::Ref<SeasonsLeaderboardViewModel> self(this);
    // Numbers the buddy requests within one opening. If an account connects during a reload,
    // ReloadBuddies sends request 2 while 1 is still out; only the rows of 2 are taken, and
    // buddies are not listed twice.
    const uint64_t request = ++_info[static_cast<std::size_t>(type)].BuddiesRequest;
    Buddies(type, [self, type, opening, request](std::optional<Entries> rows) {
        if (!self) return;
        Information& info = self->_info[static_cast<std::size_t>(type)];
        if (info.Opening != opening) return;
        // Counted down before the request number is tested: an overtaken request was counted
        // within this opening too, and skipping it would leave the screen loading for good.
        if (self->_pending > 0) --self->_pending;
        self->_isLoading = self->_pending > 0;
        // On failure both flags stay as they were set before the request, so the empty-list text
        // remains.
        if (!rows || request != info.BuddiesRequest) return self->LoadEntries();
        for (const Entry& row : *rows) info.Buddies.push_back(row);
        self->_showEmptyBuddyText = false;
        self->_showBuddyList = true;
        self->LoadEntries();
    });
}

// Refreshes only the buddies and leaves Opening unchanged, so top and nearby replies still on
// their way remain valid.
void SeasonsLeaderboardViewModel::ReloadBuddies() {
    Information* info = Current();
    if (!info) return;
    info->Buddies.clear();
    _showBuddyList = false;
    _showEmptyBuddyText = true;
    RaisePropertyChanged("ShowEmptyBuddyText", true);
    // The list stays empty with its text shown; opening the menu and reloading will ask for the
    // buddies.
    if (!MenuOpened(_seasonType) || !SeasonKey(_seasonType)) return;
    if (!SocialConnected() || Me() == 0) {
        _showEmptyBuddyText = false;
        RaisePropertyChanged("ShowEmptyBuddyText", false);
        return;
    }
    _isLoading = true;
    // Added to the count instead of setting it, because a reload may still be waiting for its own
    // replies.
    ++_pending;
    RequestBuddies(_seasonType, info->Opening);
}

// Appends the next page to the top rows. It does nothing during a load, so repeated presses cannot
// ask for the same page twice.
void SeasonsLeaderboardViewModel::LoadMoreGlobal() {
    Information* info = Current();
    if (_isLoading || !info || !SeasonKey(_seasonType)) return;
    _isLoading = true;
    ++_pending;
    const SeasonType type = _seasonType;
    const uint64_t opening = info->Opening;
    const Engine::Ref<SeasonsLeaderboardViewModel> self(this);
    const int32_t me = Me();
    // Starts one past the last loaded rank: with a tail of 50 the page begins at 51.
    Page(type, int64_t{info->GlobalTail} + 1, std::nullopt, AmountToLoad, [self, type, opening, me](std::optional<Entries> rows) {
        if (!self) return;
        Information& info = self->_info[static_cast<std::size_t>(type)];
        if (info.Opening != opening) return;
        if (self->_pending > 0) --self->_pending;
        self->_isLoading = self->_pending > 0;
        // A failed request and an empty page are handled alike.
        if (!rows || rows->empty()) {
            // The tournament season ends its list; the ladder's keeps the row that loads more.
            if (type == Type::Tournament) info.HasMoreGlobal = false;
            return self->LoadEntries();
        }
        // Counts the rows received, including those skipped below as duplicates, because the tail
        // follows ranks on the server and not the length of the held list.
        info.GlobalTail = LeaderboardRules::Tail(int64_t{info.GlobalTail} + static_cast<int64_t>(rows->size()));
        // A page shorter than asked for is the last one, for both season types.
        if (static_cast<int32_t>(rows->size()) < AmountToLoad) info.HasMoreGlobal = false;
        // The player may turn up only in a later page. Their row then becomes DeviceUser, and the
        // separate block around them is hidden because the main list now shows them.
        for (const Entry& row : *rows)
            if (row->UserId == me) {
                info.DeviceUser = row;
                info.ShowNearbyUsers = false;
            }
        // Ranks can shift between two requests, so a player may appear in both pages. The row
        // already held is kept and the later one skipped.
        for (const Entry& row : *rows)
            if (std::none_of(info.Global.begin(), info.Global.end(), [&row](const Entry& held) { return held->UserId == row->UserId; }))
                info.Global.push_back(row);
        self->LoadEntries();
    });
}

// Announces the chosen list's properties and the shared flags. Those of the other list are left
// out, which is why both toggles call this after changing _isGlobalList.
void SeasonsLeaderboardViewModel::LoadEntries() {
    if (_isGlobalList) {
        for (const char* name : {"GlobalEntries", "NearbyEntries", "HasGlobalUsers", "HasNearbyUsers"}) RaisePropertyChanged(name);
    } else {
        // BuddiesEntries comes first because reading it can change the two flags announced after
        // it.
        for (const char* name : {"BuddiesEntries", "ShowEmptyBuddyText", "ShowBuddyList"}) RaisePropertyChanged(name);
    }
    for (const char* name : {"ShowNearbyUsers", "HasMoreGlobal", "IsDMSLeaderboard"}) RaisePropertyChanged(name);
}

void SeasonsLeaderboardViewModel::ToggleGlobalList() {
    RaiseTrigger("ListSelectButton");
    // Changed before LoadEntries, which picks the names to raise by this flag.
    _isGlobalList = true;
    RaisePropertyChanged("IsGlobalList", true);
    LoadEntries();
}

void SeasonsLeaderboardViewModel::ToggleBuddyList() {
    RaiseTrigger("ListSelectButton");
    _isGlobalList = false;
    RaisePropertyChanged("IsGlobalList", false);
    LoadEntries();
}

void SeasonsLeaderboardViewModel::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

std::string SeasonsLeaderboardViewModel::HeaderTitle() const { return Localized("LeaderboardsHeader", "Leaderboards"); }

// The text is empty for Init and while there is no active season; otherwise it is the time from
// the approximate server time to the season's end.
std::string SeasonsLeaderboardViewModel::CountdownText() const {
    if (_seasonType == Type::Tournament) {
        auto* manager = Tournaments();
        const auto& season = manager ? manager->ActiveSeason() : nullptr;
        if (!season || !season->Season) return {};
        return Filled("SeasonsTournamentEnds", "Season Ends In: {0}",
                      {TimeSpanExtensions::FriendlyText(season->Season->EndDate - ApproximateServerTime())});
    }
    if (_seasonType == Type::Dms) {
        auto* ladder = Ladder();
        const auto season = ladder ? ladder->ActiveSeason() : nullptr;
        if (!season || !season->Season) return {};
        return Filled("SeasonsDmsEnds", "Season Ends In: {0}",
                      {TimeSpanExtensions::FriendlyText(season->Season->EndDate - ApproximateServerTime())});
    }
    return {};
}

SeasonsLeaderboardViewModel::Prizes SeasonsLeaderboardViewModel::PrizeCells() const {
    return SeasonsLeaderboardPrizesCellViewModel::GetSeasonRewards(_seasonType);
}

const SeasonsLeaderboardViewModel::Entries& SeasonsLeaderboardViewModel::GlobalEntries() const {
    const Information* info = Current();
    // The result is a reference, so the empty list must be a member that outlives the call;
    // `_none` serves for that.
    return info ? info->Global : _none.Global;
}

const SeasonsLeaderboardViewModel::Entries& SeasonsLeaderboardViewModel::NearbyEntries() const {
    const Information* info = Current();
    return info ? info->Nearby : _none.Nearby;
}

// Gives the buddies without the player's own row. Returned by value, as the filtered list is
// stored nowhere.
SeasonsLeaderboardViewModel::Entries SeasonsLeaderboardViewModel::BuddiesEntries() {
    Information* info = Current();
    if (!info) return {};
    const int32_t me = Me();
    // A list holding one row may hold just the player. Then the empty-list text shows and the list
    // is hidden; a single other player gives the opposite. For other sizes the flags stay as the
    // reply left them.
    if (info->Buddies.size() == 1) {
        _showEmptyBuddyText = info->Buddies.front()->UserId == me;
        _showBuddyList = !_showEmptyBuddyText;
    }
    Entries shown;
    for (const Entry& row : info->Buddies)
        if (row->UserId != me) shown.push_back(row);
    return shown;
}

// Without a season type Current() is null and these flags read false.
bool SeasonsLeaderboardViewModel::HasGlobalUsers() const { return Current() && Current()->HasGlobalUsers; }
bool SeasonsLeaderboardViewModel::HasNearbyUsers() const { return Current() && Current()->HasNearbyUsers; }
bool SeasonsLeaderboardViewModel::ShowNearbyUsers() const { return Current() && Current()->ShowNearbyUsers; }
bool SeasonsLeaderboardViewModel::HasMoreGlobal() const { return Current() && Current()->HasMoreGlobal; }
SeasonsLeaderboardViewModel::Entry SeasonsLeaderboardViewModel::DeviceUser() const {
    return Current() ? Current()->DeviceUser : nullptr;
}

// ---- a season row ----

void SeasonsTournamentLeaderboardCellViewModel::Describe(Engine::ClassBuilder<SeasonsTournamentLeaderboardCellViewModel>& c) {
    using V = SeasonsTournamentLeaderboardCellViewModel;
    // ScoreText goes through TextValue because it can be unset; the other texts fall back to a
    // string of their own.
    c.Namespace("Zidavo.Client")
        .Property("RankText", &V::RankText)
        .Property("UserNameText", &V::UserNameText)
        .Property("ScoreText", [](const V& vm) { return Competition::TextValue(vm.ScoreText()); })
        .Property("UserProfilePicture", &V::UserProfilePicture)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserLevelIcon", &V::UserLevelIcon)
        .Property("LevelBadgeLevel", &V::LevelBadgeLevel)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("UserRankImage", &V::UserRankImage)
        .Property("IsTopFive", &V::IsTopFive)
        .Property("IsRankOne", &V::IsRankOne)
        .Property("IsUserPlayable", &V::IsUserPlayable)
        .Method("CreatePVPGame", &V::CreatePVPGame)
        .Method("ShowStats", &V::ShowStats);
}

void SeasonsTournamentLeaderboardCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<SeasonsTournamentLeaderboardCellViewModel> self(this);
    // The name is composed on each read, so announcing it is enough to refresh it when the event
    // arrives.
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (self) self->RaisePropertyChanged("UserNameText");
    });
}

void SeasonsTournamentLeaderboardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto boxed = data.TryAs<Entry>();
    // [dc:leaderboard-row-rebinding] A reused row starts again from the default
    // pictures and marks, and pictures still on their way are dropped.
    _pictures.Reset();
    _rankImage = {};
    _leaderboardEntry = boxed ? *boxed : nullptr;
    // The marks are worked out once per record, since the text and picture getters read them
    // repeatedly. They come before the pictures, as the rank sprite depends on _isTopFive.
    _isDeviceUser = _leaderboardEntry && _leaderboardEntry->UserId == Me();
    // Ranks 1 to 5 count; a rank of 0 or below does not.
    _isTopFive = _leaderboardEntry && _leaderboardEntry->Rank >= 1 && _leaderboardEntry->Rank < 6;
    _isRankOne = _leaderboardEntry && _leaderboardEntry->Rank == 1;
    // A bare pointer is enough here because _leaderboardEntry holds the record for the whole
    // method.
    const auto* player = _leaderboardEntry ? _leaderboardEntry->Player.get() : nullptr;
    const auto shown = player ? LeaderboardRowPictures::Player::Of(*player) : LeaderboardRowPictures::Player{};
    // Without a player the loader gets null in place of a description. The frame handler captures
    // its own handle to the vanity items, so it does not depend on the row still holding the same
    // entry.
    _pictures.Load(
        player ? &shown : nullptr, [this](const std::string& url, SpriteHandler done) { FetchPicture(url, std::move(done)); },
        [this, equipped = player ? player->EquippedVanityItems : nullptr](SpriteHandler done) {
            FetchFrame(equipped, std::move(done));
        });
    // Other ranks leave _rankImage empty. The cast cannot lose anything, as the rank is between 1
    // and 5 here.
    if (_isTopFive)
        if (auto* images = SeasonImages()) _rankImage = images->LeaderboardTopFiveRankSprite(static_cast<int>(_leaderboardEntry->Rank));
    RaiseAllPropertiesChanged();
}

// Fetches one sprite by address. A sprite that cannot be had is passed on as an empty value, but
// without a texture manager `done` is not called at all.
void SeasonsTournamentLeaderboardCellViewModel::FetchPicture(const std::string& url, SpriteHandler done) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) {
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

void SeasonsTournamentLeaderboardCellViewModel::FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                                          SpriteHandler done) {
    // As with pictures, without the service `done` is not called and the default frame remains.
    if (auto* frames = FindService<ICellVanityFrames>()) frames->LoadVanityFrameSprite(equipped, std::move(done));
}

std::string SeasonsTournamentLeaderboardCellViewModel::RankText() const {
    return _leaderboardEntry ? IntExtensions::GroupedString(_leaderboardEntry->Rank) : std::string();
}

std::string SeasonsTournamentLeaderboardCellViewModel::UserNameText() const {
    // An entry without its player shows the loading text, not an empty name.
    if (!_leaderboardEntry || !_leaderboardEntry->Player) return Localized("LoadingLeaderboardEntryName", "Loading...");
    const auto& player = *_leaderboardEntry->Player;
    // [dc:leaderboard-names-escaped] Other players' names go into rich text.
    const std::string name = EscapeMarkup(player.Name.value_or(""));
    // The player's own row carries no presence mark; other rows have it in front. The mark is
    // added after escaping, so its own markup stays intact.
    if (_isDeviceUser) return name;
    return UserInfoExtensions::GetPresenceString(player) + name;
}

std::optional<std::string> SeasonsTournamentLeaderboardCellViewModel::ScoreText() const {
    if (!_leaderboardEntry) return std::nullopt;
    auto* screen = Screen();
    // The currency follows the screen's season type. Without a registered screen the trophy is
    // used.
    const bool crowns = screen && screen->IsDMSLeaderboard();
    const std::string icon = CommodityStringHelper::GetSprite(crowns ? "EventCurrencyCrown" : "EventCurrencyTrophy").value_or("");
    const std::string score = IntExtensions::GroupedString(_leaderboardEntry->Score);
    // Without a sprite the score stands alone, with no trailing space.
    return icon.empty() ? score : score + " " + icon;
}

Engine::Value SeasonsTournamentLeaderboardCellViewModel::UserRankImage() const {
    // Rows outside the top five get the rank 1 sprite, so the bound image is not empty; IsTopFive
    // is there to tell the view which rows carry a rank picture.
    if (!_rankImage.IsNull()) return _rankImage;
    auto* images = SeasonImages();
    return images ? images->LeaderboardTopFiveRankSprite(1) : Engine::Value{};
}

bool SeasonsTournamentLeaderboardCellViewModel::IsUserPlayable() const {
    auto* screen = Screen();
    // Games can be started only from the buddy list and not against oneself.
    return screen && !screen->IsGlobalList() && _leaderboardEntry && !_isDeviceUser;
}

void SeasonsTournamentLeaderboardCellViewModel::ShowStats() {
    auto* header = FindService<StatsHeaderViewModel>();
    if (!header || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    const auto player = PlayerDtoExtensions::FromDiceUserInfo(*_leaderboardEntry->Player);
    // The header is a shared service, so the scroll target and the settings are set for this
    // player before it is pushed.
    header->SetPendingScroll(StatsHeaderCellType::Me, player);
    header->SetStatsSettings(/*isPvpMode=*/false, /*enableRivals=*/false, player, nullptr,
                             static_cast<int>(StatsMenuState::Single), /*isFromTournamentCell=*/true,
                             /*shouldShowName=*/false);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(header, /*isIsolated=*/false, /*allowBack=*/true);
}

void SeasonsTournamentLeaderboardCellViewModel::CreatePVPGame() {
    // [dc:leaderboard-search-needs-row] Without a row nothing is searched, and nothing stays marked.
    if (_isSearching || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    // Set before StartGame, so a second press during the search is ignored and a reply that comes
    // at once still clears it.
    _isSearching = true;
    const Engine::Ref<SeasonsTournamentLeaderboardCellViewModel> self(this);
    StartGame(_leaderboardEntry->Player->Name.value_or(""), [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
        if (!self) return;
        // Cleared for errors and successes alike, before the game opens, so the button works again
        // after a failed search.
        self->_isSearching = false;
        Competition::OpenLeaderboardGame(error, reply);
    });
}

void SeasonsTournamentLeaderboardCellViewModel::StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    Competition::CreateLeaderboardGame(userName, std::move(onComplete));
}

// ---- a prize tier ----

void SeasonsLeaderboardPrizesCellViewModel::Describe(Engine::ClassBuilder<SeasonsLeaderboardPrizesCellViewModel>& c) {
    using V = SeasonsLeaderboardPrizesCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("TierTitleText", &V::TierTitleText)
        .Property("PrizeText", &V::PrizeText)
        .Property("PrizeIcon", &V::PrizeIcon);
}

// Only the tier is kept; title, text and icon are worked out on reading, partly from the screen's
// current season type.
void SeasonsLeaderboardPrizesCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _standing = data.TryAs<std::shared_ptr<Duvevoze::Common::TournamentSeasons::RankRewardModel>>().value_or(nullptr);
    RaiseAllPropertiesChanged();
}

// Collects the active season's reward tiers in their given order. Init, a missing service and a
// missing season give an empty list.
SeasonsLeaderboardViewModel::Prizes SeasonsLeaderboardPrizesCellViewModel::GetSeasonRewards(SeasonsLeaderboardViewModel::SeasonType type) {
    SeasonsLeaderboardViewModel::Prizes prizes;
    // Generic so that it takes the list of either season kind. Null tiers are left out, which lets
    // Index follow the pointers without a test.
    const auto take = [&prizes](const auto& list) {
        if (list)
            for (const auto& tier : *list)
                if (tier) prizes.push_back(tier);
    };
    if (type == Type::Tournament) {
        auto* manager = Tournaments();
        const auto& season = manager ? manager->ActiveSeason() : nullptr;
        if (season && season->Season) take(season->Season->RankRewards);
    } else if (type == Type::Dms) {
        auto* ladder = Ladder();
        const auto season = ladder ? ladder->ActiveSeason() : nullptr;
        if (season && season->Season) take(season->Season->RankRewards);
    }
    return prizes;
}

// Finds the tier's place by its rank threshold rather than by pointer. The first match wins, and
// no match gives nullopt.
std::optional<std::size_t> SeasonsLeaderboardPrizesCellViewModel::Index() const {
    if (!_standing) return std::nullopt;
    auto* screen = Screen();
    const auto prizes = GetSeasonRewards(screen ? screen->SeasonDisplayType() : Type::Init);
    for (std::size_t i = 0; i < prizes.size(); ++i)
        if (prizes[i]->RankThreshold == _standing->RankThreshold) return i;
    return std::nullopt;
}

std::string SeasonsLeaderboardPrizesCellViewModel::TierTitleText() const {
    const auto index = Index();
    if (!index) return Localized("LoadingLeaderboardEntryName", "Loading...");
    // The first tier in the list is the grand prize whatever its threshold is.
    if (*index == 0) return Localized("GrandPrize", "Grand Prize");
    auto* screen = Screen();
    const auto prizes = GetSeasonRewards(screen ? screen->SeasonDisplayType() : Type::Init);
    // The list is built in the same way as in Index, so the index found there is within it.
    const auto& tier = *prizes[*index];
    // The percent sign is added to the number beforehand, so a threshold of 10 fills the place as
    // "10%".
    if (tier.RankMethod == LeaderboardRankMethod::Percentage)
        return Filled("TopRankPercentSeasonsTournament", "Top {0:p0} Prize", {std::to_string(tier.RankThreshold) + "%"});
    return Filled("TopRankSeasonsTournament", "Top {0} Prize", {std::to_string(tier.RankThreshold)});
}

std::string SeasonsLeaderboardPrizesCellViewModel::PrizeText() const {
    std::string text;
    if (!_standing || !_standing->Rewards) return text;
    // Joins the rewards with " + " between them and none at the ends. The separator depends on the
    // text so far, so a null reward, which is skipped, leaves no stray plus.
    for (const auto& reward : *_standing->Rewards) {
        if (!reward) continue;
        if (!text.empty()) text += " + ";
        text += IntExtensions::ThousandsFormattedString(reward->Quantity()) +
                CommodityStringHelper::GetColoredSprite(reward->CommodityKey(), Engine::Color::White()).value_or("");
    }
    return text;
}

Engine::Value SeasonsLeaderboardPrizesCellViewModel::PrizeIcon() const {
    auto* images = SeasonImages();
    if (!images) return {};
    const auto index = Index();
    // A tier not found in the current season's list gets the bronze trophy; a found one gets the
    // sprite for its position, counted from 0.
    return index ? images->TournamentLeaderboardPrizeTierSprite(static_cast<int>(*index)) : images->DefaultBronzeTrophySprite();
}

// Registers the screen and its two cell types so that layouts can create them.
void RegisterSeasonsLeaderboardTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<SeasonsLeaderboardViewModel>("Competition");
    types.Register<SeasonsTournamentLeaderboardCellViewModel>("Competition");
    types.Register<SeasonsLeaderboardPrizesCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
