/*
 * Feeds the lobby's main menu: it computes the lists and flags from the registered services when
 * they are read, carries out the button commands, and tells the bindings when a value may have
 * changed. After the first frame the menu listens to the managers, and their changes reach the
 * bindings through Announce, which reads the property again by name. The transition methods keep
 * the flag that holds back banner adverts, pick the new-game subtitle and, once the menu has
 * arrived on top, refresh every property. A second, smaller view model only registers itself as a
 * service while its screen lives.
 */
#include "games/lobby/MainMenuViewModel.h"

#include <algorithm>

#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/scenes/SceneLoader.h"
#include "core/text/StringExtensions.h"
#include "engine/BoxedLists.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "games/GameInfoExtensions.h"
#include "games/lobby/DMSLobbyPorts.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "games/lobby/GameCellTexts.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/competition/TowerRecords.h"
#include "services/accounts/UserService.h"
#include "core/startup/Bootstrap.h"
#include "services/config/ConfigManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::GameInfoExtensions;

// A user service that is not registered yet counts as signed out, so callers need no check of
// their own for early calls.
bool IsLoggedIn() {
    using Duvevoze::Client::Services::UserService;
    return CommonServiceFactory::ServiceExists<UserService>() && CommonServiceFactory::GetService<UserService>().IsLoggedIn();
}

// Neither a tournament, a fast-play nor a local game: what a rematch may be offered for.
bool IsOrdinary(const GameInfoDto& game) {
    return (!game.TournamentId || game.TournamentId->empty()) && !game.SitAndGoTierId &&
           !GameInfoExtensions::IsLocalGame(&game);
}

// Every service is looked up when it is needed: the feature managers
// register after the lobby wakes. [dc:menu-services-at-use]
template <class F>
std::vector<Engine::Value> ListOf(F partition) {
    // Without a games manager the list is empty, so a binding that reads early shows no rows
    // instead of failing.
    const GamesManager* games = FindCellService<GamesManager>();
    return games ? BoxSummaries(partition(*games)) : std::vector<Engine::Value>{};
}

// Announced together on a change of the games manager. The entries must match the names given in
// Describe, because Announce finds the properties by them.
constexpr const char* kGamesAnnouncements[] = {"FinishedWageringGames", "YourTurnGames", "TheirTurnGames",
                                               "PendingCompletedGames", "FinishedGames", "ShowEdit",
                                               "HasAnyTheirTurnGames"};
// A change of the wagering tiers touches the lists and the their-turn flag; ShowEdit is not among
// them.
constexpr const char* kWageringAnnouncements[] = {"HasAnyTheirTurnGames", "YourTurnGames", "TheirTurnGames",
                                                  "PendingCompletedGames", "FinishedWageringGames", "FinishedGames"};

void RaiseLobbyShown(LobbyShownEvent::ShownType type) {
    LobbyShownEvent shown;
    shown.LobbyType = type;
    Duvevoze::Client::Services::DomainEvents::Raise(shown);
}

// The tower of a towers-list entry, or null when it is none or has no tower.
const Duvevoze::Zidavo::Common::TowerModel* TowerOf(const Engine::Value& entry) {
    // An entry of another type and a null pointer both end as a null `info`, so callers have one
    // case to test.
    const auto info = entry.TryAs<Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>>().value_or(nullptr);
    return info ? info->Tower.get() : nullptr;
}

}  // namespace

// The bindings read lists of Engine::Value through reflection, so the typed summaries are boxed
// one by one, in the same order.
std::vector<Engine::Value> BoxSummaries(const SummaryList& games) {
    return Engine::BoxEach(games);
}

