// Gachas on the wire: the offer with its optional end and countdown dates and
// its exchange cost (exactly a line item), the gacha loot (the prize-box loot
// fields 1 to 5, masked in memory, then its own 101 and 102), the list of
// offers, the rewards of a claim (granted line items) and the reply envelopes.
#include "records/envelope/Response.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common::Gacha;
using Duvevoze::Common::Response;

void RegisterGachaTypes(KeyRegistry& registry) {
    AddRecord<GachaClaimedResponse>(registry, 702);
    AddRecord<Response<GachaClaimedResponse>>(registry, 703);
    AddRecord<GachaDto>(registry, 704);
    AddRecord<Response<GachaDto>>(registry, 705);
    AddRecord<GachaListResponse>(registry, 706);
    AddRecord<Response<GachaListResponse>>(registry, 707);
    AddRecord<GachaLootDto>(registry, 708);
}

}  // namespace Zidavo::Client::Wire
