// The club's chat and newsfeed on the wire: a chat message with its reply
// envelope, the new-message server event, and a newsfeed item whose kind is
// free text and whose parameters are text pairs (a value may be absent).
#include "records/clubs/ClubRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using Duvevoze::Common::Response;
using Duvevoze::Common::Modules::ClubChat::ClubChatDto;
using Duvevoze::Common::Modules::ClubChat::PusherEvents::ClubChatEvent;
using Duvevoze::Common::Modules::ClubNewsfeed::ClubNewsfeedItemDto;

void RegisterClubChatTypes(KeyRegistry& registry) {
    AddRecord<ClubNewsfeedItemDto>(registry, 384);
    AddRecord<ClubChatDto>(registry, 385);
    AddRecord<Response<ClubChatDto>>(registry, 386);
    AddRecord<ClubChatEvent>(registry, 387);
}

}  // namespace Zidavo::Client::Wire
