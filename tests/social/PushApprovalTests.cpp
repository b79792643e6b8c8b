// Push approval: the counters per event, the triggers' keys and their one
// prompt each, the reset, and the pre-prompt's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "records/game/GameDto.h"
#include "records/progress/AwardEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "records/social/PushApprovalEvents.h"
#include "social/approval/PushApprovalManager.h"
#include "social/approval/PushApprovalViewModel.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameMode;
using Zidavo::Client::PushApprovalManager;
using Zidavo::Client::RequestPushApprovalEvent;

// The tests raise domain events by hand and watch two results: the counters the manager keeps in
// the preferences and the prompt requests it raises, which the fixture collects.
class PushApproval : public ::testing::Test {
protected:
    void SetUp() override {
        // The user service keeps its user in the disk cache, which encodes it.
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Client::Services::UserService>(
            std::make_shared<Duvevoze::Client::Services::UserService>());
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        // Tests pass this id as the winner to make a game count as won by the player.
        user->Id = 12;
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    }
    void TearDown() override {
        // The user is cleared while the service and the serializer are still registered, since
        // SetUser goes through both; they are then removed in the reverse order of SetUp. The
        // handlers are dropped as well, because the event registry is shared by later tests.
        Duvevoze::Client::Services::UserService::Instance().SetUser(nullptr);
        DomainEvents::RemoveAllHandlers();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::UserService>();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
    }
    // Stored preferences have to be written before this call, because the manager takes up the
    // earlier counts when it starts. The one frame lets it start and count the session.
    PushApprovalManager& Start() {
        manager = &world.CreateObject("Singletons").AddComponent<PushApprovalManager>();
        world.Step(1.0f / 60);
        return *manager;
    }
    // The defaults describe an online game, which counts. An empty game id or the local flag makes
    // a turn that must not.
    static void Turn(const std::string& gameId = "70001", bool local = false) {
        Zidavo::Client::PlayedTurnEvent turn;
        turn.GameId = gameId;
        turn.IsLocalGame = local;
        DomainEvents::Raise(turn);
    }
    // Without a winner the game is completed but not won.
    static void GameOver(GameMode mode, const std::string& id = "70001", std::optional<int> winner = std::nullopt) {
        auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
        game->GameId = id;
        game->GameMode = mode;
        game->WinningPlayerId = winner;
        DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, nullptr));
    }

    Engine::World world{DiceTests::QuietWorld()};
    PushApprovalManager* manager = nullptr;
    std::vector<RequestPushApprovalEvent> requests;
    // Subscribed when the fixture is built, before any manager exists, so even a prompt raised
    // during the manager's first frame would be collected.
    Duvevoze::Client::Services::DomainEventSubscription onRequest =
        DomainEvents::Subscribe<RequestPushApprovalEvent>([this](const RequestPushApprovalEvent& e) { requests.push_back(e); });
};

TEST_F(PushApproval, TheTriggersKeysInTheirOrder) {
    const auto& triggers = Start().Triggers();
    // Stops the test before the indexes below if the list is shorter.
    ASSERT_EQ(triggers.size(), 17u);
    EXPECT_EQ(triggers[0]->PersistenceKey(), "PushTriggered.Zidavo.Client.SecondTurnPlayedPushTrigger");
    // Triggers of one kind differ by a number in the key, such as N20 here or L7 and L20 below, so
    // each is spent on its own. The keys are stored on the device: if one changed, a trigger
    // already spent would look pending and prompt again.
    EXPECT_EQ(triggers[7]->PersistenceKey(), "PushTriggered.Zidavo.Client.FirstTurnOnNthSessionPushTriggerN20SPromptIncentivized");
    EXPECT_EQ(triggers[13]->PersistenceKey(), "PushTriggered.Zidavo.Client.ReachedLevelPushTriggerL7SPromptIncentivized");
    EXPECT_EQ(triggers[16]->PersistenceKey(), "PushTriggered.Zidavo.Client.ReachedLevelPushTriggerL20SPromptIncentivized");
}

TEST_F(PushApproval, EachEventCountsWhereItBelongs) {
    auto& approval = Start();
    EXPECT_EQ(approval.State().NumSessions(), 1);
    Turn();
    Turn("", false);        // no game id
    Turn("-3", true);       // a local game
    GameOver(GameMode::PvP, "70001", 12);
    // No winner is given for this game and the next, so they add to the completed games but not to
    // the wins.
    GameOver(GameMode::Tournament);
    GameOver(GameMode::SitAndGo);
    GameOver(GameMode::BossChallenge, "70004", 12);  // a win only
    GameOver(GameMode::MasterShowdown, "70005", 12);  // nothing
    GameOver(GameMode::PvP, "-7", 12);                 // a local game: nothing
    Zidavo::Client::DMSGameOverEvent tower;
    // The tower has an event of its own, without a game mode, and the winner is set directly on
    // it.
    tower.WinningPlayerId = 12;
    DomainEvents::Raise(tower);
    DomainEvents::Raise(Zidavo::Client::PurchaseThanksPromptDismissEvent());
    const auto& state = approval.State();
    // One of the three turns counts: the one without a game id and the local one are left out.
    EXPECT_EQ(state.NumTurnsPlayed(), 1);
    EXPECT_EQ(state.NumTurnsPlayedThisSession, 1);
    EXPECT_EQ(state.NumPvPGamesCompleted(), 1);
    // Tournament and sit-and-go games share this counter, 1 + 1 = 2.
    EXPECT_EQ(state.NumTournamentGamesCompleted(), 2);
    EXPECT_EQ(state.NumDmsGamesCompleted(), 1);
    // The three wins are the PvP game, the boss challenge and the tower. The showdown and the
    // local game name the same winner but add nothing.
    EXPECT_EQ(state.NumGamesWon(), 3);
    EXPECT_EQ(state.NumPurchases(), 1);
    EXPECT_EQ(world.GetPrefs().GetInt("PushApprovalState.NumGamesWon"), 3) << "written at once";
}

