/*
 * Writes each turn or resignation straight into the shared game record, lets UpdateGameData take
 * the changed record in, then raises the events and hands the record to the games manager.
 * Listeners therefore see GameDataUpdateEvent first, GameOverEvent next if the game has ended, and
 * the end of the submission last. A forfeit comes in two halves, with the submitting flag held up
 * between the request and the player's answer.
 */
#include "gameplay/board/LocalTurnSubmitter.h"

#include "core/text/CompositeFormat.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/rules/RollServices.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

LocalTurnSubmitter::LocalTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData,
                                       const IRulesService& rulesService)
    : AbstractTurnSubmitter(std::move(gameData)), _rulesService(rulesService)
{
}

PassAndPlayGameData* LocalTurnSubmitter::PassAndPlay() const
{
    // Gives null both when there is no game data and when it is of another kind, so callers test
    // the result before use.
    return dynamic_cast<PassAndPlayGameData*>(GameData().get());
}

void LocalTurnSubmitter::SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score, int vuzezuvBonus)
{
    // Everything is checked before the flag goes up, so a refused turn raises no start or end
    // event and leaves the record untouched.
    PassAndPlayGameData* data = PassAndPlay();
    if (!data || !data->GameDto || !data->DevicePlayer || !data->OpponentPlayer || !turnData.CurrentRoll()) {
        GameplayLog().Error("A local turn needs a local game with both seats and a roll.");
        return;
    }
    // The game data is replaced by updates during the call; keep this one.
    const std::shared_ptr<Zidavo::Client::GameData> keep = GameData();
    // These references stay with the seats as they are now: after UpdateGameData below, `device`
    // is still the player who has just moved, while data->DevicePlayer is the other one.
    GameDto& record = *data->GameDto;
    PlayerDto& device = *data->DevicePlayer;
    PlayerDto& opponent = *data->OpponentPlayer;

    SetCurrentlySubmittingTurn(true);

    data->CreateDevicePlayerClientGameStateIfNull();
    ClientGameState& state = *device.State;
    // The cell takes the bonus in, while the last roll and the played-turn event keep the plain
    // score apart from it. With a score of 30 and a bonus of 50 the cell holds 80 and Points is
    // 30.
    state.SetCell(RollCategoryExtensions::CategoryToIndex(rollCategory), score + vuzezuvBonus);
    state.TurnCount += 1;
    state.IncrementTimestamp();
    // Counted after the cell is written, so the total includes this turn; FinishGame compares
    // these totals.
    device.Score = state.GetTotalScore(_rulesService.UpperScoreNeededForBonus(), _rulesService.UpperScoreBonus());

    if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameTurnDtos(data->GameId);

    // Has to come before UpdateGameData swaps the seats, because the event is raised for whoever
    // is the device player at that moment.
    RaisePlayedTurnEvent(data->GameId, rollCategory, score, vuzezuvBonus);

    // Prepare the record for the next turn.
    device.RolledDice = RecordModel::MakeArray<int32_t>();
    for (int face : LocalRollService::GenerateNewRolledDice()) device.RolledDice->push_back(face);

    auto lastRoll = RecordModel::Make<LastRollDto>();
    lastRoll->Category = rollCategory;
    lastRoll->Varo = RecordModel::MakeArray<int32_t>();
    const std::vector<Die>& dice = turnData.CurrentRoll()->Varo;
    // Stops at the smaller of the rules' dice quantity and the dice really present.
    for (int i = 0; i < _rulesService.DiceQuantity() && i < static_cast<int>(dice.size()); ++i)
        lastRoll->Varo->push_back(dice[i].Value);
    lastRoll->Points = score;
    device.LastRoll = lastRoll;
    record.LastRoll = lastRoll;
    record.LastMoveDate = ApproximateServerTime();

    const int cells = ClientGameState::CellCount;
    // The game ends only when both boards are full: if this seat has filled its last cell and the
    // other is one turn short, play goes on. A seat without a state counts as unfinished.
    const bool devicePlayedAll = device.State->TurnCount >= cells;
    const bool opponentPlayedAll = opponent.State && opponent.State->TurnCount >= cells;
    // The result goes into the record before UpdateGameData is given it, and the outcome test
    // further down decides on GameOverEvent.
    if (devicePlayedAll && opponentPlayedAll) FinishGame(record, device, opponent);

    record.LastMove = Duvevoze::Common::Format(GetLocalizedString("LastRollString", "{0} on {1}", "Last move text"),
                                               score, RollCategoryLocalizedNames::GetLocalizedName(rollCategory));
    // Set rather than added to, so unused bonus rolls don't pile up from turn to turn.
    opponent.GameBonusRollCount = 1;
    record.CurrentPlayerId = opponent.UserId;

    const Ptr<GameDto> recordPtr = data->GameDto;
    data->UpdateGameData(recordPtr);  // the other seat becomes the device player
    DomainEvents::Raise(GameDataUpdateEvent{{}, keep, GameDataUpdateContext::TurnSubmitted});
    if (keep->GameOutcome != GameOutcome::Unknown)
        DomainEvents::Raise(GameOverEvent(recordPtr, nullptr, nullptr, GameType::PvP));
    if (IGamesManager* games = FindGamesManager()) games->UpdateCachedLocalGame(recordPtr, false);

    SetCurrentlySubmittingTurn(false);
}

