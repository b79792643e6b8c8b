// The PvP board around the turn: the game request's confirmation, the ranked
// turn clock and the download check after its deadline, what each segue
// completion does (segue bindings, the ranked deadline, first-time help, the
// daily-awards toasts), the wagering chat bubble and chat pushes, the stats
// and wagering screens, the level badge and the developer commands.
#include <charconv>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/CompositeFormat.h"
#include "engine/World.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/legacy/PvpWageringBubbleViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/DailyAchievementToast.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/GameReplies.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommandHandlerAttribute;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::TimeSpan;

namespace {

// The value stored under this key is a tick count written as decimal text.
constexpr std::string_view LastDailiesToastDateKey = "LastDailiesToastDate";

KivoGUI::RootViewStack* ViewStack() { return FindService<KivoGUI::RootViewStack>(); }

bool Landscape() { return BoardScreenPorts().Screen.IsLandscape(); }

// The whole text has to be one number within 64 bits: "120" parses, while "120x", an empty text or
// an overflowing value gives nothing.
std::optional<int64_t> ParseTicks(const std::string& text)
{
    int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return ticks;
}

}  // namespace

// ---- life cycle ----

void PVPGameBoardViewModel::OnFirstFrame()
{
    BaseGameBoardViewModel::OnFirstFrame();
    RegisterVersionChangeHandler<GameOverEvent>([](const GameOverEvent& e) {
        if (!e.GameDto) return;
        if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    });
}

void PVPGameBoardViewModel::Show(bool ignoreOngoingTransition)
{
    // The players' dice and frames are drawn from the equipped vanity items:
    // the board comes in once they are known (at once when they already are).
    BoardScreenPorts().Vanity.RunWhenEquippedVanityItemsLoaded(
        [self = Engine::Ref<PVPGameBoardViewModel>(this), ignoreOngoingTransition] {
            // The items may finish loading after the board has been destroyed, so the reference is
            // tested before anything else.
            if (!self) return;
            if (Landscape()) {
                self->SetIsVisible(true);
                self->HandleSegueComplete();
            } else {
                self->BaseGameBoardViewModel::Show(ignoreOngoingTransition);
            }
            self->RegisterCommandHandlers();
        });
}

void PVPGameBoardViewModel::OnGameSet()
{
    BaseGameBoardViewModel::OnGameSet();
    // The opponent's dice are rolled again only on a visible board that has already shown them
    // once, and not when the new game came from a triple replay refresh.
    if (IsVisible() && _hasShownOpponentRolls && !_hasRefreshedFromTripleReplay)
        StartRoutine(RollOpponentDiceDefferred());
}

// Counts a chat message as unread only when it belongs to the game on this visible board and that
// game's chat is not open already.
void PVPGameBoardViewModel::OnPushMessage(const PushMessageReceivedEvent& e)
{
    if (!IsVisible() || !IsActiveAndEnabled() || !_game) return;
    if (e.Message.Type != Duvevoze::Zidavo::Common::PushMessageType::MessageNew) return;
    const std::string id = _game->GameId.value_or("");
    if (!e.Message.GameId || *e.Message.GameId != id) return;
    if (const auto* chat = FindService<INativeChat>(); chat && chat->IsOpen() && chat->GameId() == id) return;
    // The count is at least 1 after a message, even from a negative start: 2 becomes 3, while -4
    // becomes 1.
    SetUnreadMessageCount(std::max(UnreadMessageCount() + 1, 1));
}

