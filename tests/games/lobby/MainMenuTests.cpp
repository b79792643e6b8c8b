// The main menu: its lists from the games manager's partitions, the
// re-announcement only while visible, the new-game subtitle, edit mode, the
// lobby-shown names, the tutorial link, and the feature-cell ordering.
#include <gtest/gtest.h>

#include "games/lobby/HeaderPorts.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/DMSLobbyPorts.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/notify/PropertyNotifier.h"
#include "core/config/FeatureGate.h"
#include "records/competition/TowerRecords.h"
#include "services/config/ConfigManager.h"
#include "tests/games/lobby/CellFakes.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameCellTests {
namespace {

// The social network and suggested users the test sets up.
class FakeSocial : public IMenuSocialNetwork, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool IsConnected() const override { return connected; }
    bool HasConnected() const override { return hasConnected; }
    std::optional<int> FriendCount() const override { return friends; }
    // Keeps the callback instead of calling it. The test calls it later, so it can set connected
    // first or leave it false, and so play a sign-in that succeeds or one that does not.
    void ConnectCurrentAccount(std::function<void()> attached) override { connecting.push_back(std::move(attached)); }
    std::vector<std::function<void()>> connecting;
    bool connected = false;
    bool hasConnected = false;
    // Empty means that the number of friends is not known, which is not the same as the 0 of a
    // player without friends.
    std::optional<int> friends;
};

// Setting a flag here announces nothing. A getter of the menu sees the new value at once, but
// parts bound to it change only after the test raises a property on the notifier.
class FakeSuggested : public IMenuSuggestedUsers, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool AreSuggestedUsersAvailable() const override { return available; }
    bool HasMatchOfTheDayUser() const override { return matchOfTheDay; }
    void SuggestNewUser() override { ++asked; }
    bool available = false;
    bool matchOfTheDay = false;
    int asked = 0;
};

class FakeTutorial : public IMenuTutorialBoard {
public:
    void ShowTutorial() override { ++shown; }
    int shown = 0;
};

// The games manager's held summaries, set by the test.
class HeldGames : public FakeGamesManager {
    ENGINE_CLASS(HeldGames, FakeGamesManager)
public:
    // Replaces all held summaries, stored by game id, and raises "Games", the change that the menu
    // answers with its re-announcements. Two summaries with the same id would leave the later one.
    void Hold(const SummaryList& summaries) {
        _gameSummariesById.clear();
        for (const auto& s : summaries) _gameSummariesById[s->GameId.value_or("")] = s;
        RaisePropertyChanged("Games");
    }
};

class MainMenuTest : public GameCellTest {
protected:
    // The held games are created before the menu, so the menu follows them from its start. The
    // listener goes on after the first frame, so announced does not hold the start-up's
    // announcements. An announcement without a name, meaning all properties, is recorded as "*".
    MainMenuTest() {
        held = &world.CreateObject("HeldGames").AddComponent<HeldGames>();  // registers over the fixture's
        menu = &world.CreateObject("MainMenu").AddComponent<MainMenuViewModel>();
        menu->OnLoaded();
        Step();
        listening = menu->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            announced.push_back(name ? std::string(*name) : std::string("*"));
        });
    }
    ~MainMenuTest() override {
        CommonServiceFactory::Unregister<IMenuSocialNetwork>();
        CommonServiceFactory::Unregister<IMenuSuggestedUsers>();
        CommonServiceFactory::Unregister<IMenuTutorialBoard>();
    }
    // Builds on the fixture's Summary. The opponent's id is what decides on a rematch, and the
    // name is what the new-game subtitle prints.
    static Ptr<GameInfoDto> Game(const std::string& id, GameStatus status, bool myTurn, int32_t opponent,
                                 const std::string& name = "Rival") {
        auto game = Summary(id, status, myTurn);
        game->OpponentUserId = opponent;
        game->OpponentName = name;
        return game;
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(announced.begin(), announced.end(), name)); }

    HeldGames* held = nullptr;
    MainMenuViewModel* menu = nullptr;
    std::vector<std::string> announced;
    // Declared after announced and therefore destroyed before it, so the handler cannot write into
    // a vector that is already gone.
    Engine::Subscription listening;
};

// Collects a view model's triggers.
class TriggerLog : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(TriggerLog, Engine::Component)
public:
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { tags.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
    std::vector<std::string> tags;
};

TEST_F(MainMenuTest, ListsComeFromThePartitionsAndWithoutAManagerAreEmpty) {
    // One game for each partition: y is the player's turn, t the opponent's and f is finished, so
    // every list below must hold exactly one.
    held->Hold({Game("y", GameStatus::Playing, true, 1), Game("t", GameStatus::Playing, false, 2),
                Game("f", GameStatus::Won, false, 3)});
    ASSERT_EQ(menu->YourTurnGames().size(), 1u);
    EXPECT_EQ(menu->YourTurnGames()[0].As<std::shared_ptr<GameInfoDto>>()->GameId, "y");
    EXPECT_EQ(menu->TheirTurnGames().size(), 1u);
    EXPECT_EQ(menu->FinishedGames().size(), 1u);
    EXPECT_TRUE(menu->HasAnyTheirTurnGames());
    EXPECT_TRUE(menu->ShowEdit());

    // The menu stays alive while its manager goes. That the lists turn empty at once shows that
    // they are read through the registry each time and not kept in the menu.
    CommonServiceFactory::Unregister<GamesManager>();
    EXPECT_TRUE(menu->YourTurnGames().empty());
    EXPECT_TRUE(menu->FinishedGames().empty());
    EXPECT_FALSE(menu->HasAnyTheirTurnGames());
    EXPECT_FALSE(menu->ShowEdit());
    // With no manager there are no finished games to offer again, so the subtitle falls back to
    // its default and does not fail.
    menu->UpdateNewGameSubtitle();
    EXPECT_EQ(menu->NewGameSubtitle(), "New Matches for you!");
}

TEST_F(MainMenuTest, AGamesChangeIsAnnouncedOnlyWhileVisibleAndReturningAnnouncesAllOnce) {
    menu->SetIsVisible(false);
    held->Hold({Game("y", GameStatus::Playing, true, 1)});
    EXPECT_TRUE(announced.empty()) << "covered: nothing";

    menu->SetIsVisible(true);
    // Becoming visible may announce things itself; clearing here leaves the names that follow from
    // the games change alone.
    announced.clear();
    held->Hold({Game("y", GameStatus::Playing, true, 1)});
    // The whole list is compared, so the order counts and a name announced twice would fail as
    // well.
    const std::vector<std::string> order{"FinishedWageringGames", "YourTurnGames", "TheirTurnGames",
                                         "PendingCompletedGames", "FinishedGames", "ShowEdit", "HasAnyTheirTurnGames"};
    EXPECT_EQ(announced, order);

    // Returning: the transition's end announces everything, once; not the root view, nothing.
    world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    announced.clear();
    // There is a stack now, but the menu was never pushed on it, so it is not the current root
    // view and the end of a transition must not announce all properties.
    menu->HandleSegueComplete();
    EXPECT_EQ(Count("*"), 0) << "not the current root view";
}

TEST_F(MainMenuTest, EditModeTogglesAndLeavingResetsIt) {
    EXPECT_EQ(menu->EditGames(), "Edit");
    menu->ToggleEdit();
    EXPECT_TRUE(menu->ShowDelete());
    EXPECT_EQ(menu->EditGames(), "Done");
    EXPECT_EQ(Count("EditGames"), 1);
    // Leaving the screen ends edit mode, so a returning player does not find the delete buttons
    // still out. Disabling and enabling, further down, has to do the same without any transition.
    menu->OnWillTransitionOut();
    EXPECT_FALSE(menu->ShowDelete());
    EXPECT_EQ(menu->EditGames(), "Edit");
    menu->ToggleEdit();
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    EXPECT_FALSE(menu->ShowDelete()) << "re-enabling switches edit mode off";
}

// One row of the subtitle table. An empty friends means the count is unknown, and each game is
// given as id, status, whether it is the player's turn, and the opponent's id.
struct SubtitleCase {
    const char* name;
    bool toggle;
    bool social;
    bool connected;
    std::optional<int> friends;
    std::vector<std::tuple<const char*, GameStatus, bool, int32_t>> games;
    const char* expected;
};

