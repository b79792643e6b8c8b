// Do-overs (triple replay): a player's status in a game, the request of a
// buddy game, and the server's limits and per-turn bookkeeping.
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
}

}  // namespace Zidavo::Client::Wire
