// The tower screen: its tiers top-down with each master's flags, level,
// average and difficulty; the challenge road (pay ahead while the next entry
// has not opened, with its price held or not, refused by the server; the
// fresh start that never pays ahead; the game downloaded and opened); the
// same tower set twice; and its texts on a fixed clock.
#include "DMSTowerScreenFixture.h"

#include <cstdlib>
#include <ctime>

#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowersManager.h"
#include "core/time/DateTimeExtensions.h"
#include "gameplay/ports/Registry.h"
#include "records/tower/TowerGameModels.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace CompetitionTests {
namespace TowerScreen {

TEST_F(DMSTowerScreenTest, TheChallengeWhileTheNextEntryHasNotOpened) {
    struct Case {
        std::optional<int32_t> Cost;
        int32_t Held;
        bool Sent;
        bool Shortage;
    };
    for (const Case& c : {Case{std::nullopt, 9, false, false}, Case{0, 0, true, false}, Case{5, 3, false, true},
                          Case{5, 5, true, false}}) {
        SCOPED_TRACE(c.Cost ? std::to_string(*c.Cost) : std::string("no price"));
        SetHoldings({{"BonusRoll", c.Held}});
        shortages.clear();
        store->Calls.clear();
        screen->SetTower(Waiting(c.Cost));
        EXPECT_EQ(screen->ChallengeButtonInteractive(), c.Cost.has_value());
        screen->IssueDMSChallenge(true, false, false);
        EXPECT_EQ(RequestsTo(PayAheadRoute), c.Sent ? 1 : 0);
        EXPECT_EQ(RequestsTo(GameRoute), 0) << "no game before the entry is paid";
        if (c.Shortage) {
            ASSERT_EQ(shortages.size(), 1u);
            EXPECT_EQ(shortages[0].Context, "DmsPayAhead");
            EXPECT_EQ(shortages[0].CostQuantity, 5);
            EXPECT_EQ(shortages[0].CostShortBy, 2);
            ASSERT_EQ(store->Calls.size(), 1u);
            EXPECT_EQ(store->Calls[0].Lacking, 2);
            EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
        } else {
            EXPECT_TRUE(shortages.empty());
        }
        if (!c.Sent) continue;
        EXPECT_TRUE(screen->IsLoading());
        EXPECT_FALSE(screen->ChallengeButtonInteractive());
        Answer(PayAheadRoute, Paid());
        EXPECT_EQ(Held("BonusRoll"), c.Held - *c.Cost);
        // Paid: the game comes down and opens.
        Answer(GameRoute, Downloaded(0));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "g-1");
        opened.clear();
    }
}

