// Rivalries, rivals, head-to-head statistics and per-category statistics,
// byte for byte.

#include <gtest/gtest.h>

#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/game/TurnRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using namespace Duvevoze::Zidavo::Common::Rivalry;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::CannotCreateInstanceException;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

TEST(RivalryWire, RivalryRecordRows) {
    auto back = ExpectGolden(RivalryDto{}, "08 00 10 00 30 00");
    EXPECT_FALSE(back->RivalsSince.has_value());
    EXPECT_EQ(back->Track, nullptr);
    EXPECT_EQ(back->Badges, nullptr);
    // An empty sub-message in field 7 is present, at the epoch.
    back = Decode<RivalryDto>(Hex("3A 00"));
    EXPECT_EQ(back->RivalsSince, DateTime::UnixEpoch());
    RivalryDto rivalry;
    rivalry.Track = MakeList<Ptr<RivalryTrackDto>>();
    rivalry.CompletionBonus = MakeList<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>();
    rivalry.Badges = MakeMap<std::string, Ptr<RivalryBadgeProgressDto>>();
    back = ExpectGolden(rivalry, "08 00 10 00 30 00");
    EXPECT_EQ(back->CompletionBonus, nullptr);
    // A step not completed still carries field 1; a badge without a date only 1 and 2.
    rivalry.Track->push_back(Make<RivalryTrackDto>());
    auto badge = Make<RivalryBadgeProgressDto>();
    badge->Level = 2;
    rivalry.Badges->emplace("b", badge);
    back = ExpectGolden(rivalry, "08 00 10 00 1A 02 08 00 2A 09 0A 01 62 12 04 08 02 10 00 30 00");
    EXPECT_EQ(back->Badges->at("b")->Level, 2);
    EXPECT_FALSE(back->Badges->at("b")->Date.has_value());
    rivalry.Track->push_back(nullptr);
    EXPECT_THROW(Encode(rivalry), NullReferenceException);
}

TEST(RivalryWire, BadgeEntriesNeedOneKeyEach) {
    EXPECT_THROW(Decode<RivalryDto>(Hex("2A 02 12 00")), ProtoException);
    EXPECT_THROW(Decode<RivalryDto>(Hex("2A 03 0A 01 62 2A 03 0A 01 62")), ProtoException);
    // A key alone maps to no progress.
    auto keyOnly = Decode<RivalryDto>(Hex("2A 03 0A 01 62"));
    ASSERT_EQ(keyOnly->Badges->count("b"), 1u);
    EXPECT_EQ(keyOnly->Badges->at("b"), nullptr);
    EXPECT_THROW(Decode<RivalryStatsDto>(Hex("2A 02 10 01")), ProtoException);
    auto held = Make<RivalryStatsDto>();
    held->Badges = MakeMap<std::string, int32_t>({{"a", 1}});
    EXPECT_THROW(Decode<RivalryStatsDto>(Hex("2A 05 0A 01 61 10 02"), held), ProtoException);
    Decode<RivalryStatsDto>(Hex("2A 05 0A 01 62 10 02"), held);
    EXPECT_EQ(held->Badges->size(), 2u);
}

TEST(RivalryWire, StatisticsRows) {
    RivalryStatsDto stats;
    stats.Vuzezuvs = int64_t{1} << 33;
    stats.Badges = MakeMap<std::string, int32_t>({{"b", 0}});
    auto back = ExpectGolden(stats, "08 00 10 80 80 80 80 20 18 00 20 00 2A 05 0A 01 62 10 00");
    EXPECT_EQ(back->Vuzezuvs, int64_t{1} << 33);
    stats.Badges = MakeMap<std::string, int32_t>();
    EXPECT_EQ(Decode<RivalryStatsDto>(Encode(stats))->Badges, nullptr);

    RivalryStatsResponse response;
    auto none = ExpectGolden(response, "28 00 30 00");
    EXPECT_FALSE(none->Percentile.has_value());
    EXPECT_FALSE(none->FirstGameDate.has_value());
    response.Percentile = 0;
    response.GamesPlayed = int64_t{5} << 32;
    auto present = ExpectGolden(response, "28 00 30 80 80 80 80 50 38 00");
    EXPECT_EQ(present->Percentile, 0);
    auto opponentOnly = Decode<RivalryStatsResponse>(Hex("1A 02 08 03"));
    EXPECT_EQ(opponentOnly->PlayerStats, nullptr);
    EXPECT_EQ(opponentOnly->OpponentStats->Wins, 3);
}