// The names are a contract: the scene's bindings and Announce both look properties up by these
// strings. A property renamed here alone would be announced with an empty value. ShowDelete is the
// one property that can be written through reflection.
void MainMenuViewModel::Describe(Engine::ClassBuilder<MainMenuViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("YourTurnGames", &MainMenuViewModel::YourTurnGames)
        .Property("TheirTurnGames", &MainMenuViewModel::TheirTurnGames)
        .Property("PendingCompletedGames", &MainMenuViewModel::PendingCompletedGames)
        .Property("FinishedWageringGames", &MainMenuViewModel::FinishedWageringGames)
        .Property("FinishedGames", &MainMenuViewModel::FinishedGames)
        .Property("YourActiveDMS", &MainMenuViewModel::YourActiveDMS)
        .Property("YourActiveDMSComparer", &MainMenuViewModel::YourActiveDMSComparer)
        .Property("InvitableFriends", &MainMenuViewModel::InvitableFriends)
        .Property("HasAnyTheirTurnGames", &MainMenuViewModel::HasAnyTheirTurnGames)
        .Property("HasFreeTournamentEntry", &MainMenuViewModel::HasFreeTournamentEntry)
        .Property("HasSuggestedMatch", &MainMenuViewModel::HasSuggestedMatch)
        .Property("ShowPlayYourBuddiesCell", &MainMenuViewModel::ShowPlayYourBuddiesCell)
        .Property("ShowEdit", &MainMenuViewModel::ShowEdit)
        .Property("ShowDelete", &MainMenuViewModel::ShowDelete, &MainMenuViewModel::SetShowDelete)
        .Property("EditGames", &MainMenuViewModel::EditGames)
        .Property("NewGameSubtitle", &MainMenuViewModel::NewGameSubtitle)
        .Property("ShowBannerAds", &MainMenuViewModel::ShowBannerAds)
        .Method("CreateGame", &MainMenuViewModel::CreateGame)
        .Method("ShowEventLobby", &MainMenuViewModel::ShowEventLobby)
        .Method("ShowTournamentLobby", &MainMenuViewModel::ShowTournamentLobby)
        .Method("ShowDMSLobby", &MainMenuViewModel::ShowDMSLobby)
        .Method("ShowWeeklyChallengeLobby", &MainMenuViewModel::ShowWeeklyChallengeLobby)
        .Method("PushTreeClimbLobby", &MainMenuViewModel::PushTreeClimbLobby)
        .Method("ShowSettings", &MainMenuViewModel::ShowSettings)
        .Method("ShowHelp", &MainMenuViewModel::ShowHelp)
        .Method("ToggleEdit", &MainMenuViewModel::ToggleEdit)
        .Method("OnLoaded", &MainMenuViewModel::OnLoaded);
}

// ---- lists and flags ----

std::vector<Engine::Value> MainMenuViewModel::YourTurnGames() const {
    return ListOf([](const GamesManager& g) { return g.YourTurnGames(); });
}
std::vector<Engine::Value> MainMenuViewModel::TheirTurnGames() const {
    return ListOf([](const GamesManager& g) { return g.TheirTurnGames(); });
}
std::vector<Engine::Value> MainMenuViewModel::PendingCompletedGames() const {
    return ListOf([](const GamesManager& g) { return g.PendingCompletedGames(); });
}
std::vector<Engine::Value> MainMenuViewModel::FinishedWageringGames() const {
    return ListOf([](const GamesManager& g) { return g.FinishedWageringGames(); });
}
std::vector<Engine::Value> MainMenuViewModel::FinishedGames() const {
    return ListOf([](const GamesManager& g) { return g.FinishedGames(); });
}

std::vector<Engine::Value> MainMenuViewModel::InvitableFriends() const {
    const auto* social = FindCellService<IMenuSocialNetwork>();
    return social ? Engine::BoxEach(social->InvitableFriends()) : std::vector<Engine::Value>{};
}

// The value rests on the transition flag as well as on the advert service, so whoever changes
// _isTransitioning must announce ShowBannerAds afterwards, as the three transition methods do.
// During a move it reads false even if the service would show a banner.
bool MainMenuViewModel::ShowBannerAds() const {
    const auto* platform = Talvion::TalvionPlatform::Existing();
    const auto* ads = platform ? platform->AdsManager() : nullptr;
    return ads && ads->ShouldShowBannerAds() && !_isTransitioning && IsVisible();
}

bool MainMenuViewModel::HasFreeTournamentEntry() const {
    using Duvevoze::Common::CommonServiceFactory;
    if (!CommonServiceFactory::ServiceExists<ITournamentsPromotion>()) return false;
    return CommonServiceFactory::GetService<ITournamentsPromotion>().GetFreeDaily().has_value();
}

bool MainMenuViewModel::HasAnyTheirTurnGames() const {
    const GamesManager* games = FindCellService<GamesManager>();
    return games && !games->TheirTurnGames().empty();
}

bool MainMenuViewModel::ShowEdit() const {
    const GamesManager* games = FindCellService<GamesManager>();
    return games && !games->FinishedGames().empty();
}

bool MainMenuViewModel::HasSuggestedMatch() const {
    const auto* suggested = FindCellService<IMenuSuggestedUsers>();
    return suggested && suggested->AreSuggestedUsersAvailable();
}

