// The awards manager: the refresh rule, the manifest cache, the showable list
// with its goals, level and XP, the level-up event, the developer overlay
// call, a turn's completed achievements and the daily mark.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/events/DomainEvents.h"
#include "records/economy/CommodityRecords.h"
#include "records/progress/AwardEvents.h"
#include "services/economy/CommodityService.h"
#include "vanity/VanityPorts.h"
#include "tests/progress/AwardsManagerFixture.h"

namespace {

using namespace ProgressTests;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::TimeSpan;
using Zidavo::Client::LeveledUpEvent;

// One refresh is two requests, one per route. The test walks through the gate in order: both out,
// both back, exactly 30 minutes old, one tick older, and one of the two back.
TEST_F(AwardsManagerTest, RefreshesOnlyAfterThirtyMinutesUnlessForcedAndNeverWhileBothRequestsAreOut) {
    // The start refreshes at once: nothing is cached yet.
    ASSERT_EQ(Held("me/achievements"), 1);
    ASSERT_EQ(Held("achievements/manifest"), 1);
    EXPECT_TRUE(manager->PopulateInProgress());
    // Both out: even a forced refresh is refused.
    manager->UpdateAwards(true);
    EXPECT_EQ(requests.size(), 2u);
    AnswerAwards({});
    AnswerManifest({1}, "v1");
    EXPECT_FALSE(manager->PopulateInProgress());
    EXPECT_TRUE(manager->AwardsPopulated());

    // The clock has stood still since the first refresh, so its age is now exactly 30 minutes. The
    // comparison is strict, and the single tick added next, 100 nanoseconds, is enough to tip it.
    clock->Now = clock->Now + TimeSpan::FromMinutes(30);
    manager->UpdateAwards(false);
    EXPECT_TRUE(requests.empty()) << "exactly 30 minutes is not older than 30";
    clock->Now = clock->Now.AddTicks(1);
    manager->UpdateAwards(false);
    EXPECT_EQ(requests.size(), 2u);
    // The lists of the first refresh are still held, yet the awards stop counting as populated
    // while a new refresh is out.
    EXPECT_FALSE(manager->AwardsPopulated());
    // Once one reply is back a new refresh may start.
    AnswerAwards({});
    // The manifest request of the previous refresh is still unanswered. The forced refresh sends
    // both again, which leaves two manifest requests and one achievements request.
    manager->UpdateAwards(true);
    EXPECT_EQ(Held("me/achievements"), 1);
    EXPECT_EQ(Held("achievements/manifest"), 2);
}

TEST_F(AwardsManagerTest, WaitsForTheServicesTheLoginAndTheGamesBeforeItsFirstRefresh) {
    // Set before the restart, since SetUp has already started a ready manager; Start removes that
    // one together with its two requests.
    ready = false;
    Start();
    // Ten frames go by without a request, so it is the ready test that holds the refresh back and
    // not a lack of frames.
    Step(10);
    EXPECT_TRUE(requests.empty());
    ready = true;
    Step();
    EXPECT_EQ(Held("me/achievements"), 1);
    EXPECT_EQ(Held("achievements/manifest"), 1);
    // Its ports are the manager itself.
    EXPECT_EQ(&CommonServiceFactory::GetService<Zidavo::Client::IHeaderAwards>(),
              static_cast<Zidavo::Client::IHeaderAwards*>(manager));
    // No reply has come yet, so the level read through the port is the starting value 1.
    EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::IPlayerLevel>().Level(), 1);
}

TEST_F(AwardsManagerTest, AFailedAchievementsReplyLetsTheNextRefreshGoAtOnce) {
    AnswerAwards({});
    AnswerManifest({1}, "v1");
    // Forced, because the clock has not moved since the first refresh and an unforced call would
    // be refused.
    manager->UpdateAwards(true);
    Fail<AchievementGetResponse>("me/achievements");
    // The manifest must be answered as well; the failed half alone would leave the refresh
    // unfinished.
    AnswerManifest({}, "v1");
    EXPECT_EQ(manager->AllAwardsInProgress().size(), 0u) << "the cached reply stays";
    // Unforced and with the clock unmoved, this would be refused after a good reply. It goes out
    // because a failed refresh does not restart the 30 minutes.
    manager->UpdateAwards(false);
    EXPECT_EQ(Held("me/achievements"), 1) << "not held back for 30 minutes by a refresh that failed";
}

