// The player's achievements reply (scope, then type, then list), the claim
// body, the progress reply, the manifests and the unread-message summary,
// byte for byte.

#include <gtest/gtest.h>

#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/game/MessageRecords.h"
#include "records/progress/AchievementRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::Messaging::UnreadMessageSummaryDto;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

using TypeMap = Map<AchievementType, List<Ptr<AchievementWithProgress>>>;
using ScopeMap = Map<AchievementScope, TypeMap>;

// An AchievementWithProgress at its defaults: the definition's ten fields, then 101 and 102.
const std::string DefaultWithProgress =
    "08 00 20 00 28 00 30 00 38 00 48 00 50 00 58 00 90 01 00 98 01 00 A8 06 00 B0 06 00";

// Each map entry is a nested message with its key in field 1. A scope entry repeats field 2 once
// per type, and a type entry repeats field 2 once per achievement.
TEST(AchievementRepliesWire, ScopeAndTypeEntriesSpreadOverFieldTwo) {
    // Daily -> Goal -> []: the type entry keeps only its key and reads back without a list.
    AchievementGetResponse reply;
    auto inner = MakeMap<AchievementType, List<Ptr<AchievementWithProgress>>>();
    inner->emplace(AchievementType::Goal, MakeList<Ptr<AchievementWithProgress>>());
    reply.Achievements->emplace(AchievementScope::Daily, inner);
    // 0A 06 opens the scope entry, 08 02 is Daily, 12 02 opens the type entry and 08 01 is Goal.
    // The closing 20 00 40 00 are the reply's two flags, written even when false.
    auto back = ExpectGolden(reply, "0A 06 08 02 12 02 08 01 20 00 40 00");
    ASSERT_EQ(back->Achievements->size(), 1u);
    const auto& daily = back->Achievements->at(AchievementScope::Daily);
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->count(AchievementType::Goal), 1u);
    // An empty list has no elements to write, so it comes back as null: a reader must check for
    // null before walking a type's list.
    EXPECT_EQ(daily->at(AchievementType::Goal), nullptr);

    // Default -> {}: the scope entry keeps only its key and reads back without an inner map.
    AchievementGetResponse empty;
    empty.Achievements->emplace(AchievementScope::Default, MakeMap<AchievementType, List<Ptr<AchievementWithProgress>>>());
    back = ExpectGolden(empty, "0A 02 08 01 20 00 40 00");
    EXPECT_EQ(back->Achievements->at(AchievementScope::Default), nullptr);

    // Scopes and types are plain numbers: 9 and 77 pass both ways.
    AchievementGetResponse unknown;
    auto list = MakeList<Ptr<AchievementWithProgress>>({Make<AchievementWithProgress>()});
    auto types = MakeMap<AchievementType, List<Ptr<AchievementWithProgress>>>();
    types->emplace(static_cast<AchievementType>(77), list);
    unknown.Achievements->emplace(static_cast<AchievementScope>(9), types);
    // The lengths build up from inside: the record takes 28 bytes (1C), the type entry 2 + 2 + 28
    // = 32 (20), and the scope entry 2 + 2 + 32 = 36 (24). A change in the record's defaults
    // shifts all three.
    back = ExpectGolden(unknown, "0A 24 08 09 12 20 08 4D 12 1C " + DefaultWithProgress + " 20 00 40 00");
    ASSERT_EQ(back->Achievements->at(static_cast<AchievementScope>(9))->at(static_cast<AchievementType>(77))->size(), 1u);

    // Elements keep their order; field-2 runs that a field 1 separates gather into one list.
    auto gathered = Decode<AchievementGetResponse>(
        Hex("0A 0E 12 0C 12 03 A8 06 01 08 01 12 03 A8 06 02 0A 04 08 03 12 00"));
    // The first scope entry carries no field 1, so it reads under scope 0.
    const auto& entry = gathered->Achievements->at(static_cast<AchievementScope>(0));
    ASSERT_EQ(entry->at(AchievementType::Goal)->size(), 2u);
    EXPECT_EQ((*entry->at(AchievementType::Goal))[0]->MetricProgress, 1);
    EXPECT_EQ((*entry->at(AchievementType::Goal))[1]->MetricProgress, 2);
    // A type entry without field 1 reads under type 0.
    EXPECT_EQ(gathered->Achievements->at(AchievementScope::Seasonal)->count(static_cast<AchievementType>(0)), 1u);
}

