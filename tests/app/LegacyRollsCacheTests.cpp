/*
 * Stores, replaces, reads and removes legacy roll records in the in-memory games manager, which
 * holds at most one record per game id. Rolls builds a record to store, and Lookup turns the
 * manager's callback answer into a return value, where null means that nothing is kept for the id.
 */
#include <gtest/gtest.h>

#include "app/terminal/InMemoryGamesManager.h"
#include "records/local/LocalRecords.h"

namespace {

using Zidavo::Client::InMemoryGamesManager;
using Zidavo::Client::LocalDtos::GameRollData;
using RecordModel::Ptr;

Ptr<GameRollData> Rolls(std::string id, int sequence)
{
    auto data = RecordModel::Make<GameRollData>();
    data->gameId = std::move(id);
    data->currentRollSequence = sequence;
    return data;
}

Ptr<GameRollData> Lookup(InMemoryGamesManager& games, const std::string& id)
{
    Ptr<GameRollData> found;
    int calls = 0;
    // The callback writes to locals by reference, so the answer has to arrive before
    // GetGameRollsData returns.
    games.GetGameRollsData(id, [&](Ptr<GameRollData> data) {
        found = std::move(data);
        ++calls;
    });
    EXPECT_EQ(calls, 1);  // every lookup is answered once
    return found;
}

TEST(TerminalGamesManager, KeepsTheLegacyBoardsTurnInProgressPerGame)
{
    InMemoryGamesManager games;
    EXPECT_EQ(Lookup(games, "g1"), nullptr);
    games.UpdateCachedGameRolls(Rolls("g1", 0));
    games.UpdateCachedGameRolls(Rolls("g1", 2));  // the latest roll replaces the earlier one
    games.UpdateCachedGameRolls(Rolls("", 1));    // no id: not kept
    games.UpdateCachedGameRolls(Rolls("g2", 1));
    ASSERT_NE(Lookup(games, "g1"), nullptr);
    EXPECT_EQ(Lookup(games, "g1")->currentRollSequence, 2);
    EXPECT_EQ(Lookup(games, ""), nullptr);
    // Removal is per game: g1 goes back to null while g2 keeps its record.
    games.RemoveCachedGameRolls("g1");
    EXPECT_EQ(Lookup(games, "g1"), nullptr);
    EXPECT_NE(Lookup(games, "g2"), nullptr);
}

}  // namespace
