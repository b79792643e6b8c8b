// The club chat and newsfeed byte for byte through the model's dispatch: a
// chat message at its defaults (the zero date and the 0 written, the text
// absent), the chat event with no message or an empty one, a newsfeed item
// whose kind is any text and whose parameters may lack a value (key rules of
// the text-keyed map), exact types, and the chat envelope's success default.

#include <gtest/gtest.h>

#include <string>

#include "records/clubs/ClubRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::Response;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Common::Modules::ClubChat::ClubChatDto;
using Duvevoze::Common::Modules::ClubChat::PusherEvents::ClubChatEvent;
using Duvevoze::Common::Modules::ClubNewsfeed::ClubNewsfeedItemDto;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A chat message at its defaults: the zero date and player 0, no text.
#define BARE_CHAT "0A " MIN_DATE " 10 00"

struct SpecialChat : RecordModel::RecordOf<SpecialChat, ClubChatDto> {};

TEST(ClubChatWire, EveryTypeAnswersItsKey) {
    const std::pair<int, std::string> keys[] = {
        {384, "ClubNewsfeedItemDto"},
        {385, "ClubChatDto"},
        {386, "Response<ClubChatDto>"},
        {387, "ClubChatEvent"},
    };
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(key), name);
        EXPECT_NE(Zidavo::Client::Wire::KnownTypes().Find(key), nullptr);
    }
    EXPECT_EQ(Zidavo::Client::Serializers().GetKey<ClubChatEvent>(), 387);
}

TEST(ClubChatWire, ChatMessagesAndTheChatEvent) {
    CheckGolden({
        Golden<ClubChatDto>("at its defaults: the zero date and 0, no text", [](ClubChatDto&) {}, BARE_CHAT),
        Golden<ClubChatDto>("the date first, then the player and the text",
                            [](ClubChatDto& c) {
                                c.TimeStamp = Epoch(TimeSpan::TicksPerMillisecond);
                                c.PlayerId = 7;
                                c.Message = "hi";
                            },
                            "0A 04 08 02 10 04 10 07 1A 02 68 69"),
        Golden<ClubChatDto>("an empty text is written",
                            [](ClubChatDto& c) {
                                c.TimeStamp = Epoch();
                                c.Message = "";
                            },
                            "0A 00 10 00 1A 00"),
        Golden<ClubChatEvent>("no message: an empty event", [](ClubChatEvent&) {}, ""),
        Golden<ClubChatEvent>("a message at its defaults",
                              [](ClubChatEvent& e) { e.ChatMessage = Make<ClubChatDto>(); }, "0A 08 " BARE_CHAT),
        Golden<ClubChatEvent>("a message",
                              [](ClubChatEvent& e) {
                                  e.ChatMessage = Make<ClubChatDto>();
                                  e.ChatMessage->TimeStamp = Epoch(TimeSpan::TicksPerMillisecond);
                                  e.ChatMessage->PlayerId = 7;
                                  e.ChatMessage->Message = "hi";
                              },
                              "0A 0C 0A 04 08 02 10 04 10 07 1A 02 68 69"),
    });
    const auto bare = RootRead<ClubChatDto>(std::string(BARE_CHAT));
    EXPECT_EQ(bare->TimeStamp, DateTime::MinValue());
    EXPECT_FALSE(bare->Message.has_value());

    EXPECT_EQ(RootRead<ClubChatEvent>(ByteVector{})->ChatMessage, nullptr);
    // An empty field 1 is a message at its defaults.
    const auto empty = RootRead<ClubChatEvent>(std::string("0A 00"));
    ASSERT_NE(empty->ChatMessage, nullptr);
    EXPECT_EQ(empty->ChatMessage->TimeStamp, DateTime::MinValue());
    EXPECT_EQ(empty->ChatMessage->PlayerId, 0);
    EXPECT_FALSE(empty->ChatMessage->Message.has_value());
    // Read into an event that holds a message: the fields merge into it.
    auto held = Make<ClubChatEvent>();
    held->ChatMessage = Make<ClubChatDto>();
    held->ChatMessage->Message = "kept";
    const auto heldMessage = held->ChatMessage;
    RootRead<ClubChatEvent>(std::string("0A 02 10 09"), held);
    EXPECT_EQ(held->ChatMessage.get(), heldMessage.get());
    EXPECT_EQ(held->ChatMessage->PlayerId, 9);
    EXPECT_EQ(held->ChatMessage->Message, "kept");

    // Each layout takes its own exact type only.
    ClubChatEvent special;
    special.ChatMessage = Make<SpecialChat>();
    EXPECT_THROW(RootWrite(special), UnexpectedSubTypeException);
    EXPECT_THROW(Encode<ClubChatDto>(SpecialChat{}), UnexpectedSubTypeException);
    // A message cut short fails as a whole.
    EXPECT_THROW(RootRead<ClubChatEvent>(std::string("0A 08 0A 04 08 01")), ProtoException);
}

