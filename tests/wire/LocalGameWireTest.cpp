// The client's cached game records and the root-list form of their files:
// one length-delimited field 1 per element.

#include <gtest/gtest.h>

#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/LocalRecords.h"
#include "records/model/Dump.h"
#include "tests/wire/GoldenRows.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Zidavo::Client::LocalDtos;
using Zidavo::Client::Serializers;

// Field 1 is the text "-1", fields 4 and 5 are empty rolls of four bytes each, and field 7 is an
// empty text. Fields 2 and 3 are absent in a new game, and the remaining numbers are written as 0.
constexpr const char* NewLocalGame = "0A 02 2D 31 22 04 08 00 10 00 2A 04 08 00 10 00 30 00 3A 00 40 00 48 00 50 00 58 00";

// Writes the elements as one root list and hands over the bytes. The element type is passed
// separately because the any values might be none at all, or of the wrong type, which the failure
// cases rely on.
std::string ListBytes(std::type_index elementType, const std::vector<std::any>& elements) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Serializers().WriteRootList(elementType, elements, writer);
    return writer.Release();
}

// The counterpart of ListBytes; each any in the result holds a shared pointer to a newly read
// record.
std::vector<std::any> ReadList(std::type_index elementType, const std::string& bytes) {
    return Serializers().ReadRootList(elementType, bytes.data(), bytes.size());
}

// Builds a turn with one roll of two dice: the given face, held, and a 2, not held. The turn's
// flag is true for an even face, so Turn("g", 3) writes it as 10 00.
Ptr<GameTurnDto> Turn(const std::string& gameId, int face) {
    auto roll = Make<RollDataDto>(MakeArray<Ptr<DieDto>>({Make<DieDto>(face, true), Make<DieDto>(2, false)}));
    auto turn = Make<TurnDataDto>(MakeList<Ptr<RollDataDto>>({roll}), face % 2 == 0);
    return Make<GameTurnDto>(gameId, turn, MakeArray<int32_t>({4, 5}));
}

TEST(LocalGameWire, GoldenRows) {
    // The rows cover defaults, unpacked flags, maps and nesting. In the cached turn each die takes
    // six bytes with its key and length, two dice make 0C, and the roll's header and the flag
    // bring the turn data to 10 hex, or 16.
    CheckGolden({
        Golden<LocalGameData>("a new local game", [](auto&) {}, NewLocalGame),
        Golden<GameRollData>("a new roll in progress", [](auto&) {}, "10 00 18 00 40 00"),
        Golden<GameRollData>("held-and-counted flags one field each",
                             [](GameRollData& g) {
                                 // Every flag becomes its own field 7, false ones included,
                                 // because leaving them out would change the positions of the
                                 // others.
                                 g.heldCountedDice = MakeArray<bool>({true, false, false, true, false});
                             },
                             "10 00 18 00 38 01 38 00 38 00 38 01 38 00 40 00"),
        Golden<DieDto>("a held die", [](DieDto& d) { d = DieDto(6, true); }, "08 06 10 01"),
        Golden<UserAttributes>("no attributes", [](auto&) {}, ""),
        // protoc --encode with map<string,int32> = 1, map<string,float> = 2, map<string,string> = 3.
        Golden<UserAttributes>("an attribute of each kind",
                               [](UserAttributes& u) {
                                   // The type of each value picks its map: the int goes to field
                                   // 1, the float to field 2 and the text to field 3. The literals
                                   // are therefore typed explicitly.
                                   UserAttributes::AnyMap map;
                                   map["level"] = int32_t{12};
                                   map["ratio"] = 0.5f;
                                   map["store"] = std::string("google");
                                   u = UserAttributes(&map);
                               },
                               "0A 09 0A 05 6C 65 76 65 6C 10 0C 12 0C 0A 05 72 61 74 69 6F 15 00 00 00 3F "
                               "1A 0F 0A 05 73 74 6F 72 65 12 06 67 6F 6F 67 6C 65"),
        Golden<GameTurnDto>("a cached turn",
                            [](GameTurnDto& t) { t = *Turn("g", 3); },
                            "0A 01 67 12 10 0A 0C 0A 04 08 03 10 01 0A 04 08 02 10 00 10 00 18 04 18 05"),
    });
}

