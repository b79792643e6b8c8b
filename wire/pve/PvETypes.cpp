// Player-versus-environment games on the wire: the game with its two sides,
// the game state, the three replies and the game status as a root value.
#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/AchievementRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/pve/PvERecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterPvETypes(KeyRegistry& registry) {
    AddRecord<PvEGameModel>(registry, 583);
    AddRecord<PvEGameResponse>(registry, 584);
    AddRecord<Response<PvEGameResponse>>(registry, 585);
    AddRecord<PvEGameStateModel>(registry, 586);
    AddEnum<PvEGameStatus>(registry, 587);
    AddRecord<PvEMutateGameResponse>(registry, 588);
    AddRecord<Response<PvEMutateGameResponse>>(registry, 589);
    AddRecord<PvEOpponentModel>(registry, 590);
    AddRecord<PvEPlayTurnResponse>(registry, 591);
    AddRecord<Response<PvEPlayTurnResponse>>(registry, 592);
    AddRecord<PvEPlayerModel>(registry, 593);
}

}  // namespace Zidavo::Client::Wire
