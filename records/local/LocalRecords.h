#pragma once
// The client's own records kept on the device: local (pass-and-play) games,
// the roll in progress of a game, the analytics user attributes, the user's
// XP as last fetched, the developer tests' record, and one bar of the
// statistics screens.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/model/Model.h"

namespace Zidavo::Client::LocalDtos {
using namespace RecordModel::Aliases;
using Duvevoze::Zidavo::Common::LastRollDto;
using Duvevoze::Zidavo::Common::PlayerDto;

// A local game, kept by the games manager in "LocalGames-v4.dat".
struct LocalGameData : RecordOf<LocalGameData> {
    static constexpr size_t BoardCells = 13;

    Text gameIdString = "-1";
    Array<int32_t> player1Gameboard = RecordModel::MakeArray<int32_t>();  // 13 cells, negative = unscored
    Array<int32_t> player2Gameboard = RecordModel::MakeArray<int32_t>();
    Ptr<LastRollDto> player1LastRoll = RecordModel::Make<LastRollDto>();
    Ptr<LastRollDto> player2LastRoll = RecordModel::Make<LastRollDto>();
    bool isGameOver = false;
    Text lastMove = std::string();
    int32_t player1Score = 0;
    int32_t player2Score = 0;
    bool wasForfiet = false;      // the game ended by resignation
    bool player1Forfiet = false;  // the device's own user resigned

    // Replace a board by a new array holding a copy of cells 0 to 12 of the
    // given one. No board: ArgumentNullException ("gameboard"); fewer than 13
    // cells: std::out_of_range.
    void SetPlayer1Gameboard(const Array<int32_t>& gameboard) { player1Gameboard = CopyBoard(gameboard); }
    void SetPlayer2Gameboard(const Array<int32_t>& gameboard) { player2Gameboard = CopyBoard(gameboard); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(gameIdString, 1), DICE_FIELD(player1Gameboard, 2), DICE_FIELD(player2Gameboard, 3),
            DICE_FIELD(player1LastRoll, 4), DICE_FIELD(player2LastRoll, 5), DICE_FIELD(isGameOver, 6),
            DICE_FIELD(lastMove, 7), DICE_FIELD(player1Score, 8), DICE_FIELD(player2Score, 9),
            DICE_FIELD(wasForfiet, 10), DICE_FIELD(player1Forfiet, 11),
        };
    }

private:
    static Array<int32_t> CopyBoard(const Array<int32_t>& gameboard);
};

// The roll in progress of one game, saved after every roll and hold, kept by
// the games manager in "GameRollsData-v3.dat".
struct GameRollData : RecordOf<GameRollData> {
    Text gameId;
    int32_t currentRollSequence = 0;  // -1 before the first roll, +1 per roll
    bool didUseBonusRoll = false;
    Ptr<PlayerDto> player;            // on restore its Rolls and State replace the device player's
    Array<int32_t> heldDice;          // per die: its value while held, else 0
    Array<int32_t> currentValues;     // per die: the face after the last roll
    Array<bool> heldCountedDice;      // per die: held
    int32_t numDieUsed = 0;           // values of the dealt dice the turn has used

    GameRollData() = default;
    // Stores the eight values as given (the arrays are not copied).
    GameRollData(Text _GameId, int32_t _CurrentRollSequence, bool _DidUseBonusRoll, Ptr<PlayerDto> _Player,
                 Array<int32_t> _HeldDice, Array<int32_t> _CurrentValues, Array<bool> _HeldCountedDice,
                 int32_t _NumDieUsed)
        : gameId(std::move(_GameId)), currentRollSequence(_CurrentRollSequence), didUseBonusRoll(_DidUseBonusRoll),
          player(std::move(_Player)), heldDice(std::move(_HeldDice)), currentValues(std::move(_CurrentValues)),
          heldCountedDice(std::move(_HeldCountedDice)), numDieUsed(_NumDieUsed) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(gameId, 1), DICE_FIELD(currentRollSequence, 2), DICE_FIELD(didUseBonusRoll, 3),
            DICE_FIELD(player, 4), DICE_FIELD(heldDice, 5), DICE_FIELD(currentValues, 6),
            DICE_FIELD(heldCountedDice, 7), DICE_FIELD(numDieUsed, 8),
        };
    }
};

// The analytics user attributes, kept in "UserAttributes-v1.dat".
struct UserAttributes : RecordOf<UserAttributes> {
    using AnyMap = MapOf<std::string, std::any>;

    Map<std::string, int32_t> IntAttributes;
    Map<std::string, float> FloatAttributes;
    Map<std::string, std::string> StringAttributes;

    UserAttributes() = default;
    // Files each entry by its value's type: a 32-bit integer, a text or a
    // float; entries with an empty value and values of any other type are dropped.
    explicit UserAttributes(const AnyMap* attributes);

    // All attributes merged into a new map: integers, then texts, then floats,
    // a later kind replacing an earlier one of the same key.
    AnyMap Attributes() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(IntAttributes, 1), DICE_FIELD(FloatAttributes, 2), DICE_FIELD(StringAttributes, 3),
        };
    }
};

// A user's XP as last fetched, kept per user in "UserXP" + id + "-v4.dat".
struct XP : RecordOf<XP> {
    int32_t XpCount = 0;
    DateTime LastFetched;  // no producer sets it

    XP() = default;
    explicit XP(int32_t xpCount) : XpCount(xpCount) {}

    // One user's file, named by the numeric id alone.
    static std::string StorageFileName(int64_t userId) { return "UserXP" + std::to_string(userId) + "-v4.dat"; }

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(XpCount, 1), DICE_FIELD(LastFetched, 2)}; }
};

// What the developer tests of local storage and of the disk-based cache save
// and read back, comparing both fields.
struct TestDto : RecordOf<TestDto> {
    Text Name;
    int32_t Size = 0;

    // The local storage test's file.
    static constexpr std::string_view StorageFileName = "Eraseme.dat";

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Name, 1), DICE_FIELD(Size, 2)}; }
};

// One bar of the statistics screens; never stored.
struct StatsBarDto : RecordOf<StatsBarDto> {
    Text BarHeader = std::string();
    int32_t CurrentValue = 0;
    int32_t MaxValue = 0;  // a full bar
    bool IsPercent = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(BarHeader, 0), DICE_FIELD(CurrentValue, 0), DICE_FIELD(MaxValue, 0), DICE_FIELD(IsPercent, 0),
        };
    }
};

}  // namespace Zidavo::Client::LocalDtos
