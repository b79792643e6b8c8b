// The records of the awards: the filter builder, the metric's last segment,
// the metadata caches (parsed once, none for bad or too-deep text), the
// section titles, the placeholder mark and the record made from a definition.
#include <gtest/gtest.h>

#include <optional>

#include "progress/records/AchievementMetadata.h"
#include "progress/records/AchievementProgress.h"
#include "progress/records/AwardsFilterBuilder.h"
#include "progress/records/MetricNames.h"
#include "tests/progress/AchievementFixtures.h"

namespace {

using namespace ProgressTests;
using Zidavo::Client::AchievementExtensions;
using Zidavo::Client::AchievementGroup;
using Zidavo::Client::AchievementProgress;
using Zidavo::Client::AchievementWithProgressExtensions;
using Zidavo::Client::AwardsFilterBuilder;
using Zidavo::Client::GetMetricWithoutPrefix;

// The metadata caches are static and keyed by record id, and these tests reuse small ids such as 1
// and 4 with different metadata. Without clearing, one test would read what another had parsed.
class AchievementRecords : public ::testing::Test {
protected:
    void SetUp() override { AchievementExtensions::ClearCaches(); }
    void TearDown() override { AchievementExtensions::ClearCaches(); }
};

TEST_F(AchievementRecords, TheMetricWithoutPrefixIsTheLastSegment) {
    // An empty segment at the end is passed over, so "a.b." gives "b"; "." has nothing but empty
    // segments and gives "".
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"a.b.c", "c"}, {"a..b", "b"}, {".", ""}, {"", ""}, {std::nullopt, ""}, {"single", "single"}, {"a.b.", "b"},
    };
    for (const auto& [metric, expected] : cases) {
        EXPECT_EQ(GetMetricWithoutPrefix(metric), expected) << metric.value_or("(none)");
        EXPECT_EQ(AwardsFilterBuilder::GetMetricWithoutPrefix(metric), expected);
    }
}

TEST_F(AchievementRecords, FiltersAReplyByEachCriterion) {
    // Records 1 and 2 differ in scope alone, so a filter by type and status must gather from both
    // scopes, while 3 has the type but not the status.
    const auto readyGoal = Make({.Id = 1, .Type = AchievementType::Goal, .Status = AchievementStatus::ReadyForCompletion});
    const auto dailyReadyGoal = Make({.Id = 2, .Type = AchievementType::Goal, .Scope = AchievementScope::Daily,
                                      .Status = AchievementStatus::ReadyForCompletion});
    const auto openGoal = Make({.Id = 3, .Type = AchievementType::Goal});
    // Records 4 and 6 share the last metric segment "wins" under different prefixes; 4 and 5
    // differ in group, and 6 has no metadata at all. The later filters tell them apart by these
    // traits.
    const auto grouped = Make({.Id = 4, .Metric = "x.wins", .Metadata = GroupMetadata(13, 1)});
    const auto otherGroup = Make({.Id = 5, .Metadata = GroupMetadata(9, 1)});
    const auto ungrouped = Make({.Id = 6, .Metric = "y.wins"});
    const auto reply = Reply({readyGoal, dailyReadyGoal, openGoal, grouped, otherGroup, ungrouped});

    EXPECT_EQ(Ids(AwardsFilterBuilder()
                      .SetType(AchievementType::Goal)
                      .SetStatus(AchievementStatus::ReadyForCompletion)
                      .Filter(reply.get())),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(AwardsFilterBuilder().SetScope(AchievementScope::Daily).Filter(reply.get())), (std::vector<int>{2}));
    EXPECT_TRUE(AwardsFilterBuilder().SetScope(AchievementScope::Seasonal).Filter(reply.get()).empty());
    // A group filter keeps the achievements without group metadata.
    EXPECT_EQ(Ids(AwardsFilterBuilder().SetType(AchievementType::TalvionAchievement)
                      .SetAchievementGroup(AchievementGroup::Winning).Filter(reply.get())),
              (std::vector<int>{4, 6}));
    EXPECT_EQ(Ids(AwardsFilterBuilder().SetMetricWithoutPrefix("wins").Filter(reply.get())), (std::vector<int>{4, 6}));
    // That very record, not an equal copy.
    EXPECT_EQ(Ids(AwardsFilterBuilder().SetAchievement(grouped).Filter(reply.get())), (std::vector<int>{4}));
    // A new record with the same id 4 is not found, since the match is on the object and not on
    // its id.
    EXPECT_TRUE(AwardsFilterBuilder().SetAchievement(Make({.Id = 4})).Filter(reply.get()).empty());
    // Status cleared again: every goal.
    EXPECT_EQ(AwardsFilterBuilder().SetType(AchievementType::Goal).SetStatus(AchievementStatus::Complete)
                  .SetStatus(std::nullopt).Filter(reply.get()).size(),
              3u);
    // A null reply filters to an empty list; the cast gives the null pointer its type.
    EXPECT_TRUE(AwardsFilterBuilder().Filter(static_cast<const AchievementGetResponse*>(nullptr)).empty());
}

