// The tower rules against a fixed server clock: active and playable at the
// edges of their dates, the chest cycle and streak chests, height and masters
// beaten, the reward text, the master played next (off the tower: none), the
// tiers' equality rule and the property-group reader.
#include "CompetitionFixture.h"

#include "competition/towers/TowerRules.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"

namespace CompetitionTests {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DiceMasters::PropertyGroupApiModelExtensions;
using Zidavo::Client::DiceMasters::Tier;
using Zidavo::Client::DiceMasters::TierComparer;
using X = Zidavo::Client::DiceMasters::TowerInfoModelExtensions;

Ptr<MasterChallengeModel> Master(int32_t min, int32_t max) {
    auto master = std::make_shared<MasterChallengeModel>();
    master->MinScore = min;
    master->MaxScore = max;
    return master;
}

// A tower of tiers holding `counts` masters each; master k of the tower scores k*10 .. k*10+5.
Ptr<TowerInfoModel> TowerOf(const std::string& id, std::vector<int> counts) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = id;
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    int k = 0;
    for (int count : counts) {
        auto tier = std::make_shared<TierModel>();
        tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        // k runs on across the tiers while m starts again in each. With counts {3, 4, 5}, master 1
        // of tier 2 is k = 3 + 4 + 1 = 8 and scores 80 to 85.
        for (int m = 0; m < count; ++m, ++k) tier->MasterChallenges->push_back(Master(k * 10, k * 10 + 5));
        info->Tower->Tiers->push_back(tier);
    }
    // The status is left at its defaults and there are no dates or chest schedules. Each test adds
    // the ones it is about.
    info->Status = std::make_shared<TowerStatusModel>();
    return info;
}

// Builds a schedule with one chest for each rank, the first for a streak of 1. The reward is the
// rank times 100, so ranks {1, 2, 3} pay 100, 200 and 300 and a quantity alone tells which chest
// it came from. Without a date the schedule does not run out.
Ptr<TimedChestRewardModel> Schedule(std::optional<DateTime> until, std::vector<int32_t> ranks) {
    auto schedule = std::make_shared<TimedChestRewardModel>();
    schedule->ValidUntil = until;
    schedule->StreakRewards = RecordModel::MakeList<Ptr<StreakChestRewardModel>>({});
    for (size_t i = 0; i < ranks.size(); ++i) {
        auto chest = std::make_shared<StreakChestRewardModel>();
        chest->StreakCount = static_cast<int32_t>(i + 1);
        chest->ChestRank = ranks[i];
        auto reward = std::make_shared<RewardModel>();
        reward->SetCommodityKey(std::string("BonusRoll"));
        reward->SetQuantity(ranks[i] * 100);
        chest->Rewards = RecordModel::MakeList<Ptr<RewardModel>>({reward});
        schedule->StreakRewards->push_back(chest);
    }
    return schedule;
}

class TowerRulesTest : public CompetitionTest {
protected:
    // A time on one fixed day, in UTC like the clock it is compared with, so that the cases differ
    // only in hours, minutes and seconds.
    DateTime At(int hour, int minute = 0, int second = 0) const { return DateTime(2026, 12, 29, hour, minute, second, 0, DateTimeKind::Utc); }
};

