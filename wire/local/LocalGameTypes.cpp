// The client's own cached records of a game: the local (pass-and-play) game,
// the roll in progress and the last nudge, whose files hold lists of them in
// the root-list form; and the records cached one to a file: the analytics
// user attributes with their float entry, a user's XP, a tournament with its
// refresh time and grand-prize texts, and the developer tests' record. None
// of them travels to the server.
#include "records/competition/RankedPlayRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/local/ClientTournamentDto.h"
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
    AddPair<std::string, float>(registry, 743);
    AddRecord<XP>(registry, 417);
    AddRecord<TestDto>(registry, 415);
    // Written flat: the tournament's own fields 1 to 5, then 101 and 102.
    AddRecord<::ClientTournamentDto>(registry, 408);
}

}  // namespace Zidavo::Client::Wire
