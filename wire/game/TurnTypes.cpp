// The records of one turn: the dice of a roll, the scored category, the turn
// stamp, the turn submission with its rolls map, a player's buffs in a turn,
// the gifting-game creation and a turn's game and player.
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/Roll.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;

void RegisterTurnTypes(KeyRegistry& registry) {
    AddRecord<Roll>(registry, 522);
    AddRecord<RollCategoryWithPoints>(registry, 524);
    AddRecord<Turn>(registry, 525);
    AddRecord<TurnCreateRequest>(registry, 526);
    AddRecord<UserTurnInfoDto>(registry, 527);
    AddRecord<DiceCreateGiftingGameRequest>(registry, 528);
    AddRecord<TurnState>(registry, 626);
    // The entry of both rolls maps (the turn request's and the game state's).
    AddPair<int32_t, List<Ptr<Roll>>>(registry, 748);
}

}  // namespace Zidavo::Client::Wire
