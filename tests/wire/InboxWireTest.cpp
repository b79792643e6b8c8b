// The player's inbox byte for byte through the model's dispatch: reward and
// mail messages, the inbox reply and its envelope, with the rules the
// cross-check rows cannot show: the strict reward kind, the display texts'
// key rules and values without text, dates always written, lists absent
// rather than empty, exact types.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"
#include "wire/model/KnownTypes.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Modules::Inbox;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The zero date's marker, with its length.
#define MIN_DATE "04 08 01 10 0F"
// Eight bytes: tag 12 with the five of the date, then kind 0 in field 7. The inbox rows below put
// these strings behind hand-written lengths, so a change here must be matched by the 08 and 0E
// there.
constexpr const char* NewReward = "12 " MIN_DATE " 38 00";
// Fourteen bytes (0E): the timestamp in field 2, IsRead in field 6 and the expiration in field 10.
// A deeplink message has the same length but its second date is in field 8.
constexpr const char* NewMail = "12 " MIN_DATE " 30 00 52 " MIN_DATE;
constexpr const char* NewDeeplink = "12 " MIN_DATE " 30 00 42 " MIN_DATE;

// On the wire a line is its key in field 1 and its quantity in field 2: "c" and 2 give 0A 01 63 10
// 02, five bytes.
Ptr<LineItemAdjustmentDto> InboxWireLine(const char* key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

TEST(InboxWire, EveryKeyIsRegisteredUnderItsOwnName) {
    const auto& known = Zidavo::Client::Wire::KnownTypes();
    // The argument is an empty std::type_identity, which carries the type without building a
    // record. The two checks tie the type to its number and the number to its name, so a
    // registration moved by one place fails even if the numbers are still all in use.
    auto named = [&](auto tag, int key) {
        using T = typename decltype(tag)::type;
        EXPECT_EQ(known.KeyOf(typeid(T)), key) << RecordModel::ShortTypeNameOf<T>();
        EXPECT_EQ(RecordModel::ShortTypeNameOf<T>(), Zidavo::Client::Wire::KeyTypeName(key));
    };
    named(std::type_identity<InboxResponse>{}, 355);
    named(std::type_identity<Response<InboxResponse>>{}, 356);
    named(std::type_identity<MailMessageDto>{}, 357);
    named(std::type_identity<RewardMessageDto>{}, 358);
}

// protoc --encode=dice.wirecheck.RewardMessageDto / MailMessageDto (tests/wire/proto/inbox_check.proto).
TEST(InboxWire, MessagesWriteTheirDatesAndFlagsAlways) {
    // Each row runs in both directions, so its bytes must be what the writer gives and must also
    // survive a read and a second write.
    CheckGolden({
        Golden<RewardMessageDto>("a new reward message: the zero date and kind 0", [](auto&) {}, NewReward),
        Golden<RewardMessageDto>("every field",
                                 [](RewardMessageDto& m) {
                                     m.Id = "r";
                                     // The epoch is an empty date message, 12 00, whereas an unset
                                     // date is the six-byte form in NewReward. A zero length here
                                     // therefore stands for a real date, not a missing one.
                                     m.Timestamp = Epoch();
                                     m.Title = "t";
                                     m.Description = "d";
                                     m.ThumbnailUrl = "u";
                                     m.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({InboxWireLine("c", 2)});
                                     // The number of this member is 6, written as 38 06. It
                                     // follows the rewards and precedes the display details
                                     // because fields go out in the order of their numbers.
                                     m.ItemType = RewardInboxItemType::SitAndGo;
                                     m.DisplayDetails = MakeMap<std::string, Text>({{"k", "v"}});
                                 },
                                 "0A 01 72 12 00 1A 01 74 22 01 64 2A 01 75 32 05 0A 01 63 10 02 38 06 "
                                 "42 06 0A 01 6B 12 01 76"),
        Golden<RewardMessageDto>("the last kind, 25",
                                 [](RewardMessageDto& m) { m.ItemType = RewardInboxItemType::EndGameRewardV2; },
                                 "12 " MIN_DATE " 38 19"),
        Golden<RewardMessageDto>("a display text without a value: field 1 alone",
                                 [](RewardMessageDto& m) {
                                     // The entry shrinks from six bytes to three: the key's 0A 01
                                     // 6B stays and field 2 is left out, so the key survives the
                                     // round trip without a text.
                                     m.DisplayDetails = MakeMap<std::string, Text>({{"k", std::nullopt}});
                                 },
                                 "12 " MIN_DATE " 38 00 42 03 0A 01 6B"),
        Golden<MailMessageDto>("a new mail: both zero dates and IsRead false", [](auto&) {}, NewMail),
        Golden<MailMessageDto>("read, with a banner, a body and an action",
                               [](MailMessageDto& m) {
                                   m.Id = "m";
                                   m.Timestamp = Epoch();
                                   m.IsRead = true;
                                   m.BannerUrl = "b";
                                   m.Body = "x";
                                   // The action becomes field 9 with seven bytes: 0A 02 67 6F for
                                   // "go" and 12 01 6C for "l".
                                   m.Action = Make<CallToActionDto>();
                                   m.Action->Title = "go";
                                   m.Action->Link = "l";
                                   // One day after the epoch is 08 02, since the date's value is
                                   // zigzag encoded and 1 becomes 2. The unit does not appear
                                   // because days are its default.
                                   m.ExpirationDate = Epoch(TimeSpan::TicksPerDay);
                               },
                               "0A 01 6D 12 00 30 01 3A 01 62 42 01 78 4A 07 0A 02 67 6F 12 01 6C 52 02 08 02"),
        Golden<MailMessageDto>("an action without title or link: an empty field 9",
                               [](MailMessageDto& m) { m.Action = Make<CallToActionDto>(); },
                               "12 " MIN_DATE " 30 00 4A 00 52 " MIN_DATE),
    });

    // Absent fields read back as the constructor leaves them.
    auto reward = RootRead<RewardMessageDto>("");
    EXPECT_FALSE(reward->Id.has_value());
    // A missing date reads as the same value that the zero date's marker stands for, so a message
    // read from nothing is written again as NewReward.
    EXPECT_EQ(reward->Timestamp, DateTime());
    EXPECT_EQ(reward->Rewards, nullptr);
    EXPECT_EQ(reward->ItemType, RewardInboxItemType::Unknown);
    EXPECT_EQ(reward->DisplayDetails, nullptr);
    auto mail = RootRead<MailMessageDto>("");
    EXPECT_EQ(mail->Action, nullptr);
    EXPECT_FALSE(mail->IsRead);
    EXPECT_EQ(mail->ExpirationDate, DateTime());

    // An empty field 9 is an action of its own, with neither text.
    auto bare = RootRead<MailMessageDto>("4A 00");
    // Presence is decided by the tag, not by the length: a zero-length field 9 still creates the
    // action. The assertion must stop the test here, as the next lines dereference it.
    ASSERT_NE(bare->Action, nullptr);
    EXPECT_FALSE(bare->Action->Title.has_value());
    EXPECT_FALSE(bare->Action->Link.has_value());

    // Field 9 fills the action the mail holds; the rewards' elements are new records.
    auto held = Make<MailMessageDto>();
    held->Action = Make<CallToActionDto>();
    held->Action->Title = "kept";
    // The raw pointer serves for comparison alone. It shows that the reader filled the existing
    // action in place; equal texts could not tell that from a new action with the title copied
    // over.
    const auto* action = held->Action.get();
    // The bytes carry the link without a title, so "kept" can come from nowhere but the record
    // passed in.
    held = RootRead<MailMessageDto>("4A 03 12 01 6C", held);
    EXPECT_EQ(held->Action.get(), action);
    EXPECT_EQ(*held->Action->Title, "kept");
    EXPECT_EQ(*held->Action->Link, "l");
    // Two occurrences of field 6 make two elements. If the second were merged into the first, as
    // happens with the action, one line with key "b" would be left.
    auto two = RootRead<RewardMessageDto>("32 05 0A 01 61 10 01 32 05 0A 01 62 10 02");
    ASSERT_EQ(two->Rewards->size(), 2u);
    EXPECT_EQ(*two->Rewards->at(0)->CommodityKey(), "a");
    EXPECT_EQ(two->Rewards->at(1)->Quantity(), 2);
}

TEST(InboxWire, TheRewardKindIsStrictBothWays) {
    // Each member travels as its own number.
    for (const auto& entry : RecordModel::EnumEntries<RewardInboxItemType>()) {
        RewardMessageDto message;
        message.ItemType = entry.Value;
        // Raw is needed because RootWrite returns the message's bytes in a string, and the string
        // overload of RootRead would parse them as hex digits.
        const auto back = RootRead<RewardMessageDto>(Raw(RootWrite(message)));
        EXPECT_EQ(back->ItemType, entry.Value) << entry.Name;
    }
    // The count also guards the loop above, which would pass without checking anything if the enum
    // had no entries. A new member has to be reflected here and in the first refused value, 26.
    EXPECT_EQ(RecordModel::EnumEntries<RewardInboxItemType>().size(), 26u);

    RewardMessageDto beyond;
    // The members run from 0 to 25, so 26 and -1 are the nearest values outside on either side.
    beyond.ItemType = static_cast<RewardInboxItemType>(26);
    EXPECT_THROW(RootWrite(beyond), UndeclaredEnumValueException);
    beyond.ItemType = static_cast<RewardInboxItemType>(-1);
    EXPECT_THROW(RootWrite(beyond), UndeclaredEnumValueException);
    // The same two values from the reading side. 26 is 1A, and a negative enum is extended to 64
    // bits before it becomes a varint, hence nine FF bytes and a final 01.
    const struct {
        const char* name;
        const char* hex;
    } refused[] = {
        {"26", "38 1A"},
        {"-1 in ten bytes", "38 FF FF FF FF FF FF FF FF FF 01"},
    };
    for (const auto& c : refused)
        EXPECT_THROW(RootRead<RewardMessageDto>(c.hex), UndeclaredEnumValueException) << c.name;
}

TEST(InboxWire, DisplayTextsRefuseMissingAndRepeatedKeys) {
    // An entry without field 2 keeps its key with no text.
    auto none = RootRead<RewardMessageDto>("42 03 0A 01 6B");
    // The size is asserted first because at() throws for a key that is not there.
    ASSERT_EQ(none->DisplayDetails->size(), 1u);
    EXPECT_FALSE(none->DisplayDetails->at("k").has_value());
    // Fields other than 1 and 2 of an entry are skipped.
    EXPECT_EQ(*RootRead<RewardMessageDto>("42 08 18 05 0A 01 6B 12 01 76")->DisplayDetails->at("k"), "v");

    // In the last row "k" arrives first with "v" and then without a text. The second entry is an
    // error and does not replace the first, unlike the usual protobuf map rule where the last one
    // wins.
    const struct {
        const char* name;
        const char* hex;
    } refused[] = {
        {"an entry with field 2 only", "42 03 12 01 76"},
        {"an empty entry", "42 00"},
        {"a repeated key", "42 06 0A 01 6B 12 01 76 42 03 0A 01 6B"},
    };
    for (const auto& c : refused) EXPECT_THROW(RootRead<RewardMessageDto>(c.hex), SerializationException) << c.name;

    // An empty dictionary writes nothing and reads back absent.
    RewardMessageDto empty;
    // An empty container and a null one give the same bytes, so code that reads a message must
    // expect null where the sender had an empty dictionary or list.
    empty.DisplayDetails = MakeMap<std::string, Text>();
    empty.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>();
    EXPECT_EQ(ToHex(RootWrite(empty)), NewReward);
}

TEST(InboxWire, TheInboxKeepsItsThreeListsAbsentOrInOrder) {
    CheckGolden({
        Golden<InboxResponse>("three absent lists: an empty message", [](auto&) {}, ""),
        Golden<InboxResponse>("three empty lists write nothing either",
                              [](InboxResponse& r) {
                                  r.Rewards = MakeList<Ptr<RewardMessageDto>>();
                                  r.Mail = MakeList<Ptr<MailMessageDto>>();
                                  r.Deeplinks = MakeList<Ptr<DeeplinkMessageDto>>();
                              },
                              ""),
        Golden<InboxResponse>("one of each",
                              [](InboxResponse& r) {
                                  // The inbox puts rewards in field 1, mail in field 2 and
                                  // deeplinks in field 3, each element with its own tag and
                                  // length: 08 for the reward, 0E for the other two.
                                  r.Rewards = MakeList<Ptr<RewardMessageDto>>({Make<RewardMessageDto>()});
                                  r.Mail = MakeList<Ptr<MailMessageDto>>({Make<MailMessageDto>()});
                                  r.Deeplinks = MakeList<Ptr<DeeplinkMessageDto>>({Make<DeeplinkMessageDto>()});
                              },
                              std::string("0A 08 ") + NewReward + " 12 0E " + NewMail + " 1A 0E " + NewDeeplink),
    });
    auto empty = RootRead<InboxResponse>("");
    EXPECT_EQ(empty->Rewards, nullptr);
    EXPECT_EQ(empty->Mail, nullptr);
    EXPECT_EQ(empty->Deeplinks, nullptr);

    // Mail read in order, each a new record, appended to a list held.
    auto held = Make<InboxResponse>();
    held->Mail = MakeList<Ptr<MailMessageDto>>({Make<MailMessageDto>()});
    // Two mails of three bytes each, with ids "a" and "b", join the one already held. Repeated
    // fields add to a list given to the reader, so reusing an inbox for a second reply would keep
    // the old mail.
    held = RootRead<InboxResponse>("12 03 0A 01 61 12 03 0A 01 62", held);
    ASSERT_EQ(held->Mail->size(), 3u);
    EXPECT_FALSE(held->Mail->at(0)->Id.has_value());
    EXPECT_EQ(*held->Mail->at(1)->Id, "a");
    EXPECT_EQ(*held->Mail->at(2)->Id, "b");

    // A missing element of any of the four lists cannot be written.
    const struct {
        // Each case builds its record inside the function, so nothing runs until EXPECT_THROW
        // calls it. The last case puts a good line before the null, which shows that elements
        // after the first are checked too.
        const char* name;
        std::function<void()> write;
    } refused[] = {
        {"Rewards", [] { InboxResponse r; r.Rewards = MakeList<Ptr<RewardMessageDto>>({nullptr}); RootWrite(r); }},
        {"Mail", [] { InboxResponse r; r.Mail = MakeList<Ptr<MailMessageDto>>({nullptr}); RootWrite(r); }},
        {"Deeplinks", [] { InboxResponse r; r.Deeplinks = MakeList<Ptr<DeeplinkMessageDto>>({nullptr}); RootWrite(r); }},
        {"RewardMessageDto.Rewards",
         [] { RewardMessageDto m; m.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({InboxWireLine("a", 1), nullptr}); RootWrite(m); }},
    };
    for (const auto& c : refused) EXPECT_THROW(c.write(), NullReferenceException) << c.name;
}

TEST(InboxWire, ARewardTakesOnlyPlainLineItems) {
    RewardMessageDto message;
    // The granted line fits the list because it derives from the plain one, so the mismatch shows
    // up at run time, when the message is written.
    message.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
    EXPECT_THROW(RootWrite(message), UnexpectedSubTypeException);
    InboxResponse inbox;
    // The same message one level down: the check on line items must also hold when the reward is
    // written as an element of the inbox rather than as the root.
    inbox.Rewards = MakeList<Ptr<RewardMessageDto>>({Make<RewardMessageDto>(message)});
    EXPECT_THROW(RootWrite(inbox), UnexpectedSubTypeException);
}

TEST(InboxWire, TheEnvelopeCarriesTheInboxAtField101) {
    // Field 101 has the two-byte tag AA 06 (101 times 8 plus 2 is 810). With an empty inbox it is
    // followed by length 00, which keeps "no data" and "data with nothing in it" apart.
    CheckGolden({
        Golden<Response<InboxResponse>>("success without data", [](auto&) {}, "10 01"),
        Golden<Response<InboxResponse>>("a failure still carries field 2", [](auto& r) { r.IsSuccess = false; },
                                        "10 00"),
        Golden<Response<InboxResponse>>("an empty inbox", [](auto& r) { r.Data = Make<InboxResponse>(); },
                                        "10 01 AA 06 00"),
        Golden<Response<InboxResponse>>("an error and a trace",
                                        [](auto& r) {
                                            // Five bytes: 08 05 for the code and 10 90 03 for
                                            // status 400, which is 3 times 128 plus 16. The
                                            // missing message text writes nothing.
                                            r.Error = std::make_shared<const Error>(5, std::nullopt,
                                                                                    HttpStatusCode::BadRequest);
                                            r.IsSuccess = false;
                                            r.Trace = "t";
                                        },
                                        "0A 05 08 05 10 90 03 10 00 1A 01 74"),
    });
    // A body without field 2 is a success; without field 101 the data stays absent.
    auto bare = RootRead<Response<InboxResponse>>("1A 01 74");
    EXPECT_TRUE(bare->IsSuccess);
    EXPECT_EQ(bare->Data, nullptr);
    EXPECT_EQ(bare->Error, nullptr);
    // The lengths nest: the reward's eight bytes and their two-byte header make an inbox of ten,
    // 0A.
    auto full = RootRead<Response<InboxResponse>>(std::string("10 01 AA 06 0A 0A 08 ") + NewReward);
    ASSERT_NE(full->Data, nullptr);
    ASSERT_EQ(full->Data->Rewards->size(), 1u);
    EXPECT_EQ(full->Data->Mail, nullptr);
}

}  // namespace
}  // namespace WireTest
