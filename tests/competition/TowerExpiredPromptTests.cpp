// The expired-tower prompt: who raises the event it opens on (a tower taken
// in whose challenge turns expired, once per turn; the challenge pressed on
// such a tower; never a tower past its end), its save label free and paid,
// saving with too little (the store for what is missing, nothing sent) and
// enough (the reset keeping the position, the holding lowered), losing (the
// embedded tower view told to animate from the stored position), the new-user
// overlay holding it back, and one alert for a failed reset.
#include "CompetitionFixture.h"

#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowerExpiredEvent.h"
#include "competition/towers/TowerExpiredPromptViewModel.h"
#include "competition/towers/TowersManager.h"
#include "engine/ui/RectTransform.h"
#include "records/economy/CommodityRecords.h"
#include "records/tower/TowerGameModels.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace CompetitionTests {
namespace ExpiredPrompt {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSTowerViewModel;
using Zidavo::Client::TowerExpiredEvent;
using Zidavo::Client::TowerExpiredPromptViewModel;
using Zidavo::Client::TowersManager;

// The 1 in the route is the Id that ExpiredTower gives its tower. RequestsTo, Answer and Fail find
// the reset by this text, so the two have to change together.
constexpr const char* ResetRoute = "me/towers/1/reset";

// The tower view inside the prompt, as far as the prompt speaks to it: what it
// was told, and the position it would animate from, read by name.
class PromptTowerView : public Engine::Component {
    ENGINE_CLASS(PromptTowerView, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<PromptTowerView>& c) {
        // Both methods are registered under their names. No test calls them directly, so whatever
        // lands in Heard was told to the view by the prompt.
        c.Method("SetTower", &PromptTowerView::SetTower).Method("OnTowerPositionChanged", &PromptTowerView::OnTowerPositionChanged);
    }
    void SetTower(Engine::Value tower) {
        // The Value has to hold exactly a shared_ptr to TowerInfoModel, with its Tower and Id set,
        // because both are dereferenced at once.
        Heard.push_back("SetTower " + *tower.As<std::shared_ptr<TowerInfoModel>>()->Tower->Id);
    }
    // Writes down a move as "moved from old to new", each side as tier/master. The old side comes
    // from the prompt's own properties and the new side from the tower's status, so one line shows
    // whether both were right at the moment of the call.
    void OnTowerPositionChanged() {
        auto* prompt = GetGameObject().Parent()->GetComponent<TowerExpiredPromptViewModel>();
        // The properties are looked up by text and read as int. Renaming one or changing its type
        // in the prompt still compiles and shows up only when this runs.
        const auto read = [prompt](const char* name) { return prompt->GetType().FindProperty(name)->Get(*prompt).As<int>(); };
        // Read at the time of the call, so the reply's status must already be in the tower when
        // the view is told. Told too early, a reset from 1/2 to 0/0 would be recorded as 1/2 to
        // 1/2.
        const auto& now = *prompt->Tower()->Status;
        Heard.push_back("moved from " + std::to_string(read("CurrentGameInitialMasterTierIndex")) + "/" +
                        std::to_string(read("CurrentGameInitialMasterIndex")) + " to " + std::to_string(now.TierIndex()) + "/" +
                        std::to_string(now.MasterChallengeIndex()));
    }
    std::vector<std::string> Heard;
};

// Builds a new tower on each call, so a test can change one without touching another. The default
// position 1/2 is not zero, which makes a reset to 0/0 visible as a move. No end date is set, and
// such a tower counts as still running.
Ptr<TowerInfoModel> ExpiredTower(int32_t cost, int32_t tier = 1, int32_t master = 2) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = "1";
    info->Tower->Name = "The Cliff";
    info->Status = std::make_shared<TowerStatusModel>();
    info->Status->GameId = "g-1";
    info->Status->MasterChallengeStatus = MasterChallengeStatus::Expired;
    info->Status->SetTierIndex(tier);
    info->Status->SetMasterChallengeIndex(master);
    info->Status->ExpirationCost = cost;
    info->Status->ExpirationCostKey = std::string("BonusRoll");
    return info;
}

// The server's answer to a reset: a new game, in progress at the given position. ResetTo(1, 2)
// matches the default of ExpiredTower and so stands for progress kept, ResetTo(0, 0) for progress
// lost.
Ptr<MutateGameResponse> ResetTo(int32_t tier, int32_t master) {
    auto reply = std::make_shared<MutateGameResponse>();
    reply->Game = std::make_shared<GameModel>();
    reply->TowerStatus = std::make_shared<TowerStatusModel>();
    reply->TowerStatus->GameId = "g-2";
    reply->TowerStatus->MasterChallengeStatus = MasterChallengeStatus::InProgress;
    reply->TowerStatus->SetTierIndex(tier);
    reply->TowerStatus->SetMasterChallengeIndex(master);
    return reply;
}

