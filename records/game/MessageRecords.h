#pragma once
// Chat messages of a conversation named by a game id, and their requests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/envelope/Request.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

struct MessageDto : RecordOf<MessageDto> {
    int64_t MessageId = 0;
    int32_t FromPlayerId = 0;
    bool IsSystem = false;
    RecordModel::Text Text;
    DateTime CreatedDate;
    int32_t ToPlayerId = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MessageId, 1), DICE_FIELD(FromPlayerId, 2), DICE_FIELD(IsSystem, 3),
            DICE_FIELD(Text, 4), DICE_FIELD(CreatedDate, 5), DICE_FIELD(ToPlayerId, 6),
        };
    }
};

// POST "messages/{0}" (the platform has a different record of the same name).
struct MessageCreateRequest : RecordOf<MessageCreateRequest, Duvevoze::Common::Request> {
    int32_t SenderPlayerId = 0;
    std::optional<int32_t> RecipientPlayerId;
    RecordModel::Text GameId;
    RecordModel::Text Message;
    bool IsSystem = false;  // not set by the client

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(SenderPlayerId, 1), DICE_FIELD(RecipientPlayerId, 2), DICE_FIELD(GameId, 3),
            DICE_FIELD(Message, 4), DICE_FIELD(IsSystem, 5),
        };
    }
};

// The question of a message fetch, sent as query parameters (one per present
// property, named like it).
struct MessageConversationRequest : RecordOf<MessageConversationRequest> {
    RecordModel::Text GameId;
    std::optional<int32_t> SenderUserId;
    std::optional<int32_t> RecipientUserId;
    std::optional<DateTime> BeforeDate;  // page back: messages older than this
    std::optional<int64_t> AfterId;      // messages newer than this id
    std::optional<bool> ClearUnreadCount;

    // The query parameters of the fetch: one per property holding a value, in
    // property order, named like it; integers in invariant decimal, the flag as
    // "True"/"False", BeforeDate as "ddd MMM d yyyy HH:mm:ss" (invariant).
    std::vector<std::pair<std::string, std::string>> ToQueryParameters() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GameId, 1), DICE_FIELD(SenderUserId, 2), DICE_FIELD(RecipientUserId, 3),
            DICE_FIELD(BeforeDate, 4), DICE_FIELD(AfterId, 5), DICE_FIELD(ClearUnreadCount, 6),
        };
    }
};

// PUT "messages/{0}": marks the conversation read.
struct MessagesUpdateRequest : RecordOf<MessagesUpdateRequest, Duvevoze::Common::Request> {
    RecordModel::Text GameId;
    std::optional<int32_t> UnreadCount;
    std::optional<DateTime> Cutoff;
    std::optional<int32_t> RecipientId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GameId, 1), DICE_FIELD(UnreadCount, 2), DICE_FIELD(Cutoff, 3), DICE_FIELD(RecipientId, 4),
        };
    }
};

struct MessageDtosResponse : RecordOf<MessageDtosResponse> {
    List<Ptr<MessageDto>> Messages;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Messages, 1)}; }
};

// An older message record the protocol model knows; not used by the client.
struct DiceMessageDto : RecordOf<DiceMessageDto> {
    int32_t Id = 0;
    DateTime Created;
    int32_t GameId = 0;
    RecordModel::Text Msg;
    int32_t PlayerId = 0;
    int32_t RecipientId = 0;
    bool IsSystem = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1), DICE_FIELD(Created, 2), DICE_FIELD(GameId, 3), DICE_FIELD(Msg, 4),
            DICE_FIELD(PlayerId, 5), DICE_FIELD(RecipientId, 6), DICE_FIELD(IsSystem, 7),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Zidavo::Common::Messaging {
using namespace RecordModel::Aliases;

struct UnreadMessageSummaryDto : RecordOf<UnreadMessageSummaryDto> {
    int32_t UnreadCount = 0;
    Text LastUnreadMessage;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(UnreadCount, 1), DICE_FIELD(LastUnreadMessage, 2)}; }
};

}  // namespace Duvevoze::Zidavo::Common::Messaging