// The order matters: the ranked flag is refreshed from the game before the deadline check and the
// clock read it, and the clock is started last, after the deadline check has had its chance to end
// the game.
void PVPGameBoardViewModel::HandleSegueComplete()
{
    BaseGameBoardViewModel::HandleSegueComplete();
    if (!Landscape()) {
        const auto* stack = ViewStack();
        const bool current = stack && stack->Current() == this;
        // In portrait, several views can sit on the stack; these bindings may start segues only
        // while this board is the current one.
        for (const auto& binding : useSegueOnlyWhenActive) {
            if (!binding) continue;
            if (current) binding->EnableSegues();
            else binding->DisableSegues();
        }
    }
    if (_game) {
        _isRankedGame = _game->IsRanked;
        RaisePropertyChanged("IsRankedGame", _isRankedGame);
    }
    if (IsActiveAndOnTopOfViewStack() || (Landscape() && IsVisible())) {
        bool deadlineChecked = false;
        if (_game && _isRankedGame && _game->Status != GameStatus::Searching && HasTurnTimeLimit()) {
            // A 10-minute limit on a turn dated 12:00 ends at 12:10, and a server time of exactly
            // 12:10 already counts as late.
            const DateTime deadline = _game->TimeLimitLastTurnDate->AddMinutes(*_game->TurnTimeLimitMinutes);
            const DateTime now = ApproximateServerTime();
            if (now >= deadline) {
                deadlineChecked = true;
                // A late turn of the device player becomes a resignation in the local game at
                // once. When the opponent is late nothing changes here; the clock started below
                // then finds the deadline passed on its first tick and goes on to the download
                // check.
                if (_game->Status == GameStatus::Playing && IsPlayerTurn()) {
                    const auto me = DevicePlayer();
                    _game->ResigningPlayerId = me ? std::optional<int32_t>(me->UserId) : std::nullopt;
                    _game->Status = GameStatus::Resigned;
                    _game->GameOverDate = now;
                    RaisePropertyChanged("CanRoll", CanRoll());
                    RaiseGameOverEvent();
                }
            }
        }
        // First-time help is held back once the deadline has passed, whoever's turn it was.
        if (!deadlineChecked)
            if (auto* ftue = FindService<IPvpBoardFtue>()) ftue->CheckPvPGameboardFtue();
        ShowDailyAwardToasts();
        if (_isRankedGame && HasTurnTimeLimit() && !_hasRaisedGameOver) RestartTurnClock();
    }
    // ShouldShowChatBubble compares this id with the current game to hold the bubble back, so
    // clearing it ends that hold for a game that has an id.
    _lastRollGameId.clear();
}

// Shows the daily awards as toasts when none were shown before or when more than a day has passed
// since the stored time.
void PVPGameBoardViewModel::ShowDailyAwardToasts()
{
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    auto& prefs = world->GetPrefs();
    const std::string stored = prefs.GetString(LastDailiesToastDateKey, "");
    const DateTime now = ApproximateServerTime();
    bool due = stored.empty();
    // The ticks are checked against the valid range before a DateTime is built from them. The
    // comparison is strict, so exactly one day later is still too early.
    if (!due)
        if (const auto ticks = ParseTicks(stored))
            due = *ticks >= DateTime::MinTicks && *ticks <= DateTime::MaxTicks &&
                  now - DateTime(*ticks) > TimeSpan::FromTicks(TimeSpan::TicksPerDay);
    if (!due || !AppConfig::ShowDailyAchievementToasts()) return;
    const auto* awards = FindService<IDailyAwards>();
    // Leaving here keeps the stored time as it was, so awards that have not loaded yet get another
    // try at the next segue completion.
    if (!awards || !awards->AwardsPopulated()) return;
    auto* toaster = FindService<ToasterManager>();
    for (const auto& award : awards->DailyAwards())
        if (award && toaster) toaster->Enqueue({std::static_pointer_cast<Toast>(std::make_shared<DailyAchievementToast>(*award))});
    prefs.SetString(LastDailiesToastDateKey, std::to_string(now.Ticks()));
}

// ---- the game request ----

bool PVPGameBoardViewModel::HasSeenConfirmationForGame(const Game& game)
{
    return GameboardService::HasSeenConfirmationForGame(game.GameId.value_or(""));
}

void PVPGameBoardViewModel::MarkGameShownConfirmation(const Game& game)
{
    GameboardService::MarkGameShownConfirmation(game.GameId.value_or(""));
}