// Having no social service counts as never connected, while having no suggestion service hides the
// cell. HasConnected covers earlier connections, so a player who connected once and then
// disconnected is not invited again. A match-of-the-day user also hides the cell, which is why
// that announcement raises this property too.
bool MainMenuViewModel::ShowPlayYourBuddiesCell() const {
    const auto* social = FindCellService<IMenuSocialNetwork>();
    const auto* suggested = FindCellService<IMenuSuggestedUsers>();
    const bool neverConnected = !social || (!social->HasConnected() && !social->IsConnected());
    return neverConnected && suggested && !suggested->HasMatchOfTheDayUser();
}

// Raises ShowDelete only. The label in EditGames depends on the same flag, so a caller has to
// raise that property itself after this call, or the button keeps its old text.
void MainMenuViewModel::SetShowDelete(bool value) {
    _deleteShown = value;
    RaisePropertyChanged("ShowDelete", value);
}

std::string MainMenuViewModel::EditGames() const {
    return _deleteShown ? CellTexts::Get("DoneGamesHeader", "Done",
                                         "Button text for hiding the delete button for finished game cells")
                        : CellTexts::Get("EditGamesHeader", "Edit",
                                         "Button text for showing the delete button for finished game cell");
}

// The stored line is empty until UpdateNewGameSubtitle first runs; until then the general text is
// computed at each read and not stored.
std::string MainMenuViewModel::NewGameSubtitle() const {
    if (!_newGameSubtitle.empty()) return _newGameSubtitle;
    return CellTexts::Get("NewMatchesNewGameSubtext", "New Matches for you!",
                          "Shown on new game cell in the main menu as one of the available options");
}

// Picks one of four lines, the later steps winning over the earlier ones. On toggled entries the
// social network may supply a line; a rematch offer then replaces it when the player's games allow
// one; the general line is used when neither applies. Each path ends by raising the property,
// since the binding does not see the stored string change.
void MainMenuViewModel::UpdateNewGameSubtitle() {
    bool chosen = false;
    if (_newGameSubtitleToggle) {
        if (const auto* social = FindCellService<IMenuSocialNetwork>()) {
            // The count can be none while there is no friend list. A connected player with no list
            // or with zero friends gets no social line, so `chosen` stays false and the general
            // line can follow. With 12 friends the number 12 fills the template.
            const auto friends = social->FriendCount();
            if (social->IsConnected() && friends && *friends > 0) {
                _newGameSubtitle = StringExtensions::LeanFormat(
                    CellTexts::Template("FBConnectedNewGameSubtext", "~ buddies waiting to play!",
                                   "Shown on new game cell in the main menu as one of the available options while "
                                   "connected to Facebook"),
                    *friends);
                chosen = true;
            } else if (!social->IsConnected()) {
                _newGameSubtitle = CellTexts::Get("FBNotConnectedNewGameSubtext", "Connect to Facebook for more!",
                                                  "Shown on new game cell in the main menu as one of the available "
                                                  "options while not connected to Facebook");
                chosen = true;
            }
        }
    }
    if (const GamesManager* games = FindCellService<GamesManager>()) {
        // The lists are copied into locals because `last` points to a game held by `finished` and
        // is used until the end of this block.
        const SummaryList finished = games->FinishedGames();
        const SummaryList yours = games->YourTurnGames();
        const SummaryList theirs = games->TheirTurnGames();
        if (!finished.empty() && !yours.empty() && !theirs.empty()) {
            // The most recent ordinary finished game (the list is oldest first).
            const GameInfoDto* last = nullptr;
            // The loop does not stop at the first match: each later one overwrites `last`, so the
            // newest is left at the end. Rejected games are passed over, as are tournament,
            // fast-play and local ones.
            for (const auto& game : finished)
                if (game && IsOrdinary(*game) && game->Status != GameStatus::Rejected) last = game.get();
            if (last) {
                bool anyCurrent = false;
                bool againstSameOpponent = false;
                for (const SummaryList* list : {&yours, &theirs})
                    for (const auto& game : *list)
                        if (game && IsOrdinary(*game)) {
                            anyCurrent = true;
                            againstSameOpponent = againstSameOpponent || game->OpponentUserId == last->OpponentUserId;
                        }
                // A rematch is offered only to a player who has some ordinary game running, but
                // none against that opponent. With current games against A and B and a last
                // finished game against C, the line names C; if the last one was against B, no
                // offer is made.
                if (anyCurrent && !againstSameOpponent) {
                    _newGameSubtitle = StringExtensions::LeanFormat(
                        CellTexts::Template("RematchNewGameCellSubtext", "Rematch with ~",
                                       "Shown on the main menu when the player is"),
                        last->OpponentName.value_or(""));
                    RaisePropertyChanged("NewGameSubtitle", _newGameSubtitle);
                    return;
                }
            }
        }
    }
    // Writing the general line here also clears a social or rematch line left from an earlier
    // entry, which would otherwise stay.
    if (!chosen)
        _newGameSubtitle = CellTexts::Get("NewMatchesNewGameSubtext", "New Matches for you!",
                                          "Shown on new game cell in the main menu as one of the available options");
    RaisePropertyChanged("NewGameSubtitle", _newGameSubtitle);
}

