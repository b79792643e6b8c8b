/*
 * Turns the positional value list of an iOS game notification into message fields and renders push
 * messages and their received events as text. Values may be texts or numbers, so the constructor
 * reads each through TextOf or NumberOf, which accept both kinds.
 */
#include "gameplay/ports/PushMessageEvents.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "records/model/Enum.h"

namespace Zidavo::Client {

namespace {

std::string PushOr(const RecordModel::Text& text) { return text.value_or(""); }

// An unset map gives an empty text while a set but empty one gives "{}", so the two can be told
// apart in the output.
std::string ParamsText(const RecordModel::Map<std::string, std::string>& params) {
    if (!params) return "";
    std::string text = "{";
    // At the first entry the text is just "{", of size 1, so no comma is put before it; two
    // entries give "{a: 1, b: 2}".
    for (const auto& [key, value] : *params) text += (text.size() > 1 ? ", " : "") + key + ": " + value;
    return text + "}";
}

// A value as text (a number in decimal); none for an empty one.
std::optional<std::string> TextOf(const PushMessageiOSGameRemoteNotification::Value& value) {
    // A text is returned even when it is "", so none comes back only for a value that holds
    // neither a text nor a number.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return std::nullopt;
}

// A value as a number (a text read in decimal, whole); 0 otherwise.
std::int64_t NumberOf(const PushMessageiOSGameRemoteNotification::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    const auto* text = std::get_if<std::string>(&value);
    std::int64_t parsed = 0;
    if (!text) return 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // The whole text must be consumed: "12" gives 12, but "12a" stops at the "a" and gives 0. An
    // empty text, a leading space or plus sign, and a number too big for 64 bits give 0 too, so
    // callers cannot tell a bad value from a real 0.
    return error == std::errc() && end == text->data() + text->size() ? parsed : 0;
}

}  // namespace

PushMessageiOSGameRemoteNotification::PushMessageiOSGameRemoteNotification(const std::vector<Value>& values) {
    // A shorter list leaves every field at its default instead of filling some of them. This check
    // also keeps the fixed indexes below within bounds.
    if (values.size() < 5) return;
    Type = static_cast<Duvevoze::Zidavo::Common::PushMessageType>(NumberOf(values[0]));
    // Params is created only when there is an identifier to put in it, and otherwise stays as it
    // was.
    if (const auto guid = TextOf(values[1])) {
        Params = RecordModel::MakeMap<std::string, std::string>();
        (*Params)["NotificationGuid"] = *guid;
    }
    // A value from outside that is no 32-bit number reads as no recipient. [dc:ios-push-recipient-range]
    const std::int64_t recipient = NumberOf(values[2]);
    // The range is tested on the 64-bit value before narrowing: 2147483648 is one above INT32_MAX
    // and becomes 0, where the cast alone would give -2147483648.
    RecipientId = recipient < INT32_MIN || recipient > INT32_MAX ? 0 : static_cast<std::int32_t>(recipient);
    GameId = TextOf(values[3]);
}

// Unset texts print as nothing after their "=", so in this output a missing text and an empty one
// look the same.
std::string PushMessage::ToString() const {
    return "[PushMessage: GameId=" + PushOr(GameId) + ", Class=" + PushOr(Class) + ", Type=" + RecordModel::EnumToString(Type) +
           ", GameType=" + std::to_string(GameType) + ", RecipientId=" + std::to_string(RecipientId) + ", Text=" + PushOr(Text) +
           ", Timestamp=" + PushOr(Timestamp) + ", PromoId=" + std::to_string(PromoId) +
           ", PromoLaunchId=" + std::to_string(PromoLaunchId) + ", AndroidText=" + PushOr(AndroidText) +
           ", AndroidTitle=" + PushOr(AndroidTitle) + ", IOsText=" + PushOr(IOsText) + ", PushId=" + PushOr(PushId) +
           ", AndroidVariantId=" + std::to_string(AndroidVariantId) + ", IOsVariantId=" + std::to_string(IOsVariantId) +
           ", SilentNotification=" + (SilentNotification ? "True" : "False") + ", Params=" + ParamsText(Params) +
           ", Uuid=" + Uuid().value_or("") + "]";
}

std::string PushMessageReceivedEvent::ToString() const {
    // The message's own bracketed text is nested inside the event's brackets.
    return "[PushMessageReceivedEvent: Message=" + Message.ToString() + ", IsFromAppOpen=" +
           (IsFromAppOpen ? "True" : "False") + ", IsFromPusher=" + (IsFromPusher ? "True" : "False") + "]";
}

}  // namespace Zidavo::Client