class TowerExpiredPromptTest : public CompetitionTest {
protected:
    TowersManager* manager = nullptr;
    TowerExpiredPromptViewModel* prompt = nullptr;
    PromptTowerView* view = nullptr;
    // One entry for each event, in order: the tower's Id, or "none" for an event without a tower.
    // The size therefore counts events and the content tells whose they were.
    std::vector<std::string> expired;
    std::vector<std::string> busy;  // "text: Underway|Complete"
    // The handlers write to the vectors above through this. Members are destroyed in reverse
    // order, so the subscriptions, declared later, go before the vectors do.
    DomainEventSubscription onExpired = DomainEvents::Subscribe<TowerExpiredEvent>(
        [this](const TowerExpiredEvent& e) { expired.push_back(e.Tower ? *e.Tower->Tower->Id : "none"); });
    DomainEventSubscription onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
        [this](const Zidavo::Client::IndeterminateOperationChangedEvent& e) {
            using Status = Zidavo::Client::IndeterminateOperation::Status;
            // Any status other than Underway is written as Complete.
            busy.push_back(e.Operation->Text + (e.Operation->CurrentStatus == Status::Underway ? ": Underway" : ": Complete"));
        });

    void SetUp() override {
        CompetitionTest::SetUp();
        Engine::TypeRegistry::Instance().Register<PromptTowerView>();
        // Requests are kept here instead of being sent on, and stay unanswered until a test calls
        // Answer or Fail. That gap is where the tests look at the busy state. The name is copied
        // before r is moved from.
        TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        TowersManager::SetReadyToPlayTest([] { return false; });
        manager = &world->CreateObject("Singletons").AddComponent<TowersManager>();
        auto& object = world->CreateObject("TowerExpiredPrompt");
        object.AddComponent<Engine::UI::RectTransform>();
        prompt = &object.AddComponent<TowerExpiredPromptViewModel>();
        // Made a child of the prompt's object, because OnTowerPositionChanged climbs to its parent
        // to find the prompt.
        view = &world->CreateObject("TowerView", &object).AddComponent<PromptTowerView>();
        prompt->OnLoaded();
        Step(1);
    }
    void TearDown() override {
        // Both hooks are static on TowersManager and outlive the fixture. The queue's lambda holds
        // this, so leaving it set would let a later test call into a destroyed object.
        TowersManager::SetRequestQueue(nullptr);
        TowersManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // The tower taken in from a towers reply, as the manager holds it.
    Ptr<TowerInfoModel> TakeIn(Ptr<TowerInfoModel> tower) {
        auto list = std::make_shared<TowersResponse>();
        list->Towers = RecordModel::MakeArray<Ptr<TowerInfoModel>>({tower});
        manager->HandleTowersReply(true, nullptr, list);
        Step(1);
        // Looks up tower 1 whatever was passed in. A test that needs another Id, such as the ended
        // tower "2", hands its own list to the manager instead.
        return manager->FindTower("1");
    }
    // Opens the prompt the way the game does, through a towers reply. The manager must not already
    // hold tower 1 as expired, or no event is raised and the first assertion fails. A failed
    // assertion here leaves only this helper, not the test that called it.
    void Open(int32_t cost) {
        TakeIn(ExpiredTower(cost));
        ASSERT_TRUE(prompt->IsOpen());
        ASSERT_TRUE(prompt->GetGameObject().ActiveSelf());
    }
};

TEST_F(TowerExpiredPromptTest, ATowerTakenInAsItsChallengeExpiresRaisesTheEventOncePerExpiry) {
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf()) << "hidden once loaded";
    auto running = ExpiredTower(20);
    running->Status->MasterChallengeStatus = MasterChallengeStatus::InProgress;
    TakeIn(running);
    EXPECT_TRUE(expired.empty());
    TakeIn(ExpiredTower(20));
    // A second, newly built tower with the same content, so the event cannot be held back merely
    // because the same object came in twice.
    TakeIn(ExpiredTower(20));
    EXPECT_EQ(expired, std::vector<std::string>{"1"}) << "still expired in the next reply: not again";
    // Seeing the tower in progress again is what lets the next expiry count as a new one: the list
    // grows from one entry to two.
    TakeIn(running);
    TakeIn(ExpiredTower(20));
    EXPECT_EQ(expired, (std::vector<std::string>{"1", "1"})) << "expired again after it ran";
    // A tower past its end has nothing to save.
    auto over = ExpiredTower(20);
    // An Id the manager has not met as expired, so the once per expiry rule cannot explain the
    // missing event. Only the end date, a day before the clock, can.
    over->Tower->Id = "2";
    over->Tower->EndDate = clock->Now.AddDays(-1);
    auto list = std::make_shared<TowersResponse>();
    list->Towers = RecordModel::MakeArray<Ptr<TowerInfoModel>>({over});
    manager->HandleTowersReply(true, nullptr, list);
    EXPECT_EQ(expired.size(), 2u);
    auto ending = ExpiredTower(20);
    ending->Tower->EndDate = clock->Now.AddDays(1);
    EXPECT_TRUE(Zidavo::Client::IsChallengeExpiredInRunningTower(*ending)) << "a tower ending later still runs";
}