// ---- commands ----
// Each command fires its triggers, then opens its screen through the port of
// the layer that owns it; a screen not loaded (or a port not installed) stops
// the command after its triggers.

void MainMenuViewModel::CreateGame() {
    auto* screens = FindCellService<IMenuScreens>();
    KivoGUI::ViewModel* createGame = screens ? screens->CreateGameView() : nullptr;
    // Without the create-game screen the button does nothing, not even its animation.
    if (!createGame) return;
    // Starting a game completes the new-game hint, so this comes before the trigger and the push,
    // and only once the screen is known to exist.
    if (auto* nux = FindCellService<IMenuNewUserExperience>()) nux->CompleteNewGameNUX(true);
    RaiseTrigger("CreateGame");
    if (auto* stack = FindCellService<KivoGUI::RootViewStack>()) stack->Push(createGame, false, true);
}
// Only once the events screen has loaded: its trigger, the lobby-shown event, the screen.
void MainMenuViewModel::ShowEventLobby() {
    RaiseTrigger("ShowLobby");
    auto* events = FindCellService<ITabletEventsScreen>();
    KivoGUI::ViewModel* screen = events ? events->EventsRewardsView() : nullptr;
    if (!screen) return;
    RaiseLobbyShown(LobbyShownEvent::ShownType::EventsLobby);
    // The banner stays up through the move to the events screen.
    if (auto* ads = FindCellService<IHeaderBannerAds>()) ads->IgnoreNextDeactivate();
    if (auto* stack = FindCellService<KivoGUI::RootViewStack>()) stack->Push(screen, false, true);
}
// Only with the tournaments' lobby port: its trigger, the lobby-shown event,
// the lobby (its scene loaded first when it has not come in yet).
// [dc:menu-tournament-lobby-on-demand]
void MainMenuViewModel::ShowTournamentLobby() {
    auto* lobby = FindCellService<IMenuTournamentLobby>();
    if (!lobby) return;
    RaiseTrigger("ShowTournamentLobby");
    LobbyShownEvent shown;
    shown.LobbyType = LobbyShownEvent::ShownType::Tournaments;
    Duvevoze::Client::Services::DomainEvents::Raise(shown);
    lobby->ShowTournamentLobby();
}
// Only with the Vuzo Vadevi lobby: its trigger, the lobby-shown event, the lobby.
// The towers lobby's service comes in with the competition features, later
// than the menu: a tap before then is answered once it is in.
void MainMenuViewModel::ShowDMSLobby() {
    RaiseTrigger("HeaderButton");
    const Engine::Ref<MainMenuViewModel> self(this);
    Duvevoze::Common::ServiceUtility::WaitForService<IMenuDMSLobby>([self](IMenuDMSLobby& lobby) {
        // The wait can outlast the menu, so the reference is tested first; if the menu is gone,
        // neither the event nor the lobby follows.
        if (!self) return;
        RaiseLobbyShown(LobbyShownEvent::ShownType::Dms);
        lobby.ShowDMSLobby();
    });
}
void MainMenuViewModel::ShowWeeklyChallengeLobby() {
    RaiseTrigger("ShowWeeklyChallengeLobby");
    RaiseTrigger("HeaderButton");
    if (auto* weekly = FindCellService<IMenuWeeklyChallenge>()) weekly->ShowWeeklyChallengeLobby();
}
void MainMenuViewModel::PushTreeClimbLobby() { ShowTreeClimbLobby(TreeClimbEntryMethod::Push, true); }

void MainMenuViewModel::ShowTreeClimbLobby(TreeClimbEntryMethod method, bool shouldRefresh) {
    RaiseTrigger("ShowTreeClimbLobby");
    RaiseTrigger("HeaderButton");
    auto* lobbies = FindCellService<IMenuTreeClimbLobbies>();
    const bool newer = Duvevoze::Client::Services::FeatureGate::IsOn("TreeClimbV2");
    // The feature gate decides which lobby is asked for, and there is no falling back: with the
    // gate on and only the first lobby present, nothing opens. The lobby-shown event comes after
    // this test, so it is not raised for a lobby that cannot show.
    if (!lobbies || !lobbies->HasLobby(newer)) return;
    RaiseLobbyShown(LobbyShownEvent::ShownType::TreeClimb);
    // The tree climb's results screen asks from over the menu, which is then
    // inactive and can start no routine of its own: the showing runs on the
    // application instead, so its buttons are never dead. [dc:treeclimb-lobby-from-results]
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(lobbies->Show(newer, method, shouldRefresh));
    else KivoGUI::KivoApplication::StartApplicationRoutine(lobbies->Show(newer, method, shouldRefresh));
}

