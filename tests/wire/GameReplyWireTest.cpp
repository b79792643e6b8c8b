// The game fetch reply, end-of-game rewards and context, the games list with
// its request, and the game enumerations, byte for byte.

#include <gtest/gtest.h>

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Platform::DateTime;
using Platform::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// Sets the key and the quantity and leaves the rest as constructed. For "r" and 1 that is 0A 01 72
// 18 01 28 00: the item type in field 5 is written although it is 0.
Ptr<Platform::RewardModel> Reward(const char* key, int32_t quantity) {
    auto reward = Make<Platform::RewardModel>();
    reward->SetCommodityKey(key);
    reward->SetQuantity(quantity);
    return reward;
}

TEST(GameReplyWire, DefaultReplyAndItsOptionalCounts) {
    // The three plain counts in fields 3, 4 and 5 are written even at zero, while null lists leave
    // no bytes and read back as null.
    auto back = ExpectGolden(GameGetResponse{}, "18 00 20 00 28 00");
    EXPECT_EQ(back->Messages, nullptr);
    EXPECT_EQ(back->CompletedAchievements, nullptr);
    EXPECT_EQ(back->CommunityEventsPvPRewards, nullptr);
    EXPECT_EQ(back->Incentives, nullptr);
    GameGetResponse counts;
    // Optional counts are written when they hold a value, zero included: 30 00 is field 6, 48 03
    // field 9 and 58 00 field 11.
    counts.ProjectedScore = 0;
    counts.SeasonProgress = 3;
    counts.SitAndGoNextEntryCommodityQuantity = 0;
    back = ExpectGolden(counts, "18 00 20 00 28 00 30 00 48 03 58 00");
    EXPECT_EQ(back->ProjectedScore, 0);
    // Without field 6 the optional stays empty and does not become 0.
    EXPECT_FALSE(Decode<GameGetResponse>(Hex("18 00"))->ProjectedScore.has_value());
    // Field 16 belongs to nothing and is skipped.
    EXPECT_EQ(ToHex(Encode(*Decode<GameGetResponse>(Hex("80 01 05 18 01")))), "18 01 20 00 28 00");
}

TEST(GameReplyWire, CommunityRewardEntries) {
    GameGetResponse reply;
    reply.CommunityEventsPvPRewards = MakeMap<std::string, List<Ptr<Platform::RewardModel>>>(
        {{"a", MakeList<Ptr<Platform::RewardModel>>()}});
    // An empty list gives an entry with the key alone: 62 is field 12, its length is 3, and 0A 01
    // 61 is "a".
    auto back = ExpectGolden(reply, "18 00 20 00 28 00 62 03 0A 01 61");
    ASSERT_EQ(back->CommunityEventsPvPRewards->count("a"), 1u);
    // The empty list does not survive the trip: with no value in the entry, the key reads back
    // with a null list.
    EXPECT_EQ(back->CommunityEventsPvPRewards->at("a"), nullptr);
    reply.CommunityEventsPvPRewards->at("a")->push_back(Reward("r", 1));
    // The entry's length is 0C = 12: three bytes for the key, then 12 07 and the seven bytes of
    // the reward.
    back = ExpectGolden(reply, "18 00 20 00 28 00 62 0C 0A 01 61 12 07 0A 01 72 18 01 28 00");
    EXPECT_EQ(back->CommunityEventsPvPRewards->at("a")->size(), 1u);
    // Fields 2, 1, 2: one key, two rewards in wire order.
    auto split = Decode<GameGetResponse>(Hex("62 0D 12 03 0A 01 78 0A 01 61 12 03 0A 01 79"));
    const auto& rewards = split->CommunityEventsPvPRewards->at("a");
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[0]->CommodityKey(), "x");
    EXPECT_EQ((*rewards)[1]->CommodityKey(), "y");
    // An entry holding a value but no key is rejected; no default key is put in its place.
    EXPECT_THROW(Decode<GameGetResponse>(Hex("62 02 12 00")), ProtoException);
    // The same key in two entries is an error too. Rewards gather under one key only within a
    // single entry, as in the case above.
    EXPECT_THROW(Decode<GameGetResponse>(Hex("62 03 0A 01 61 62 03 0A 01 61")), ProtoException);
    // A null reward inside a list fails the write, where the null list of a whole entry is simply
    // left out.
    reply.CommunityEventsPvPRewards->at("a")->push_back(nullptr);
    EXPECT_THROW(Encode(reply), NullReferenceException);
}

