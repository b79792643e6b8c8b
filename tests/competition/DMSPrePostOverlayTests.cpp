// The overlay around a master challenge: the streak it shows after a win and
// a loss (with and without the resurrection offer), the walk from the beaten
// master through the cleared tier to the completed tower, the end of game it
// receives through the board's port, and no fresh start where none is offered.
#include "CompetitionFixture.h"

#include "gameplay/endofgame/EndGameManager.h"
#include "tests/support/FeatureSet.h"

#include "competition/towers/DMSPrePostViewModel.h"
#include "ui/framework/views/Views.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "engine/ui/RectTransform.h"
#include "competition/towers/TowersManager.h"
#include "gameplay/board/DmsGameData.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/ports/TutorialFeaturePorts.h"

namespace CompetitionTests {
namespace PrePost {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSPrePostViewModel;
using State = DMSPrePostViewModel::DisplayState;

// A tower of two tiers of two masters, the player at (tier, master) with a streak.
Ptr<TowerInfoModel> Climb(int32_t tier, int32_t master, int32_t streak, bool resurrection) {
    // Every call builds new models, so a test may change the tower it gets without touching
    // another test's tower.
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = "1";
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    for (int t = 0; t < 2; ++t) {
        auto row = std::make_shared<TierModel>();
        row->Name = "T" + std::to_string(t + 1);
        row->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        for (int m = 0; m < 2; ++m) {
            auto challenge = std::make_shared<MasterChallengeModel>();
            challenge->Master = std::make_shared<MasterModel>();
            // Master names count from zero and tier names from one: the first master of the second
            // tier, "T2", is "M10".
            challenge->Master->Name = "M" + std::to_string(t) + std::to_string(m);
            row->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(row);
    }
    info->Status = std::make_shared<TowerStatusModel>();
    // Both indices count from zero, so with two tiers of two masters (1, 1) is the last master of
    // the last tier and (0, 1) the last of the first.
    info->Status->SetTierIndex(tier);
    info->Status->SetMasterChallengeIndex(master);
    info->Status->StreakCount = streak;
    // Only this branch gives the status a ResurrectionOption. Its presence is what the tests mean
    // by an offer; the streak is set either way.
    if (resurrection) {
        info->Status->ResurrectionOption = std::make_shared<ResurrectionOptionModel>();
        info->Status->ResurrectionOption->Cost = 2;
        info->Status->ResurrectionOption->CostKey = std::string("BonusRoll");
    }
    return info;
}

// Also used with Playing, for a game that is not over. The score of 201 is there whatever the
// status, and Player2 stays unset unless a test adds one.
Ptr<GameModel> Ended(PvEGameStatus status) {
    auto game = std::make_shared<GameModel>();
    game->Status = status;
    game->Player1 = std::make_shared<GameChallengerModel>();
    game->Player1->Score = 201;
    return game;
}

class DMSPrePostTest : public CompetitionTest {
protected:
    // The world's object holds the component; this is a plain pointer to it. After a test destroys
    // that object, the pointer must not be used again.
    DMSPrePostViewModel* overlay = nullptr;
    // Leaves the overlay loaded and stepped once but without data, so each test has to call
    // SetData before it reads a state.
    void SetUp() override {
        CompetitionTest::SetUp();
        overlay = &world->CreateObject("Overlay").AddComponent<DMSPrePostViewModel>();
        overlay->OnLoaded();
        Step(1);
    }
};

TEST_F(DMSPrePostTest, TheStreakAfterAWinAndALoss) {
    // Entry is the streak the tower's status holds before the result is counted, Offer says
    // whether a resurrection is offered, and Shown is the streak expected on the overlay
    // afterwards.
    struct Case {
        State After;
        int32_t Entry;
        bool Offer;
        int32_t Shown;
        bool FreshStart;
    };
    // A loss on a streak of 3 still shows 3 while the offer stands and 0 without it. A streak of 0
    // leaves nothing to restore, so there is no fresh start even with an offer. A win on 2 counts
    // itself and shows 3.
    for (const Case& c : {Case{State::PostLoss, 3, true, 3, true}, Case{State::PostLoss, 3, false, 0, false},
                          Case{State::PostLoss, 0, true, 0, false}, Case{State::PostWinMaster, 2, true, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.Entry) + (c.Offer ? " offered" : ""));
        // The data is made for the state before the game, with no game at all, and then state and
        // game are replaced. The streak shown afterwards therefore has to follow from the entry
        // streak, the offer and the new state.
        auto data = DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, c.Entry, c.Offer), nullptr);
        data.state = c.After;
        data.gameModel = Ended(c.After == State::PostLoss ? PvEGameStatus::Lost : PvEGameStatus::Won);
        overlay->SetData(data);
        // The four reads agree with each other: the text is the shown number followed by "
        // Streak", with no separate wording for zero.
        EXPECT_EQ(overlay->StreakLength(), c.Shown);
        EXPECT_EQ(overlay->FreshStartAvailable(), c.FreshStart);
        EXPECT_EQ(overlay->StreakText(), std::to_string(c.Shown) + " Streak");
        EXPECT_EQ(overlay->PlayerScore(), "201");
    }
    // A tie: no name won, no fresh-start text.
    auto tie = DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 1, true), Ended(PvEGameStatus::Tied));
    // A tie uses the PostLoss state like a defeat, so only the game's status can tell the two
    // apart.
    overlay->SetData(tie);
    EXPECT_TRUE(overlay->IsTie());
    EXPECT_EQ(overlay->BotNameWon(), "");
    auto loss = DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 1, true), Ended(PvEGameStatus::Lost));
    overlay->SetData(loss);
    // Position (0, 0) leads to the master named "M00", and the defeat adds " WON" to that name.
    EXPECT_EQ(overlay->BotNameWon(), "M00 WON");
    // Handed over as a general value: the overlay's data shows; another type changes nothing.
    overlay->SetData(Engine::Value::Box(DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 1, true),
                                                                           Ended(PvEGameStatus::Lost))));
    EXPECT_EQ(overlay->GetDisplayState(), State::PostLoss);
    EXPECT_EQ(overlay->BotNameWon(), "M00 WON");
    overlay->SetData(Engine::Value(3));
    EXPECT_EQ(overlay->GetDisplayState(), State::PostLoss);
    // Before the game the score is not known.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 0, true), Ended(PvEGameStatus::Playing)));
    // The game handed over does carry a score of 201; in the Pre state it is held back and
    // question marks are shown instead.
    EXPECT_EQ(overlay->PlayerScore(), "???");
}

