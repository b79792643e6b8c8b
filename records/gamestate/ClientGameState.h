#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "records/game/Roll.h"
#include "records/model/Fields.h"

namespace Duvevoze::Zidavo::Common {

// Marker interface of the states that the achievements inspect; no members.
class IAchievementInspectorClientGameState {
public:
    virtual ~IAchievementInspectorClientGameState() = default;
};

// One player's state in one game: the score card of thirteen cells, the turn
// counter, the 8-byte timestamp counter, the flags that close a turn and the
// dice and rolls of the last turn played. Sent whole with every turn.
//
// Score card: a negative cell is unscored (the client writes -1); 0 or more is
// scored. A cell other than Vuzezuv holding 50 or more carries the 50-point
// bonus of an extra five of a kind; the upper bonus counts the upper cells
// without those bonuses.
class ClientGameState : public RecordModel::RecordOf<ClientGameState>, public IAchievementInspectorClientGameState {
public:
    using RollList = RecordModel::List<RecordModel::List<RecordModel::Ptr<Roll>>>;
    using RollsMap = RecordModel::Map<int, RecordModel::List<RecordModel::Ptr<Roll>>>;

    static constexpr const char* TURN_COUNT = "turnCount";
    static constexpr const char* ROLL_DICE = "rollDice";
    static constexpr const char* TIMESTAMP = "timestamp";
    static constexpr const char* TURN_OVER = "turnOver";
    static constexpr const char* LAST_PLAYED = "lastPlayed";
    static constexpr const char* CURRENT_TURN = "currentTurn";
    static constexpr const char* MOVE = "move";
    static constexpr const char* GAME_OVER = "gameOver";
    static constexpr const char* GAMEBOARD = "gameboard";
    static constexpr const char* NEED_TO_PLAY = "needToPlay";

    static constexpr int UnscoredCell = -1;
    static constexpr int CellCount = 13;
    static constexpr int UpperCellCount = 6;
    // Every category but Vuzezuv scores at most 40, so a cell of 50 or more
    // carries this bonus.
    static constexpr int FiveOfAKindBonusInCell = 50;

    int TurnCount = 0;
    RecordModel::Array<bool> RollDice;
    RecordModel::Bytes Timestamp;
    bool TurnOver = false;
    RecordModel::Text LastPlayed;
    RecordModel::Array<int> CurrentTurn;
    int Move = 0;
    bool GameOver = false;
    RecordModel::Array<int> GameBoard;
    bool NeedsToPlay = false;
    RollList Rolls;

    // The wire form of Rolls: roll position -> that roll's dice; none when
    // Rolls is missing or empty.
    RollsMap GetRollsContainer() const;
    // Rebuilds Rolls from a position map (none or empty clears Rolls). Keys
    // must be 0..count-1; any other key is refused with std::out_of_range and
    // Rolls is left unchanged.
    void SetRollsContainer(RollsMap container);

    std::vector<int> GetUpperBoard() const;
    std::vector<int> GetLowerBoard() const;
    int GetUpperScoreForBonus() const;
    int GetUpperScore() const;
    int GetLowerScore() const;

    // The score arithmetic of the card under the given upper-bonus rule.
    int GetUpperBonus(int upperScoreNeededForBonus, int upperScoreBonus) const;
    int GetTotalScore(int upperScoreNeededForBonus, int upperScoreBonus) const;

    // The cell at a category index, or UnscoredCell when the board is missing
    // or too short.
    int Cell(int index) const;
    // Writes a cell, creating an empty board first when there is none.
    void SetCell(int index, int value);

    // Replaces the timestamp counter by a new array holding its value plus one
    // (a missing counter counts as 0).
    void IncrementTimestamp();

    static RecordModel::Array<int> CreateEmptyGameboard();

    // The wire writes and reads RollsContainer (field 11) straight from and
    // into Rolls, by position, with the bytes and records the map would give:
    // no map is built per write or read.
    // Entries read join the rolls held, a later run too, and Rolls is set
    // from the whole map [dc:game-state-rolls-merge].
    static constexpr auto WirePositionMaps()
    {
        return std::make_tuple(std::pair{11, &ClientGameState::Rolls});
    }

    static constexpr auto Fields()
    {
        return RecordModel::FieldList{
            DICE_FIELD(TurnCount, 1),
            DICE_FIELD(RollDice, 2),
            // One 8-byte count: a later field 3 replaces it, never grows it
            // [dc:game-state-counter-last-wins].
            DICE_FIELD(Timestamp, 3, RecordModel::FieldFlags::LastWins),
            DICE_FIELD(TurnOver, 4),
            DICE_FIELD(LastPlayed, 5),
            DICE_FIELD(CurrentTurn, 6),
            DICE_FIELD(Move, 7),
            DICE_FIELD(GameOver, 8),
            DICE_FIELD(GameBoard, 9),
            DICE_FIELD(NeedsToPlay, 10),
            DICE_FIELD(Rolls, 0),
            DICE_PROPERTY(RollsContainer, 11, &Self::GetRollsContainer, &Self::SetRollsContainer,
                          RecordModel::FieldFlags::Computed),
        };
    }
};

// The 8-byte counter: an unsigned 64-bit number, least significant byte first.
std::uint64_t ReadTimestampCounter(const RecordModel::Bytes& bytes);
RecordModel::Bytes WriteTimestampCounter(std::uint64_t value);

}  // namespace Duvevoze::Zidavo::Common
