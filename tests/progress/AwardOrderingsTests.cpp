// The two orderings of the awards, one table of pairs, and a sort of a
// shuffled fixture against the order the screens expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "progress/awards/AwardOrderings.h"
#include "progress/records/AchievementMetadata.h"
#include "tests/progress/AchievementFixtures.h"

namespace {

using namespace ProgressTests;
using Zidavo::Client::AchievementExtensions;
namespace Orderings = Zidavo::Client::AwardOrderings;

// Each pair has two expected signs because the two orderings do not look at the same things:
// status and progress quotient count only in the progress ordering, while type, scope, group,
// order and ShowProgress count in both.
struct PairCase {
    const char* name;
    Spec x;
    Spec y;
    int progressOrder;  // sign of the progress ordering
    int definitionOrder;  // sign of the definition ordering
};

// Only the sign of a comparison is fixed, not its size. Comparing with 0 keeps this free of
// overflow for any int.
int Sign(int v) { return (v > 0) - (v < 0); }

// The caches are keyed by achievement id and shared by all tests, and both tests use ids from 1
// up. Without the clearing, one test could read the group metadata the other left behind.
class AwardOrderings : public ::testing::Test {
protected:
    void SetUp() override { AchievementExtensions::ClearCaches(); }
    void TearDown() override { AchievementExtensions::ClearCaches(); }
};

TEST_F(AwardOrderings, ComparesEachPairOfTheTable) {
    const std::string g1 = GroupMetadata(3, 1), g2 = GroupMetadata(9, 2);
    // Status runs 15, 1, 0, 2, so plain numeric order would be wrong. Quotients are whole numbers:
    // 9/3 = 3 goes before 4/2 = 2, but 5/3 and 1/1 are both 1 and tie, and a quantity of 0 gives 0
    // instead of a division. The INT32 rows fail if order is compared by subtraction, which would
    // overflow.
    const PairCase cases[] = {
        {"goal before other type", {.Id = 1, .Type = AchievementType::Goal}, {.Id = 2}, -1, -1},
        {"other type after goal", {.Id = 1}, {.Id = 2, .Type = AchievementType::Goal}, 1, 1},
        {"two non-goal types alike", {.Id = 1, .Type = AchievementType::Level}, {.Id = 2}, 0, 0},
        {"daily before default", {.Id = 1, .Scope = AchievementScope::Daily}, {.Id = 2}, -1, -1},
        {"seasonal and event alike", {.Id = 1, .Scope = AchievementScope::Seasonal}, {.Id = 2, .Scope = AchievementScope::Event}, 0, 0},
        {"status 15 before 1", {.Id = 1, .Status = AchievementStatus::ClientMarkedReadyForCompletion}, {.Id = 2, .Status = AchievementStatus::ReadyForCompletion}, -1, 0},
        {"status 1 before 0", {.Id = 1, .Status = AchievementStatus::ReadyForCompletion}, {.Id = 2}, -1, 0},
        {"status 0 before 2", {.Id = 1}, {.Id = 2, .Status = AchievementStatus::Complete}, -1, 0},
        {"status 2 after 15", {.Id = 1, .Status = AchievementStatus::Complete}, {.Id = 2, .Status = AchievementStatus::ClientMarkedReadyForCompletion}, 1, 0},
        {"group sort order ascending", {.Id = 1, .Metadata = g2}, {.Id = 2, .Metadata = g1}, 1, 1},
        {"with group before without", {.Id = 1, .Metadata = g1, .Order = 5}, {.Id = 2, .Order = 1}, -1, -1},
        {"without group after with", {.Id = 1, .Order = 1}, {.Id = 2, .Metadata = g2, .Order = 5}, 1, 1},
        {"order ascending", {.Id = 1, .Order = 2}, {.Id = 2, .Order = 1}, 1, 1},
        {"order at INT32_MIN and INT32_MAX", {.Id = 1, .Order = INT32_MIN}, {.Id = 2, .Order = INT32_MAX}, -1, -1},
        {"order at INT32_MAX and INT32_MIN", {.Id = 1, .Order = INT32_MAX}, {.Id = 2, .Order = INT32_MIN}, 1, 1},
        {"showing progress first", {.Id = 1, .ShowProgress = true}, {.Id = 2}, -1, -1},
        {"larger quotient first", {.Id = 1, .ShowProgress = true, .Progress = 9, .Quantity = 3}, {.Id = 2, .ShowProgress = true, .Progress = 4, .Quantity = 2}, -1, 0},
        {"whole quotients only", {.Id = 1, .ShowProgress = true, .Progress = 5, .Quantity = 3}, {.Id = 2, .ShowProgress = true, .Progress = 1, .Quantity = 1}, 0, 0},
        {"quantity 0 counts as quotient 0", {.Id = 1, .ShowProgress = true, .Progress = 7, .Quantity = 0}, {.Id = 2, .ShowProgress = true, .Progress = 1, .Quantity = 1}, 1, 0},
        {"both quantities 0", {.Id = 1, .ShowProgress = true, .Progress = 7, .Quantity = 0}, {.Id = 2, .ShowProgress = true, .Quantity = 0}, 0, 0},
    };
    int id = 0;
    for (const auto& c : cases) {
        // Ids of their own: the metadata is remembered by id.
        Spec xs = c.x, ys = c.y;
        // Replaces the ids written in the table, so the first row uses 1 and 2, the second 3 and
        // 4, and so on.
        xs.Id = ++id;
        ys.Id = ++id;
        const auto x = Make(xs), y = Make(ys);
        EXPECT_EQ(Sign(Orderings::CompareTo(*x, *y)), c.progressOrder) << c.name;
        // The static type picks the overload: through these references the same two objects are
        // compared by the definition ordering, not the progress one.
        const Duvevoze::Common::Achievement& dx = *x;
        const Duvevoze::Common::Achievement& dy = *y;
        EXPECT_EQ(Sign(Orderings::CompareTo(dx, dy)), c.definitionOrder) << c.name;
        // Antisymmetric both ways.
        EXPECT_EQ(Sign(Orderings::CompareTo(*y, *x)), -c.progressOrder) << c.name;
    }
}

// The neighbours show which rule outranks which. Record 6 has no group but is ready, so it
// precedes 7, which has one: status beats group. Record 7 does not show progress but has the lower
// order, so it precedes 8: order beats ShowProgress. Records 8 and 9 differ only in quotient, 10/5
// = 2 against 1/5 = 0.
TEST_F(AwardOrderings, SortsAShuffledFixtureIntoItsExpectedOrder) {
    const std::string g1 = GroupMetadata(3, 1), g2 = GroupMetadata(9, 2);
    // In the expected order.
    const std::vector<Record> expected = {
        Make({.Id = 1, .Type = AchievementType::Goal, .Scope = AchievementScope::Daily}),
        Make({.Id = 2, .Type = AchievementType::Goal}),
        Make({.Id = 3, .Scope = AchievementScope::Daily}),
        Make({.Id = 4, .Status = AchievementStatus::ClientMarkedReadyForCompletion}),
        Make({.Id = 5, .Status = AchievementStatus::ReadyForCompletion, .Metadata = g1}),
        Make({.Id = 6, .Status = AchievementStatus::ReadyForCompletion}),
        Make({.Id = 7, .Metadata = g1, .Order = INT32_MIN}),
        Make({.Id = 8, .Metadata = g1, .Order = 3, .ShowProgress = true, .Progress = 10, .Quantity = 5}),
        Make({.Id = 9, .Metadata = g1, .Order = 3, .ShowProgress = true, .Progress = 1, .Quantity = 5}),
        Make({.Id = 10, .Metadata = g1, .Order = 3}),
        Make({.Id = 11, .Metadata = g2, .Order = INT32_MIN}),
        Make({.Id = 12, .Order = INT32_MIN}),
        Make({.Id = 13, .Order = INT32_MAX}),
        Make({.Id = 14, .Status = AchievementStatus::Complete}),
    };
    std::vector<Record> shuffled = expected;
    // A fixed seed repeats the same random numbers on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(20261229);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        // std::sort does not keep equal elements in place, so no two records of the fixture may
        // tie, or the expected list would not be the only right result. The comparison must also
        // be a strict weak ordering, or the sort is undefined.
        std::sort(shuffled.begin(), shuffled.end(), Orderings::ProgressLess());
        std::vector<int> ids;
        for (const auto& r : shuffled) ids.push_back(r->Id());
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})) << "round " << round;
    }
}

}  // namespace
