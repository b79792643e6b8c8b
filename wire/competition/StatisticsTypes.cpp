// Players' statistics and experience on the wire: the statistics of several
// users by id (one user's also the root of the device's per-user statistics
// file), the experience points and levels by id, one player's statistics of
// one game, the dated counters of a user and of a day, their map entries and
// the two reply envelopes.
#include "records/envelope/Response.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace RecordModel::Aliases;

void RegisterStatisticsTypes(KeyRegistry& registry) {
    AddRecord<PlayerSingleGameStats>(registry, 260);  // read only into a record its caller made
    AddRecord<StatsResponse>(registry, 261);
    AddRecord<UserDailyStats>(registry, 262);
    AddRecord<UsersStatsResponse>(registry, 263);
    AddRecord<Response<UsersStatsResponse>>(registry, 264);
    AddRecord<UserStats>(registry, 265);
    AddRecord<XpResponse>(registry, 266);
    AddRecord<Response<XpResponse>>(registry, 267);
    // 721 (int to int) is the platform area's, 730 (string to int) the rivalry area's.
    AddPair<std::string, List<int32_t>>(registry, 735);
    AddPair<std::string, int64_t>(registry, 736);
    AddPair<int32_t, Ptr<StatsResponse>>(registry, 737);
}

}  // namespace Zidavo::Client::Wire
