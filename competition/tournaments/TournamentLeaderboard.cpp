/*
 * Shows a tournament's leaderboard screen and its two kinds of row, a ranked entry and a friend to
 * invite. Opening the screen queues three requests (the top page, the page around the player, the
 * buddies), and each reply carries the number of its opening, so that replies to an earlier
 * opening are dropped. Rows and tails of the global list are kept in _pages, buddies and invites
 * in two vectors, and LoadEntries tells the bound views to read them again. A row finds the screen
 * as a service, copies what it needs from it while its data is set, and hands itself back as a
 * scroll target when it shows the player or the leader.
 */
#include "competition/tournaments/TournamentLeaderboard.h"

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "competition/tournaments/TournamentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameCellServices.h"
#include "games/players/UserInfoExtensions.h"
#include "games/store/GamesManager.h"
#include "records/social/FacebookEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LeaderboardLoadBehavior;
using Duvevoze::Common::StartContext;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

TournamentManager* LeaderboardTournaments() { return FindService<TournamentManager>(); }
// Zero stands for nobody signed in; RequestBuddies tests for it before asking.
int32_t LeaderboardMe() { return SignedInUserId().value_or(0); }

bool LeaderboardSocialConnected() {
    const auto* social = FindService<ISocialConnection>();
    return social && social->IsConnected();
}

// The pointer is borrowed from the manager's tournament and keeps nothing alive, so it is looked
// up anew in each method and not held across a reply.
const ClientTournamentDto* Current() {
    auto* manager = LeaderboardTournaments();
    return manager && manager->CurrentTournament() ? manager->CurrentTournament().get() : nullptr;
}

// The tournament's own id, used for the buddies request, the invites and entering. The global and
// nearby pages go by LeaderboardId instead; the two are not interchangeable. Empty when no
// tournament is current or its metadata is absent.
std::string CurrentId() {
    const auto* dto = Current();
    return dto && dto->TournamentMetadata ? dto->TournamentMetadata->Id.value_or("") : std::string();
}

std::string LeaderboardId() {
    const auto* dto = Current();
    return dto ? dto->LeaderboardId.value_or("") : std::string();
}

// A missing list gives nullopt while an empty list gives an empty vector, so the receiver can tell
// a page that failed from a page with no rows.
template <class List>
std::optional<TournamentLeaderboardViewModel::Entries> LeaderboardRows(const List& list) {
    if (!list) return std::nullopt;
    return TournamentLeaderboardViewModel::Entries(list->begin(), list->end());
}

using PageReply = std::function<void(std::optional<TournamentLeaderboardViewModel::Entries>)>;

// Every outcome ends in reply, with nullopt for a failure, because the caller counts replies and
// not successes. Without a factory the reply runs at once, before this function returns, so the
// caller's state must be ready before the call.
void GlobalPage(LeaderboardLoadBehavior load, int64_t start, int32_t size, PageReply reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return reply(std::nullopt);
    TournamentManager::QueueRequest(factory->GetLeaderboardEntries(
        LeaderboardId(), load, start, size, [reply](const auto& error, const auto& answer) {
            // The order matters: answer is tested for null before its Error and Data are read. An
            // error inside a delivered answer counts as a failure just like a failed request.
            if (error || !answer || answer->Error || !answer->Data) return reply(std::nullopt);
            reply(LeaderboardRows(answer->Data->Leaderboard));
        }));
}

// Asks for the rows around the signed-in player, so it takes a size but no start. It keeps the
// same contract as GlobalPage: one reply for each outcome, at once when there is no factory.
void NearbyPage(int32_t size, PageReply reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return reply(std::nullopt);
    TournamentManager::QueueRequest(factory->GetNearbyLeaderboardEntries(
        LeaderboardId(), LeaderboardMe(), size, [reply](const auto& error, const auto& answer) {
            if (error || !answer || answer->Error || !answer->Data) return reply(std::nullopt);
            reply(LeaderboardRows(answer->Data->Leaderboard));
        }));
}

}  // namespace

