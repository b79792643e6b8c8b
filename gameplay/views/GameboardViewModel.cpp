/*
 * Brings the board onto the screen and handles what surrounds a turn: the replay of the opponent's
 * last roll, first-time lessons, prompts and adverts. Show either refreshes in place, pushes the
 * view on the stack, or swaps games behind a still; an arrival by push or swap ends in
 * HandleSegueComplete, which starts a waiting replay and announces the result. A refresh sets
 * _needToAnimateOpponentRoll and the replay uses it up, while a count per game remembers which
 * opponent turn was last shown. Much of the rest is driven by the events that OnLoaded follows.
 */
#include "gameplay/views/GameboardViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IBoardLessons.h"
#include "gameplay/ports/IContextualPrompts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/views/ScorePresentation.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/animation/WaitWhileWithTimeout.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
namespace E = GameboardEvents;

}  // namespace

void GameboardViewModel::Describe(Engine::ClassBuilder<GameboardViewModel>& c)
{
    using V = GameboardViewModel;
    // These names are the strings that the RaisePropertyChanged calls below use. Rename one
    // without the other and a bound view no longer hears of the change.
    c.Property("IsScoreTipDisplayed", &V::IsScoreTipDisplayed, &V::SetIsScoreTipDisplayed)
        .Property("ShowGameboardIntroOverlay", &V::ShowGameboardIntroOverlay)
        .Property("IsTransitioningToNewGame", [](const V& v) { return v.IsTransitioningToNewGame(); })
        .Property("InvitableFriend", [](const V& v) { return Engine::Value::BoxShared(v.InvitableFriend()); },
                  [](V& v, const Engine::Value& invited) {
                      // An empty value or one of another type becomes null, so it clears the
                      // invited friend instead of failing.
                      v.SetInvitableFriend(
                          invited.TryAs<std::shared_ptr<Duvevoze::Common::InvitableFriendDto>>().value_or(nullptr));
                  })
        .Method("NavigateBack", &V::NavigateBack)
        .Method("Dismiss", &V::Dismiss)
        .Method("DismissGameboardIntroOverlay", &V::DismissGameboardIntroOverlay);
}

// Raises the change on every call, even for the friend already set, unlike SetIsScoreTipDisplayed.
void GameboardViewModel::SetInvitableFriend(std::shared_ptr<Duvevoze::Common::InvitableFriendDto> invited)
{
    _invitableFriend = std::move(invited);
    RaisePropertyChanged("InvitableFriend", Engine::Value::BoxShared(_invitableFriend));
}

void GameboardViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    // The first board to load becomes the service. A second one finds the place taken and leaves
    // _registered false, so its teardown doesn't remove the first one's entry.
    if (!CommonServiceFactory::ServiceExists<IGameboardView>()) {
        CommonServiceFactory::Register<IGameboardView>(*this);
        _registered = true;
    }
    // The handlers keep this reference rather than a bare pointer and test it before use, because
    // an event can arrive when the board is already gone.
    const Engine::Ref<GameboardViewModel> self(this);
    Follow<E::ToggleSubmitToolEvent>([self](const E::ToggleSubmitToolEvent& evt) {
        if (self) self->SetIsScoreTipDisplayed(evt.shouldDisplay);
    });
    Follow<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (!self) return;
        DomainEvents::Raise(E::NavigateBackEvent::Instance());
        // Tested a second time because a follower of the back event may have torn the board down
        // in the meantime.
        if (self && self->_isScoreTipDisplayed) RaiseToggleSubmitTool(false);
    });
    Follow<GameOverEvent>([self](const GameOverEvent& evt) {
        // A finished game has no more turns to replay, so its entry is dropped and the map doesn't
        // keep growing.
        if (self && evt.GameDto && evt.GameDto->GameId) self->_lastOpponentTurnsShownByGame.erase(*evt.GameDto->GameId);
    });
    Follow<E::TutorialCompletedEvent>([](const E::TutorialCompletedEvent& evt) {
        // A skipped tutorial leaves the preference alone, so the intro overlay can still appear
        // when the board opens.
        if (evt.Skipped) return;
        if (Engine::World* world = Engine::World::Current()) world->GetPrefs().SetInt(VisitedPreference, 1);
    });
    Follow<PlayedTurnEvent>([self](const auto&) {
        if (self) self->OnPlayedTurn();
    });
    // A turn counts as shown when its replay has ended, not when it began. With 3 stored and the
    // opponent's count at 4, refreshes keep asking for a replay until this stores 4.
    Follow<E::OpponentDiceAnimationEndedEvent>([self](const auto&) {
        const Gameboard* board = self ? self->Board() : nullptr;
        if (board) self->_lastOpponentTurnsShownByGame[board->GameId()] = board->OpponentLastTurnCount();
    });
}

