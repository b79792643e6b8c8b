// The tree climb on the wire: the trees with their milestone and timed
// rewards, the list, acknowledge and claim replies with their envelopes, and
// the finalized-game server event. The trees come from the server only; no
// file keeps them.
#include "records/envelope/Response.h"
#include "records/events/TreeClimbRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using Duvevoze::Common::Response;
using namespace Duvevoze::Zidavo::Common::TreeClimb;

void RegisterTreeClimbTypes(KeyRegistry& registry) {
    AddRecord<TreeClimbAcknowledgeResponse>(registry, 639);
    AddRecord<Response<TreeClimbAcknowledgeResponse>>(registry, 640);
    AddRecord<TreeClimbDto>(registry, 641);
    AddRecord<TreeClimbFixedRewardDto>(registry, 642);
    AddRecord<TreeClimbGameFinalizedEvent>(registry, 643);
    AddRecord<TreeClimbResponse>(registry, 644);
    AddRecord<Response<TreeClimbResponse>>(registry, 645);
    AddRecord<TreeClimbRewardResponse>(registry, 646);
    AddRecord<Response<TreeClimbRewardResponse>>(registry, 647);
    AddRecord<TreeClimbTimedRewardDto>(registry, 648);
}

}  // namespace Zidavo::Client::Wire
