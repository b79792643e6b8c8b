// Tournament seasons on the wire: the running seasons with what each is,
// the player's totals and all players' totals, and the envelope of
// "tournaments/me/seasons".
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::TournamentSeasons;

void RegisterTournamentSeasonTypes(KeyRegistry& registry) {
    AddRecord<TournamentSeasonCommunityDto>(registry, 304);
    AddRecord<TournamentSeasonDto>(registry, 305);
    AddRecord<TournamentSeasonInfoDto>(registry, 306);
    AddRecord<TournamentSeasonPlayerDto>(registry, 307);
    AddRecord<TournamentSeasonsResponse>(registry, 308);
    AddRecord<Response<TournamentSeasonsResponse>>(registry, 309);
}

}  // namespace Zidavo::Client::Wire
