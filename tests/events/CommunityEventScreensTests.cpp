// The community event's screens: the bars and the window of tiers from the
// event's own examples and around them (below the first tier, equal tiers,
// two tiers, all passed), the event screen's figures from the inventory, the
// help pages read from the event's settings (bad ones too), the leaderboard's
// pages and placeholders, its buddies only with a social connection, and its
// rows' play button, marks and second tap; replies after a screen is gone.
#include "tests/competition/CompetitionFixture.h"

#include "engine/ui/RectTransform.h"
#include "events/community/CommunityEventHelpScreen.h"
#include "events/community/CommunityEventLeaderboard.h"
#include "events/community/CommunityEventManager.h"
#include "events/community/CommunityEventProgress.h"
#include "events/community/CommunityEventViewModel.h"
#include "gameplay/ports/ISignedInUser.h"
#include "games/lobby/MainMenuServices.h"
#include "records/social/FacebookEvents.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/notify/PropertyNotifier.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace CompetitionTests {
// Named: its helpers take names other files of the batch use.
namespace community_screens {

using Zidavo::Client::CommunityEventHelpScreenViewModel;
using Zidavo::Client::CommunityEventLeaderboardCellViewModel;
using Zidavo::Client::CommunityEventLeaderboardViewModel;
using Zidavo::Client::CommunityEventManager;
using Zidavo::Client::CommunityEventProgress;
using Zidavo::Client::CommunityEventViewModel;
using Row = CommunityEventLeaderboardViewModel::Row;
using Page = Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse;
using Buddies = Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse;

constexpr int32_t Me = 7;
// The key Spring in both routes is the one the fixture gives its event.
constexpr const char* BoardRoute = "community-events/Spring/leaderboard";
constexpr const char* BuddiesRoute = "community-events/Spring/buddies/leaderboard";

// The worked example's thresholds, 100 to 1350. The reward for threshold n has quantity n, so a
// toast that begins with a number tells which threshold it stands for.
Ptr<PersonalGoalModel> Goal() {
    auto goal = std::make_shared<PersonalGoalModel>();
    goal->ThresholdCount = 6;
    goal->ThresholdBaseQuantity = 100;
    goal->ThresholdIncreaseQuantity = 50;
    goal->ThresholdRewards = RecordModel::MakeList<Ptr<RewardModel>>({});
    for (int32_t n = 1; n <= 6; ++n) {
        auto reward = std::make_shared<RewardModel>();
        reward->SetCommodityKey(std::string("BonusRoll"));
        reward->SetQuantity(n);
        goal->ThresholdRewards->push_back(reward);
    }
    return goal;
}

// Takes the quantities as given, without sorting them or removing equal ones, so a test can build
// equal tiers.
Ptr<CommunityGoalModel> Tiers(std::vector<int32_t> quantities) {
    auto goal = std::make_shared<CommunityGoalModel>();
    goal->Tiers = RecordModel::MakeList<Ptr<CommunityTierModel>>({});
    for (int32_t quantity : quantities) {
        auto tier = std::make_shared<CommunityTierModel>();
        tier->EventCurrencyQuantity = quantity;
        goal->Tiers->push_back(tier);
    }
    return goal;
}

int32_t Quantity(const CommunityEventProgress::TierPtr& tier) { return tier ? tier->EventCurrencyQuantity : -1; }

TEST(CommunityEventProgressTest, ThePersonalAndScratcherBarsOfTheEventsExamples) {
    const auto goal = Goal();  // thresholds 100, 250, 450, 700, 1000, 1350, then 1750
    // The bar starts at 0.05 and each threshold passed adds 0.15. At 460 three are passed, which
    // gives 0.45, and 10 of the 250 coins to the next add 0.006. All six would give 0.05 + 0.90 =
    // 0.95, where the bar stays.
    EXPECT_NEAR(CommunityEventProgress::Player(*goal, 460), 0.05 + 0.45 + 0.15 * 10 / 250, 1e-9);
    EXPECT_NEAR(CommunityEventProgress::Player(*goal, 460), 0.506, 1e-9);
    EXPECT_DOUBLE_EQ(CommunityEventProgress::Player(*goal, 1400), 0.95);
    EXPECT_DOUBLE_EQ(CommunityEventProgress::Player(*goal, 0), 0.05);
    // The scratcher's bar begins where the personal goal ends: 1400 is 50 past 1350, out of 400 to
    // 1750, so it shows 0.125 of its 0.95.
    EXPECT_NEAR(CommunityEventProgress::Scratcher(*goal, 1400), 0.11875, 1e-9);
    EXPECT_DOUBLE_EQ(CommunityEventProgress::Scratcher(*goal, 1350), 0.0) << "just qualified";
    EXPECT_DOUBLE_EQ(CommunityEventProgress::Scratcher(*goal, 460), 0.0) << "not qualified: empty, not negative";
    // At 1750 the bar begins again with the next step: 225 of 450 is half, so 0.475.
    EXPECT_NEAR(CommunityEventProgress::Scratcher(*goal, 1750 + 225), 225.0 / 450 * 0.95, 1e-9) << "the next step is 450";
}

TEST(CommunityEventProgressTest, TheWindowOfTiersAndTheCommunityBar) {
    struct Case {
        const char* what;
        // The tiers are listed from the lowest up. One, two and three are the quantities expected
        // in the window's places.
        std::vector<int32_t> tiers;
        int32_t total;
        int32_t one, two, three;  // -1: no tier in that place
        double bar;
    };
    const std::vector<int32_t> seven{1000, 2000, 3000, 4000, 5000, 6000, 7000};
    // The window normally holds the tier passed last and the two after it. The bar is at 0.15 at
    // the first place and 0.5 at the second, and moves by 0.35 between neighbours: 3500 is halfway
    // from 3000 to 4000, so 0.325. Near the end the window stops at the last three tiers, so 6500
    // is measured from the second place and gives 0.675. With two tiers the first place stays
    // empty. Passing every tier gives 1.0, and having none gives 0.
    for (const Case& c : {
             Case{"between tiers 3 and 4 of seven", seven, 3500, 3000, 4000, 5000, 0.15 + 500 * 0.35 / 1000},
             Case{"past tier 6 of seven", seven, 6500, 5000, 6000, 7000, 0.5 + 500 * 0.35 / 1000},
             Case{"between tiers 5 and 6 of seven", seven, 5500, 5000, 6000, 7000, 0.15 + 500 * 0.35 / 1000},
             Case{"equal to tier 3: passed", seven, 3000, 3000, 4000, 5000, 0.15},
             Case{"below the first tier: measured from 0", seven, 250, -1, 1000, 2000, 0.15 + 250 * 0.35 / 1000},
             Case{"no coins yet", seven, 0, -1, 1000, 2000, 0.15},
             Case{"every tier passed: full", seven, 9000, 5000, 6000, 7000, 1.0},
             Case{"two tiers, between them", {1000, 5000}, 3000, -1, 1000, 5000, 0.5 + 2000 * 0.35 / 4000},
             Case{"two tiers, below both", {1000, 5000}, 500, -1, 1000, 5000, 0.15 + 500 * 0.35 / 1000},
             Case{"one tier, below it", {1000}, 500, -1, 1000, -1, 0.15 + 500 * 0.35 / 1000},
             Case{"one tier, passed", {1000}, 1000, -1, -1, 1000, 1.0},
             Case{"equal tiers, all passed", {5000, 5000, 5000}, 5000, 5000, 5000, 5000, 1.0},
             Case{"equal tiers ahead", {1000, 5000, 5000, 9000}, 2000, 1000, 5000, 5000, 0.15 + 1000 * 0.35 / 4000},
             Case{"no tiers", {}, 100, -1, -1, -1, 0.0},
         }) {
        const auto goal = Tiers(c.tiers);
        const auto window = CommunityEventProgress::Tiers(*goal, c.total);
        EXPECT_EQ(Quantity(window.One), c.one) << c.what;
        EXPECT_EQ(Quantity(window.Two), c.two) << c.what;
        EXPECT_EQ(Quantity(window.Three), c.three) << c.what;
        const double bar = CommunityEventProgress::Community(*goal, c.total);
        EXPECT_NEAR(bar, c.bar, 1e-9) << c.what;
        // Held for every case in addition to the exact value, so a row added later with an odd
        // total still has to stay within the bar.
        EXPECT_GE(bar, 0.0) << c.what;
        EXPECT_LE(bar, 1.0) << c.what;
    }
}

// Fixes the signed-in player to Me. Rows that carry this id are the player's own.
class CommunitySignedIn final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return Me; }
};
// The fixture keeps a pointer to the registered object, so a test can switch the connection on
// after the screen is already open.
class CommunitySocial final : public Zidavo::Client::ISocialConnection {
public:
    bool connected = false;
    bool IsConnected() const override { return connected; }
};