// The strings are the names the views bind to and must match those given to RaisePropertyChanged
// below; a name changed on one side only would no longer refresh its view. The empty cells are
// lists of blank values in which only the length counts. InviteAll and TournamentViewMyScore
// return a bool, which their lambdas drop.
void TournamentLeaderboardViewModel::Describe(Engine::ClassBuilder<TournamentLeaderboardViewModel>& c) {
    using V = TournamentLeaderboardViewModel;
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("TournamentName", &V::TournamentName)
        .Property("EnterTournamentText", &V::EnterTournamentText)
        .Property("GlobalEntries", [](const V& vm) { return Engine::BoxEach(vm.GlobalEntries()); })
        .Property("NearbyEntries", [](const V& vm) { return Engine::BoxEach(vm.NearbyEntries()); })
        .Property("BuddiesEntries", [](const V& vm) { return Engine::BoxEach(vm.BuddiesEntries()); })
        .Property("InviteEntries", [](const V& vm) { return Engine::BoxEach(vm.InviteEntries()); })
        .Property("EmptyGlobalCells", [](const V& vm) { return std::vector<Engine::Value>(static_cast<std::size_t>(vm.EmptyGlobalCellCount())); })
        .Property("EmptyBuddyCells", [](const V& vm) { return std::vector<Engine::Value>(static_cast<std::size_t>(vm.EmptyBuddyCellCount())); })
        .Property("IsGlobalList", &V::IsGlobalList)
        .Property("ShowInviteAll", &V::ShowInviteAll)
        .Property("HasMoreGlobal", &V::HasMoreGlobal)
        .Property("HasMoreNearby", &V::HasMoreNearby)
        .Property("ShowNearbyUsers", &V::ShowNearbyUsers)
        .Property("ShowLoadMoreNearby", &V::ShowLoadMoreNearby)
        .Property("ViewNearbyActive", &V::ViewNearbyActive)
        .Property("ButtonTextAlpha", &V::ButtonTextAlpha)
        .Property("ShowBuddyCallToAction", &V::ShowBuddyCallToAction)
        .Property("GlobalListTextColor", &V::GlobalListTextColor)
        .Property("BuddyListTextColor", &V::BuddyListTextColor)
        .Property("ViewMyScoreText", &V::ViewMyScoreText)
        .Property("HasPlayed", &V::HasPlayed)
        .Property("DeviceUser", [](const V& vm) { return vm.DeviceUser() ? Engine::Value::BoxShared(vm.DeviceUser()) : Engine::Value{}; })
        .Method("ToggleGlobalList", &V::ToggleGlobalList)
        .Method("ToggleBuddyList", &V::ToggleBuddyList)
        .Method("LoadMoreGlobal", &V::LoadMoreGlobal)
        .Method("LoadMoreNearby", &V::LoadMoreNearby)
        .Method("EnterTournament", &V::EnterTournament)
        .Method("InviteAll", [](V& vm) { vm.InviteAll(); })
        .Method("TournamentViewMyScore", [](V& vm) { vm.TournamentViewMyScore(); })
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

// Linking the social account while the screen exists reloads the buddies. The subscription is held
// in _onConnected until OnTeardown clears it, and the handler tests its reference first in case
// the screen is gone.
void TournamentLeaderboardViewModel::OnCreated() {
    ViewModel::OnCreated();
    const Engine::Ref<TournamentLeaderboardViewModel> self(this);
    _onConnected = Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Common::FacebookConnectedEvent>(
        [self](const auto&) {
            if (self) self->ReloadBuddies();
        });
}

// May run more than once: _registered keeps the service from being registered twice. The same flag
// later tells OnActivated that loading is done, so Open is not reached through activation before
// this has run.
void TournamentLeaderboardViewModel::OnLoaded() {
    if (!_registered) CommonServiceFactory::Register<TournamentLeaderboardViewModel>(*this);
    _registered = true;
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(TournamentManager::TournamentLeaderboardView, this);
}

// Undoes OnLoaded and OnCreated before the base tears down, so that rows no longer find the screen
// as a service and a late connection event no longer reaches it.
void TournamentLeaderboardViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<TournamentLeaderboardViewModel>(*this);
    _registered = false;
    _onConnected = {};
    ViewModel::OnTeardown();
}

void TournamentLeaderboardViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Its scene activates it once while loading, before it is anyone's screen: nothing is asked then.
    if (_registered) Open();
}

