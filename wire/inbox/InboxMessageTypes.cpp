// The player's inbox as the inbox module sends it: reward messages with their
// line items, strict kind and display texts, mail messages with their action,
// and the envelope of the three lists (the deep-link message is the club
// notices' registration).
#include "records/envelope/Response.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Modules::Inbox;

void RegisterInboxMessageTypes(KeyRegistry& registry) {
    AddRecord<InboxResponse>(registry, 355);
    AddRecord<Response<InboxResponse>>(registry, 356);
    AddRecord<MailMessageDto>(registry, 357);
    AddRecord<RewardMessageDto>(registry, 358);
}

}  // namespace Zidavo::Client::Wire
