/*
 * Keeps a list of rewards in step with a maze event's progress records and puts it in display
 * order. `Update` replaces or appends entries and never removes one, then sorts if asked. The
 * comparer at the end matches rewards by id, so a fresh record of the same reward counts as the
 * same element.
 */
#include "events/maze/MazeRewardsList.h"

#include <algorithm>

#include "engine/Value.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto;

std::string MazeRewardsListPieceKey(const UserMazeRewardProgressDto& reward) {
    return reward.UnlockCost ? reward.UnlockCost->CommodityKey().value_or(std::string()) : std::string();
}

std::shared_ptr<UserMazeRewardProgressDto> MazeRewardsListRewardOf(const Engine::Value& value) {
    return value.TryAs<std::shared_ptr<UserMazeRewardProgressDto>>().value_or(nullptr);
}

}  // namespace

bool MazeRewardsList::Update(std::vector<Reward>& list, const Duvevoze::Zidavo::Common::Maze::MazeEventDto& maze,
                             const std::function<bool(const std::string& rewardId)>& hasCell, bool reorder) {
    // False means the event carried no progress and the list is untouched. True does not say that
    // anything changed.
    if (!maze.RewardProgress) return false;
    for (const auto& [id, entry] : *maze.RewardProgress) {
        // An entry without a piece cost has nothing to collect, and the strip
        // matches its cells by that cost's key. [dc:maze-strip-entry-without-cost]
        if (!entry || !entry->UnlockCost) continue;
        const std::string entryId = entry->Id.value_or(std::string());
        // A reward that has a cell is first sought by its piece key. If no entry matches, or
        // `hasCell` is empty, the search by id below decides.
        if (hasCell && hasCell(entryId)) {
            const std::string key = MazeRewardsListPieceKey(*entry);
            const auto same = std::find_if(list.begin(), list.end(), [&key](const Reward& held) {
                return held && MazeRewardsListPieceKey(*held) == key;
            });
            if (same != list.end()) {
                *same = entry;
                continue;
            }
        }
        // An entry already listed (its cell not made yet) is replaced, never
        // listed twice. [dc:maze-strip-no-duplicates]
        const auto listed = std::find_if(list.begin(), list.end(), [&entryId](const Reward& held) {
            return held && held->Id.value_or(std::string()) == entryId;
        });
        if (listed != list.end()) *listed = entry;
        else list.push_back(entry);
    }
    if (reorder) Reorder(list);
    return true;
}

bool MazeRewardsList::IsComplete(const UserMazeRewardProgressDto& reward) {
    // A reward without a cost is not complete here, unlike in `MazeRewardProgress::Of`, where it
    // gets a fill of 1.
    return reward.UnlockCost && reward.UnlockCostOwned == reward.UnlockCost->Quantity();
}

void MazeRewardsList::Reorder(std::vector<Reward>& list) {
    // Incomplete rewards come first, then fewer needed pieces; ties keep their order. Complete 10,
    // incomplete 8, complete 3 and incomplete 5 become 5, 8, 3, 10. A null entry counts as
    // incomplete with 0 needed.
    std::stable_sort(list.begin(), list.end(), [](const Reward& a, const Reward& b) {
        const bool aComplete = a && IsComplete(*a);
        const bool bComplete = b && IsComplete(*b);
        if (aComplete != bComplete) return !aComplete;
        const int aNeeded = a && a->UnlockCost ? a->UnlockCost->Quantity() : 0;
        const int bNeeded = b && b->UnlockCost ? b->UnlockCost->Quantity() : 0;
        return aNeeded < bNeeded;
    });
}

KivoGUI::ElementComparer UserMazeRewardProgressDtoComparer() {
    return {[](const Engine::Value& a, const Engine::Value& b) {
                const auto first = MazeRewardsListRewardOf(a);
                const auto second = MazeRewardsListRewardOf(b);
                return first && second && first->Id == second->Id;
            },
            [](const Engine::Value& v) {
                const auto reward = MazeRewardsListRewardOf(v);
                // Values that hold no reward share one hash but never compare equal, not even to
                // themselves.
                if (!reward) return static_cast<std::size_t>(-1);
                return std::hash<std::string>()(reward->Id.value_or(std::string()));
            }};
}

}  // namespace Zidavo::Client