// Starts a new opening: everything shown before is cleared, the views are told, and then the three
// requests go out. Without a current tournament it stops before touching the lists or asking for
// anything.
void TournamentLeaderboardViewModel::Open() {
    // The link is read once here and passed along with the buddies request, so that the reply is
    // judged by the link as it was at opening, or as it is at the reply if it came later.
    const bool connected = LeaderboardSocialConnected();
    if (connected && !_isGlobalList) ToggleGlobalList();
    if (!Current()) return;
    // The number returned is captured by each request below. If the screen is opened again while a
    // reply is on its way, that reply no longer matches and is dropped without touching the rows
    // or _firstPending, which by then belong to the newer opening.
    const uint64_t opening = _pages.Open();
    _buddiesEntries.clear();
    _inviteEntries.clear();
    _isGlobalList = true;
    _showInviteAll = false;
    // The rows of the last opening may show other entries now: they are
    // forgotten and set themselves again as they show the player and the
    // leader; the scroll direction is kept. [dc:leaderboard-opening-forgets-rows]
    _deviceUserCell = {};
    _firstUserCell = {};
    // One for each of the three requests below. It must be set before them, since with no factory
    // the replies run inside these calls: the count then goes 3, 2, 1 and, through the early
    // return in RequestBuddies, 0.
    _firstPending = 3;
    RaiseAllPropertiesChanged();
    const Engine::Ref<TournamentLeaderboardViewModel> self(this);
    // Taken once, so that both pages are applied for the player who was signed in when they were
    // asked for.
    const int32_t me = LeaderboardMe();
    GlobalPage(LeaderboardLoadBehavior::Top, 1, LeaderboardRules::FirstPageSize, [self, opening, me](auto rows) {
        if (!self || !self->_pages.IsCurrent(opening)) return;
        self->_pages.ApplyTop(rows, me);
        --self->_firstPending;
        self->LoadEntries();
    });
    NearbyPage(LeaderboardRules::FirstPageSize, [self, opening, me](auto rows) {
        if (!self || !self->_pages.IsCurrent(opening)) return;
        self->_pages.ApplyNearby(rows, me);
        --self->_firstPending;
        self->LoadEntries();
    });
    RequestBuddies(opening, connected);
}

// Used by Open and by ReloadBuddies. It does not clear the buddy lists itself; both callers do so
// first, because ApplyBuddies only appends.
void TournamentLeaderboardViewModel::RequestBuddies(uint64_t opening, bool connectedAtOpen) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const Engine::Ref<TournamentLeaderboardViewModel> self(this);
    if (!factory || LeaderboardMe() == 0) {  // the buddies of nobody signed in: none
        // No reply will come on this path, so the request is counted off here. The test for zero
        // is needed because a reload can come through here after the three first replies have been
        // counted.
        if (_firstPending > 0) --_firstPending;
        return;
    }
    // Numbers the buddies requests within an opening. If request 1 is still on its way when a
    // reload sends request 2, only the reply to 2 fills the lists; applying both would show the
    // rows twice.
    const uint64_t request = ++_buddiesRequest;
    // The buddies are asked for in one page, from 1 and up to 10000 rows, as there is no loading
    // of more for this list. This request goes by the tournament's id, not the leaderboard's.
    TournamentManager::QueueRequest(factory->GetBuddiesLeaderboardEntries(
        CurrentId(), LeaderboardLoadBehavior::Top, 1, 10000,
        [self, opening, request, connectedAtOpen](const auto& error, const auto& answer) {
            if (!self || !self->_pages.IsCurrent(opening)) return;
            // Counted before the checks below, so that an outdated or failed reply of this opening
            // still counts as arrived and the views are still told through LoadEntries.
            if (self->_firstPending > 0) --self->_firstPending;
            if (request != self->_buddiesRequest) return self->LoadEntries();
            if (error || !answer || answer->Error || !answer->Data) return self->LoadEntries();
            BuddiesPage page;
            if (answer->Data->Leaderboard) page.Leaderboard.assign(answer->Data->Leaderboard->begin(), answer->Data->Leaderboard->end());
            if (answer->Data->InviteList) page.InviteList.assign(answer->Data->InviteList->begin(), answer->Data->InviteList->end());
            // A reload after the link reads the link as it is at the reply.
            self->ApplyBuddies(page, connectedAtOpen || LeaderboardSocialConnected());
        }));
}

// Appends to both lists and expects them to be empty on entry. Null rows are left out, so that
// later code and the cell count see real entries only. Without a page or a link the lists stay as
// they are, but the views are refreshed all the same.
void TournamentLeaderboardViewModel::ApplyBuddies(const std::optional<BuddiesPage>& page, bool connected) {
    if (page && connected) {
        for (const Entry& row : page->Leaderboard)
            if (row) _buddiesEntries.push_back(row);
        for (const auto& invite : page->InviteList)
            if (invite) _inviteEntries.push_back(invite);
        // Offered only with someone to invite. [dc:invite-all-needs-friends]
        _showInviteAll = !_inviteEntries.empty() || !_buddiesEntries.empty();
        RaisePropertyChanged("ShowInviteAll", _showInviteAll);
    }
    LoadEntries();
}

