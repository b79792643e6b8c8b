// The awards manager's claims: the batching of queued claims over the
// frames, the claim replies (rewards, vanity and level achievements made
// ready), a failed batch sent once more, and replies that come out of order.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/events/DomainEvents.h"
#include "progress/CommunityEventPorts.h"
#include "records/events/CommunityEventRecords.h"
#include "records/progress/AwardEvents.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "tests/progress/PlaceholderImages.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "vanity/VanityPorts.h"
#include "tests/progress/AwardsManagerFixture.h"

namespace {

using namespace ProgressTests;
using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::LeveledUpEvent;
// Held and Take are asked with this route, so other requests the manager makes do not count as
// claims.
constexpr const char* ClaimRoute = "me/achievements/complete";

// Changes the record it is given and hands back the same pointer, so a list set before is lost.
// Each number becomes a reward of its own: {10, 5} gives two "Stars" rewards, 15 stars in all,
// which lets a test see whether all of them are credited.
Record WithStars(Record a, std::vector<int> stars) {
    a->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::AchievementReward>>();
    for (const int quantity : stars) {
        auto reward = std::make_shared<Duvevoze::Common::AchievementReward>();
        reward->SetCommodityKey(std::string("Stars"));
        reward->SetQuantity(quantity);
        a->AchievementRewards->push_back(reward);
    }
    return a;
}

class AwardClaimsTest : public AwardsManagerTest {
protected:
    // Every test starts with achievements 1 and 2 held at 450 stars, with no batch still holding
    // back the next one.
    void SetUp() override {
        AwardsManagerTest::SetUp();
        AnswerAwards({Make({.Id = 1}), Make({.Id = 2})}, 450);
        // This writes to the held record itself, which works only while achievements are held;
        // with none, UserAwards gives a record apart from the cache and the number would be lost.
        manager->UserAwards()->StarsInInventory = 450;
        AnswerManifest({1, 2}, "v1");
        Frames(16);  // more than the three seconds a batch waits for the one before
        // Drops the requests of the set-up, so that a test finds only the ones it causes.
        requests.clear();
    }
    // A frame is a quarter of a second, so four make one second. 0.25 has an exact float value and
    // its sums do not drift, which the tests of exactly one and exactly three seconds depend on.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step(0.25f);
    }
    // Gives an empty list for a request with another body or without ids, so a wrong request fails
    // the comparison of ids rather than crashing the test.
    std::vector<int> SentIds(const std::shared_ptr<NetworkRequest>& request) {
        const auto body = std::dynamic_pointer_cast<const Duvevoze::Common::AchievementCompleteRequest>(request->RequestRecord());
        if (!body || !body->Ids) return {};
        return {body->Ids->begin(), body->Ids->end()};
    }
    // Plays the server by calling the request's completion handler directly, then runs a step
    // before the test looks at the result. The request must not be null, as it is used unchecked.
    // Nothing is answered on its own, so a test picks the order of the replies by the order of
    // these calls.
    void AnswerClaim(const std::shared_ptr<NetworkRequest>& request, std::shared_ptr<AchievementGetResponse> reply) {
        auto envelope = std::make_shared<Duvevoze::Common::Response<AchievementGetResponse>>();
        envelope->Data = std::move(reply);
        request->CompletionHandler()(envelope);
        Step();
    }
    // Goes through the same handler as a good reply, but with an error in place of the data. The
    // step after it also gives the manager its chance to send the batch again.
    void FailClaim(const std::shared_ptr<NetworkRequest>& request) {
        auto error = std::make_shared<Duvevoze::Common::Error>();
        error->ErrorCode = 500;
        request->CompletionHandler()(Duvevoze::Common::Response<>::Failure<AchievementGetResponse>(error));
        Step();
    }
    // Both star counts get the same number. Tests choose one that differs from the sum the client
    // would reach by itself, to tell which of the two was kept.
    static std::shared_ptr<AchievementGetResponse> ServerReply(const std::vector<Record>& records, int stars) {
        auto reply = Reply(records);
        reply->UserAchievements = std::make_shared<Duvevoze::Common::UserAchievementsV4Dto>();
        reply->UserAchievements->Stars = stars;
        reply->UserAchievements->StarsInInventory = stars;
        return reply;
    }
};