// Entries match by tower Id, so two separate objects for the same tower count as the same row. Two
// nulls are equal, but an entry that has no tower equals no other non-null entry, not even itself.
bool MainMenuViewModel::TowerInfoComparer::Equals(const Engine::Value& a, const Engine::Value& b) const {
    if (a.IsNull() && b.IsNull()) return true;
    const auto* left = TowerOf(a);
    const auto* right = TowerOf(b);
    return left && right && left->Id == right->Id;
}

// Entries with no status are skipped along with the unplayed ones. Boxing shares the manager's own
// object, which lets TowerOf get the typed pointer back from the value.
std::vector<Engine::Value> MainMenuViewModel::YourActiveDMS() const {
    std::vector<Engine::Value> towers;
    const auto* manager = FindCellService<IMenuTowers>();
    if (!manager) return towers;
    // The towers the player has climbed: played, and in progress or expired.
    for (const auto& tower : manager->Towers())
        if (tower && tower->Status && !tower->Status->NeverPlayed &&
            tower->Status->MasterChallengeStatus != Duvevoze::Zidavo::Common::MasterChallengeStatus::NotStarted)
            towers.push_back(Engine::Value::BoxShared(tower));
    return towers;
}

// Both functions capture a copy of the comparer instead of `this`, so a binding may keep them
// after the menu is gone.
KivoGUI::ElementComparer MainMenuViewModel::YourActiveDMSComparer() const {
    const TowerInfoComparer comparer = _towerInfoComparer;
    return {[comparer](const Engine::Value& a, const Engine::Value& b) { return comparer.Equals(a, b); },
            [comparer](const Engine::Value& entry) { return comparer.GetHashCode(entry); }};
}

// Must agree with Equals: equal entries need equal hashes, so an entry with a tower hashes by the
// tower's Id, and a missing Id hashes like an empty string. Entries without a tower hash by the
// address of their boxed object, and those without a box give 0.
std::size_t MainMenuViewModel::TowerInfoComparer::GetHashCode(const Engine::Value& entry) const {
    if (const auto* tower = TowerOf(entry)) return std::hash<std::string>{}(tower->Id.value_or(""));
    const Engine::BoxedValue* boxed = entry.AsBoxed();
    return boxed ? std::hash<const void*>{}(boxed->ptr.get()) : 0;
}
// Signed in only: the settings scene is loaded when first asked for, then pushed.
void MainMenuViewModel::ShowSettings() {
    RaiseTrigger("FooterButton");
    if (!IsLoggedIn()) return;
    auto* loader = FindCellService<SceneLoader>();
    if (!loader) return;
    // Loading can finish later, so the callback captures nothing of the menu and looks the view
    // stack up when it runs. The cast gives null when the loaded component is not a view model,
    // and then nothing is pushed.
    loader->LoadSceneForViewModel(HeaderViewModel::SettingsViewModelName, [](Engine::Component& settings) {
        auto* view = dynamic_cast<KivoGUI::ViewModel*>(&settings);
        if (auto* stack = FindCellService<KivoGUI::RootViewStack>(); stack && view) stack->Push(view, false, true);
    });
}
// Signed in only: the help desk a moment later, on the application (the
// button's own press animation runs first), unless the menu is moving.
void MainMenuViewModel::ShowHelp() {
    RaiseTrigger("FooterButton");
    if (!IsLoggedIn()) return;
    KivoGUI::KivoApplication::StartApplicationRoutine(OpenHelpDeskSoon(Engine::Ref<MainMenuViewModel>(this)));
}

// Runs on the application and may outlive the menu, so it takes a checked reference instead of
// using `this`. The reference is tested again after the wait: a menu that went away or began to
// move in that tenth of a second opens nothing.
Engine::Routine MainMenuViewModel::OpenHelpDeskSoon(Engine::Ref<MainMenuViewModel> self) {
    co_await Engine::WaitSeconds(0.1);
    if (!self || self->IsTransitioning()) co_return;
    if (auto* help = FindCellService<IHeaderHelpDesk>()) help->ShowHelp();
}