TEST_F(DMSTowerScreenTest, APayAheadRefusedAlertsByItsCodeAndLeavesTheStatus) {
    for (int code : {52006, 500}) {
        SetHoldings({{"BonusRoll", 5}});
        alerts.clear();
        const auto tower = Waiting(1);
        const auto status = tower->Status;
        screen->SetTower(tower);
        screen->IssueDMSChallenge(true, false, false);
        Fail(PayAheadRoute, code);
        ASSERT_EQ(alerts.size(), 1u) << code;
        EXPECT_EQ(alerts[0].Message == "This challenge has expired.", code == 52006) << alerts[0].Message;
        EXPECT_TRUE(alerts[0].OnDismiss) << "dismissing leaves the screen";
        EXPECT_EQ(tower->Status, status);
        EXPECT_EQ(Held("BonusRoll"), 5);
        EXPECT_FALSE(screen->IsLoading());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(DMSTowerScreenTest, AFreshStartNeverPaysAheadAndAReplyAfterTheScreenIsGoneIsDropped) {
    SetHoldings({{"BonusRoll", 5}});
    screen->SetTower(Waiting(1));
    screen->IssueFreshStart();
    EXPECT_EQ(RequestsTo(PayAheadRoute), 0);
    Answer(GameRoute, Downloaded(0));
    EXPECT_EQ(opened, std::vector<std::string>{"g-1, fresh, no push"}) << "the board where it stands";

    // An open entry downloads at once; a failed download alerts and frees the button.
    screen->SetTower(Climb({2}));
    screen->IssueDMSChallenge(true, false, false);
    EXPECT_TRUE(screen->IsLoading());
    screen->IssueDMSChallenge(true, false, false);
    EXPECT_EQ(RequestsTo(GameRoute), 1) << "one download while loading";
    alerts.clear();
    Fail(GameRoute);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(screen->IsLoading());

    screen->IssueDMSChallenge(true, false, false);
    screen->GetGameObject().Destroy();
    Step(1);
    Answer(GameRoute, Downloaded(0));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(log->Has("A tower game arrived after the tower screen was gone"));
}

// With the overlay there: its pay-ahead offer instead of the payment, and its
// data before the first turn only.
TEST_F(DMSTowerScreenTest, TheOverlayOffersThePayAheadAndPrecedesOnlyTheFirstTurn) {
    using State = Zidavo::Client::DMSPrePostViewModel::DisplayState;
    auto& overlay = world->CreateObject("Overlay").AddComponent<Zidavo::Client::DMSPrePostViewModel>();
    overlay.OnLoaded();
    screen->OnLoaded();
    SetHoldings({{"BonusRoll", 5}});
    screen->SetTower(Waiting(2));
    screen->IssueDMSChallenge(false, false, false);
    EXPECT_EQ(RequestsTo(PayAheadRoute), 0) << "offered, not paid";
    ASSERT_TRUE(overlay.Data());
    EXPECT_EQ(overlay.GetDisplayState(), State::SkipWaitTime);
    EXPECT_EQ(overlay.BotName(), "Master 1");
    overlay.PayAhead();
    overlay.PayAhead();
    EXPECT_EQ(RequestsTo(PayAheadRoute), 1) << "once per showing";
    Answer(PayAheadRoute, Paid());
    Answer(GameRoute, Downloaded(0));
    EXPECT_EQ(overlay.GetDisplayState(), State::Pre);
    // A game with a turn played: the overlay keeps what it had.
    overlay.SetData(Zidavo::Client::DMSPrePostViewModel::DataAtPosition(State::StreakInfo, Climb({1}), nullptr));
    screen->SetTower(Climb({2}));
    screen->IssueDMSChallenge(true, false, false);
    Answer(GameRoute, Downloaded(1));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(overlay.GetDisplayState(), State::StreakInfo);
}

// The overlay before the first turn: on the board of the tower game the
// screen pushes it (state None after a fresh start); the tower's own board
// shows it itself, so the screen leaves it alone.
TEST_F(DMSTowerScreenTest, TheScreenPushesTheFirstTurnsOverlayOnlyOverTheGameBoard) {
    using State = Zidavo::Client::DMSPrePostViewModel::DisplayState;
    using OpenedOn = DMSTowerViewModel::OpenedOn;
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    world->CreateObject("Views").AddComponent<KivoGUI::Views>();
    auto& overlay = world->CreateObject("Overlay").AddComponent<Zidavo::Client::DMSPrePostViewModel>();
    overlay.OnLoaded();
    const struct {
        OpenedOn on;
        bool fresh;
        bool pushed;
        State state;
    } cases[] = {
        {OpenedOn::GameBoard, false, true, State::Pre},
        {OpenedOn::GameBoard, true, true, State::None},
        {OpenedOn::TowerBoard, false, false, State::StreakInfo},
        {OpenedOn::TowerBoard, true, false, State::StreakInfo},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.on)) + (c.fresh ? " fresh" : "");
        openedOn = c.on;
        overlay.SetData(Zidavo::Client::DMSPrePostViewModel::DataAtPosition(State::StreakInfo, Climb({1}), nullptr));
        screen->SetTower(Climb({2}));
        if (c.fresh) screen->IssueFreshStart();
        else screen->IssueDMSChallenge(true, false, false);
        Answer(GameRoute, Downloaded(0));
        Step(3);
        EXPECT_EQ(stack.IsViewInStack(&overlay), c.pushed) << name;
        EXPECT_EQ(overlay.GetDisplayState(), c.state) << name;
        if (!stack.IsViewInStack(&overlay)) continue;
        EXPECT_EQ(stack.Current(), &overlay) << name;
        for (int i = 0; i < 600 && overlay.IsTransitioning(); ++i) Step(1);
        stack.Pop(nullptr);
        for (int i = 0; i < 600 && overlay.IsTransitioning(); ++i) Step(1);
    }
}

TEST_F(DMSTowerScreenTest, TheSameTowerTwiceIsNoNewTower) {
    const auto tower = Climb({1});
    screen->SetTower(tower);
    screen->SetTower(tower);
    EXPECT_EQ(newTowers, std::vector<std::string>{"1"});
    screen->SetTower(Climb({1}));
    EXPECT_EQ(newTowers.size(), 2u);
}