void GameboardViewModel::OnTeardown()
{
    // Only the instance that registered itself unregisters, and clearing the flag makes a repeated
    // teardown harmless for the service.
    if (_registered) CommonServiceFactory::Unregister<IGameboardView>(*this);
    _registered = false;
    CommonGameboardViewModel::OnTeardown();
}

namespace {

// Looked up anew on each call, and null when no stack is registered. The callers below each handle
// that case.
KivoGUI::RootViewStack* Stack() { return FindService<KivoGUI::RootViewStack>(); }

}  // namespace

bool GameboardViewModel::IsCurrentRootView() const
{
    if (!IsActiveAndEnabled() || !IsVisible()) return false;
    const KivoGUI::RootViewStack* stack = Stack();
    // Without a stack there is nothing to be on top of, so being active and visible is enough.
    return !stack || stack->Current() == this;
}

// Returns false in two cases: there is no board model, or the stack did not take the view. A true
// result can still mean that a transition is under way, since a swap runs on as a routine.
bool GameboardViewModel::Show(bool ignoreOngoingTransition)
{
    Gameboard* board = Board();
    if (!board) return false;
    if (BoardScreenPorts().Screen.IsLandscape()) {
        if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
        SetIsVisible(true);
        // In landscape the same game needs no transition, only fresh data. Another game falls
        // through to the swap below.
        if (_lastTransitionGameId == board->GameId()) {
            RaiseGameboardRefresh(GameDataUpdateContext::GameDataRefresh);
            return true;
        }
    } else if (!IsCurrentRootView()) {
        // The refresh comes before the push, so that the new game's content is in place and a
        // pending replay is known when OnWillTransitionIn reports it.
        RaiseGameboardRefresh(GameDataUpdateContext::OpenNewGameboard);
        if (KivoGUI::RootViewStack* stack = Stack()) {
            // The stack's segue ends in HandleSegueComplete. A push it refuses
            // (a modal screen on top, a change under way) leaves the board
            // hidden, and the caller is told so the player can be.
            // [dc:board-push-refused]
            stack->Push(this, false, true, ignoreOngoingTransition);
            if (!stack->IsViewInStack(this)) return false;
            SetIsVisible(true);
            return true;
        }
        if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
        SetIsVisible(true);
        // With no stack there is no segue to wait for, so its ending is called by hand.
        HandleSegueComplete();
        return true;
    }
    // Swap: the old board stays behind a still while the new one is built,
    // on the application host so that it survives the view's deactivation.
    _lastTransitionGameId = board->GameId();
    _isTransitioningToNewGame = true;
    KivoGUI::KivoApplication::StartApplicationRoutine(SwapTransition(Engine::Ref<GameboardViewModel>(this)));
    return true;
}

// Takes the reference by value because the routine outlives the call that started it. Without a
// swap service the still is left out and the games change uncovered.
Engine::Routine GameboardViewModel::SwapTransition(Engine::Ref<GameboardViewModel> self)
{
    if (auto* swap = FindService<GameboardSwapTransitionViewModel>()) {
        auto capture = swap->ReplaceCurrentViewWithSnapShot(Engine::Ref<GameboardSwapTransitionViewModel>(swap));
        co_await capture;
    }
    // The board may have been destroyed while the capture was running.
    if (!self) co_return;
    RaiseGameboardRefresh(GameDataUpdateContext::OpenNewGameboard);
    // The board's own transition has no segue of its own here: it completes at once.
    self->OnWillTransitionIn();
    self->HandleSegueComplete();
}

void GameboardViewModel::OnGameboardRefreshed(GameDataUpdateContext context)
{
    const Gameboard* board = Board();
    if (board && board->GameType() != GameType::Local && board->IsPlayerTurn() && board->OpponentLastRoll()) {
        // A game with no entry counts as 0, so an opponent count of 3 asks for a replay, and after
        // that replay stores 3 it no longer does. The test is for a difference, not for a larger
        // number.
        const auto shown = _lastOpponentTurnsShownByGame.find(board->GameId());
        const int count = shown == _lastOpponentTurnsShownByGame.end() ? 0 : shown->second;
        if (count != board->OpponentLastTurnCount()) _needToAnimateOpponentRoll = true;
    }
    // In the two excluded contexts the flag only waits. An opening board plays the roll in
    // HandleSegueComplete, once it is in place, instead of during its transition.
    if (context != GameDataUpdateContext::GameDataRefresh && context != GameDataUpdateContext::OpenNewGameboard &&
        IsActiveAndEnabled())
        ReplayOpponentRollIfNeeded();
}

