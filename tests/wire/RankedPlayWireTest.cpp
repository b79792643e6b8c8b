// Ranked play on the wire: seasons, tiers, levels, thresholds, the player's
// standing and the seasons reply.

#include <gtest/gtest.h>

#include "records/competition/RankedPlayRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/GoldenRows.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;

// Leaves the keys null, so an amount made here encodes as its quantity alone: Amount(2) becomes 18
// 02, the two-byte body that recurs in the lists of both tests.
Ptr<CommodityAndQuantityModel> Amount(int32_t quantity) {
    auto amount = Make<CommodityAndQuantityModel>();
    amount->Quantity = quantity;
    return amount;
}

// Flattens a list to plain numbers, so that one comparison checks its length, order and values
// together. The array and each entry are dereferenced unchecked: a null array or a null entry must
// not be passed in.
std::vector<int32_t> Quantities(const Array<Ptr<CommodityAndQuantityModel>>& amounts) {
    std::vector<int32_t> out;
    for (const auto& a : *amounts) out.push_back(a->Quantity);
    return out;
}

// Each row sets up a default record through its lambda and gives the expected bytes in hex. A tag
// byte is the field number times 8 plus the wire type, so 18 is field 3 as a varint. Plain numbers
// are written even at 0, while null strings and null records leave no bytes.
TEST(RankedPlayWire, GoldenRows) {
    CheckGolden({
        Golden<CommodityAndQuantityModel>("amount with null keys", [](auto&) {}, "18 00"),
        Golden<CommodityAndQuantityModel>("amount of abc",
                                          [](CommodityAndQuantityModel& a) {
                                              a.CommodityKey = "abc";
                                              a.Quantity = 2;
                                          },
                                          "0A 03 61 62 63 18 02"),
        Golden<RankThresholdModel>("threshold", [](RankThresholdModel& t) {
            t.Wins = 5;
            t.WinStreak = 2;
        }, "08 05 10 02"),
        Golden<RankThresholdModel>("threshold at 0", [](auto&) {}, "08 00 10 00"),
        Golden<RankedPlayRankModel>("rank", [](RankedPlayRankModel& r) { r.Wins = 3; }, "08 03 10 00"),
        Golden<RankedPlaySeasonPlayerModel>("player without a rank", [](auto&) {},
                                            "10 00 18 00 20 00 28 00 30 00 38 00"),
        Golden<RankedPlaySeasonMetadataModel>("season defaults: both dates and the forfeit time", [](auto&) {},
                                              "1A 04 08 01 10 0F 22 04 08 01 10 0F 28 00"),
        Golden<RankedPlaySeasonMetadataModel>("MaxOpenGames 0 is written",
                                              [](RankedPlaySeasonMetadataModel& m) { m.MaxOpenGames = 0; },
                                              "1A 04 08 01 10 0F 22 04 08 01 10 0F 28 00 30 00"),
        Golden<RankedPlayTierModel>("a null reward is left out",
                                    [](RankedPlayTierModel& t) {
                                        // The null in the middle leaves neither a tag nor an empty
                                        // entry: three elements go in and two runs of field 3 come
                                        // out, so positions in the array do not survive the wire.
                                        t.WinRewards = MakeArray<Ptr<CommodityAndQuantityModel>>(
                                            {Amount(1), nullptr, Amount(2)});
                                    },
                                    "1A 02 18 01 1A 02 18 02"),
        Golden<RankedPlaySeasonCommunityStatsModel>("community", [](auto&) {}, "08 00 10 00"),
        Golden<RankedPlayActiveSeasonsResponseModel>(
            "one season with its three parts",
            [](RankedPlayActiveSeasonsResponseModel& r) {
                auto season = Make<RankedPlaySeasonModel>();
                season->Season = Make<RankedPlaySeasonMetadataModel>();
                // Adds 12 01 73 to the 14 bytes of the season defaults, which gives the length 11
                // hex, or 17.
                season->Season->SeasonKey = "s";
                season->Player = Make<RankedPlaySeasonPlayerModel>();
                // An empty rank still counts as present: it takes 6 bytes ahead of the player's 12
                // bytes of zeros, hence the length 12 hex, or 18.
                season->Player->Rank = Make<RankedPlayRankModel>();
                season->Community = Make<RankedPlaySeasonCommunityStatsModel>();
                // The outer length 2D is 45: 19 bytes for the season, 20 for the player and 6 for
                // the community, each with its tag and length.
                r.ActiveSeasons = MakeArray<Ptr<RankedPlaySeasonModel>>({season});
            },
            "0A 2D 0A 11 12 01 73 1A 04 08 01 10 0F 22 04 08 01 10 0F 28 00 "
            "12 12 0A 04 08 00 10 00 10 00 18 00 20 00 28 00 30 00 38 00 1A 04 08 00 10 00"),
        Golden<Duvevoze::Common::Response<RankedPlayActiveSeasonsResponseModel>>(
            "the seasons reply with an empty Data",
            [](auto& r) { r.Data = Make<RankedPlayActiveSeasonsResponseModel>(); }, "10 01 AA 06 00"),
    });
}