// Rows of places first..last (the player's at `mine`), each named after its place.
template <class Reply = Page>
Ptr<Reply> Rows(int64_t first, int64_t last, int64_t mine = 0) {
    // When last is below first, the reply has a list with no rows, which is different from a reply
    // without a list. Rows(1, 0) is used that way.
    auto page = std::make_shared<Reply>();
    page->Leaderboard = RecordModel::MakeList<Ptr<Row>>({});
    for (int64_t rank = first; rank <= last; ++rank) {
        auto row = std::make_shared<Row>();
        // The id follows from the rank, so the same rank built twice is the same player; the tests
        // use that to repeat one. The default of 0 for mine marks nobody, as the ranks used start
        // at 1.
        row->UserId = rank == mine ? Me : static_cast<int32_t>(1000 + rank);
        row->Rank = rank;
        row->Score = 5000 - rank;
        row->Player = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
        row->Player->UserId = row->UserId;
        row->Player->Name = "Player " + std::to_string(rank);
        page->Leaderboard->push_back(row);
    }
    return page;
}

Ptr<Row> OneRow(int64_t rank, int32_t user) {
    auto page = Rows(rank, rank);
    // Replaces the id of the row itself; the Player record inside keeps 1000 + rank, and the name
    // still follows the rank.
    page->Leaderboard->front()->UserId = user;
    return page->Leaderboard->front();
}