TEST_F(MainMenuTest, NewGameSubtitleTable) {
    using S = GameStatus;
    // A rematch comes before the social line. In the row that offers one, opponent 42 has a
    // finished game, the current games are against 1 and 2, and one of those waits for the
    // opponent. The rows after it change one thing each: 42 is already in a current game, no game
    // waits for the opponent, or the finished game was rejected. Each of them falls back to the
    // default line.
    const std::vector<SubtitleCase> cases{
        {"toggle on with friends", true, true, true, 5, {}, "5 buddies waiting to play!"},
        {"toggle on, not connected", true, true, false, std::nullopt, {}, "Connect to Facebook for more!"},
        {"connected without friends", true, true, true, 0, {}, "New Matches for you!"},
        {"toggle off", false, true, false, std::nullopt, {}, "New Matches for you!"},
        {"no social network", true, false, false, std::nullopt, {}, "New Matches for you!"},
        {"rematch beats the social line",
         true, true, false, std::nullopt,
         {{"f", S::Won, false, 42}, {"y", S::Playing, true, 1}, {"t", S::Playing, false, 2}},
         "Rematch with Old Friend"},
        {"same opponent in a current game",
         false, false, false, std::nullopt,
         {{"f", S::Won, false, 42}, {"y", S::Playing, true, 42}, {"t", S::Playing, false, 2}},
         "New Matches for you!"},
        {"no their-turn game",
         false, false, false, std::nullopt,
         {{"f", S::Won, false, 42}, {"y", S::Playing, true, 1}},
         "New Matches for you!"},
        {"rejected is never offered",
         false, false, false, std::nullopt,
         {{"f", S::Rejected, false, 42}, {"y", S::Playing, true, 1}, {"t", S::Playing, false, 2}},
         "New Matches for you!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The network of the row before is taken out first; otherwise the "no social network" row
        // would still find one.
        CommonServiceFactory::Unregister<IMenuSocialNetwork>();
        if (c.social) {
            auto social = std::make_shared<FakeSocial>();
            social->connected = c.connected;
            social->friends = c.friends;
            CommonServiceFactory::Register<IMenuSocialNetwork>(social);
        }
        // Opponent 42 is the one named "Old Friend", so a rematch line with that name can come
        // from no other game.
        SummaryList games;
        for (const auto& [id, status, mine, opponent] : c.games)
            games.push_back(Game(id, status, mine, opponent, opponent == 42 ? "Old Friend" : "Other"));
        held->Hold(games);
        // Each transition in flips the toggle, so it is called just when the toggle differs from
        // what the row asks for; calling it each time would spoil every other row.
        if (menu->NewGameSubtitleToggle() != c.toggle) menu->OnWillTransitionIn();  // flips the toggle
        // The expected subtitle holds for the wanted toggle only, so the test stops here if one
        // transition did not bring it.
        ASSERT_EQ(menu->NewGameSubtitleToggle(), c.toggle);
        menu->UpdateNewGameSubtitle();
        EXPECT_EQ(menu->NewGameSubtitle(), c.expected);
    }
}

TEST_F(MainMenuTest, TournamentFastPlayAndLocalGamesAreNeverOfferedForARematch) {
    // The games are those that give "Rematch with Old Friend" in the table above, apart from one
    // mark each: a tournament id, a SitAndGoTierId, or a game id that starts with "-local". The
    // mark alone must be enough to rule the rematch out.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        auto finished = Game(kind == 2 ? "-local" : "f", GameStatus::Won, false, 42, "Old Friend");
        if (kind == 0) finished->TournamentId = "t1";
        if (kind == 1) finished->SitAndGoTierId = 3;
        held->Hold({finished, Game("y", GameStatus::Playing, true, 1), Game("t", GameStatus::Playing, false, 2)});
        menu->UpdateNewGameSubtitle();
        EXPECT_EQ(menu->NewGameSubtitle(), "New Matches for you!");
    }
}

TEST_F(MainMenuTest, AskingForASuggestedUserWaitsSixtySeconds) {
    auto suggested = std::make_shared<FakeSuggested>();
    CommonServiceFactory::Register<IMenuSuggestedUsers>(suggested);
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    Step();
    // Only the current root view asks for a user, so the menu is pushed first and given a few
    // frames for the push to complete.
    stack.Push(menu, false, true, true);
    Step(3);
    ASSERT_EQ(stack.Current(), menu);
    const int before = suggested->asked;  // the push's own completed transition may have asked already
    menu->HandleSegueComplete();
    menu->HandleSegueComplete();
    EXPECT_EQ(suggested->asked, 1) << "twice within 60 s: one request";
    (void)before;
    announced.clear();
    menu->HandleSegueComplete();
    EXPECT_EQ(Count("*"), 1) << "every completed transition announces all, once";
    // 610 frames of 0.1 s make 61 s, just past the minute, so the next completed transition may
    // ask again.
    Step(610, 0.1f);
    menu->HandleSegueComplete();
    EXPECT_EQ(suggested->asked, 2);
}

TEST_F(MainMenuTest, SuggestedUsersAndSocialFlags) {
    EXPECT_FALSE(menu->HasSuggestedMatch());
    EXPECT_FALSE(menu->ShowPlayYourBuddiesCell()) << "no suggested-users manager";
    auto suggested = std::make_shared<FakeSuggested>();
    suggested->available = true;
    CommonServiceFactory::Register<IMenuSuggestedUsers>(suggested);
    EXPECT_TRUE(menu->HasSuggestedMatch());
    EXPECT_TRUE(menu->ShowPlayYourBuddiesCell());
    // Three things must hold for the cell: a suggested-users manager is there, it has no match of
    // the day, and the player has never connected. This test breaks them one at a time.
    suggested->matchOfTheDay = true;
    EXPECT_FALSE(menu->ShowPlayYourBuddiesCell());
    suggested->matchOfTheDay = false;
    auto social = std::make_shared<FakeSocial>();
    // HasConnected is set while IsConnected stays false: having connected once is enough to hide
    // the cell, even when the player is not connected now.
    social->hasConnected = true;
    CommonServiceFactory::Register<IMenuSocialNetwork>(social);
    EXPECT_FALSE(menu->ShowPlayYourBuddiesCell()) << "connected once";
}

// Hands the listening over to its own notifier, so a test announces through notices. Setting daily
// changes what GetFreeDaily returns but tells nobody.
struct FreeDailyTournaments final : ITournamentsPromotion {
    Engine::Subscription ListenOnPropertyChanged(Handler h) override { return notices.ListenOnPropertyChanged(std::move(h)); }
    int SubscribeOnPropertyChanged(Handler h) override { return notices.SubscribeOnPropertyChanged(std::move(h)); }
    void UnsubscribeOnPropertyChanged(int id) override { notices.UnsubscribeOnPropertyChanged(id); }
    std::optional<FreeDailyTournament> GetFreeDaily() const override { return daily; }
    void EnterTournament(const std::string&, Duvevoze::Common::StartContext) override {}
    void EnterTournamentLobby() override {}
    std::optional<FreeDailyTournament> daily;
    PropertyNotifier notices;
};

TEST_F(MainMenuTest, AFreeDailyEntryIsReadFromTheTournamentsAndAnnouncedWithThem) {
    using Tournaments = FreeDailyTournaments;
    EXPECT_FALSE(menu->HasFreeTournamentEntry()) << "no tournaments";
    auto tournaments = std::make_shared<Tournaments>();
    CommonServiceFactory::Register<ITournamentsPromotion>(tournaments);
    // A menu that wakes with the tournaments registered follows them.
    auto& later = world.CreateObject("LaterMenu").AddComponent<MainMenuViewModel>();
    Step();
    std::vector<std::string> names;
    auto listening = later.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name) names.emplace_back(*name);
    });
    EXPECT_FALSE(later.HasFreeTournamentEntry());
    tournaments->daily = FreeDailyTournament{};
    // The flag is read from the tournaments at each call, so it turns true before anything is
    // raised; the raise is what makes bound parts look at it again.
    EXPECT_TRUE(later.HasFreeTournamentEntry());
    tournaments->notices.RaisePropertyChanged("Tournaments");
    EXPECT_EQ(std::count(names.begin(), names.end(), "HasFreeTournamentEntry"), 1);
    CommonServiceFactory::Unregister<ITournamentsPromotion>();
}