// PostContinue goes on to the cleared tier only from the last master of a tier, and to the
// completed tower only if that tier is the last one too. Position (1, 1) passes both conditions,
// (0, 1) only the first and (0, 0) neither.
TEST_F(DMSPrePostTest, TheLastMasterWalksThroughTheTierAndTheTower) {
    // The last master of the last tier.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(1, 1, 0, true), Ended(PvEGameStatus::Won)));
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTier);
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTower);
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTower) << "closed in its last state";
    // The last master of the first tier clears the tier only.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(0, 1, 0, true), Ended(PvEGameStatus::Won)));
    // Tier 0 has no master after index 1, so the tier counts as cleared, but tier 1 is still to be
    // played and the second continue does not reach PostWinTower.
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTier);
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTier);
    // Another master: straight out.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(0, 0, 0, true), Ended(PvEGameStatus::Won)));
    // Master 1 of the same tier is still unbeaten, so there is no further state to walk to and the
    // state stays as it was.
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinMaster);
}

// The end-of-game overlay takes a finished tower game only while the feature
// is on and the overlay is switched on for tower games.
TEST_F(DMSPrePostTest, TheEndOfGameOverlayTakesATowerGameOnceItIsOnForTowers) {
    // The port is there because SetUp has created the overlay; it disappears again when the
    // overlay is destroyed.
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IDmsEndOfGame>();
    // The test keeps its own handle on the set it registers, so it can switch the feature between
    // cases without registering again.
    auto features = std::make_shared<DiceTests::FeatureSet>();
    CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
    auto& manager = world->CreateObject("EndOfGame").AddComponent<Zidavo::Client::EndGameManager>();
    Step(1);
    struct Case {
        bool feature;
        bool towers;
        bool taken;
    };
    // All four combinations are tried, and only both switches together give true. As they change
    // between calls, the port has to work out its answer anew on each question.
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        features->on.clear();
        if (c.feature) features->on.insert("EndOfGameOverlay");
        // The activation is kept by game type, so this entry concerns tower games alone.
        manager.NewEogoFeatureActivation[Zidavo::Client::GameType::DMS] = c.towers;
        EXPECT_EQ(port.IsNewEndOfGameOverlayActive(), c.taken) << c.feature << c.towers;
    }
    // The factory is reached through static calls, so the gate registered above is taken out again
    // by the test that put it in.
    CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
}

