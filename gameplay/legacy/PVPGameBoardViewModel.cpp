/*
 * Connects the board to one game at a time and takes a turn from the roll to its result, either
 * through the server or on the device itself. SetGame is the entry point for a new game state: it
 * recomputes the local, ranked and wagering flags, and a failed submission comes back through it
 * with a backup. SubmitTurn lets the base class start the submission, then closes an expired
 * ranked game, sends an online turn or finishes a local one. Online replies arrive in OnTurnReply,
 * while local turns end in FinishLocalTurn, usually after a short wait during which further
 * submits are blocked.
 */
#include "gameplay/legacy/PVPGameBoardViewModel.h"

#include <cmath>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "gameplay/board/DefaultOnlineTurnSubmitter.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/rules/RollServices.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;
using RollRecord = Duvevoze::Zidavo::Common::Roll;

void PVPGameBoardViewModel::Describe(Engine::ClassBuilder<PVPGameBoardViewModel>& c)
{
    // "IsLocalGame" is bound to the stored _isLocalGame flag, while the turn rules in this code
    // ask IsLocalGame() directly. The strings must match the names passed to RaisePropertyChanged,
    // or a change notice would not reach its property.
    c.Property("IsLocalGame", &PVPGameBoardViewModel::IsLocalGameShown)
        .Property("IsRankedGame", &PVPGameBoardViewModel::IsRankedGame)
        .Property("IsPvpWagering", &PVPGameBoardViewModel::IsPvpWagering)
        .Property("TurnsPlayed", &PVPGameBoardViewModel::TurnsPlayed)
        .Property("Level", &PVPGameBoardViewModel::Level)
        .Property("LevelImage", &PVPGameBoardViewModel::LevelImage)
        .Property("BadgeTitleColor", &PVPGameBoardViewModel::BadgeTitleColor)
        .Method("OpenPlayerStats", [](PVPGameBoardViewModel& v) { v.OpenPlayerStats(); })
        .Method("OpenRivalStats", [](PVPGameBoardViewModel& v) { v.OpenRivalStats(); });
}

void PVPGameBoardViewModel::OnLoaded()
{
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<PVPGameBoardViewModel>(this);
    // Under its own class only: the dice rows and the lobby look the PvP board up by it.
    if (FindService<PVPGameBoardViewModel>() != this) {
        // The previous board's registration is removed first, so that this board replaces it as
        // the one found by lookups.
        if (CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>())
            CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
        CommonServiceFactory::Register<PVPGameBoardViewModel>(*this);
    }
    // Loading can happen again on the same board. The flag keeps it to one push handler; a second
    // one would handle the same message twice.
    if (_handlingPushMessages) return;
    _handlingPushMessages = true;
    RegisterVersionChangeHandler<PushMessageReceivedEvent>(
        [self = Engine::Ref<PVPGameBoardViewModel>(this)](const PushMessageReceivedEvent& e) {
            if (self) self->OnPushMessage(e);
        });
}

void PVPGameBoardViewModel::OnTeardown()
{
    BaseGameBoardViewModel::OnTeardown();
    // Another board may have taken over the registration in OnLoaded, so this one withdraws it
    // only while it is still the registered board.
    if (FindService<PVPGameBoardViewModel>() == this) CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
}

void PVPGameBoardViewModel::OnDeactivated()
{
    BaseGameBoardViewModel::OnDeactivated();
    // These two flags are cleared without a change notice, and the next SetGame works them out
    // again. _isPvpWagering keeps its value, which SetGame compares with the next game's.
    _isLocalGame = false;
    _isRankedGame = false;
    DiscardBubble();
}

// Accepts a null game: the flags become false, the unread count goes to 0, and the steps that need
// a game are skipped. The base call comes first because the lines after it read _game, which the
// moved-from argument can no longer supply.
void PVPGameBoardViewModel::SetGame(std::shared_ptr<Game> game)
{
    BaseGameBoardViewModel::SetGame(std::move(game));
    _isLocalGame = IsLocalGame();
    const bool wagering = _game && _game->PvPWageringTier != nullptr;
    if (wagering != _isPvpWagering) {
        _isPvpWagering = wagering;
        RaisePropertyChanged("IsPvpWagering", wagering);
    }
    CheckForBubble(false);
    _isRankedGame = _game && _game->IsRanked;
    RaisePropertyChanged("IsRankedGame", _isRankedGame);
    SetUnreadMessageCount(_game ? BoardScreenPorts().Messages.GetUnreadMessageCount(_game->GameId.value_or("")) : 0);
    if (!_game) return;
    // A finished wagering game is not reported, so the manager's current uncompleted game is not
    // set to one that is already over.
    if (wagering && !IsGameOver())
        if (auto* manager = FindService<IPvpWageringBoard>()) manager->SetCurrentNotCompletedGameId(_game->GameId.value_or(""));
    if (IsActiveAndEnabled() && _isRankedGame && HasTurnTimeLimit()) RestartTurnClock();
    ConfirmGameRequest();
}

