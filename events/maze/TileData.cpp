/*
 * Derives a tile's id from its coordinate and formats the tile for logs.
 */
#include "events/maze/TileData.h"

#include "events/maze/MazeManager.h"
#include "records/model/Dump.h"

namespace Zidavo::Client {

int TileData::Id() const {
    // Coord is truncated first. With 10 columns at most, (3, 2) gives 3 + 2 × 10 = 23.
    return static_cast<int>(Coord.x) + static_cast<int>(Coord.y) * MazeManager::_maxMazeColumns;
}

std::string TileData::ToString() const {
    const std::string cell = UserMazeCellDto ? RecordModel::Dump(*UserMazeCellDto) : std::string("null");
    return "[TileData: Id=" + std::to_string(Id()) + ", UserMazeCellDto=" + cell + ", Coord=(" +
           MazeManager::VectorToKey(Coord) + "), IsPulsing=" + (IsPulsing ? "True" : "False") + "]";
}

}  // namespace Zidavo::Client
