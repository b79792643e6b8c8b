// Conversations, scratchers, the leaderboard requests, sit-and-go and the
// statistics replies, byte for byte: what is always written and what only when
// set, strict and pass-through enumerations, lists and maps that a read leaves
// unset, the map entries of lists in both forms, the records that only travel
// as their exact type, and the record a read cannot make by itself.

#include <gtest/gtest.h>

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameEnums.h"
#include "records/game/MessageRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/ChatRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::CannotCreateInstanceException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"

// An enumeration alone at the root travels as field 1. The byte 08 is that field's varint tag (1
// << 3 | 0) and the next byte is the number, so "08 03" gives the member numbered 3.
template <class E>
E RootEnum(const std::string& hex) {
    return DecodeRoot<E>(hex);
}

// ---- Conversations ----------------------------------------------------------

TEST(ConversationWire, MessagesWriteTheirKindAndLeaveUnsetPartsOut) {
    // A message as constructed has kind 0, which names no kind: it cannot be written.
    EXPECT_THROW(Encode(Message{}), UndeclaredEnumValueException);
    // The id and the sender are written even at 0 (08 00, 18 00), while the conversation id, the
    // text and the attachment leave no bytes when unset. MIN_DATE starts with its own length byte
    // 04, so just the tag 32 goes before it.
    Message system;
    system.MessageType = MessageType::System;
    auto back = ExpectGolden(system, "08 00 18 00 28 02 32 " MIN_DATE);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Attachment, nullptr);
    EXPECT_FALSE(back->Text.has_value());

    // All seven fields in order of their numbers. The epoch is a date message without content,
    // hence 32 00, and the attachment's six bytes (3A 06) are its two one-letter texts with their
    // tags and lengths.
    Message full;
    full.Id = 9;
    full.ConversationId = "c";
    full.SenderUserId = 4;
    full.Text = "hi";
    full.MessageType = MessageType::User;
    full.SentDate = DateTime::UnixEpoch();
    full.Attachment = Make<Attachment>();
    full.Attachment->Url = "u";
    full.Attachment->MimeType = "m";
    back = ExpectGolden(full, "08 09 12 01 63 18 04 22 02 68 69 28 01 32 00 3A 06 0A 01 75 12 01 6D");
    ASSERT_NE(back->Attachment, nullptr);
    EXPECT_EQ(back->Attachment->Url, "u");
}