TEST(RivalryWire, RivalListsAndExactUserInfo) {
    RivalsResponse rivals;
    rivals.Rivals = MakeList<Ptr<RivalUserDto>>();
    EXPECT_EQ(Encode(rivals), "");
    EXPECT_EQ(Decode<RivalsResponse>(ByteVector{})->Rivals, nullptr);
    auto rival = Decode<RivalUserDto>(ByteVector{});
    EXPECT_EQ(rival->Rivalry, nullptr);
    EXPECT_EQ(rival->User, nullptr);
    EXPECT_EQ(ToHex(Encode(RivalUserDto{})), "");
    // Rivals keep their order, through the envelope as well.
    auto reply = DecodeRoot<Ptr<Response<RivalsResponse>>>("AA 06 0C 0A 04 0A 02 08 01 0A 04 0A 02 08 02");
    ASSERT_EQ(reply->Data->Rivals->size(), 2u);
    EXPECT_EQ((*reply->Data->Rivals)[1]->Rivalry->RivalUserId, 2);

    GetRivalsResponse list;
    EXPECT_EQ(Encode(list), "");
    list.Rivals = MakeList<Ptr<Duvevoze::Common::UserInfo>>({std::make_shared<DiceUserInfo>()});
    EXPECT_THROW(Encode(list), UnexpectedSubTypeException);
    RivalUserDto withDiceUser;
    withDiceUser.User = std::make_shared<DiceUserInfo>();
    EXPECT_THROW(Encode(withDiceUser), UnexpectedSubTypeException);
    list.Rivals = MakeList<Ptr<Duvevoze::Common::UserInfo>>({nullptr});
    EXPECT_THROW(Encode(list), NullReferenceException);
    // A read always gives plain user summaries.
    auto read = Decode<GetRivalsResponse>(Hex("0A 00 0A 00"));
    ASSERT_EQ(read->Rivals->size(), 2u);
    EXPECT_TRUE((*read->Rivals)[0]->IsExactly<Duvevoze::Common::UserInfo>());
}

TEST(RivalryWire, HeadToHeadDocument) {
    // Fields 1 to 15, the date at its smallest value.
    const std::string fresh =
        "0A 04 08 01 10 0F 10 00 18 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 00 60 00 68 00 70 00 78 00";
    auto back = ExpectGolden(DicePvPStatisticsDocument{}, fresh);
    EXPECT_EQ(back->CloseGames, nullptr);
    EXPECT_EQ(back->RollCategories, nullptr);
    DicePvPStatisticsDocument streak;
    streak.WinLossStreak = -1;
    EXPECT_NE(ToHex(Encode(streak)).find("50 FF FF FF FF FF FF FF FF FF 01 58 00"), std::string::npos);
    EXPECT_EQ(Decode<DicePvPStatisticsDocument>(Encode(streak))->WinLossStreak, -1);
    // The custom statistics: base fields, then their own from 101.
    DicePvPStatisticsDocument custom;
    custom.CloseGames = Make<Duvevoze::Common::CloseGamesStatDto>();
    custom.ClosestGame = Make<Duvevoze::Common::ClosestGameStatDto>();
    custom.ClosestGame->CreationDate = DateTime::UnixEpoch();
    custom.ClosestGame->Score = 200;
    custom.RollCategories = Make<RollCategoriesDocument>();
    custom.OpponentRollCategories = Make<RollCategoriesDocument>();
    custom.OpponentRollCategories->TotalPlayed = 3;
    back = ExpectGolden(custom, fresh +
                                    " 82 01 05 10 00 A8 06 00"
                                    " 8A 01 0E 0A 00 10 00 A8 06 00 B0 06 C8 01 B8 06 00"
                                    " 9A 01 08 08 00 12 04 08 01 10 0F"
                                    " A2 01 08 08 03 12 04 08 01 10 0F");
    EXPECT_FALSE(back->CloseGames->CreationDate.has_value());
    EXPECT_EQ(back->ClosestGame->CreationDate, DateTime::UnixEpoch());
    EXPECT_EQ(back->OpponentRollCategories->TotalPlayed, 3);
    EXPECT_STREQ(DicePvPStatisticsDocument::UpperBonusStatName, "UpperBonus");
}