TEST_F(PushApproval, ATriggerPromptsOnceUntilTheReset) {
    Start();
    Turn();
    Turn();  // the second turn
    // The first turn prompts nothing; the second raises exactly one request and marks the trigger
    // as spent in the preferences.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Reason, "Zidavo.Client.SecondTurnPlayed");
    EXPECT_FALSE(requests[0].IsIncentivized);
    EXPECT_EQ(world.GetPrefs().GetInt("PushTriggered.Zidavo.Client.SecondTurnPlayedPushTrigger"), 1);
    // The reset clears the counters and removes the spent marks, then counts the running session
    // again, so the same two turns can prompt a second time.
    manager->Reset();
    EXPECT_EQ(manager->State().NumSessions(), 1) << "the reset counts this session";
    EXPECT_EQ(manager->State().NumTurnsPlayed(), 0);
    EXPECT_FALSE(world.GetPrefs().HasKey("PushTriggered.Zidavo.Client.SecondTurnPlayedPushTrigger"));
    Turn();
    Turn();
    EXPECT_EQ(requests.size(), 2u) << "pending again after the reset";
}

TEST_F(PushApproval, TheSecondSessionsFirstTurnAndTheDeveloperCommand) {
    // One stored session makes this start the second. The five stored turns take the total past
    // two, so the second-turn trigger stays out of the way and the single request must come from
    // the session trigger.
    world.GetPrefs().SetInt("PushApprovalState.NumSessions", 1);
    world.GetPrefs().SetInt("PushApprovalState.NumTurnsPlayed", 5);
    Start();
    Turn();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Reason, "Zidavo.Client.FirstTurnSecondSession");
    Turn();
    EXPECT_EQ(requests.size(), 1u) << "only the session's first turn";
    // The command raises its request without waiting for a trigger's condition. Its reason lacks
    // the "Zidavo.Client." prefix that the triggers' own reasons carry, and it is incentivized,
    // unlike the prompt a second turn raises.
    manager->PromptPush();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Reason, "SecondTurnPlayed");
    EXPECT_TRUE(requests[1].IsIncentivized);
}

TEST_F(PushApproval, ALevelReachedThisSessionPromptsItsTrigger) {
    Start();
    Zidavo::Client::LeveledUpEvent levelUp;
    // Matches the L7 trigger, whose key is checked below. The same event raised again finds that
    // key set to 1 and prompts nothing.
    levelUp.LevelReached = 7;
    DomainEvents::Raise(levelUp);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Reason, "Zidavo.Client.ReachedLevel");
    EXPECT_TRUE(requests[0].IsIncentivized);
    EXPECT_EQ(world.GetPrefs().GetInt("PushTriggered.Zidavo.Client.ReachedLevelPushTriggerL7SPromptIncentivized"), 1);
    DomainEvents::Raise(levelUp);
    EXPECT_EQ(requests.size(), 1u) << "spent";
}

TEST_F(PushApproval, DismissingAnnouncesTheAnswerAndKeepsTheApproval) {
    auto& object = world.CreateObject("PushApproval");
    auto& prompt = object.AddComponent<Zidavo::Client::PushApprovalViewModel>();
    std::vector<bool> answers;
    auto onAnswer = DomainEvents::Subscribe<Zidavo::Client::UserPromisedToApprovePushEvent>(
        [&](const Zidavo::Client::UserPromisedToApprovePushEvent& e) { answers.push_back(e.DidAccept); });
    // Declining comes first because the mark is not taken back: a dismissal announces false and
    // leaves it unset, while the approval after it announces true and sets it. No manager is
    // started here, as the question is answered by a static call.
    prompt.Dismiss();
    EXPECT_FALSE(PushApprovalManager::HasAttemptedNativePushApproval());
    prompt.ApprovePushNotifications();
    EXPECT_TRUE(PushApprovalManager::HasAttemptedNativePushApproval());
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // The flag picks the wording each time it is read, so one prompt can be switched back and
    // forth.
    prompt.SetIsIncentivized(true);
    EXPECT_EQ(prompt.PromptTitle(), "Keep the fun rolling!");
    prompt.SetIsIncentivized(false);
    EXPECT_EQ(prompt.PromptText(), "Never miss out on your turn!\nEnable push notifications now?");
}

}  // namespace
