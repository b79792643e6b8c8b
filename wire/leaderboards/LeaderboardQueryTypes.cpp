// The two leaderboard request records on the wire: the query for one page of
// a leaderboard and the score filed under tags.
#include "records/competition/LeaderboardRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterLeaderboardQueryTypes(KeyRegistry& registry) {
    AddRecord<SimpleLeaderboardRequest>(registry, 156);
    AddRecord<TaggedScoreUpdateRequest>(registry, 157);
}

}  // namespace Zidavo::Client::Wire