// The second claim comes half a second after the first and starts the one-second wait afresh:
// after four more frames the first is 1.5 seconds old, yet nothing is sent, because the second is
// exactly 1.0 old. The wait has to be exceeded, which happens at 1.25.
TEST_F(AwardClaimsTest, ClaimsLessThanASecondApartGoOutTogetherAndTheNextBatchWaitsThreeSeconds) {
    manager->RecordAchievementCompletion(Make({.Id = 1}));
    Frames(2);
    manager->RecordAchievementCompletion(Make({.Id = 2}));
    Frames(4);
    EXPECT_EQ(Held(ClaimRoute), 0) << "one second has not passed since the second claim";
    Frames(1);
    ASSERT_EQ(Held(ClaimRoute), 1) << "the fifth frame after it";
    EXPECT_EQ(SentIds(Take(ClaimRoute)), (std::vector<int>{1, 2}));
    // The queue is emptied when the batch is sent, not when it is answered.
    EXPECT_TRUE(manager->RecordAchievementQueue().empty());
    EXPECT_FALSE(manager->AwardsPopulated()) << "a batch is in flight";

    // By the twelfth frame this claim is far more than a second old, so only the wait after the
    // first batch holds it back. That batch is never answered here: the wait ends by time, at 3.25
    // seconds, and needs no reply.
    manager->RecordAchievementCompletion(Make({.Id = 3}));  // during the batch: the next one's
    Frames(12);
    EXPECT_EQ(Held(ClaimRoute), 0) << "three seconds exactly are not enough";
    Frames(1);
    ASSERT_EQ(Held(ClaimRoute), 1) << "13 frames after the first batch";
    EXPECT_EQ(SentIds(Take(ClaimRoute)), (std::vector<int>{3}));
}

TEST_F(AwardClaimsTest, AReplyCreditsTheBatchsStarsIntoTheRecordHeldBeforeAndReplacesTheCache) {
    // Keeps the old record alive, since the reply puts another in its place and the credit can be
    // seen only on this one.
    const auto before = manager->UserProgress();
    // Declared before the listener that captures it by reference, so it is destroyed after it.
    std::vector<std::string> heard;
    auto awards = manager->ListenOnPropertyChanged([&](const std::string& name) { heard.push_back(name); });
    // Unlike RecordAchievementCompletion, this sends the batch at once: the request can be taken
    // without a single frame in between.
    manager->RecordQueuedAchievementCompletion({WithStars(Make({.Id = 1}), {10, 5})});
    auto request = Take(ClaimRoute);
    ASSERT_TRUE(request);
    // The client's own sum is 450 + 10 + 5 = 465 and the server says 470, so the two steps, the
    // credit and the replacement, can be told apart.
    AnswerClaim(request, ServerReply({Make({.Id = 1, .Status = AchievementStatus::Complete}), Make({.Id = 2})}, 470));
    EXPECT_EQ(before->StarsInInventory, 465);
    EXPECT_EQ(before->Stars, 465);
    EXPECT_EQ(manager->Xp(), 470) << "the server's counts replace them";
    EXPECT_TRUE(manager->AwardsPopulated());
    // Compares the whole list, so the order counts, and so does each name being raised just once.
    EXPECT_EQ(heard, (std::vector<std::string>{"AwardCompleted", "Awards"}));
    EXPECT_TRUE(manager->RecordAchievementQueue().empty());
}

// Says yes for one id, and only when asked about the dice domain, so a question with the wrong
// domain gets no match. The other calls do nothing.
class VanityById final : public Zidavo::Client::IVanityUnlocks {
public:
    int id = 0;
    void UnlockItemForLocalSession(const std::string&, std::shared_ptr<Zidavo::Client::VanityItem>) override {}
    void ClaimPendingVanityItemAchievements() override {}
    bool IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement& a, const std::string& domain) const override {
        return a.Id() == id && domain == Zidavo::Client::VanityDomains::Dice;
    }
};