TEST(LocalGameWire, HeldCountedDiceReadPackedAndUnpacked) {
    // The writer emits one 38 per flag, but the reader must also take the packed form, where a
    // single 3A 05 is followed by all five values. Both have to give the same list.
    const std::vector<bool> flags{true, false, false, true, false};
    EXPECT_EQ(*RootRead<GameRollData>("38 01 38 00 38 00 38 01 38 00")->heldCountedDice, flags);
    EXPECT_EQ(*RootRead<GameRollData>("3A 05 01 00 00 01 00")->heldCountedDice, flags);
}

TEST(LocalGameWire, PrefilledValuesSurviveAnEmptyOrPartialMessage) {
    // Absent fields do not clear what the constructor filled in, so an empty file content reads as
    // a complete new game.
    EXPECT_EQ(RecordModel::Dump(*RootRead<LocalGameData>("")), RecordModel::Dump(LocalGameData()));
    // No field 4: the pre-filled empty last roll, not null; no field 7: "".
    LocalGameData sparse;
    sparse.player1LastRoll = nullptr;
    // With no roll and no move set, fields 4 and 7 are left out of the message, so null does not
    // survive a round trip: the reader's defaults return in their place.
    sparse.lastMove = std::nullopt;
    const auto back = RootRead<LocalGameData>(Raw(RootWrite(sparse)));
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(back->player1LastRoll, nullptr);
    EXPECT_EQ(back->player1LastRoll->Points, 0);
    EXPECT_EQ(back->lastMove, "");
    // Boards keep their sign and their 13 cells.
    LocalGameData game;
    auto board = MakeArray<int32_t>({3, -1, 9, -1, -1, 24, -1, -1, 25, -1, 40, -1, -1});
    game.SetPlayer1Gameboard(board);
    const auto read = RootRead<LocalGameData>(Raw(RootWrite(game)));
    EXPECT_EQ(*read->player1Gameboard, *board);
    // The second board was not set, so it comes back as an empty array and not as null.
    EXPECT_TRUE(read->player2Gameboard->empty());

    // GameRollData behaves differently from LocalGameData: its members have no prefilled objects,
    // so an empty message leaves them null or without a value.
    const auto roll = RootRead<GameRollData>("");
    EXPECT_FALSE(roll->gameId.has_value());
    EXPECT_EQ(roll->player, nullptr);
    EXPECT_EQ(roll->heldDice, nullptr);
}

TEST(LocalGameWire, TheRollInProgressKeepsThePlayerButNotItsRolls) {
    GameRollData data("g", 1, true, Make<PlayerDto>(), MakeArray<int32_t>({0, 5, 0, 0, 0}),
                      MakeArray<int32_t>({1, 5, 3, 2, 6}), MakeArray<bool>({false, true, false, false, false}), 5);
    // The id and the state are set so that the player is recognisably restored; a default player
    // would not show whether its fields had travelled.
    data.player->UserId = 9;
    data.player->State = Make<Duvevoze::Zidavo::Common::ClientGameState>();
    data.player->Rolls = MakeArray<Array<Ptr<Duvevoze::Zidavo::Common::Roll>>>();
    const auto back = RootRead<GameRollData>(Raw(RootWrite(data)));
    EXPECT_EQ(back->player->UserId, 9);
    EXPECT_NE(back->player->State, nullptr);
    EXPECT_EQ(back->player->Rolls, nullptr);
    EXPECT_EQ(*back->currentValues, *data.currentValues);
    EXPECT_EQ(back->numDieUsed, 5);
}