TEST(AchievementRepliesWire, EmptyReplyAndItsOtherFields) {
    // Zero bytes are a valid reply. Achievements is then an empty map that can be walked at once,
    // while the other records and lists are null and need a check.
    auto empty = Decode<AchievementGetResponse>(ByteVector{});
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->Achievements, nullptr);
    EXPECT_TRUE(empty->Achievements->empty());
    EXPECT_EQ(empty->UserAchievements, nullptr);
    EXPECT_EQ(empty->DailyAchievementReward, nullptr);
    EXPECT_EQ(empty->RewardsReceived, nullptr);
    EXPECT_EQ(empty->DailyRewardsReceived, nullptr);
    EXPECT_EQ(empty->DailyAchievementRewards, nullptr);
    EXPECT_FALSE(empty->UserReceivedDailyAchievementReward);
    EXPECT_FALSE(empty->CompletedAllDailyAchievements);
    EXPECT_EQ(ToHex(Encode(AchievementGetResponse{})), "20 00 40 00");

    AchievementGetResponse reply;
    reply.UserAchievements = Make<UserAchievementsV4Dto>();
    reply.DailyAchievementReward = Make<DailyAchievementReward>();
    reply.UserReceivedDailyAchievementReward = true;
    reply.DailyAchievementRewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<LineItemAdjustmentDto>()});
    reply.CompletedAllDailyAchievements = true;
    // In order: the summary at its defaults (field 2, twelve bytes), the daily reward (3), the
    // received flag (4), one line item (7) and the completed flag (8).
    auto back = ExpectGolden(reply, "12 0C 08 00 10 00 30 00 38 00 40 00 48 00 1A 02 10 00 20 01 3A 02 10 00 40 01");
    ASSERT_EQ(back->DailyAchievementRewards->size(), 1u);

    // Only a plain line item travels among the daily rewards.
    reply.DailyAchievementRewards =
        MakeList<Ptr<LineItemAdjustmentDto>>({std::make_shared<GrantedLineItemAdjustmentDto>()});
    // The same reply was encoded just above; only the element's derived type is new, so that alone
    // causes the throw.
    EXPECT_THROW(Encode(reply), UnexpectedSubTypeException);
}

TEST(AchievementRepliesWire, DuplicateKeysFailAtEitherLevel) {
    // Two scope entries for Daily.
    EXPECT_THROW(Decode<AchievementGetResponse>(Hex("0A 02 08 02 0A 02 08 02")), ProtoException);
    // Two Goal entries inside one scope.
    EXPECT_THROW(Decode<AchievementGetResponse>(Hex("0A 0A 08 02 12 02 08 01 12 02 08 01")), ProtoException);
    // Goal under two scopes is fine.
    auto both = Decode<AchievementGetResponse>(Hex("0A 06 08 01 12 02 08 01 0A 06 08 02 12 02 08 01"));
    EXPECT_EQ(both->Achievements->size(), 2u);
    // The progress entry and the summary maps refuse repeats too.
    EXPECT_THROW(Decode<AchievementProgressResponse>(Hex("0A 02 08 07 0A 02 08 07")), ProtoException);
    // Field 3 of the summary holds key 1 twice, with the values 2 and 3.
    EXPECT_THROW(Decode<UserAchievementsV4Dto>(Hex("1A 04 08 01 10 02 1A 04 08 01 10 03")), ProtoException);
}

