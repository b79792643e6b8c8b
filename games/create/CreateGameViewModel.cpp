/*
 * Runs the new-game menu, the opponent search by username and the confirm dialog for a challenge,
 * and brings a game the server has created onto a board. A command asks GamesManager for a game;
 * the reply comes back to the same screen, is held in _createdGame and goes through
 * OpenCreatedGame, which picks the board or raises an alert. Services are looked up at the moment
 * of use and may be missing, so results are tested for null first. The screens find each other the
 * same way: OnLoaded registers them and OnTeardown takes them out. _isSearching is set before a
 * request goes out and cleared when the wait ends.
 */
#include "games/create/CreateGameViewModel.h"

#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "games/create/NewGameServices.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/GameCellOpening.h"
#include "games/lobby/GameCellTexts.h"
#include "games/lobby/MainMenuServices.h"
#include "games/startup/StartUpEvents.h"
#include "games/store/GamesManager.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::StartContext;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::GameGetResponse;

KivoGUI::RootViewStack* Stack() { return FindCellService<KivoGUI::RootViewStack>(); }

// A missing user service counts as signed out.
bool SignedIn() {
    using Duvevoze::Client::Services::UserService;
    auto* users = FindCellService<UserService>();
    return users && users->IsLoggedIn();
}

// The sprite follows the number without a space. Without the sprite service, or with no sprite for
// the key, only the number is left, so a quantity of 50 gives "50".
std::string CommodityAmount(const CellCommodity& commodity) {
    auto* sprites = FindCellService<ICellCommoditySprites>();
    return std::to_string(commodity.Quantity) + (sprites ? sprites->GetSprite(commodity.CommodityKey).value_or("") : "");
}

// The game a screen holds until a board takes it, boxed for its property (null without one).
Engine::Value CreatedGameValue(const std::shared_ptr<Game>& game) {
    return game ? Engine::Value::BoxShared(game) : Engine::Value();
}

// Registers the screen under its own type once; the teardown takes it out.
template <class T>
void RegisterOnce(T& screen, bool& registered) {
    if (registered) return;
    // Set before the call, so a nested load during registration would already return above.
    registered = true;
    CommonServiceFactory::Register<T>(screen);
}
template <class T>
void UnregisterIfRegistered(T& screen, bool& registered) {
    // A screen that was never loaded has no entry of its own, so its teardown leaves the registry
    // alone. Clearing the flag afterwards lets a later load register again.
    if (registered) CommonServiceFactory::Unregister<T>(screen);
    registered = false;
}

}  // namespace