TEST_F(TowerRulesTest, ActiveAndPlayableAtTheEdgesOfTheirDates) {
    clock->Now = At(11);
    struct Case {
        const char* name;
        MasterChallengeStatus status;
        std::optional<DateTime> end;
        bool active;
    };
    // The end is inclusive for a tower not started: 11:00:00 at 11:00:00 is active, 10:59:59 is
    // not. A challenge in progress stays active ten hours past the end, and an expired one is
    // inactive even with no end at all.
    for (const Case& c : {Case{"not started, ends now", MasterChallengeStatus::NotStarted, At(11), true},
                          Case{"not started, ended a second ago", MasterChallengeStatus::NotStarted, At(10, 59, 59), false},
                          Case{"not started, no end", MasterChallengeStatus::NotStarted, std::nullopt, true},
                          Case{"in progress, ended", MasterChallengeStatus::InProgress, At(1), true},
                          Case{"expired, no end", MasterChallengeStatus::Expired, std::nullopt, false}}) {
        auto tower = TowerOf("1", {3});
        tower->Status->MasterChallengeStatus = c.status;
        tower->Tower->EndDate = c.end;
        EXPECT_EQ(X::IsActive(*tower), c.active) << c.name;
    }
    // Declared outside the loops because a tower without status is tried twice, here and against
    // CanPlay further down.
    auto none = TowerOf("1", {3});
    none->Status = nullptr;
    EXPECT_FALSE(X::IsActive(*none));

    struct Entry {
        const char* name;
        std::optional<DateTime> start;
        bool neverPlayed;
        bool playable;
    };
    // The entry time has to lie strictly before now: at 11:00:00 an entry at 11:00:00 is refused
    // and one at 10:59:59 allowed. No entry time lets the player in, and so does NeverPlayed, even
    // with the entry an hour away.
    for (const Entry& e : {Entry{"entry now", At(11), false, false}, Entry{"entry a second ago", At(10, 59, 59), false, true},
                           Entry{"entry in a second", At(11, 0, 1), false, false}, Entry{"no entry time", std::nullopt, false, true},
                           Entry{"never played, entry later", At(12), true, true}}) {
        auto tower = TowerOf("1", {3});
        tower->Status->EntryStartTime = e.start;
        tower->Status->NeverPlayed = e.neverPlayed;
        EXPECT_EQ(X::CanPlay(tower.get()), e.playable) << e.name;
    }
    // A null tower and a tower without status both answer false and are not dereferenced.
    EXPECT_FALSE(X::CanPlay(nullptr));
    EXPECT_FALSE(X::CanPlay(none.get()));
}

TEST_F(TowerRulesTest, TheChestCycleCountsInDateOrderAndItsChestsComeFromThatSchedule) {
    auto tower = TowerOf("1", {3});
    tower->Tower->DynamicChestRewards = RecordModel::MakeList<Ptr<TimedChestRewardModel>>({Schedule(At(10), {5}), Schedule(At(12), {1, 2, 3})});
    struct Case {
        DateTime now;
        int32_t cycle;
    };
    // The cycle is the index of the first schedule not yet over. At 11:00 the one until 10:00 has
    // passed, which gives 1. At 12:00 the second still runs, as its end is inclusive, and at 12:01
    // none is left, which gives -1.
    for (const Case& c : {Case{At(9), 0}, Case{At(11), 1}, Case{At(12), 1}, Case{At(12, 1), -1}}) {
        clock->Now = c.now;
        EXPECT_EQ(X::GetRewardCycle(*tower), c.cycle) << c.cycle;
    }
    // A schedule without an end takes over once the dated ones have passed: at 12:01 indexes 0 and
    // 1 are over, so the cycle is 2.
    tower->Tower->DynamicChestRewards->push_back(Schedule(std::nullopt, {7}));
    clock->Now = At(12, 1);
    EXPECT_EQ(X::GetRewardCycle(*tower), 2);

    // Received out of date order: the running schedule is the one the cycle counts to.
    auto shuffled = TowerOf("1", {3});
    shuffled->Tower->DynamicChestRewards =
        RecordModel::MakeList<Ptr<TimedChestRewardModel>>({Schedule(At(12), {1, 2, 3}), Schedule(At(10), {5})});
    clock->Now = At(11);
    // Counted by date, not by place in the list. At 11:00 the schedule until 12:00 is second by
    // date though it was received first. Using 1 as an index into the received list would reach
    // the other schedule and give rank 5.
    EXPECT_EQ(X::GetRewardCycle(*shuffled), 1);
    EXPECT_EQ(X::GetStreakChestRank(*shuffled, 1), 1) << "the 12:00 schedule's first chest, not the 10:00 one's";

    clock->Now = At(11);
    // The running schedule has three chests, so streaks 1 to 3 have a rank, while 0 and 4 fall
    // outside and give 0.
    for (const auto& [streak, rank] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 3}, {4, 0}})
        EXPECT_EQ(X::GetStreakChestRank(*tower, streak), rank) << streak;
    // Unlike the rank, the reward is clamped to the chests there are. Streak 4 takes the third
    // chest, 3 * 100 = 300, and streak 0 the first, 1 * 100 = 100.
    const auto fourth = X::GetRewardModelForStreak(*tower, 4);
    ASSERT_TRUE(fourth && !fourth->empty());
    EXPECT_EQ(fourth->front()->Quantity(), 300) << "a streak beyond the chests takes the last";
    const auto none = X::GetRewardModelForStreak(*tower, 0);
    ASSERT_TRUE(none && !none->empty());
    EXPECT_EQ(none->front()->Quantity(), 100) << "no streak takes the first";

    clock->Now = At(23);
    // Removes the open-ended schedule added above. It would still be running at 23:00, and the
    // checks below need every schedule over.
    tower->Tower->DynamicChestRewards->pop_back();
    EXPECT_EQ(X::GetStreakChestRank(*tower, 1), 0) << "every schedule over";
    EXPECT_EQ(X::GetRewardModelForStreak(*tower, 1), nullptr);
    // A tower with no schedules answers 0, which differs from the -1 of one whose schedules are
    // all over.
    EXPECT_EQ(X::GetRewardCycle(*TowerOf("2", {3})), 0) << "no schedules";
}