TEST_F(DMSTowerScreenTest, TheTiersTopDownWithTheirMasters) {
    // Tier 1: 150..170 average 160 against a top master of 400.
    auto tower = Climb({4, 2});
    auto& first = (*(*tower->Tower->Tiers)[0]->MasterChallenges)[0];
    first->MinScore = 150;
    first->MaxScore = 170;
    (*(*tower->Tower->Tiers)[1]->MasterChallenges)[1]->MaxScore = 400;
    (*(*tower->Tower->Tiers)[1]->MasterChallenges)[1]->MinScore = 400;
    screen->SetTower(tower);
    auto rows = screen->TierRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Tier 2");
    EXPECT_EQ(rows[1].Name, "Tier 1");
    ASSERT_EQ(rows[1].Masters.size(), 4u);
    EXPECT_EQ(rows[1].Masters[0].LevelText, "Tier 1 -4");
    EXPECT_EQ(rows[1].Masters[3].LevelText, "Tier 1 -1");
    EXPECT_EQ(rows[1].Masters[0].AverageScore, "160");
    EXPECT_NEAR(rows[1].Masters[0].Difficulty, 0.46f, 1e-5);
    EXPECT_NEAR(rows[0].Masters[1].Difficulty, 0.95f, 1e-5);
    // Nothing beaten: only the first tier is open, only its first master is current.
    EXPECT_TRUE(rows[1].Masters[0].IsCurrentMaster);
    EXPECT_FALSE(rows[1].Masters[1].IsCurrentMaster);
    for (const auto& master : rows[1].Masters) EXPECT_FALSE(master.IsLocked);
    for (const auto& master : rows[0].Masters) {
        EXPECT_TRUE(master.IsLocked);
        EXPECT_EQ(master.AverageScore, "???");
    }

    // Beaten up to tier 2 master 1 once, now back at tier 1 master 2 after a reset.
    tower->Status->HighestDefeatedChallenge = std::make_shared<TowerPositionModel>();
    tower->Status->HighestDefeatedChallenge->SetTierIndex(1);
    tower->Status->HighestDefeatedChallenge->SetMasterChallengeIndex(0);
    tower->Status->CurrentHighestDefeatedChallenge = std::make_shared<TowerPositionModel>();
    tower->Status->SetTierIndex(0);
    tower->Status->SetMasterChallengeIndex(1);
    rows = screen->TierRows();
    EXPECT_FALSE(rows[0].Masters[0].IsLocked);
    EXPECT_TRUE(rows[0].Masters[1].IsHighestReached);
    EXPECT_TRUE(rows[1].Masters[1].IsCurrentMaster);
    EXPECT_TRUE(rows[1].Masters[0].IsComplete);
    EXPECT_FALSE(rows[1].Masters[2].IsComplete);
    EXPECT_EQ(screen->MastersDefeatedString(), "1/6");

    // No tiers at all, or no tower: nothing to list, nothing read past an end.
    tower->Tower->Tiers = nullptr;
    EXPECT_TRUE(screen->TierRows().empty());
    EXPECT_EQ(screen->TowerHeight(), 0);
}

class DMSTowerTextsTest : public DMSTowerScreenTest {
protected:
    std::string oldTz;
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        oldTz = tz ? tz : "";
        setenv("TZ", "UTC", 1);
        tzset();
        DMSTowerScreenTest::SetUp();
    }
    void TearDown() override {
        DMSTowerScreenTest::TearDown();
        Zidavo::Client::TimeTextSources::Reset();
        if (oldTz.empty()) unsetenv("TZ");
        else setenv("TZ", oldTz.c_str(), 1);
        tzset();
    }
};

TEST_F(DMSTowerTextsTest, TheTowersEndAndTheButton) {
    auto tower = Climb({1});
    tower->Tower->EndDate = clock->Now.AddDays(1).AddHours(2).AddMinutes(3);
    screen->SetTower(tower);
    EXPECT_EQ(screen->ChallengeEndTimer(), std::optional<std::string>("Tower ends in: 1d 2h 3m"));
    tower->Tower->EndDate = clock->Now.AddSeconds(59);
    EXPECT_EQ(screen->ChallengeEndTimer(), std::optional<std::string>("Tower ends in: 59s"));
    tower->Tower->EndDate = clock->Now.AddSeconds(-1);
    EXPECT_FALSE(screen->ChallengeEndTimer());
    // Playable now: "Challenge" and the timer colour around no text. A game
    // in progress: "Continue", no next match.
    EXPECT_EQ(screen->ChallengeButtonText(), std::optional<std::string>("<size=40>Challenge</size>"));
    EXPECT_EQ(screen->NextMatchTimeText(), "<#FFC400FF></color>");
    tower->Status->MasterChallengeStatus = MasterChallengeStatus::InProgress;
    EXPECT_EQ(screen->ChallengeButtonText(), std::optional<std::string>("Continue"));
    EXPECT_EQ(screen->NextMatchTimeText(), "") << "uncoloured";
}