void MainMenuViewModel::ToggleEdit() {
    // The flag is flipped first, because EditGames on the next line takes its label from it:
    // turning the mode on gives "Done", turning it off gives "Edit".
    SetShowDelete(!_deleteShown);
    RaisePropertyChanged("EditGames", EditGames());
}

// ---- life cycle ----

void MainMenuViewModel::OnLoaded() {
    // A repeated call must not register the menu twice. The same flag tells teardown whether there
    // is a registration to remove.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<MainMenuViewModel>(*this);
}

// The handlers live with this screen and go in its teardown, so none reaches
// a menu that is gone. [dc:menu-handlers-end-with-screen]
void MainMenuViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    ListenToManagers();
    // Both routines wait for something that may arrive long after the first frame, so they run
    // beside the menu and do not hold up its set-up.
    StartRoutine(FollowWageringWhenSwitchIsKnown());
    StartRoutine(StartOrderingWhenSettingsArrive());
    _onAdsAvailability = Duvevoze::Client::Services::DomainEvents::Subscribe<AdsAvailabilityChangedEvent>(
        [self = Engine::Ref<MainMenuViewModel>(this)](const AdsAvailabilityChangedEvent&) {
            if (self) self->Announce("ShowBannerAds");
        });
    _onDeepLink = Duvevoze::Client::Services::DomainEvents::Subscribe<DeepLinkRequestedEvent>(
        [self = Engine::Ref<MainMenuViewModel>(this)](const DeepLinkRequestedEvent& link) {
            if (self) self->OnTutorialLink(link);
        });
}

void MainMenuViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The flag is cleared on the next line, so the hint routine starts at the first activation
    // only. The delete buttons are hidden at every activation, so the menu always wakes outside
    // edit mode.
    if (_firstOpen) StartRoutine(StartNewGameHintWhenReady());
    _firstOpen = false;
    SetShowDelete(false);
    RaisePropertyChanged("EditGames", EditGames());
}

// Subscriptions are dropped first, so no handler can run while the rest is taken down. The menu
// then leaves the registry, if it was in it, and the base class is torn down last. A new
// subscription field needs its line here too.
void MainMenuViewModel::OnTeardown() {
    _onGames = {};
    _onSocial = {};
    _onSuggested = {};
    _onLessons = {};
    _onTournaments = {};
    _onWageringTiers = {};
    _onWageringSwitch = {};
    _onDeepLink = {};
    _onAdsAvailability = {};
    _onTowers = {};
    _onRewards = {};
    if (_registered) CommonServiceFactory::Unregister<MainMenuViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void MainMenuViewModel::ListenToManagers() {
    // The managers can outlive this screen, so each handler holds a checked reference and tests it
    // before use.
    const Engine::Ref<MainMenuViewModel> self(this);
    if (auto* games = FindCellService<GamesManager>())
        _onGames = games->ListenOnPropertyChanged([self](const std::string&) {
            // The changed property's name is ignored on purpose of the result: a game that moves
            // leaves one list and enters another, so the whole set is announced together.
            if (self) self->OnGamesChanged();
        });
    if (auto* social = FindCellService<IMenuSocialNetwork>())
        _onSocial = social->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "InvitableFriends") self->Announce("InvitableFriends");
        });
    if (auto* suggested = FindCellService<IMenuSuggestedUsers>())
        _onSuggested = suggested->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (!self || (name != "SuggestedUsers" && name != "MatchOfTheDayUser")) return;
            self->Announce("HasSuggestedMatch");
            self->Announce("ShowPlayYourBuddiesCell");
        });
    if (auto* tournaments = FindCellService<ITournamentsPromotion>())
        _onTournaments = tournaments->ListenOnPropertyChanged([self](const std::string& name) {
            // A hidden menu skips this, because the end of its next move in raises all properties
            // anyway. The handlers for towers and rewards rely on the same thing.
            if (self && name == "Tournaments" && self->IsVisible()) self->Announce("HasFreeTournamentEntry");
        });
    if (auto* towers = FindCellService<IMenuTowers>())
        _onTowers = towers->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "Towers" && self->IsVisible()) self->Announce("YourActiveDMS");
        });
    // A claimed reward moves its game from the rewards list to the finished one.
    if (auto* events = FindCellService<IMenuEvents>())
        _onRewards = events->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (!self || name != "Rewards" || !self->IsVisible()) return;
            self->Announce("PendingCompletedGames");
            self->Announce("FinishedGames");
        });
    if (auto* lessons = FindCellService<IMenuLessons>())
        _onLessons = lessons->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            // Only as the top screen: a screen pushed over the lobby (the new
            // game's, waiting for its game) leaves the lobby visible, and a
            // lesson pushed over it would refuse the board the player asked for.
            // [dc:lessons-only-on-top]
            if (!self || name != "Lessons" || !self->IsVisible() || !self->IsCurrentRootView()) return;
            const auto* nux = FindCellService<IMenuNewUserExperience>();
            // Lessons wait until the new-game hint is finished, so the two do not compete for the
            // player; without the new-user service no lesson is checked here.
            if (nux && nux->HasFinishedNewGameNUX()) self->CheckLessons();
        });
}