TEST_F(TowerRulesTest, HeightScoresAndTheMasterPlayedNext) {
    auto tower = TowerOf("1", {3, 4, 5});
    tower->Status->SetTierIndex(2);
    tower->Status->SetMasterChallengeIndex(1);
    // The height counts the masters of all tiers, 3 + 4 + 5 = 12. Those beaten are the ones below
    // the current position, 3 + 4 + 1 = 8.
    EXPECT_EQ(X::GetHeight(*tower), 12);
    EXPECT_EQ(X::GetDefeatedMastersCount(*tower), 8);
    EXPECT_EQ(X::GetMinScore(*tower), 0);
    // The scores span the whole tower and not just the current tier: from 0 for k = 0 up to 11 *
    // 10 + 5 = 115 for the last master, k = 11.
    EXPECT_EQ(X::GetMaxScore(*tower), 115);
    const auto master = X::GetCurrentMaster(*tower);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->MinScore, 80) << "the ninth master of the tower";

    struct Off {
        int32_t tier, master;
    };
    // Valid tiers are 0 to 2, and tier 2 has masters 0 to 4. The first two cases are therefore one
    // step past an end and the last two one step before the start. Each gives null, with no
    // clamping to a neighbour.
    for (const Off& off : {Off{3, 0}, Off{2, 5}, Off{-1, 0}, Off{0, -1}}) {
        tower->Status->SetTierIndex(off.tier);
        tower->Status->SetMasterChallengeIndex(off.master);
        EXPECT_EQ(X::GetCurrentMaster(*tower), nullptr) << off.tier << "," << off.master;
    }
    // A missing status is not treated like a position off the tower: it falls back to the first
    // master, k = 0, instead of null.
    tower->Status = nullptr;
    ASSERT_NE(X::GetCurrentMaster(*tower), nullptr);
    EXPECT_EQ(X::GetCurrentMaster(*tower)->MinScore, 0) << "without status the first master";
}

TEST_F(TowerRulesTest, TheRewardTextUsesTheCategoryPictureWhenTheCommodityHasNone) {
    using DiceDto = Duvevoze::Zidavo::Common::DiceCommodityDto;
    auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceDto>>();
    for (const auto& [key, category] : std::vector<std::pair<const char*, const char*>>{{"BonusRoll", "BonusRolls"}, {"ZizizevEdud", "Currency"}}) {
        auto c = std::make_shared<DiceDto>();
        c->Key = std::string(key);
        c->CategoryKey = std::string(category);
        (*map)[key] = c;
    }
    auto& commodities = Duvevoze::Client::Services::CommodityService<DiceDto>::Instance();
    commodities.SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceDto>>(map));
    auto reward = [](const char* key, const char* category, int32_t quantity) {
        auto r = std::make_shared<RewardModel>();
        r->SetCommodityKey(std::string(key));
        // The reward carries its own category besides the commodity key. The unknown commodity
        // below depends on it, since its key is not in the manifest.
        r->CategoryKey = std::string(category);
        r->SetQuantity(quantity);
        return r;
    };
    const auto list = RecordModel::MakeList<Ptr<RewardModel>>({reward("BonusRoll", "BonusRolls", 1500), reward("ZizizevEdud", "Currency", 2)});
    // 1500 is shortened to 1.5K while 2 stays as it is, and the parts are joined by a plus. The
    // Currency category shows that the picture's name need not be the category key itself.
    EXPECT_EQ(X::GetRewardString(list), "1.5K <sprite name=\"BonusRolls\"> + 2 <sprite name=\"Diamonds_Reward\">");
    const auto unknown = RecordModel::MakeList<Ptr<RewardModel>>({reward("Nothing.Known", "BonusRolls", 3)});
    // The size tag goes around the sprite only and leaves the number outside. White adds no colour
    // tag.
    EXPECT_EQ(X::GetRewardString(unknown, Engine::Color::White(), 40), "3 <size=40><sprite name=\"BonusRolls\"></size>");
    EXPECT_EQ(X::GetRewardString(RecordModel::MakeList<Ptr<RewardModel>>({})), "");
    // The manifest sits in a shared instance and would otherwise stay in place for later tests.
    commodities.SetCommodityManifest(nullptr);
}