TEST(AchievementRepliesWire, ClaimBodyUnpackedAndPacked) {
    // A null list and an empty one both write no bytes, so the receiver can't tell them apart.
    AchievementCompleteRequest request;
    EXPECT_EQ(Encode(request), "");
    request.Ids = MakeList<int32_t>();
    EXPECT_EQ(Encode(request), "");
    request.Ids = MakeList<int32_t>({3, 300});
    // One tag per id. 300 takes two varint bytes: AC 02 is 44 + 2 * 128.
    auto back = ExpectGolden(request, "08 03 08 AC 02");
    EXPECT_EQ(*back->Ids, (std::vector<int32_t>{3, 300}));
    // The packed form has one tag, a length of 3 and then the bare varints. It is accepted on
    // reading, though writing uses the unpacked form.
    auto packed = Decode<AchievementCompleteRequest>(Hex("0A 03 03 AC 02"));
    EXPECT_EQ(*packed->Ids, (std::vector<int32_t>{3, 300}));
    // Ids read append to the held list.
    auto held = Make<AchievementCompleteRequest>();
    held->Ids = MakeList<int32_t>({1});
    // Mixes both forms in one body: 3 comes unpacked and 4 packed, and both land after the 1
    // already held.
    Decode<AchievementCompleteRequest>(Hex("08 03 0A 01 04"), held);
    EXPECT_EQ(*held->Ids, (std::vector<int32_t>{1, 3, 4}));
}

TEST(AchievementRepliesWire, ProgressRecordsAndStrictStatus) {
    auto back = ExpectGolden(AchievementProgressDto{}, "08 00 10 00 18 00");
    EXPECT_FALSE(back->ValidTo().has_value());
    AchievementProgressDto ready;
    ready.Status = AchievementStatus::ClientMarkedReadyForCompletion;
    // Needs more than 32 bits: five bytes of 80 carry 35 zero bits, and the final 20 sets bit 5 of
    // the next group, 35 + 5 = 40.
    ready.MetricProgress = int64_t{1} << 40;
    ready.SetValidTo(DateTime::UnixEpoch());
    // The epoch is written as an empty message, 22 00, while an unset ValidTo writes nothing. That
    // keeps a date of zero apart from no date.
    back = ExpectGolden(ready, "08 00 10 80 80 80 80 80 20 18 0F 22 00");
    EXPECT_EQ(back->ValidTo(), DateTime::UnixEpoch());
    // Unlike scopes and types, which pass as plain numbers, a status must be a declared value. 3
    // is not one, and it is refused on reading as well as on writing.
    EXPECT_THROW(Decode<AchievementProgressDto>(Hex("18 03")), UndeclaredEnumValueException);
    ready.Status = static_cast<AchievementStatus>(3);
    EXPECT_THROW(Encode(ready), UndeclaredEnumValueException);

    // 7 -> default record, and 7 -> null.
    AchievementProgressResponse response;
    response.Progress->emplace(7, Make<AchievementProgressDto>());
    ExpectGolden(response, "0A 0A 08 07 12 06 08 00 10 00 18 00");
    AchievementProgressResponse none;
    none.Progress->emplace(7, nullptr);
    // A null value drops field 2 and keeps the key, so the entry survives the round trip as 7 with
    // null. A default record above still writes its three zeros.
    auto nullBack = ExpectGolden(none, "0A 02 08 07");
    ASSERT_EQ(nullBack->Progress->count(7), 1u);
    EXPECT_EQ(nullBack->Progress->at(7), nullptr);
    EXPECT_TRUE(Decode<AchievementProgressResponse>(ByteVector{})->Progress->empty());

    // The summary at its defaults, then with one entry in each map.
    ExpectGolden(UserAchievementsV4Dto{}, "08 00 10 00 30 00 38 00 40 00 48 00");
    UserAchievementsV4Dto summary;
    // The value 0 is written out as 10 00 inside the entry, not left off.
    summary.Progress = MakeMap<int32_t, int32_t>({{5, 0}});
    summary.Pass = MakeMap<AchievementType, int32_t>({{static_cast<AchievementType>(9), 1}});
    summary.Complete = MakeMap<int32_t, DateTime>({{5, DateTime::UnixEpoch()}});
    // Fields 3, 4 and 5 are the Progress, Pass and Complete maps. They stand between the number
    // fields 2 and 6 because output follows field order, and null maps, as in the defaults above,
    // write nothing.
    auto full = ExpectGolden(summary, "08 00 10 00 1A 04 08 05 10 00 22 04 08 09 10 01 2A 04 08 05 12 00 30 00 38 00 40 00 48 00");
    EXPECT_EQ(full->Pass->at(static_cast<AchievementType>(9)), 1);
}