TEST(GameReplyWire, ListsArrayAndRuns) {
    // Messages in two runs, separated by another field, end in one list.
    auto runs = Decode<GameGetResponse>(Hex("12 02 08 01 18 05 12 02 08 02"));
    // The first run is 12 02 08 01, then 18 05 sets GlobalBonusRollCount, then 12 02 08 02
    // continues the list; the reader must not start a new one.
    ASSERT_EQ(runs->Messages->size(), 2u);
    EXPECT_EQ((*runs->Messages)[1]->MessageId, 2);
    EXPECT_EQ(runs->GlobalBonusRollCount, 5);
    // Incentives: the held two first, then the one read, in a new array.
    auto into = Make<GameGetResponse>();
    // Kept in a local as well, so that the old array can be checked after the read has put another
    // in its place.
    auto held = MakeArray<Ptr<Platform::IncentiveModel>>({Make<Platform::IncentiveModel>(), Make<Platform::IncentiveModel>()});
    into->Incentives = held;
    Decode<GameGetResponse>(Hex("6A 03 0A 01 69"), into);
    ASSERT_EQ(into->Incentives->size(), 3u);
    EXPECT_EQ((*into->Incentives)[2]->CommodityKey, "i");
    EXPECT_EQ(held->size(), 2u);
    // A missing incentive is left out; a missing message fails the write.
    GameGetResponse reply;
    reply.Incentives = MakeArray<Ptr<Platform::IncentiveModel>>({nullptr, Make<Platform::IncentiveModel>()});
    // Only the second incentive is written, as 6A 02 18 00: field 13 with its quantity of zero.
    // Arrays and lists therefore treat null elements differently.
    EXPECT_EQ(ToHex(Encode(reply)), "18 00 20 00 28 00 6A 02 18 00");
    reply.Messages = MakeList<Ptr<MessageDto>>({nullptr});
    EXPECT_THROW(Encode(reply), NullReferenceException);
    // Completed achievements are read as achievements with progress.
    auto completed = Decode<GameGetResponse>(Hex("42 03 A8 06 07"));
    // The tag A8 06 is 40 + 6 * 128 = 808, which is field 101 as a varint. That field belongs to
    // the progress part, so reading it shows which type was created.
    EXPECT_EQ((*completed->CompletedAchievements)[0]->MetricProgress, 7);
}