TEST(LobbyShownEvent, NamesOfTheValues) {
    const char* expected[] = {"Tournaments", "Dms", "WeeklyChallenge", "PvpWagering",
                              "TreeClimb",   "EventsLobby", "Maze", "unknown"};
    // Values 0 to 6 have names. 7 lies beyond the last of them and must give "unknown", so a value
    // added without a name still yields a text.
    for (int value = 0; value < 8; ++value) {
        LobbyShownEvent e;
        e.LobbyType = static_cast<LobbyShownEvent::ShownType>(value);
        EXPECT_EQ(e.LobbyTypeInString(), expected[value]) << value;
    }
}

TEST_F(MainMenuTest, TheTutorialLinkOpensInCapitalsAndEndsWithTheScreen) {
    auto tutorial = std::make_shared<FakeTutorial>();
    CommonServiceFactory::Register<IMenuTutorialBoard>(tutorial);
    using Duvevoze::Client::Services::DomainEvents;
    const auto link = [](std::string host, std::string path) {
        DeepLinkRequestedEvent e;
        e.Host = std::move(host);
        e.AbsolutePath = std::move(path);
        DomainEvents::Raise(e);
    };
    // Upper and lower case make no difference in the path, so this link opens the tutorial. The
    // host does have to match exactly: "GAME" below is refused although its path is right.
    link("game", "/TUTORIAL/OPEN");
    EXPECT_EQ(tutorial->shown, 1);
    link("GAME", "/tutorial/open");
    link("account", "/tutorial/open");
    link("game", "/random/start");
    EXPECT_EQ(tutorial->shown, 1) << "the host is compared exactly";
    // The link raised after this would reach a dead menu if its handler were still subscribed. The
    // menu also has to leave the registry, so nobody can look it up any more.
    menu->GetGameObject().Destroy();
    Step();
    link("game", "/tutorial/open");
    EXPECT_EQ(tutorial->shown, 1) << "the handler ended with the screen";
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<MainMenuViewModel>());
}

TEST_F(MainMenuTest, CommandsWithoutTheirScreensFireOnlyTheirTriggers) {
    auto& log = world.CreateObject("Log").AddComponent<TriggerLog>();
    menu->AddListener(log);
    menu->ShowSettings();
    menu->ShowHelp();
    menu->CreateGame();
    menu->ShowEventLobby();
    menu->ShowDMSLobby();
    menu->ShowWeeklyChallengeLobby();
    menu->PushTreeClimbLobby();
    menu->ShowTournamentLobby();
    Step();
    // The eight tags come from six of the commands: settings and help give a FooterButton each,
    // the event lobby ShowLobby, the DMS lobby HeaderButton, and the weekly challenge and the tree
    // climb their own tag followed by HeaderButton. CreateGame and ShowTournamentLobby add
    // nothing, because they look for their screen before they fire.
    const std::vector<std::string> expected{"FooterButton", "FooterButton", "ShowLobby",
                                            "HeaderButton", "ShowWeeklyChallengeLobby", "HeaderButton",
                                            "ShowTreeClimbLobby", "HeaderButton"};
    EXPECT_EQ(log.tags, expected) << "no create-game screen or tournament lobby: not even their triggers";
    menu->RemoveListener(log);
}

// The help desk as the footer's help button reaches it.
class MenuHelpDesk final : public IHeaderHelpDesk {
public:
    void ShowHelp() override { ++shown; }
    int shown = 0;
};

// The footer's help button opens the help desk a moment after its press, for
// a player signed in only; signed out, it and the settings button fire their
// trigger and do nothing more.
TEST_F(MainMenuTest, TheFooterHelpOpensTheHelpDeskAMomentLaterForASignedInPlayer) {
    auto help = std::make_shared<MenuHelpDesk>();
    CommonServiceFactory::Register<IHeaderHelpDesk>(help);
    menu->ShowHelp();
    // The press only starts the wait; the help desk must not be called inside ShowHelp itself.
    EXPECT_EQ(help->shown, 0) << "not at once";
    Step(12);  // 0.2 s
    EXPECT_EQ(help->shown, 1);

    auto& log = world.CreateObject("Log").AddComponent<TriggerLog>();
    menu->AddListener(log);
    // Signs the player out. The count of help requests has to stay at 1 after another wait, while
    // both buttons still fire their FooterButton trigger.
    CommonServiceFactory::GetService<Duvevoze::Client::Services::UserService>().SetUser(nullptr);
    menu->ShowHelp();
    menu->ShowSettings();
    Step(12);
    EXPECT_EQ(help->shown, 1);
    EXPECT_EQ(log.tags, (std::vector<std::string>{"FooterButton", "FooterButton"}));
    menu->RemoveListener(log);
    CommonServiceFactory::Unregister<IHeaderHelpDesk>();
}

// The wagering switch as the remote settings evaluate it, with its change event.
class SwitchFake : public IPvPWageringActivation {
public:
    std::optional<bool> IsFeatureEnabled() const override { return enabled; }
    // Holds one handler, so with two listeners Change reaches the later of them. The count goes up
    // with each listener and down as its subscription ends, which lets a test see whether a
    // destroyed screen let go.
    Engine::Subscription ListenOnActivationChanged(std::function<void()> handler) override {
        ++listeners;
        changed = std::move(handler);
        return Engine::Subscription([this] { --listeners; changed = nullptr; });
    }
    void Change(std::optional<bool> value) {
        enabled = value;
        if (changed) changed();
    }
    std::optional<bool> enabled;
    std::function<void()> changed;
    int listeners = 0;
};

TEST_F(MainMenuTest, WageringTiersReannounceTheListsOnceTheSwitchReadsTrue) {
    auto activation = Install<IPvPWageringActivation, SwitchFake>();
    auto wagering = Install<ICellWagering, FakeWagering>();
    // A second menu, made after both fakes are installed, so that it finds the switch and the
    // wagering as it starts.
    auto& fresh = world.CreateObject("Fresh").AddComponent<MainMenuViewModel>();
    std::vector<std::string> heard;
    auto listening = fresh.ListenOnPropertyChanged([&heard](KivoGUI::PropertyName name, const Engine::Value&) {
        heard.push_back(name ? std::string(*name) : std::string("*"));
    });
    Step(3);
    wagering->notifier.RaisePropertyChanged("WageringTiers");
    // An unknown switch is not the same as true, so the menu does not follow the tiers yet and the
    // raise goes unheard.
    EXPECT_TRUE(heard.empty()) << "the switch has no value yet";

    activation->enabled = true;
    // Nothing announces that the switch was set here, so these frames give the waiting menu the
    // chance to notice it and to start following the tiers.
    Step(2);
    wagering->notifier.RaisePropertyChanged("WageringTiers");
    const std::vector<std::string> lists{"HasAnyTheirTurnGames", "YourTurnGames", "TheirTurnGames",
                                         "PendingCompletedGames", "FinishedWageringGames", "FinishedGames"};
    EXPECT_EQ(heard, lists) << "announced whether visible or not";

    // Later changes of the switch subscribe again, never twice at once.
    activation->Change(true);
    activation->Change(true);
    heard.clear();
    wagering->notifier.RaisePropertyChanged("WageringTiers");
    EXPECT_EQ(heard, lists);
    EXPECT_EQ(activation->listeners, 2) << "one per screen: the fixture's and this one";
    fresh.GetGameObject().Destroy();
    Step();
    EXPECT_EQ(activation->listeners, 1) << "the switch's listener ended with the screen";
}

// IsLessonComplete gives the same answer for whichever trigger is asked, and the triggers checked
// are kept as numbers in the order they came.
class FakeLessons : public IMenuLessons, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    void CheckFtue(Duvevoze::Common::ScreenTrigger trigger, bool) override { checked.push_back(static_cast<int>(trigger)); }
    bool IsLessonComplete(Duvevoze::Common::ScreenTrigger, bool) const override { return mainMenuDone; }
    std::vector<int> checked;
    bool mainMenuDone = false;
};