// Field 5 is the message kind. User is 1 and System is 2, so 3 and 0 are both refused while
// reading, before a record is handed back.
TEST(ConversationWire, MessageKindAndStatusAreStrictThePhantomKindIsNot) {
    EXPECT_THROW(Decode<Message>(Hex("28 03")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<Message>(Hex("28 00")), UndeclaredEnumValueException);
    // A message read without its kind keeps 0 and cannot be written back.
    const auto kindless = Decode<Message>(Hex("08 01"));
    ASSERT_NE(kindless, nullptr);
    EXPECT_THROW(Encode(*kindless), UndeclaredEnumValueException);

    // Failed is 3 and the last number accepted; the write refuses a number outside the members
    // just as the read does, here -1.
    EXPECT_EQ(RootEnum<MessageStatus>("08 03"), MessageStatus::Failed);
    EXPECT_THROW(RootEnum<MessageStatus>("08 04"), UndeclaredEnumValueException);
    EXPECT_THROW(RootEnum<MessageType>("08 00"), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(std::any(static_cast<MessageStatus>(-1))), UndeclaredEnumValueException);

    // Any number is a phantom kind, at the root and inside records.
    const auto seven = static_cast<PhantomUserType>(7);
    // The number 7 goes out and comes back as it is, so a caller that switches over a phantom kind
    // must expect numbers without a name.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(seven))), "08 07");
    EXPECT_EQ(RootEnum<PhantomUserType>("08 07"), seven);
    EXPECT_EQ(ToHex(EncodeRoot(std::any(PhantomUserType::Email))), "08 03");
}

// The recipient is the one value of the body that is written without being set, so an empty
// request is 10 00 rather than nothing.
TEST(ConversationWire, PostBodyAndEnvelopes) {
    CheckGolden({
        Golden<MessageCreateRequest>("nothing set but the recipient 0", [](MessageCreateRequest&) {}, "10 00"),
        Golden<MessageCreateRequest>("with a file",
                                     [](MessageCreateRequest& r) {
                                         r.ConverationId = "c";
                                         r.RecipientUserId = 3;
                                         r.Message = "m";
                                         r.Attachment = Make<AttachmentCreateRequest>();
                                         // The payload is text to the wire: 51 51 3D 3D are the
                                         // characters QQ== themselves, not the byte they encode.
                                         r.Attachment->Base64Payload = "QQ==";
                                     },
                                     "0A 01 63 10 03 1A 01 6D 22 06 0A 04 51 51 3D 3D"),
        Golden<Response<Message>>("success without data", [](Response<Message>&) {}, "10 01"),
    });
    // The message key is the conversation body, not the game chat's of the same name.
    EXPECT_EQ(Zidavo::Client::Serializers().GetKey<MessageCreateRequest>(), 186);
    EXPECT_EQ(Zidavo::Client::Serializers().GetKey<Duvevoze::Zidavo::Common::MessageCreateRequest>(), 531);

    using MessageList = Response<ListOf<Ptr<Message>>>;
    // An empty list and no list give the same bytes, so the difference is lost on the way: the
    // reader gets null and must check Data before using it.
    MessageList empty;
    empty.Data = MakeList<Ptr<Message>>();
    EXPECT_EQ(ToHex(RootWrite(empty)), "10 01");
    EXPECT_EQ(RootRead<MessageList>("10 01")->Data, nullptr);
    MessageList two;
    two.Data = MakeList<Ptr<Message>>();
    for (int64_t id : {1, 2}) {
        auto m = Make<Message>();
        m->Id = id;
        m->MessageType = MessageType::User;
        m->SentDate = DateTime::UnixEpoch();
        two.Data->push_back(m);
    }
    // AA 06 is the varint 810, that is 101 << 3 | 2, so the elements stand at field 101, each with
    // its own tag. The success flag at field 2 comes first. Each message takes 8 bytes: id, sender
    // 0, kind 1 and the empty date of the epoch.
    const std::string hex = "10 01 AA 06 08 08 01 18 00 28 01 32 00 AA 06 08 08 02 18 00 28 01 32 00";
    EXPECT_EQ(ToHex(RootWrite(two)), hex);
    const auto back = RootRead<MessageList>(hex);
    ASSERT_EQ(back->Data->size(), 2u);
    EXPECT_EQ((*back->Data)[1]->Id, 2);
}

// ---- Scratchers -------------------------------------------------------------

TEST(ScratcherWire, ManifestEntriesAndEnvelopes) {
    // Three states of the map differ on the wire: an empty map writes nothing and reads back as
    // null, a null value writes its key alone, and an empty record adds 12 00 after the key.
    ScratcherManifestResponse manifest;
    manifest.ScratcherInventoryAdjustments = MakeMap<std::string, Ptr<InventoryAdjustmentDto>>();
    EXPECT_EQ(Encode(manifest), "");
    EXPECT_EQ(Decode<ScratcherManifestResponse>(ByteVector{})->ScratcherInventoryAdjustments, nullptr);
    manifest.ScratcherInventoryAdjustments->emplace("a", nullptr);
    auto back = ExpectGolden(manifest, "0A 03 0A 01 61");
    ASSERT_NE(back->ScratcherInventoryAdjustments, nullptr);
    ASSERT_EQ(back->ScratcherInventoryAdjustments->count("a"), 1u);
    EXPECT_EQ(back->ScratcherInventoryAdjustments->at("a"), nullptr);
    // The entry grows from 3 to 5 bytes. Those two bytes are all that tells an empty adjustment
    // from a null one.
    manifest.ScratcherInventoryAdjustments->at("a") = Make<InventoryAdjustmentDto>();
    ExpectGolden(manifest, "0A 05 0A 01 61 12 00");

    // A key twice, or an entry without key, fails the read.
    EXPECT_THROW(Decode<ScratcherManifestResponse>(Hex("0A 03 0A 01 61 0A 03 0A 01 61")), SerializationException);
    EXPECT_THROW(Decode<ScratcherManifestResponse>(Hex("0A 02 12 00")), SerializationException);

    // The same distinction for a single member: unset adjustments write nothing, empty ones write
    // their tag and the length 0.
    EXPECT_EQ(Encode(RedeemScratcherResponse{}), "");
    RedeemScratcherResponse redeemed;
    redeemed.Adjustments = Make<InventoryAdjustmentDto>();
    ExpectGolden(redeemed, "0A 00");

    // A reply is constructed as a success, so an empty block reads as one. A failure therefore has
    // to be written out as 10 00; left off as a zero, it would reach the reader as a success.
    EXPECT_TRUE(RootRead<Response<ScratcherManifestResponse>>(ByteVector{})->IsSuccess);
    Response<ScratcherManifestResponse> failed;
    failed.IsSuccess = false;
    EXPECT_EQ(ToHex(RootWrite(failed)), "10 00");
    EXPECT_FALSE(RootRead<Response<ScratcherManifestResponse>>("10 00")->IsSuccess);
}

// ---- Leaderboard requests ---------------------------------------------------

TEST(LeaderboardRequestWire, OptionalValuesAndSixtyFourBitCounts) {
    // IncludePlayers is written even when false (20 00). The other three values are optional and
    // appear once they are set, even to 0, as around user 0 shows.
    CheckGolden({
        Golden<SimpleLeaderboardRequest>("nothing set", [](SimpleLeaderboardRequest&) {}, "20 00"),
        Golden<SimpleLeaderboardRequest>("around user 0", [](SimpleLeaderboardRequest& r) { r.AroundUser = 0; },
                                         "08 00 20 00"),
        Golden<SimpleLeaderboardRequest>("start 2^40",
                                         [](SimpleLeaderboardRequest& r) {
                                             // 2^40 needs more than 32 bits. Its varint has five
                                             // groups of seven zero bits (80 five times) and then
                                             // 2^40 >> 35 = 32, the byte 20.
                                             r.Start = int64_t{1} << 40;
                                             r.PageSize = 20;
                                             r.IncludePlayers = true;
                                         },
                                         "10 80 80 80 80 80 20 18 14 20 01"),
        Golden<TaggedScoreUpdateRequest>("no tags, score 0", [](TaggedScoreUpdateRequest&) {}, "10 00"),
        Golden<TaggedScoreUpdateRequest>("an empty tag, a repeat, a negative score",
                                         [](TaggedScoreUpdateRequest& r) {
                                             // The empty tag keeps its place as 0A 00, and the
                                             // repeated one is written twice: tags are a list, not
                                             // a set.
                                             r.Tags = MakeList<std::string>({"", "a", "a"});
                                             // A negative number is sign-extended to 64 bits
                                             // before it is written, so -1 takes ten bytes: nine
                                             // times FF, then 01.
                                             r.Score = -1;
                                             r.SessionTokenUserId = 5;
                                         },
                                         "0A 00 0A 01 61 0A 01 61 10 FF FF FF FF FF FF FF FF FF 01 18 05"),
    });
    // Around user 0 and around nobody are different requests, so the read has to keep a 0 that
    // came apart from a field that did not.
    const auto around = Decode<SimpleLeaderboardRequest>(Hex("08 00"));
    EXPECT_EQ(around->AroundUser, std::optional<int32_t>(0));
    EXPECT_FALSE(around->Start.has_value());
    EXPECT_EQ(Decode<SimpleLeaderboardRequest>(Hex("10 80 80 80 80 80 20"))->Start, int64_t{1} << 40);
    const auto tags = Decode<TaggedScoreUpdateRequest>(Hex("0A 00 0A 01 61 0A 01 61"));
    ASSERT_NE(tags->Tags, nullptr);
    EXPECT_EQ(*tags->Tags, (std::vector<std::string>{"", "a", "a"}));
}

// ---- Sit-and-go -------------------------------------------------------------

TEST(SitAndGoWire, EntriesWriteTheirValuesAndLeaveTheirMetadataOff) {
    // The metadata is filled on purpose: the golden bytes have no trace of it, and the record read
    // back holds null there. Rank and NumEntries are optional and absent here, unlike the fields
    // at 1, 3, 4 and 7, which go out as constructed.
    SitAndGoPlayerModel entry;
    entry.Metadata = MakeMap<std::string, std::string>({{"k", "v"}});
    auto back = ExpectGolden(entry, "08 00 1A " MIN_DATE " 20 00 38 00");
    EXPECT_FALSE(back->Rank.has_value());
    EXPECT_FALSE(back->NumEntries.has_value());
    EXPECT_EQ(back->Metadata, nullptr);
    EXPECT_EQ(back->RewardsWon, nullptr);

    SitAndGoPlayerModel hidden;
    hidden.Status = SitAndGoStatus::Hidden;
    // Rank 0 is set, so it is written as 28 00 and comes back as 0 rather than as no rank. The
    // reward at the end (42 02) is a record as constructed, which still writes its field 2 as 0.
    hidden.Rank = 0;
    hidden.NumEntries = 2;
    hidden.RewardsWon = MakeList<Ptr<SitAndGoReward>>({Make<SitAndGoReward>()});
    back = ExpectGolden(hidden, "08 00 1A " MIN_DATE " 20 03 28 00 30 02 38 00 42 02 10 00");
    EXPECT_EQ(back->Rank, std::optional<int32_t>(0));
    ASSERT_EQ(back->RewardsWon->size(), 1u);
}

// Hidden is 3 and the last status, so 4 is refused inside a record, at the root and, further down,
// by the write.
TEST(SitAndGoWire, StrictStatusAndRankMethod) {
    EXPECT_THROW(Decode<SitAndGoPlayerModel>(Hex("20 04")), UndeclaredEnumValueException);
    EXPECT_THROW(RootEnum<SitAndGoStatus>("08 04"), UndeclaredEnumValueException);
    EXPECT_EQ(RootEnum<SitAndGoStatus>("08 01"), SitAndGoStatus::WaitingForPlayers);
    SitAndGoPlayerModel bad;
    bad.Status = static_cast<SitAndGoStatus>(4);
    EXPECT_THROW(Encode(bad), UndeclaredEnumValueException);

    // Unlike a message's kind, the rank method's 0 is a declared member, so a reward as
    // constructed can be written. Both numbers go out even at 0; the missing list of rewards does
    // not.
    SitAndGoRankReward reward;
    ExpectGolden(reward, "10 00 18 00");
    reward.RankMethod = LeaderboardRankMethod::Percentage;
    reward.RankThreshold = 10;
    ExpectGolden(reward, "10 0A 18 01");
    EXPECT_THROW(Decode<SitAndGoRankReward>(Hex("18 02")), UndeclaredEnumValueException);
}

// Every list here is null after an empty read, not empty, so code that walks one must check it
// first.
TEST(SitAndGoWire, ListsReadBackUnsetWhenNoElementCame) {
    EXPECT_EQ(Encode(SitAndGoListModel{}), "");
    EXPECT_EQ(Decode<SitAndGoListModel>(ByteVector{})->ActiveTiers, nullptr);
    EXPECT_EQ(Decode<SitAndGoPlayerEntriesModel>(ByteVector{})->Entries, nullptr);
    EXPECT_EQ(Decode<SitAndGoRankReward>(ByteVector{})->Rewards, nullptr);
    EXPECT_EQ(Decode<SitAndGoTierMetadataModel>(ByteVector{})->RankRewards, nullptr);

    // A tier without its data and price key still writes its counts.
    ExpectGolden(SitAndGoTierModel{}, "10 00 18 00 28 00");
    // The lengths nest: the metadata takes 13 bytes (0D), and with its own tag and length and the
    // tier's three counts of two bytes each the tier takes 2 + 13 + 6 = 21 (15).
    SitAndGoListModel list;
    list.ActiveTiers = MakeList<Ptr<SitAndGoTierModel>>({Make<SitAndGoTierModel>()});
    list.ActiveTiers->front()->TierMetadata = Make<SitAndGoTierMetadataModel>();
    list.ActiveTiers->front()->TierMetadata->TierName = "T";
    ExpectGolden(list, "0A 15 0A 0D 08 00 12 01 54 28 00 30 00 38 00 40 00 10 00 18 00 28 00");

    ExpectGolden(SitAndGoRoom{}, "12 " MIN_DATE " 20 00");
    // The version is text, so "4" is written as the character 34 with a length before it, and the
    // missing list of entries adds nothing.
    SitAndGoPlayerEntriesModel entries;
    entries.Version = "4";
    ExpectGolden(entries, "12 01 34");
}

// ---- Statistics and experience ----------------------------------------------

TEST(StatisticsWire, StatsResponseKeepsItsUntypedMapOffTheWire) {
    // The constructor makes Behaviors and Stats, so both are empty rather than null after any read
    // that brings nothing for them. StatsStrings is not made there and stays null.
    StatsResponse stats;
    stats.Stats->emplace("wins", std::any(3));
    EXPECT_EQ(Encode(stats), "");
    const auto back = Decode<StatsResponse>(ByteVector{});
    ASSERT_NE(back->Behaviors, nullptr);
    EXPECT_TRUE(back->Behaviors->empty());
    EXPECT_EQ(back->StatsStrings, nullptr);
    ASSERT_NE(back->Stats, nullptr);
    EXPECT_TRUE(back->Stats->empty());

    // The untyped map still holds "wins" at this point, and the golden bytes show just the
    // behaviour at field 1 and the text entry at field 2.
    stats.StatsStrings = MakeMap<std::string, std::string>({{"a", "1"}});
    stats.Behaviors->push_back(Make<UserBehaviorDto>());
    ExpectGolden(stats, "0A 02 30 00 12 06 0A 01 61 12 01 31");
    EXPECT_THROW(Decode<StatsResponse>(Hex("12 03 0A 01 61 12 03 0A 01 61")), SerializationException);
}

TEST(StatisticsWire, UsersAndExperienceByUserId) {
    // A user without statistics is an entry of the key alone (08 05) and comes back as a key with
    // a null value, so finding the user in the map does not mean there is a record.
    UsersStatsResponse users;
    users.StatsResponsesPerUser = MakeMap<int32_t, Ptr<StatsResponse>>({{5, nullptr}});
    auto back = ExpectGolden(users, "0A 02 08 05");
    ASSERT_EQ(back->StatsResponsesPerUser->count(5), 1u);
    EXPECT_EQ(back->StatsResponsesPerUser->at(5), nullptr);
    EXPECT_THROW(Decode<UsersStatsResponse>(Hex("0A 02 08 05 0A 02 08 05")), SerializationException);

    XpResponse xp;
    xp.XpByUser = MakeMap<int32_t, int32_t>({{1, 2}});
    xp.LevelByUser = MakeMap<int32_t, int32_t>({{1, 3}});
    ExpectGolden(xp, "0A 04 08 01 10 02 12 04 08 01 10 03");
    // Entries of the two maps may alternate. Each goes to the map of its field number, so
    // LevelByUser collects users 1 and 2 although an experience entry stands between them.
    const auto interleaved = Decode<XpResponse>(Hex("12 04 08 01 10 03 0A 04 08 01 10 02 12 04 08 02 10 04"));
    EXPECT_EQ(interleaved->XpByUser->at(1), 2);
    EXPECT_EQ(interleaved->LevelByUser->size(), 2u);
    // The repeated entry is the same to the last byte and still fails: a key may come once per
    // map, whatever its value.
    EXPECT_THROW(Decode<XpResponse>(Hex("0A 04 08 01 10 02 0A 04 08 01 10 02")), SerializationException);
}

// Field 2 of an entry holds the list. The write puts a tag before each number (10 03 10 05); the
// read also takes the packed run 12 02 03 05. Both happen to fill 7 bytes, so the entry's header
// is the same.
TEST(StatisticsWire, AccumulationListsTravelUnpackedAndReadBothForms) {
    PlayerSingleGameStats stats(0);
    stats.AccumulationStats = MakeMap<std::string, List<int32_t>>({{"k", MakeList<int32_t>({3, 5})}});
    const std::string unpacked = "08 00 10 00 18 00 20 00 28 00 30 00 38 00 42 07 0A 01 6B 10 03 10 05";
    EXPECT_EQ(ToHex(Encode(stats)), unpacked);
    for (const char* entry : {"42 07 0A 01 6B 10 03 10 05", "42 07 0A 01 6B 12 02 03 05"}) {
        SCOPED_TRACE(entry);
        // The entry carries no user, so the 1 given to the record beforehand has to survive the
        // read.
        const auto back = Decode<PlayerSingleGameStats>(Hex(entry), std::make_shared<PlayerSingleGameStats>(1));
        EXPECT_EQ(back->User, 1);
        ASSERT_NE(back->AccumulationStats, nullptr);
        EXPECT_EQ(*back->AccumulationStats->at("k"), (std::vector<int32_t>{3, 5}));
        // The first six characters, "08 00 " or "08 01 ", are the user field, which differs
        // between the two records; the comparison starts after it.
        EXPECT_EQ(ToHex(Encode(*back)).substr(6), unpacked.substr(6));
    }
    // An empty list is the key alone, and reads back without a list.
    stats.AccumulationStats->at("k") = MakeList<int32_t>();
    // A second map right behind the emptied entry, at field 9 (4A), shows that the short entry of
    // 3 bytes ends where its length says.
    stats.CountStats = MakeMap<std::string, int32_t>({{"c", 2}});
    EXPECT_EQ(ToHex(Encode(stats)), "08 00 10 00 18 00 20 00 28 00 30 00 38 00 42 03 0A 01 6B 4A 05 0A 01 63 10 02");
    const auto back = Decode<PlayerSingleGameStats>(Hex("42 03 0A 01 6B"), std::make_shared<PlayerSingleGameStats>(0));
    EXPECT_EQ(back->AccumulationStats->at("k"), nullptr);
    // A second entry for a key is refused, not joined to the first, even though neither brings a
    // number.
    EXPECT_THROW(Decode<PlayerSingleGameStats>(Hex("42 03 0A 01 6B 42 03 0A 01 6B"),
                                               std::make_shared<PlayerSingleGameStats>(0)),
                 SerializationException);
}

TEST(StatisticsWire, AGameStatisticNeedsTheRecordItIsReadInto) {
    // No record passed: the read cannot make one, whatever the block holds.
    EXPECT_THROW(Decode<PlayerSingleGameStats>(ByteVector{}), CannotCreateInstanceException);
    EXPECT_THROW(Decode<PlayerSingleGameStats>(Hex("08 01")), CannotCreateInstanceException);
    EXPECT_THROW(RootRead<PlayerSingleGameStats>(Hex("08 01")), CannotCreateInstanceException);
    // EXPECT_THROW checks the type alone, so the text is checked in a handler. ADD_FAILURE is
    // reached when nothing was thrown.
    try {
        Decode<PlayerSingleGameStats>(Hex("08 01"));
        ADD_FAILURE() << "read without a record to fill";
    } catch (const CannotCreateInstanceException& failure) {
        EXPECT_STREQ(failure.what(), "No parameterless constructor found for PlayerSingleGameStats");
    }
    // A record passed comes back unchanged from an empty block.
    auto given = std::make_shared<PlayerSingleGameStats>(7);
    given->Score = 40;
    const auto back = Decode<PlayerSingleGameStats>(ByteVector{}, given);
    // Compares the pointers: the read fills the very record it was given and makes no copy.
    EXPECT_EQ(back, given);
    EXPECT_EQ(back->User, 7);
    EXPECT_EQ(back->Score, 40);
}

TEST(StatisticsWire, CountersOfAUserAndOfADay) {
    ExpectGolden(UserStats{}, "12 " MIN_DATE " 18 00");
    // A null map and an empty one write the same bytes; the date and the version are written in
    // either case.
    UserStats user;
    user.Stats = MakeMap<std::string, int64_t>();
    ExpectGolden(user, "12 " MIN_DATE " 18 00");
    // -2 as a 64-bit varint is FE, eight times FF, then 01. With its tag and the three bytes of
    // the key the entry is 3 + 1 + 10 = 14 bytes (0E).
    user.Stats->emplace("w", -2);
    user.Version = 3;
    ExpectGolden(user, "0A 0E 0A 01 77 10 FE FF FF FF FF FF FF FF FF 01 12 " MIN_DATE " 18 03");

    // The fields of the base come first and the day follows at field 101 (AA 06). Its 00 is the
    // length of the epoch's empty date message, not a missing value.
    UserDailyStats daily;
    daily.Date = DateTime::UnixEpoch();
    ExpectGolden(daily, "12 " MIN_DATE " 18 00 AA 06 00");

    // Without field 101 the day is the one its constructor chose (the day
    // eight hours behind UTC), not the smallest date.
    const DateTime before = UserDailyStats::DayOf(DateTime::UtcNow());
    const auto dayless = Decode<UserDailyStats>(Hex("18 02"));
    const DateTime after = UserDailyStats::DayOf(DateTime::UtcNow());
    EXPECT_TRUE(dayless->Date == before || dayless->Date == after);
    EXPECT_NE(dayless->Date, DateTime{});
    EXPECT_EQ(dayless->Version, 2);

    // A day's counters are not a user's: the write of the base refuses them,
    // and the base's read skips the day.
    Zidavo::Client::Wire::ProtoWriter w;
    // The template argument makes the write go by UserStats although the object is a
    // UserDailyStats; without it the day's own type would be deduced and the write would be
    // accepted.
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord<UserStats>(daily, w), UnexpectedSubTypeException);
    // Field 101 means nothing to the base, so the read passes over it, and writing the record
    // again gives the same bytes without the day.
    const auto asUser = Decode<UserStats>(Hex("12 " MIN_DATE " 18 00 AA 06 00"));
    EXPECT_EQ(ToHex(Encode(*asUser)), "12 " MIN_DATE " 18 00");
}