// Keeps the current opening, so the global and nearby pages are untouched and their replies still
// count. False is passed because the link is new; the reply then decides by the link it finds.
void TournamentLeaderboardViewModel::ReloadBuddies() {
    _buddiesEntries.clear();
    _inviteEntries.clear();
    if (!Current()) return;
    RequestBuddies(_pages.Opening(), false);
}

// Blank cells fill the list up to the maximum, with buddies and invites both taking places. If the
// maximum were 10, then 4 buddies and 3 invites would leave 3 blanks, and 12 rows would give -2,
// raised to 0. Describe casts this count to an unsigned size, where a negative value would become
// an enormous list.
int32_t TournamentLeaderboardViewModel::EmptyBuddyCellCount() const {
    const int32_t count = LeaderboardRules::EmptyCellMaxCount - static_cast<int32_t>(_buddiesEntries.size()) -
                          static_cast<int32_t>(_inviteEntries.size());
    return std::max(0, count);
}

// Announces rows only for the list on show. Rows that arrive for the other list are not lost: they
// are announced when the player switches, since both toggles end here. The names in the loop are
// raised either way.
void TournamentLeaderboardViewModel::LoadEntries() {
    if (_isGlobalList) {
        RaisePropertyChanged("GlobalEntries");
        RaisePropertyChanged("NearbyEntries");
    } else {
        RaisePropertyChanged("BuddiesEntries");
        RaisePropertyChanged("InviteEntries");
        RaisePropertyChanged("ShowInviteAll");
    }
    for (const char* name : {"HasMoreGlobal", "HasMoreNearby", "ShowNearbyUsers", "ViewNearbyActive", "ButtonTextAlpha",
                             "ShowBuddyCallToAction", "EmptyGlobalCells", "EmptyBuddyCells"})
        RaisePropertyChanged(name);
}

// The flag is set before anything is raised, because the bound getters read it when the views ask
// again. ToggleBuddyList follows the same order.
void TournamentLeaderboardViewModel::ToggleGlobalList() {
    RaiseTrigger("ListSelectButton");
    _isGlobalList = true;
    RaisePropertyChanged("IsGlobalList", true);
    RaisePropertyChanged("GlobalListTextColor");
    RaisePropertyChanged("BuddyListTextColor");
    LoadEntries();
}

void TournamentLeaderboardViewModel::ToggleBuddyList() {
    RaiseTrigger("ListSelectButton");
    _isGlobalList = false;
    RaisePropertyChanged("IsGlobalList", false);
    RaisePropertyChanged("GlobalListTextColor");
    RaisePropertyChanged("BuddyListTextColor");
    LoadEntries();
}

// Continues the top list right after its last row: with a tail of 50 the next page starts at 51.
// When BeginLoad refuses, no request goes out. The tail is widened to 64 bits before the one is
// added, so the sum cannot overflow a 32-bit tail.
void TournamentLeaderboardViewModel::LoadMoreGlobal() {
    if (!_pages.BeginLoad()) return;
    const Engine::Ref<TournamentLeaderboardViewModel> self(this);
    GlobalPage(LeaderboardLoadBehavior::None, int64_t{_pages.TopTail()} + 1, LeaderboardRules::AmountToLoad,
               [self, opening = _pages.Opening(), me = LeaderboardMe()](auto rows) {
                   if (!self || !self->_pages.IsCurrent(opening)) return;
                   self->_pages.ApplyMoreTop(rows, me);
                   self->LoadEntries();
               });
}

// Goes through GlobalPage and not NearbyPage: more rows means the ranks after the nearby tail, and
// NearbyPage can only ask for the rows around the player. The reply goes to ApplyMoreNearby, which
// keeps it apart from the top list.
void TournamentLeaderboardViewModel::LoadMoreNearby() {
    if (!_pages.BeginLoad()) return;
    const Engine::Ref<TournamentLeaderboardViewModel> self(this);
    GlobalPage(LeaderboardLoadBehavior::None, int64_t{_pages.NearbyTail()} + 1, LeaderboardRules::AmountToLoad,
               [self, opening = _pages.Opening(), me = LeaderboardMe()](auto rows) {
                   if (!self || !self->_pages.IsCurrent(opening)) return;
                   self->_pages.ApplyMoreNearby(rows, me);
                   self->LoadEntries();
               });
}