TEST_F(AwardClaimsTest, AVanityAchievementMadeReadyIsClaimedAgainAndItsItemQueued) {
    auto unlocks = std::make_shared<VanityById>();
    unlocks->id = 7;
    CommonServiceFactory::Register<Zidavo::Client::IVanityUnlocks>(unlocks);
    // Achievement 7 is not among those of the set-up; the manager first meets it, already ready,
    // in the reply to the claim of 1.
    auto die = Make({.Id = 7, .Status = AchievementStatus::ReadyForCompletion});
    die->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::AchievementReward>>();
    auto reward = std::make_shared<Duvevoze::Common::AchievementReward>();
    reward->SetCommodityKey(std::string("Paws.VanityDie"));
    die->AchievementRewards->push_back(reward);
    std::vector<std::string> heard;
    auto awards = manager->ListenOnPropertyChanged([&](const std::string& name) { heard.push_back(name); });
    manager->RecordQueuedAchievementCompletion({Make({.Id = 1})});
    AnswerClaim(Take(ClaimRoute), ServerReply({Make({.Id = 1, .Status = AchievementStatus::Complete}), die}, 450));
    // Only 1 was claimed by the test, so the 7 in the queue was put there by the handling of the
    // reply.
    EXPECT_EQ(Ids(manager->RecordAchievementQueue()), (std::vector<int>{7}));
    ASSERT_EQ(manager->QueuedUnlockedVanityItems().size(), 1u);
    EXPECT_EQ(manager->QueuedUnlockedVanityItems()[0]->CommodityKey(), "Paws.VanityDie");
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "Awards") == heard.end()) << "no rebuild yet";
    CommonServiceFactory::Unregister<Zidavo::Client::IVanityUnlocks>();
}

TEST_F(AwardClaimsTest, ALevelMadeReadyRaisesTheLevelUpAfterTheRecomputeAndIsClaimedNext) {
    std::optional<LeveledUpEvent> levelUp;
    int levelWhenHeard = 0;
    auto sub = DomainEvents::Subscribe<LeveledUpEvent>([&](const LeveledUpEvent& e) {
        levelUp = e;
        // Read inside the handler, because a look after the reply could not show whether the level
        // was recomputed before or after the event was raised.
        levelWhenHeard = manager->Level();
    });
    manager->RecordQueuedAchievementCompletion({Make({.Id = 1})});
    auto levels = Levels(3, 1);
    levels[1]->Status = AchievementStatus::ReadyForCompletion;  // level 2 (the list runs from the top)
    AnswerClaim(Take(ClaimRoute), ServerReply(levels, 100));
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->LevelReached, 2);
    EXPECT_EQ(levelWhenHeard, 2);
    // 1002 is the id of the level 2 record, which the reply marked ready; it now waits for a batch
    // of its own.
    EXPECT_EQ(Ids(manager->RecordAchievementQueue()), (std::vector<int>{1002}));
    EXPECT_TRUE(manager->AwardsPopulated());
}

