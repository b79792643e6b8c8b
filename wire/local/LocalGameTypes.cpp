// The client's own cached records of a game: the local (pass-and-play) game,
// the roll in progress and the last nudge; and the analytics user attributes. They never travel to the server; their files
// hold lists of them in the root-list form.
#include "records/competition/RankedPlayRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/local/DiskCacheRecords.h"
#include "records/local/GameNudgeStatus.h"
#include "records/local/LocalRecords.h"
#include "records/social/PresenceRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Zidavo::Client::LocalDtos;

void RegisterLocalGameTypes(KeyRegistry& registry) {
    // The texture disk cache's manifest.
    AddRecord<DiskLRUCacheCollection>(registry, 409);
    AddRecord<DiskLRUCacheEntry>(registry, 410);
    AddPair<std::string, Ptr<DiskLRUCacheEntry>>(registry, 742);
    AddRecord<::Zidavo::Client::GameNudgeStatus>(registry, 411);
    AddRecord<GameRollData>(registry, 412);
    AddRecord<LocalGameData>(registry, 413);
    AddRecord<UserAttributes>(registry, 416);
}

}  // namespace Zidavo::Client::Wire