// Replaces every "{0}", not just the first one; a text without the placeholder comes back
// unchanged.
std::string FillFirstPlaceholder(std::string text, const std::string& value) {
    // The next search starts behind the inserted value, so a value that itself contains "{0}" is
    // not expanded again and the loop ends. With "{0}-{0}" and "ab", the first hit is at 0, the
    // search resumes at 2, finds the second at 3 and yields "ab-ab".
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// The host must match in exact case while the path may differ: "game" with "/Challenge/Open"
// matches, "Game" does not.
bool IsChallengeOpenLink(const DeepLinkRequestedEvent& link) {
    return link.Host == "game" && DeepLinkRequestedEvent::EqualsIgnoringCase(link.AbsolutePath, "/challenge/open");
}

// Returns whether a board took the game; callers let go of their own copy only on true. Both
// arguments must describe the same game, because the legacy board is given the Game and the new
// one the reply.
bool OpenCreatedGame(const std::shared_ptr<Game>& game, const Ptr<GameGetResponse>& reply,
                     const Ptr<Duvevoze::Common::InvitableFriendDto>& invited) {
    // Without a games manager neither branch runs, taken stays false and the player gets the
    // alert.
    auto* games = FindCellService<GamesManager>();
    bool taken = false;
    // Every game opened here tells the board its invited friend, none included:
    // the legacy board would otherwise name an earlier game's friend after the
    // first turn of this one. [dc:invited-friend-per-game]
    if (games && !NewBoard(*games)) {
        // The PvP board's screen shows the game: without it nothing takes it.
        auto* legacy = FindCellService<ICellLegacyBoards>();
        auto* screen = FindCellService<ILegacyGameboardScreen>();
        // Both are checked before either is touched, so the friend is not set on a screen that
        // then gets no game.
        if (legacy && screen) {
            screen->SetInvitableFriend(invited);
            legacy->ShowGame(ICellLegacyBoards::Board::PvP, game);
            taken = true;
        }
    } else if (games) {
        // The friend is set before the game opens, so the board already has it by then. This
        // service is optional: the game is opened without it too.
        if (auto* board = FindCellService<INewGameBoardInvitation>()) board->SetInvitableFriend(invited);
        taken = games->TryToOpenGame(reply);
    }
    // The game exists on the server either way; the lobby lists it at the
    // next sync, so the player is told rather than left with nothing.
    // [dc:created-game-not-opened-alert]
    if (!taken)
        RaiseAlert(CellTexts::Get("OpenGameErrorTitle", std::nullopt, std::nullopt),
                   CellTexts::Get("OpenGameErrorMessage", std::nullopt, std::nullopt));
    return taken;
}

// ---- CreateGameViewModel ----

void CreateGameViewModel::Describe(Engine::ClassBuilder<CreateGameViewModel>& c) {
    // The names given here are what bindings look up, and the same strings are passed to
    // RaisePropertyChanged below. Renaming a property means changing both places, or the bound
    // view stops following it.
    c.Namespace("Zidavo.Client")
        .Property("IsSearching", &CreateGameViewModel::IsSearching, &CreateGameViewModel::SetIsSearching)
        .Property("CreatedGame", [](CreateGameViewModel& screen) { return CreatedGameValue(screen.CreatedGame()); })
        .Property("PromotedBuddiesActivated", &CreateGameViewModel::PromotedBuddiesActivated)
        .Property("FacebookCellSubtitle", &CreateGameViewModel::FacebookCellSubtitle)
        .Property("HasActiveSeason", &CreateGameViewModel::HasActiveSeason)
        .Property("HasFreeRanked", &CreateGameViewModel::HasFreeRanked)
        .Property("RankedCost", &CreateGameViewModel::RankedCost)
        .Property("FreeDiceDuelText", &CreateGameViewModel::FreeDiceDuelText)
        .Property("RankedPrize", &CreateGameViewModel::RankedPrize)
        .Method("PlayWithNewBuddy", &CreateGameViewModel::PlayWithNewBuddy)
        .Method("PlayWithFacebookFriend", &CreateGameViewModel::PlayWithFacebookFriend)
        .Method("PlayRematch", &CreateGameViewModel::PlayRematch)
        .Method("PlayUsernameSearch", &CreateGameViewModel::PlayUsernameSearch)
        .Method("PlayDiceDuel", &CreateGameViewModel::PlayDiceDuel)
        .Method("PlayLocal", &CreateGameViewModel::PlayLocal)
        .Method("ActivatePromotedBuddies", &CreateGameViewModel::ActivatePromotedBuddies)
        .Method("OnLoaded", &CreateGameViewModel::OnLoaded);
}

// Raises the change even when the value stays the same, so clearing the flag twice is harmless.
void CreateGameViewModel::SetIsSearching(bool value) {
    _isSearching = value;
    RaisePropertyChanged("IsSearching", value);
}

bool CreateGameViewModel::PromotedBuddiesActivated() const { return AppConfig::PromotedBuddiesActivated(); }

// A connected network wins over the stored rotating line: 12 friends give "12 Buddies to play".
// The count is read at each call and not kept.
std::string CreateGameViewModel::FacebookCellSubtitle() const {
    auto* social = FindCellService<INewGameSocialNetwork>();
    if (social && social->IsConnected())
        return FillFirstPlaceholder(CellTexts::Get("FacebookButtonConnectedDesc2", "{0} Buddies to play",
                                                   "Subtitle of the Facebook Button when connected."),
                                    std::to_string(social->TotalFriendCount()));
    return _facebookCellSubtitle;
}

void CreateGameViewModel::SetFacebookCellSubtitle(std::string text) {
    _facebookCellSubtitle = std::move(text);
    // Raises the getter's result and not the text just stored: if the network has connected in the
    // meantime, the view gets the friend count instead of the rotating line.
    RaisePropertyChanged("FacebookCellSubtitle", FacebookCellSubtitle());
}

// Also asks for the find-a-buddy step to be over, which HasFreeRanked does not. A new player can
// therefore have HasFreeRanked true while this is false.
bool CreateGameViewModel::HasActiveSeason() const {
    auto* ranked = FindCellService<INewGameRankedPlay>();
    return FindaBuddyFinished() && ranked && ranked->HasActiveSeason();
}

bool CreateGameViewModel::HasFreeRanked() const {
    auto* ranked = FindCellService<INewGameRankedPlay>();
    return ranked && ranked->HasActiveSeason() && ranked->HasFreeAnte();
}

Engine::Value CreateGameViewModel::RankedCost() const {
    auto* ranked = FindCellService<INewGameRankedPlay>();
    const auto ante = ranked ? ranked->CurrentAnte() : std::nullopt;
    // No service or no current ante gives an empty value, so the binding receives null and not a
    // sentence with a gap.
    if (!ante) return {};
    return Engine::Value(StringExtensions::LeanFormat(
        CellTexts::Get("RankedCostv2", "Ante ~ to start!", "Cost shown on ranked cell"), CommodityAmount(*ante)));
}

// The word for "free" is a text of its own that is set into the sentence, so both have to be
// translated.
std::string CreateGameViewModel::FreeDiceDuelText() const {
    using Duvevoze::Client::Services::CommodityStringHelper;
    const std::string free = CellTexts::Get(
        "FreeCaps", "FREE", "Shown as the cost on a button when the cost is free should be capitalized");
    return StringExtensions::LeanFormat(
        CellTexts::Get("FreeRankedCostText", "Start a ~ Varo Duel", "Cost shown on ranked cell when free game available"),
        CommodityStringHelper::FormatString(free, true, false, false));
}

Engine::Value CreateGameViewModel::RankedPrize() const {
    auto* ranked = FindCellService<INewGameRankedPlay>();
    const auto prize = ranked ? ranked->FirstWinReward() : std::nullopt;
    // As with the cost, no reward means an empty value.
    if (!prize) return {};
    return Engine::Value(StringExtensions::LeanFormat(CellTexts::Get("RankedPrize", "Winner gets ~", "Prize shown on ranked cell"),
                                                      CommodityAmount(*prize)));
}

// The new-user service decides when it is there; without it, being signed in is enough. The
// commands below, apart from PlayWithNewBuddy and ActivatePromotedBuddies, do nothing until this
// is true.
bool CreateGameViewModel::FindaBuddyFinished() const {
    if (auto* nux = FindCellService<INewGameNewUserExperience>()) return nux->HasFinishedFindaBuddyNUX();
    return SignedIn();
}

// ---- commands ----

void CreateGameViewModel::PlayWithNewBuddy() {
    // A second tap while the first request is under way would create a
    // second game on the server. [dc:create-game-double-tap]
    if (_isSearching) return;
    auto* games = FindCellService<GamesManager>();
    // Tested before the popup is made and the flag is set, so a missing manager leaves no spinner
    // and no screen stuck in searching.
    if (!games) return;
    auto popup = std::make_shared<IndeterminateOperationPopup>(
        CellTexts::Get("SearchingBuddyUsername", "Searching...",
                       "Shown in indeterminate progress spinner popup while searching for an opponent by username"),
        true);
    // Read before the request, since the branch below may itself complete the step.
    const bool finished = FindaBuddyFinished();
    SetIsSearching(true);
    auto handler = [self = Engine::Ref<CreateGameViewModel>(this), popup](IGamesManager::ErrorPtr,
                                                                          Ptr<GameGetResponse> reply) {
        // Released before the screen is tested, so the popup's reservation ends even when the
        // screen is gone by the time the reply arrives. The error is not looked at here; a failure
        // shows up as a reply without a game.
        popup->ReleaseReservation();
        if (self) self->OnRandomGameReply(popup, reply);
    };
    // A player still in the find-a-buddy step gets fixed options, whatever PreferBots says. The
    // step is completed once the request has been handed over, without waiting for the reply.
    if (!finished) {
        games->CreateRandomGame(StartContext::Random, true, true, handler);
        if (auto* nux = FindCellService<INewGameNewUserExperience>()) nux->CompleteFindaBuddyNUX(true);
    } else {
        games->CreateRandomGame(StartContext::Random, AppConfig::PreferBots(), false, handler);
    }
}

void CreateGameViewModel::OnRandomGameReply(const std::shared_ptr<IndeterminateOperationPopup>&,
                                            const Ptr<GameGetResponse>& reply) {
    // Cleared before the reply is examined, so the command works again after a failed request too.
    SetIsSearching(false);
    if (!reply || !reply->Game) return;
    _createdGame = std::make_shared<Game>(reply.get());
    // Kept when no board took the game, so CreatedGame still returns it; dropped once a board has
    // it.
    if (OpenCreatedGame(_createdGame, reply)) _createdGame = nullptr;
}

void CreateGameViewModel::OpenRematch(bool facebookOnly) {
    if (!FindaBuddyFinished()) return;
    auto* rematch = FindCellService<RematchBuddyViewModel>();
    if (!rematch) return;
    // One rematch screen serves both commands, so the filter is set on every opening and before
    // the push. Otherwise it would keep the choice of the previous visit.
    rematch->SetFacebookOnly(facebookOnly);
    if (auto* stack = Stack()) stack->Push(rematch, false, true);
}

void CreateGameViewModel::PlayWithFacebookFriend() { OpenRematch(true); }
void CreateGameViewModel::PlayRematch() { OpenRematch(false); }

void CreateGameViewModel::PlayUsernameSearch() {
    if (!FindaBuddyFinished()) return;
    auto* search = FindCellService<SearchBuddyUsernameViewModel>();
    auto* stack = Stack();
    if (search && stack) stack->Push(search, true, true);
}

void CreateGameViewModel::PlayDiceDuel() {
    if (!FindaBuddyFinished()) return;
    auto* ranked = FindCellService<INewGameRankedPlay>();
    // The season is asked for again at the tap, because it may have changed since the cell was
    // last drawn.
    if (ranked && ranked->HasActiveSeason()) ranked->CreateRankedGame();
}

void CreateGameViewModel::PlayLocal() {
    if (!FindaBuddyFinished()) return;
    auto* games = FindCellService<GamesManager>();
    if (!games) return;
    // The same test as in OpenCreatedGame, so local games and server games land on the same kind
    // of board.
    if (NewBoard(*games)) {
        games->TryToOpenGame(std::string());
    } else if (auto* legacy = FindCellService<ICellLegacyBoards>()) {
        legacy->ShowLocalGame(nullptr);
    }
}

void CreateGameViewModel::ActivatePromotedBuddies() {
    using Duvevoze::Client::Services::UserService;
    auto* users = FindCellService<UserService>();
    // The update sends the user's current name along, so a loaded user is required.
    if (!users || !users->User()) return;
    users->Update(users->User()->Name.value_or(""), "", "", true,
                  [self = Engine::Ref<CreateGameViewModel>(this)](const IGamesManager::ErrorPtr& error) {
                      if (error) {
                          RaiseAlert("", CellTexts::Get("PromotedBuddiesActivationFailed",
                                                        "Could not activate Promoted Buddies, try again in a moment",
                                                        "This message is called when a user's attempt to activate "
                                                        "Promoted Buddies Fails"));
                          return;
                      }
                      // Stored only after the server accepted the change, and even if the screen
                      // is gone by then; only the notification needs the screen.
                      AppConfig::SetPromotedBuddiesActivated(true);
                      if (self) self->RaisePropertyChanged("PromotedBuddiesActivated", true);
                  });
}

// ---- life cycle ----

void CreateGameViewModel::OnLoaded() {
    CanNavigate = true;
    // A second load must not subscribe again, so everything below runs once until the teardown
    // clears the flag.
    if (_registered) return;
    RegisterOnce(*this, _registered);
    _onDeepLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>(
        [self = Engine::Ref<CreateGameViewModel>(this)](const DeepLinkRequestedEvent& link) {
            if (!self || !IsChallengeOpenLink(link)) return;
            // Already in the stack (under the rematch screen it opened): a
            // second entry would only make back go round in circles. [dc:challenge-link-not-twice]
            if (auto* stack = Stack(); stack && !stack->IsViewInStack(self.Get())) stack->Push(self.Get(), false, true);
        });
    // The settings' switch is stored once the server has taken it, which may
    // be after this screen came back: the switch follows it then.
    // [dc:settings-promoted-buddies-announced]
    _onPreference = DomainEvents::Subscribe<GameboardEvents::PlayerPrefChangedEvent>(
        [self = Engine::Ref<CreateGameViewModel>(this)](const GameboardEvents::PlayerPrefChangedEvent& changed) {
            // The event only says which preference changed; the value itself is read back from the
            // configuration.
            if (self && changed.PreferenceChanged == "GAME_PROMOTEDBUDDIES_KEY")
                self->RaisePropertyChanged("PromotedBuddiesActivated", self->PromotedBuddiesActivated());
        });
}

void CreateGameViewModel::OnFirstFrame() {
    // Not the view model's own start: only the seasons are followed.
    Engine::Component::OnFirstFrame();
    if (auto* ranked = FindCellService<INewGameRankedPlay>())
        _onRanked = ranked->Notifier().ListenOnPropertyChanged(
            [self = Engine::Ref<CreateGameViewModel>(this)](const std::string& name) {
                // A season update can change the season flag, the free ante, the cost and the
                // prize together, so all properties are raised at once.
                if (self && name == "SeasonsUpdated") self->RaiseAllPropertiesChanged();
            });
}

// These values can change while the screen is inactive, so they are announced again on each
// return.
void CreateGameViewModel::OnActivated() {
    ViewModel::OnActivated();
    RaisePropertyChanged("PromotedBuddiesActivated", PromotedBuddiesActivated());
    RaisePropertyChanged("FacebookCellSubtitle", FacebookCellSubtitle());
    RaisePropertyChanged("HasActiveSeason", HasActiveSeason());
    // Restarting through the stored handle begins again with the first line and also revives a
    // rotation that ended because the network was connected.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _facebookCellSubtitleRoutine, RotateSubtitle());
}

// Shows three lines in turn, each for SubtitleSeconds, until the network is connected. The
// connection is checked at the start of a round, so the routine can run on for up to three waits
// after connecting; the friend count still appears at the next line change, through
// SetFacebookCellSubtitle.
Engine::Routine CreateGameViewModel::RotateSubtitle() {
    constexpr const char* comment = "One of the subtitles on the Facebook cell in the create game menu";
    for (;;) {
        auto* social = FindCellService<INewGameSocialNetwork>();
        if (social && social->IsConnected()) {
            RaisePropertyChanged("FacebookCellSubtitle", FacebookCellSubtitle());
            // Nothing is left to rotate. A later disconnect is not noticed here; the rotation
            // resumes with the next OnActivated.
            co_return;
        }
        SetFacebookCellSubtitle(CellTexts::Get("NewGameCell.FacebookPlayBuddies", "Play with your buddies", comment));
        co_await Engine::WaitSeconds(SubtitleSeconds);
        SetFacebookCellSubtitle(
            CellTexts::Get("NewGameCell.NewGameCell.FacebookExclusiveDice", "Get Exclusive Facebook Varo", comment));
        co_await Engine::WaitSeconds(SubtitleSeconds);
        SetFacebookCellSubtitle(
            CellTexts::Get("NewGameCell.NewGameCell.FacebookExclusiveFrame", "Show off with a Facebook Frame", comment));
        co_await Engine::WaitSeconds(SubtitleSeconds);
    }
}

void CreateGameViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // The screen may have been switched off by the time the transition ends; the new-user step and
    // the lessons are then skipped.
    if (IsActiveAndEnabled()) {
        if (auto* nux = FindCellService<INewGameNewUserExperience>()) {
            nux->StartFindaBuddyNUX();
            nux->HideIfViewNotActive(*this);
        }
        // Lessons wait until the find-a-buddy step is over, so the two kinds of guidance do not
        // compete. The question comes after the start above, so it sees the state that start left
        // behind.
        if (FindaBuddyFinished())
            if (auto* lessons = FindCellService<IMenuLessons>())
                lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::NewGameScreen, false);
    }
    // Sent whether or not the screen is active. Children without a handler are fine because no
    // receiver is required.
    GetGameObject().BroadcastMessage("HandleParentSegueComplete", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

// The subscriptions go first, so no event reaches the screen while it is being taken down.
void CreateGameViewModel::OnTeardown() {
    _onRanked = {};
    _onDeepLink = {};
    _onPreference = {};
    UnregisterIfRegistered(*this, _registered);
    ViewModel::OnTeardown();
}

// ---- SearchBuddyUsernameViewModel ----

void SearchBuddyUsernameViewModel::Describe(Engine::ClassBuilder<SearchBuddyUsernameViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("UsernameToSearchFor", &SearchBuddyUsernameViewModel::UsernameToSearchFor,
                  &SearchBuddyUsernameViewModel::SetUsernameToSearchFor)
        .Property("HasUsernameToSearchFor", &SearchBuddyUsernameViewModel::HasUsernameToSearchFor)
        .Property("IsSearching", &SearchBuddyUsernameViewModel::IsSearching, &SearchBuddyUsernameViewModel::SetIsSearching)
        .Property("CreatedGame", [](SearchBuddyUsernameViewModel& screen) { return CreatedGameValue(screen.CreatedGame()); })
        .Method("SearchForBuddy", &SearchBuddyUsernameViewModel::SearchForBuddy)
        .Method("CreateGame", &SearchBuddyUsernameViewModel::CreateGame)
        .Method("NavigateBack", &SearchBuddyUsernameViewModel::NavigateBack)
        .Method("OnLoaded", &SearchBuddyUsernameViewModel::OnLoaded);
}

void SearchBuddyUsernameViewModel::SetUsernameToSearchFor(std::string name) {
    _usernameToSearchFor = std::move(name);
    // Only the derived flag is raised: the text itself came from the bound field, while the search
    // button depends on whether there is a name.
    RaisePropertyChanged("HasUsernameToSearchFor", HasUsernameToSearchFor());
}

void SearchBuddyUsernameViewModel::SetIsSearching(bool value) {
    _isSearching = value;
    RaisePropertyChanged("IsSearching", value);
}

// The check for a name lives here; CreateGame looks only at the searching flag.
void SearchBuddyUsernameViewModel::SearchForBuddy() {
    if (HasUsernameToSearchFor() && !_isSearching) CreateGame();
}

void SearchBuddyUsernameViewModel::CreateGame() {
    if (_isSearching) return;   // one game per tap [dc:create-game-double-tap]
    auto* games = FindCellService<GamesManager>();
    if (!games) return;
    // Set before the call, since a reply delivered at once would clear the flag and a later set
    // would leave the screen searching.
    SetIsSearching(true);
    games->CreateGame(_usernameToSearchFor, [self = Engine::Ref<SearchBuddyUsernameViewModel>(this)](
                                                IGamesManager::ErrorPtr error, Ptr<GameGetResponse> reply) {
        if (self) self->OnReply(error, reply);
    });
}

void SearchBuddyUsernameViewModel::OnReply(const IGamesManager::ErrorPtr& error, const Ptr<GameGetResponse>& reply) {
    SetIsSearching(false);
    // The manager has told the player; the name stays for another try.
    if (error) return;
    // No error but no game either: the screen closes without opening a board.
    if (!reply || !reply->Game) {
        if (auto* stack = Stack()) stack->Pop(nullptr);
        return;
    }
    _createdGame = std::make_shared<Game>(reply.get());
    // Popped before the board opens, so the pop removes this screen and not something the board
    // has put on top.
    if (auto* stack = Stack()) stack->Pop(nullptr);
    if (OpenCreatedGame(_createdGame, reply)) _createdGame = nullptr;
}

void SearchBuddyUsernameViewModel::NavigateBack() {
    SetIsSearching(false);
    if (auto* stack = Stack()) stack->Pop(nullptr);
}

void SearchBuddyUsernameViewModel::OnLoaded() {
    CanNavigate = true;
    RegisterOnce(*this, _registered);
}

void SearchBuddyUsernameViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [self = Engine::Ref<SearchBuddyUsernameViewModel>(this)](const KivoGUI::AlertEvent&) {
            // Any alert ends the searching state, whoever raised it, so the screen behind the
            // alert can be used again.
            if (self) self->SetIsSearching(false);
        });
}

void SearchBuddyUsernameViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The same instance comes back on each visit, so the last name is cleared and the bound field
    // is told.
    _usernameToSearchFor.clear();
    RaisePropertyChanged("UsernameToSearchFor", _usernameToSearchFor);
}

void SearchBuddyUsernameViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    // Covers every way of leaving, not just NavigateBack.
    SetIsSearching(false);
}

void SearchBuddyUsernameViewModel::OnTeardown() {
    _onAlert = {};
    UnregisterIfRegistered(*this, _registered);
    ViewModel::OnTeardown();
}

// ---- PvpConfirmationViewModel ----

void PvpConfirmationViewModel::Describe(Engine::ClassBuilder<PvpConfirmationViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Field("Username", &PvpConfirmationViewModel::Username)
        .Property("ChallengeText", &PvpConfirmationViewModel::ChallengeText)
        .Method("OnOk", &PvpConfirmationViewModel::OnOk)
        .Method("OnCancel", &PvpConfirmationViewModel::OnCancel)
        .Method("OnLoaded", &PvpConfirmationViewModel::OnLoaded);
}

// Built from Username at each read: "Ann" gives "Would you like to start a new game with Ann?".
std::string PvpConfirmationViewModel::ChallengeText() const {
    return StringExtensions::LeanFormat(
        CellTexts::Get("UsernameSearchConfirmDialogMessagev2", "Would you like to start a new game with ~?",
                       "Shown as the message of the confirm dialog to accept a match"),
        Username);
}