TEST(RivalryWire, CustomStatisticsKeepTheirOwnTypes) {
    Duvevoze::Common::BiggestBlowoutStatDto blowout;
    blowout.TotalPlayed = 4;
    blowout.Month = 11;
    blowout.Score = 300;
    blowout.OpponentScore = 90;
    Zidavo::Client::Wire::ProtoWriter w;
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord<Duvevoze::Common::PvPCustomStatDto>(blowout, w),
                 UnexpectedSubTypeException);
    auto closest = Decode<Duvevoze::Common::ClosestGameStatDto>(Encode(blowout));
    EXPECT_EQ(closest->TotalPlayed, 4);
    EXPECT_EQ(closest->Month, 11);
    EXPECT_EQ(closest->Score, 300);
    EXPECT_EQ(closest->OpponentScore, 90);
    // The abstract base cannot be made by a read.
    EXPECT_THROW(Decode<Duvevoze::Common::PvPCustomStatDto>(Hex("10 01")), CannotCreateInstanceException);
    EXPECT_THROW(Decode<Duvevoze::Common::PvPCustomStatDto>(ByteVector{}), CannotCreateInstanceException);
}

TEST(RivalryWire, RollCategoryStatistics) {
    ExpectGolden(RollCategoryStat{}, "08 00 10 00");
    RollCategoriesDocument document;
    document.Statistics = MakeMap<std::string, Ptr<RollCategoryStat>>();
    auto back = ExpectGolden(document, "08 00 12 04 08 01 10 0F");
    EXPECT_EQ(back->Statistics, nullptr);
    document.Statistics->emplace(DicePvPStatisticsDocument::UpperBonusStatName, nullptr);
    back = ExpectGolden(document, "08 00 12 04 08 01 10 0F 1A 0C 0A 0A 55 70 70 65 72 42 6F 6E 75 73");
    EXPECT_EQ(back->Statistics->at("UpperBonus"), nullptr);
    // A second field 2 in one entry merges into that entry's statistic.
    auto merged = Decode<RollCategoriesDocument>(Hex("1A 0B 0A 01 61 12 02 08 02 12 02 10 05"));
    EXPECT_EQ(merged->Statistics->at("a")->TimesPlayed, 2);
    EXPECT_EQ(merged->Statistics->at("a")->TotalPoints, 5);
    EXPECT_THROW(Decode<RollCategoriesDocument>(Hex("1A 02 12 00")), ProtoException);
    auto held = Make<RollCategoriesDocument>();
    held->Statistics = MakeMap<std::string, Ptr<RollCategoryStat>>({{"a", nullptr}});
    EXPECT_THROW(Decode<RollCategoriesDocument>(Hex("1A 03 0A 01 61"), held), ProtoException);
}

TEST(RivalryWire, VanityEquipBody) {
    EXPECT_EQ(Encode(DiceEquipVanityItemRequest{}), "");
    DiceEquipVanityItemRequest request;
    request.CommodityKey = "x";
    EXPECT_EQ(Decode<DiceEquipVanityItemRequest>(Hex(ToHex(Encode(request))))->CommodityKey, "x");
    ExpectGolden(request, "AA 06 01 78");
}

}  // namespace
}  // namespace WireTest