TEST_F(DMSPrePostTest, AFinishedGameComesThroughTheBoardsPortAndNoOfferSendsNothing) {
    // An ASSERT, because the next line fetches the service and the rest of the test works through
    // that reference.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsEndOfGame>());
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IDmsEndOfGame>();
    EXPECT_FALSE(port.IsNewEndOfGameOverlayActive());
    // The port hands over a game and nothing else, so the tower and the position must already be
    // in the overlay. That is how BotName can still answer "M00" after the result has come in.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 0, false), Ended(PvEGameStatus::Playing)));
    // The game's status chooses the state: Lost leads to PostLoss, and Won, below, to
    // PostWinMaster. The second result replaces the first with no new SetData in between.
    port.ShowPostGameScreen(Ended(PvEGameStatus::Lost));
    EXPECT_EQ(overlay->GetDisplayState(), State::PostLoss);
    EXPECT_EQ(overlay->BotName(), "M00");
    port.ShowPostGameScreen(Ended(PvEGameStatus::Won));
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinMaster);

    // Without a resurrection offer the fresh start sends nothing.
    world->CreateObject("Singletons").AddComponent<Zidavo::Client::TowersManager>();
    // The queue is set through a static function and captures this fixture, so it has to be
    // cleared before the fixture goes away. It collects requests in a list, where RequestsTo finds
    // them.
    Zidavo::Client::TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 2, false), Ended(PvEGameStatus::Lost)));
    // The streak of 2 was lost and there is no ResurrectionOption, so the call ends with a log
    // line and the resurrect route stays unused.
    overlay->RequestDmsFreshStart();
    EXPECT_EQ(RequestsTo("me/towers/1/resurrect"), 0);
    EXPECT_TRUE(log->Has("No fresh start is offered for this tower"));
    Zidavo::Client::TowersManager::SetRequestQueue(nullptr);

    // Gone with the overlay.
    overlay->GetGameObject().Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsEndOfGame>());
}

// Continuing from the pre-game overlay starts the tower board's first-use
// prompt: with the board on top and no new-user overlay, its landscape prompt.
TEST_F(DMSPrePostTest, ContinuingBeforeTheGameStartsTheBoardsFirstUsePrompt) {
    // Reports itself as the top view, which the prompt needs, and ignores the fresh-start
    // transition because this test does not look at it.
    struct Board final : Zidavo::Client::IDmsGameboardPrompts {
        bool IsTopView() const override { return true; }
        void TransitionFreshStartNux(bool) override {}
    };
    // Counts the calls to Show, so the test can tell a prompt shown once from one shown again.
    struct Landscape final : Zidavo::Client::IDmsLandscapePrompt {
        int shown = 0;
        void Show() override { ++shown; }
        void Hide() override {}
    };
    auto board = std::make_shared<Board>();
    auto landscape = std::make_shared<Landscape>();
    // Both ports have to be registered before PreContinue is called, since that call is what sets
    // the prompt off.
    CommonServiceFactory::Register<Zidavo::Client::IDmsGameboardPrompts>(board);
    CommonServiceFactory::Register<Zidavo::Client::IDmsLandscapePrompt>(landscape);
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 0, false), Ended(PvEGameStatus::Playing)));
    overlay->PreContinue();
    EXPECT_EQ(landscape->shown, 1);
    // The stored key marks the board's first use as complete. The second PreContinue reads it and
    // leaves the count at 1, although the overlay and both ports are unchanged.
    world->GetPrefs().SetInt(Zidavo::Client::NewUserExperienceManager::DMSGameboardNUXCompleteKey, 1);
    overlay->PreContinue();
    EXPECT_EQ(landscape->shown, 1) << "finished: not again";
    // Both registrations are taken back, because the factory would otherwise still hold this
    // test's local prompt types.
    CommonServiceFactory::Unregister<Zidavo::Client::IDmsLandscapePrompt>();
    CommonServiceFactory::Unregister<Zidavo::Client::IDmsGameboardPrompts>();
}