TEST_F(TowerExpiredPromptTest, TheChallengePressedOnAnExpiredTowerOpensThePromptAndOnATowerPastItsEndAlerts) {
    auto& screen = world->CreateObject("Tower").AddComponent<DMSTowerViewModel>();
    Step(1);
    const auto tower = ExpiredTower(20);
    // The tower goes straight to the screen and never through the manager, so the event seen below
    // comes from the press and not from a towers reply.
    screen.SetTower(tower);
    screen.OpenDMSGame(true, false);
    EXPECT_EQ(expired, std::vector<std::string>{"1"});
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_TRUE(alerts.empty()) << "the prompt, not the expired alert";
    EXPECT_EQ(RequestsTo("me/towers/1"), 0) << "no game fetched";
    // The screen shares this object, so the change is seen at the next press without another
    // SetTower. One second past the end is enough to turn the prompt into an alert.
    tower->Tower->EndDate = clock->Now.AddSeconds(-1);
    screen.OpenDMSGame(true, false);
    EXPECT_EQ(expired.size(), 1u);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Message, "This challenge has expired.");
}

TEST_F(TowerExpiredPromptTest, TheSaveLabelFreeAndPaid) {
    Open(0);
    EXPECT_EQ(prompt->SaveProgressText(), "Save Progress Free");
    EXPECT_EQ(view->Heard, std::vector<std::string>{"SetTower 1"}) << "the tower view is given the tower when shown";
    // Changed in place in the manager's tower while the prompt stays open. The label must be
    // worked out from the present cost on each call: 0 reads as Free, 20 as a number with its
    // sprite.
    manager->FindTower("1")->Status->ExpirationCost = 20;
    // A manifest naming the roll's picture.
    auto commodities = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceCommodityDto>>();
    auto roll = std::make_shared<DiceCommodityDto>();
    roll->Key = std::string("BonusRoll");
    roll->CategoryKey = std::string("BonusRolls");
    (*commodities)["BonusRoll"] = roll;
    using Commodities = Duvevoze::Client::Services::CommodityService<DiceCommodityDto>;
    Commodities::Instance().SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceCommodityDto>>(commodities));
    const std::string sprite = Duvevoze::Client::Services::CommodityStringHelper::GetSprite(std::string("BonusRoll")).value_or("");
    // Without this check a missing sprite would leave both sides as "Save Progress 20" and the
    // comparison would pass without proving anything.
    ASSERT_FALSE(sprite.empty());
    EXPECT_EQ(prompt->SaveProgressText(), "Save Progress 20" + sprite) << "the number and the sprite stand together";
    EXPECT_FALSE(prompt->GetType().FindProperty("IsInteractive")->Get(*prompt).As<bool>());
    // The service is one shared instance, so the manifest is taken out again before other tests
    // run.
    Commodities::Instance().SetCommodityManifest(nullptr);
}

TEST_F(TowerExpiredPromptTest, SavingWithTooLittleOpensTheStoreForWhatIsMissingAndSendsNothing) {
    SetHoldings({{"BonusRoll", 5}});
    Open(20);
    prompt->SaveProgress();
    ASSERT_EQ(store->Calls.size(), 1u);
    // The store is asked for the shortfall alone, 20 - 5 = 15, not for the whole cost.
    EXPECT_EQ(store->Calls[0].Lacking, 15);
    EXPECT_EQ(store->Calls[0].Key, "BonusRoll");
    EXPECT_EQ(store->Calls[0].Action, "save this game's progress");
    EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
    EXPECT_EQ(RequestsTo(ResetRoute), 0);
    // Being turned away leaves the prompt as it was: open, not busy, and with no operation
    // announced.
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_FALSE(prompt->IsBusy());
    EXPECT_TRUE(busy.empty());
}

