// The recommended-card configuration on the wire: its five parts, the reply
// envelope and the integer-keyed entry of the fixed cards.
#include <string>

#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterRecommendedCardTypes(KeyRegistry& registry) {
    AddRecord<RecommendedCardConfigResponse>(registry, 617);
    AddRecord<Response<RecommendedCardConfigResponse>>(registry, 618);
    AddRecord<RecommendedCardDmsTowerConfigDto>(registry, 619);
    AddRecord<RecommendedCardFastPlayTiersConfigDto>(registry, 620);
    AddRecord<RecommendedCardGeneralConfigDto>(registry, 621);
    AddRecord<RecommendedCardTournamentConfigDto>(registry, 622);
    AddRecord<RecommendedCardWageringTiersConfigDto>(registry, 623);
    AddPair<int32_t, RecordModel::Text>(registry, 752);  // a fixed card's text may be absent
}

}  // namespace Zidavo::Client::Wire
