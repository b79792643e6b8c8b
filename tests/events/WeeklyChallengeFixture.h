/*
 * Builds the replies a weekly challenge test hands out and runs the manager against them. The free
 * functions make message objects, which a test passes to the base fixture's Answer. SetUp installs
 * the manager's static tests before StartWeekly creates the manager; TearDown drops the listener
 * and those tests before the base fixture goes. The lambdas read the fixture's flags at each call,
 * so a test can change them midway. StartWeekly leaves the list request open; StartWith also
 * answers the list and the buddies.
 */
#pragma once
// The weekly challenge manager on the engine's fake clock, beside the event
// manager's fixture (its held requests, scratch folder, preferences and log):
// a challenge of goal 400 with milestones 100, 300 and 500, the server's time
// fixed by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/weekly/WeeklyChallengeManager.h"
#include "gameplay/ports/ServerClock.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/WeeklyChallengeEvents.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "tests/events/EventsFixture.h"

namespace EventsTests {

using namespace Duvevoze::Common::RecurringChallenges;
using namespace Duvevoze::Common::PrizeBoxes;
using Zidavo::Client::WeeklyChallengeManager;

// Registers itself by reference for its whole life, so it must not move. As a fixture member it is
// registered before SetUp and taken off after TearDown.
class FixedClock final : public Zidavo::Client::IServerClock {
public:
    FixedClock() { CommonServiceFactory::Register<Zidavo::Client::IServerClock>(*this); }
    ~FixedClock() override { CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>(*this); }
    DateTime ApproximateServerTime() const override { return now; }
    // Midnight, 20000 days after the epoch. Stepping the world does not move it; a test assigns
    // it.
    DateTime now = DateTime::UnixEpoch().AddDays(20000);
};

inline Ptr<RecurringChallengeMilestoneDto> Milestone(int32_t score, const char* type = "Milestone",
                                                     std::optional<std::string> boxId = std::nullopt) {
    auto milestone = std::make_shared<RecurringChallengeMilestoneDto>();
    milestone->Score = score;
    milestone->PrizeBoxTypeId = type;
    milestone->PrizeBoxId = std::move(boxId);
    return milestone;
}

// The default milestones are built anew at each call, so two challenges never share a milestone
// object. The goal of 400 is deliberately not a milestone: the manager merges it into the tiers
// 100, 300, 400, 500.
inline Ptr<RecurringChallengeDto> Challenge(int32_t id, int32_t score, int32_t goal = 400,
                                            std::vector<Ptr<RecurringChallengeMilestoneDto>> milestones = {
                                                Milestone(100), Milestone(300), Milestone(500, "Mega")}) {
    auto challenge = std::make_shared<RecurringChallengeDto>();
    challenge->Id = id;
    challenge->CurrentScore = score;
    challenge->Goal = goal;
    challenge->FeaturedItem = std::make_shared<RecurringChallengeFeaturedItemDto>();
    challenge->FeaturedItem->CommodityKey = "Rainbow.VanityDice";
    challenge->Milestones = std::make_shared<RecordModel::ListOf<Ptr<RecurringChallengeMilestoneDto>>>(
        milestones.begin(), milestones.end());
    return challenge;
}

// An empty vector gives a list that is present but empty, which is another case than a reply whose
// list was never set.
inline Ptr<RecurringChallengesResponse> Challenges(std::vector<Ptr<RecurringChallengeDto>> list) {
    auto reply = std::make_shared<RecurringChallengesResponse>();
    reply->Challenges = std::make_shared<RecordModel::ListOf<Ptr<RecurringChallengeDto>>>(list.begin(), list.end());
    return reply;
}

inline Ptr<RecurringChallengeBuddiesResponse> Buddies(std::vector<std::pair<std::string, int32_t>> buddies) {
    auto reply = std::make_shared<RecurringChallengeBuddiesResponse>();
    reply->Buddies = RecordModel::MakeList<Ptr<RecurringChallengeBuddyDto>>({});
    int id = 100;
    for (const auto& [name, progress] : buddies) {
        auto buddy = std::make_shared<RecurringChallengeBuddyDto>();
        buddy->User = std::make_shared<UserInfo>();
        // Incremented before use, so the first buddy gets 101.
        buddy->User->UserId = ++id;
        buddy->User->Name = name;
        buddy->Progress = progress;
        reply->Buddies->push_back(buddy);
    }
    return reply;
}

class WeeklyChallengeTest : public EventManagerTest {
protected:
    WeeklyChallengeManager* weekly = nullptr;
    FixedClock clock;
    std::vector<std::string> notices;
    // Its callback writes to notices through this, so TearDown ends it first.
    Engine::Subscription onNotice;
    bool tutorial = false;

    void SetUp() override {
        EventManagerTest::SetUp();
        // These tests are static and would outlive the fixture they capture; TearDown must reset
        // each one.
        WeeklyChallengeManager::SetTutorialTest([this] { return tutorial; });
        WeeklyChallengeManager::SetReadyToPlayTest([this] { return ready; });
        WeeklyChallengeManager::SetPackedSpriteTest([](const std::string& key) {
            return key == "BonusRoll" || key == "ZizizevEdud" || key == "Stars";
        });
    }
    void TearDown() override {
        onNotice = {};
        WeeklyChallengeManager::SetTutorialTest(nullptr);
        WeeklyChallengeManager::SetReadyToPlayTest(nullptr);
        WeeklyChallengeManager::SetPackedSpriteTest(nullptr);
        // Set by single tests with captures of their own locals, so it is cleared here for all of
        // them.
        WeeklyChallengeManager::SetLobbyOpener(nullptr);
        EventManagerTest::TearDown();
    }
    // Creates the manager and lets its start-up read the (missing) file.
    void StartWeekly() {
        weekly = &world->CreateObject("Singletons").AddComponent<WeeklyChallengeManager>();
        // Listens before the first step, so notices raised while stepping are caught.
        onNotice = weekly->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
        ready = true;
        Step(3);
    }
    // Starts and answers the list with the challenge, its buddies with none.
    void StartWith(Ptr<RecurringChallengeDto> challenge) {
        StartWeekly();
        Answer("me/challenges", Challenges({std::move(challenge)}));
        Step(1);
        // The request's path holds the challenge's id, so the list must have been taken first;
        // without a current challenge this line would dereference null.
        Answer("me/challenges/" + std::to_string(weekly->CurrentChallenge()->Id) + "/buddies", Buddies({}));
    }
    // Counts since StartWeekly. Notices are not cleared in between, so a test compares counts
    // before and after.
    int Count(const std::string& notice) const { return static_cast<int>(std::count(notices.begin(), notices.end(), notice)); }
};

}  // namespace EventsTests
