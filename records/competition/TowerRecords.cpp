/*
 * Read-only lookups on tower records, plus the shared empty reward arrays; missing lists or status
 * give null, zero or false.
 */
#include "records/competition/TowerRecords.h"

namespace Duvevoze::Zidavo::Common {

// One shared empty array per record type, for the whole process.
const Array<Ptr<Duvevoze::Common::RewardModel>>& MasterChallengeModel::EmptyRewards() {
    static const Array<Ptr<Duvevoze::Common::RewardModel>> empty =
        RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>();
    return empty;
}

const Array<Ptr<Duvevoze::Common::RewardModel>>& TierModel::EmptyRewards() {
    static const Array<Ptr<Duvevoze::Common::RewardModel>> empty =
        RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>();
    return empty;
}

Ptr<TimedChestRewardModel> TowerModel::ChestScheduleInForce(DateTime now) const {
    if (!DynamicChestRewards) return nullptr;
    // The first match wins and nothing is sorted here, so the order of the list matters; a
    // schedule still applies at exactly its ValidUntil.
    for (const auto& schedule : *DynamicChestRewards)
        if (schedule && (!schedule->ValidUntil || *schedule->ValidUntil >= now)) return schedule;
    return nullptr;
}

int32_t TowerModel::MastersBelowTier(int32_t tierIndex) const {
    if (!Tiers) return 0;
    int32_t count = 0;
    // With tiers of 3 and 4 masters, index 1 gives 3, and index 2 or higher gives 7 because the
    // size check ends the loop.
    for (int32_t t = 0; t < tierIndex && t < static_cast<int32_t>(Tiers->size()); ++t) {
        const auto& tier = (*Tiers)[t];
        if (tier && tier->MasterChallenges) count += static_cast<int32_t>(tier->MasterChallenges->size());
    }
    return count;
}

bool TowerInfoModel::IsActive(DateTime now) const {
    if (!Status) return false;
    switch (Status->MasterChallengeStatus) {
        case Common::MasterChallengeStatus::NotStarted:
            // Unlike ValidUntil, the end is exclusive: at exactly EndDate the tower is no longer
            // active.
            return !Tower || !Tower->EndDate || now < *Tower->EndDate;
        case Common::MasterChallengeStatus::InProgress:
            return true;
        default:
            return false;
    }
}

std::pair<int32_t, int32_t> TowerInfoModel::CurrentMasterPosition() const {
    if (!Status) return {0, 0};
    // Tier index first, then challenge index, both zero-based.
    return {Status->TierIndex(), Status->MasterChallengeIndex()};
}

}  // namespace Duvevoze::Zidavo::Common
