// The native chat screen's payloads: compact JSON in a fixed key order,
// Base64 both ways, the ",," send callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "social/chat/NativeChatPayloads.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::MessageDto;
namespace NativeChat = Zidavo::Client::NativeChat;

// The sender is fixed at 7, which is the SenderUserId to expect in the JSON. The date is given in
// milliseconds since 1970, the same number that appears inside "/Date(...)/".
std::shared_ptr<MessageDto> Message(std::int64_t id, std::string text, std::int64_t ms) {
    auto message = std::make_shared<MessageDto>();
    message->MessageId = id;
    message->FromPlayerId = 7;
    message->Text = std::move(text);
    message->CreatedDate = DateTime::FromUnixMilliseconds(ms);
    return message;
}

TEST(NativeChatPayloads, AMessageKeepsItsKeyOrderAndItsDate) {
    // The whole string is compared, so the order of the keys counts as much as their values. The
    // conversation id is passed in as text and stays quoted, while the message and sender ids are
    // plain numbers.
    EXPECT_EQ(NativeChat::MessageJson(*Message(5, "Hi", 1000), "42"),
              R"({"Id":5,"ConversationId":"42","SenderUserId":7,"Text":"Hi","MessageType":1,"SentDate":"/Date(1000)/"})");
    // Times before 1970 are held at 0 and do not become a negative number.
    EXPECT_EQ(NativeChat::JsonDate(DateTime::FromUnixMilliseconds(-5)), "/Date(0)/") << "before 1970";
}

TEST(NativeChatPayloads, TextWithQuotesNewlinesAndMarkupIsPlainJson) {
    const std::string json = NativeChat::MessageJson(*Message(1, "say \"hi\"\n<b>", 0), "9");
    EXPECT_NE(json.find(R"("Text":"say \"hi\"\n<b>")"), std::string::npos) << json;
}

TEST(NativeChatPayloads, TheConversationComesWithTheRecipientAndEveryMessage) {
    // DeviceImageUrl is left unset on purpose of the expected text below, where it is written as
    // null and not dropped.
    NativeChat::ConversationInfo info;
    info.DeviceUserId = 3;
    info.RecipientUserId = "9";
    info.RecipientImageUrl = "https://pictures.example/9.png";
    info.RecipientName = "Sam";
    info.IsRecipientBlocked = true;
    const std::string json = NativeChat::ConversationJson(info, {Message(1, "a", 1000), Message(2, "b", 2000)});
    EXPECT_EQ(json.rfind(R"({"DeviceUserDtoId":3,"DeviceImageUrl":null,"RecipientUserId":"9",)"
                         R"("RecipientImageUrl":"https://pictures.example/9.png","RecipientName":"Sam",)"
                         R"("IsRecipientBlocked":true,"Messages":[{"Id":1,)",
                         0),
              0u)
        << json;
    // The messages carry no conversation id of their own; each is written with the recipient's id,
    // "9".
    EXPECT_NE(json.find(R"({"Id":2,"ConversationId":"9")"), std::string::npos);
}

TEST(NativeChatPayloads, Base64BothWays) {
    // The lengths 0 to 5 go through every padding: two signs for "H", one for "He" and "Hello",
    // none for "Hel". The empty text must come back as an empty string, which is not the same as
    // the empty optional of a failure.
    for (const std::string text : {"", "H", "He", "Hel", "Hello", "é<\n\""})
        EXPECT_EQ(NativeChat::DecodeBase64(NativeChat::EncodeBase64(text)), text) << text;
    EXPECT_EQ(NativeChat::EncodeBase64("Hello"), "SGVsbG8=");
    // In turn: padding left off, a character outside the alphabet, a padding sign in the middle of
    // a group, and padding before the last group.
    for (const char* bad : {"SGVsbG8", "SGV*bG8=", "S=Vs", "SG=sbG8="}) EXPECT_FALSE(NativeChat::DecodeBase64(bad)) << bad;
}

TEST(NativeChatPayloads, TheSendCallbackTable) {
    struct Case {
        std::string callback;
        std::optional<std::pair<std::string, std::string>> parsed;
    };
    // The text ends at the first ",," and the id at the next one, so "m-3,,x" gives "m-3". An
    // empty text is accepted as long as an id follows, whereas text that does not decode rejects
    // the whole callback.
    const std::vector<Case> cases = {
        {"SGVsbG8=,,m-1", std::make_pair(std::string("Hello"), std::string("m-1"))},
        {"SGVsbG8=,m-1", std::nullopt},          // no two adjacent commas
        {"SGVsbG8=", std::nullopt},              // no id
        {"not base64!,,m-1", std::nullopt},      // the text does not decode
        {",,m-2", std::make_pair(std::string(), std::string("m-2"))},
        {"SGVsbG8=,,m-3,,x", std::make_pair(std::string("Hello"), std::string("m-3"))},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeChat::ParseSendCallback(c.callback), c.parsed) << c.callback;
}

}  // namespace
