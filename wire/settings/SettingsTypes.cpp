// The game's server settings, boss challenges (with the reply to a turn
// against a boss, whose null game states are skipped), daily team challenges and its
// buddy list on the wire: the settings reply, the boss challenges with the
// server's time and the root status value, the team challenge with its
// settings, contributors and start body, and the buddy list with rivalries
// and unread-message summaries by buddy id.
#include "records/competition/RivalryRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterSettingsTypes(KeyRegistry& registry) {
    AddRecord<GetSettingsResponse>(registry, 423);
    AddRecord<Response<GetSettingsResponse>>(registry, 424);
    AddRecord<BossChallengeDto>(registry, 425);
    AddEnum<BossChallengeGameStatus>(registry, 426);
    AddRecord<BossChallengeResponse>(registry, 427);
    AddRecord<Response<BossChallengeResponse>>(registry, 428);
    AddRecord<DiceBuddyListItemsResponse>(registry, 429);
    AddRecord<Response<DiceBuddyListItemsResponse>>(registry, 430);
    AddRecord<DailyTeamChallengeConfigDto>(registry, 431);
    AddRecord<DailyTeamChallengeContributorDto>(registry, 432);
    AddRecord<DailyTeamChallengeDto>(registry, 433);
    AddRecord<DailyTeamChallengeResponse>(registry, 434);
    AddRecord<Response<DailyTeamChallengeResponse>>(registry, 435);
    AddRecord<DailyTeamChallengeUnlockedEvent>(registry, 436);
    AddRecord<StartDailyTeamChallengeRequest>(registry, 437);
    AddPair<int32_t, Ptr<Rivalry::RivalryDto>>(registry, 744);
    AddRecord<Modules::BossChallengeTurnResponse>(registry, 716);
    AddRecord<Response<Modules::BossChallengeTurnResponse>>(registry, 717);
}

}  // namespace Zidavo::Client::Wire
