// The game-state area: a player's client game state with its rolls, the
// scoring category as a message of its own, and the stored twins of the turn
// in progress ("GameTurnDtos-v1.dat").
#include "records/game/RollCategory.h"
#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using namespace Zidavo::Client::LocalDtos;

void RegisterGameStateTypes(KeyRegistry& registry) {
    AddRecord<DieDto>(registry, 419);
    AddRecord<GameTurnDto>(registry, 420);
    AddRecord<RollDataDto>(registry, 421);
    AddRecord<TurnDataDto>(registry, 422);
    AddRecord<ClientGameState>(registry, 489);
    AddEnum<RollCategory>(registry, 523);
}

}  // namespace Zidavo::Client::Wire