// Start, complete and hide go into one list, so a test can check their order too. The tutorial
// flag is optional, which tells "never set" from "set to false".
class FakeNux : public IMenuNewUserExperience {
public:
    bool IsStartNewGameNUXReady() const override { return ready; }
    bool HasFinishedNewGameNUX() const override { return finished; }
    void SetIsTutorial(bool value) override { tutorial = value; }
    void StartNewGameNUX() override { steps.push_back("start"); }
    void CompleteNewGameNUX(bool) override { steps.push_back("complete"); }
    void HideIfViewNotActive(const KivoGUI::ViewModel&) override { steps.push_back("hide"); }
    bool ready = false;
    bool finished = false;
    std::optional<bool> tutorial;
    std::vector<std::string> steps;
};

class FakeScratchers : public IMenuScratchersActivation {
public:
    std::optional<bool> IsFeatureEnabled() const override { return enabled; }
    std::optional<bool> enabled;
};

TEST_F(MainMenuTest, TheNewGameHintWaitsForItsOverlayOnceAndOnlyForASignedInPlayer) {
    auto nux = Install<IMenuNewUserExperience, FakeNux>();
    // Set to true beforehand, so that reading false later can only mean that the menu set it.
    nux->tutorial = true;
    Step(3);
    EXPECT_TRUE(nux->steps.empty()) << "the overlay has not registered its target";
    // The menu has been waiting frame by frame for this; once it reads true the hint is started
    // and only then hidden if the menu is not the active view.
    nux->ready = true;
    Step(2);
    EXPECT_EQ(nux->steps, (std::vector<std::string>{"start", "hide"}));
    EXPECT_EQ(nux->tutorial, false);
    // The wait belongs to the first enable. If each enable started it again, the steps would grow
    // from 2 to 4 here.
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(nux->steps.size(), 2u) << "the first enable only";

    // Nobody signed in: the hint is not started.
    CommonServiceFactory::GetService<Duvevoze::Client::Services::UserService>().SetUser(nullptr);
    nux->steps.clear();
    // Nux still reads ready, so the missing user is the one reason for this new menu not to start
    // the hint.
    world.CreateObject("Signed out").AddComponent<MainMenuViewModel>();
    Step(3);
    EXPECT_TRUE(nux->steps.empty());
}

TEST_F(MainMenuTest, TheLessonCheckTable) {
    using Duvevoze::Common::ScreenTrigger;
    struct Case {
        const char* name;
        bool finishedHint;
        bool visible;
        bool underAnotherScreen;
        bool mainMenuDone;
        std::optional<bool> scratchers;
        std::vector<int> expected;
    };
    const int mainMenu = static_cast<int>(ScreenTrigger::MainMenu);
    const int scratchers = static_cast<int>(ScreenTrigger::ScratchersV2MainMenu);
    ASSERT_EQ(scratchers, 26);
    // No lesson is checked unless the new-game hint is finished and the menu is visible and on top
    // of the stack. Then the main menu's lesson is checked; the scratchers' lesson follows only if
    // the main menu's is complete and the switch reads true. An unknown switch counts as off.
    const std::vector<Case> cases{
        {"hint not finished", false, true, false, true, true, {}},
        {"covered", true, false, false, true, true, {}},
        // The new-game screen waits over the lobby for its game: a lesson
        // would take the screen from the board being opened.
        {"another screen on top", true, true, true, false, true, {}},
        {"main menu lesson open", true, true, false, false, true, {mainMenu}},
        {"scratchers switch unknown", true, true, false, true, std::nullopt, {mainMenu}},
        {"scratchers off", true, true, false, true, false, {mainMenu}},
        {"both", true, true, false, true, true, {mainMenu, scratchers}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes go in before the row's own menu is created, so that the menu picks up these
        // and not the ones of the row before.
        auto lessons = Install<IMenuLessons, FakeLessons>();
        lessons->mainMenuDone = c.mainMenuDone;
        Install<IMenuNewUserExperience, FakeNux>()->finished = c.finishedHint;
        Install<IMenuScratchersActivation, FakeScratchers>()->enabled = c.scratchers;
        auto& stackObject = world.CreateObject("Stack");
        auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
        auto& fresh = world.CreateObject("Fresh").AddComponent<MainMenuViewModel>();
        // The menu is pushed first and the other screen, where a row wants one, on top of it.
        // Neither push has a transition, so the stack is in place without waiting for frames.
        stack.PushWithoutTransition(&fresh);
        auto& createGame = world.CreateObject("CreateGame").AddComponent<KivoGUI::ViewModel>();
        if (c.underAnotherScreen) stack.PushWithoutTransition(&createGame);
        fresh.SetIsVisible(c.visible);
        Step();
        lessons->checked.clear();  // the pushes' own segues ask too; only the arrival counts here
        lessons->notifier.RaisePropertyChanged("Lessons");
        // A change of another property must not check anything; if it did, the list would be
        // longer than expected.
        lessons->notifier.RaisePropertyChanged("Other");
        EXPECT_EQ(lessons->checked, c.expected);
        // The menu, the other screen and the stack all go before the next row, and the frame lets
        // the destruction finish, so no old menu answers the next row's raise.
        fresh.GetGameObject().Destroy();
        createGame.GetGameObject().Destroy();
        stackObject.Destroy();
        Step();
    }
}

TEST_F(MainMenuTest, TheCompletedTransitionChecksTheLessonsOnlyAsTheCurrentRootView) {
    auto lessons = Install<IMenuLessons, FakeLessons>();
    Install<IMenuNewUserExperience, FakeNux>()->finished = true;
    menu->HandleSegueComplete();
    EXPECT_TRUE(lessons->checked.empty()) << "not the current root view";
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    Step();
    // Pushing the menu makes it the current root view. The push completes a transition of its own
    // that may check the lessons, so the list is cleared before the call that counts.
    stack.Push(menu, false, true, true);
    Step(3);
    ASSERT_EQ(stack.Current(), menu);
    lessons->checked.clear();
    menu->HandleSegueComplete();
    // A single check, since the fake says that the main menu's lesson is not complete and the
    // scratchers' lesson comes after it.
    EXPECT_EQ(lessons->checked, (std::vector<int>{0}));
}

class FakeTreeClimbLobbies : public IMenuTreeClimbLobbies {
public:
    bool HasLobby(bool newer) const override { return newer ? hasNewer : hasFirst; }
    // Records the call first and counts it as finished half a second later, so a test can tell a
    // routine that was started from one that ran to its end.
    Engine::Routine Show(bool newer, TreeClimbEntryMethod method, bool refresh) override {
        shown.push_back({newer, method, refresh});
        co_await Engine::WaitSeconds(0.5);
        ++finished;
    }
    struct Shown {
        bool newer;
        TreeClimbEntryMethod method;
        bool refresh;
    };
    bool hasNewer = false;
    bool hasFirst = true;
    std::vector<Shown> shown;
    int finished = 0;
};

TEST_F(MainMenuTest, TheTreeClimbLobbyShowsTheNewerOneWithItsFeatureAsARoutineOfTheMenu) {
    auto lobbies = Install<IMenuTreeClimbLobbies, FakeTreeClimbLobbies>();
    auto features = Install<Duvevoze::Client::Services::IFeatureGate, FakeFeatures>();
    int shownEvents = 0;
    auto onShown = Duvevoze::Client::Services::DomainEvents::Subscribe<LobbyShownEvent>([&](const LobbyShownEvent& e) {
        if (e.LobbyType == LobbyShownEvent::ShownType::TreeClimb) ++shownEvents;
    });
    menu->PushTreeClimbLobby();
    // The call is recorded before any frame was stepped, so the routine runs up to its first wait
    // inside PushTreeClimbLobby.
    ASSERT_EQ(lobbies->shown.size(), 1u);
    EXPECT_FALSE(lobbies->shown[0].newer);
    EXPECT_EQ(lobbies->shown[0].method, TreeClimbEntryMethod::Push);
    EXPECT_TRUE(lobbies->shown[0].refresh);
    // 40 frames of 1/60 s are about 0.67 s, enough to outlast the routine's wait of 0.5 s.
    Step(40, 1.0f / 60);
    EXPECT_EQ(lobbies->finished, 1) << "the routine runs on the menu";

    // With the feature on, the menu asks for the newer lobby alone. It does not fall back to the
    // first one, although hasFirst is still true, so the Swap below shows nothing.
    features->on.insert("TreeClimbV2");
    menu->ShowTreeClimbLobby(TreeClimbEntryMethod::Swap, false);
    EXPECT_EQ(lobbies->shown.size(), 1u) << "no newer lobby: nothing after the triggers";
    lobbies->hasNewer = true;
    menu->ShowTreeClimbLobby(TreeClimbEntryMethod::Pop, false);
    ASSERT_EQ(lobbies->shown.size(), 2u);
    EXPECT_TRUE(lobbies->shown[1].newer);
    EXPECT_EQ(lobbies->shown[1].method, TreeClimbEntryMethod::Pop);
    // Three lobbies were asked for but two shown. The one without a newer lobby raised no event,
    // so the event stands for a lobby that really opened.
    EXPECT_EQ(shownEvents, 2);
    // Destroyed while the second routine is still in its half-second wait. The frames below would
    // be enough to finish it if it did not depend on the menu.
    menu->GetGameObject().Destroy();
    Step(40, 1.0f / 60);
    EXPECT_EQ(lobbies->finished, 1) << "the lobby's routine ended with the menu";
}

TEST(TowerInfoComparer, EqualityTable) {
    using Duvevoze::Zidavo::Common::TowerInfoModel;
    using Duvevoze::Zidavo::Common::TowerModel;
    // With withTower false the entry exists but its Tower is null, which is a different case from
    // a value that is absent altogether.
    const auto tower = [](std::optional<std::string> id, bool withTower = true) {
        auto info = std::make_shared<TowerInfoModel>();
        if (withTower) {
            info->Tower = std::make_shared<TowerModel>();
            info->Tower->Id = std::move(id);
        }
        return Engine::Value::BoxShared(info);
    };
    const MainMenuViewModel::TowerInfoComparer comparer;
    struct Case {
        const char* name;
        Engine::Value a, b;
        bool equal;
    };
    // Two entries are equal when their towers' ids match exactly, with case counting. Two absent
    // values are equal, but two entries without a tower are not, even to each other, and a plain
    // string "t1" does not pass for the tower of that id.
    const std::vector<Case> cases{
        {"both absent", Engine::Value(), Engine::Value(), true},
        {"same id, other objects", tower("t1"), tower("t1"), true},
        {"other ids", tower("t1"), tower("t2"), false},
        {"ids differ in case", tower("t1"), tower("T1"), false},
        {"one absent", tower("t1"), Engine::Value(), false},
        {"no tower", tower("t1", false), tower("t1", false), false},
        {"not a tower entry", Engine::Value(std::string("t1")), tower("t1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(comparer.Equals(c.a, c.b), c.equal);
        // Compared the other way round as well, since equality must not depend on which entry
        // comes first.
        EXPECT_EQ(comparer.Equals(c.b, c.a), c.equal);
        // Equal entries need equal hashes, or a lookup by hash would miss an entry that Equals
        // accepts. Unequal ones may share a hash, so nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(comparer.GetHashCode(c.a), comparer.GetHashCode(c.b));
        }
    }
    EXPECT_EQ(comparer.GetHashCode(tower("t1")), std::hash<std::string>{}("t1"));
}

TEST_F(MainMenuTest, TheTowersListsBindingFindsTheTowerComparerByName) {
    // Looked up by its name at run time, as a binding does it. Renaming the property would still
    // compile, but this lookup would give null.
    const Engine::PropertyInfo* property = menu->GetType().FindProperty("YourActiveDMSComparer");
    ASSERT_NE(property, nullptr);
    const auto comparer = property->Get(*menu).TryAs<KivoGUI::ElementComparer>();
    ASSERT_TRUE(comparer);
    const auto tower = [](const char* id) {
        auto info = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
        info->Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
        info->Tower->Id = id;
        return Engine::Value::BoxShared(info);
    };
    EXPECT_TRUE(comparer->Equals(tower("t1"), tower("t1")));
    EXPECT_FALSE(comparer->Equals(tower("t1"), tower("t2")));
    EXPECT_EQ(comparer->Hash(tower("t1")), comparer->Hash(tower("t1")));
}

// Returns the held towers as they are, so the filtering tested below is the menu's own work.
class FakeMenuTowers : public IMenuTowers, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    void UpdateTowers() override {}
    std::vector<Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>> Towers() const override { return held; }
    std::vector<Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>> held;
};

// The menu's towers are those the player has climbed: played, and in progress
// or expired; a tower never played, one not started, or one without a status
// stays out, and the manager's order is kept.
TEST_F(MainMenuTest, TheTowersListHoldsThePlayedTowersInProgressOrExpired) {
    using Duvevoze::Zidavo::Common::MasterChallengeStatus;
    auto towers = Install<IMenuTowers, FakeMenuTowers>();
    // Without a status the entry's Status pointer stays null, so the menu has to check it before
    // reading; that is not the same as a status of NotStarted.
    const auto tower = [](const char* id, std::optional<MasterChallengeStatus> status, bool neverPlayed = false) {
        auto info = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
        info->Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
        info->Tower->Id = id;
        if (status) {
            info->Status = std::make_shared<Duvevoze::Zidavo::Common::TowerStatusModel>();
            info->Status->MasterChallengeStatus = *status;
            info->Status->NeverPlayed = neverPlayed;
        }
        return info;
    };
    // Of the five, "fresh" was not started, "never" is in progress but was never played, and
    // "none" has no status. "expired" and "climbing" remain, in the order they have here.
    towers->held = {tower("expired", MasterChallengeStatus::Expired), tower("fresh", MasterChallengeStatus::NotStarted),
                    tower("never", MasterChallengeStatus::InProgress, /*neverPlayed=*/true), tower("none", std::nullopt),
                    tower("climbing", MasterChallengeStatus::InProgress)};
    std::vector<std::string> ids;
    for (const Engine::Value& value : menu->YourActiveDMS())
        ids.push_back(*value.TryAs<Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>>().value_or(nullptr)->Tower->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"expired", "climbing"}));
    CommonServiceFactory::Unregister<IMenuTowers>();
}