void LocalTurnSubmitter::FinishGame(GameDto& record, const PlayerDto& device, const PlayerDto& opponent) const
{
    record.GameOverDate = ApproximateServerTime();
    // A missing seat counts as zero points.
    const int player1Score = record.Player1 ? record.Player1->Score : 0;
    const int player2Score = record.Player2 ? record.Player2->Score : 0;
    if (player1Score == player2Score) {
        // A tie has no winner.
        record.WinningPlayerId.reset();
        record.Status = GameStatus::Tied;
        record.Outcome = GameOutcome::Tied;
    } else {
        // The seats here go by who moved last, not by number. If Player 2 makes the last move and
        // leads 210 to 180, WinningPlayerId is Player 2's id and Outcome is Lost.
        record.WinningPlayerId = device.Score > opponent.Score ? device.UserId : opponent.UserId;
        record.Status = GameStatus::Won;
        // The outcome is told from Player 1's side.
        const bool player1Won = record.Player1 && *record.WinningPlayerId == record.Player1->UserId;
        record.Outcome = player1Won ? GameOutcome::Won : GameOutcome::Lost;
    }
    for (const Ptr<PlayerDto>& player : {record.Player1, record.Player2})
        if (player && player->State) player->State->GameOver = true;
}

void LocalTurnSubmitter::SubmitForfeit()
{
    // The flag stays up while the alert is open; dismissing lowers it at once, accepting lowers it
    // at the end of AcceptForfeit.
    SetCurrentlySubmittingTurn(true);
    AlertEvent alert = ForfeitConfirmAlert();
    alert.OnAccept = [this] { AcceptForfeit(); };
    alert.OnDismiss = [this] { SetCurrentlySubmittingTurn(false); };
    DomainEvents::Raise(alert);
}

void LocalTurnSubmitter::AcceptForfeit()
{
    // Looked up afresh, since the answer comes later than the request; without a complete game the
    // flag is still lowered, or the submission would never end.
    PassAndPlayGameData* data = PassAndPlay();
    if (!data || !data->GameDto || !data->DevicePlayer || !data->OpponentPlayer) {
        SetCurrentlySubmittingTurn(false);
        return;
    }
    const std::shared_ptr<Zidavo::Client::GameData> keep = GameData();
    GameDto& record = *data->GameDto;
    const int resigning = data->DevicePlayer->UserId;
    record.LastMoveDate = ApproximateServerTime();
    record.Status = GameStatus::Resigned;
    record.GameOverDate = ApproximateServerTime();
    record.ResigningPlayerId = resigning;
    record.WinningPlayerId = data->OpponentPlayer->UserId;
    const bool player1Resigned = record.Player1 && record.Player1->UserId == resigning;
    // Told from Player 1's side as well: when Player 2 resigns, Outcome is OpponentResigned and
    // Player 1 is the winner.
    record.Outcome = player1Resigned ? GameOutcome::Resigned : GameOutcome::OpponentResigned;

    const Ptr<GameDto> recordPtr = data->GameDto;
    data->UpdateGameData(recordPtr);
    DomainEvents::Raise(GameDataUpdateEvent{{}, keep, GameDataUpdateContext::Forfeit});
    DomainEvents::Raise(GameOverEvent(recordPtr, nullptr, nullptr, GameType::PvP));
    if (IGamesManager* games = FindGamesManager()) games->UpdateCachedLocalGame(recordPtr, false);
    SetCurrentlySubmittingTurn(false);
}

void LocalTurnSubmitter::SubmitTripleReplay()
{
    // The flag is never raised here, so the refusal sends no submission events.
    GameplayLog().Error("Triple replay is not allowed in local games. GameId: " + (GameData() ? GameData()->GameId : ""));
}

}  // namespace Zidavo::Client
