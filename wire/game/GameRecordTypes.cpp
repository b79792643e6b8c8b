// The full game record with its players and last roll, and what it nests of
// its own: ranked-play antes, the gifts with their prize box, the wagering
// tier.
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameDto.h"
#include "records/gamestate/ClientGameState.h"
#include "records/economy/InventoryRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;

void RegisterGameRecordTypes(KeyRegistry& registry) {
    AddRecord<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>(registry, 335);
    AddRecord<Duvevoze::Common::PrizeBoxes::PrizeBoxDto>(registry, 336);
    AddRecord<GameDto>(registry, 508);
    AddRecord<LastRollDto>(registry, 514);
    AddRecord<PlayerDto>(registry, 519);
    AddRecord<PvPWageringTierDto>(registry, 602);
    AddRecord<RankedPlayAnteRewardData>(registry, 608);
    AddRecord<GiftingGame::GiftRewardDto>(registry, 696);
}

}  // namespace Zidavo::Client::Wire