// Switches between two scroll targets. While _viewNearby is set the button reads "View My Score";
// a press scrolls to the player's row and clears the flag, so the button then offers the leaders.
// If the wanted row has not reported itself yet, false is returned and the flag stays, so the text
// still matches what the next press will do.
bool TournamentLeaderboardViewModel::TournamentViewMyScore() {
    TournamentLeaderboardCellViewModel* target = _viewNearby ? _deviceUserCell.Get() : _firstUserCell.Get();
    if (!target) return false;
    _viewNearby = !_viewNearby;
    target->BeginScrollTo();
    RaisePropertyChanged("ViewMyScoreText", ViewMyScoreText());
    return true;
}

// Called by a row while its data is set, as is SetFirstUserCell. The latest caller replaces the
// one before, and Open clears both references.
void TournamentLeaderboardViewModel::SetDeviceUserCell(TournamentLeaderboardCellViewModel* cell) {
    _deviceUserCell = Engine::Ref<TournamentLeaderboardCellViewModel>(cell);
}

void TournamentLeaderboardViewModel::SetFirstUserCell(TournamentLeaderboardCellViewModel* cell) {
    _firstUserCell = Engine::Ref<TournamentLeaderboardCellViewModel>(cell);
}

void TournamentLeaderboardViewModel::EnterTournament() {
    const std::string id = CurrentId();
    auto* manager = LeaderboardTournaments();
    if (id.empty() || !manager) {
        Competition::Log(Duvevoze::Common::LogLevel::Warn, "TournamentManager",
                         "Attempt to enter tournament when the CurrentTournament has not been set. Ignoring but this should be fixed.");
        return;
    }
    manager->EnterTournament(id, StartContext::TournamentLeaderboards);
}

// Friends already marked as invited are left out: of five rows with two marked, three ids are sent
// and the alert counts 3. True means only that the invites were handed to the manager; whether
// they were sent is known in the callback.
bool TournamentLeaderboardViewModel::InviteAll() {
    // [dc:tournament-invite-all-counted] The ids sent are counted, success is
    // told on the server's good reply (the manager alerts a failure), and an
    // empty list sends nothing.
    auto ids = RecordModel::MakeList<int32_t>({});
    for (const auto& invite : _inviteEntries)
        if (invite && !invite->Invited) ids->push_back(invite->UserId);
    auto* manager = LeaderboardTournaments();
    if (ids->empty() || !manager) return false;
    // Copied out before the call so that the callback carries just the number, with no need of the
    // list or of this screen, which may be closed by then.
    const std::size_t count = ids->size();
    manager->Invite(CurrentId(), ids, [count](bool sent) {
        if (!sent) return;
        KivoGUI::RaiseAlert(Localized("TournamentLeaderboardInviteAllTitle", "Success"),
                            Filled("TournamentLeaderboardInviteAllMessage", "Invited {0} buddies!", {std::to_string(count)}));
    });
    return true;
}

void TournamentLeaderboardViewModel::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

std::string TournamentLeaderboardViewModel::HeaderTitle() const { return Localized("LeaderboardsHeader", "Leaderboards"); }

std::string TournamentLeaderboardViewModel::TournamentName() const {
    const auto* dto = Current();
    return dto && dto->TournamentMetadata ? dto->TournamentMetadata->Name.value_or("") : std::string();
}

std::string TournamentLeaderboardViewModel::EnterTournamentText() const { return Localized("EnterNowText", "Enter Now!"); }

// Reads the link as it is now and not as it was at opening. After the account is linked, the
// reload's reply ends in LoadEntries, which raises this property.
bool TournamentLeaderboardViewModel::ShowBuddyCallToAction() const { return !_isGlobalList && !LeaderboardSocialConnected(); }

std::string TournamentLeaderboardViewModel::ViewMyScoreText() const {
    return _viewNearby ? Localized("LeaderboardsViewMyScoreButton", "View My Score")
                       : Localized("LeaderboardsViewLeadersButton", "View Leaders");
}

bool TournamentLeaderboardViewModel::HasPlayed() const {
    const auto* dto = Current();
    return dto && dto->PlayerData && dto->PlayerData->NumEntries > 0;
}

// ---- a leaderboard row ----