// A tower whose streak chests run in two schedules (a week, then three more
// days): chests for streaks 1 to 3 of ranks 1, 2, 4, each paying Coins and
// BonusRoll by the schedule.
Ptr<TowerInfoModel> WithChests(Ptr<TowerInfoModel> info) {
    using Duvevoze::Common::DateTime;
    // Ten days lie between start and end. The end matters for the second schedule, which has no
    // end of its own.
    info->Tower->StartDate = DateTime(2090, 1, 1, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    info->Tower->EndDate = DateTime(2090, 1, 11, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    info->Tower->DynamicChestRewards = RecordModel::MakeList<Ptr<TimedChestRewardModel>>({});
    for (int schedule = 0; schedule < 2; ++schedule) {
        auto timed = std::make_shared<TimedChestRewardModel>();
        // Only the first schedule gets an end, 7 days after the start. The second keeps ValidUntil
        // unset and so runs until the tower ends.
        if (schedule == 0) timed->ValidUntil = DateTime(2090, 1, 8, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
        timed->StreakRewards = RecordModel::MakeList<Ptr<StreakChestRewardModel>>({});
        // Indexed by streak minus one: streaks 1, 2 and 3 get ranks 1, 2 and 4. Streak and rank
        // differ at the third chest.
        const int ranks[] = {1, 2, 4};
        for (int streak = 1; streak <= 3; ++streak) {
            auto chest = std::make_shared<StreakChestRewardModel>();
            chest->StreakCount = streak;
            chest->ChestRank = ranks[streak - 1];
            chest->Rewards = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::RewardModel>>({});
            for (const char* key : {"Coins", "BonusRoll"}) {
                auto reward = std::make_shared<Duvevoze::Common::RewardModel>();
                reward->SetCommodityKey(std::string(key));
                // The amount names its source: schedule 1 at streak 2 pays 2 * 2 * 100 = 400 Coins
                // and 2 * 2 * 1 = 4 BonusRoll. The key is wrapped in a string because comparing
                // two char pointers would compare addresses, not text.
                reward->SetQuantity((schedule + 1) * streak * (std::string(key) == "Coins" ? 100 : 1));
                chest->Rewards->push_back(reward);
            }
            timed->StreakRewards->push_back(chest);
        }
        info->Tower->DynamicChestRewards->push_back(timed);
    }
    // The tower passed in is changed in place and handed back, so a call can be wrapped directly
    // around Climb.
    return info;
}

TEST_F(DMSPrePostTest, TheStreakChestAndTheTimedChestRewardsOfTheStreak) {
    // A win on an entry streak of 1: a streak of 2, the rank-2 chest.
    overlay->_streakChestSprites = {Engine::Value(10), Engine::Value(11), Engine::Value(12)};
    // The lid numbers differ from the banner numbers, so a result shows both the list and the
    // index it came from: 22 can only be the lid at index 2.
    overlay->_streakChestLidSprites = {Engine::Value(20), Engine::Value(21), Engine::Value(22)};
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, WithChests(Climb(0, 0, 1, true)),
                                                         Ended(PvEGameStatus::Won)));
    EXPECT_EQ(overlay->StreakPrizeBannerText(), "2 Streak Award");
    EXPECT_EQ(overlay->ZeroStreakText(), "0 Streak");
    EXPECT_EQ(overlay->RewardCycle(), 0);
    // The win turns the entry streak of 1 into 2, whose chest has rank 2. Index 2 then picks the
    // third entry of each list, 12 for the banner and 22 for the lid.
    EXPECT_EQ(overlay->ChestIndex(), 2);
    EXPECT_EQ(overlay->StreakPrizeBannerTexture(), Engine::Value(12));
    EXPECT_EQ(overlay->ChestLid(), Engine::Value(22));
    EXPECT_TRUE(overlay->ChestBottom().IsNull()) << "a list the editor left empty shows no chest";
    // The lost-streak banner takes the first sprite of the same list, whatever chest the current
    // streak has reached.
    EXPECT_EQ(overlay->LostStreakPrizeBannerTexture(), Engine::Value(10));
    // Slots follow the order in which the chest's rewards were added, so Coins is 0 and BonusRoll
    // is 1. Past the last reward the lookup gives nullopt, which DynamicRewardKey turns into an
    // empty text.
    EXPECT_EQ(overlay->GetCommodityKeyForDynamicReward(0), std::optional<std::string>("Coins"));
    EXPECT_EQ(overlay->GetCommodityKeyForDynamicReward(1), std::optional<std::string>("BonusRoll"));
    EXPECT_EQ(overlay->GetCommodityKeyForDynamicReward(2), std::nullopt);
    EXPECT_EQ(overlay->DynamicRewardKey(2), "");
    // Slot by schedule, read by name as the view binds them.
    const auto read = [&](const std::string& name) {
        // An unknown name fails the test and yields an empty value, so the null property is not
        // used. EXPECT is needed here because an ASSERT cannot return from a lambda that gives
        // back a value.
        const auto* info = overlay->GetType().FindProperty(name);
        EXPECT_NE(info, nullptr) << name;
        return info ? info->Get(*overlay) : Engine::Value();
    };
    // The first number in the name is the schedule, the second the reward slot. At streak 2 the
    // first schedule pays 1 * 2 * 100 = 200 Coins and the second 2 * 2 * 100 = 400.
    EXPECT_EQ(read("Index0Reward0"), Engine::Value(std::string("200")));
    EXPECT_EQ(read("Index1Reward0"), Engine::Value(std::string("400")));
    EXPECT_EQ(read("Index1Reward1"), Engine::Value(std::string("4")));
    EXPECT_EQ(read("Index2Reward0"), Engine::Value(std::string(""))) << "no third schedule";
    // Days from the tower's start to each schedule's end (the tower's end for an open one).
    EXPECT_EQ(overlay->GetDaysInEachTier(0), 7);
    // Days are counted from the tower's start and not from the previous schedule's end, so the
    // second schedule reads 10D although it adds only three days.
    EXPECT_EQ(read("DaysTier1"), Engine::Value(std::string("10D")));
    // This check has to stand before DaysTier2 is read, because asking for the missing third
    // schedule is what writes the log line.
    EXPECT_FALSE(log->Has("DMS 2.0 Not configured properly. Durations are wrong."));
    EXPECT_EQ(read("DaysTier2"), Engine::Value(std::string("")));
    EXPECT_TRUE(log->Has("DMS 2.0 Not configured properly. Durations are wrong."));
    // The tower's last chest for a streak beyond the chests.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinTower, WithChests(Climb(1, 1, 6, true)),
                                                         Ended(PvEGameStatus::Won)));
    // The win makes the streak 7, while the chests stop at 3. The index falls back to 0, yet the
    // reward text is still filled, from the last chest.
    EXPECT_EQ(overlay->ChestIndex(), 0) << "no chest of its own";
    EXPECT_NE(overlay->RewardText(), "");
    // A tower without chests: no keys, no days.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(0, 0, 1, true), Ended(PvEGameStatus::Won)));
    EXPECT_EQ(overlay->GetCommodityKeyForDynamicReward(0), std::nullopt);
    // Climb alone sets no DynamicChestRewards, and the missing list is answered with -1 days.
    EXPECT_EQ(overlay->GetDaysInEachTier(0), -1);
}