// Marks the game as local before handing it to SetGame, which overwrites _isLocalGame with the
// answer of IsLocalGame().
void PVPGameBoardViewModel::PrepareLocalGame(std::shared_ptr<Game> game)
{
    if (!game) return;
    _isLocalGame = true;
    game->SetLocalStatus(true);
    const auto turns = [](const Ptr<PlayerDto>& p) { return p && p->State ? p->State->TurnCount : 0; };
    // Sums the turns of both seats, so a stored game resumes at the right count: 4 turns and 3
    // turns give 7. A missing player or state counts as 0. This must run before the game pointer
    // is moved into SetGame.
    _localTurnCount = turns(game->Player1) + turns(game->Player2);
    SetGame(std::move(game));
}

std::optional<std::string> PVPGameBoardViewModel::PlayerName() const
{
    if (!IsLocalGame()) return BaseGameBoardViewModel::PlayerName();
    const auto me = DevicePlayer();
    return me ? me->Name : std::nullopt;
}

int PVPGameBoardViewModel::TurnsRemaining() const
{
    if (!IsLocalGame()) return BaseGameBoardViewModel::TurnsRemaining();
    // Two seat turns make one round, so the count is halved and the result rounded down. With
    // MaxTurns at 13, a count of 4 leaves 11, and a count of 5 gives 10.5 and leaves 10.
    return static_cast<int>(std::floor(MaxTurns - _localTurnCount * 0.5));
}

bool PVPGameBoardViewModel::CanSubmit() const
{
    // The play button waits while a local turn finishes.
    return !_isWaitingForLocalGameSubmitTurn && BaseGameBoardViewModel::CanSubmit();
}

bool PVPGameBoardViewModel::HaveBonusRolls() const
{
    return !IsLocalGame() && BaseGameBoardViewModel::HaveBonusRolls();
}

void PVPGameBoardViewModel::Roll()
{
    _lastRollGameId = _game ? _game->GameId.value_or("") : std::string();
    // The first press with the triple replay on offer requests the replay and rolls nothing. The
    // flag is set before the request goes out, so another press meanwhile takes the ordinary roll
    // path and does not ask twice.
    if (ShowTripleReplayButton() && !_isUsingTripleReplay) {
        IGamesManager* games = FindGamesManager();
        if (!games) return;
        _isUsingTripleReplay = true;
        const Engine::Ref<PVPGameBoardViewModel> self(this);
        games->ActivatePvPTripleReplay(_lastRollGameId, DevicePlayer(), [self](auto reply, auto error) {
            if (self) self->OnSuccessfulTripleReplay(std::move(reply), std::move(error));
        });
        return;
    }
    BaseGameBoardViewModel::Roll();
    // A local turn has three rolls and no bonus roll.
    if (IsLocalGame() && _currentRollSequenceNumber > 1) {
        _currentRollSequenceNumber = 3;
        _usedTurnBonus = true;
        UpdateRollPlayAnimationState(true);
        RaiseAllPropertiesChanged();
    }
}

