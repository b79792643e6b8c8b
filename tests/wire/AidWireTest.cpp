// Aid between social-network friends, byte for byte: the send and accept
// bodies, the recorded requests, the accept results by request id, the inbox
// entries with their own field 101, and the strict request type.

#include <gtest/gtest.h>

#include "records/aid/AidRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::InvitableFriendDto;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// The two bodies treat absence differently. The variant id in field 3 is a plain number and goes
// out as 18 00 when untouched, whereas ids that are not set leave no bytes at all.
TEST(AidWire, SendAndAcceptBodies) {
    CheckGolden({
        Golden<AidRequestCreatedRequest>("no ids, no variant: field 3 = 0 alone", [](AidRequestCreatedRequest&) {},
                                         "18 00"),
        Golden<AidRequestCreatedRequest>("request id set", [](AidRequestCreatedRequest& r) { r.RequestId = "r9"; },
                                         "0A 02 72 39 18 00"),
        Golden<AidRequestCreatedRequest>("recipients one field each",
                                         [](AidRequestCreatedRequest& r) {
                                             // An array has no wrapper on the wire: both
                                             // recipients get a tag and length of their own, 12 01
                                             // 61 and 12 01 62, in array order.
                                             r.FacebookUserIds = RecordModel::MakeArray<std::string>({"a", "b"});
                                             r.ContentVariantId = 3;
                                         },
                                         "12 01 61 12 01 62 18 03"),
        Golden<AcceptAidRequest>("no ids", [](AcceptAidRequest&) {}, ""),
        Golden<AcceptAidRequest>("two ids",
                                 [](AcceptAidRequest& r) { r.RequestIds = RecordModel::MakeArray<std::string>({"a", "b"}); },
                                 "0A 01 61 0A 01 62"),
    });
    // Ids read are added after the ones the body already holds.
    auto held = Make<AcceptAidRequest>();
    // "x" is put in place first so that the result shows whether a read adds to the ids or
    // replaces them.
    held->RequestIds = RecordModel::MakeArray<std::string>({"x"});
    auto merged = RootRead<AcceptAidRequest>("0A 01 61 0A 01 62", held);
    // The vector below is built from iterators of this pointer, so a null must stop the test here.
    ASSERT_NE(merged->RequestIds, nullptr);
    EXPECT_EQ(std::vector<std::string>(merged->RequestIds->begin(), merged->RequestIds->end()),
              (std::vector<std::string>{"x", "a", "b"}));
    // An empty array writes nothing and reads back absent.
    AcceptAidRequest empty;
    // The array exists but has no elements, a state the wire cannot express; after a round trip
    // the caller has to expect null instead.
    empty.RequestIds = RecordModel::MakeArray<std::string>({});
    EXPECT_EQ(Encode(empty), "");
    EXPECT_EQ(Decode<AcceptAidRequest>(ByteVector{})->RequestIds, nullptr);
}

// Fields 3 and 6 are written even at zero. Field 5, the active timestamp, is optional and shows up
// only when it holds a value.
TEST(AidWire, RecordedRequestWritesItsNumbersAlways) {
    CheckGolden({
        Golden<FacebookClientRequest>("fresh: fields 3 and 6", [](FacebookClientRequest&) {}, "18 00 30 00"),
        Golden<FacebookClientRequest>("active 0, negative time in ten bytes",
                                      [](FacebookClientRequest& r) {
                                          r.FacebookRequestId = "f";
                                          // Zero is a set value here and produces 28 00, so a test
                                          // for nonzero in the writer would break this row.
                                          r.ActiveTimestamp = 0;
                                          // Minus one is written as its 64-bit pattern, nine FF
                                          // bytes and a final 01.
                                          r.Timestamp = -1;
                                      },
                                      "0A 01 66 18 00 28 00 30 FF FF FF FF FF FF FF FF FF 01"),
        Golden<FacebookClientRequestsResponse>("no requests", [](FacebookClientRequestsResponse&) {}, ""),
    });
    // The same bytes as a fresh record, without field 5: the reader must leave the optional empty
    // rather than fill in 0.
    EXPECT_FALSE(Decode<FacebookClientRequest>(Hex("18 00 30 00"))->ActiveTimestamp.has_value());
}