TEST_F(AchievementRecords, MetadataIsParsedOnceAndReadAsTheRecordsOwnMembers) {
    const auto a = Make({.Id = 7, .Metadata = GroupMetadata(9, 4)});
    const auto group = AchievementExtensions::GetAchievementGroupMetaData(*a);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->AchievementGroup, AchievementGroup::ThreeKind);
    EXPECT_EQ(group->GroupSortOrder, 4);
    // Taken after the first read, so an unchanged count further down proves that the second read
    // came from the cache.
    const int parsed = AchievementExtensions::ParseCount();
    // Changed metadata of a known id is not seen: the first entry stays.
    a->SetMetadata(GroupMetadata(3, 1));
    EXPECT_EQ(AchievementExtensions::GetAchievementGroupMetaData(*a)->AchievementGroup, AchievementGroup::ThreeKind);
    EXPECT_EQ(AchievementExtensions::ParseCount(), parsed);
    // An empty text is remembered as none.
    const auto empty = Make({.Id = 8});
    EXPECT_FALSE(AchievementExtensions::GetAchievementGroupMetaData(*empty));
    empty->SetMetadata(GroupMetadata(3, 1));
    // The record now carries valid metadata, yet the answer stays none: a failed read is cached by
    // id just as a good one is.
    EXPECT_FALSE(AchievementExtensions::GetAchievementGroupMetaData(*empty));

    // Each record is read from the same object: a member the record lacks is
    // passed over and one it has but the text does not carry keeps its default.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // The group and sort order come from one parsed record and the level from another, and each
    // fails on its own. With "AchievementGroup" set to "x" the group record is none, while the
    // level record, which lacks that member, is read with its default of 0.
    struct Row {
        std::string text;
        std::optional<int> group, sortOrder, level;  // none: the text gives no record
    };
    // The row with 40 nested arrays is well-formed JSON and has them in a member neither record
    // knows, yet both reads give none: depth is refused even where the value would be passed over.
    // 99999999999 does not fit an int, so it costs the level record but not the group one.
    const Row rows[] = {
        {"{", {}, {}, {}},
        {"not json", {}, {}, {}},
        {"[1,2]", {}, {}, {}},
        {"{\"a\":" + deep + ",\"AchievementGroup\":3}", {}, {}, {}},
        {"{\"AchievementGroup\":\"x\"}", {}, {}, 0},
        {"{\"Level\":99999999999}", 0, 0, {}},
        {"{\"Level\":3}", 0, 0, 3},
        {"{\"GroupSortOrder\":5}", 0, 5, 0},
        {"{\"AchievementGroup\":9,\"Level\":2}", 9, 0, 2},
        {"{}", 0, 0, 0},
    };
    // Every row needs an id of its own, here 101 to 110, because a repeated id would be answered
    // from the cache with the first row's result.
    int id = 100;
    for (const auto& row : rows) {
        const auto r = Make({.Id = ++id, .Metadata = row.text});
        const auto group = AchievementExtensions::GetAchievementGroupMetaData(*r);
        const auto level = AchievementExtensions::GetLevelAchievementMetadataDto(*r);
        EXPECT_EQ(group.has_value(), row.group.has_value()) << row.text;
        // Guards the reads below: if one side is missing, the check above has already failed and
        // an empty optional must not be dereferenced.
        if (group && row.group) {
            EXPECT_EQ(static_cast<int>(group->AchievementGroup), *row.group) << row.text;
            EXPECT_EQ(group->GroupSortOrder, *row.sortOrder) << row.text;
        }
        EXPECT_EQ(level.has_value(), row.level.has_value()) << row.text;
        if (level && row.level) {
            EXPECT_EQ(level->Level, *row.level) << row.text;
        }
    }
    // This text also carries a group, which the level record passes over.
    const auto level = Make({.Id = 9, .Metadata = LevelMetadata(4)});
    EXPECT_EQ(AchievementExtensions::GetLevelAchievementMetadataDto(*level)->Level, 4);
}