// A cell whose game is held by the test.
class HeldGameCell : public CommunityEventLeaderboardCellViewModel {
    ENGINE_CLASS(HeldGameCell, CommunityEventLeaderboardCellViewModel)
public:
    static void Describe(Engine::ClassBuilder<HeldGameCell>&) {}
    std::vector<std::string> asked;
    Zidavo::Client::IGamesManager::TurnReplyHandler pending;

protected:
    void StartGame(const std::string& userName, Zidavo::Client::IGamesManager::TurnReplyHandler onComplete) override {
        asked.push_back(userName);
        // Keeps one handler, the latest. Calling it stands for the end of the attempt to start a
        // game.
        pending = std::move(onComplete);
    }
};

// Sets up one event, Spring, as the manager's current event without any list from a server.
// Screens are then added one by one, and each is inactive until a test shows it.
class CommunityScreensTest : public CompetitionTest {
protected:
    CommunityEventManager* manager = nullptr;
    std::shared_ptr<CommunitySocial> social = std::make_shared<CommunitySocial>();
    Ptr<CommunityEventModel> event = std::make_shared<CommunityEventModel>();

    void SetUp() override {
        CompetitionTest::SetUp();
        CommunityEventManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // The manager is told it may not begin; the event is set by hand further down.
        CommunityEventManager::SetReadyToPlayTest([] { return false; });
        // Both services are registered before a screen is created, so they can be found from its
        // first moment.
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<CommunitySignedIn>());
        CommonServiceFactory::Register<Zidavo::Client::ISocialConnection>(social);
        manager = &world->CreateObject("Singletons").AddComponent<CommunityEventManager>();
        event->Key = std::string("Spring");
        event->Name = std::string("Spring Roll-Off");
        event->CommodityKey = std::string("CommunityCoin");
        // Taken from the test's clock and not the system's, so the countdown has two days left on
        // every run.
        event->EndDate = clock->Now.AddDays(2);
        event->PersonalGoalConfig = Goal();
        event->CommunityGoalConfig = Tiers({1000, 5000, 20000});
        manager->SetCurrentEvent(event);
        Step();
    }
    // The services and the static hooks outlive a single test, so they are taken back here before
    // the base fixture is torn down.
    void TearDown() override {
        CommonServiceFactory::Unregister<Zidavo::Client::ISocialConnection>();
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
        CommunityEventManager::SetRequestQueue(nullptr);
        CommunityEventManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // Adds the RectTransform before the screen, sends the loaded message that the screen may or
    // may not handle, and leaves the object inactive. Nothing is shown until Enable.
    template <class T>
    T& Screen(const char* name) {
        auto& object = world->CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        auto& screen = object.AddComponent<T>();
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        object.SetActive(false);
        return screen;
    }
    // Switches off first, so that a screen which is already active goes through its enabling
    // again. Calling it twice stands for two openings.
    static void Enable(KivoGUI::ViewModel& screen) {
        screen.GetGameObject().SetActive(false);
        screen.GetGameObject().SetActive(true);
    }
};