TEST(RankedPlayWire, ReadRules) {
    // Empty input still gives a record, but its list stays null instead of becoming an empty
    // array.
    EXPECT_EQ(RootRead<RankedPlayActiveSeasonsResponseModel>("")->ActiveSeasons, nullptr);
    // Field 6 sent as 0 is a value, whereas the next line sends only field 5 and leaves the
    // optional unset.
    EXPECT_EQ(RootRead<RankedPlaySeasonMetadataModel>("30 00")->MaxOpenGames, 0);
    EXPECT_FALSE(RootRead<RankedPlaySeasonMetadataModel>("28 05")->MaxOpenGames.has_value());
    // Appends into a held array; runs of one number apart both count.
    auto reward = Make<RankedPlayThresholdReward>();
    reward->Rewards = MakeArray<Ptr<CommodityAndQuantityModel>>({Amount(1), Amount(2)});
    // One more amount, of 3, in field 2. The result is checked through the record passed in, which
    // the read fills in place.
    RootRead<RankedPlayThresholdReward>("12 02 18 03", reward);
    EXPECT_EQ(Quantities(reward->Rewards), (std::vector<int32_t>{1, 2, 3}));
    // Field 4 stands between two runs of field 3, and the second run must add to the first instead
    // of replacing it.
    const auto tier = RootRead<RankedPlayTierModel>("1A 02 18 01 22 02 18 09 1A 02 18 02");
    EXPECT_EQ(Quantities(tier->WinRewards), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Quantities(tier->CompleteGameIncentive), (std::vector<int32_t>{9}));
    // Field 1 twice merges into one threshold reward.
    const auto level =
        RootRead<RankedPlayLevelModel>("0A 0A 0A 04 08 01 10 01 12 02 18 05 0A 08 0A 02 08 09 12 02 18 06");
    // The first run holds wins 1, streak 1 and reward 5; the second holds wins 9 and reward 6. The
    // later wins replace the earlier, the streak missing from the second run keeps its 1, and the
    // rewards add up.
    EXPECT_EQ(level->ThresholdRewards->Threshold->Wins, 9);
    EXPECT_EQ(level->ThresholdRewards->Threshold->WinStreak, 1);
    EXPECT_EQ(Quantities(level->ThresholdRewards->Rewards), (std::vector<int32_t>{5, 6}));
    // Unknown numbers are skipped whatever their wire type.
    const auto season = RootRead<RankedPlaySeasonMetadataModel>("58 05 5A 01 00 5D 00 00 00 00 28 07");
    // Field 11 comes as a varint, a length-delimited value and a fixed 32-bit value; reading 7
    // from field 5 shows that each was skipped by its exact size.
    EXPECT_EQ(season->ForfeitTimeMinutes, 7);
    // Field 8 is the unknown one here, as a varint and then as four fixed bytes, before field 2
    // brings the losses.
    EXPECT_EQ(RootRead<RankedPlaySeasonPlayerModel>("40 01 45 00 00 00 00 10 04")->Losses, 4);
}

}  // namespace
}  // namespace WireTest