TEST_F(DMSTowerTextsTest, TheButtonWhileTheNextEntryHasNotOpened) {
    auto tower = Climb({1});
    tower->Status->NeverPlayed = false;
    tower->Status->EntryStartTime = clock->Now.AddHours(3);
    screen->SetTower(tower);
    EXPECT_EQ(screen->ChallengeButtonText(), std::optional<std::string>("Play Now"));
    // A price to play now: the label, then the price and its sprite, small.
    tower->Status->PayAheadCost = 2;
    tower->Status->PayAheadCostKey = "BonusRoll";
    EXPECT_EQ(screen->ChallengeButtonText(),
              std::optional<std::string>("Play Now<size=30> <b>2</b> " +
                                         Duvevoze::Client::Services::CommodityStringHelper::GetSprite(std::string("BonusRoll")).value_or("") + "</size>"));
}

TEST_F(DMSTowerTextsTest, TheNextMatchByTheDevicesCalendar) {
    // 10:00 UTC on the 29th; the next entry tomorrow at 09:05.
    auto tower = Climb({1});
    tower->Status->EntryStartTime = DateTime(2026, 12, 30, 9, 5, 0, 0, DateTimeKind::Utc);
    screen->SetTower(tower);
    const auto timer = [](const std::string& text) { return "<#FFC400FF>" + text + "</color>"; };
    struct Case {
        const char* Language;
        const char* Clock;
    };
    for (const Case& c : {Case{"en", "9:05 AM"}, Case{"de", "09:05 Uhr"}, Case{"fr", "09h05"}, Case{"es", "9:05"},
                          Case{"it", "9:05"}}) {
        const std::string language = c.Language;
        Zidavo::Client::TimeTextSources::SetLanguageCode([language] { return language; });
        EXPECT_EQ(screen->NextMatchTimeText(), timer(std::string("Next match tomorrow at ") + c.Clock)) << c.Language;
    }
    Zidavo::Client::TimeTextSources::SetLanguageCode([] { return std::string("en"); });
    // Later today, with a price to play now.
    tower->Status->EntryStartTime = DateTime(2026, 12, 29, 18, 30, 0, 0, DateTimeKind::Utc);
    tower->Status->PayAheadCost = 2;
    EXPECT_EQ(screen->NextMatchTimeText(), timer("Next match 6:30 PM\nor play now"));
    tower->Status->PayAheadCost.reset();
    // Three days ahead: the culture's short date and time, whatever the language.
    tower->Status->EntryStartTime = DateTime(2027, 1, 1, 9, 5, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(screen->NextMatchTimeText(), timer("Next match 1/1/2027 9:05 AM"));
    Zidavo::Client::TimeTextSources::SetLanguageCode([] { return std::string("de"); });
    EXPECT_EQ(screen->NextMatchTimeText(), timer("Next match 1/1/2027 9:05 AM"));
    Zidavo::Client::TimeTextSources::SetLanguageCode([] { return std::string("en"); });
    // A year and a day ahead is not tomorrow.
    tower->Status->EntryStartTime = DateTime(2027, 12, 30, 9, 5, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(screen->NextMatchTimeText(), timer("Next match 12/30/2027 9:05 AM"));
}

// What a tower board shows the copy of the tower screen inside it.
class TowerBoardStandIn : public KivoGUI::ViewModel {
    ENGINE_CLASS(TowerBoardStandIn, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TowerBoardStandIn>& c) {
        c.Property("GameboardTower", &TowerBoardStandIn::GameboardTower);
    }
    const DMSTowerViewModel::TowerPtr& GameboardTower() const { return tower; }
    DMSTowerViewModel::TowerPtr tower;
};

// The copy inside the tower board takes the board's tower when its segue
// completes and stands in the registry for nobody; the standard screen
// registers itself.
TEST_F(DMSTowerScreenTest, TheBoardsCopyShowsTheBoardsTowerAndIsNotTheRegisteredScreen) {
    screen->OnLoaded();
    EXPECT_EQ(Zidavo::Client::FindService<DMSTowerViewModel>(), screen) << "the standard screen registers itself";
    auto& board = world->CreateObject("Board").AddComponent<TowerBoardStandIn>();
    board.tower = Climb({2});
    auto& copyObject = world->CreateObject("BoardTower", &board.GetGameObject());
    auto& copy = copyObject.AddComponent<DMSTowerViewModel>();
    copy.SetIsStandardView(false);
    Step(1);
    copy.OnLoaded();
    EXPECT_EQ(Zidavo::Client::FindService<DMSTowerViewModel>(), screen) << "the board's copy does not take its place";
    copy.HandleSegueComplete();
    EXPECT_EQ(copy.Tower(), board.tower);
}

}  // namespace TowerScreen
}  // namespace CompetitionTests
