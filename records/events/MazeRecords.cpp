/*
 * Reads one cell of the player's maze by key; a cell made for an empty entry isn't stored in Map,
 * so changes to it are lost.
 */
#include "records/events/MazeRecords.h"

namespace Duvevoze::Zidavo::Common::Maze {

Ptr<UserMazeCellDto> MazeEventDto::CellAt(const std::string& key) const {
    if (!Map) return nullptr;
    const auto found = Map->find(key);
    if (found == Map->end()) return nullptr;
    if (found->second) return found->second;
    auto explored = RecordModel::Make<UserMazeCellDto>();
    explored->Status = MazeCellStatus::Explored;
    return explored;
}

}  // namespace Duvevoze::Zidavo::Common::Maze