TEST(AchievementRepliesWire, ManifestsAppendAndRefuseSubTypes) {
    AchievementManifestResponseV2 manifest;
    manifest.Version = "1";
    // Only the version is written, as field 2 with the one character 31; the unset achievement
    // list leaves no trace.
    ExpectGolden(manifest, "12 01 31");
    ExpectGolden(DailyAchievementReward{}, "10 00");

    auto held = Make<AchievementManifestResponseV2>();
    held->Achievements = MakeList<Ptr<Achievement>>({Make<Achievement>()});
    // Reading into an existing record appends: one held element plus ids 5 and 6 makes three, with
    // 6 at index 2. A caller that wants a fresh list must pass a fresh record.
    Decode<AchievementManifestResponseV2>(Hex("0A 02 08 05 0A 02 08 06"), held);
    ASSERT_EQ(held->Achievements->size(), 3u);
    EXPECT_EQ((*held->Achievements)[2]->Id(), 6);

    // AchievementWithProgress passes as an Achievement in C++, but the manifest's writer looks at
    // the real type and throws. The older manifest, given the same list, does too.
    manifest.Achievements = MakeList<Ptr<Achievement>>({std::make_shared<AchievementWithProgress>()});
    EXPECT_THROW(Encode(manifest), UnexpectedSubTypeException);
    AchievementManifestResponse older;
    older.Achievements = manifest.Achievements;
    EXPECT_THROW(Encode(older), UnexpectedSubTypeException);
}

TEST(AchievementRepliesWire, RootsThroughTheirKeys) {
    // Each row gives a name, a function that fills a default record, and the expected bytes.
    CheckGolden({
        Golden<Response<AchievementGetResponse>>(
            "reply envelope",
            [](Response<AchievementGetResponse>& r) {
                // The flag is field 2 (10 01) and the payload field 101 (AA 06), here four bytes
                // long.
                r.IsSuccess = true;
                r.Data = Make<AchievementGetResponse>();
            },
            "10 01 AA 06 04 20 00 40 00"),
        Golden<AchievementCompleteRequest>(
            "claim body", [](AchievementCompleteRequest& r) { r.Ids = MakeList<int32_t>({3}); }, "08 03"),
        Golden<Response<AchievementManifestResponseV2>>(
            "manifest envelope",
            [](Response<AchievementManifestResponseV2>& r) {
                // IsSuccess is not set here, yet the expected bytes hold 10 01: a new Response
                // counts as a success until told otherwise.
                r.Data = Make<AchievementManifestResponseV2>();
                r.Data->Version = "1";
            },
            "10 01 AA 06 03 12 01 31"),
        Golden<UnreadMessageSummaryDto>("summary, no message", [](UnreadMessageSummaryDto&) {}, "08 00"),
        Golden<UnreadMessageSummaryDto>(
            "summary, empty message", [](UnreadMessageSummaryDto& s) { s.LastUnreadMessage = ""; }, "08 00 12 00"),
    });
    // The root list of definitions (key 11): one field 1 per element.
    using Definitions = RecordModel::ListOf<Ptr<AchievementDto>>;
    const ByteVector listBytes = Hex("0A 02 08 01 0A 02 08 02");
    // The root is looked up by its typeid and comes back in a std::any, so the cast must name
    // exactly shared_ptr<Definitions>; any other type throws std::bad_any_cast.
    auto list = std::any_cast<std::shared_ptr<Definitions>>(
        Zidavo::Client::Serializers().ReadRoot(typeid(Definitions), listBytes.data(), listBytes.size()));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->Id, 2);
    // A null pointer with length 0 is accepted and gives an empty list, not a null one.
    auto noDefinitions = std::any_cast<std::shared_ptr<Definitions>>(Zidavo::Client::Serializers().ReadRoot(typeid(Definitions), nullptr, 0));
    ASSERT_NE(noDefinitions, nullptr);
    EXPECT_TRUE(noDefinitions->empty());
    auto none = Decode<UnreadMessageSummaryDto>(ByteVector{});
    EXPECT_EQ(none->UnreadCount, 0);
    EXPECT_FALSE(none->LastUnreadMessage.has_value());
}

}  // namespace
}  // namespace WireTest
