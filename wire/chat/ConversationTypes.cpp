// Conversations between users on the wire: messages with their attachment, the
// body that posts a message (with a file carried inline as Base64 text), the
// two reply envelopes, and the message status, message kind and phantom-user
// kind as root values. The game chat has its own records (MessageTypes.cpp).
#include "records/envelope/Response.h"
#include "records/game/GameEnums.h"
#include "records/social/ChatRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace RecordModel::Aliases;
using RecordModel::ListOf;

void RegisterConversationTypes(KeyRegistry& registry) {
    AddRecord<Attachment>(registry, 181);
    AddRecord<AttachmentCreateRequest>(registry, 182);
    AddRecord<Message>(registry, 183);
    AddRecord<Response<ListOf<Ptr<Message>>>>(registry, 184);
    AddRecord<Response<Message>>(registry, 185);
    AddRecord<Duvevoze::Common::MessageCreateRequest>(registry, 186);
    AddEnum<MessageStatus>(registry, 187);
    AddEnum<MessageType>(registry, 188);
    AddEnum<PhantomUserType>(registry, 189);  // passes any number through
}

}  // namespace Zidavo::Client::Wire