Engine::Routine MainMenuViewModel::FollowWageringWhenSwitchIsKnown() {
    // The switch has three states, and none means not evaluated yet. Waiting for a value, whether
    // true or false, also proves that the activation service is registered, so it can be used
    // below without a test.
    auto known = Engine::WaitUntil([] {
        const auto* activation = FindCellService<IPvPWageringActivation>();
        return activation && activation->IsFeatureEnabled().has_value();
    });
    co_await known;
    SubscribeToWagering();
    // Every later change of the switch takes the same step; one subscription holds at a time.
    _onWageringSwitch = FindCellService<IPvPWageringActivation>()->ListenOnActivationChanged(
        [self = Engine::Ref<MainMenuViewModel>(this)] {
            if (self) self->SubscribeToWagering();
        });
}

void MainMenuViewModel::SubscribeToWagering() {
    const auto* activation = FindCellService<IPvPWageringActivation>();
    auto* wagering = FindCellService<ICellWagering>();
    // A switch that is off or still unknown, or a missing wagering service, leaves without
    // subscribing. This runs again at each change of the switch, so a feature turned on later is
    // picked up then.
    if (!activation || !activation->IsFeatureEnabled().value_or(false) || !wagering) return;
    _onWageringTiers = wagering->Notifier().ListenOnPropertyChanged([self = Engine::Ref<MainMenuViewModel>(this)](const std::string& name) {
        if (!self || name != "WageringTiers") return;
        for (const char* list : kWageringAnnouncements) self->Announce(list);
    });
}

Engine::Routine MainMenuViewModel::StartNewGameHintWhenReady() {
    auto ready = Engine::WaitUntil([] {
        const auto* nux = FindCellService<IMenuNewUserExperience>();
        return nux && nux->IsStartNewGameNUXReady();
    });
    co_await ready;
    // Looked up again after the wait instead of being carried over from the condition. A player
    // who is signed out at this moment gets no hint, and the routine does not try again.
    auto* nux = FindCellService<IMenuNewUserExperience>();
    if (!nux || !IsLoggedIn()) co_return;
    // The tutorial flag is cleared first, because the hint is not shown while the tutorial runs.
    nux->SetIsTutorial(false);
    nux->StartNewGameNUX();
    // The wait may have ended with another screen on top, so the hint just started is hidden again
    // in that case.
    nux->HideIfViewNotActive(*this);
}

// The scratchers lesson comes strictly second: it is checked only when the main menu's own lesson
// reads complete, so a new player is not given both at once. A scratchers switch that has not been
// evaluated counts as off. Both checks pass false for `force`.
void MainMenuViewModel::CheckLessons() {
    using Duvevoze::Common::ScreenTrigger;
    auto* lessons = FindCellService<IMenuLessons>();
    if (!lessons) return;
    lessons->CheckFtue(ScreenTrigger::MainMenu, false);
    const auto* scratchers = FindCellService<IMenuScratchersActivation>();
    if (lessons->IsLessonComplete(ScreenTrigger::MainMenu, false) && scratchers &&
        scratchers->IsFeatureEnabled().value_or(false))
        lessons->CheckFtue(ScreenTrigger::ScratchersV2MainMenu, false);
}

// Reads the current value through reflection and sends it with the notification, so callers need
// only the name and must change the underlying state first. A name that Describe does not list is
// still raised, but with an empty value.
void MainMenuViewModel::Announce(std::string_view name) {
    const Engine::PropertyInfo* property = GetType().FindProperty(name);
    RaisePropertyChanged(name, property ? property->Get(*this) : Engine::Value());
}

void MainMenuViewModel::OnGamesChanged() {
    if (!IsVisible()) return;  // the next transition in announces everything
    for (const char* name : kGamesAnnouncements) Announce(name);
}