// The stored manifest and its version belong together: the request names the version held, and a
// reply without a list means that the stored copy is still good.
TEST_F(AwardsManagerTest, AManifestReplyWithoutAListUsesTheStoredCopyAfterARestart) {
    AnswerAwards({});
    AnswerManifest({3, 1, 2}, "v7");
    EXPECT_EQ(manager->AllAwards().size(), 3u);

    Start();
    // Taken out just to read its query.
    const auto manifest = Take("achievements/manifest");
    ASSERT_TRUE(manifest && manifest->QueryParams);
    EXPECT_EQ(*manifest->QueryParams->Get("version"), "v7");
    // Put back because Take removed it and AnswerManifest below looks it up again.
    requests.push_front(manifest);
    AnswerAwards({});
    AnswerManifest({}, "v7");
    EXPECT_TRUE(manager->AwardsPopulated());
    // Read back in Order, not in the 3, 1, 2 in which the manifest was sent, so sorting survives
    // the trip through the store.
    std::vector<int> ids;
    for (const auto& a : manager->AllAwards()) ids.push_back(a->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    // A failed manifest ends the refresh too; the awards count as populated
    // while a manifest is held.
    manager->UpdateAwards(true);
    AnswerAwards({});
    Fail<Duvevoze::Common::AchievementManifestResponseV2>("achievements/manifest");
    EXPECT_FALSE(manager->PopulateInProgress());
    EXPECT_TRUE(manager->AwardsPopulated());
}

// The counterpart of the failure above: here no manifest was ever held, so a good achievements
// reply alone does not make the awards populated, although the refresh is over.
TEST_F(AwardsManagerTest, WithoutAManifestAFailedManifestLeavesTheAwardsUnpopulated) {
    AnswerAwards({});
    Fail<Duvevoze::Common::AchievementManifestResponseV2>("achievements/manifest");
    EXPECT_FALSE(manager->PopulateInProgress());
    EXPECT_FALSE(manager->AwardsPopulated());
}

// One reply holds a record for each rule of the showable list, and the ids in the expectations
// tell which record won. The first four places go to the daily goals that are still valid.
TEST_F(AwardsManagerTest, ShowsTheActiveGoalsThenOneAchievementPerMetric) {
    const DateTime later = clock->Now.AddDays(1);
    std::vector<Record> records;
    for (int i = 0; i < 4; ++i)
        records.push_back(Make({.Id = 10 + i, .Type = AchievementType::Goal, .Scope = AchievementScope::Daily,
                                .Metric = "daily.m" + std::to_string(i), .ValidTo = later}));
    // An expired daily goal and two default goals: none of them active.
    records.push_back(Make({.Id = 20, .Type = AchievementType::Goal, .Scope = AchievementScope::Daily,
                            .Metric = "daily.old", .ValidTo = clock->Now.AddDays(-1)}));
    records.push_back(Make({.Id = 21, .Type = AchievementType::Goal, .Metric = "goal.a"}));
    records.push_back(Make({.Id = 22, .Type = AchievementType::Goal, .Metric = "goal.b"}));
    // Metric "wins": a daily one and an incomplete default one -> the default
    // (in the place of the metric's first entry, the daily one's).
    records.push_back(Make({.Id = 30, .Scope = AchievementScope::Daily, .Metric = "x.wins"}));
    // The part before the dot does not separate metrics: x.wins and y.wins compete for the same
    // single place.
    records.push_back(Make({.Id = 31, .Metric = "y.wins", .Order = 2}));
    // Metric "games": all complete -> the last in progress order.
    records.push_back(Make({.Id = 40, .Status = AchievementStatus::Complete, .Metric = "games", .Order = 1}));
    records.push_back(Make({.Id = 41, .Status = AchievementStatus::Complete, .Metric = "games", .Order = 2}));
    // Ready ones count; 15 does not.
    records.push_back(Make({.Id = 50, .Status = AchievementStatus::ReadyForCompletion, .Metric = "ready"}));
    records.push_back(Make({.Id = 51, .Status = AchievementStatus::ClientMarkedReadyForCompletion, .Metric = "marked"}));
    // Levels share this reply but must not turn up among the showable awards; the list of the
    // remaining ids below would show them.
    for (const auto& level : Levels(2, 1)) records.push_back(level);
    EXPECT_FALSE(manager->GetAchievementProgressMap()) << "none, not empty, before a list";
    AnswerAwards(records);

    const auto& shown = manager->ShowableAwardsList();
    ASSERT_GE(shown.size(), 4u);
    // Sorted before comparing, so the test fixes which four goals lead but not the order among
    // them.
    std::vector<int> goals(4);
    std::transform(shown.begin(), shown.begin() + 4, goals.begin(), [](const auto& r) { return r->Id(); });
    std::sort(goals.begin(), goals.end());
    EXPECT_EQ(goals, (std::vector<int>{10, 11, 12, 13}));
    const std::vector<Record> rest(shown.begin() + 4, shown.end());
    // One id per metric: 31 for wins, 51 for marked, 50 for ready, 41 for games. The complete 41
    // comes last although it was sent ahead of 50 and 51.
    EXPECT_EQ(Ids(rest), (std::vector<int>{31, 51, 50, 41}));
    // Record 50 is the one counted; 51, marked by the client, is shown but left out of the count.
    EXPECT_EQ(manager->CountReadyForCompletion(), 1);
    EXPECT_EQ(manager->GetAchievementProgressMap()->size(), shown.size());
    // Selected by scope alone: goals 10 to 13, the expired goal 20 and the plain achievement 30
    // make six. Expiry matters for the showable list, not here.
    EXPECT_EQ(manager->DailyAwards().size(), 6u);
}

TEST_F(AwardsManagerTest, TheLevelIsTheLastLevelThatLeftIncomplete) {
    EXPECT_EQ(manager->Level(), 1) << "before any reply";
    EXPECT_EQ(manager->XpForNextLevel(), 0);
    // Five levels, none reached: the level stays at 1, the same answer as with no reply at all.
    AnswerAwards(Levels(5, 0), 0);
    EXPECT_EQ(manager->Level(), 1) << "no level left Incomplete";

    // The manifest request from the start is still out, but the achievements reply is back, and
    // that is enough for a forced refresh to go.
    manager->UpdateAwards(true);
    // Levels 1 to 3 are complete, so level 3 is current with its 300 XP and level 4 is next with
    // 600. The 450 XP are the reply's stars and lie between the two.
    AnswerAwards(Levels(5, 3), 450);
    EXPECT_EQ(manager->Level(), 3);
    ASSERT_TRUE(manager->NextLevel());
    EXPECT_EQ(manager->NextLevel()->Id(), 1004);
    EXPECT_EQ(manager->XpForCurrentLevel(), 300);
    EXPECT_EQ(manager->XpForNextLevel(), 600);
    EXPECT_EQ(manager->Xp(), 450);
    // Sorted by level, although Levels sends the highest first.
    EXPECT_EQ(Ids(manager->LevelAwards()), (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
}

TEST_F(AwardsManagerTest, LevelsReadyToClaimRaiseTheLevelUpAfterTheAwardsNotice) {
    // Property names and the event go into one list, so a single comparison checks their order.
    // Listeners can therefore rely on the new awards being in place when the level-up arrives.
    std::vector<std::string> heard;
    auto awards = manager->ListenOnPropertyChanged([&](const std::string& name) { heard.push_back(name); });
    std::optional<LeveledUpEvent> levelUp;
    auto sub = DomainEvents::Subscribe<LeveledUpEvent>([&](const LeveledUpEvent& e) {
        heard.push_back("LeveledUp");
        levelUp = e;
    });
    auto levels = Levels(5, 2);
    // Levels come highest first; reversed, the index is the level less one, so levels[2] is level
    // 3.
    std::reverse(levels.begin(), levels.end());
    levels[2]->Status = AchievementStatus::ReadyForCompletion;  // level 3
    AnswerAwards(levels, 300);
    EXPECT_EQ(heard, (std::vector<std::string>{"Awards", "LeveledUp"}));
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->LevelReached, 3);
    // Compares the record itself, not a copy with equal fields. Levels 1 and 2 are already
    // complete and so are not queued.
    EXPECT_EQ(levelUp->Achievement, levels[2]);
    EXPECT_EQ(Ids(manager->RecordAchievementQueue()), (std::vector<int>{1003})) << "queued for claiming";
}

// Notes each unlock as domain and key in one string, so one comparison checks both, and counts the
// claims instead of making any.
class RecordingUnlocks final : public Zidavo::Client::IVanityUnlocks {
public:
    std::vector<std::string> unlocked;
    int claims = 0;
    void UnlockItemForLocalSession(const std::string& domain, std::shared_ptr<Zidavo::Client::VanityItem> item) override {
        unlocked.push_back(domain + ":" + (item ? item->CommodityKey() : std::string("(none)")));
    }
    void ClaimPendingVanityItemAchievements() override { ++claims; }
    bool IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement&, const std::string&) const override {
        return false;
    }
};

// Has an item for whatever key it is asked for, so a reward missing from the unlocks was not
// dropped for want of an item.
class CatalogueItems final : public Zidavo::Client::IVanityItemManager {
public:
    std::shared_ptr<Zidavo::Client::VanityItem> GetVanityItem(const std::string&, const std::string& key) const override {
        return std::make_shared<Zidavo::Client::VanityItem>(key);
    }
};

TEST_F(AwardsManagerTest, ALevelUpUnlocksItsFrameRewardsOnTheDeviceAndClaimsTheVanityAchievements) {
    using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;
    auto unlocks = std::make_shared<RecordingUnlocks>();
    CommonServiceFactory::Register<Zidavo::Client::IVanityUnlocks>(unlocks);
    CommonServiceFactory::Register<Zidavo::Client::IVanityItemManager>(std::make_shared<CatalogueItems>());
    // The manifest knows a single commodity, the frame. The category key given to it is also the
    // domain expected in the unlock below.
    auto all = RecordModel::MakeMap<std::string, std::shared_ptr<Duvevoze::Zidavo::Common::DiceCommodityDto>>();
    auto frame = std::make_shared<Duvevoze::Zidavo::Common::DiceCommodityDto>();
    frame->CategoryKey = std::string("VanityFrames");
    (*all)["Gold.VanityFrame"] = frame;
    Commodities::Instance().SetCommodityManifest(
        std::make_shared<Duvevoze::Client::Services::CommodityManifest<Duvevoze::Zidavo::Common::DiceCommodityDto>>(all));

    // Levels puts the highest level first, so element 0 of two is level 2 with id 1002.
    auto level = Levels(2, 2, AchievementStatus::ReadyForCompletion)[0];  // level 2
    level->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::AchievementReward>>();
    // Three rewards, of which just the frame is in the manifest; the other two must be passed over
    // without stopping the loop.
    for (const char* key : {"Stars", "Gold.VanityFrame", "Unknown.Key"}) {
        auto reward = std::make_shared<Duvevoze::Common::AchievementReward>();
        reward->SetCommodityKey(std::string(key));
        level->AchievementRewards->push_back(reward);
    }
    manager->LeveledUpProcess({level});
    EXPECT_EQ(unlocks->unlocked, (std::vector<std::string>{"VanityFrames:Gold.VanityFrame"}));
    // One claim for the level-up, not one for each of its three rewards.
    EXPECT_EQ(unlocks->claims, 1);
    EXPECT_EQ(Ids(manager->RecordAchievementQueue()), (std::vector<int>{1002}));

    // The commodity service is a process-wide instance and, like the two services registered
    // above, outlives this test.
    Commodities::Instance().SetCommodityManifest(nullptr);
    CommonServiceFactory::Unregister<Zidavo::Client::IVanityItemManager>();
    CommonServiceFactory::Unregister<Zidavo::Client::IVanityUnlocks>();
}

TEST_F(AwardsManagerTest, TheDeveloperOverlayCallFindsTheLevelByItsTwoBlankTitle) {
    std::vector<int> raised;
    auto sub = DomainEvents::Subscribe<LeveledUpEvent>([&](const LeveledUpEvent& e) { raised.push_back(e.LevelReached); });
    auto levels = Levels(3, 3);
    // A decoy for level 2: its title has one blank where those made by Levels have two, so a
    // search by the single-blank title would find this record instead.
    levels.push_back(Make({.Id = 2000, .Type = AchievementType::Level, .Title = "Level 2"}));
    // All three levels arrive complete, not ready to claim, so the reply itself raises no level-up
    // and the list of raised levels starts empty.
    AnswerAwards(levels);
    manager->ShowLevelUpOverlay(0);
    EXPECT_TRUE(raised.empty());
    EXPECT_NE(std::find(ConsoleLines().begin(), ConsoleLines().end(), "This new level does not exist"), ConsoleLines().end());
    // The reply ends at level 3, so no title matches. The call then writes a console line and
    // raises nothing.
    manager->ShowLevelUpOverlay(4);
    EXPECT_TRUE(raised.empty());
    const auto lines = ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Couldn't find the level"), lines.end());
    manager->ShowLevelUpOverlay(2);
    EXPECT_EQ(raised, (std::vector<int>{2}));
}

TEST_F(AwardsManagerTest, ATurnsCompletedAchievementsForceARefreshAndQueueTheDailyOnes) {
    AnswerAwards({});
    AnswerManifest({1}, "v1");
    manager->HandleNewCompletedAchievements({}, nullptr, true);
    // The third argument is true here as well; the empty list alone stops the refresh.
    EXPECT_TRUE(requests.empty()) << "nothing for an empty list";
    const auto daily = Make({.Id = 5, .Scope = AchievementScope::Daily});
    // The clock has not moved since the last refresh, so the request below proves that this one is
    // forced. Two achievements cause one refresh, and the queue takes 5, the daily one, but not 4.
    manager->HandleNewCompletedAchievements({Make({.Id = 4}), daily}, nullptr, true);
    EXPECT_EQ(Held("me/achievements"), 1);
    EXPECT_EQ(Ids(manager->RecordAchievementQueue()), (std::vector<int>{5}));
}

TEST_F(AwardsManagerTest, TheReadyVanityMetaAchievementsComeFramesFirst) {
    const auto ready = AchievementStatus::ReadyForCompletion;
    // Each record tests one condition. 1 and 2 are ready meta achievements of groups 15 and 14, 3
    // is not ready, and 4 has group 14 and is ready but is no meta achievement. The dice of group
    // 15 are sent first, so the result 2, 1 shows that the frames of group 14 were moved ahead.
    AnswerAwards({Make({.Id = 1, .Type = AchievementType::MetaAchievement, .Status = ready, .Metadata = GroupMetadata(15, 1)}),
                  Make({.Id = 2, .Type = AchievementType::MetaAchievement, .Status = ready, .Metadata = GroupMetadata(14, 1)}),
                  Make({.Id = 3, .Type = AchievementType::MetaAchievement, .Metadata = GroupMetadata(14, 1)}),
                  Make({.Id = 4, .Status = ready, .Metadata = GroupMetadata(14, 1)})});
    EXPECT_EQ(Ids(manager->ReadyVanityMetaAchievements()), (std::vector<int>{2, 1}));
}

TEST_F(AwardsManagerTest, TheDailyMarkAnswersTrueOnlyWhenTodayIsMarked) {
    // The question also changes the answer: the first call of a day returns false and marks the
    // day, so a caller can act on the false once and must not ask twice. A day later the old mark
    // no longer counts.
    EXPECT_FALSE(manager->HasSeenDailyAchievements()) << "a first look marks the day";
    EXPECT_TRUE(manager->HasSeenDailyAchievements());
    clock->Now = clock->Now.AddDays(1);
    EXPECT_FALSE(manager->HasSeenDailyAchievements());
    EXPECT_TRUE(manager->HasSeenDailyAchievements());
}

}  // namespace