TEST_F(AchievementRecords, SectionTitlesFollowTheGroupAndTheDailyScope) {
    const auto weekly = Make({.Id = 1, .Metadata = GroupMetadata(18, 1)});
    EXPECT_EQ(AchievementExtensions::GetLocalizedSectionTitle(*weekly), "Weekly Challenge");
    // The daily scope wins over the group: with group 10 in the metadata the title is still the
    // daily one.
    const auto dailyTournament = Make({.Id = 2, .Scope = AchievementScope::Daily, .Metadata = GroupMetadata(10, 1)});
    EXPECT_EQ(AchievementExtensions::GetLocalizedSectionTitle(*dailyTournament), "Daily Goal");
    // The daily group is titled as the daily scope is, whatever its scope.
    const auto dailyGroup = Make({.Id = 5, .Metadata = GroupMetadata(1, 1)});
    EXPECT_EQ(AchievementExtensions::GetLocalizedSectionTitle(*dailyGroup), "Daily Goal");
    const auto vanity = Make({.Id = 3, .Metadata = GroupMetadata(15, 1)});
    // An empty title and no title are different answers: a known group may have "", while a record
    // without metadata gives none.
    EXPECT_EQ(AchievementExtensions::GetLocalizedSectionTitle(*vanity), "");
    const auto none = Make({.Id = 4});
    EXPECT_FALSE(AchievementExtensions::GetLocalizedSectionTitle(*none));
}

TEST_F(AchievementRecords, ThePlaceholderMarkBelongsToOneRecordObject) {
    const auto card = Make({.Id = 1});
    // Copied before the mark is set and equal in id and fields, so a mark kept by id or by value
    // would show on the copy as well.
    const auto copy = std::make_shared<AchievementWithProgress>(*card);
    AchievementWithProgressExtensions::SetIsDummy(card, true);
    EXPECT_TRUE(AchievementWithProgressExtensions::GetIsDummy(card));
    EXPECT_FALSE(AchievementWithProgressExtensions::GetIsDummy(copy));
    AchievementWithProgressExtensions::SetIsDummy(card, false);
    EXPECT_FALSE(AchievementWithProgressExtensions::GetIsDummy(card));
}

TEST_F(AchievementRecords, ARecordMadeFromADefinitionSharesItsRewards) {
    Duvevoze::Common::Achievement definition;
    definition.SetId(5);
    // The time stamp and IsShowable are set away from their defaults so that the checks below can
    // show they are not carried over into the record.
    definition.SetTimeStamp(77);
    definition.IsShowable = true;
    definition.AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::AchievementReward>>();
    // The order matters: "Stars" goes in first, and the reward type read below is that of the
    // first reward.
    for (const char* key : {"Stars", "Diamond"}) {
        auto reward = std::make_shared<Duvevoze::Common::AchievementReward>();
        reward->SetCommodityKey(std::string(key));
        reward->SetQuantity(3);
        definition.AchievementRewards->push_back(reward);
    }
    const auto record = AchievementProgress::Create(definition);
    EXPECT_EQ(record->Id(), 5);
    EXPECT_EQ(record->TimeStamp(), 0);
    EXPECT_FALSE(record->IsShowable);
    EXPECT_EQ(record->Status, AchievementStatus::Incomplete);
    // Compares the pointers, not the contents: record and definition hold one list, so a reward
    // changed through either is seen through both.
    EXPECT_EQ(record->AchievementRewards, definition.AchievementRewards);
    EXPECT_EQ(AchievementProgress::RewardType(*record), Duvevoze::Common::AchievementRewardType::Star);
    EXPECT_EQ(AchievementProgress::RewardQuantity(*record), 3);
    EXPECT_EQ(AchievementProgress::ToDto(*record)->Id, 5);
    // With no rewards there is no type to give, so the answer is none rather than a default type.
    EXPECT_FALSE(AchievementProgress::RewardType(*Make({.Id = 6})));
}

}  // namespace
