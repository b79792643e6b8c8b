// The tree climb's and the maze's server events through the realtime channel:
// each row's bytes (written by hand from the layouts) are pushed by the
// loopback realtime service under the event's name and must be raised on the
// event bus, on the main thread, with every field as sent.

#include "services/realtime/PusherService.h"
#include <gtest/gtest.h>

#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "tests/services/RealtimePushFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Dice::Testing::LoopbackPusherServer;
using Dice::Testing::ProtoWriter;
using Duvevoze::Zidavo::Common::Maze::MazeCurrencyObtainedEvent;
using Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent;
using Realtime::ServerEvents;

class TreeClimbMazeEventsTest : public Dice::Testing::RealtimePushTest {};

std::string DescribeFinalized(const TreeClimbGameFinalizedEvent& e) {
    const std::string won = !e.Won ? "none" : *e.Won ? "true" : "false";
    return "tree " + e.TreeKey.value_or("<null>") + " won " + won + " score " + std::to_string(e.CurrentScore) +
           " game " + e.GameId.value_or("<null>") + " opponent " + std::to_string(e.OpponentScore);
}

TEST_F(TreeClimbMazeEventsTest, EachEventIsRaisedWithItsFields) {
    Track<TreeClimbGameFinalizedEvent>(DescribeFinalized);
    Track<MazeCurrencyObtainedEvent>(
        [](const MazeCurrencyObtainedEvent& e) { return "maze coins " + std::to_string(e.Quantity); });
    Connect(42);
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));

    struct Row {
        const char* Name;
        const char* Type;
        Dice::Testing::Bytes Data;
        std::string Raised;
    };
    const Row rows[] = {
        {"a won game, every field", "TreeClimbGameFinalizedEvent",
         ProtoWriter().String(1, "oak").Bool(2, true).Int32(3, 45).String(4, "g-9").Int32(5, 120).Data(),
         "tree oak won true score 45 game g-9 opponent 120"},
        {"a lost game: Won present and false", "TreeClimbGameFinalizedEvent",
         ProtoWriter().String(1, "oak").Bool(2, false).Int32(3, 47).Int32(5, -1).Data(),
         "tree oak won false score 47 game <null> opponent -1"},
        {"no result: Won stays without a value", "TreeClimbGameFinalizedEvent", ProtoWriter().Int32(3, 0).Data(),
         "tree <null> won none score 0 game <null> opponent 0"},
        {"maze coins", "MazeCurrencyObtainedEvent", ProtoWriter().Int32(1, 15).Data(), "maze coins 15"},
        {"an empty maze event: no coins", "MazeCurrencyObtainedEvent", {}, "maze coins 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        seen.clear();
        ws.PushServerEvent("private-42", row.Type, row.Data);
        ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
        EXPECT_EQ(seen, std::vector<std::string>{row.Raised});
    }
    EXPECT_FALSE(offMainThread);
}

// A coins event whose data does not read (a field cut short) is dropped
// and the next one still arrives.
TEST_F(TreeClimbMazeEventsTest, AnEventThatDoesNotReadIsDropped) {
    Track<MazeCurrencyObtainedEvent>(
        [](const MazeCurrencyObtainedEvent& e) { return "maze coins " + std::to_string(e.Quantity); });
    Connect(42);
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    ws.PushServerEvent("private-42", "MazeCurrencyObtainedEvent", {0x08});
    ws.PushServerEvent("private-42", "MazeCurrencyObtainedEvent", ProtoWriter().Int32(1, 2).Data());
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"maze coins 2"});
}

}  // namespace