TEST_F(CommunityScreensTest, TheEventScreenReadsThePlayersCoinsFromTheInventory) {
    // The event's own PlayerEventCurrency is not set here, so 460 can come from the inventory
    // alone.
    SetHoldings({{"CommunityCoin", 460}});
    event->CommunityEventCurrency = 5000;
    auto& screen = Screen<CommunityEventViewModel>("CommunityEventView");
    Enable(screen);
    EXPECT_EQ(screen.Name(), "Spring Roll-Off");
    EXPECT_EQ(screen.PlayerEventCurrency(), 460);
    // The index counts from 0: 2 is the third threshold, 450, which 460 has passed, and 3 is the
    // fourth, 700. The community's places further down count from 1.
    EXPECT_TRUE(screen.PersonalTier(2)) << "PersonalTierThree";
    EXPECT_FALSE(screen.PersonalTier(3)) << "PersonalTierFour";
    EXPECT_EQ(screen.PlayerCurrencyUntilNextReward(), 240);
    // Measured to the end of the personal goal: 1350 - 460. The figure before it measures to the
    // next threshold, 700.
    EXPECT_EQ(screen.PlayerCurrencyUntilCommunity(), 890);
    EXPECT_NEAR(screen.PlayerPercentage(), 0.506, 1e-9);
    EXPECT_FALSE(screen.PersonalGoalMet());
    // A total equal to a tier passes it for the window, yet that place is not reached.
    EXPECT_EQ(Quantity(screen.Tier(1)), 1000);
    EXPECT_EQ(Quantity(screen.Tier(2)), 5000);
    EXPECT_EQ(Quantity(screen.Tier(3)), 20000);
    EXPECT_TRUE(screen.CommunityTierReached(1));
    EXPECT_FALSE(screen.CommunityTierReached(2));
    EXPECT_FALSE(screen.CommunityTierReached(3));
    EXPECT_EQ(screen.CommunityTierCurrency(2), 5000);
    EXPECT_TRUE(screen.Color(Zidavo::Client::CommunityEventColors::Entries()[0]) ==
                Zidavo::Client::CommunityEventColors::DefaultHeaderTextColor)
        << "no content: the default colours";
    EXPECT_TRUE(screen.Image("event_lobby_icon.png").IsNull());

    // The screen is not enabled again, so the figures must follow the inventory while it stays
    // open.
    SetHoldings({{"CommunityCoin", 1400}});
    EXPECT_TRUE(screen.PersonalGoalMet());
    EXPECT_DOUBLE_EQ(screen.PlayerPercentage(), 0.95);
    EXPECT_NEAR(screen.ScratcherPercentage(), 0.11875, 1e-9);
    EXPECT_EQ(screen.PlayerCurrencyUntilCommunity(), -50) << "negative once exceeded";

    // Below the first tier: no tier in the first place and nothing reached.
    event->CommunityEventCurrency = 10;
    EXPECT_EQ(screen.Tier(1), nullptr);
    // The goal's text is still a string for a place without a tier, not an empty value.
    EXPECT_TRUE(screen.CommunityTierGoal(1).TryAs<std::string>());
    EXPECT_FALSE(screen.CommunityTierReached(1));
    EXPECT_FALSE(screen.CommunityTierReached(2));
}

// The first showing of an event of a name brings its help pages over the
// screen, once the screen is on top; the mark "Viewed" keeps later showings
// from bringing them again.
TEST_F(CommunityScreensTest, TheHelpComesOverTheFirstShowingOfAnEventOfThatNameOnly) {
    world->GetScreen().SetSize(800, 600);
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    // The help has to exist before the event screen is pushed, since that screen brings it up by
    // itself.
    auto& help = Screen<CommunityEventHelpScreenViewModel>("CommunityHelp");
    auto& screen = Screen<CommunityEventViewModel>("CommunityEventView");
    // The mark is made from the event's name, not its key, followed by Ftue. Another event of the
    // same name would count as seen.
    const std::string mark = "Spring Roll-OffFtue";
    ASSERT_FALSE(world->GetPrefs().HasKey(mark));
    stack.PushWithoutTransition(&screen);
    // The help comes a few frames after the push, once the event screen is on top.
    Step(3);
    ASSERT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Current(), &help);
    EXPECT_TRUE(stack.Entries().back().IsIsolated);
    EXPECT_EQ(world->GetPrefs().GetString(mark), "Viewed");
    // Its close pops it only while it is on top.
    auto& other = Screen<CommunityEventLeaderboardViewModel>("Other");
    stack.PushWithoutTransition(&other);
    help.HidePopup();
    EXPECT_EQ(stack.Count(), 3) << "another screen on top: nothing popped";
    stack.Remove(&other, false);
    // Waits for the transition to end before closing, with 60 frames as the bound; the assertion
    // after it catches a transition that never ends.
    for (int frame = 0; frame < 60 && help.IsTransitioning(); ++frame) Step();
    ASSERT_FALSE(help.IsTransitioning());
    help.HidePopup();
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Current(), &screen);

    Step(3);
    // A second showing of the same event. The count must stay at 1, which shows that the mark was
    // read and not just written.
    Enable(screen);
    Step(3);
    EXPECT_EQ(stack.Count(), 1) << "seen once: no help the second time";
}

