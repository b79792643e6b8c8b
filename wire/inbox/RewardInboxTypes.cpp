// The reward inbox on the wire, in both generations: the first (in use,
// "UnclaimedRewards-v3.dat" is one UnclaimedRewardsResponse as the root)
// with its numbered entry kinds, also as a root, and the second with the
// value-object kinds and line adjustments, with their envelopes.
#include "records/envelope/Response.h"
#include "records/rewards/RewardRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterRewardInboxTypes(KeyRegistry& registry) {
    AddRecord<RewardInboxEntryModel>(registry, 151);
    AddRecord<Response<RewardInboxEntryModel>>(registry, 152);
    AddEnum<RewardInboxItemType>(registry, 153);
    AddRecord<UnclaimedRewardsResponse>(registry, 158);
    AddRecord<Response<UnclaimedRewardsResponse>>(registry, 159);
    AddRecord<RewardInboxEntryDto>(registry, 190);
    AddRecord<Response<RewardInboxEntryDto>>(registry, 191);
    AddRecord<RewardInboxResponse>(registry, 193);
    AddRecord<Response<RewardInboxResponse>>(registry, 194);
}

}  // namespace Zidavo::Client::Wire
