// Scratchers (scratch cards held as commodities) on the wire: the manifest
// that tells what redeeming each scratcher grants, the result of one
// redemption, and their two reply envelopes.
#include "records/envelope/Response.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterScratcherManifestTypes(KeyRegistry& registry) {
    AddRecord<RedeemScratcherResponse>(registry, 195);
    AddRecord<Response<RedeemScratcherResponse>>(registry, 196);
    AddRecord<ScratcherManifestResponse>(registry, 197);
    AddRecord<Response<ScratcherManifestResponse>>(registry, 198);
    // The manifest's entry (732, string to adjustment) is the store area's.
}

}  // namespace Zidavo::Client::Wire
