// Tournaments on the wire: the full tournament record and its histories, the
// lobby's tournament model with its metadata, prize tiers and the player's
// state, the active-tournament list, tickets and the player's tournament
// record, results, infos, the entry, ticket and invitation bodies, and the
// six tournament enumerations as roots. The prize commodities and standings
// they nest are the leaderboards area's.
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/PresenceRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterTournamentTypes(KeyRegistry& registry) {
    AddRecord<ActiveTournamentV4PlayerModel>(registry, 210);
    AddRecord<CreateTournamentTicketRequest>(registry, 214);
    AddRecord<FinishedTournamentPlayerModel>(registry, 215);
    AddRecord<HistoryResponse>(registry, 216);
    AddEnum<PromoDisplayBehavior>(registry, 224);
    AddRecord<TournamentDto>(registry, 229);
    AddRecord<TournamentEntryRequest>(registry, 230);
    AddRecord<TournamentHistoryDto>(registry, 231);
    AddRecord<TournamentHistoryModel>(registry, 232);
    AddRecord<TournamentHistoryResponse>(registry, 233);
    AddRecord<Response<TournamentHistoryResponse>>(registry, 234);
    AddRecord<TournamentInfoDto>(registry, 235);
    AddRecord<TournamentInfoResponse>(registry, 236);
    AddRecord<TournamentInviteRequest>(registry, 237);
    AddRecord<TournamentMetadataModel>(registry, 238);
    AddRecord<TournamentModel>(registry, 239);
    AddRecord<Response<TournamentModel>>(registry, 240);
    AddRecord<TournamentPlayerDto>(registry, 241);
    AddEnum<TournamentPriceCategory>(registry, 242);
    AddEnum<TournamentPrizeCategory>(registry, 243);
    AddRecord<TournamentRankStanding>(registry, 244);
    AddRecord<TournamentRecordDto>(registry, 245);
    AddRecord<TournamentResponseModel>(registry, 246);
    AddRecord<Response<TournamentResponseModel>>(registry, 247);
    AddRecord<TournamentResultsDto>(registry, 248);
    AddRecord<TournamentsFilter>(registry, 249);
    AddRecord<TournamentsResponse>(registry, 250);
    AddEnum<TournamentStatus>(registry, 251);
    AddEnum<TournamentSubType>(registry, 252);
    AddRecord<TournamentTicketDto>(registry, 253);
    AddEnum<TournamentType>(registry, 254);
}

}  // namespace Zidavo::Client::Wire
