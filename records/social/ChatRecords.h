#pragma once
// The records of the platform's chat: messages and their attachments.

#include "records/envelope/Request.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// Who wrote a chat message: a user or the system.
DICE_ENUM(MessageType, int32_t, (User, 1), (System, 2))

// The sending state of a chat message.
DICE_ENUM(MessageStatus, int32_t, (Composing, 0), (Sending, 1), (Sent, 2), (Failed, 3))

// A file attached to a message.
struct Attachment : RecordOf<Attachment> {
    // Address of the file.
    Text Url;
    // Media type of the file.
    Text MimeType;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Url, 1),
            DICE_FIELD(MimeType, 2),
        };
    }
};

// A file to attach to a new message.
struct AttachmentCreateRequest : RecordOf<AttachmentCreateRequest> {
    // Content of the file in Base64.
    Text Base64Payload;
    // Media type of the file.
    Text MimeType;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Base64Payload, 1),
            DICE_FIELD(MimeType, 2),
        };
    }
};

// One chat message of a conversation.
struct Message : RecordOf<Message> {
    // The message's id.
    int64_t Id = 0;
    // Id of the conversation it belongs to.
    RecordModel::Text ConversationId;
    // The sender's user id.
    int32_t SenderUserId = 0;
    // Text of the message.
    RecordModel::Text Text;
    // Sent by a user or by the system.
    ::Duvevoze::Common::MessageType MessageType{};
    // When the message was sent.
    DateTime SentDate;
    // Attached file, or absent.
    Ptr<::Duvevoze::Common::Attachment> Attachment;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(ConversationId, 2),
            DICE_FIELD(SenderUserId, 3),
            DICE_FIELD(Text, 4),
            DICE_FIELD(MessageType, 5),
            DICE_FIELD(SentDate, 6),
            DICE_FIELD(Attachment, 7),
        };
    }
};

// Sends one chat message. (The game records have their own message request of the same name in
// Duvevoze::Zidavo::Common.)
struct MessageCreateRequest : RecordOf<MessageCreateRequest, Request> {
    // Id of the conversation.
    Text ConverationId;
    // The recipient's user id.
    int32_t RecipientUserId = 0;
    // Text of the message.
    Text Message;
    // File to attach, or absent.
    Ptr<AttachmentCreateRequest> Attachment;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ConverationId, 1),
            DICE_FIELD(RecipientUserId, 2),
            DICE_FIELD(Message, 3),
            DICE_FIELD(Attachment, 4),
        };
    }
};

}  // namespace Duvevoze::Common