void TournamentLeaderboardCellViewModel::Describe(Engine::ClassBuilder<TournamentLeaderboardCellViewModel>& c) {
    using V = TournamentLeaderboardCellViewModel;
    // ShowButton and IsUserPlayable are two binding names for the same getter, so their answers
    // cannot differ.
    c.Namespace("Zidavo.Client")
        .Property("RankText", &V::RankText)
        .Property("UserNameText", &V::UserNameText)
        .Property("ScoreText", &V::ScoreText)
        .Property("ShowRank", &V::ShowRank)
        .Property("UserProfilePicture", &V::UserProfilePicture)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserLevelIcon", &V::UserLevelIcon)
        .Property("LevelBadgeLevel", &V::LevelBadgeLevel)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("IsDeviceUser", &V::IsDeviceUser)
        .Property("IsUserPlayable", &V::IsUserPlayable)
        .Property("ShowButton", &V::IsUserPlayable)
        .Method("CreatePVPGame", &V::CreatePVPGame)
        .Method("InviteToTournament", &V::InviteToTournament)
        .Method("BeginScrollTo", &V::BeginScrollTo);
}

// The name is put together at each read, presence included for other players, so raising the
// property after a version update is enough to show it anew.
void TournamentLeaderboardCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<TournamentLeaderboardCellViewModel> self(this);
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (self) self->RaisePropertyChanged("UserNameText");
    });
}

TournamentLeaderboardViewModel* TournamentLeaderboardCellViewModel::Screen() const {
    return FindService<TournamentLeaderboardViewModel>();
}

void TournamentLeaderboardCellViewModel::ResetRow() {
    // [dc:leaderboard-row-rebinding] A reused row starts again from the default
    // pictures and marks, and pictures still on their way are dropped.
    _pictures.Reset();
    _isDeviceUser = false;
    _showRank = true;
}

// Binds the row to an entry and may run many times on the same object. ResetRow comes first, as
// the marks set further down would otherwise be wiped; the properties are raised last, when all
// the fields they read are in place. Data of another type leaves the row without an entry.
void TournamentLeaderboardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    ResetRow();
    const auto boxed = data.TryAs<Entry>();
    _leaderboardEntry = boxed ? *boxed : nullptr;
    TournamentLeaderboardViewModel* screen = Screen();
    // The player's entry, whether they have played and which list is on show are copied here, so
    // IsUserPlayable answers from the state at binding. With no screen the row counts as one of
    // the global list.
    _deviceUser = screen ? screen->DeviceUser() : nullptr;
    _hasPlayed = screen && screen->HasPlayed();
    _onGlobalList = !screen || screen->IsGlobalList();
    if (_leaderboardEntry && _deviceUser && screen) {
        // Only a row of the global list is marked as the player's own; the same player's row among
        // the buddies stays unmarked and is not offered as a scroll target.
        if (_leaderboardEntry->UserId == LeaderboardMe() && screen->IsGlobalList()) {
            _isDeviceUser = true;
            RaisePropertyChanged("IsDeviceUser", true);
            screen->SetDeviceUserCell(this);
        }
        if (_leaderboardEntry->Rank == 1) screen->SetFirstUserCell(this);
    }
    // The rank has its own place from 1 up to, but not including, WideRankFrom. A rank of 0 is not
    // shown there, and from WideRankFrom on it moves into the name's place.
    _showRank = _leaderboardEntry && _leaderboardEntry->Rank >= 1 && _leaderboardEntry->Rank < LeaderboardRules::WideRankFrom;
    LoadImages();
    RaiseAllPropertiesChanged();
}

// Hands the row's player to _pictures along with the two ways of fetching. The variable shown is a
// local, so the pointer to it is good only for the length of the call; the equipped items are
// captured by value. With no player, a null pointer is passed.
void TournamentLeaderboardCellViewModel::LoadImages() {
    const auto* player = _leaderboardEntry ? _leaderboardEntry->Player.get() : nullptr;
    const auto shown = player ? LeaderboardRowPictures::Player::Of(*player) : LeaderboardRowPictures::Player{};
    _pictures.Load(
        player ? &shown : nullptr, [this](const std::string& url, SpriteHandler done) { FetchPicture(url, std::move(done)); },
        [this, equipped = player ? player->EquippedVanityItems : nullptr](SpriteHandler done) {
            FetchFrame(equipped, std::move(done));
        });
}

// Needs both an entry and its player; the callers check this before calling. The name is escaped
// before the presence string is put in front, so the escaping touches the name alone. The player's
// own row carries no presence.
std::string TournamentLeaderboardCellViewModel::PresenceAndName() const {
    const auto& player = _leaderboardEntry->Player;
    // [dc:leaderboard-names-escaped] Other players' names go into rich text.
    const std::string name = EscapeMarkup(player->Name.value_or(""));
    if (_isDeviceUser) return name;
    return UserInfoExtensions::GetPresenceString(*player) + name;
}

