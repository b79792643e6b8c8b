// The read-only facade of the board over the game data and both score cards.
#include "gameplay/board/Gameboard.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {
namespace {

int Index(RollCategory category) { return RollCategoryExtensions::CategoryToIndex(category); }

// A missing player and a player without a display name both give an empty string.
std::string NameOf(const Ptr<PlayerDto>& player)
{
    return player && player->DisplayName ? *player->DisplayName : std::string();
}

}  // namespace

// Null when there is no device player or the player has no state yet; callers have to check.
Ptr<ClientGameState> Gameboard::DevicePlayerState() const
{
    const Ptr<PlayerDto> device = DevicePlayer();
    return device ? device->State : nullptr;
}

std::string Gameboard::DevicePlayerName() const { return NameOf(DevicePlayer()); }
std::string Gameboard::OpponentPlayerName() const { return NameOf(OpponentPlayer()); }

int Gameboard::OpponentPlayerId() const
{
    const Ptr<PlayerDto> opponent = OpponentPlayer();
    return opponent ? opponent->UserId : 0;
}

// False once the game is over, even if the record still names the device player as current.
bool Gameboard::IsPlayerTurn() const
{
    const Ptr<PlayerDto> device = DevicePlayer();
    return device && _gameData->CurrentPlayerId == device->UserId && !IsGameOver();
}

bool Gameboard::CanChat() const
{
    const auto type = GameType();
    return type == GameType::PvP || type == GameType::PvPWagering || type == GameType::PvPRanked;
}

// The three PvP types that allow chat, plus local games; tournament, fast-play, tree-climb and DMS
// games cannot be forfeited.
bool Gameboard::CanForfeit() const { return CanChat() || GameType() == GameType::Local; }

int Gameboard::TurnCount() const
{
    // The device player's count: in a local game Player1 is not always the
    // seat on the board.
    const Ptr<ClientGameState> state = DevicePlayerState();
    return state ? state->TurnCount : 0;
}

int Gameboard::OpponentLastTurnCount() const
{
    const Ptr<PlayerDto> opponent = OpponentPlayer();
    return opponent && opponent->State ? opponent->State->TurnCount : 0;
}

// Counts filled cells in the upper part of the device player's card, not turns that remain. A cell
// scored with 0 counts too, since only the unscored marker is skipped.
int Gameboard::LeftTurnCount() const
{
    const Ptr<ClientGameState> state = DevicePlayerState();
    if (!state) return 0;
    int count = 0;
    for (int cell = 0; cell < ClientGameState::UpperCellCount; ++cell)
        if (state->Cell(cell) != ClientGameState::UnscoredCell) ++count;
    return count;
}

// False as well when no category is selected.
bool Gameboard::IsSelectedRollCategoryLeft() const
{
    return _selectedRollCategory && RollCategoryExtensions::IsUpperCategory(*_selectedRollCategory);
}

std::optional<RollData> Gameboard::OpponentLastRoll() const
{
    const Ptr<PlayerDto> opponent = OpponentPlayer();
    // A roll without faces is reported as no roll, so a caller that gets a value can rely on at
    // least one die.
    if (!opponent || !opponent->LastRoll || !opponent->LastRoll->Varo || opponent->LastRoll->Varo->empty())
        return std::nullopt;
    RollData roll;
    for (int face : *opponent->LastRoll->Varo) roll.Varo.emplace_back(face);
    return roll;
}

std::optional<RollCategory> Gameboard::OpponentLastRollCategory() const
{
    const Ptr<PlayerDto> opponent = OpponentPlayer();
    if (!opponent || !opponent->LastRoll) return std::nullopt;
    return opponent->LastRoll->Category;
}

// Gives a localized label for the opponent's place on the board, not a player's name. A tournament
// id is tested first, so it wins over the fast-play tier; other games get an empty string.
std::string Gameboard::TournamentOpponentName() const
{
    if (!_gameData) return {};
    if (_gameData->TournamentId)
        return GetLocalizedString("TournamentPrizeScore", "Prize Score", "Prize score text on tournament gameboard");
    if (_gameData->GameType == GameType::FastPlay && _gameData->SitAndGoTierId)
        return GetLocalizedString("TournamentAverageScore", "Average Score",
                                  "Average Score text on tournament gameboard");
    return {};
}

int Gameboard::LastRollPoints() const { return _gameData && _gameData->LastRoll ? _gameData->LastRoll->Points : 0; }

// A cell of 0 is a score; only a negative cell is open. GetPlayerScore returns 0 for both, so this
// is the way to tell them apart.
bool Gameboard::HasPlayerScore(const PlayerDto* player, RollCategory rollCategory) const
{
    return player && player->State && player->State->Cell(Index(rollCategory)) >= 0;
}

int Gameboard::GetPlayerScore(const PlayerDto* player, RollCategory rollCategory, bool includeVuzezuvBonus) const
{
    if (!player || !player->State) return 0;
    const int cell = player->State->Cell(Index(rollCategory));
    if (cell < 0) return 0;
    // Without a rules service the constant of the game state stands in for the bonus.
    const int bonus = _rulesService ? _rulesService->FiveOfAKindBonusValue() : ClientGameState::FiveOfAKindBonusInCell;
    // The bonus is stored inside the cell's own value, so a cell that reaches it must contain it.
    // With a bonus of 100, a cell of 125 gives 25, or 125 when the bonus is included, and a cell
    // of 30 stays 30. The Vuzezuv cell is returned whole, because a high value there is its own
    // score.
    if (rollCategory == RollCategory::Vuzezuv || includeVuzezuvBonus || cell < bonus) return cell;
    return cell - bonus;
}

bool Gameboard::HasPlayerVuzezuvBonus(const PlayerDto* player, RollCategory rollCategory) const
{
    if (rollCategory == RollCategory::Vuzezuv) return false;
    const int bonus = _rulesService ? _rulesService->FiveOfAKindBonusValue() : ClientGameState::FiveOfAKindBonusInCell;
    // Asks for the score with the bonus left in; with it taken out, the comparison would miss it.
    // An open cell comes back as 0 and so falls below a positive bonus.
    return GetPlayerScore(player, rollCategory, true) >= bonus;
}

bool Gameboard::HasPlayedVuzezuv() const
{
    const Ptr<ClientGameState> state = DevicePlayerState();
    // Above zero, not at least zero: a Vuzezuv cell given up for 0 points does not count.
    return state && state->Cell(Index(RollCategory::Vuzezuv)) > 0;
}

// One of three grounds is enough: a zero cost, a global free offer or a free one still available.
// Without a status the answer is false.
bool Gameboard::IsTripleReplayFree() const
{
    const Ptr<PlayerDto> device = DevicePlayer();
    const auto& status = device ? device->DoOverStatus : nullptr;
    return status && (status->Cost == 0 || status->HasGlobalFreeDoOver || status->FreeNumberAvailable > 0);
}

// The listed cost, whatever free offer applies. The sample board has a cost of 1 and a global free
// offer, so this gives 1 while IsTripleReplayFree is true. A 0 can also mean that there is no
// status.
int Gameboard::GetTripleReplayCostAmount() const
{
    const Ptr<PlayerDto> device = DevicePlayer();
    return device && device->DoOverStatus ? device->DoOverStatus->Cost : 0;
}

std::string Gameboard::GetTripleReplayCostCommodity() const
{
    const Ptr<PlayerDto> device = DevicePlayer();
    return device && device->DoOverStatus && device->DoOverStatus->CostCommodityKey ? *device->DoOverStatus->CostCommodityKey
                                                                                     : std::string();
}

}  // namespace Zidavo::Client