TEST_F(TowerRulesTest, TiersAreEqualByTowerAndIndexAndHashTheirConcatenation) {
    auto one = TowerOf("1", {3});
    auto oneAgain = TowerOf("1", {3});
    auto two = TowerOf("2", {3});
    // a and b come from two towers built separately with the same Id, so they can be equal only by
    // value, not by pointer.
    const Tier a(one->Tower->Tiers->front(), 0, one), b(oneAgain->Tower->Tiers->front(), 0, oneAgain);
    // d uses the very tier object and tower of a and differs only in the index, which must be
    // enough to make them unequal.
    const Tier c(two->Tower->Tiers->front(), 0, two), d(one->Tower->Tiers->front(), 1, one);
    const TierComparer comparer;
    EXPECT_TRUE(comparer.Equals(&a, &b));
    // Equal tiers must hash alike, or a hashed container would keep both.
    EXPECT_EQ(comparer.GetHashCode(&a), comparer.GetHashCode(&b));
    EXPECT_FALSE(comparer.Equals(&a, &c));
    EXPECT_FALSE(comparer.Equals(&a, &d));
    EXPECT_TRUE(comparer.Equals(nullptr, nullptr));
    EXPECT_FALSE(comparer.Equals(&a, nullptr));
    auto twelve = TowerOf("12", {3});
    const Tier e(twelve->Tower->Tiers->front(), 3, twelve);
    // The hash is taken over the Id followed by the index, "12" and 3 giving "123". Tower "1" with
    // index 23 gives the same text, so an equal hash does not mean an equal tier and Equals has to
    // decide.
    EXPECT_EQ(comparer.GetHashCode(&e), std::hash<std::string>()("123"));
}

TEST_F(TowerRulesTest, ThePropertyGroupReaderKeepsObjectsAndRefusesWhatIsNotAnObject) {
    Duvevoze::Common::PropertyGroupApiModel group;
    EXPECT_EQ(PropertyGroupApiModelExtensions::Deserialize(&group), PropertyGroupApiModelExtensions::Deserialize(nullptr));
    group.PropertiesJson = std::string();
    // Compares the pointers and not only the contents: having nothing to read returns the one
    // shared empty map.
    EXPECT_EQ(PropertyGroupApiModelExtensions::Deserialize(&group).get(), PropertyGroupApiModelExtensions::Empty().get());
    group.PropertiesJson = std::string(R"({"ColorSettings":{"TimerTextColor":"#80FF0000"},"Name":"x","Pages":3,"On":true,"Gone":null})");
    const auto map = PropertyGroupApiModelExtensions::Deserialize(&group);
    // The key whose value is null is kept and counted. It is held as monostate, so a null value
    // can be told from an absent key.
    ASSERT_EQ(map->size(), 5u);
    EXPECT_TRUE(std::holds_alternative<nlohmann::json>(map->at("ColorSettings")));
    EXPECT_EQ(std::get<std::string>(map->at("Name")), "x");
    // std::get throws when the variant holds another type, so this also proves that a whole number
    // is stored as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(map->at("Pages")), 3);
    EXPECT_TRUE(std::get<bool>(map->at("On")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(map->at("Gone")));
    // Three of these are valid JSON of another kind, one is cut off and does not parse, and one is
    // a bare null. All end in the shared empty map, with no exception reaching the caller.
    for (const char* hostile : {"[1,2]", "\"text\"", "42", "{\"unclosed\":", "null"}) {
        group.PropertiesJson = std::string(hostile);
        EXPECT_EQ(PropertyGroupApiModelExtensions::Deserialize(&group).get(), PropertyGroupApiModelExtensions::Empty().get()) << hostile;
    }
    // Looked up once after the loop, so it shows that a refusal was logged but not which of the
    // inputs caused it.
    EXPECT_TRUE(log->Has("Tower skin is not a JSON object"));
}

}  // namespace
}  // namespace CompetitionTests