// Rewards and Results are created together with their records, so reading zero bytes leaves them
// empty but not null. The ids of AcceptAidRequest behave the other way and read back as null.
// Callers rely on this when they add to Rewards or Results without creating them first.
TEST(AidWire, AcceptResultsKeepTheirConstructorDefaults) {
    auto result = Decode<AcceptAidResult>(ByteVector{});
    ASSERT_NE(result->Rewards, nullptr);
    EXPECT_TRUE(result->Rewards->empty());
    EXPECT_EQ(Encode(AcceptAidResult{}), "");

    // The map of results follows the same rule one level up.
    auto results = Decode<AcceptAidResults>(ByteVector{});
    ASSERT_NE(results->Results, nullptr);
    EXPECT_TRUE(results->Results->empty());

    // An entry with a key and a result; one without field 2 maps its key to no result.
    auto two = Decode<AcceptAidResults>(Hex("0A 05 0A 01 61 12 00 0A 03 0A 01 62"));
    // The first entry has five bytes, key "a" and 12 00, an empty result. The second has three,
    // key "b" alone. Both count as entries.
    ASSERT_EQ(two->Results->size(), 2u);
    // A present but empty result gives a real record with its own empty reward list, unlike the
    // null stored under "b".
    ASSERT_NE(two->Results->at("a"), nullptr);
    EXPECT_TRUE(two->Results->at("a")->Rewards->empty());
    EXPECT_EQ(two->Results->at("b"), nullptr);
    // Writing keeps the two cases apart: the null result leaves field 2 out, the empty one writes
    // 12 00. Creating a record for "b" on read would change these bytes.
    EXPECT_EQ(ToHex(Encode(*two)), "0A 05 0A 01 61 12 00 0A 03 0A 01 62");

    // The same key twice, and an entry without key, fail the read.
    EXPECT_THROW(Decode<AcceptAidResults>(Hex("0A 03 0A 01 61 0A 03 0A 01 61")), ProtoException);
    // The entry holds field 2 only. A text key has no fallback in this map, whereas the
    // number-keyed map of AchievementsProgressEvent files such an entry under 0.
    EXPECT_THROW(Decode<AcceptAidResults>(Hex("0A 02 12 00")), SerializationException);
}

// The base's fields and the derived record's field sit side by side in one flat message. AA 06 is
// field 101 with a length. Both derived types use that number, for a user id in one and an invite
// token in the other, so the bytes alone don't tell which type was written.
TEST(AidWire, InboxEntriesAreOneMessageWithTheirOwnField) {
    CheckGolden({
        Golden<AidInboxEntry>("gift from a player",
                              [](AidInboxEntry& e) {
                                  e.FacebookRequestId = "r";
                                  e.Type = FacebookRequestType::SendAid;
                                  e.FriendFacebookUserId = "u";
                              },
                              "0A 01 72 10 02 AA 06 01 75"),
        Golden<InvitableAidInboxEntry>("ask from an invitable friend",
                                       [](InvitableAidInboxEntry& e) {
                                           // The type has to be set even in a row about another
                                           // field, because its initial 0 is refused on write. The
                                           // request id is left unset and leaves no trace.
                                           e.Type = FacebookRequestType::RequestAid;
                                           e.FriendFacebookInviteToken = "t";
                                       },
                                       "10 01 AA 06 01 74"),
        Golden<BaseAidInboxEntry>("the base alone", [](BaseAidInboxEntry& e) { e.Type = FacebookRequestType::SendAid; },
                                  "10 02"),
    });
    // Field 101 before field 1, and an unassigned field 50 skipped.
    auto entry = Decode<AidInboxEntry>(Hex("AA 06 01 75 90 03 07 0A 01 72 10 02"));
    // Fields may arrive in any order, and 90 03 07 (field 50, value 7) is stepped over without
    // disturbing what follows.
    EXPECT_EQ(entry->FriendFacebookUserId, std::optional<std::string>("u"));
    EXPECT_EQ(entry->FacebookRequestId, std::optional<std::string>("r"));
    // Writing restores number order, and the skipped field 50 is not kept: the ten bytes that come
    // out hold only fields 1, 2 and 101.
    EXPECT_EQ(ToHex(Encode(*entry)), "0A 01 72 10 02 AA 06 01 75");
}