void MainMenuViewModel::OnTutorialLink(const DeepLinkRequestedEvent& link) {
    if (link.Host != "game") return;
    std::string path = link.AbsolutePath;
    // Only the path is matched without regard to case: "/Tutorial/Open" passes, while the host
    // must be exactly "game". The parameter is an unsigned char because tolower is undefined for
    // negative values, which plain char can hold.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (path != "/tutorial/open") return;
    if (auto* tutorial = FindCellService<IMenuTutorialBoard>()) {
        // The tutorial flag is set only when a board service was there to open, so a link that
        // opens nothing does not hold back the new-game hint.
        tutorial->ShowTutorial();
        if (auto* nux = FindCellService<IMenuNewUserExperience>()) nux->SetIsTutorial(true);
    }
}

Engine::Routine MainMenuViewModel::StartOrderingWhenSettingsArrive() {
    using Duvevoze::Client::Services::ConfigManager;
    // Initialize would accept the default order if called early, and the position setters would
    // then place their cells by it. Waiting until the settings are in makes the first placement
    // use the remote order.
    co_await Engine::WaitUntil([] {
        return CommonServiceFactory::ServiceExists<ConfigManager>() &&
               CommonServiceFactory::GetService<ConfigManager>().HasSettings();
    });
    if (auto* ordering = FindCellService<MainMenuCellsOrderingManager>()) ordering->Initialize();
}

// Compares identity with the top of the root stack. Being visible is not enough, as a screen
// pushed above can leave the lobby visible. Without a stack the answer is no.
bool MainMenuViewModel::IsCurrentRootView() const {
    using KivoGUI::RootViewStack;
    const auto* stack = FindCellService<RootViewStack>();
    return stack && stack->Current() == this;
}

void MainMenuViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    // Set before the announcement, which reads ShowBannerAds again and so sends false until
    // HandleSegueComplete clears the flag.
    _isTransitioning = true;
    Announce("ShowBannerAds");
    if (IsLoggedIn()) {
        // Flipped once per entry, so the social network's lines get a turn on every other entry of
        // a signed-in player; a rematch offer can appear on either kind. Signed out, the toggle
        // and the subtitle stay as they are.
        _newGameSubtitleToggle = !_newGameSubtitleToggle;
        UpdateNewGameSubtitle();
    }
}

void MainMenuViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    _isTransitioning = true;
    Announce("ShowBannerAds");
    SetShowDelete(false);  // edit mode never survives leaving the screen
    RaisePropertyChanged("EditGames", EditGames());
}

// The move is over in either direction, so the flag is cleared and the banner announced before any
// early return. The rest is for a signed-in player whose menu is now the top screen.
void MainMenuViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    _isTransitioning = false;
    Announce("ShowBannerAds");
    // After a move out another screen is on top, so this stops lessons, suggestions and the full
    // refresh from running for a menu that was just left.
    if (!IsLoggedIn() || !IsCurrentRootView()) return;
    const auto* nux = FindCellService<IMenuNewUserExperience>();
    if (FindCellService<IMenuLessons>() && IsActiveAndEnabled() && nux && nux->HasFinishedNewGameNUX()) CheckLessons();
    const double now = GetWorld().GetTime().Time();
    // Limits how often a new opponent is asked for: entering the menu several times within the
    // interval leads to one request, and the time is counted from the last one noted here.
    if (now - _previousSuggestNewUserTime > SuggestNewUserIntervalSeconds) {
        _previousSuggestNewUserTime = now;
        if (auto* suggested = FindCellService<IMenuSuggestedUsers>()) suggested->SuggestNewUser();
    }
    // Makes up for the changes that handlers skipped while the menu was not visible, so removing
    // it would leave old lists on screen.
    RaiseAllPropertiesChanged();
}

// ---- the newer layout's root ----

void MainLobbyViewModel::Describe(Engine::ClassBuilder<MainLobbyViewModel>& c) {
    c.Namespace("Zidavo.Client").Method("OnLoaded", &MainLobbyViewModel::OnLoaded);
}

// Follows the same pattern as the main menu: registered at most once, and taken out again in
// teardown only if it was registered.
void MainLobbyViewModel::OnLoaded() {
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<MainLobbyViewModel>(*this);
}

void MainLobbyViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<MainLobbyViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// The ordering manager goes into the singleton library, in line with the mark in its Describe,
// while the two screens belong to "Games". The position setters wait until an ordering manager is
// registered as a service, so without this entry the type would not be found in that library.
void RegisterMainMenuTypes() {
    Engine::TypeRegistry::Instance().Register<MainMenuViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<MainLobbyViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<MainMenuCellsOrderingManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
