// Do-overs (triple replay): a player's status in a game, the request of a
// buddy game, and the server's limits and per-turn bookkeeping; the game's own
// commodities and their manifest.
#include "records/economy/CommodityRecords.h"
#include "records/envelope/Response.h"
#include "records/game/DoOverRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;

void RegisterDoOverTypes(KeyRegistry& registry) {
    AddRecord<DoOverConfig>(registry, 456);
    AddRecord<DoOverCost>(registry, 457);
    AddRecord<DoOverRequest>(registry, 458);
    AddRecord<DoOverState>(registry, 459);
    AddRecord<DoOverStatusModel>(registry, 460);
    AddRecord<DiceCommodityDto>(registry, 461);
    AddRecord<Duvevoze::Common::CommodityManifestResponse<DiceCommodityDto>>(registry, 462);
    AddRecord<Duvevoze::Common::Response<Duvevoze::Common::CommodityManifestResponse<DiceCommodityDto>>>(registry, 463);
    AddPair<std::string, Ptr<DiceCommodityDto>>(registry, 746);  // KeyValuePair<string,DiceCommodityDto>
}

}  // namespace Zidavo::Client::Wire