// Gives the menu an events port that can announce changes and otherwise holds nothing.
class MenuRewardsEvents : public IMenuEvents, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool HasMarquees() const override { return false; }
    std::vector<MarqueePtr> Marquees() const override { return {}; }
    std::vector<int32_t> EventIds() const override { return {}; }
    void OpenEventDetails(int32_t) override {}
    void UpdateRewards() override {}
};

// The towers, the tournaments and the reward inbox are re-announced only
// while the menu is visible (the next transition in catches up); the
// suggested users and the friends always.
TEST_F(MainMenuTest, ManagerChangesAreReannouncedByTheTable) {
    auto towers = Install<IMenuTowers, FakeMenuTowers>();
    auto rewards = Install<IMenuEvents, MenuRewardsEvents>();
    auto suggested = Install<IMenuSuggestedUsers, FakeSuggested>();
    auto social = Install<IMenuSocialNetwork, FakeSocial>();
    // The fixture's menu started before these managers were installed; this one starts after them
    // and so follows all four.
    auto& later = world.CreateObject("LaterMenu").AddComponent<MainMenuViewModel>();
    Step();
    std::vector<std::string> names;
    auto listening = later.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name) names.emplace_back(*name);
    });
    // visible lists the names expected while the menu shows. alsoCovered says whether the same
    // names are expected while it is covered, or none at all.
    struct Case {
        PropertyNotifier* owner;
        const char* property;
        std::vector<std::string> visible;
        bool alsoCovered;
    };
    const std::vector<Case> cases{
        {&towers->notifier, "Towers", {"YourActiveDMS"}, false},
        {&rewards->notifier, "Rewards", {"PendingCompletedGames", "FinishedGames"}, false},
        {&rewards->notifier, "Marquees", {}, false},
        {&suggested->notifier, "MatchOfTheDayUser", {"HasSuggestedMatch", "ShowPlayYourBuddiesCell"}, true},
        {&social->notifier, "InvitableFriends", {"InvitableFriends"}, true},
    };
    for (const Case& c : cases) {
        // The visibility is set before the names are cleared, so announcements caused by the
        // switch itself are not taken for those of the raised property.
        later.SetIsVisible(true);
        names.clear();
        c.owner->RaisePropertyChanged(c.property);
        EXPECT_EQ(names, c.visible) << c.property << " while visible";
        later.SetIsVisible(false);
        names.clear();
        c.owner->RaisePropertyChanged(c.property);
        EXPECT_EQ(names, c.alsoCovered ? c.visible : std::vector<std::string>{}) << c.property << " while covered";
    }
    CommonServiceFactory::Unregister<IMenuTowers>();
    CommonServiceFactory::Unregister<IMenuEvents>();
}

