// Player-versus-player wagering on the wire: the feature's configuration with
// its tiers, the buddies who can be challenged at one tier, one buddy's
// wagering status, and the user's standing carried unchecked.
#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterWageringTypes(KeyRegistry& registry) {
    AddRecord<PvPWageringBuddiesListResponse>(registry, 594);
    AddRecord<Response<PvPWageringBuddiesListResponse>>(registry, 595);
    AddRecord<PvPWageringBuddy>(registry, 596);
    AddRecord<PvPWageringBuddyStatusResponse>(registry, 597);
    AddRecord<Response<PvPWageringBuddyStatusResponse>>(registry, 598);
    AddRecord<PvPWageringConfigDto>(registry, 599);
    AddRecord<PvPWageringConfigResponse>(registry, 600);
    AddRecord<Response<PvPWageringConfigResponse>>(registry, 601);
    AddEnum<PvPWageringUserStatus>(registry, 603);
}

}  // namespace Zidavo::Client::Wire
