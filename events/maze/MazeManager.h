#pragma once
// The maze event's service. For now: its grid helpers, which turn cell keys,
// coordinates and list positions into each other (the service and the maze
// screen keep their tile lists so that list position = x + y × columns).

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "records/events/MazeUtility.h"

namespace Zidavo::Client {

class MazeManager {
public:
    using CellMap = Duvevoze::Zidavo::Common::Maze::MazeUtility::CellMap;

    // The most columns a maze may have; a tile's id is x + y × this.
    static constexpr int _maxMazeColumns = 1000;

    // Keys are parsed as MazeUtility::GetCoordinatesFromKey does, and fail as
    // it does: a malformed key never yields a cell.
    static Engine::Vec2 KeyToVector(std::string_view key);
    static int KeyToIndex(std::string_view key, int nbrOfColumns);
    // Each number in its shortest decimal form, whole numbers without a fraction.
    static std::string VectorToKey(Engine::Vec2 coordinates);
    static int VectorToIndex(Engine::Vec2 coordinates, int nbrOfColumns);
    static Engine::Vec2 IndexToVector(int index, int nbrOfColumns);
    // The largest column among the map's keys, plus one (0 + 1 for an empty map).
    static int GetNumberOfColumns(const CellMap& map);
};

}  // namespace Zidavo::Client
