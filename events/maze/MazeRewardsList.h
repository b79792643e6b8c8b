#pragma once
// The list behind the maze screen's strip of reward cells: one entry per
// reward of the maze that is completed by collecting its pieces. An update
// takes the maze record's reward progress in; with reordering the rewards
// still incomplete come first, each group by the pieces it needs.
//
//   MazeRewardsList::Update(_rewardsList, *maze, hasCell, /*reorder=*/true);
//
// Entries are compared by their `Id` (the strip's collection keeps one cell
// per reward id).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/events/MazeRecords.h"
#include "ui/framework/bindings/collection/ElementComparer.h"

namespace Zidavo::Client {

struct MazeRewardsList {
    using Reward = std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto>;

    // For each entry of the record's reward progress (in its order): one whose
    // id has a registered cell replaces the list's first entry of the same
    // piece key (or is appended); any other replaces the entry of its id, or
    // is appended. An entry without a
    // piece cost is passed over. Nothing changes when the record has no
    // reward progress (false).
    static bool Update(std::vector<Reward>& list, const Duvevoze::Zidavo::Common::Maze::MazeEventDto& maze,
                       const std::function<bool(const std::string& rewardId)>& hasCell, bool reorder);

    // Stable: incomplete first, then by the pieces needed.
    static void Reorder(std::vector<Reward>& list);

    static bool IsComplete(const Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto& reward);

};

// The strip's collection comparer: two rewards are equal when their ids are;
// the hash is the id's, -1 for anything that is not a reward.
KivoGUI::ElementComparer UserMazeRewardProgressDtoComparer();

}  // namespace Zidavo::Client