// Come in, the screen asks for its first-time lesson once, without bypassing
// completed ones; hidden, it asks nothing.
TEST_F(CommunityScreensTest, ComingInAsksForTheScreensLesson) {
    // Records each question together with its force flag, so the test can check the number of
    // calls and their arguments.
    struct Lessons final : Zidavo::Client::IMenuLessons {
        std::vector<std::pair<Duvevoze::Common::ScreenTrigger, bool>> asked;
        void CheckFtue(Duvevoze::Common::ScreenTrigger trigger, bool force) override { asked.emplace_back(trigger, force); }
        bool IsLessonComplete(Duvevoze::Common::ScreenTrigger, bool) const override { return false; }
        Zidavo::Client::INotifyPropertyChanged& Notifier() override { return notifier; }
        Zidavo::Client::PropertyNotifier notifier;
    } lessons;
    // Registered by reference to a local object, so it must be unregistered before the test
    // returns.
    CommonServiceFactory::Register<Zidavo::Client::IMenuLessons>(lessons);
    auto& screen = Screen<CommunityEventViewModel>("CommunityEventView");
    // The end of the transition is reported while the screen is still hidden; that must not use up
    // the lesson.
    screen.HandleSegueComplete();
    EXPECT_TRUE(lessons.asked.empty()) << "not active: nothing";
    Enable(screen);
    screen.HandleSegueComplete();
    ASSERT_EQ(lessons.asked.size(), 1u);
    EXPECT_EQ(lessons.asked[0].first, Duvevoze::Common::ScreenTrigger::CommunityEvent);
    EXPECT_FALSE(lessons.asked[0].second);
    CommonServiceFactory::Unregister<Zidavo::Client::IMenuLessons>(lessons);
}

TEST_F(CommunityScreensTest, BothCountdownsAreAnnouncedOnceASecondNotEveryFrame) {
    auto& screen = Screen<CommunityEventViewModel>("CommunityEventView");
    auto& board = Screen<CommunityEventLeaderboardViewModel>("CommunityBoard");
    int screenRaises = 0, boardRaises = 0;
    auto onScreen = screen.ListenOnPropertyChanged([&screenRaises](auto name, const Engine::Value&) {
        if (name == std::string_view("CountdownText")) ++screenRaises;
    });
    auto onBoard = board.ListenOnPropertyChanged([&boardRaises](auto name, const Engine::Value&) {
        if (name == std::string_view("CountdownText")) ++boardRaises;
    });
    Enable(screen);
    Enable(board);
    // A notice on each frame would give 24. Once a second gives three, and a fourth is allowed
    // because the screen may also announce the text when it is enabled.
    Step(24);  // three seconds of frames of 1/8 s
    EXPECT_GE(screenRaises, 3);
    EXPECT_LE(screenRaises, 4) << "24 frames";
    EXPECT_GE(boardRaises, 3);
    EXPECT_LE(boardRaises, 4) << "24 frames";
    const auto text = screen.CountdownText().TryAs<std::string>();
    ASSERT_TRUE(text);
    // A search that starts at position 0 and may match nowhere later: this tests the beginning of
    // the text and leaves the time itself open.
    EXPECT_EQ(text->rfind("Current Event Ends: ", 0), 0u) << *text;
}