void GameboardViewModel::ReplayOpponentRollIfNeeded()
{
    if (!_needToAnimateOpponentRoll) return;
    // This uses up the request only. The turn is marked as shown later, by the handler of
    // OpponentDiceAnimationEndedEvent.
    _needToAnimateOpponentRoll = false;
    DomainEvents::Raise(E::BeginOpponentRollAnimationEvent());
}

void GameboardViewModel::OnWillTransitionIn()
{
    CommonGameboardViewModel::OnWillTransitionIn();
    E::OnGameboardWillTransitionInEvent willTransition;
    willTransition.WillAnimateOpponentRoll = _needToAnimateOpponentRoll;
    DomainEvents::Raise(willTransition);
}

void GameboardViewModel::HandleSegueComplete()
{
    CommonGameboardViewModel::HandleSegueComplete();
    // Whether the object is active at this point tells an arrival from a departure.
    const bool active = IsActiveAndEnabled();
    if (active) {
        ReplayOpponentRollIfNeeded();
        // Read before the preference is written: after SetInt the same call returns false, and the
        // overlay would never be announced.
        const bool intro = ShowGameboardIntroOverlay();
        RaisePropertyChanged("ShowGameboardIntroOverlay", intro);
        if (intro)
            if (Engine::World* world = Engine::World::Current()) world->GetPrefs().SetInt(VisitedPreference, 1);
        CheckCompetitionLessons();
    } else {
        // Forgetting the game makes the next landscape Show do a full swap even if the same game
        // comes back.
        _lastTransitionGameId.clear();
    }
    // Runs for an inactive board as well, so that the still can't stay over the screen after an
    // interrupted swap.
    if (_isTransitioningToNewGame)
        if (auto* swap = FindService<GameboardSwapTransitionViewModel>()) swap->HideSnapShot();
    _isTransitioningToNewGame = false;
    DomainEvents::Raise(E::GameboardSegueCompletedEvent(active));
}

// A tournament's and a sit-and-go's board have their first-time lessons.
void GameboardViewModel::CheckCompetitionLessons() const
{
    const Gameboard* board = Board();
    IBoardLessons* lessons = FindService<IBoardLessons>();
    if (!board || !lessons) return;
    // Nothing here remembers that a lesson was given, so the check is made on each arrival. Other
    // game types ask for none.
    if (board->GameType() == GameType::Tournament) lessons->CheckBoardLessons(IBoardLessons::Trigger::TournamentGameboard);
    else if (board->GameType() == GameType::FastPlay) lessons->CheckBoardLessons(IBoardLessons::Trigger::SitNGoGameboard);
}

void GameboardViewModel::SetIsScoreTipDisplayed(bool value)
{
    // The property can also be written through a binding, so an unchanged value stops here instead
    // of sending the same news round again.
    if (value == _isScoreTipDisplayed) return;
    _isScoreTipDisplayed = value;
    RaisePropertyChanged("IsScoreTipDisplayed", value);
}

bool GameboardViewModel::ShowGameboardIntroOverlay() const
{
    // The dismissal lasts as long as this object; across sessions it is the preference that keeps
    // the overlay away. With no world to ask, the overlay counts as wanted.
    if (_introDismissed) return false;
    Engine::World* world = Engine::World::Current();
    return !world || world->GetPrefs().GetInt(VisitedPreference, 0) != 1;
}

void GameboardViewModel::DismissGameboardIntroOverlay()
{
    _introDismissed = true;
    RaisePropertyChanged("ShowGameboardIntroOverlay", false);
}

void GameboardViewModel::Dismiss()
{
    // Only sends the request. The flag changes when the toggle event reaches the handler set in
    // OnLoaded.
    RaiseToggleSubmitTool(false);
}

void GameboardViewModel::NavigateBack()
{
    KivoGUI::RootViewStack* stack = Stack();
    const KivoGUI::Views* views = FindService<KivoGUI::Views>();
    // A tree-climb game goes back to its lobby, put behind the board when the
    // game was opened from elsewhere.
    const Gameboard* board = Board();
    KivoGUI::ViewModel* treeClimbLobby = views ? views->GetNamed(TreeClimbLobbyViewName) : nullptr;
    if (board && board->GameType() == GameType::TreeClimb && stack && treeClimbLobby) {
        // The lobby must be in the stack before the board can pop to it. This way back returns
        // early, without raising NavigateBackEvent.
        if (!stack->IsViewInStack(treeClimbLobby)) stack->AddViewBehindCurrentView(treeClimbLobby, false, true);
        stack->Pop(treeClimbLobby);
        return;
    }
    DomainEvents::Raise(E::NavigateBackEvent::Instance());
    if (stack && views && views->MainMenu()) stack->Pop(views->MainMenu());
}