TEST(GameReplyWire, EndOfGameRewards) {
    // All parts are null, and a null part writes nothing, so the whole record takes no bytes.
    EXPECT_EQ(Encode(EndGameRewardsDto{}), "");
    auto empty = Decode<EndGameRewardsDto>(ByteVector{});
    EXPECT_EQ(empty->PvPRewards, nullptr);
    EXPECT_EQ(empty->Summary, nullptr);
    EndGameRewardsDto rewards;
    rewards.PvPRewards = Make<PvPEndGameRewardDto>();
    rewards.PvPRewards->Rewards = MakeList<Ptr<Platform::GrantedLineItemAdjustmentDto>>();
    // The part is present but has nothing to write, hence a length of zero. Its presence survives
    // the trip; its empty list reads back as null.
    auto back = ExpectGolden(rewards, "0A 00");
    ASSERT_NE(back->PvPRewards, nullptr);
    EXPECT_EQ(back->PvPRewards->Rewards, nullptr);
    rewards.PvPRewards->Rewards->push_back(nullptr);
    EXPECT_THROW(Encode(rewards), NullReferenceException);
    // Each part in its field; fields 5 to 99 are skipped.
    EndGameRewardsDto parts;
    parts.GiftingGameRewards = Make<GiftingGame::GiftingGameEndGameRewardDto>();
    parts.GiftingGameRewards->RewardInboxId = "i";
    parts.MazeCurrencyRewards = Make<Maze::MazeCurrencyEndGameRewardDto>();
    parts.MazeCurrencyRewards->MazeId = "m";
    parts.Summary = Make<EndGameRewardSummaryDto>();
    // Gifting is field 2, maze field 4 and the summary field 100 (tag A2 06). The maze id sits in
    // field 101 of its record, and the empty summary still gets its tag and a zero length.
    back = ExpectGolden(parts, "12 03 12 01 69 22 04 AA 06 01 6D A2 06 00");
    EXPECT_EQ(back->MazeCurrencyRewards->MazeId, "m");
    // 2A 00 is field 5 and 98 06 01 is field 99, of two different wire types. Both are passed
    // over, and writing the record again yields the first part alone.
    EXPECT_EQ(ToHex(Encode(*Decode<EndGameRewardsDto>(Hex("2A 00 98 06 01 0A 00")))), "0A 00");
    // A summary with bonuses and no rewards: field 101 alone.
    EndGameRewardSummaryDto summary;
    summary.Bonuses = MakeList<Ptr<Platform::GrantedLineItemAdjustmentDto>>({Make<Platform::GrantedLineItemAdjustmentDto>()});
    auto summaryBack = ExpectGolden(summary, "AA 06 02 10 00");
    EXPECT_EQ(summaryBack->Rewards, nullptr);
    ASSERT_NE(summaryBack->Bonuses, nullptr);
    EXPECT_EQ(summaryBack->Bonuses->size(), 1u);
}

TEST(GameReplyWire, RivalryRewardBadges) {
    Rivalry::RivalryEndGameRewardDto rivalry;
    rivalry.BadgesEarned = MakeMap<std::string, int32_t>({{"b", 0}});
    rivalry.OpponentStats = Make<Rivalry::RivalryStatsDto>();
    // B2 06 is field 102 with the badge entry: key "b" and the zero value written as 10 00. BA 06
    // is field 103, whose eight bytes are the four statistics, all zero.
    auto back = ExpectGolden(rivalry, "B2 06 05 0A 01 62 10 00 BA 06 08 08 00 10 00 18 00 20 00");
    EXPECT_EQ(back->BadgesEarned->at("b"), 0);
    // An entry without its value reads as 0, so value and key are not treated alike: the next line
    // shows that a missing key throws.
    EXPECT_EQ(Decode<Rivalry::RivalryEndGameRewardDto>(Hex("B2 06 03 0A 01 62"))->BadgesEarned->at("b"), 0);
    EXPECT_THROW(Decode<Rivalry::RivalryEndGameRewardDto>(Hex("B2 06 02 10 01")), ProtoException);
    // A second entry for "b" throws and does not overwrite the first.
    EXPECT_THROW(Decode<Rivalry::RivalryEndGameRewardDto>(Hex("B2 06 03 0A 01 62 B2 06 03 0A 01 62")), ProtoException);
}