TEST_F(CommunityScreensTest, TheHelpPagesCountTheTitlesGivenAndUnreadableTextsGiveNone) {
    auto& help = Screen<CommunityEventHelpScreenViewModel>("CommunityHelp");
    const auto content = std::make_shared<Zidavo::Client::CommunityEventContent>();
    // Before any event is given the title is an empty text. After settings have been read, a title
    // left out is no value at all, as the checks below show.
    EXPECT_EQ(help.PageTitle(1).TryAs<std::string>(), std::optional<std::string>("")) << "no settings: empty texts";
    EXPECT_EQ(help.PagesInFtue(), 0);

    const auto withSettings = [](const std::string& json) {
        auto e = std::make_shared<CommunityEventModel>();
        // The name contains the settings, so each case counts as a different event.
        e->Name = std::string("Help ") + json;
        e->PropertyGroup = std::make_shared<PropertyGroupApiModel>();
        e->PropertyGroup->PropertiesJson = json;
        return e;
    };
    help.UpdateCommunityEventData(withSettings(R"({"TextSettings":{"Title1":"One","Body1":"First","Title3":"Three"}})"), content);
    // Titles 1 and 3 are given, so there are two pages: the titles are counted, and the highest
    // number does not matter.
    EXPECT_EQ(help.PagesInFtue(), 2);
    EXPECT_EQ(help.PageTitle(1).TryAs<std::string>(), std::optional<std::string>("One"));
    EXPECT_EQ(help.PageBody(1).TryAs<std::string>(), std::optional<std::string>("First"));
    EXPECT_TRUE(help.PageTitle(2).IsNull()) << "left out: none, not the empty text";
    EXPECT_EQ(help.PageTitle(3).TryAs<std::string>(), std::optional<std::string>("Three"));

    help.UpdateCommunityEventData(nullptr, content);
    EXPECT_EQ(help.PagesInFtue(), 2) << "no event: the texts stay";

    help.UpdateCommunityEventData(withSettings(R"({"TextSettings":{"Title2":null}})"), content);
    EXPECT_EQ(help.PagesInFtue(), 1) << "a null title still makes a page";

    // A text that holds a list, a title that is a number, and a text that breaks off. Each must
    // also clear the page left from the case before, so the count drops to 0.
    for (const char* bad : {R"({"TextSettings":"[1, 2]"})", R"({"TextSettings":{"Title1":5}})", R"({"TextSettings":"{not json"})"}) {
        // Clears the log so that the message found belongs to this case and not to an earlier one.
        log->Lines.clear();
        help.UpdateCommunityEventData(withSettings(bad), content);
        EXPECT_EQ(help.PagesInFtue(), 0) << bad;
        EXPECT_TRUE(help.PageTitle(1).IsNull()) << bad;
        EXPECT_TRUE(log->Has("Community Event has no TextSettings")) << bad;
    }
    help.UpdateCommunityEventData(withSettings(R"({"Other":1})"), content);
    EXPECT_EQ(help.PagesInFtue(), 0) << "no TextSettings at all";
}

TEST_F(CommunityScreensTest, AThresholdNewlyPassedIsAnnouncedOnceAcrossARestart) {
    auto* toaster = &world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    std::vector<std::string> shown;
    auto onShown = toaster->ToastShown.Connect([&shown](const Zidavo::Client::Toast& toast) { shown.push_back(toast.Name); });
    // A toast may still be waiting behind another, so the ones shown and the ones queued are
    // counted together.
    const auto toasts = [&] { return shown.size() + toaster->QueuedCount(); };
    Step();
    // 200 coins have passed one threshold, 100. The 500 held next pass 100, 250 and 450, so two
    // are new, but just one toast is due.
    manager->SetLastSeenPersonalProgress("Spring", 200);
    SetHoldings({{"CommunityCoin", 500}});
    auto& screen = Screen<CommunityEventViewModel>("CommunityEventView");
    Enable(screen);
    Step();
    ASSERT_EQ(toasts(), 1u) << "thresholds passed went from 1 to 3: the third's reward alone";
    ASSERT_FALSE(shown.empty());
    // The third reward has quantity 3, so its toast begins with 3. The second threshold's would
    // begin with 2.
    EXPECT_EQ(shown.front().rfind("3", 0), 0u) << shown.front();
    // The first showing has stored 500 as seen, so a new showing finds no threshold between the
    // stored amount and the held one.
    Enable(screen);
    Step();
    EXPECT_EQ(toasts(), 1u) << "seen already";

    // The progress must be written before the manager is destroyed, as the new one reads it from
    // the file.
    worker.Drain();
    screen.GetGameObject().Destroy();
    manager->GetGameObject().Destroy();
    Step();
    manager = &world->CreateObject("Singletons").AddComponent<CommunityEventManager>();
    // Setting the event makes the new manager read that event's state, which is ready after the
    // next frame.
    manager->SetCurrentEvent(event);
    Step();
    EXPECT_EQ(manager->GetLastSeenPersonalProgress("Spring"), 500) << "kept in the event's file";
    auto& again = Screen<CommunityEventViewModel>("CommunityEventViewAgain");
    Enable(again);
    Step();
    EXPECT_EQ(toasts(), 1u) << "not again after a restart";
}

class CommunityBoardTest : public CommunityScreensTest {
protected:
    CommunityEventLeaderboardViewModel* board = nullptr;
    void SetUp() override {
        CommunityScreensTest::SetUp();
        board = &Screen<CommunityEventLeaderboardViewModel>("CommunityBoard");
        // Clears what was asked before the board is shown, so the counts in the tests belong to
        // the board.
        requests.clear();
        sent.clear();
    }
    // Every call makes a new object in the world, so several cells can be alive at once; the world
    // owns them. The row is passed shared, as the list hands it to a cell.
    HeldGameCell& Cell(const Ptr<Row>& row) {
        auto& object = world->CreateObject("CommunityRow");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& cell = object.AddComponent<HeldGameCell>();
        cell.SetData(Engine::Value::BoxShared(row));
        return cell;
    }
};

TEST_F(CommunityBoardTest, PlaceholdersFillTheGlobalListToSixRows) {
    Enable(*board);
    // Opening asks the same route twice: first for the top five from place 1, then for five around
    // the player. Both are answered in that order below.
    ASSERT_EQ(sent, (std::vector<std::string>{BoardRoute, BoardRoute})) << "no buddies without a social connection";
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "1");
    EXPECT_EQ(*requests[0]->QueryParams->Get("pageSize"), "5");
    EXPECT_EQ(*requests[1]->QueryParams->Get("aroundUser"), "7");
    EXPECT_EQ(*requests[1]->QueryParams->Get("pageSize"), "5");
    EXPECT_EQ(board->EmptyBuddyCellCount(), 6) << "the buddies tab shows its six placeholders";
    Answer(BoardRoute, Rows(1, 5));
    Answer(BoardRoute, Rows(40, 44, 42));
    // The subtraction gives -5, and the count must stop at 0.
    EXPECT_EQ(board->EmptyGlobalCellCount(), 0) << "6 - 5 - 1 - 5";
    EXPECT_TRUE(board->HasMoreNearby());
    EXPECT_EQ(board->DeviceUser()->Rank, 42);
    EXPECT_TRUE(board->IsSettled());

    // A second opening loads the board afresh. This time the top has three rows and the block
    // around the player has none.
    Enable(*board);
    Answer(BoardRoute, Rows(1, 3));
    Answer(BoardRoute, Rows(1, 0));
    EXPECT_EQ(board->EmptyGlobalCellCount(), 2) << "6 - 3 - 1";
    EXPECT_FALSE(board->HasMoreNearby()) << "the block came back empty";
    EXPECT_EQ(board->EmptyBuddyCellCount(), 6);
}