// One registered dialog is reused, so each call replaces the previous name and callback. If none
// is registered, nothing is shown and onOk is not called.
void PvpConfirmationViewModel::Show(const std::string& username, std::function<void()> onOk) {
    auto* dialog = FindCellService<PvpConfirmationViewModel>();
    if (!dialog) return;
    dialog->OnOkCallback = std::move(onOk);
    dialog->Username = username;
    // Username is a plain field that announces nothing itself, so the view is refreshed by hand
    // before the dialog appears.
    dialog->RaiseAllPropertiesChanged();
    if (auto* stack = Stack()) stack->Push(dialog, true, true);
}

void PvpConfirmationViewModel::OnOk() {
    // Closed before the callback runs: the callback may push a screen of its own, which a later
    // pop would remove. An empty callback just closes the dialog.
    if (auto* stack = Stack()) stack->Pop(nullptr);
    if (OnOkCallback) OnOkCallback();
}

// Leaves the callback uncalled; it stays stored until the next Show replaces it.
void PvpConfirmationViewModel::OnCancel() {
    if (auto* stack = Stack()) stack->Pop(nullptr);
}

// Show can find the dialog only after this has run.
void PvpConfirmationViewModel::OnLoaded() { RegisterOnce(*this, _registered); }

void PvpConfirmationViewModel::OnTeardown() {
    UnregisterIfRegistered(*this, _registered);
    ViewModel::OnTeardown();
}

}  // namespace Zidavo::Client

namespace Zidavo::Client {

// Makes the three screens known to the engine's type registry, all under "Games". A further screen
// added to this group needs its own line here.
void RegisterCreateGameTypes() {
    Engine::TypeRegistry::Instance().Register<CreateGameViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<SearchBuddyUsernameViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<PvpConfirmationViewModel>("Games");
}

}  // namespace Zidavo::Client