TEST_F(TowerExpiredPromptTest, SavingWithEnoughKeepsThePositionAndLowersTheHolding) {
    // Exactly the cost, the lowest holding that still saves: 20 held against 20 asked goes through
    // and leaves 0.
    SetHoldings({{"BonusRoll", 20}});
    Open(20);
    prompt->SaveProgress();
    EXPECT_TRUE(prompt->IsBusy());
    // The request is out but not answered, so the prompt must be busy and the operation announced
    // as underway, not yet complete.
    ASSERT_EQ(RequestsTo(ResetRoute), 1);
    EXPECT_EQ(busy, std::vector<std::string>{"Saving Progress...: Underway"});
    Answer(ResetRoute, ResetTo(1, 2));
    EXPECT_EQ(Held("BonusRoll"), 0);
    EXPECT_EQ(manager->FindTower("1")->Status->TierIndex(), 1);
    EXPECT_EQ(manager->FindTower("1")->Status->MasterChallengeIndex(), 2);
    EXPECT_EQ(busy, (std::vector<std::string>{"Saving Progress...: Underway", "Saving Progress...: Complete"}));
    EXPECT_FALSE(prompt->IsBusy());
    EXPECT_FALSE(prompt->IsOpen());
    // The single entry dates from the opening. The reply repeats 1/2, so there is no move to
    // animate.
    EXPECT_EQ(view->Heard, std::vector<std::string>{"SetTower 1"}) << "keeping the position moves nothing";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(TowerExpiredPromptTest, LosingAnimatesTheTowerViewFromThePositionStoredAtOpening) {
    Open(20);
    prompt->LoseProgress();
    EXPECT_EQ(busy, std::vector<std::string>{"Refreshing DMS Tower...: Underway"});
    // Losing uses the same route as saving. What differs here is the position in the reply.
    Answer(ResetRoute, ResetTo(0, 0));
    // By now the tower's status already says 0/0, so 1/2 can only come from what the prompt stored
    // when it opened.
    EXPECT_EQ(view->Heard, (std::vector<std::string>{"SetTower 1", "moved from 1/2 to 0/0"}));
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_EQ(busy.back(), "Refreshing DMS Tower...: Complete");
}

TEST_F(TowerExpiredPromptTest, AFailedResetShowsThePromptsAlertAloneAndCloses) {
    struct Case {
        const char* Name;
        bool Save;
        const char* Title;
    };
    for (const Case& c : {Case{"lose", false, "Unable to Reset Progress"}, Case{"save", true, "Unable to Save Progress"}}) {
        SCOPED_TRACE(c.Name);
        // Both rounds share one fixture, so the alerts are emptied to let the count of one below
        // refer to this round alone.
        alerts.clear();
        // Enough for the save round to get past the holding check. With less, the store would open
        // and there would be no request to fail.
        SetHoldings({{"BonusRoll", 20}});
        // A fresh expiry each round: the tower recovers in between.
        auto running = ExpiredTower(20);
        running->Status->MasterChallengeStatus = MasterChallengeStatus::InProgress;
        // The failed reset of the first round leaves the tower expired. Without this step the
        // second Open would raise no event and fail.
        TakeIn(running);
        Open(20);
        c.Save ? prompt->SaveProgress() : prompt->LoseProgress();
        Fail(ResetRoute);
        ASSERT_EQ(alerts.size(), 1u) << "one alert, not the manager's and the prompt's";
        EXPECT_EQ(alerts[0].Title, c.Title);
        EXPECT_FALSE(prompt->IsOpen());
        EXPECT_EQ(Held("BonusRoll"), 20) << "nothing taken for a failure";
        EXPECT_EQ(manager->FindTower("1")->Status->MasterChallengeStatus, MasterChallengeStatus::Expired);
    }
}

TEST_F(TowerExpiredPromptTest, TheNewUserOverlayHoldsThePromptBack) {
    using Nux = Zidavo::Client::NewUserExperienceManager;
    using Overlay = Zidavo::Client::NewUserExperienceOverlayViewModel;
    world->GetPrefs().SetInt(Nux::PostBonusRollNUXCompleteKey, 0);
    Nux::SetIsTutorial(true);  // the start's completions hold back
    auto* nux = &world->CreateObject("Nux").AddComponent<Nux>();
    auto& overlayObject = world->CreateObject("Overlay");
    overlayObject.AddComponent<Engine::UI::RectTransform>();
    overlayObject.AddComponent<Overlay>().OnLoaded();
    overlayObject.SetActive(false);
    Step(2);
    // The flag is static, so it goes back to false both for the start below and for the tests that
    // follow.
    Nux::SetIsTutorial(false);
    Nux::StartPostBonusRollNUX();  // no bonus rolls held: the prompt shows
    Step(1);
    // Makes sure the overlay is really up. Otherwise a prompt that stayed closed for another
    // reason would pass as held back.
    ASSERT_TRUE(nux->IsVisible());
    TakeIn(ExpiredTower(20));
    // The manager still raises the event. It is the prompt that declines to open on it.
    EXPECT_EQ(expired, std::vector<std::string>{"1"});
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf());
}

}  // namespace ExpiredPrompt
}  // namespace CompetitionTests