// Gives 0 for a game whose replay has not yet ended on this board, the same default that the
// refresh compares with.
int GameboardViewModel::OpponentTurnShown(const std::string& gameId) const
{
    const auto it = _lastOpponentTurnsShownByGame.find(gameId);
    return it == _lastOpponentTurnsShownByGame.end() ? 0 : it->second;
}

void GameboardViewModel::OnPlayedTurn()
{
    const Gameboard* board = Board();
    // A turn can be played while the board is hidden or inactive; then neither a prompt nor an
    // advert follows.
    if (!board || !board->HasGameData() || !IsVisible() || !IsActiveAndEnabled()) return;
    const GameType type = board->GameType();
    if (!board->DevicePlayerState() || type == GameType::Local || type == GameType::Tutorial) return;
    if (const ITutorialState* tutorial = FindService<ITutorialState>(); tutorial && tutorial->IsTutorial()) return;
    // A due weekly score-tips prompt takes the advert's place.
    if (const IContextualPrompts* prompts = FindService<IContextualPrompts>(); prompts && prompts->ShouldShowScoreTipsPrompt()) {
        E::ShowScoreTipsPromptEvent weekly;
        weekly.IsWeeklyPrompt = true;
        DomainEvents::Raise(weekly);
        return;
    }
    // The device player's turns decide the advert, not Player 1's.
    const std::string context = BoardScreenPorts().Ads.InterstitialContextForGameType(static_cast<int>(type));
    // The context and turn count are taken now, since the board may show another turn or another
    // game by the time the advert is decided.
    KivoGUI::KivoApplication::StartApplicationRoutine(
        DeferredAdvert(Engine::Ref<GameboardViewModel>(this), context, board->TurnCount()));
}

Engine::Routine GameboardViewModel::DeferredAdvert(Engine::Ref<GameboardViewModel> self, std::string context,
                                                   int turnCount)
{
    {
        // Waits until the turn has been submitted, but for 3 seconds at most. With the pause
        // below, the decision falls about 4.35 seconds after the turn at the latest. A board that
        // is gone counts as not submitting, which ends the wait.
        auto submitting = WaitWhileWithTimeout(
            [self] {
                const Gameboard* board = self ? self->Board() : nullptr;
                return board && board->IsSubmittingTurn();
            },
            3.0f);
        co_await submitting;
    }
    co_await Engine::WaitSeconds(1.35);
    // Counts the checks, not the adverts: it goes up even when none is due.
    if (self) ++self->_advertChecks;
    IGameplayAds& ads = BoardScreenPorts().Ads;
    if (ads.ShouldShowInterstitialAd(context, turnCount)) ads.ShowInterstitial();
}

// One hook shared by all boards, empty until someone assigns it. The recvchat command tests it
// first, because calling an empty std::function throws.
std::function<void(const std::string&)>& GameboardViewModel::PretendChatPush()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> GameboardViewModel::Commands()
{
    const Engine::Ref<GameboardViewModel> self(this);
    // Turns a const method of the board model into a command handler that does nothing when the
    // view or its model is gone. ForceDownloadGame gets its own lambda below because it is called
    // on a non-const board.
    const auto onBoard = [self](void (Gameboard::*op)() const) {
        return [self, op](BoardCommand::Args) {
            if (const Gameboard* board = self ? self->Board() : nullptr) (board->*op)();
        };
    };
    return {{"ShowGameStatus", "Logs the game status", onBoard(&Gameboard::LogGameStatus)},
            {"loggameinfo", "logs game Id, player IDs, and player Names to the console", onBoard(&Gameboard::LogGameInfo)},
            {"downloadgame", "Force a fresh download of the current game as if a push turn update had been received",
             [self](BoardCommand::Args) {
                 if (Gameboard* board = self ? self->Board() : nullptr) board->ForceDownloadGame();
             }},
            {"recvchat", "Pretend to receive a chat push message", [self](BoardCommand::Args) {
                 const Gameboard* board = self ? self->Board() : nullptr;
                 if (board && PretendChatPush()) PretendChatPush()(board->GameId());
             }}};
}

}  // namespace Zidavo::Client