std::string TournamentLeaderboardCellViewModel::RankText() const {
    if (!_showRank || !_leaderboardEntry) return {};
    return IntExtensions::GroupedString(_leaderboardEntry->Rank);
}

// Holds the rank instead of the name from WideRankFrom on, where RankText is empty; ScoreText then
// takes the name in. A row with no player yet reads as loading, whatever its rank.
std::string TournamentLeaderboardCellViewModel::UserNameText() const {
    if (!_leaderboardEntry || !_leaderboardEntry->Player) return Localized("LoadingLeaderboardEntryName", "Loading...");
    if (_leaderboardEntry->Rank >= LeaderboardRules::WideRankFrom) return IntExtensions::GroupedString(_leaderboardEntry->Rank);
    return PresenceAndName();
}

// Below WideRankFrom this is the score alone. From there on the name is put before it, so a row
// for "Ann" with a score of 250 reads "Ann 250", preceded by any presence string; with no player
// only the space and the score remain.
std::string TournamentLeaderboardCellViewModel::ScoreText() const {
    if (!_leaderboardEntry) return {};
    const std::string score = IntExtensions::GroupedString(_leaderboardEntry->Score);
    if (_leaderboardEntry->Rank < LeaderboardRules::WideRankFrom) return score;
    return (_leaderboardEntry->Player ? PresenceAndName() : std::string()) + " " + score;
}

// The checks go from the list to the ranks. Among buddies every row but the player's own is
// playable. On the global list a player who has not played yet may challenge ranks 1 to 5: rank 5
// gives true at once, while rank 6 goes on and needs the player's own rank. Without such a rank
// the answer is false; with one, LeaderboardRules compares the two.
bool TournamentLeaderboardCellViewModel::IsUserPlayable() const {
    if (!_leaderboardEntry) return false;
    if (!_onGlobalList) return _leaderboardEntry->UserId != LeaderboardMe();
    if (_leaderboardEntry->UserId == LeaderboardMe()) return false;
    if (!_hasPlayed && _leaderboardEntry->Rank >= 1 && _leaderboardEntry->Rank < 6) return true;
    if (!_deviceUser || _deviceUser->Rank <= 0) return false;
    return LeaderboardRules::IsPlayable(_leaderboardEntry->UserId, _leaderboardEntry->Rank, _deviceUser->UserId, _deviceUser->Rank);
}

void TournamentLeaderboardCellViewModel::CreatePVPGame() {
    // [dc:leaderboard-search-needs-row] Without a row nothing is searched, and nothing stays marked.
    if (_isSearching || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    // Marked before the game is asked for, so that further presses do nothing until the reply
    // clears it. The reply clears the mark on failure as well, and opens nothing if the row is
    // gone.
    _isSearching = true;
    const Engine::Ref<TournamentLeaderboardCellViewModel> self(this);
    StartGame(_leaderboardEntry->Player->Name.value_or(""),
              [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
                  if (!self) return;
                  self->_isSearching = false;
                  Competition::OpenLeaderboardGame(error, reply);
              });
}

void TournamentLeaderboardCellViewModel::InviteToTournament() {
    auto* manager = LeaderboardTournaments();
    if (!_leaderboardEntry || !manager) return;
    manager->Invite(CurrentId(), RecordModel::MakeList<int32_t>({_leaderboardEntry->UserId}));
}

// The scroll component is added on the first call and found again on later ones, so repeated
// presses do not pile up components.
void TournamentLeaderboardCellViewModel::BeginScrollTo() {
    auto* scroll = GetGameObject().GetComponent<KivoGUI::ScrollToMeOnCall>();
    if (!scroll) scroll = &GetGameObject().AddComponent<KivoGUI::ScrollToMeOnCall>();
    scroll->SetAnchorTop(true);
    scroll->BeginScroll(/*forceTop=*/false);
}

void TournamentLeaderboardCellViewModel::StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    Competition::CreateLeaderboardGame(userName, std::move(onComplete));
}

// With no texture manager, done is never called. A sprite that fails to load does call it, with an
// empty value, so the two cases differ for whoever waits.
void TournamentLeaderboardCellViewModel::FetchPicture(const std::string& url, SpriteHandler done) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) {
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

void TournamentLeaderboardCellViewModel::FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                                    SpriteHandler done) {
    if (auto* frames = FindService<ICellVanityFrames>()) frames->LoadVanityFrameSprite(equipped, std::move(done));
}

