// The codec over a real record of the game: the client game state, whose
// field table carries its wire numbers (its rolls wait for Roll's numbers).

#include <gtest/gtest.h>

#include "records/gamestate/ClientGameState.h"
#include "tests/wire/WireTestRecords.h"

namespace WireTest {
namespace {

using Duvevoze::Zidavo::Common::ClientGameState;

TEST(ClientGameStateWire, ArraysAndCounterByteForByte) {
    ClientGameState state;
    state.TurnCount = 2;
    state.RollDice = MakeArray<bool>({true, false});
    state.Timestamp = Duvevoze::Zidavo::Common::WriteTimestampCounter(1);
    state.GameBoard = MakeArray<int>({-1, 5});
    state.LastPlayed = "";
    EXPECT_EQ(ToHex(Encode(state)),
              "08 02 10 01 10 00 1A 08 01 00 00 00 00 00 00 00 20 00 2A 00 38 00 40 00 "
              "48 FF FF FF FF FF FF FF FF FF 01 48 05 50 00");
    // Packed arrays from another encoder read the same; a read makes new arrays.
    auto shared = MakeArray<int>();
    auto into = std::make_shared<ClientGameState>();
    into->GameBoard = shared;
    Decode<ClientGameState>(Hex("4A 03 FF 01 05 12 02 01 00"), into);
    EXPECT_TRUE(shared->empty());
    EXPECT_EQ(*into->GameBoard, (std::vector<int>{255, 5}));
    EXPECT_EQ(*into->RollDice, (std::vector<bool>{true, false}));
    auto back = Decode<ClientGameState>(Encode(state));
    EXPECT_EQ(Duvevoze::Zidavo::Common::ReadTimestampCounter(back->Timestamp), 1u);
    EXPECT_EQ(back->LastPlayed, "");
    EXPECT_EQ(*back->GameBoard, *state.GameBoard);
}

}  // namespace
}  // namespace WireTest