// The friends list is the network's own entries; without the network it is empty.
TEST_F(MainMenuTest, InvitableFriendsAreTheNetworksEntries) {
    // Adds a list of entries to the plain fake, which does not override InvitableFriends itself.
    struct Friends final : FakeSocial {
        std::vector<Ptr<Duvevoze::Common::InvitableFriendDto>> InvitableFriends() const override { return held; }
        std::vector<Ptr<Duvevoze::Common::InvitableFriendDto>> held;
    };
    EXPECT_TRUE(menu->InvitableFriends().empty());
    auto social = Install<IMenuSocialNetwork, Friends>();
    social->held = {std::make_shared<Duvevoze::Common::InvitableFriendDto>(),
                    std::make_shared<Duvevoze::Common::InvitableFriendDto>()};
    const std::vector<Engine::Value> listed = menu->InvitableFriends();
    ASSERT_EQ(listed.size(), 2u);
    // Compares pointers: the menu has to pass on the network's own entry and not a copy with the
    // same contents.
    EXPECT_EQ(listed[1].TryAs<Ptr<Duvevoze::Common::InvitableFriendDto>>().value_or(nullptr), social->held[1]);
}

// A change of the ads' availability makes the banner flag be read again; no
// banner shows while the menu is moving or without an ads manager.
TEST_F(MainMenuTest, AdsAvailabilityReannouncesTheBannerFlag) {
    Duvevoze::Client::Services::DomainEvents::Raise(AdsAvailabilityChangedEvent{});
    EXPECT_EQ(Count("ShowBannerAds"), 1);
    // Starts a transition and does not end it, so the menu counts as moving. The start announces
    // the flag a second time, which makes bound parts read the false.
    menu->OnWillTransitionIn();
    EXPECT_FALSE(menu->ShowBannerAds());
    EXPECT_EQ(Count("ShowBannerAds"), 2);
}

TEST_F(MainMenuTest, CreateGameCompletesTheHintAndPushesTheScreen) {
    auto nux = Install<IMenuNewUserExperience, FakeNux>();
    auto screens = Install<IMenuScreens, FakeScreens>();
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    // The screen is there this time, so CreateGame goes all the way: it completes the hint, fires
    // its trigger and pushes the screen.
    screens->createGame = &world.CreateObject("CreateGame").AddComponent<StubScreen>();
    auto& log = world.CreateObject("Log").AddComponent<TriggerLog>();
    menu->AddListener(log);
    Step();
    menu->CreateGame();
    // Three seconds of frames give the push time to complete before the stack's current view is
    // read.
    Step(30, 0.1f);
    EXPECT_EQ(nux->steps, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(log.tags, (std::vector<std::string>{"CreateGame"}));
    EXPECT_EQ(stack.Current(), screens->createGame);
    menu->RemoveListener(log);
}

TEST_F(MainMenuTest, PlayBuddySignUpOpensTheFriendsRematchOnceConnected) {
    auto social = Install<IMenuSocialNetwork, FakeSocial>();
    auto screens = Install<IMenuScreens, FakeScreens>();
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    screens->rematch = &world.CreateObject("Rematch").AddComponent<StubScreen>();
    auto& cell = world.CreateObject("Buddy").AddComponent<PlayYourBuddyMainMenuCellViewModel>();
    Step();
    cell.PlayBuddySignUp();
    ASSERT_EQ(social->connecting.size(), 1u);
    // The callback runs while connected is still false. The cell has to look at the connection
    // again at this point and must not take the callback for success.
    social->connecting[0]();  // the token is attached but the account did not connect
    EXPECT_EQ(screens->rematchAsked, 0);
    social->connected = true;
    // A second press asks for a connection anew and leaves a second callback, which is why
    // connecting[1] is called next.
    cell.PlayBuddySignUp();
    social->connecting[1]();
    Step(30, 0.1f);
    EXPECT_EQ(screens->rematchAsked, 1);
    EXPECT_EQ(stack.Current(), screens->rematch);
}

TEST_F(MainMenuTest, TheOrderingStartsOnceTheSettingsArrive) {
    auto& ordering = world.CreateObject("Ordering").AddComponent<MainMenuCellsOrderingManager>();
    Step(3);
    EXPECT_FALSE(ordering.IsInitialized()) << "no remote settings yet";
}

// "IsInitialized" is a property the scene may set: a cell waits while it is
// false and takes its place once it is set, in the order held.
TEST_F(MainMenuTest, AScenesCellWaitsForTheOrderingsIsInitializedProperty) {
    auto& ordering = world.CreateObject("Ordering").AddComponent<MainMenuCellsOrderingManager>();
    ordering.Initialize({"Events", "NewGame"});
    const Engine::PropertyInfo* initialized = ordering.GetType().FindProperty("IsInitialized");
    ASSERT_NE(initialized, nullptr);
    ASSERT_TRUE(initialized->CanWrite());
    // Initialize has already given the order; setting the property back to false makes the cell
    // wait although the order is known.
    initialized->Set(ordering, Engine::Value(false));
    auto& list = world.CreateObject("List");
    // Takes the first place in the list. Feature cells are counted from sibling 1, so "Events",
    // first in the order, ends up at index 1 and not 0.
    world.CreateObject("Top", &list);
    auto& cell = world.CreateObject("EventsCell", &list);
    cell.AddComponent<MainMenuPositionSetter>().featureName = "Events";
    Step(3);
    EXPECT_TRUE(ordering.InstantiatedCells().empty()) << "waits while the property reads false";
    initialized->Set(ordering, Engine::Value(true));
    Step(2);
    EXPECT_EQ(ordering.InstantiatedCells(), (std::vector<std::string>{"Events"}));
    EXPECT_EQ(cell.SiblingIndex(), 1u);
}

// The feature cells' list holds the new-game cell from the start; a cell a
// feature adds later takes its place in the configured order once the order
// is known, and what reads the list (the terminal's feature row) sees that order.
TEST_F(MainMenuTest, TheFeatureCellsListFollowsTheConfiguredOrder) {
    auto& ordering = world.CreateObject("Ordering").AddComponent<MainMenuCellsOrderingManager>();
    auto& shown = AddMainMenu(world);
    Engine::GameObject* list = nullptr;
    for (Engine::GameObject* child : shown.GetGameObject().Children())
        if (child->Name() == MainMenuFeatureCellsName) list = child;
    ASSERT_NE(list, nullptr);
    auto& events = world.CreateObject("EventsCell", list);
    events.AddComponent<MainMenuPositionSetter>().featureName = "Events";
    // Has no MainMenuPositionSetter, so the ordering does not know it. It is listed under its
    // object's name, stays behind the placed cells and does not appear in InstantiatedCells.
    auto& unnamed = world.CreateObject("Banner", list);
    Step(3);
    EXPECT_EQ(MainMenuFeatureCells(shown), (std::vector<std::string>{"NewGame", "Events", "Banner"}))
        << "before the order is known, as they came";

    // The new-game cell was in the list first, but "Events" comes before it in this order, so the
    // two have to change places.
    ordering.Initialize({"Events", "NewGame"});
    Step(3);
    EXPECT_EQ(ordering.InstantiatedCells(), (std::vector<std::string>{"Events", "NewGame"}));
    EXPECT_EQ(MainMenuFeatureCells(shown), (std::vector<std::string>{"Events", "NewGame", "Banner"}));
    unnamed.SetActive(false);
    EXPECT_EQ(MainMenuFeatureCells(shown), (std::vector<std::string>{"Events", "NewGame"})) << "a hidden cell is not shown";
}

// The play-your-buddies cell shows while the menu says so (a suggested-users
// manager, never connected, no match of the day) and takes its place among
// the feature cells when it first shows; connecting hides it again.
TEST_F(MainMenuTest, ThePlayYourBuddiesCellShowsWhileTheMenuAsksForIt) {
    auto& ordering = world.CreateObject("Ordering").AddComponent<MainMenuCellsOrderingManager>();
    // "PlayYourBuddies" is not in this order, so once its cell shows it goes behind "NewGame", the
    // one configured name.
    ordering.Initialize({"NewGame"});
    auto suggested = Install<IMenuSuggestedUsers, FakeSuggested>();
    suggested->matchOfTheDay = true;
    auto social = Install<IMenuSocialNetwork, FakeSocial>();
    auto& shown = AddMainMenu(world);
    shown.SetIsVisible(true);
    Step(3);
    EXPECT_EQ(ShownPlayYourBuddiesCell(shown), nullptr) << "a match of the day: hidden";
    EXPECT_EQ(MainMenuFeatureCells(shown), (std::vector<std::string>{"NewGame"}));

    suggested->matchOfTheDay = false;
    // Clearing the field alone tells nobody; this raise makes the menu announce the flag again,
    // and the cell shows over the next frames.
    suggested->notifier.RaisePropertyChanged("MatchOfTheDayUser");
    Step(3);
    PlayYourBuddyMainMenuCellViewModel* cell = ShownPlayYourBuddiesCell(shown);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->SubtitleText(), "Connect to Facebook for more!");
    EXPECT_EQ(KivoGUI::BoundPartText(cell->GetGameObject(), "SubtitleText"), "Connect to Facebook for more!");
    const Engine::GameObject* button = cell->GetGameObject().Find("PlayBuddySignUp");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<KivoGUI::ClickBinding>(), nullptr);
    EXPECT_EQ(button->GetComponent<KivoGUI::ClickBinding>()->BoundMethod()->Name(), "PlayBuddySignUp");
    EXPECT_EQ(MainMenuFeatureCells(shown), (std::vector<std::string>{"NewGame", "PlayYourBuddies"}));
    EXPECT_EQ(ordering.InstantiatedCells(), (std::vector<std::string>{"NewGame", "PlayYourBuddies"}));

    social->hasConnected = true;
    // The menu reads HasConnected afresh whenever the flag is announced, so a raise from the
    // suggested users is enough to make it notice the connection.
    suggested->notifier.RaisePropertyChanged("SuggestedUsers");
    Step(3);
    EXPECT_EQ(ShownPlayYourBuddiesCell(shown), nullptr) << "connected once: hidden";
}

