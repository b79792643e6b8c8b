// Subscriptions on the wire: the subscriptions with their grants and
// manifest, a user's subscriptions, the grant result, their envelopes, the
// manifest's map entry and the two flag sets as roots (plain integers, any
// number passes).
//
// Not registered: the store receipt behind a user subscription, the trial
// eligibility reply with its envelope and its string-to-bool entry: their
// layout is not known, and numbers made up here could take fields the
// server means otherwise. A user subscription skips whatever the server
// sends in its fields 8 to 10 (the purchase record behind it).
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Subscriptions;

void RegisterSubscriptionTypes(KeyRegistry& registry) {
    AddRecord<GrantSubscriptionResultDto>(registry, 310);
    AddRecord<Response<GrantSubscriptionResultDto>>(registry, 311);
    AddRecord<SubscriptionDto>(registry, 312);
    AddRecord<SubscriptionGrantDto>(registry, 313);
    AddRecord<SubscriptionsManifest>(registry, 315);
    AddRecord<Response<SubscriptionsManifest>>(registry, 316);
    AddRecord<UserSubscriptionDto>(registry, 319);
    AddRecord<Response<ListOf<Ptr<UserSubscriptionDto>>>>(registry, 320);
    AddRecord<UserSubscriptionsDto>(registry, 321);
    AddRecord<Response<UserSubscriptionsDto>>(registry, 322);
    AddEnum<Enums::SubscriptionFlags>(registry, 402);
    AddEnum<Enums::SubscriptionGrantFlags>(registry, 403);
    AddPair<std::string, Ptr<SubscriptionDto>>(registry, 738);
}

}  // namespace Zidavo::Client::Wire
