// A Vuzo Vadevi game on the wire: the game against a tower's master with its
// two sides, score cards, turns and vanity items; the game reply; the requests
// that change the game (turn, rewind, reset, do-over, pay-ahead) and their
// replies.
#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/AchievementRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/pve/PvERecords.h"
#include "records/tower/TowerGameModels.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterDmsGameTypes(KeyRegistry& registry) {
    AddRecord<ClientGameStateModel>(registry, 534);
    AddRecord<DoOverMutateGameRequest>(registry, 543);
    AddRecord<EquippedVanityItemsModel>(registry, 544);
    AddRecord<FinalizeGameRequest>(registry, 545);
    AddRecord<FinalizeGameResponse>(registry, 546);
    AddRecord<Response<FinalizeGameResponse>>(registry, 547);
    AddRecord<GameChallengerModel>(registry, 548);
    AddRecord<GameModel>(registry, 549);
    AddRecord<GamePlayerModel>(registry, 550);
    AddRecord<GameResponse>(registry, 551);
    AddRecord<Response<GameResponse>>(registry, 552);
    AddRecord<GameStateModel>(registry, 553);
    AddRecord<PvETurnState>(registry, 557);
    AddRecord<MutateGameRequest>(registry, 559);
    AddRecord<MutateGameResponse>(registry, 560);
    AddRecord<Response<MutateGameResponse>>(registry, 561);
    AddRecord<PayAheadRequest>(registry, 562);
    AddRecord<PlayTurnRequest>(registry, 563);
    AddRecord<PlayTurnResponse>(registry, 564);
    AddRecord<Response<PlayTurnResponse>>(registry, 565);
    AddRecord<ResetExpirationRequest>(registry, 567);
    AddRecord<RewindGameRequest>(registry, 569);
    AddRecord<TurnModel>(registry, 581);
}

}  // namespace Zidavo::Client::Wire