// ---- an invite row ----

void TournamentLeaderboardInviteCellViewModel::Describe(Engine::ClassBuilder<TournamentLeaderboardInviteCellViewModel>& c) {
    using V = TournamentLeaderboardInviteCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("UserNameText", &V::UserNameText)
        .Property("UserProfilePicture", &V::UserProfilePicture)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserLevelIcon", &V::UserLevelIcon)
        .Property("LevelBadgeLevel", &V::LevelBadgeLevel)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("InvitedToTournament", &V::InvitedToTournament)
        .Method("InviteToTournament", &V::InviteToTournament);
}

// The same friend bound again keeps the pictures and the invited mark: user 42 followed by 42
// changes neither, while 42 followed by 43 starts afresh. The comparison must come before
// _playerEntry is replaced, and entry is empty once it has been moved.
void TournamentLeaderboardInviteCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto boxed = data.TryAs<std::shared_ptr<Duvevoze::Common::PlayerEntry>>();
    auto entry = boxed ? *boxed : nullptr;
    // [dc:leaderboard-row-rebinding] Another friend's row starts again.
    if (!entry || !_playerEntry || entry->UserId != _playerEntry->UserId) {
        _pictures.Reset();
        _invitedToTournament = false;
    }
    _playerEntry = std::move(entry);
    const auto* player = _playerEntry ? _playerEntry->Player.get() : nullptr;
    const auto shown = player ? LeaderboardRowPictures::Player::Of(*player) : LeaderboardRowPictures::Player{};
    _pictures.Load(
        player ? &shown : nullptr, [this](const std::string& url, SpriteHandler done) { FetchPicture(url, std::move(done)); },
        [this, equipped = player ? player->EquippedVanityItems : nullptr](SpriteHandler done) {
            // A friend's frame key, when the equipped items name one, is asked for first; the
            // equipped items are asked in every case, and the later answer stays.
            if (equipped && equipped->Items && !equipped->Items->empty()) {
                // The stored key is itself a pointer, so the lookup, the pointer and the text are
                // tested in that order before it is read.
                const auto frame = equipped->Items->find(Duvevoze::Common::EquippedVanityItems::FramesDomain);
                if (frame != equipped->Items->end() && frame->second && !frame->second->empty())
                    FetchFrameOfKey(*frame->second, done);
            }
            // The handler was copied into the request above and is moved only here; moving it
            // earlier would leave this second request with an empty handler.
            FetchFrame(equipped, std::move(done));
        });
    RaiseAllPropertiesChanged();
}

std::string TournamentLeaderboardInviteCellViewModel::UserNameText() const {
    if (!_playerEntry || !_playerEntry->Player) return Localized("LoadingLeaderboardEntryName", "Loading...");
    return EscapeMarkup(_playerEntry->Player->Name.value_or(""));
}

void TournamentLeaderboardInviteCellViewModel::FetchPicture(const std::string& url, SpriteHandler done) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) {
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

void TournamentLeaderboardInviteCellViewModel::FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                                          SpriteHandler done) {
    if (auto* frames = FindService<ICellVanityFrames>()) frames->LoadVanityFrameSprite(equipped, std::move(done));
}

void TournamentLeaderboardInviteCellViewModel::FetchFrameOfKey(const std::string& commodityKey, SpriteHandler done) {
    if (auto* frames = FindService<ICellVanityFrames>()) frames->LoadVanityFrameSpriteFromCommodityKey(commodityKey, std::move(done));
}

// The mark is set as the invite is handed over and not at a reply, so a second press sends
// nothing. It belongs to the friend shown and is cleared when SetData brings another one.
void TournamentLeaderboardInviteCellViewModel::InviteToTournament() {
    auto* manager = LeaderboardTournaments();
    if (!_playerEntry || _invitedToTournament || !manager) return;
    _invitedToTournament = true;
    manager->Invite(CurrentId(), RecordModel::MakeList<int32_t>({_playerEntry->UserId}));
    RaisePropertyChanged("InvitedToTournament", true);
}

// Each type described above has its line here; a new kind of row needs both its Describe and a
// registration.
void RegisterTournamentLeaderboardTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TournamentLeaderboardViewModel>("Competition");
    types.Register<TournamentLeaderboardCellViewModel>("Competition");
    types.Register<TournamentLeaderboardInviteCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