// Asks only the invited player, who is Player2, and only for an unwagered request not yet
// confirmed on this board. Both answers mark the game as shown, so the question is not repeated.
void PVPGameBoardViewModel::ConfirmGameRequest()
{
    if (!_game || _game->Status != GameStatus::Requested || _game->PvPWageringTier || !_game->Player2) return;
    const auto me = DevicePlayer();
    if (!me || me->UserId != _game->Player2->UserId || HasSeenConfirmationForGame(*_game)) return;
    const auto opponent = Opponent();
    AlertEvent alert =
        GameboardService::GameRequestConfirmation(opponent ? opponent->DisplayName.value_or("") : std::string());
    // The alert can be answered after the board has moved to another game or has gone. The
    // callbacks therefore keep this game alive themselves and hold the board only by a testable
    // reference.
    const std::shared_ptr<Game> game = _game;
    const Engine::Ref<PVPGameBoardViewModel> self(this);
    // Accepting sends nothing: the acceptance travels with the first turn.
    alert.OnAccept = [game] {
        MarkGameShownConfirmation(*game);
        game->IsGameAccepted = true;
        game->Status = GameStatus::Playing;
    };
    alert.OnDismiss = [self, game] {
        MarkGameShownConfirmation(*game);
        // Declining needs the board for the server call; accepting changes only the game and works
        // without it.
        if (self) self->DeclineGameRequest(game);
    };
    DomainEvents::Raise(alert);
}

// Sends the refusal through the turn submission with default game data. Without a games manager
// nothing is sent.
void PVPGameBoardViewModel::DeclineGameRequest(std::shared_ptr<Game> game)
{
    IGamesManager* games = FindGamesManager();
    if (!games) return;
    const Engine::Ref<PVPGameBoardViewModel> self(this);
    games->SubmitTurn(DefaultGameData(*game), true, false, _usedBonusRoll, false,
                      [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                          if (!self) return;
                          if (error) {
                              GameboardService::ShowDeclineError();
                          } else {
                              if (response && response->Game) {
                                  // The server's version of the game replaces the board's before
                                  // the game over is raised. A reply that carries no game still
                                  // ends the game, with the board's present one.
                                  auto updated = std::make_shared<Game>(response->Game.get(), response->EndGameRewardContext,
                                                                        response->EndGameRewards);
                                  self->SetGame(std::move(updated));
                              }
                              self->RaiseGameOverEvent();
                          }
                          // Runs after success and failure alike, so a refused request does not
                          // leave the board in its submitting state.
                          self->SetIsSubmittingTurn(false);
                      });
}

// ---- the ranked turn clock ----

bool PVPGameBoardViewModel::HasTurnTimeLimit() const
{
    return _game && _game->TimeLimitLastTurnDate.has_value() && _game->TurnTimeLimitMinutes.has_value();
}

// The handle is kept in a field so that a new turn replaces the running clock; two clocks would
// each start a download check.
void PVPGameBoardViewModel::RestartTurnClock()
{
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _updateTurnClockRoutine, UpdateTurnClock());
}

Engine::Routine PVPGameBoardViewModel::UpdateTurnClock()
{
    // One loop in one routine: a restart stops the whole chain, download check included.
    for (;;) {
        co_await Engine::WaitSeconds(1.0f);
        // The game can change or end during the second of waiting, so the limit is tested again
        // before its values are read.
        if (!HasTurnTimeLimit() || _hasRaisedGameOver) co_return;
        const DateTime deadline = _game->TimeLimitLastTurnDate->AddMinutes(*_game->TurnTimeLimitMinutes);
        // The deadline is computed afresh on each tick, so a new turn date moves it without a
        // restart. A remainder of exactly zero counts as expired, as in HandleSegueComplete.
        if ((deadline - ApproximateServerTime()).Ticks() > 0) continue;
        co_await DownloadGameDeferred(1.0f);
        co_return;
    }
}

