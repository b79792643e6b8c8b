// The client game state on the wire, and the development aid that plays a
// game out. The rolls map has its own table (RollsMapWireTest.cpp).

#include <gtest/gtest.h>

#include "records/gamestate/ClientGameState.h"
#include "records/game/GameCreateRequests.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireTestRecords.h"

namespace WireTest {
namespace {

using Duvevoze::Zidavo::Common::ClientGameState;

TEST(ClientGameStateWire, ArraysAndCounterByteForByte) {
    ClientGameState state;
    state.TurnCount = 2;
    state.RollDice = MakeArray<bool>({true, false});
    // The counter is written as eight bytes, lowest byte first, so 1 becomes 01 and seven zeros
    // after 1A 08.
    state.Timestamp = Duvevoze::Zidavo::Common::WriteTimestampCounter(1);
    state.GameBoard = MakeArray<int>({-1, 5});
    // Empty text is written as 2A 00, while CurrentTurn, left null, has no bytes at all. In the
    // GoldenRows test an unset LastPlayed leaves field 5 out.
    state.LastPlayed = "";
    EXPECT_EQ(ToHex(Encode(state)),
              "08 02 10 01 10 00 1A 08 01 00 00 00 00 00 00 00 20 00 2A 00 38 00 40 00 "
              "48 FF FF FF FF FF FF FF FF FF 01 48 05 50 00");
    // Packed arrays from another encoder read the same; a read makes new arrays.
    auto shared = MakeArray<int>();
    // The array is also held outside the state, to show that a read puts a new one in its place:
    // shared must stay empty.
    auto into = std::make_shared<ClientGameState>();
    into->GameBoard = shared;
    // Three packed bytes give two numbers: FF 01 is 127 + 128 = 255, then 05. This 255 is not the
    // board's -1, which takes the ten bytes seen above.
    Decode<ClientGameState>(Hex("4A 03 FF 01 05 12 02 01 00"), into);
    EXPECT_TRUE(shared->empty());
    EXPECT_EQ(*into->GameBoard, (std::vector<int>{255, 5}));
    EXPECT_EQ(*into->RollDice, (std::vector<bool>{true, false}));
    auto back = Decode<ClientGameState>(Encode(state));
    EXPECT_EQ(Duvevoze::Zidavo::Common::ReadTimestampCounter(back->Timestamp), 1u);
    EXPECT_EQ(back->LastPlayed, "");
    EXPECT_EQ(*back->GameBoard, *state.GameBoard);
}

TEST(ClientGameStateWire, GoldenRows) {
    using Duvevoze::Zidavo::Common::AutoplayRequest;
    CheckGolden({
        Golden<ClientGameState>("zero counts and false flags", [](auto&) {}, "08 00 20 00 38 00 40 00 50 00"),
        Golden<ClientGameState>("a board cell of -1 takes ten bytes",
                                [](ClientGameState& s) { s.GameBoard = MakeArray<int>({-1}); },
                                "08 00 20 00 38 00 40 00 48 FF FF FF FF FF FF FF FF FF 01 50 00"),
        Golden<ClientGameState>("an empty counter is a zero-length field",
                                [](ClientGameState& s) { s.Timestamp = MakeArray<uint8_t>(); },
                                "08 00 1A 00 20 00 38 00 40 00 50 00"),
        Golden<ClientGameState>("empty arrays write nothing",
                                [](ClientGameState& s) {
                                    // These arrays are written one field per element, so null and
                                    // empty give the same bytes. The counter is a single bytes
                                    // field, which is why its empty array still shows as 1A 00.
                                    s.RollDice = MakeArray<bool>();
                                    s.CurrentTurn = MakeArray<int>();
                                    s.GameBoard = MakeArray<int>();
                                },
                                "08 00 20 00 38 00 40 00 50 00"),
        Golden<AutoplayRequest>("no lower bound; an upper bound of 0",
                                [](AutoplayRequest& a) {
                                    a.GameId = "g";
                                    a.MaxScore = 0;
                                },
                                "0A 01 67 18 00"),
    });
    const auto empty = RootRead<ClientGameState>("1A 00");
    ASSERT_NE(empty->Timestamp, nullptr);
    EXPECT_TRUE(empty->Timestamp->empty());
    // Emptiness does not survive this round trip: a reader must expect null for RollDice and
    // CurrentTurn where the writer held empty arrays.
    const auto arrays = RootRead<ClientGameState>(Raw(RootWrite(std::any(Made<ClientGameState>([](ClientGameState& s) {
        s.RollDice = MakeArray<bool>();
        s.CurrentTurn = MakeArray<int>();
    })))));
    EXPECT_EQ(arrays->RollDice, nullptr);
    EXPECT_EQ(arrays->CurrentTurn, nullptr);
    const auto autoplay = RootRead<AutoplayRequest>("0A 01 67 18 00");
    EXPECT_FALSE(autoplay->MinScore.has_value());
    EXPECT_EQ(autoplay->MaxScore, 0);
}

TEST(ClientGameStateWire, PackedArraysReadAsOneFieldPerElement) {
    // Both strings hold the same three arrays. The first repeats a tag per element (30, 10, 48);
    // the second uses the packed tags (32, 12, 4A), each with a length of 2.
    for (const char* bytes : {"30 03 30 04 10 01 10 00 48 05 48 7F", "32 02 03 04 12 02 01 00 4A 02 05 7F"}) {
        SCOPED_TRACE(bytes);
        const auto state = RootRead<ClientGameState>(bytes);
        EXPECT_EQ(*state->CurrentTurn, (std::vector<int>{3, 4}));
        EXPECT_EQ(*state->RollDice, (std::vector<bool>{true, false}));
        EXPECT_EQ(*state->GameBoard, (std::vector<int>{5, 127}));
    }
}

TEST(ClientGameStateWire, TheCounterIsReplacedByALaterFieldNotGrown) {
    using Duvevoze::Zidavo::Common::ReadTimestampCounter;
    // Two counters in one message: the later one is the value.
    const auto twice = RootRead<ClientGameState>("1A 08 01 00 00 00 00 00 00 00 1A 08 02 00 00 00 00 00 00 00");
    // Appending the second counter to the first would give 16 bytes; a size of 8 rules that out.
    EXPECT_EQ(twice->Timestamp->size(), 8u);
    EXPECT_EQ(ReadTimestampCounter(twice->Timestamp), 2u);
    // A read into a state that holds a counter (a player's State merged by
    // the game reply) replaces it; the held array is not changed.
    auto held = Make<ClientGameState>();
    held->Timestamp = Duvevoze::Zidavo::Common::WriteTimestampCounter(5);
    // This second pointer keeps the old array alive past the read. It still reads 5 afterwards, so
    // the field got a new array and the old bytes were not overwritten.
    const auto heldBytes = held->Timestamp;
    RootRead<ClientGameState>("1A 08 06 00 00 00 00 00 00 00", held);
    EXPECT_EQ(held->Timestamp->size(), 8u);
    EXPECT_EQ(ReadTimestampCounter(held->Timestamp), 6u);
    EXPECT_EQ(ReadTimestampCounter(heldBytes), 5u);
    // Other byte fields keep appending (the model's rule for arrays).
    auto blob = Make<Kinds>();
    // A2 01 is the tag of field 20, followed by the single byte 02: the held 1 stays in front of
    // it.
    blob->Blob = MakeArray<uint8_t>({1});
    Decode<Kinds>(Hex("A2 01 01 02"), blob);
    EXPECT_EQ(*blob->Blob, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
}  // namespace WireTest