// After the base call, IsSubmittingTurn() tells whether a submission is under way. The exits below
// that abandon it must clear that state, through EndSubmission(false) or
// SetIsSubmittingTurn(false), or the board would remain in the middle of a submission.
void PVPGameBoardViewModel::SubmitTurn()
{
    // A press while a local turn finishes does nothing (the board would stay locked).
    if (_isWaitingForLocalGameSubmitTurn) return;
    BaseGameBoardViewModel::SubmitTurn();
    if (IsSubmittingTurn() && RankedDeadlinePassed()) {
        const auto me = DevicePlayer();
        _game->ResigningPlayerId = me ? std::optional<int32_t>(me->UserId) : std::nullopt;
        _game->Status = GameStatus::Resigned;
        // Closed for good: its turn in progress can never be sent. [dc:ranked-resign-drops-cached-turn]
        if (IGamesManager* games = FindGamesManager()) {
            games->UpdateGameSummary(_game);
            games->RemoveCachedGameRolls(_universalGameID);
        }
        AlertEvent alert;
        alert.Title = GetLocalizedString("NoLongerPlayTitle", "Can No Longer Play", "Title of the closed ranked game");
        alert.Message = GetLocalizedString("NoLongerPlayErrorMessage", "This game has been closed and can't be continued",
                                           "Message of the closed ranked game");
        DomainEvents::Raise(alert);
        EndSubmission(false);
        return;
    }
    if (!IsSubmittingTurn() || _isWaitingForLocalGameSubmitTurn || !_game || !_scoreType) return;
    const auto me = DevicePlayer();
    if (!me) {
        SetIsSubmittingTurn(false);
        return;
    }
    if (!IsLocalGame()) {
        IGamesManager* games = FindGamesManager();
        if (!games) {
            EndSubmission(false);
            return;
        }
        // The error path puts the whole game back as it stood before this turn's edits.
        const std::shared_ptr<Game> backup = DeepCopy(*_game);
        // The backup has to be taken before this call, because the turn is written into the live
        // game that the error path wants to undo.
        WriteDevicePlayerTurn(*me);
        const Engine::Ref<PVPGameBoardViewModel> self(this);
        games->SubmitTurn(DefaultGameData(*_game), false, false, _usedBonusRoll, _disableRollValidation,
                          [self, backup](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr) {
                              if (self) self->OnTurnReply(error, backup);
                          });
        return;
    }
    WriteDevicePlayerTurn(*me);
    EndSubmission(true);
    // The wait needs a routine on an active object. A board that is hidden at this point finishes
    // the turn at once, so the game still moves on to the other seat.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(DelayForLocalGameSubmitEffect());
    else FinishLocalTurn();
}

// A limit of 90 minutes on a turn dated 10:00 gives a deadline of 11:30, and 11:30 itself already
// counts as passed. Without a date or a limit there is no deadline. Once SubmitTurn has set the
// status to Resigned, this returns false.
bool PVPGameBoardViewModel::RankedDeadlinePassed() const
{
    if (!_game || !_game->IsRanked || !_game->TimeLimitLastTurnDate || !_game->TurnTimeLimitMinutes) return false;
    const auto deadline = _game->TimeLimitLastTurnDate->AddMinutes(*_game->TurnTimeLimitMinutes);
    return ApproximateServerTime() >= deadline && _game->Status == GameStatus::Playing && IsPlayerTurn();
}

void PVPGameBoardViewModel::OnTurnReply(const IGamesManager::ErrorPtr& error, const std::shared_ptr<Game>& backup)
{
    // Cleared on success and on failure alike, so skipping the validation covers one submission
    // and has to be requested again for the next.
    _disableRollValidation = false;
    if (error) {
        // Going through SetGame rather than assigning _game also recomputes the flags, the unread
        // count and the ranked clock for the restored state.
        SetGame(backup);
        ClearAllScores();
        EndSubmission(false);
        DefaultOnlineTurnSubmitter::ShowSubmitError(*error);
    } else {
        _currentRollSequenceNumber = 0;
        DefaultOnlineTurnSubmitter::RefreshInventory();
        // The reply's game has reached the board through the received-game event already.
        if (_game && _game->IsRanked && _game->IsGameOver())
            if (auto* ranked = FindService<IRankedGameTurns>()) ranked->OnTurnPosted(_game);
        RaiseGameOverEvent();
        EndSubmission(true);
    }
    SetIsSubmittingTurn(false);
    RaiseAllPropertiesChanged();
}

// Copies player, state and score array separately for both seats. If any of these were shared,
// writing the turn into the live game would change the backup as well.
std::shared_ptr<Game> PVPGameBoardViewModel::DeepCopy(Game& game)
{
    auto copy = std::make_shared<Game>(&game, game.EndGameReward(), game.RewardsDto());
    const auto device = game.DevicePlayer();
    for (Ptr<PlayerDto>* seat : {&copy->Player1, &copy->Player2}) {
        if (!*seat) continue;
        *seat = (*seat)->Clone();
        if ((*seat)->State) {
            (*seat)->State = (*seat)->State->Clone();
            if ((*seat)->State->GameBoard)
                (*seat)->State->GameBoard = std::make_shared<RecordModel::ArrayOf<int>>(*(*seat)->State->GameBoard);
        }
        // The clones are new objects, so the device player's seat is recognised by user id instead
        // of by pointer. The copy's device and opponent references then point at its own players.
        if (device && (*seat)->UserId == device->UserId) copy->SetDevicePlayer(*seat);
        else copy->SetOpponentPlayer(*seat);
    }
    return copy;
}

