// The game-state area. Records join here once their fields carry wire
// numbers (Roll, ClientGameState, the rolls-container pair 748); a record
// registered with unnumbered fields would write empty messages.
#include "records/game/RollCategory.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;

void RegisterGameStateTypes(KeyRegistry& registry) { AddEnum<RollCategory>(registry, 523); }

}  // namespace Zidavo::Client::Wire
