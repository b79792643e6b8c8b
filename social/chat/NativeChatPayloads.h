#pragma once
// The native chat screen's payloads: compact JSON objects (keys in a fixed
// order), as UTF-8 in standard Base64; and the screen's send callback,
// "{Base64 of the text},,{native message id}".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/values/DateTime.h"
#include "records/game/MessageRecords.h"

namespace Zidavo::Client::NativeChat {

std::string EncodeBase64(std::string_view bytes);
// None for text that is not strict Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

// "/Date({ms})/", whole milliseconds since 1970 (UTC for a date without a
// zone); 0 at or before that instant.
std::string JsonDate(const Duvevoze::Common::DateTime& date);

struct ConversationInfo {
    std::int32_t DeviceUserId = 0;
    std::optional<std::string> DeviceImageUrl;
    std::string RecipientUserId;
    std::optional<std::string> RecipientImageUrl;
    std::string RecipientName;
    bool IsRecipientBlocked = false;
};

// The JSON texts (before Base64).
std::string MessageJson(const Duvevoze::Zidavo::Common::MessageDto& message, const std::string& conversationId);
std::string ConversationJson(const ConversationInfo& info,
                             const std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto>>& messages);

// The send callback's text and native id; none when it is malformed.
std::optional<std::pair<std::string, std::string>> ParseSendCallback(std::string_view callback);

}  // namespace Zidavo::Client::NativeChat