TEST_F(DMSPrePostTest, WhatEachStateShowsAndTheTiersPrizes) {
    // Entry is the streak before the game. The flags after it are the expected answers, in the
    // order in which the checks below read them.
    struct Case {
        State Shown;
        PvEGameStatus Game;
        int32_t Entry;
        bool Panel, Completed, LostWithStreak, FreshStartText, PrePost;
    };
    // The three PostLoss rows differ only in status and entry streak: a tie on a streak of 2 and a
    // defeat on 0 both lose the streak panel and the fresh-start text that a defeat on 2 shows.
    // The last two rows leave the pre- and post-game view.
    for (const Case& c : {Case{State::Pre, PvEGameStatus::Playing, 2, true, false, false, true, true},
                          Case{State::PostLoss, PvEGameStatus::Lost, 2, true, false, true, true, true},
                          Case{State::PostLoss, PvEGameStatus::Tied, 2, true, false, false, false, true},
                          Case{State::PostLoss, PvEGameStatus::Lost, 0, true, false, false, false, true},
                          Case{State::PostWinMaster, PvEGameStatus::Won, 0, true, false, false, true, true},
                          Case{State::PostWinTier, PvEGameStatus::Won, 0, false, true, false, true, false},
                          Case{State::PostWinTower, PvEGameStatus::Won, 0, false, false, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Shown));
        SCOPED_TRACE(static_cast<int>(c.Game));
        overlay->SetData(DMSPrePostViewModel::DataAtPosition(c.Shown, Climb(0, 1, c.Entry, true), Ended(c.Game)));
        EXPECT_EQ(overlay->ShowWinLossInfoPanel(), c.Panel);
        // True for the cleared tier alone; the completed tower is a state of its own and does not
        // count as a completed tier here.
        EXPECT_EQ(overlay->IsCompletedTier(), c.Completed);
        EXPECT_EQ(overlay->LostWithStreak(), c.LostWithStreak);
        // Follows the state and nothing else, so it also holds for a tie and for a defeat without
        // a streak.
        EXPECT_EQ(overlay->ShowStreakLostChest(), c.Shown == State::PostLoss);
        EXPECT_EQ(overlay->ShowFreshStartText(), c.FreshStartText);
        EXPECT_EQ(overlay->ShowPrePost(), c.PrePost);
        EXPECT_EQ(overlay->TierNamePrize(), "T1 Tier Prize:");
    }
    // A cleared tier paying a frame and coins: both boxes; only in its own state.
    auto climb = Climb(0, 1, 0, true);
    auto rewards = RecordModel::MakeArray<std::shared_ptr<Duvevoze::Common::RewardModel>>({});
    // One ordinary commodity and one frame, so that the tier has something for the prize box and
    // something for the vanity list at once.
    for (const char* key : {"Coins", "Dice.VF.Gold"}) {
        auto reward = std::make_shared<Duvevoze::Common::RewardModel>();
        reward->SetCommodityKey(std::string(key));
        reward->SetQuantity(1);
        rewards->push_back(reward);
    }
    (*climb->Tower->Tiers)[0]->SetTierRewards(rewards);
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinTier, climb, Ended(PvEGameStatus::Won)));
    // Coins is left out of the vanity list; it is what makes the prize box available in the next
    // check.
    EXPECT_EQ(overlay->VanityItemRewards(), std::vector<std::string>{"Dice.VF.Gold"});
    EXPECT_TRUE(overlay->TierPrizeBoxAvailable());
    const auto* both = overlay->GetType().FindProperty("TierPrizeBoxAndVanityItemsAvailable");
    // Stops the test if the view's property name is unknown, because the pointer is used on the
    // next line.
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Get(*overlay), Engine::Value(true));
    // The tower and its rewards are the same as before and only the state differs, so it is the
    // state that hides both prizes.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, climb, Ended(PvEGameStatus::Won)));
    EXPECT_TRUE(overlay->VanityItemRewards().empty());
    EXPECT_FALSE(overlay->TierPrizeBoxAvailable());
}