// The first failure is silent and brings the same claim again without a wait of several seconds.
// The second one ends it: the ids are kept as failed, "ClaimFailed" is raised and nothing goes
// back into the queue.
TEST_F(AwardClaimsTest, AFailedBatchIsSentOnceMoreThenGivenUpWithAnAlert) {
    std::vector<std::string> heard;
    auto awards = manager->ListenOnPropertyChanged([&](const std::string& name) { heard.push_back(name); });
    const auto before = manager->UserProgress();
    manager->RecordQueuedAchievementCompletion({WithStars(Make({.Id = 1}), {10}), Make({.Id = 2})});
    FailClaim(Take(ClaimRoute));
    ASSERT_EQ(Held(ClaimRoute), 1) << "sent again";
    EXPECT_TRUE(heard.empty());
    FailClaim(Take(ClaimRoute));
    EXPECT_EQ(Held(ClaimRoute), 0) << "only once";
    EXPECT_EQ(manager->FailedClaimIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(heard, (std::vector<std::string>{"ClaimFailed"}));
    // Compares pointers: the very same record is still held, not an equal copy.
    EXPECT_EQ(manager->UserProgress(), before) << "the cache is kept";
    // The batch carried a reward of 10, so a credit made at sending or on failure would show here
    // as 460.
    EXPECT_EQ(before->Stars, 450) << "nothing credited";
    EXPECT_TRUE(manager->AwardsPopulated());
    EXPECT_TRUE(manager->RecordAchievementQueue().empty());
}

TEST_F(AwardClaimsTest, AnOlderBatchsLateReplyDoesNotReplaceANewerOne) {
    manager->RecordQueuedAchievementCompletion({Make({.Id = 1})});
    auto first = Take(ClaimRoute);
    // Goes out while the first batch is still unanswered, so two requests are open at once and can
    // be answered in reverse.
    manager->RecordQueuedAchievementCompletion({Make({.Id = 2})});
    auto second = Take(ClaimRoute);
    AnswerClaim(second, ServerReply({Make({.Id = 1, .Status = AchievementStatus::Complete}),
                                     Make({.Id = 2, .Status = AchievementStatus::Complete})}, 500));
    const auto newer = manager->UserProgress();
    // This older reply knows nothing of the claim of 2. If it were taken, the stars would fall
    // from 500 to 480 and achievement 2 would be incomplete again.
    AnswerClaim(first, ServerReply({Make({.Id = 1, .Status = AchievementStatus::Complete}), Make({.Id = 2})}, 480));
    EXPECT_EQ(manager->UserProgress(), newer);
    EXPECT_EQ(manager->Xp(), 500);
}

TEST_F(AwardClaimsTest, AGoalSeenReadyThatComesBackIncompleteStaysClaimable) {
    // A fresh answer puts goal 5 into the cache as ready; the rule under test compares the reply
    // with what was held before it.
    manager->UpdateAwards(true);
    AnswerAwards({Make({.Id = 5, .Type = AchievementType::Goal, .Status = AchievementStatus::ReadyForCompletion})}, 450);
    manager->RecordQueuedAchievementCompletion({Make({.Id = 1})});
    auto reset = Make({.Id = 5, .Type = AchievementType::Goal});
    AnswerClaim(Take(ClaimRoute), ServerReply({reset}, 450));
    // The manager changes the record inside the reply, so the test's own pointer shows the new
    // status.
    EXPECT_EQ(reset->Status, AchievementStatus::ClientMarkedReadyForCompletion);
}

TEST_F(AwardClaimsTest, UserAwardsIsANewEmptyRecordWhileNoAchievementIsHeld) {
    EXPECT_FALSE(manager->IsEmpty());
    EXPECT_EQ(manager->UserAwards(), manager->UserProgress());
    manager->UpdateAwards(true);
    AnswerAwards({}, 300);
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_NE(manager->UserAwards(), manager->UserProgress());
    // The held record got 300 stars from the answer, but the one given out while no achievement is
    // held starts at 0.
    EXPECT_EQ(manager->UserAwards()->Stars, 0);
}

TEST_F(AwardClaimsTest, ATurnsFiveCompletionsQueueTheDailyOnesAndToastTheFirstThree) {
    auto& toaster = world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    std::vector<Zidavo::Client::ToastType> shown;
    auto connection = toaster.ToastShown.Connect([&](const Zidavo::Client::Toast& t) { shown.push_back(t.Type()); });
    Step();
    // Counts the toast on the screen along with the waiting ones, since the first may have left
    // the queue already.
    const auto held = [&] { return (toaster.CurrentToast() ? 1u : 0u) + toaster.QueuedCount(); };
    manager->HandleNewCompletedAchievements({}, nullptr, false);
    EXPECT_EQ(held(), 0u) << "an empty list shows nothing";
    auto seasonal = WithStars(Make({.Id = 13, .Scope = AchievementScope::Seasonal}), {2500});
    // Two rules run over the same list. All five are searched for daily ones to queue, which gives
    // 11 and 14. Toasts look only at the first three: 11 and 13 get one, while 12 uses up a place
    // without showing, so 14 is not toasted although it is queued.
    manager->HandleNewCompletedAchievements(
        {Make({.Id = 11, .Scope = AchievementScope::Daily}), Make({.Id = 12, .Scope = AchievementScope::Event}), seasonal,
         Make({.Id = 14, .Scope = AchievementScope::Daily}), Make({.Id = 15})},
        nullptr, false);
    EXPECT_EQ(Ids(manager->RecordAchievementQueue()), (std::vector<int>{11, 14}));
    EXPECT_EQ(held(), 2u) << "of the first three, the event one has no toast";
    ASSERT_TRUE(toaster.CurrentToast());
    EXPECT_EQ(toaster.CurrentToast()->Type(), Zidavo::Client::ToastType::DailyAchievement);
    // The second toast shows only after the first has had its time. The limit of 30 frames, 7.5
    // seconds, ends the loop if it never comes.
    for (int i = 0; i < 30 && shown.size() < 2; ++i) Frames(1);
    EXPECT_EQ(shown, (std::vector<Zidavo::Client::ToastType>{Zidavo::Client::ToastType::DailyAchievement,
                                                             Zidavo::Client::ToastType::Achievement}));
}

// The board's pictures as the daily toast asks them: a placeholder named after
// what was asked for.
class NamedPictures final : public Zidavo::Client::IGameplayContent {
public:
    // Puts the asked name into the sprite's name, so the test can read back which picture the
    // toast wanted.
    Zidavo::Client::SpritePtr StaticSprite(const std::string& name) const override {
        return Zidavo::Client::PlaceholderSprite("icon of " + name);
    }
    Zidavo::Client::SpritePtr PackedSprite(const std::string&) const override { return nullptr; }
    // This callback and the next one are never called, so code waiting for them would get no
    // picture.
    void GetDiceSkinSprites(const std::string&, std::function<void(std::vector<Zidavo::Client::SpritePtr>)>) override {}
    void LoadBundleTexture(const std::string&, const std::string&, std::function<void(Zidavo::Client::SpritePtr)>) override {}
    std::string CurrentLanguageCode() const override { return "en"; }
    std::string BadgeTitleColor(int) const override { return "#FFFFFF"; }
};

TEST_F(AwardClaimsTest, ATurnsDailyToastShowsTheFirstRewardsQuantityAndIcon) {
    auto pictures = std::make_shared<NamedPictures>();
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::IGameplayContent>(pictures);
    auto& toaster = world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    Step();
    // Takes an optional quantity so that a case can leave it unset, which is not the same as
    // passing 0.
    const auto reward = [](const char* key, std::optional<int> quantity) {
        auto r = std::make_shared<Duvevoze::Common::AchievementReward>();
        r->SetCommodityKey(std::string(key));
        r->SetQuantity(quantity);
        return r;
    };
    // The first case tells the first reward from a sum or a last one: 250 is expected, not 260 or
    // 10. A missing quantity and a missing reward both count 0, but only the former keeps its
    // icon.
    const struct {
        const char* what;
        std::vector<std::shared_ptr<Duvevoze::Common::AchievementReward>> rewards;
        int count;
        std::string icon;
    } cases[] = {
        {"the first of two rewards", {reward("BonusRoll", 250), reward("Stars", 10)}, 250, "icon of BonusRoll"},
        {"a reward without a quantity", {reward("Stars", std::nullopt)}, 0, "icon of Stars"},
        {"no reward", {}, 0, "none"},
    };
    int id = 40;
    for (const auto& c : cases) {
        auto daily = Make({.Id = ++id, .Scope = AchievementScope::Daily, .Title = c.what});
        // Set for every case, so the one without a reward has an empty list and not a null one.
        daily->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::AchievementReward>>();
        for (const auto& r : c.rewards) daily->AchievementRewards->push_back(r);
        manager->HandleNewCompletedAchievements({daily}, nullptr, false);
        // The text of the case is also the title, and the toast is recognised by it. The texts
        // must therefore differ, or the toast of an earlier case could be taken for this one.
        for (int i = 0; i < 30 && !(toaster.CurrentToast() && toaster.CurrentToast()->Name == c.what); ++i) Frames(1);
        ASSERT_TRUE(toaster.CurrentToast()) << c.what;
        EXPECT_EQ(toaster.CurrentToast()->Type(), Zidavo::Client::ToastType::DailyAchievement) << c.what;
        EXPECT_EQ(toaster.CurrentToast()->PrizeCount, c.count) << c.what;
        EXPECT_EQ(SpriteName(toaster.CurrentToast()->PrizeTexture), c.icon) << c.what;
        // Clears the toast by hand so that the next case need not wait for it to run out.
        toaster.DismissToast();
        Step();
    }
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::IGameplayContent>();
}

// The event manager as the awards manager asks it: the one event it knows,
// and a toast whose name tells the event and the reward apart.
class OneEvent final : public Zidavo::Client::IProgressCommunityEvents {
public:
    std::shared_ptr<Duvevoze::Common::CommunityEventModel> CurrentEvent() const override { return nullptr; }
    void OpenCommunityEventDetails(std::shared_ptr<Duvevoze::Common::CommunityEventModel>) override {}
    // Null stands for an event the client does not know. "Spring" gets a new model at each call,
    // so callers cannot rely on pointer equality.
    std::shared_ptr<Duvevoze::Common::CommunityEventModel> GetEvent(const std::string& key) const override {
        if (key != "Spring") return nullptr;
        auto event = std::make_shared<Duvevoze::Common::CommunityEventModel>();
        event->Name = std::string("Spring Roll-Off");
        return event;
    }
    std::shared_ptr<Zidavo::Client::Toast> CurrencyEarnedToast(const Duvevoze::Common::CommunityEventModel& event,
                                                               const Duvevoze::Common::RewardModel& reward) const override {
        auto toast = std::make_shared<Zidavo::Client::SafeToast>();
        // The quantity is part of the name, so two rewards of the same event give different names:
        // "Spring Roll-Off 40" and "Spring Roll-Off 5".
        toast->Name = event.Name.value_or("") + " " + std::to_string(reward.Quantity());
        return toast;
    }
};

TEST_F(AwardClaimsTest, ATurnsEventCurrencyIsToastedPerRewardOfEachKnownEventAfterTheAchievements) {
    auto events = std::make_shared<OneEvent>();
    CommonServiceFactory::Register<Zidavo::Client::IProgressCommunityEvents>(events);
    auto& toaster = world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    std::vector<std::string> shown;
    auto connection = toaster.ToastShown.Connect([&](const Zidavo::Client::Toast& t) { shown.push_back(t.Name); });
    Step();
    using Rewards = RecordModel::List<RecordModel::Ptr<Duvevoze::Common::RewardModel>>;
    const auto reward = [](int32_t quantity) {
        auto r = std::make_shared<Duvevoze::Common::RewardModel>();
        r->SetCommodityKey(std::string("CommunityCoin"));
        r->SetQuantity(quantity);
        return r;
    };
    // Three rewards in two events, but only the two of "Spring" can lead to a toast, as GetEvent
    // returns null for "Gone".
    auto won = RecordModel::MakeMap<std::string, Rewards>();
    (*won)["Gone"] = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::RewardModel>>({reward(7)});
    (*won)["Spring"] = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::RewardModel>>({reward(40), reward(5)});
    manager->HandleNewCompletedAchievements({}, won, false);
    // Runs 7.5 seconds in full, as there is nothing to wait for when no toast is expected.
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_TRUE(shown.empty()) << "without a completed achievement nothing shows, the event's either";

    // Seasonal, because an achievement of event scope gets no toast of its own and the first place
    // would stay empty.
    auto seasonal = Make({.Id = 13, .Scope = AchievementScope::Seasonal});
    seasonal->SetTitle(std::string("Season"));
    manager->HandleNewCompletedAchievements({seasonal}, won, false);
    for (int i = 0; i < 60 && shown.size() < 3; ++i) Frames(1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Spring Roll-Off 40") << "the unknown event gives none; the achievement's comes first";
    EXPECT_EQ(shown[2], "Spring Roll-Off 5");
    CommonServiceFactory::Unregister<Zidavo::Client::IProgressCommunityEvents>();
}

}  // namespace