TEST_F(CommunityBoardTest, FurtherPagesOfTwentyOneAtATimeUntilAShortOne) {
    Enable(*board);
    Answer(BoardRoute, Rows(1, 5));
    Answer(BoardRoute, Rows(40, 44, 42));
    // The second call comes while the first page is still open, so it must not send anything.
    board->LoadMoreGlobal();
    board->LoadMoreGlobal();
    ASSERT_EQ(RequestsTo(BoardRoute), 1) << "one page at a time";
    // The next start follows from the rows held: five give 6, and after twenty more the 25 rows
    // give 26.
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "6");
    EXPECT_EQ(*requests[0]->QueryParams->Get("pageSize"), "20");
    Answer(BoardRoute, Rows(6, 25));
    EXPECT_TRUE(board->HasMoreGlobal()) << "a page of 20";
    board->LoadMoreGlobal();
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "26");
    Fail(BoardRoute);
    EXPECT_TRUE(board->HasMoreGlobal()) << "a failed page changes nothing";
    // The rows and the position stay as they were, so the same page can be asked for again from
    // 26.
    EXPECT_EQ(board->GlobalEntries().size(), 25u);
    board->LoadMoreGlobal();
    ASSERT_EQ(RequestsTo(BoardRoute), 1) << "and may be asked for again";
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "26");
    auto page = Rows(26, 32, 30);
    // The ids follow the rank, so this is the player already listed at place 3. The row counts
    // toward the length of the page but not toward the list.
    page->Leaderboard->push_back(Rows(3, 3)->Leaderboard->front());  // a player listed already
    Answer(BoardRoute, page);
    EXPECT_FALSE(board->HasMoreGlobal()) << "a page of 8: the end";
    // The page contains the player at place 30, so the separate block around place 42 is no longer
    // needed, and the player's own row now has rank 30.
    EXPECT_FALSE(board->ShowNearbyUsers()) << "the player is in the list itself now";
    EXPECT_FALSE(board->HasMoreNearby());
    EXPECT_EQ(board->DeviceUser()->Rank, 30);
    // 25 rows held and 7 new ones, 26 to 32.
    EXPECT_EQ(board->GlobalEntries().size(), 32u) << "the repeated player is listed once";
}

TEST_F(CommunityBoardTest, TheBuddiesComeWithTheConnectionAndOneListenerServesEveryOpening) {
    Enable(*board);
    // Opens the board a second time. If each opening added a listener without removing the last
    // one, the connect below would ask twice.
    Enable(*board);
    requests.clear();
    sent.clear();
    social->connected = true;
    DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
    ASSERT_EQ(RequestsTo(BuddiesRoute), 1) << "one request for one connect, after two openings";
    auto buddies = Rows<Buddies>(1, 3, 2);
    // Repeats the first buddy, so the reply has four rows for three players. The placeholders
    // follow the three: 6 - 3.
    buddies->Leaderboard->push_back(buddies->Leaderboard->front());
    Answer(BuddiesRoute, buddies);
    EXPECT_EQ(board->BuddiesEntries().size(), 3u);
    EXPECT_EQ(board->EmptyBuddyCellCount(), 3);
    board->ToggleBuddyList();
    EXPECT_FALSE(board->IsGlobalList());
    EXPECT_TRUE(board->BuddyListTextColor() == CommunityEventLeaderboardViewModel::ActiveListTextColor);

    // Hidden but not destroyed: the board still exists and must ignore the connect.
    board->GetGameObject().SetActive(false);
    DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
    EXPECT_EQ(RequestsTo(BuddiesRoute), 0) << "not shown: nothing asked";
}

