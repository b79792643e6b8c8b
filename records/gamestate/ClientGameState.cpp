/*
 * Computes scores from one player's board, where the upper cells come first and the lower cells
 * follow. The score getters slice the board through shared helpers and skip negative cells, so
 * absent or short boards still add up. The rest converts rolls to and from their position map and
 * steps a counter stored as eight bytes.
 */
#include "records/gamestate/ClientGameState.h"

#include <stdexcept>

namespace Duvevoze::Zidavo::Common {
namespace {

// The span only views the board's storage: it must not be used after the board is resized or
// released.
std::span<const int> Cells(const RecordModel::Array<int>& board)
{
    return board ? std::span<const int>(*board) : std::span<const int>();
}

std::span<const int> UpperCells(const RecordModel::Array<int>& board)
{
    const auto cells = Cells(board);
    // The count is clamped because first() needs at least that many cells; a board of four cells
    // yields four.
    return cells.first(cells.size() < ClientGameState::UpperCellCount ? cells.size() : ClientGameState::UpperCellCount);
}

std::span<const int> LowerCells(const RecordModel::Array<int>& board)
{
    const auto cells = Cells(board);
    return cells.size() <= ClientGameState::UpperCellCount ? std::span<const int>() : cells.subspan(ClientGameState::UpperCellCount);
}

// With the flag set, a cell holding FiveOfAKindBonusInCell + 12 counts as 12; without it, the cell
// counts in full.
int ScoredSum(std::span<const int> cells, bool withoutFiveOfAKindBonus)
{
    int sum = 0;
    for (int cell : cells) {
        if (cell < 0) continue;
        sum += (withoutFiveOfAKindBonus && cell >= ClientGameState::FiveOfAKindBonusInCell)
                   ? cell - ClientGameState::FiveOfAKindBonusInCell
                   : cell;
    }
    return sum;
}

}  // namespace

ClientGameState::RollsMap ClientGameState::GetRollsContainer() const
{
    // An empty list becomes null as well, so empty and absent rolls look alike after a round trip.
    if (!Rolls || Rolls->empty()) return nullptr;
    auto container = RecordModel::MakeMap<int, RecordModel::List<RecordModel::Ptr<Roll>>>();
    for (std::size_t i = 0; i < Rolls->size(); ++i) container->emplace(static_cast<int>(i), (*Rolls)[i]);
    return container;
}

void ClientGameState::SetRollsContainer(RollsMap container)
{
    if (!container || container->empty()) {
        Rolls = nullptr;
        return;
    }
    auto rolls = RecordModel::MakeList<RecordModel::List<RecordModel::Ptr<Roll>>>();
    // One slot per entry: as map keys are unique, keys that all fall in range fill each slot
    // exactly once. Keys 0, 1 and 3 give three slots, and key 3 throws.
    rolls->resize(container->size());
    for (const auto& [key, roll] : *container) {
        if (key < 0 || key >= static_cast<int>(rolls->size()))
            throw std::out_of_range("Roll position " + std::to_string(key) + " is outside 0.." +
                                    std::to_string(rolls->size() - 1));
        (*rolls)[key] = roll;
    }
    // Assigned last, so a bad key leaves the earlier Rolls in place.
    Rolls = std::move(rolls);
}

std::vector<int> ClientGameState::GetUpperBoard() const
{
    const auto cells = UpperCells(GameBoard);
    return {cells.begin(), cells.end()};
}

std::vector<int> ClientGameState::GetLowerBoard() const
{
    const auto cells = LowerCells(GameBoard);
    return {cells.begin(), cells.end()};
}

int ClientGameState::GetUpperScoreForBonus() const { return ScoredSum(UpperCells(GameBoard), true); }
int ClientGameState::GetUpperScore() const { return ScoredSum(UpperCells(GameBoard), false); }
int ClientGameState::GetLowerScore() const { return ScoredSum(LowerCells(GameBoard), false); }

// The threshold is inclusive: with 63 needed for a bonus of 35, a score of 63 gives 35 and 62
// gives 0.
int ClientGameState::GetUpperBonus(int upperScoreNeededForBonus, int upperScoreBonus) const
{
    return GetUpperScoreForBonus() >= upperScoreNeededForBonus ? upperScoreBonus : 0;
}

int ClientGameState::GetTotalScore(int upperScoreNeededForBonus, int upperScoreBonus) const
{
    // Five-of-a-kind bonuses in upper cells count in the total but do not help to reach the upper
    // bonus, which is tested on the score without them.
    return GetUpperScore() + GetUpperBonus(upperScoreNeededForBonus, upperScoreBonus) + GetLowerScore();
}

int ClientGameState::Cell(int index) const
{
    if (!GameBoard || index < 0 || index >= static_cast<int>(GameBoard->size())) return UnscoredCell;
    return (*GameBoard)[index];
}

void ClientGameState::SetCell(int index, int value)
{
    if (!GameBoard) GameBoard = CreateEmptyGameboard();
    if (index < 0) return;
    // Cells between the old end and the index become unscored: setting index 9 on a four-cell
    // board leaves 4 to 8 unscored.
    if (index >= static_cast<int>(GameBoard->size())) GameBoard->resize(index + 1, UnscoredCell);
    (*GameBoard)[index] = value;
}

// An absent timestamp reads as 0, so the first step stores 1. The bytes go into a new array; the
// old one is not modified.
void ClientGameState::IncrementTimestamp() { Timestamp = WriteTimestampCounter(ReadTimestampCounter(Timestamp) + 1); }

RecordModel::Array<int> ClientGameState::CreateEmptyGameboard()
{
    auto board = RecordModel::MakeArray<int>();
    board->assign(CellCount, UnscoredCell);
    return board;
}

std::uint64_t ReadTimestampCounter(const RecordModel::Bytes& bytes)
{
    if (!bytes) return 0;
    std::uint64_t value = 0;
    // A shorter array reads as if padded with zero high bytes.
    const std::size_t n = bytes->size() < 8 ? bytes->size() : 8;
    // Low byte first: bytes 1, 2 read as 1 + 2 * 256 = 513. The cast to 64 bits must precede the
    // shift, which reaches 56; bytes after the eighth are ignored.
    for (std::size_t i = 0; i < n; ++i) value |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
    return value;
}

RecordModel::Bytes WriteTimestampCounter(std::uint64_t value)
{
    auto bytes = RecordModel::MakeArray<std::uint8_t>();
    bytes->resize(8);
    for (std::size_t i = 0; i < 8; ++i) (*bytes)[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

}  // namespace Duvevoze::Zidavo::Common