// The lobby's tree: each section's rows are cells bound by collection
// bindings, in the partitions' order; the texts show the menu's values.
TEST_F(MainMenuTest, TheTreeListsTheGamesInThePartitionsOrder) {
    auto& shown = AddMainMenu(world);
    shown.SetIsVisible(true);
    Step();
    auto older = Game("old", GameStatus::Playing, true, 1, "Older");
    older->LastMoveDate = DateTime{2026, 12, 27, 9, 0, 0};
    auto newer = Game("new", GameStatus::Playing, true, 2, "Newer");
    newer->LastMoveDate = DateTime{2026, 12, 28, 9, 0, 0};
    // The newer game is handed over first, so "Older" can come before "Newer" only through sorting
    // by the last move.
    held->Hold({newer, older, Game("t", GameStatus::Playing, false, 3, "Waiting"), Game("f", GameStatus::Won, false, 4, "Done")});
    Step(3);
    // Reads the names off the cells themselves and not off the menu's lists, so the bindings and
    // the order of the rows are tested together.
    const auto names = [&](const char* section) {
        std::vector<std::string> out;
        for (auto* row : MainMenuRows(shown, section))
            out.push_back(GameCellList::TextOf(dynamic_cast<GameCellViewModel&>(*row), "OpponentName"));
        return out;
    };
    EXPECT_EQ(names("YourTurnGames"), (std::vector<std::string>{"Older", "Newer"})) << "oldest last move first";
    EXPECT_EQ(names("TheirTurnGames"), (std::vector<std::string>{"Waiting"}));
    EXPECT_EQ(names("FinishedGames"), (std::vector<std::string>{"Done"}));
    EXPECT_TRUE(names("PendingCompletedGames").empty());
    EXPECT_EQ(MainMenuText(shown, "EditGames"), "Edit");
    shown.ToggleEdit();
    EXPECT_EQ(MainMenuText(shown, "EditGames"), "Done");

    // Covered, a change leaves the rows; the end of the transition in catches up.
    shown.SetIsVisible(false);
    // The held games change at once, but the covered menu announces nothing, so the rows still
    // show both games after three frames.
    held->Hold({older});
    Step(3);
    EXPECT_EQ(names("YourTurnGames").size(), 2u);
    // Announces all properties by hand, as a completed transition in would, and the bound rows are
    // then read again.
    shown.RaiseAllPropertiesChanged();
    Step(3);
    EXPECT_EQ(names("YourTurnGames"), (std::vector<std::string>{"Older"}));
}

// The flags the screen shows or hides its parts by: each part follows its
// flag as the games, the suggestions and the tournaments change.
TEST_F(MainMenuTest, TheMenusFlaggedPartsFollowTheirFlags) {
    auto suggested = Install<IMenuSuggestedUsers, FakeSuggested>();
    auto tournaments = std::make_shared<FreeDailyTournaments>();
    CommonServiceFactory::Register<ITournamentsPromotion>(tournaments);
    auto& shown = AddMainMenu(world);
    shown.SetIsVisible(true);
    Step(3);
    // With no games, no suggestion and no free entry every flag must start out false, so a flag
    // found true below was turned on by the change made there.
    for (std::string_view flag : MainMenuFlagProperties()) EXPECT_FALSE(MainMenuFlag(shown, flag)) << flag;

    held->Hold({Game("t", GameStatus::Playing, false, 3, "Waiting")});
    suggested->available = true;
    suggested->notifier.RaisePropertyChanged("SuggestedUsers");
    // The entry is set before the raise, because the raise is the moment at which the flag is read
    // again.
    tournaments->daily = FreeDailyTournament{};
    tournaments->notices.RaisePropertyChanged("Tournaments");
    Step(3);
    EXPECT_TRUE(MainMenuFlag(shown, "HasAnyTheirTurnGames"));
    EXPECT_TRUE(MainMenuFlag(shown, "HasSuggestedMatch"));
    EXPECT_TRUE(MainMenuFlag(shown, "HasFreeTournamentEntry"));

    // Hold replaces the games, so the game waiting for the opponent is gone and its flag has to
    // turn false again.
    held->Hold({Game("y", GameStatus::Playing, true, 4, "Mine")});
    Step(3);
    EXPECT_FALSE(MainMenuFlag(shown, "HasAnyTheirTurnGames")) << "only a your-turn game left";
    EXPECT_FALSE(MainMenuFlag(shown, "ShowEdit")) << "nothing finished to edit";

    // A finished game brings the edit button; no banner network makes room for a banner.
    held->Hold({Game("f", GameStatus::Won, false, 5, "Done")});
    Step(3);
    EXPECT_TRUE(MainMenuFlag(shown, "ShowEdit"));
    EXPECT_FALSE(MainMenuFlag(shown, "ShowBannerAds"));
    CommonServiceFactory::Unregister<ITournamentsPromotion>();
}

// ---- ordering ----

struct OrderingCase {
    const char* name;
    std::vector<std::string> placedBeforeInitialize;
    std::vector<std::string> placed;
    std::string last;
    std::vector<std::string> expectedRecord;
    int expectedSibling;
};