TEST_F(CommunityBoardTest, RepliesAfterTheScreenIsGoneAreDropped) {
    Enable(*board);
    // Both requests from the opening are still open here. Their handlers run after the board is
    // gone, and reaching the end of the test is the check.
    board->GetGameObject().Destroy();
    Step();
    Answer(BoardRoute, Rows(1, 5));
    Answer(BoardRoute, Rows(40, 44, 42));
    SUCCEED() << "no screen left to change";
}

TEST_F(CommunityBoardTest, TheRowsPlayButtonMarksAndRank) {
    Enable(*board);
    Answer(BoardRoute, Rows(1, 5));
    // Puts the player at rank 10, from which the range below is measured.
    Answer(BoardRoute, Rows(8, 12, 10));
    ASSERT_EQ(board->DeviceUser()->Rank, 10);
    // In the global list a row is playable up to five ranks away on either side: 5 and 15 are, 4
    // and 16 are not. Rank 10 is refused by its rank alone, since the id 2000 is another player's.
    for (const auto& [rank, playable] : std::vector<std::pair<int64_t, bool>>{{5, true}, {15, true}, {4, false}, {16, false}, {10, false}})
        EXPECT_EQ(Cell(OneRow(rank, 2000)).IsUserPlayable(), playable) << "rank " << rank;
    // Rank 11 lies within the range, so here it is the id that refuses.
    EXPECT_FALSE(Cell(OneRow(11, Me)).IsUserPlayable()) << "the player's own row";
    board->ToggleBuddyList();
    // Rank 40 is far outside the range; in the buddies' list the rank is not considered.
    EXPECT_TRUE(Cell(OneRow(40, 2000)).IsUserPlayable()) << "every buddy";
    board->ToggleGlobalList();

    // The player's own row marked, and the mark gone when the row shows another entry.
    auto& reused = Cell(board->DeviceUser());
    EXPECT_TRUE(reused.IsDeviceUser());
    reused.SetData(Engine::Value::BoxShared(OneRow(9, 2000)));
    EXPECT_FALSE(reused.IsDeviceUser());

    struct RankCase {
        int64_t rank;
        bool shown;
        const char* text;
    };
    // Ranks up to 99 are shown. From 100 on the rank is hidden, yet its text is still made, with a
    // comma after the thousands.
    for (const RankCase& c : {RankCase{99, true, "99"}, RankCase{100, false, "100"}, RankCase{1234, false, "1,234"}}) {
        auto& cell = Cell(OneRow(c.rank, 2000));
        EXPECT_EQ(cell.ShowRank(), c.shown) << c.rank;
        EXPECT_EQ(cell.RankText(), c.text);
        EXPECT_EQ(cell.UserNameText(), "Player " + std::to_string(c.rank));
    }

    auto& row = Cell(OneRow(9, 2000));
    row.CreatePVPGame();
    row.CreatePVPGame();
    EXPECT_EQ(row.asked, (std::vector<std::string>{"Player 9"})) << "the second tap does nothing";
    ASSERT_TRUE(row.pending);
    // Ends the first attempt with neither argument set. The row must accept a tap again whatever
    // came back.
    row.pending(nullptr, nullptr);
    row.CreatePVPGame();
    EXPECT_EQ(row.asked.size(), 2u) << "asked again once the first came back";
}

TEST_F(CommunityBoardTest, APlayerWithoutARankFindsOnlyBuddiesPlayable) {
    Enable(*board);
    auto page = Rows(1, 5);
    // The player comes within the first page, with rank 0. The request for the block around the
    // player is left unanswered.
    page->Leaderboard->push_back(OneRow(0, Me));
    Answer(BoardRoute, page);
    ASSERT_TRUE(board->DeviceUser());
    EXPECT_EQ(board->DeviceUser()->Rank, 0);
    // Rank 3 is less than five from 0, so a plain comparison of ranks would allow it. Without a
    // rank there is no range, and a row in the global list is refused.
    EXPECT_FALSE(Cell(OneRow(3, 2000)).IsUserPlayable());
    board->ToggleBuddyList();
    EXPECT_TRUE(Cell(OneRow(3, 2000)).IsUserPlayable());
}

}  // namespace community_screens
}  // namespace CompetitionTests