TEST(ClubChatWire, NewsfeedItemsKeepAnyKindAndAbsentValues) {
    auto params = [](std::initializer_list<std::pair<const std::string, RecordModel::Text>> pairs) {
        auto map = MakeMap<std::string, RecordModel::Text>();
        for (const auto& p : pairs) map->insert(p);
        return map;
    };
    CheckGolden({
        Golden<ClubNewsfeedItemDto>("at its defaults: the zero date", [](ClubNewsfeedItemDto&) {}, "12 " MIN_DATE),
        Golden<ClubNewsfeedItemDto>("an empty kind is written",
                                    [](ClubNewsfeedItemDto& n) { n.ItemType = ""; }, "12 " MIN_DATE " 1A 00"),
        Golden<ClubNewsfeedItemDto>("a kind of any text and two parameters",
                                    [&](ClubNewsfeedItemDto& n) {
                                        n.Id = "f";
                                        n.Timestamp = Epoch();
                                        n.ItemType = "MemberJoined";
                                        n.Params = params({{"k", "v"}, {"u", "5"}});
                                    },
                                    "0A 01 66 12 00 1A 0C 4D 65 6D 62 65 72 4A 6F 69 6E 65 64 "
                                    "22 06 0A 01 6B 12 01 76 22 06 0A 01 75 12 01 35"),
        Golden<ClubNewsfeedItemDto>("a parameter without a value: field 1 alone",
                                    [&](ClubNewsfeedItemDto& n) { n.Params = params({{"k", std::nullopt}}); },
                                    "12 " MIN_DATE " 22 03 0A 01 6B"),
        Golden<ClubNewsfeedItemDto>("an empty value is a value",
                                    [&](ClubNewsfeedItemDto& n) { n.Params = params({{"", ""}}); },
                                    "12 " MIN_DATE " 22 04 0A 00 12 00"),
    });
    const auto keyOnly = RootRead<ClubNewsfeedItemDto>(std::string("22 03 0A 01 6B"));
    ASSERT_NE(keyOnly->Params, nullptr);
    ASSERT_EQ(keyOnly->Params->count("k"), 1u);
    EXPECT_FALSE(keyOnly->Params->at("k").has_value());

    // An empty map writes no field 4 and reads back null.
    ClubNewsfeedItemDto empty;
    empty.Params = params({});
    EXPECT_EQ(ToHex(RootWrite(empty)), "12 " MIN_DATE);
    EXPECT_EQ(RootRead<ClubNewsfeedItemDto>(std::string("12 " MIN_DATE))->Params, nullptr);
    // Entries spread over the message join one map; a held map is used.
    const auto spread = RootRead<ClubNewsfeedItemDto>(std::string("22 03 0A 01 61 0A 01 66 22 03 0A 01 62"));
    EXPECT_EQ(spread->Params->size(), 2u);
    EXPECT_EQ(spread->Id, "f");
    auto held = Make<ClubNewsfeedItemDto>();
    held->Params = params({{"z", "1"}});
    const auto heldMap = held->Params;
    RootRead<ClubNewsfeedItemDto>(std::string("22 03 0A 01 61"), held);
    EXPECT_EQ(held->Params, heldMap);
    EXPECT_EQ(held->Params->size(), 2u);

    // A key repeated, or an entry without its key, fails the read.
    const char* bad[] = {
        "22 03 0A 01 6B 22 03 0A 01 6B",        // "k" twice
        "22 03 0A 01 6B 22 06 0A 01 6B 12 01 76",  // twice, the second with a value
        "22 03 12 01 76",                      // a value without its key
        "22 00",                               // an empty entry
    };
    for (const char* hex : bad) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(RootRead<ClubNewsfeedItemDto>(std::string(hex)), ProtoException);
    }
}

TEST(ClubChatWire, TheChatEnvelopeKeepsItsSuccessDefault) {
    CheckGolden({
        Golden<Response<ClubChatDto>>("no data", [](Response<ClubChatDto>&) {}, "10 01"),
        Golden<Response<ClubChatDto>>("a message at its defaults",
                                      [](Response<ClubChatDto>& r) { r.Data = Make<ClubChatDto>(); },
                                      "10 01 AA 06 08 " BARE_CHAT),
        Golden<Response<ClubChatDto>>("a failure writes its false", [](Response<ClubChatDto>& r) { r.IsSuccess = false; },
                                      "10 00"),
    });
    const auto noSuccessField = RootRead<Response<ClubChatDto>>(std::string("AA 06 02 10 03"));
    EXPECT_TRUE(noSuccessField->IsSuccess);
    EXPECT_EQ(noSuccessField->Data->PlayerId, 3);
    EXPECT_FALSE(RootRead<Response<ClubChatDto>>(std::string("10 00"))->IsSuccess);
    EXPECT_EQ(RootRead<Response<ClubChatDto>>(ByteVector{})->Data, nullptr);
}

}  // namespace
}  // namespace WireTest