// A root list has no count or header. It is a row of length-delimited fields 1, so the bytes for
// several elements are simply the elements' fields one after another.
TEST(RootList, OneFieldOnePerElementBothWays) {
    const std::vector<std::any> turns{Turn("a", 1), Turn("b", 2), Turn("c", 3)};
    const std::string bytes = ListBytes(typeid(GameTurnDto), turns);
    // Each element is a field 1 holding exactly the element's own message.
    std::string expected;
    // Each of these turns encodes to 25 bytes, well below 128, so one byte is enough for the
    // length.
    for (const auto& turn : turns) {
        const std::string element = RootWrite(turn);
        expected += '\x0A';
        expected += static_cast<char>(element.size());
        expected += element;
    }
    EXPECT_EQ(ToHex(bytes), ToHex(expected));
    // The element type may be named as the record or as a shared pointer to it: the list was
    // written with the first form and is read here with the second.
    const auto read = ReadList(typeid(std::shared_ptr<GameTurnDto>), bytes);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(RecordModel::Dump(*std::any_cast<Ptr<GameTurnDto>>(read[i])),
                  RecordModel::Dump(*std::any_cast<Ptr<GameTurnDto>>(turns[i])));
    // An empty list is an empty message, and reads back as an empty list.
    EXPECT_EQ(ListBytes(typeid(LocalGameData), {}), "");
    // Nothing marks the empty list, so zero bytes are valid input and not an error.
    EXPECT_TRUE(ReadList(typeid(LocalGameData), "").empty());
    // Other fields are skipped; an element of an empty message is a new record.
    const auto skipped = ReadList(typeid(LocalGameData), std::string("\x10\x05\x0A\x00", 4));
    // 10 05 is field 2 and is passed over, so only 0A 00 yields an element. Being empty, it keeps
    // the constructor's values, such as the id "-1".
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(std::any_cast<Ptr<LocalGameData>>(skipped[0])->gameIdString, "-1");
    // Long lists, around and past the lengths where the reader gathers its
    // elements in another block, read back whole and in order.
    for (const int count : {62, 63, 64, 200}) {
        std::vector<std::any> many;
        // The ids g0, g1 and so on give each element its position, so a loss or swap at a block
        // boundary shows up. The face cycles through 1 to 6.
        for (int i = 0; i < count; ++i) many.push_back(Turn("g" + std::to_string(i), 1 + i % 6));
        const auto back = ReadList(typeid(GameTurnDto), ListBytes(typeid(GameTurnDto), many));
        ASSERT_EQ(back.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(std::any_cast<Ptr<GameTurnDto>>(back[static_cast<size_t>(i)])->gameId, "g" + std::to_string(i));
    }
}

TEST(RootList, Failures) {
    using namespace Zidavo::Client::Wire;
    // A missing element, an element of another type, an element type without a record key.
    EXPECT_THROW(ListBytes(typeid(GameTurnDto), {Turn("a", 1), Ptr<GameTurnDto>()}), NullReferenceException);
    // The any holds a record, but not the one announced, so the cast fails.
    EXPECT_THROW(ListBytes(typeid(GameTurnDto), {Make<LocalGameData>()}), InvalidCastException);
    // The element type is checked even with no elements, so a wrong type cannot pass unnoticed
    // while a list happens to be empty.
    EXPECT_THROW(ListBytes(typeid(Duvevoze::Zidavo::Common::RollCategory), {}), InvalidCastException);
    EXPECT_THROW(ReadList(typeid(int), ""), InvalidCastException);
    // A cut element, and field 1 of the wrong wire type.
    const std::string whole = ListBytes(typeid(GameTurnDto), {Turn("a", 1)});
    // Dropping the last two bytes leaves 23 of the 25 that the length announces, and the reader
    // must fail and not return a shortened turn.
    EXPECT_THROW(ReadList(typeid(GameTurnDto), whole.substr(0, whole.size() - 2)), ProtoException);
    // 08 is field 1 as a varint. Unlike an unknown field it is not skipped, because field 1 has to
    // be length-delimited.
    EXPECT_THROW(ReadList(typeid(GameTurnDto), std::string("\x08\x01", 2)), ProtoException);
}

}  // namespace
}  // namespace WireTest