TEST(GameReplyWire, EndOfGameRewardContext) {
    // A read starts from the constructor's values, not zeros.
    auto fresh = Decode<Platform::EndGameRewardContext>(ByteVector{});
    // Because these are the starting values, a writer must send a zero threshold or multiplier
    // explicitly; left out, the reader would answer 50 and 1.
    EXPECT_EQ(fresh->Threshold, 50);
    EXPECT_EQ(fresh->Multiplier, 1);
    EXPECT_EQ(fresh->CommodityKey, "ZizizevEdud");
    EXPECT_EQ(fresh->RewardAmount, 10);
    // A new context writes its plain fields including the zeros: 08 32 is the threshold 50, 18 01
    // the multiplier, 22 0B the key with its 11 characters and 28 0A the amount 10. The optional
    // thresholds are missing.
    ExpectGolden(Platform::EndGameRewardContext{},
                 "08 32 10 00 18 01 22 0B 5A 69 7A 69 7A 65 76 45 64 75 64 28 0A 30 00 40 00 58 00");
    // Field 12 arrives before field 9, so the reader must not rely on ascending numbers; its zero
    // is kept as a present value.
    auto max = Decode<Platform::EndGameRewardContext>(Hex("60 00 48 07"));
    EXPECT_EQ(max->MaxScoreRewardThreshold, 0);
    // Read into the held record, absent fields keep its values and field 7
    // merges into the held scratchers.
    auto held = Make<Platform::EndGameRewardContext>();
    held->Threshold = 70;
    held->Scratchers = Make<Platform::InventoryAdjustmentDto>();
    // A second pointer to the record, for the identity check at the end: equal pointers prove that
    // the held one was filled and not replaced.
    const auto scratchers = held->Scratchers;
    Decode<Platform::EndGameRewardContext>(Hex("10 04 3A 00"), held);
    EXPECT_EQ(held->Threshold, 70);
    EXPECT_EQ(held->WinningBonus, 4);
    EXPECT_EQ(held->Scratchers, scratchers);
}

