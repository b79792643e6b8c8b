// The chat of a game on the wire (messages, their replies and the bodies that
// fetch, send and mark them read), the realtime push notice with its type, and
// the avatar size as a root value, and the unread-message summary with its
// entry by buddy id.
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/tower/TowerGameModels.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;

void RegisterMessageTypes(KeyRegistry& registry) {
    AddRecord<MessageDto>(registry, 515);
    AddRecord<Response<MessageDto>>(registry, 516);
    AddRecord<MessageDtosResponse>(registry, 517);
    AddRecord<Response<MessageDtosResponse>>(registry, 518);
    AddRecord<DiceMessageDto>(registry, 529);
    AddRecord<MessageConversationRequest>(registry, 530);
    AddRecord<Duvevoze::Zidavo::Common::MessageCreateRequest>(registry, 531);
    AddRecord<MessagesUpdateRequest>(registry, 532);
    AddEnum<AvatarSize>(registry, 533);
    AddRecord<RemoteNotificationEvent>(registry, 582);
    AddRecord<Messaging::UnreadMessageSummaryDto>(registry, 680);
    AddPair<int32_t, Ptr<Messaging::UnreadMessageSummaryDto>>(registry, 745);
    AddEnum<PushMessageType>(registry, 751);
}

}  // namespace Zidavo::Client::Wire