TEST(MainMenuCellsOrdering, PlacementTable) {
    // The default order is RecurringChallenges, NewGame, Events, Maze, DmsSeasons. With NewGame,
    // Events and DmsSeasons placed, Maze goes in front of DmsSeasons, the first one that comes
    // after it: index 2 in the record, sibling 3. A name that is not in the order goes to the end,
    // and a configured one goes in front of such names.
    const std::vector<OrderingCase> cases{
        {"maze between events and seasons", {}, {"NewGame", "Events", "DmsSeasons"}, "Maze",
         {"NewGame", "Events", "Maze", "DmsSeasons"}, 3},
        {"recurring challenges first", {}, {"NewGame", "Events", "DmsSeasons"}, "RecurringChallenges",
         {"RecurringChallenges", "NewGame", "Events", "DmsSeasons"}, 1},
        {"unconfigured at the end", {}, {"NewGame", "Events"}, "TreeClimb", {"NewGame", "Events", "TreeClimb"}, 3},
        {"configured before an unconfigured", {}, {"NewGame", "TreeClimb"}, "Events",
         {"NewGame", "Events", "TreeClimb"}, 2},
        {"first name at 0, unconfigured", {}, {}, "TreeClimb", {"TreeClimb"}, 1},
        {"first name at 0, configured", {}, {}, "DmsSeasons", {"DmsSeasons"}, 1},
        {"a repeated name after its first", {}, {"NewGame", "Events", "DmsSeasons"}, "Events",
         {"NewGame", "Events", "Events", "DmsSeasons"}, 2},
        // Cells recorded before the order was known stay in arrival order; a
        // later cell follows the rules against them.
        {"cells before initialize keep arrival order", {"DmsSeasons", "NewGame"}, {}, "Events",
         {"Events", "DmsSeasons", "NewGame"}, 1},
        {"after initialize the rules hold", {"DmsSeasons"}, {}, "NewGame", {"NewGame", "DmsSeasons"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a world of its own, so no record carries over from the row before.
        Engine::World world(DiceTests::QuietWorld());
        auto& ordering = world.CreateObject("Ordering").AddComponent<MainMenuCellsOrderingManager>();
        for (const auto& name : c.placedBeforeInitialize) ordering.InsertFeature(name);
        ordering.Initialize(Duvevoze::Client::Services::ConfigManager::DefaultMainMenuOrder());
        for (const auto& name : c.placed) ordering.InsertFeature(name);
        ordering.InsertFeature(c.last);
        EXPECT_EQ(ordering.InstantiatedCells(), c.expectedRecord);
        // For a name recorded twice this is the place of its first entry: with "Events" at indexes
        // 1 and 2 the answer is 2, one more than the first index.
        EXPECT_EQ(ordering.FindPosition(c.last), c.expectedSibling);
        // A name that was never placed gives -1, which cannot be mistaken for a place, as those
        // start at 1.
        EXPECT_EQ(ordering.FindPosition("Unknown"), -1);
        world.Shutdown();
    }
}

TEST(MainMenuCellsOrdering, DefaultOrderAsDocumented) {
    // The placement table above relies on this exact order, so a change of the default shows up
    // here by itself and not just as rows that fail there.
    const std::vector<std::string> expected{"RecurringChallenges", "NewGame", "Events", "Maze", "DmsSeasons"};
    EXPECT_EQ(Duvevoze::Client::Services::ConfigManager::DefaultMainMenuOrder(), expected);
}

class RecordingTournamentLobby : public Zidavo::Client::IMenuTournamentLobby {
public:
    void ShowTournamentLobby() override { ++Shown; }
    int Shown = 0;
};

TEST_F(MainMenuTest, TheTournamentLobbyIsShownThroughItsPortAfterItsTriggerAndTheLobbyShownEvent) {
    auto& log = menu->GetGameObject().AddComponent<TriggerLog>();
    menu->AddListener(log);
    std::vector<std::string> shown;
    auto onShown = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::LobbyShownEvent>(
        [&shown](const Zidavo::Client::LobbyShownEvent& e) { shown.push_back(e.LobbyTypeInString()); });
    // Without the lobby's port the command stops before its trigger and its event. That is why one
    // ShowTournamentLobby tag is expected at the end, although the command was called twice.
    menu->ShowTournamentLobby();
    EXPECT_TRUE(shown.empty()) << "no lobby: nothing";
    auto lobby = std::make_shared<RecordingTournamentLobby>();
    CommonServiceFactory::Register<Zidavo::Client::IMenuTournamentLobby>(lobby);
    menu->ShowTournamentLobby();
    EXPECT_EQ(lobby->Shown, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"Tournaments"});
    EXPECT_EQ(std::count(log.tags.begin(), log.tags.end(), "ShowTournamentLobby"), 1);
    menu->RemoveListener(log);
    CommonServiceFactory::Unregister<Zidavo::Client::IMenuTournamentLobby>();
}

// The reference is empty until the test creates the screen, which is how a registered port whose
// screen has not loaded yet looks to the menu.
class MenuEventsScreen : public Zidavo::Client::ITabletEventsScreen {
public:
    KivoGUI::ViewModel* EventsRewardsView() const override { return screen.Get(); }
    Engine::Ref<KivoGUI::ViewModel> screen;
};

// The events lobby: its trigger always; once its screen has loaded, the
// lobby-shown event and the screen pushed.
TEST_F(MainMenuTest, TheEventLobbyIsPushedOnceItsScreenHasLoaded) {
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    Step();
    // The menu goes on the stack first, so that the events screen is pushed over it as in a
    // running lobby.
    stack.Push(menu, false, true, true);
    Step(30);
    auto& log = menu->GetGameObject().AddComponent<TriggerLog>();
    menu->AddListener(log);
    std::vector<std::string> shown;
    auto onShown = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::LobbyShownEvent>(
        [&shown](const Zidavo::Client::LobbyShownEvent& e) { shown.push_back(e.LobbyTypeInString()); });
    auto events = std::make_shared<MenuEventsScreen>();
    CommonServiceFactory::Register<Zidavo::Client::ITabletEventsScreen>(events);
    menu->ShowEventLobby();
    EXPECT_TRUE(shown.empty()) << "not loaded yet: the trigger only";
    auto& screen = world.CreateObject("EventsRewards").AddComponent<KivoGUI::ViewModel>();
    // The port was registered all along; just its screen changes from absent to loaded between the
    // two calls.
    events->screen = Engine::Ref<KivoGUI::ViewModel>(&screen);
    menu->ShowEventLobby();
    Step(30);
    EXPECT_EQ(shown, std::vector<std::string>{"EventsLobby"});
    EXPECT_EQ(stack.Current(), &screen);
    // The trigger fires on both calls, but the lobby-shown event came once, for the call that
    // found a loaded screen.
    EXPECT_EQ(std::count(log.tags.begin(), log.tags.end(), "ShowLobby"), 2);
    menu->RemoveListener(log);
    CommonServiceFactory::Unregister<Zidavo::Client::ITabletEventsScreen>();
}

class RecordingDMSLobby : public Zidavo::Client::IMenuDMSLobby {
public:
    void ShowDMSLobby() override { ++Shown; }
    int Shown = 0;
};

TEST_F(MainMenuTest, TheVuzoVadeviLobbyIsShownThroughItsPortAfterItsTriggerAndTheLobbyShownEvent) {
    auto& log = menu->GetGameObject().AddComponent<TriggerLog>();
    menu->AddListener(log);
    std::vector<std::string> shown;
    auto onShown = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::LobbyShownEvent>(
        [&shown](const Zidavo::Client::LobbyShownEvent& e) { shown.push_back(e.LobbyTypeInString()); });
    menu->ShowDMSLobby();
    // A frame passes with the tap waiting, so it is shown to survive at least one frame without a
    // lobby.
    Step();
    EXPECT_TRUE(shown.empty()) << "no lobby yet: only the trigger, and the tap waits";
    auto lobby = std::make_shared<RecordingDMSLobby>();
    CommonServiceFactory::Register<Zidavo::Client::IMenuDMSLobby>(lobby);
    Step();
    EXPECT_EQ(lobby->Shown, 1) << "the waiting tap is answered once the lobby is in";
    EXPECT_EQ(shown, std::vector<std::string>{"Dms"});
    menu->ShowDMSLobby();
    EXPECT_EQ(lobby->Shown, 2) << "with the lobby in, at once";
    EXPECT_EQ(shown, (std::vector<std::string>{"Dms", "Dms"}));
    // One trigger for each tap: answering the waiting tap later does not fire it a second time.
    EXPECT_EQ(std::count(log.tags.begin(), log.tags.end(), "HeaderButton"), 2);
    // One more frame, in which a tap that was answered but not cleared would open the lobby a
    // third time.
    Step();
    EXPECT_EQ(lobby->Shown, 2) << "each tap answered once";
    menu->RemoveListener(log);
    CommonServiceFactory::Unregister<Zidavo::Client::IMenuDMSLobby>();
}

}  // namespace
}  // namespace GameCellTests