TEST(AidWire, RequestTypeIsStrict) {
    // Never set (0), and 3, fail on write and on read.
    EXPECT_THROW(Encode(AidInboxEntry{}), UndeclaredEnumValueException);
    AidInboxEntry three;
    // Three lies just past the two values used in this file, 1 for RequestAid and 2 for SendAid;
    // zero lies just before them.
    three.Type = static_cast<FacebookRequestType>(3);
    EXPECT_THROW(Encode(three), UndeclaredEnumValueException);
    // An explicit 10 00 is refused too, so a sender can't pass the initial value through by
    // writing it out.
    EXPECT_THROW(Decode<AidInboxEntry>(Hex("10 00")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<InvitableAidInboxEntry>(Hex("10 03")), UndeclaredEnumValueException);
    // As a root the type is field 1, so its tag is 08 and not the 10 it has inside an entry. The
    // check on values is the same.
    EXPECT_EQ(ToHex(EncodeRoot(FacebookRequestType::SendAid)), "08 02");
    EXPECT_EQ(DecodeRoot<FacebookRequestType>("08 01"), FacebookRequestType::RequestAid);
    EXPECT_THROW(DecodeRoot<FacebookRequestType>("08 03"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<FacebookRequestType>("08 00"), UndeclaredEnumValueException);
}

// A null in a list of records stops the write with an exception; it is neither skipped nor written
// as an empty item. Whoever fills these lists has to leave nulls out.
TEST(AidWire, NullElementsOfRecordListsFail) {
    AidInboxResponse inbox;
    inbox.AidReceived = RecordModel::MakeList<Ptr<AidInboxEntry>>({nullptr});
    EXPECT_THROW(Encode(inbox), NullReferenceException);
    AcceptAidResult result;
    // No list is created first, because the result's constructor already made one.
    result.Rewards->push_back(nullptr);
    EXPECT_THROW(Encode(result), NullReferenceException);
}

// The envelope rows open with 10 01 though no setter touches that field, then carry the payload in
// field 101 behind its length. An inner length counts toward the outer ones, so a change in a
// nested record shifts several bytes.
TEST(AidWire, RootsThroughTheirKeys) {
    CheckGolden({
        Golden<Response<AidInboxResponse>>(
            "inbox reply",
            [](Response<AidInboxResponse>& r) {
                r.Data = Make<AidInboxResponse>();
                auto entry = Make<InvitableAidInboxEntry>();
                // Without a type this entry could not be written at all, even deep inside a reply.
                // With it the entry is 10 01, the list item 1A 02 10 01, and the payload length
                // 04.
                entry->Type = FacebookRequestType::RequestAid;
                r.Data->InvitableAidRequested = RecordModel::MakeList<Ptr<InvitableAidInboxEntry>>({entry});
            },
            "10 01 AA 06 04 1A 02 10 01"),
        Golden<Response<AcceptAidResults>>(
            "accept reply with one result",
            [](Response<AcceptAidResults>& r) {
                r.Data = Make<AcceptAidResults>();
                auto result = Make<AcceptAidResult>();
                // Lengths from the inside out: the fresh request is 18 00 30 00, four bytes; the
                // result 12 04 plus those, six; the map entry 0A 01 61 12 06 plus those, eleven
                // (0B); the payload thirteen (0D). The empty reward list adds nothing.
                result->Request = Make<FacebookClientRequest>();
                r.Data->Results->emplace("a", result);
            },
            "10 01 AA 06 0D 0A 0B 0A 01 61 12 06 12 04 18 00 30 00"),
        Golden<Response<AidSentResponse>>("sent reply, empty", [](Response<AidSentResponse>& r) {
            // A payload with no content is still a payload: the field is written with length 0.
            r.Data = Make<AidSentResponse>();
        }, "10 01 AA 06 00"),
        Golden<Response<AidSuggestionsResponse>>(
            "suggestions reply",
            [](Response<AidSuggestionsResponse>& r) {
                r.Data = Make<AidSuggestionsResponse>();
                auto friendDto = Make<InvitableFriendDto>();
                friendDto->Name = "n";
                // Field 2 occurs at two levels in 12 03 12 01 6E: the outer one is the list item,
                // the inner one the friend's name.
                r.Data->InvitableSuggestions = RecordModel::MakeList<Ptr<InvitableFriendDto>>({friendDto});
            },
            "10 01 AA 06 05 12 03 12 01 6E"),
        Golden<Response<FacebookClientRequestsResponse>>(
            "send reply",
            [](Response<FacebookClientRequestsResponse>& r) {
                r.Data = Make<FacebookClientRequestsResponse>();
                r.Data->Requests = RecordModel::MakeList<Ptr<FacebookClientRequest>>({Make<FacebookClientRequest>()});
            },
            "10 01 AA 06 06 0A 04 18 00 30 00"),
        Golden<InvitableFriendDto>("invitable friend, no incentives", [](InvitableFriendDto&) {}, ""),
    });
    // Unlike the rewards of an accept result, the incentives have no list ready after an empty
    // read, so check for null before walking them.
    EXPECT_EQ(Decode<InvitableFriendDto>(ByteVector{})->Incentives, nullptr);
}

}  // namespace
}  // namespace WireTest
