/*
 * Builds the texts sent to the native chat screen and reads the one it sends back. MessageJson and
 * ConversationJson both form a message through MessageObject, so it looks the same alone and in a
 * list; the caller then wraps the JSON with EncodeBase64. ParseSendCallback goes the other way,
 * cutting the callback apart and decoding its text. The functions share no changing state.
 */
#include "social/chat/NativeChatPayloads.h"

#include <nlohmann/json.hpp>

namespace Zidavo::Client::NativeChat {

namespace {

// A character's position is its 6-bit value, for encoding and decoding alike, so the order must
// not change.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    const auto at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

nlohmann::ordered_json MessageObject(const Duvevoze::Zidavo::Common::MessageDto& message, const std::string& conversationId) {
    // The ordered type keeps insertion order, so the order of these assignments is the order of
    // the keys in the output.
    nlohmann::ordered_json object;
    object["Id"] = message.MessageId;
    object["ConversationId"] = conversationId;
    object["SenderUserId"] = message.FromPlayerId;
    object["Text"] = message.Text.value_or("");
    object["MessageType"] = 1;
    object["SentDate"] = JsonDate(message.CreatedDate);
    return object;
}

nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// Invalid UTF-8 from outside is replaced, never thrown.
std::string Dump(const nlohmann::ordered_json& json) {
    // The -1 gives compact output without line breaks, and false leaves non-ASCII characters as
    // UTF-8 instead of escaping them.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 128 up from being sign-extended, which would set the higher
        // bits of n.
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += Alphabet[(n >> shift) & 63];
    }
    // One or two bytes are left over. "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Empty text decodes to an empty string, not to none.
std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the last group; elsewhere '=' is
            // refused like any character outside the alphabet.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            v[k] = ValueOf(c);
            if (v[k] < 0) return std::nullopt;
        }
        const unsigned n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>((n >> 16) & 255);
        // Each padding character takes one byte off the group: "TQ==" has two, so only the first
        // byte, "M", is written.
        if (padding < 2) out += static_cast<char>((n >> 8) & 255);
        if (padding < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

std::string JsonDate(const Duvevoze::Common::DateTime& date) {
    const std::int64_t ms = date.ToUnixMilliseconds();
    return "/Date(" + std::to_string(ms > 0 ? ms : 0) + ")/";
}

std::string MessageJson(const Duvevoze::Zidavo::Common::MessageDto& message, const std::string& conversationId) {
    return Dump(MessageObject(message, conversationId));
}

// Every message gets the recipient's user id as its ConversationId, the same id SendChatMessage
// gives a sent message. Null entries are left out.
std::string ConversationJson(const ConversationInfo& info,
                             const std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto>>& messages) {
    nlohmann::ordered_json object;
    object["DeviceUserDtoId"] = info.DeviceUserId;
    object["DeviceImageUrl"] = TextOrNull(info.DeviceImageUrl);
    object["RecipientUserId"] = info.RecipientUserId;
    object["RecipientImageUrl"] = TextOrNull(info.RecipientImageUrl);
    object["RecipientName"] = info.RecipientName;
    object["IsRecipientBlocked"] = info.IsRecipientBlocked;
    auto list = nlohmann::ordered_json::array();
    for (const auto& message : messages)
        if (message) list.push_back(MessageObject(*message, info.RecipientUserId));
    object["Messages"] = std::move(list);
    return Dump(object);
}

std::optional<std::pair<std::string, std::string>> ParseSendCallback(std::string_view callback) {
    // A comma is not a Base64 character, so the first ",," surely ends the text. "SGk=,,7,,x"
    // gives the text "Hi" and the id "7".
    const auto at = callback.find(",,");
    if (at == std::string_view::npos) return std::nullopt;
    auto text = DecodeBase64(callback.substr(0, at));
    if (!text) return std::nullopt;
    // The id is the part after the first ",," (a later ",," splits it further).
    std::string_view rest = callback.substr(at + 2);
    // With no further ",," next is npos, and substr takes the whole rest.
    const auto next = rest.find(",,");
    return std::make_pair(std::move(*text), std::string(rest.substr(0, next)));
}

}  // namespace Zidavo::Client::NativeChat