// The overlay with its pictures answered by the test.
class PicturedOverlay : public DMSPrePostViewModel {
public:
    // One entry for each picture asked, in the order asked, with the callback that will deliver
    // it. Tests answer by index, so that order matters.
    std::vector<std::pair<std::string, std::function<void(Engine::Value)>>> pictures;
    std::vector<std::string> Asked() const {
        std::vector<std::string> urls;
        for (const auto& picture : pictures) urls.push_back(picture.first);
        return urls;
    }

protected:
    // Keeps the callback and delivers nothing, which leaves each picture loading until the test
    // calls it. Answers can so come late or in another order.
    void FetchPicture(const std::string& url, std::function<void(Engine::Value)> done) override {
        pictures.emplace_back(url, std::move(done));
    }
};

TEST_F(DMSPrePostTest, PicturesAndColoursOfTheMasterAndThePlayer) {
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 31;
    user->Name = "Ann";
    user->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    user->UserPicture->Large = "(null)";
    // The user is put into a shared service instance, which is why the test logs out at its end.
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    auto& pictured = world->CreateObject("Pictured").AddComponent<PicturedOverlay>();
    Step(1);
    auto climb = Climb(0, 0, 0, true);
    // A reference into the tower's own model, so the picture path and colours set below are part
    // of the tower handed to the overlay.
    auto& master = (*(*climb->Tower->Tiers)[0]->MasterChallenges)[0]->Master;
    master->AvatarPathLarge = "https://masters/m00.png";
    master->ThemeSettings = std::make_shared<MasterThemeModel>();
    master->ThemeSettings->BackgroundTopColor = "#FF0000";
    master->ThemeSettings->BackgroundBottomColor = "#0000FF";
    master->ThemeSettings->BackgroundStrokeColor = "not a colour";
    (*climb->Tower->Tiers)[0]->HeaderPathLarge = "https://tiers/t1.png";
    auto game = Ended(PvEGameStatus::Won);
    // The picture of the beaten master comes from the game's second player, not from the tower,
    // and Ended leaves that player unset.
    game->Player2 = std::make_shared<GamePlayerModel>();
    game->Player2->EmojiImagePath = "https://masters/m00-won.png";
    pictured.SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, climb, game));
    // "(null)" is no address: the player's default picture, nothing asked.
    EXPECT_EQ(pictured.Asked(), (std::vector<std::string>{"https://tiers/t1.png", "https://masters/m00.png",
                                                           "https://masters/m00-won.png"}));
    EXPECT_EQ(pictured.PlayerName(), "Ann");
    // The third picture has been asked for but not answered. Loading ends once its callback has
    // run.
    EXPECT_TRUE(pictured.IsLoadingBotEmoticon());
    // Indices follow the list of addresses above: 0 is the tier, 1 the master's avatar and 2 the
    // picture from the game.
    pictured.pictures[1].second(Engine::Value(5));
    pictured.pictures[2].second(Engine::Value(6));
    EXPECT_EQ(pictured.BotIconTexture(), Engine::Value(5));
    EXPECT_EQ(pictured.BotEmoticonTexture(), Engine::Value(6));
    EXPECT_FALSE(pictured.IsLoadingBotEmoticon());
    // The top colour comes first: #FF0000 becomes (1, 0, 0) and #0000FF becomes (0, 0, 1), each
    // with full alpha.
    EXPECT_EQ(pictured.ProfileBackgroundGradient().As<std::vector<Engine::Color>>(),
              (std::vector<Engine::Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(pictured.DMSProfileStroke(), Engine::Color::Clear()) << "a text that is no colour";
    // A later showing: the earlier showing's tier picture changes nothing.
    pictured.SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, climb, game));
    EXPECT_TRUE(pictured.TierTexture().IsNull());
    pictured.pictures[0].second(Engine::Value(7));
    EXPECT_TRUE(pictured.TierTexture().IsNull());
    // Each showing asks for three pictures, so index 3 is the tier picture of the second showing,
    // and its answer is the one accepted.
    pictured.pictures[3].second(Engine::Value(8));
    EXPECT_EQ(pictured.TierTexture(), Engine::Value(8));
    Duvevoze::Client::Services::UserService::Instance().Logout();
}

