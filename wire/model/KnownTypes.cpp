// Every type this client has wire routines for, by key. Each area of the
// wire mapping adds its types in its own Register function. Four keys of the
// table have no routines, their layouts being known nowhere (the store
// receipt 314, the trial eligibility reply and its envelope 317 and 318, its
// string-to-bool entry 739): they answer "type not available" at the
// dispatch rather than bytes made up. [dc:wire-keys-without-layout]
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"
#include "wire/model/RecordCodec.h"

namespace Zidavo::Client::Wire {

const KeyRegistry& KnownTypes() {
    static const KeyRegistry registry = [] {
        KeyRegistry r;
        RegisterEnvelopeTypes(r);
        RegisterPlatformTypes(r);
        RegisterGameStateTypes(r);
        RegisterTurnTypes(r);
        RegisterGameCreationTypes(r);
        RegisterDoOverTypes(r);
        RegisterRankedPlayTypes(r);
        RegisterGameRecordTypes(r);
        RegisterLocalGameTypes(r);
        RegisterAchievementTypes(r);
        RegisterMessageTypes(r);
        RegisterRivalryTypes(r);
        RegisterGameListTypes(r);
        RegisterTowerTypes(r);
        RegisterDmsGameTypes(r);
        RegisterPvETypes(r);
        RegisterRecommendedCardTypes(r);
        RegisterStoreTypes(r);
        RegisterLeaderboardTypes(r);
        RegisterSocialTypes(r);
        RegisterAidTypes(r);
        RegisterSettingsTypes(r);
        RegisterWageringTypes(r);
        RegisterAlbumTypes(r);
        RegisterProfileTypes(r);
        RegisterScratcherTypes(r);
        RegisterGachaTypes(r);
        RegisterGiftingTypes(r);
        RegisterEventTypes(r);
        RegisterRewardInboxTypes(r);
        RegisterValueObjectTypes(r);
        RegisterTreeClimbTypes(r);
        RegisterMazeTypes(r);
        RegisterTournamentTypes(r);
        RegisterPrizeBoxAndChallengeTypes(r);
        RegisterTournamentSeasonTypes(r);
        RegisterSubscriptionTypes(r);
        RegisterClubNoticeTypes(r);
        RegisterClubTypes(r);
        RegisterClubChatTypes(r);
        RegisterConversationTypes(r);
        RegisterScratcherManifestTypes(r);
        RegisterLeaderboardQueryTypes(r);
        RegisterSitAndGoTypes(r);
        RegisterStatisticsTypes(r);
        RegisterInboxMessageTypes(r);
        RegisterBuffTypes(r);
        Codec::InstallCompiledCodecs();
        return r;
    }();
    return registry;
}

}  // namespace Zidavo::Client::Wire
