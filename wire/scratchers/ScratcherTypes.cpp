// Scratchers of the second version on the wire: the owned scratcher (a prize
// box with a reward level, its base fields 1 to 5 and its own 101 in one
// message), the scratcher type (the prize-box type fields 1 to 7, then 101 and
// 102; its loot is exactly the prize-box loot), the pages of scratchers, the
// redeem body, the legacy count, the obtained event and the reply envelopes
// (the plain prize-box envelope that answers a single and a legacy redeem is
// the prize boxes' own, in wire/rewards/).
#include "records/envelope/Response.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Common::Response;

void RegisterScratcherTypes(KeyRegistry& registry) {
    AddRecord<LegacyScratcherCountResponse>(registry, 649);
    AddRecord<Response<LegacyScratcherCountResponse>>(registry, 650);
    AddRecord<RedeemScratchersRequest>(registry, 651);
    AddRecord<ScratcherDto>(registry, 652);
    AddRecord<Response<ScratcherDto>>(registry, 653);
    AddRecord<ScratcherTypeDto>(registry, 654);
    AddRecord<Response<ScratcherTypeDto>>(registry, 655);
    AddRecord<ScratcherObtainedEvent>(registry, 656);
    AddRecord<ScratcherTypesResponse>(registry, 657);
    AddRecord<Response<ScratcherTypesResponse>>(registry, 658);
    AddRecord<ScratchersResponse>(registry, 659);
    AddRecord<Response<ScratchersResponse>>(registry, 660);
}

}  // namespace Zidavo::Client::Wire