// Here field 101 is a number rather than a message: A8 06 is the varint 808, that is 101 << 3 | 0.
// An unset creation date writes nothing and comes back unset.
TEST(StatisticsWire, PlayerVersusPlayerStatisticsTravelOnlyAsTheirOwnType) {
    Duvevoze::Common::CloseGamesStatDto close;
    EXPECT_EQ(ToHex(Encode(close)), "10 00 A8 06 00");
    EXPECT_FALSE(Decode<Duvevoze::Common::CloseGamesStatDto>(Hex("10 00 A8 06 00"))->CreationDate.has_value());
    Duvevoze::Common::ClosestGameStatDto closest;
    Duvevoze::Common::BiggestBlowoutStatDto blowout;
    Zidavo::Client::Wire::ProtoWriter w;
    // All three derived types are refused when written as their common base, so a caller that
    // holds a reference to the base must write through the actual type.
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord<Duvevoze::Common::PvPCustomStatDto>(close, w),
                 UnexpectedSubTypeException);
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord<Duvevoze::Common::PvPCustomStatDto>(closest, w),
                 UnexpectedSubTypeException);
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord<Duvevoze::Common::PvPCustomStatDto>(blowout, w),
                 UnexpectedSubTypeException);
}

// A pair at the root has the form of a map entry without the map's tag and length: key at field 1,
// value at field 2. 300 is 2 * 128 + 44, hence AC 02.
TEST(StatisticsWire, EntriesAtTheRoot) {
    using Counter = std::pair<std::string, int64_t>;
    EXPECT_EQ(ToHex(EncodeRoot(std::any(Counter{"a", 300}))), "0A 01 61 10 AC 02");
    EXPECT_EQ(DecodeRoot<Counter>("0A 01 61 10 AC 02"), Counter("a", 300));
    using Accumulated = std::pair<std::string, List<int32_t>>;
    // One entry may mix both forms: the packed run gives 3 and 5, the single number after it adds
    // 7, and the order is that of the bytes. Written again, all three are unpacked.
    const auto list = DecodeRoot<Accumulated>("0A 01 61 12 02 03 05 10 07");
    EXPECT_EQ(*list.second, (std::vector<int32_t>{3, 5, 7}));
    EXPECT_EQ(ToHex(EncodeRoot(std::any(list))), "0A 01 61 10 03 10 05 10 07");
    using ByUser = std::pair<int32_t, Ptr<StatsResponse>>;
    // The value is present with length 0, so it is a record as constructed, with its empty
    // Behaviors, and not the null that a key alone would give.
    const auto byUser = DecodeRoot<ByUser>("08 05 12 00");
    EXPECT_EQ(byUser.first, 5);
    ASSERT_NE(byUser.second, nullptr);
    EXPECT_TRUE(byUser.second->Behaviors->empty());
}

}  // namespace
}  // namespace WireTest