// Asks the server for the game after the deadline and settles the outcome. It repeats only while
// the opponent's turn is still open, waiting a second longer each round: from t = 1 the waits are
// 1, 2, 3 seconds.
Engine::Routine PVPGameBoardViewModel::DownloadGameDeferred(float t)
{
    struct Reply {
        bool answered = false;
        IGamesManager::ErrorPtr error;
        IGamesManager::GameResponsePtr response;
    };
    for (;;) {
        co_await Engine::WaitSeconds(t);
        IGamesManager* games = FindGamesManager();
        if (!games || !_game) co_return;
        // The record is shared by the routine and the callback, so an answer that comes after the
        // routine was stopped still writes to live memory.
        auto reply = std::make_shared<Reply>();
        games->DownloadGame(_game->GameId.value_or(""),
                            [reply](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                                reply->answered = true;
                                reply->error = std::move(error);
                                reply->response = std::move(response);
                            });
        auto answered = Engine::WaitUntil([reply] { return reply->answered; });
        co_await answered;
        // A failed download, or a reply without a game, ends the check.
        if (reply->error || !reply->response || !reply->response->Game || !_game) co_return;
        const auto& downloaded = *reply->response->Game;
        // Without a known outcome in the reply, the check ends and leaves the local game
        // untouched.
        if (downloaded.Outcome == GameOutcome::Unknown) co_return;
        if (!IsPlayerTurn()) {
            // The server's game over reaches the board through the received game.
            if (IsGameOver() || _hasRaisedGameOver ||
                Duvevoze::Zidavo::Common::GameExtensions::IsGameOverStatus(downloaded.Status))
                co_return;
            // The opponent has not moved and the server has not ended the game, so the check goes
            // round again.
            t += 1.0f;
            continue;
        }
        const auto me = DevicePlayer();
        // It is still the device player's turn after the deadline, so the local game is marked as
        // resigned by that player. The flag set below stops the turn clock and keeps later segues
        // from restarting it.
        _game->Status = GameStatus::Resigned;
        _game->ResigningPlayerId = me ? std::optional<int32_t>(me->UserId) : std::nullopt;
        DomainEvents::Raise(GameOverEvent(_game, _game->EndGameReward(), _game->RewardsDto(), GameType::PvP));
        _hasRaisedGameOver = true;
        co_return;
    }
}

// ---- the chat bubble ----

int PVPGameBoardViewModel::TurnsPlayed() const
{
    if (!_game) return 0;
    // A missing player or one without a state counts as zero turns, so a game nobody has joined
    // yet still gives a sum.
    const auto turns = [](const Ptr<PlayerDto>& p) { return p && p->State ? p->State->TurnCount : 0; };
    return turns(_game->Player1) + turns(_game->Player2);
}

// The bubble is for wagered games that are requested or playing and have at least one turn. After
// the opponent's roll animation that is enough; without it, the turn must not be the device
// player's.
bool PVPGameBoardViewModel::ShouldShowChatBubble(bool hasShownOpponentRollAnim) const
{
    if (!chatBubble || chatBubble->IsBubbleActive() || !_game) return false;
    const int played = TurnsPlayed();
    // When the last roll was made in this same game the bubble is held back, except after the very
    // first turn: with 1 turn played it may show, with 2 it may not.
    if (_lastRollGameId == _game->GameId.value_or("") && played != 1) return false;
    if (!_game->PvPWageringTier || played <= 0) return false;
    if (_game->Status != GameStatus::Requested && _game->Status != GameStatus::Playing) return false;
    if (hasShownOpponentRollAnim) return true;
    const auto me = DevicePlayer();
    return !me || _game->CurrentPlayerId != me->UserId;
}

// An active bubble makes the test above answer false. A call without the animation therefore takes
// it down, while a call after the animation leaves it standing.
void PVPGameBoardViewModel::CheckForBubble(bool hasShownOpponentRollAnim)
{
    if (ShouldShowChatBubble(hasShownOpponentRollAnim)) chatBubble->Show();
    else if (!hasShownOpponentRollAnim) DiscardBubble();
}

void PVPGameBoardViewModel::DiscardBubble()
{
    if (chatBubble) chatBubble->SetIsBubbleActive(false);
}

void PVPGameBoardViewModel::BubbleOn()
{
    if (chatBubble) chatBubble->Show();
}