Engine::Routine PVPGameBoardViewModel::DelayForLocalGameSubmitEffect()
{
    if (!IsLocalGame() || _isWaitingForLocalGameSubmitTurn) co_return;
    _isWaitingForLocalGameSubmitTurn = true;
    co_await Engine::WaitSeconds(_dieRollAnimationDuration);
    // Cleared before the turn is finished, because CanSubmit() reads this flag and FinishLocalTurn
    // refreshes the properties.
    _isWaitingForLocalGameSubmitTurn = false;
    FinishLocalTurn();
}

void PVPGameBoardViewModel::FinishLocalTurn()
{
    // Both players are fetched before CurrentPlayerId changes below. In a local game
    // DevicePlayer() is the seat to move, so a later call can return the other player.
    const auto me = DevicePlayer();
    const auto opponent = Opponent();
    if (!_game || !me || !opponent || !_scoreType) return;
    // Deals as many dice as the player held before, or AmountOfRolls when there was no array.
    const std::vector<int> dealt = LocalRollService::GenerateRolledDice(
        me->RolledDice ? static_cast<int>(me->RolledDice->size()) : LocalRollService::AmountOfRolls);
    me->RolledDice = RecordModel::MakeArray<int32_t>();
    me->RolledDice->assign(dealt.begin(), dealt.end());

    auto lastRoll = RecordModel::Make<LastRollDto>();
    lastRoll->Category = *_scoreType;
    lastRoll->Varo = RecordModel::MakeArray<int32_t>();
    // Takes the dice of the latest roll in the list. A missing die is stored as 0, so the
    // positions of the others are kept.
    if (me->Rolls && !me->Rolls->empty())
        for (const auto& die : *me->Rolls->back()) lastRoll->Varo->push_back(die ? die->Die : 0);
    lastRoll->Points = _score;
    me->LastRoll = lastRoll;
    _game->LastRoll = lastRoll;
    _game->LastMoveDate = ApproximateServerTime();

    const auto turns = [](const Ptr<PlayerDto>& p) { return p && p->State ? p->State->TurnCount : 0; };
    // Both seats must have used up their turns: at 13 and 12 the game goes on, so the second seat
    // gets its last turn.
    if (turns(me) == MaxTurns && turns(opponent) == MaxTurns) {
        _game->GameOverDate = ApproximateServerTime();
        const int p1 = _game->Player1 ? _game->Player1->Score : 0;
        const int p2 = _game->Player2 ? _game->Player2->Score : 0;
        _game->Status = p1 == p2 ? GameStatus::Tied : GameStatus::Won;
        // A tie has no winner, and the outcome is told from Player 1's side, as on the new board.
        if (p1 == p2) {
            _game->WinningPlayerId.reset();
            _game->Outcome = GameOutcome::Tied;
        } else {
            // If Player 2 has just moved and leads 245 to 210, the winner is Player 2 and the
            // outcome is Lost, since it describes Player 1's result.
            _game->WinningPlayerId = me->Score > opponent->Score ? me->UserId : opponent->UserId;
            const bool player1Won = _game->Player1 && *_game->WinningPlayerId == _game->Player1->UserId;
            _game->Outcome = player1Won ? GameOutcome::Won : GameOutcome::Lost;
        }
        for (const Ptr<PlayerDto>& player : {_game->Player1, _game->Player2})
            if (player && player->State) player->State->GameOver = true;
        // Raised before the hand-over below, so during this event CurrentPlayerId still names the
        // player who has just moved.
        DomainEvents::Raise(GameOverEvent(_game, _game->EndGameReward(), _game->RewardsDto(), GameType::PvP));
        _hasRaisedGameOver = true;
    }
    ++_localTurnCount;
    _game->LastMove = Duvevoze::Common::Format(
        GetLocalizedString("LastRollString", "{0} on {1}", "String to show for last roll"), lastRoll->Points,
        RollCategoryLocalizedNames::GetLocalizedName(lastRoll->Category));
    _game->CurrentPlayerId = opponent->UserId;
    // DevicePlayer() is asked again on purpose: after the line above it should give the seat that
    // moves next, not the one held in me.
    if (const auto next = DevicePlayer()) next->GameBonusRollCount = 1;

    // The turn is reset only after _score and _scoreType have been copied into the last roll.
    ResetTurn();
    _loadedCachedRolls = true;
    ClearAllScores();
    RaiseHeldDiceChanged();
    RefreshAllProperties(false);
    // Stored last, so the cached game already holds the new dice, the last roll, any final result
    // and the seat to move.
    if (IGamesManager* games = FindGamesManager()) games->UpdateCachedLocalGame(_game, false);
}

}  // namespace Zidavo::Client