TEST(GameReplyWire, GamesListRequestAndSummaries) {
    Platform::GameListRequest request;
    request.UserId = 3;
    // The empty list of games leaves no bytes, while the flag in field 3 is written as false.
    ExpectGolden(request, "08 03 18 00");
    auto version = Make<Platform::GameVersionDto>();
    version->GameId = "g";
    version->Version = UINT64_MAX;
    request.ExistingGames->push_back(version);
    // The element's length is 0E = 14: three bytes for the game id, one for the version's tag and
    // ten for UINT64_MAX as a varint.
    auto back = ExpectGolden(request, "08 03 12 0E 0A 01 67 10 FF FF FF FF FF FF FF FF FF 01 18 00");
    EXPECT_EQ((*back->ExistingGames)[0]->Version, UINT64_MAX);

    // Unset texts are left out, and the four plain numbers are written at zero.
    ExpectGolden(PlayerInfoDto{}, "08 00 20 00 48 00 68 00");
    const std::string summary =
        "12 04 08 01 10 0F 18 00 30 00 58 00 78 00 80 01 00 88 01 00 90 01 00 F0 01 00 D8 02 00 E0 02 00";
    auto info = ExpectGolden(GameInfoDto{}, summary);
    // Nothing in the default bytes stands for the tournament type, so the optional reads back
    // empty.
    EXPECT_FALSE(info->TournamentType.has_value());
    // A8 02 01 is field 37 and B2 02 01 78 is field 38. Neither is mapped, so writing the record
    // again gives the default bytes unchanged.
    EXPECT_EQ(ToHex(Encode(*Decode<GameInfoDto>(Hex(summary + " A8 02 01 B2 02 01 78")))), summary);

    GameInfoDto loose;
    // Raw numbers for the enumerations, to tell two kinds apart: status, outcome and phantom user
    // type pass any of these numbers through, while the tournament type is checked. Its 5 is
    // declared; the 6 used further down is not.
    loose.Status = static_cast<Platform::GameStatus>(42);
    loose.Outcome = static_cast<Platform::GameOutcome>(-5);
    loose.Version = UINT64_MAX;
    loose.PhantomUserType = static_cast<Platform::PhantomUserType>(7);
    loose.TournamentType = static_cast<Platform::TournamentType>(5);
    const std::string bytes = ToHex(Encode(loose));
    // Searching for a piece of the text pins these fields without fixing the whole record. Here
    // version (field 17) is directly followed by status (field 18), where 2A is 42.
    EXPECT_NE(bytes.find("88 01 FF FF FF FF FF FF FF FF FF 01 90 01 2A"), std::string::npos);
    EXPECT_NE(bytes.find("C0 01 05"), std::string::npos);
    EXPECT_NE(bytes.find("E0 01 07"), std::string::npos);
    // Outcome -5 is sign-extended to 64 bits before it is written, so it takes ten bytes and not
    // five.
    EXPECT_NE(bytes.find("D8 02 FB FF FF FF FF FF FF FF FF 01"), std::string::npos);
    info = Decode<GameInfoDto>(Encode(loose));
    EXPECT_EQ(static_cast<int>(info->Status), 42);
    EXPECT_EQ(static_cast<int>(info->Outcome), -5);
    EXPECT_EQ(info->Version, UINT64_MAX);
    loose.TournamentType = static_cast<Platform::TournamentType>(6);
    // The check works in both directions: 6 fails on the write here and on the read in the next
    // line, as does -1 after it.
    EXPECT_THROW(Encode(loose), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<GameInfoDto>(Hex("C0 01 06")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<GameInfoDto>(Hex("C0 01 FF FF FF FF FF FF FF FF FF 01")), UndeclaredEnumValueException);
}

TEST(GameReplyWire, GamesListReply) {
    GameListResponse list;
    EXPECT_EQ(Encode(list), "");
    auto empty = Decode<GameListResponse>(ByteVector{});
    // Unlike the lists of the game reply, which stay null until something arrives, both lists
    // exist after an empty read, so callers may use them directly.
    ASSERT_NE(empty->ShowGames, nullptr);
    ASSERT_NE(empty->HideGames, nullptr);
    EXPECT_TRUE(empty->ShowGames->empty());
    auto reply = DecodeRoot<Ptr<Response<GameListResponse>>>(
        "AA 06 14 0A 03 0A 01 61 0A 03 0A 01 62 12 03 0A 01 64 0A 03 0A 01 63");
    // The payload's 14 hex is 20 bytes, four summaries of five bytes each. Shown games a and b,
    // hidden game d, then shown game c: the interruption does not split the shown list.
    ASSERT_EQ(reply->Data->ShowGames->size(), 3u);
    EXPECT_EQ((*reply->Data->ShowGames)[2]->GameId, "c");
    ASSERT_EQ(reply->Data->HideGames->size(), 1u);
    EXPECT_EQ((*reply->Data->HideGames)[0]->GameId, "d");
    // An empty envelope: no data at all.
    EXPECT_EQ(DecodeRoot<Ptr<Response<GameListResponse>>>("")->Data, nullptr);
}

// The envelope of the game fetch read and written by its rules: the flag,
// the error and the payload, repeated fields, and numbers it does not map.
TEST(GameReplyWire, TheGameReplyEnvelopesReadRules) {
    using Envelope = Response<GameGetResponse>;
    Envelope bare;
    // The flag is written although true is the initial value. make_shared copies the envelope, so
    // changing bare below does not reach back into this one.
    EXPECT_EQ(ToHex(EncodeRoot(std::make_shared<Envelope>(bare))), "10 01");
    bare.IsSuccess = false;
    // False must be on the wire, because a reader that finds no field 2 assumes success.
    EXPECT_EQ(ToHex(EncodeRoot(std::make_shared<Envelope>(bare))), "10 00");
    EXPECT_EQ(DecodeRoot<Ptr<Envelope>>("10 01")->Data, nullptr);

    // Two payloads: the second is read into the first; its number wins, its list grows.
    const auto twice = DecodeRoot<Ptr<Envelope>>("AA 06 04 28 03 12 00 AA 06 04 28 07 12 00");
    ASSERT_NE(twice->Data, nullptr);
    // Both payloads set field 5, first to 3 and then to 7, and each adds one empty message.
    EXPECT_EQ(twice->Data->MessageCount, 7);
    EXPECT_EQ(twice->Data->Messages->size(), 2u);
    // Two errors merge the same way; without field 2 the flag stays true.
    const auto errors = DecodeRoot<Ptr<Envelope>>("0A 02 08 05 0A 03 10 90 03");
    ASSERT_NE(errors->Error, nullptr);
    EXPECT_EQ(errors->Error->ErrorCode, 5);
    // 90 03 is 16 + 3 * 128 = 400. The code comes from the second error and the error code 5 from
    // the first, so neither replaced the other.
    EXPECT_EQ(static_cast<int>(errors->Error->StatusCode), 400);
    EXPECT_TRUE(errors->IsSuccess);
    // The last flag and the last trace win.
    const auto last = DecodeRoot<Ptr<Envelope>>("10 00 1A 01 61 10 01 1A 01 62");
    EXPECT_TRUE(last->IsSuccess);
    EXPECT_EQ(last->Trace, "b");
    // Fields 4, 100 and 102 are skipped, whatever their wire type.
    const auto skipped = DecodeRoot<Ptr<Envelope>>("20 05 A2 06 01 78 B0 06 01 10 00");
    // The flag stands last, after fields of varint and length-delimited type. It reads as false
    // only if each skipped field was passed over by its exact length.
    EXPECT_FALSE(skipped->IsSuccess);
    EXPECT_EQ(skipped->Error, nullptr);
    EXPECT_EQ(skipped->Data, nullptr);

    // Read into a given envelope, the payload it holds is filled, not replaced.
    auto into = std::make_shared<Envelope>();
    into->Data = Make<GameGetResponse>();
    into->Data->MessageCount = 2;
    const auto held = into->Data;
    // Held in a named variable because the reader is given a pointer and a size, and the bytes
    // have to live until Deserialize is done.
    const ByteVector more = Hex("AA 06 02 20 09");
    Zidavo::Client::Wire::ProtoReader reader(more.data(), more.size());
    const Zidavo::Client::Serializers model;
    // Deserialize returns a std::any, and the cast must name the exact pointer type, or it throws
    // bad_any_cast.
    const auto filled = std::any_cast<Ptr<Envelope>>(model.Deserialize(model.GetKey<Envelope>(), into, reader));
    EXPECT_EQ(filled->Data, held);
    // Field 5 is not among the bytes, so the count set before the read stays.
    EXPECT_EQ(held->MessageCount, 2);
    EXPECT_EQ(held->BonusRollCount, 9);
}

TEST(GameReplyWire, GameEnumerationsAsRoots) {
    // An enumeration as a root is wrapped in field 1, and its zero is written too.
    EXPECT_EQ(ToHex(EncodeRoot(static_cast<Platform::GameStatus>(0))), "08 00");
    EXPECT_EQ(static_cast<int>(DecodeRoot<Platform::GameStatus>("08 2A")), 42);
    // LobalPlay has the value -1, which takes ten bytes as a sign-extended varint.
    EXPECT_EQ(ToHex(EncodeRoot(Platform::StartContext::LobalPlay)), "08 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(DecodeRoot<Platform::StartContext>("08 FF FF FF FF FF FF FF FF FF 01"), Platform::StartContext::LobalPlay);
    // 20 hex is 32. StartContext, GameStatus and GameMode pass numbers on without checking them.
    EXPECT_EQ(static_cast<int>(DecodeRoot<Platform::StartContext>("08 20")), 32);
    EXPECT_EQ(static_cast<int>(DecodeRoot<Platform::GameMode>("08 09")), 9);
    // TutorialType, Condition and AggregationMethod are checked against their declared values; an
    // unknown number throws instead of being carried along.
    EXPECT_THROW(EncodeRoot(static_cast<TutorialType>(5)), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<TutorialType>("08 05"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<Platform::Condition>("08 04"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<Platform::AggregationMethod>("08 04"), UndeclaredEnumValueException);
}

TEST(GameReplyWire, PlayerStateAndSmallRecords) {
    auto back = ExpectGolden(Platform::PlayerStateBase{}, "08 00 10 00 20 00 48 00");
    EXPECT_TRUE(back->Scores()->empty());
    EXPECT_FALSE(back->LastNudgeDate().has_value());
    // The same field 6 in its two forms: 32 02 03 05 packs both scores into one block, 30 03 30 05
    // repeats the tag. The reader accepts either.
    auto packed = Decode<Platform::PlayerStateBase>(Hex("32 02 03 05"));
    auto single = Decode<Platform::PlayerStateBase>(Hex("30 03 30 05"));
    EXPECT_EQ(*packed->Scores(), *single->Scores());
    // A read appends to the lists the record holds.
    auto into = Make<Platform::PlayerStateBase>();
    into->Scores()->push_back(1);
    into->CustomStatistics()->push_back(Make<Platform::CustomStatistic>());
    Decode<Platform::PlayerStateBase>(Hex("30 02 3A 00"), into);
    EXPECT_EQ(*into->Scores(), (std::vector<int32_t>{1, 2}));
    // One statistic was held and the empty element 3A 00 adds another, although it has no content.
    EXPECT_EQ(into->CustomStatistics()->size(), 2u);
    EXPECT_THROW(Decode<Platform::PlayerStateBase>(Hex("48 03")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<Platform::CustomStatistic>(Hex("18 04")), UndeclaredEnumValueException);
    Platform::ScoreRange range;
    range.Min = 1;
    range.Max = 2;
    ExpectGolden(range, "08 01 10 02");
    // A reward: field 4 is no field of it; item type 1 fails.
    ExpectGolden(*Reward("r", 0), "0A 01 72 18 00 28 00");
    // Field 4 comes first with a 9 and is skipped; the quantity is the 2 from field 3.
    EXPECT_EQ(Decode<Platform::RewardModel>(Hex("20 09 18 02"))->Quantity(), 2);
    EXPECT_THROW(Decode<Platform::RewardModel>(Hex("28 01")), UndeclaredEnumValueException);
}

}  // namespace
}  // namespace WireTest

namespace WireTest {
namespace {

// Checks one table row from both sides: the type must answer with the key, and the key must lead
// back to the type's short name. The type name is added to the first check's failure, since the
// key alone says little.
template <class T>
void ExpectKey(int key) {
    EXPECT_EQ(Zidavo::Client::Serializers().GetKey<T>(), key) << RecordModel::TypeNameOf<T>();
    EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(key), RecordModel::ShortTypeNameOf<T>());
}

TEST(GameReplyWire, RepliesAnswerTheirTableKeys) {
    // The keys are literal numbers, so a type that moves to another place in the table fails here.
    // A record and its envelope have keys of their own, such as 509 and 510.
    ExpectKey<GameGetResponse>(509);
    ExpectKey<Platform::Response<GameGetResponse>>(510);
    ExpectKey<GameInfoDto>(511);
    ExpectKey<GameListResponse>(512);
    ExpectKey<Platform::Response<GameListResponse>>(513);
    ExpectKey<PlayerInfoDto>(520);
    ExpectKey<Platform::Response<MessageDto>>(516);
    ExpectKey<Platform::Response<MessageDtosResponse>>(518);
    ExpectKey<Platform::Response<DicePvPStatisticsDocument>>(635);
    ExpectKey<Platform::Response<GetRivalsResponse>>(625);
    ExpectKey<Platform::Response<Rivalry::RivalsResponse>>(679);
    // The game's chat body, not the platform's record of the same short name.
    EXPECT_EQ(Zidavo::Client::Serializers().GetKey<MessageCreateRequest>(), 531);
    // For this key the table gives the full type name, where ExpectKey compares the short one, so
    // the two checks are written out here.
    EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(531), RecordModel::TypeNameOf<MessageCreateRequest>());
}

}  // namespace
}  // namespace WireTest
