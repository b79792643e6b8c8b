// The bodies that create games: the base record, one request per kind of
// game and the older flat request; the development aid that plays a game out.
#include "records/competition/WageringRecords.h"
#include "records/game/GameCreateRequests.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;

void RegisterGameCreationTypes(KeyRegistry& registry) {
    AddRecord<AutoplayRequest>(registry, 487);
    AddRecord<DiceCreateGameRequestBase>(registry, 490);
    AddRecord<DiceCreatePhantomGameRequest>(registry, 491);
    AddRecord<DiceCreatePvPGameRequest>(registry, 492);
    AddRecord<DiceCreatePvPWageringGameRequest>(registry, 493);
    AddRecord<DiceCreateRandomGameRequest>(registry, 494);
    AddRecord<DiceCreateRankedGameRequest>(registry, 495);
    AddRecord<DiceCreateSitAndGoGameRequest>(registry, 496);
    AddRecord<DiceCreateTournamentGameRequest>(registry, 497);
    AddRecord<DiceGameCreateRequest>(registry, 498);
}

}  // namespace Zidavo::Client::Wire
