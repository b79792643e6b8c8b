// The gifting game on the wire: the server event that offers a gift of a
// duplicate item, and the suggested recipients of a gift (each exactly a
// platform user with a count of games played and whether the item is owned)
// with their reply envelope.
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common::GiftingGame;
using Duvevoze::Common::Response;

void RegisterGiftingTypes(KeyRegistry& registry) {
    AddRecord<GiftingGameAvailableEvent>(registry, 697);
    AddRecord<SuggestedGiftingGameUserDto>(registry, 699);
    AddRecord<SuggestedGiftingGameUsersResponse>(registry, 700);
    AddRecord<Response<SuggestedGiftingGameUsersResponse>>(registry, 701);
}

}  // namespace Zidavo::Client::Wire