// ---- stats, wagering, level ----

void PVPGameBoardViewModel::OpenStats(bool scrollToRival)
{
    auto* stats = FindService<IStatsScreen>();
    KivoGUI::ViewModel* view = stats ? stats->StatsView() : nullptr;
    if (!view) return;
    if (scrollToRival) stats->SetPendingScrollToRival(nullptr);
    StatsSettings settings;
    const auto opponent = Opponent();
    // Only an opponent with a positive user id selects the PvP mode by itself; the rival path
    // below forces it in any case.
    settings.IsPvpMode = opponent && opponent->UserId > 0;
    if (scrollToRival) settings.IsPvpMode = true;
    stats->SetStatsSettings(settings);
    if (auto* stack = ViewStack()) {
        // The ordinary path takes the view off the stack before pushing it, so an instance already
        // there moves to the top. Settings are passed before the push, so the view has them when
        // it appears.
        if (!scrollToRival) stack->Remove(view, false);
        stack->Push(view, false, true);
    }
}

void PVPGameBoardViewModel::OpenPlayerStats()
{
    if (!_game) return;
    // The trigger fires before the local-game test, so a local game still gives the header's
    // response but opens no stats.
    RaiseTrigger("HeaderButton");
    if (IsLocalGame()) return;
    OpenStats(false);
}

void PVPGameBoardViewModel::OpenRivalStats()
{
    if (!_game || IsLocalGame()) return;
    OpenStats(true);
}

void PVPGameBoardViewModel::PopUpWageringPreGame()
{
    auto* wagering = FindService<IPvpWageringBoard>();
    if (!wagering) return;
    // The wagering board receives the game before its view is requested, so the view is fetched
    // with the game already set.
    wagering->SetGame(_game);
    if (KivoGUI::ViewModel* preGame = wagering->PreGameView())
        if (auto* stack = ViewStack()) stack->Push(preGame, true, true);
}

// Without a game the level reads 1, the image is absent and the title colour is white, so bindings
// have values before a game is set.
int PVPGameBoardViewModel::Level() const { return _game ? _playerLevel : 1; }

SpritePtr PVPGameBoardViewModel::LevelImage() const { return _game ? PlayerLevelBadge() : nullptr; }

std::string PVPGameBoardViewModel::BadgeTitleColor() const
{
    return _game ? BoardScreenPorts().Content.BadgeTitleColor(_playerLevel) : std::string("#FFFFFF");
}

// ---- developer commands ----

std::vector<CommandHandlerAttribute> PVPGameBoardViewModel::Commands()
{
    // The handlers are stored outside this call and may run after the board is gone, so each one
    // tests this reference first.
    const Engine::Ref<PVPGameBoardViewModel> self(this);
    return {
        {"ShowGameStatus", "Logs the game status",
         [self](CommandHandlerAttribute::Args) {
             if (!self || !self->_game) return;
             const Game& game = *self->_game;
             GameplayLog().Info("Game status: {0}\nIsPvpWagering: {1}\nGameId: {2}\nCreatedDate: {3}",
                                RecordModel::EnumToString(game.Status), self->_isPvpWagering ? "True" : "False",
                                game.GameId.value_or(""), game.CreatedDate.ToIsoString());
         }},
        {"Bubbleon", "Shows a chat bubble",
         [self](CommandHandlerAttribute::Args) {
             if (self) self->BubbleOn();
         }},
        {"recvchat", "Pretend to receive a chat push message",
         [self](CommandHandlerAttribute::Args) {
             if (!self || !self->_game) return;
             // The pretend message carries the current game's id and the new-message type, so it
             // passes those two tests in OnPushMessage; the tests for a visible board and a closed
             // chat still apply.
             PushMessageReceivedEvent push;
             push.Message.GameId = self->_game->GameId;
             push.Message.Type = Duvevoze::Zidavo::Common::PushMessageType::MessageNew;
             DomainEvents::Raise(push);
         }},
    };
}

}  // namespace Zidavo::Client
