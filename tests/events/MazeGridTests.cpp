/*
 * Checks the maze grid's arithmetic without a running service: the neighbours of a cell, the
 * parsing of "x,y" keys, the conversions between key, vector and index, and the identity of a
 * tile. The tests call static functions of MazeUtility and MazeManager on maps built in memory,
 * and the last one builds a TileData directly. They share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "events/maze/MazeManager.h"
#include "events/maze/TileData.h"
#include "records/events/MazeUtility.h"

using namespace Duvevoze::Zidavo::Common::Maze;
using RecordModel::Make;
using Zidavo::Client::MazeManager;
using Zidavo::Client::TileData;

namespace {

// Walks the range once and copies what it yields now, so calling it twice on a lazy range shows
// whether a second walk gives the same keys.
std::vector<std::string> Keys(const auto& range) {
    std::vector<std::string> keys;
    for (const auto& key : range) keys.push_back(key);
    return keys;
}

MazeUtility::CellMap RectangleMap(int columns, int rows) {
    MazeUtility::CellMap map;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) map[MazeUtility::GetTileCoordinateKey(x, y)] = Make<UserMazeCellDto>();
    return map;
}

}  // namespace

TEST(MazeGrid, NeighboursFollowTheRowsParityInTableOrder) {
    struct Case {
        const char* key;
        std::vector<std::string> neighbours;
    };
    // A key is column,row. Beside the four cells that share a side, an even row adds the two
    // diagonal ones in the column before, as 2,2 does with 1,1 and 1,3; an odd row adds those in
    // the column after, as 2,3 does with 3,2 and 3,4.
    const Case cases[] = {
        {"2,2", {"1,1", "1,2", "1,3", "2,1", "2,3", "3,2"}},
        {"2,3", {"1,3", "2,2", "2,4", "3,2", "3,3", "3,4"}},
        {"0,0", {"-1,-1", "-1,0", "-1,1", "0,-1", "0,1", "1,0"}},
        // Row -1 is odd by its lowest bit.
        {"0,-1", {"-1,-1", "0,-2", "0,0", "1,-2", "1,-1", "1,0"}},
    };
    for (const auto& c : cases) {
        const auto all = MazeUtility::GetAllPossibleAdjacentTileCoordinateKeys(c.key);
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.end()), c.neighbours) << c.key;
    }
}

TEST(MazeGrid, ExistingNeighboursAreThoseWithACellReadWhenWalked) {
    auto map = RectangleMap(3, 3);
    EXPECT_EQ(Keys(MazeUtility::GetAdjacentCoordinateKeys(map, "0,0")), (std::vector<std::string>{"0,1", "1,0"}));

    // A key listed without a cell record is no neighbour; the map is read as
    // the result is walked, not when it was asked for.
    const auto around = MazeUtility::GetAdjacentCoordinateKeys(map, "1,1");
    map["0,1"] = nullptr;
    map.erase("2,1");
    EXPECT_EQ(Keys(around), (std::vector<std::string>{"1,0", "1,2", "2,0", "2,2"}));
    EXPECT_EQ(Keys(around), Keys(around)) << "every walk starts again from the first offset";
}

TEST(MazeGrid, MalformedKeysFailNamingTheKey) {
    for (const char* key : {"12", "1,2,3", ""}) {
        try {
            MazeUtility::GetCoordinatesFromKey(key);
            ADD_FAILURE() << key;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Maze Cell key invalid - ") + key);
        }
    }
    // These have the right two parts; what fails is a part that is not wholly a decimal integer, a
    // leading space included. A sign is accepted, as the next check shows.
    for (const char* key : {"a,b", "1,", "1.5,2", " 1,2"})
        EXPECT_THROW(MazeUtility::GetCoordinatesFromKey(key), std::invalid_argument) << key;
    EXPECT_EQ(MazeUtility::GetCoordinatesFromKey("-3,+4"), std::make_pair(-3, 4));
    EXPECT_THROW(MazeManager::KeyToIndex("x,1", 5), std::invalid_argument);
}

TEST(MazeGrid, ColumnsRowsAndIndexes) {
    const auto twenty = RectangleMap(5, 4);
    const int columns = MazeManager::GetNumberOfColumns(twenty);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(static_cast<int>(twenty.size()) / columns, 4);
    // The index is x + y * columns, here 4 + 3 * 5 = 19. Going back, 7 is 1 * 5 + 2, so column 2
    // of row 1.
    EXPECT_EQ(MazeManager::KeyToIndex("4,3", columns), 19);
    EXPECT_EQ(MazeManager::IndexToVector(7, columns), (Engine::Vec2{2, 1}));
    EXPECT_EQ(MazeManager::VectorToIndex({4, 3}, columns), 19);
    EXPECT_EQ(MazeManager::KeyToVector("4,3"), (Engine::Vec2{4, 3}));
    EXPECT_EQ(MazeManager::VectorToKey({4, 3}), "4,3");
    EXPECT_EQ(MazeManager::VectorToKey({2.5f, -1}), "2.5,-1");

    // Seven cells whose largest column is 2: three columns, two whole rows.
    auto seven = RectangleMap(3, 2);
    seven["0,2"] = Make<UserMazeCellDto>();
    EXPECT_EQ(MazeManager::GetNumberOfColumns(seven), 3);
    EXPECT_EQ(static_cast<int>(seven.size()) / MazeManager::GetNumberOfColumns(seven), 2);

    EXPECT_EQ(MazeManager::GetNumberOfColumns(RectangleMap(1, 4)), 1);
    // An empty map still gives one column, so a cell count can be divided by the result without
    // dividing by zero.
    EXPECT_EQ(MazeManager::GetNumberOfColumns({}), 1);
}

TEST(MazeGrid, ATilesIdIsItsHashAndItHoldsTheMapsOwnCell) {
    const auto cell = Make<UserMazeCellDto>();
    TileData tile({2, 1}, cell, true);
    EXPECT_EQ(tile.Id(), 1002);
    EXPECT_EQ(tile.Hash(), 1002u);
    // The cell is changed after the tile was made; reading 7 through the tile shows that both hold
    // the same record.
    cell->Cost = 7;
    EXPECT_EQ(tile.UserMazeCellDto->Cost, 7);
    EXPECT_NE(tile.ToString().find("[TileData: Id=1002, UserMazeCellDto="), std::string::npos);
    EXPECT_NE(tile.ToString().find("Coord=(2,1), IsPulsing=True]"), std::string::npos);
}