// The back key on the pre-game overlay, while it is on top, leads to the main
// menu; on another state it leaves the stack alone.
TEST_F(DMSPrePostTest, TheBackKeyBeforeTheGameLeadsToTheMainMenu) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    // Makes a screen that the stack can show, with the RectTransform added before the view model.
    const auto screen = [&](const char* name) -> KivoGUI::ViewModel& {
        auto& object = world->CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<KivoGUI::ViewModel>();
    };
    KivoGUI::ViewModel& menu = screen("MainMenu");
    // The probe is a shared function that is replaced for this test. The old one is kept, because
    // the new one refers to a local of this test and must not outlive it.
    const auto oldProbe = KivoGUI::Views::MainMenuProbe();
    KivoGUI::Views::MainMenuProbe() = [&menu]() -> KivoGUI::ViewModel* { return &menu; };
    world->CreateObject("Views").AddComponent<KivoGUI::Views>();
    // SetUp creates the overlay without a RectTransform, so it gets one before it is pushed.
    overlay->GetGameObject().AddComponent<Engine::UI::RectTransform>();
    KivoGUI::ViewModel& tower = screen("Tower");
    Step(2);
    stack.Push(&menu, false, true);
    Step(20);
    stack.Push(&tower, false, true);
    Step(20);
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 1, true), Ended(PvEGameStatus::Lost)));
    stack.Push(overlay, true, false);
    Step(20);
    // The key is only meant to act while the overlay is on top, so both key presses below depend
    // on this being true.
    ASSERT_EQ(stack.Current(), overlay);
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(20);
    EXPECT_EQ(stack.Current(), overlay) << "after the game the key does nothing";
    // The overlay stays where it is in the stack and only its data changes, so the different
    // answer to the key comes from the state.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 1, true), Ended(PvEGameStatus::Playing)));
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(20);
    // The tower screen lies between the overlay and the menu, so the key goes past it and not just
    // one view back.
    EXPECT_EQ(stack.Current(), &menu);
    KivoGUI::Views::MainMenuProbe() = oldProbe;
}

}  // namespace PrePost
}  // namespace CompetitionTests
