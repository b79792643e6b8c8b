#include "records/events/MazeRecords.h"

namespace Duvevoze::Zidavo::Common::Maze {

std::string MazeEventDto::CellKey(int32_t column, int32_t row) {
    return std::to_string(column) + "," + std::to_string(row);
}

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
