#include "gameplay/board/LocalGameRecord.h"

#include <atomic>

#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/rules/RollServices.h"

namespace Zidavo::Client {
namespace {

Ptr<PlayerDto> NewSeat(int userId, const std::string& name)
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = userId;
    player->Name = name;
    player->DisplayName = name;
    player->RolledDice = RecordModel::MakeArray<int32_t>();
    for (int face : LocalRollService::GenerateRolledDice(LocalGameInitialDealtFaces)) player->RolledDice->push_back(face);
    player->State = RecordModel::Make<ClientGameState>();
    player->State->GameBoard = ClientGameState::CreateEmptyGameboard();
    return player;
}

}  // namespace

Ptr<GameDto> PrepareLocalGame(const std::string& player1Name, const std::string& player2Name)
{
    // The store makes every local game it keeps: the next local id, stored
    // at once, resumed and replaced as any other. [dc:local-game-one-road]
    if (IGamesManager* games = FindGamesManager())
        if (Ptr<GameDto> kept = games->NewLocalGame(player1Name, player2Name)) return kept;
    static std::atomic<long long> sequence{0};
    const Duvevoze::Common::DateTime now = ApproximateServerTime();
    auto record = RecordModel::Make<GameDto>();
    // Local ids begin with "-"; the creation time keeps them apart across runs.
    std::string id = "-";
    id += std::to_string(now.Ticks());
    id += '-';
    id += std::to_string(++sequence);
    record->GameId = std::move(id);
    record->CreatedDate = now;
    record->Status = GameStatus::Playing;
    record->Outcome = GameOutcome::Unknown;
    record->IsGameAccepted = true;
    record->Player1 = NewSeat(SignedInUserId().value_or(1), player1Name.empty() ? "Player 1" : player1Name);
    record->Player2 = NewSeat(-1, player2Name.empty() ? "Player 2" : player2Name);
    record->CurrentPlayerId = record->Player1->UserId;
    return record;
}

}  // namespace Zidavo::Client
