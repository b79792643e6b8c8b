// The board's popups host (triggers, modal dimming, highlights, help
// drop-down, developer commands), the board menu, the two small overlays and
// the restart-turn banner's reward.
#include "tests/gameplay/views_PromptsFixture.h"

#include "core/commands/CommandRegistry.h"
#include "dice/BuildSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/views/BoardMenu.h"
#include "gameplay/views/BoardOverlays.h"
#include "gameplay/views/TripleReplayBanner.h"
#include "tests/gameplay/FakeEventRewards.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;
using C = RollCategory;
using P = GameplayPopupsViewModel;

// Each test here starts with a player-versus-player board already built under a canvas and two
// frames old. Tests that need another game type call MakeBoard again. The scene stays, and its
// view models read the new model from the cache.
class BoardPopupsTest : public PromptsTest {
protected:
    void SetUp() override
    {
        // The table maps layer names to ids. Id 7 gives the highlight test a layer it can tell
        // apart from the default 0.
        Engine::UI::SortingLayers::Set({{0, "Default"}, {7, "Popups"}});
        // The model has to be in the cache before the scene is built below, because the view
        // models read their board from there.
        MakeBoard(GameType::PvP, Dealt);
        // On a canvas, as the client's scene builds it: the highlights get canvases of their own.
        root = &BuildGameboard(world, &Engine::UI::Canvas::CreateRoot(world, "Canvas"));
        Step(2);
    }
    // Screen metrics, sorting layers and the command registry are process-wide, so whatever a test
    // leaves in them would reach the next test. GoogleTest runs this before the fixture's
    // destructor, so the scene still exists at this point.
    void TearDown() override
    {
        KivoGUI::ScreenMetrics::Reset();
        Engine::UI::SortingLayers::Reset();
        Duvevoze::Common::CommandRegistry::Instance().Clear();
    }
    P& Host() { return Find<P>(); }
    // Looks a popup up by its path under the board's root and reads that object's own active flag.
    // A missing popup throws, so a renamed object cannot pass for a hidden one in the EXPECT_FALSE
    // checks.
    bool Shown(const char* name)
    {
        Engine::GameObject* popup = root->Find(std::string("Popups/") + name);
        if (!popup) throw std::logic_error(std::string("no popup ") + name);
        return popup->ActiveSelf();
    }
};

TEST_F(BoardPopupsTest, EachPromptTypeFiresItsTriggerAndOnlyTheTwoPointingTypesHighlight)
{
    // One row per prompt type: the trigger expected on the host and how many times each highlight
    // event should be raised, 0 or 1.
    struct Case {
        PromptType type;
        const char* trigger;
        int rightSection, scoreTips;
    };
    const Case cases[] = {
        {PromptType::Default, P::ContextualPromptTrigger, 0, 0},
        {PromptType::BonusRoll, P::BonusRollNUXTrigger, 0, 0},
        {PromptType::MisplacedVuzezuv, P::VuzezuvTrigger, 0, 0},
        {PromptType::RightSection, P::RightSectionTrigger, 1, 0},
        {PromptType::ScoreTips, P::ScoreTipsTrigger, 0, 1},
    };
    // One listener serves all five passes, so its trigger list is cleared at the start of each.
    // Calling Listen inside the loop would add a further listener on every pass.
    Announcements& heard = Listen(Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        heard.triggers.clear();
        int right = 0, tips = 0;
        // Both subscriptions are locals of a single pass, declared after the counters they write
        // to, so they are destroyed before those counters go out of scope.
        auto onRight = DomainEvents::Subscribe<E::HighlightRightSectionEvent>([&](const auto&) { ++right; });
        auto onTips = DomainEvents::Subscribe<E::HighlightScoreTipsEvent>([&](const auto&) { ++tips; });
        // Every type is raised with the same dialog, so a difference between passes can come only
        // from the prompt type, and the title checked below is the same for all of them.
        ContextualPrompts::Raise(c.type, ContextualPrompts::RollThreeTimes());
        EXPECT_EQ(heard.triggers, std::vector<std::string>{c.trigger});
        EXPECT_EQ(right, c.rightSection);
        EXPECT_EQ(tips, c.scoreTips);
        EXPECT_TRUE(Host().IsModalActive());
        ASSERT_TRUE(Host().CurrentDialogDto());
        EXPECT_EQ(Host().CurrentDialogDto()->Title, "ROLL 3 TIMES!");
        // The prompt has no timeout within these two seconds: the dialog is still up afterwards
        // and goes when it is dismissed.
        StepSeconds(2);
        EXPECT_TRUE(Dialog().GetGameObject().ActiveSelf());
        // No frame runs between the dismissal and the next check, so the dimming has to drop
        // inside this call and not when the dialog has finished leaving.
        Dialog().Dismiss();
        EXPECT_FALSE(Host().IsModalActive()) << "the dialog's close drops the dimming";
        // Gives the closed dialog time to leave before the next pass raises another one.
        StepSeconds(2);
    }
}

TEST_F(BoardPopupsTest, TheRightSectionPromptLiftsOnlyTheLowerCellsAndClosingDropsThemBack)
{
    ContextualPrompts::Raise(PromptType::RightSection, ContextualPrompts::RightSection());
    // The loop walks all 13 categories by number. Cells 0 to 5 must stay as they were and cells 6
    // to 12 must be lifted: cell 5 keeps order 0 and its raycaster, while cell 6 gets
    // PromptHighlightSortingOrder and loses its raycaster.
    for (int i = 0; i < 13; ++i) {
        auto& cell = Cell(static_cast<C>(i)).GetGameObject();
        const auto* canvas = cell.GetComponent<Engine::UI::Canvas>();
        const bool lower = i >= 6;
        SCOPED_TRACE(i);
        EXPECT_EQ(canvas->OverrideSorting(), lower);
        EXPECT_EQ(canvas->SortingOrder(), lower ? PromptHighlightSortingOrder : 0);
        EXPECT_EQ(cell.GetComponent<Engine::UI::GraphicRaycaster>()->IsEnabled(), !lower) << "a lifted cell takes no taps";
    }
    StepSeconds(2);
    // Closing the dialog is what undoes the highlight. The test raises no separate "off" event.
    Dialog().OnClose();
    // Everything the lift touched has to be put back: the override flag, the order, the layer and
    // the raycaster. A raycaster left off would keep the cell from taking taps after the prompt is
    // gone.
    for (int i = 6; i < 13; ++i) {
        auto& cell = Cell(static_cast<C>(i)).GetGameObject();
        EXPECT_FALSE(cell.GetComponent<Engine::UI::Canvas>()->OverrideSorting());
        EXPECT_EQ(cell.GetComponent<Engine::UI::Canvas>()->SortingOrder(), 0);
        EXPECT_EQ(cell.GetComponent<Engine::UI::Canvas>()->SortingLayerId(), 0);
        EXPECT_TRUE(cell.GetComponent<Engine::UI::GraphicRaycaster>()->IsEnabled());
    }
}

TEST_F(BoardPopupsTest, AHighlightTakesTheLayerItsSceneNames)
{
    auto& tips = Find<GameboardScoreTipsMenuHighlight>();
    // The layer is given by name and resolved through the table from SetUp, where "Popups" has id
    // 7. Both fields are set before the event because the highlight reads them when it is switched
    // on.
    tips._sortingLayerName = "Popups";
    tips._sortingOrder = 5;
    DomainEvents::Raise(E::HighlightScoreTipsEvent());
    const auto* canvas = tips.GetComponent<Engine::UI::Canvas>();
    EXPECT_EQ(canvas->SortingLayerId(), 7);
    EXPECT_EQ(canvas->SortingOrder(), 5);
    EXPECT_TRUE(canvas->OverrideSorting());
    // Switching off returns the canvas to layer 0 and order 0, whatever values the scene's fields
    // hold.
    DomainEvents::Raise(E::HighlightScoreTipsOffEvent());
    EXPECT_EQ(canvas->SortingLayerId(), 0);
    EXPECT_EQ(canvas->SortingOrder(), 0);
}

// Screen metrics that report a forced landscape layout. Units convert to pixels one to one, and
// the layout callback is dropped with an empty subscription returned, so nobody is told of a
// layout change through it.
class ForcedLandscape final : public KivoGUI::IScreenMetrics {
public:
    bool IsLandscape() const override { return true; }
    bool ForceLandscape() const override { return true; }
    int ToPixels(int units) const override { return units; }
    Engine::Subscription OnLayoutChanged(std::function<void(bool)>) override { return {}; }
};

TEST_F(BoardPopupsTest, UnderForcedLandscapeTheBoardIsNeverDimmed)
{
    // Installed before the prompt is raised, so the host is already under forced landscape when it
    // would begin to dim.
    KivoGUI::ScreenMetrics::Install(std::make_shared<ForcedLandscape>());
    ContextualPrompts::Raise(PromptType::Default, ContextualPrompts::HoldYourDice());
    EXPECT_FALSE(Host().IsModalActive());
    // Putting the default metrics back is enough to turn the dimming on, with no new event. The
    // host therefore keeps the modal state under forced landscape and withholds it when asked.
    KivoGUI::ScreenMetrics::Reset();
    EXPECT_TRUE(Host().IsModalActive()) << "the prompt is still up";
    // A default-constructed event reports that no modal is active, so raising it ends the dimming
    // although the prompt itself has not been closed.
    KivoGUI::ModalActiveEvent off;
    DomainEvents::Raise(off);
    EXPECT_FALSE(Host().IsModalActive()) << "alerts' modal events are followed too";
}

TEST_F(BoardPopupsTest, FiveOfAKindEventsShowTheCelebrationWithTheirText)
{
    Announcements& heard = Listen(Host());
    // Each five-of-a-kind event fires two triggers in a fixed order: the shared "RolledVuzezuv"
    // first, then the one for a first or a further roll.
    DomainEvents::Raise(E::FirstVuzezuvRolledEvent::Instance());
    EXPECT_EQ(heard.triggers, (std::vector<std::string>{"RolledVuzezuv", "RolledFirstVuzezuv"}));
    EXPECT_EQ(Host().FiveOfKindBonusText(), "Great job! And remember, you can score multiple Five of a Kinds each game!");
    EXPECT_TRUE(Shown("FiveOfAKindCelebration"));
    EXPECT_FALSE(Shown("FiveOfAKindOverlay"));
    // The trigger list is cleared here but the property list is not, so the count of 2 below
    // covers one text change from each of the two events.
    heard.triggers.clear();
    DomainEvents::Raise(E::ExtraVuzezuvRolledEvent::Instance());
    EXPECT_EQ(heard.triggers, (std::vector<std::string>{"RolledVuzezuv", "RolledMultipleVuzezuv"}));
    EXPECT_EQ(Host().FiveOfKindBonusText(), "Score this turn like you normally would and get 50 BONUS POINTS!");
    EXPECT_EQ(heard.Count(heard.properties, "FiveOfKindBonusText"), 2);
    // The overlay is checked a frame after the event, and it belongs to the extra roll: the first
    // roll above left it hidden.
    Step();
    EXPECT_TRUE(Shown("FiveOfAKindOverlay"));
}

TEST_F(BoardPopupsTest, TheDeveloperCommandsShowTheAnimationsOnly)
{
    // Release builds register no commands on the host, so there is nothing to execute and the test
    // ends here. The rest still has to compile in both kinds of build, because this is not a
    // template.
    if constexpr (Dice::BuildSettings::ReleaseBuild) {
        EXPECT_TRUE(Host().Commands().empty()) << "developer commands stay out of release builds";
        return;
    }
    Announcements& heard = Listen(Host());
    auto& commands = Duvevoze::Common::CommandRegistry::Instance();
    EXPECT_TRUE(commands.Execute("showtriplereplay"));
    // The argument picks the second trigger: "true" plays the first-roll animation, "false" the
    // one for several.
    EXPECT_TRUE(commands.Execute("showvuzezuv true"));
    EXPECT_TRUE(commands.Execute("showvuzezuv false"));
    EXPECT_EQ(heard.triggers, (std::vector<std::string>{"TripleReplay", "RolledVuzezuv", "RolledFirstVuzezuv",
                                                        "RolledVuzezuv", "RolledMultipleVuzezuv"}));
    // The replay command went through the trigger alone. A count above zero would mean that it had
    // spent a replay through the submitter.
    EXPECT_EQ(submitter->tripleReplays, 0);
}

TEST_F(BoardPopupsTest, TheHelpDropDownTogglesAndItsEntriesOpenTheHelpDesk)
{
    // Collects the help desk calls in order. It is declared before any entry is chosen and lives
    // to the end of the test.
    RecordingHelpDesk desk;
    auto& help = Find<HelpDropDownViewModel>();
    EXPECT_FALSE(help.GetGameObject().ActiveSelf());
    DomainEvents::Raise(E::GameplayHelpEvent());
    Step();
    EXPECT_TRUE(help.GetGameObject().ActiveSelf());
    // Choosing an entry hides the drop-down within the call, which is why no frame is stepped
    // before the next check.
    help.ViewScoreCombos();
    EXPECT_FALSE(help.GetGameObject().ActiveSelf());
    // The event opens the drop-down again, because the entry chosen before had closed it.
    DomainEvents::Raise(E::GameplayHelpEvent());
    help.ViewHelpGuide();
    // The two entries lead to different places: score combos to one fixed article, the help guide
    // to the article list.
    EXPECT_EQ(desk.calls, (std::vector<std::string>{"ShowArticle 262", "ShowArticleList"}));

    // Without tutorial scenes the tutorial entry only closes the drop-down.
    DomainEvents::Raise(E::GameplayHelpEvent());
    help.ViewTutorial();
    EXPECT_FALSE(help.GetGameObject().ActiveSelf());
}

TEST_F(BoardPopupsTest, ARootViewChangeMidTransitionHidesTheDropDownOnceTheTransitionIsOver)
{
    auto& help = Find<HelpDropDownViewModel>();
    DomainEvents::Raise(E::GameplayHelpEvent());
    // A single frame leaves the entrance unfinished, which is the state this test needs. The
    // ASSERT below stops the test if the animation has already ended, since the deferred hide
    // would then go unexercised.
    Step();
    ASSERT_TRUE(help.IsTransitioning()) << "the drop-down is still coming in";
    DomainEvents::Raise(KivoGUI::RootViewChangedEvent());
    // Three frames are about 0.05 s, too short for the entrance to finish, so the drop-down must
    // still be there although the hide has been asked for.
    Step(3);
    EXPECT_TRUE(help.GetGameObject().ActiveSelf()) << "the hide waits, frame by frame";
    StepSeconds(3);
    EXPECT_FALSE(help.GetGameObject().ActiveSelf()) << "then the drop-down leaves";
}

TEST_F(BoardPopupsTest, ALayoutChangeHidesTheOpenDropDown)
{
    auto& help = Find<HelpDropDownViewModel>();
    DomainEvents::Raise(E::GameplayHelpEvent());
    // Here the entrance is given time to finish, unlike in the mid-transition test, so the hide
    // has no transition to wait for.
    StepSeconds(2);
    ASSERT_TRUE(help.GetGameObject().ActiveSelf());
    DomainEvents::Raise(E::GameboardLayoutChangedEvent());
    StepSeconds(2);
    EXPECT_FALSE(help.GetGameObject().ActiveSelf());
    // Opens the drop-down again to try the second way out: the same event that opened it, raised
    // once more, closes it.
    DomainEvents::Raise(E::GameplayHelpEvent());
    StepSeconds(2);
    DomainEvents::Raise(E::GameplayHelpEvent());
    StepSeconds(2);
    EXPECT_FALSE(help.GetGameObject().ActiveSelf()) << "the help event toggles it";
}

// ---------------------------------------------------------------- menu

class BoardMenuTest : public BoardPopupsTest {
protected:
    MenuViewModel& Menu() { return Find<MenuViewModel>(); }
    MenuButtonViewModel& Button() { return Find<MenuButtonViewModel>(); }
    // The catcher's object is inactive while the menu is closed. Find searches inactive objects
    // too, so this gives an answer in both states.
    bool CatcherActive() { return Find<DismissMenuScript>().GetGameObject().ActiveSelf(); }
};

TEST_F(BoardMenuTest, TheButtonOpensTheMenuAndTheCatcherOrBackKeyClosesIt)
{
    EXPECT_FALSE(CatcherActive());
    // The menu, the button and the catcher each hold their own view of the open state. The checks
    // after opening and after closing make sure that the three agree.
    Button().OpenMenu();
    EXPECT_TRUE(Menu().ShowMenu());
    EXPECT_TRUE(Button().IsMenuOpened());
    EXPECT_TRUE(CatcherActive());
    Find<DismissMenuScript>().DismissMenu();
    EXPECT_FALSE(Menu().ShowMenu());
    EXPECT_FALSE(Button().IsMenuOpened());
    EXPECT_FALSE(CatcherActive());

    int closed = 0;
    // Subscribed after the first close, so the count starts at zero and takes in the back key's
    // event alone.
    auto onClosed = DomainEvents::Subscribe<E::GameboardMenuClosedEvent>([&](const auto&) { ++closed; });
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_EQ(closed, 1) << "the back key closes even a closed menu, and says so";
    // This opens the menu by event and not through Button().OpenMenu(), the path that other parts
    // of the board use.
    DomainEvents::Raise(E::GameboardOpenMenuEvent());
    EXPECT_TRUE(Menu().ShowMenu()) << "the weekly prompt opens it through the visible button";
}

TEST_F(BoardMenuTest, ForfeitIsOfferedOnlyOnThePlayersTurnOfAGameThatAllowsIt)
{
    struct Case {
        GameType type;
        bool playersTurn;
        bool offered;
    };
    // The tournament row is the one in which the player is to move and still may not forfeit, so
    // there the game type decides and not the turn.
    for (const Case& c : {Case{GameType::PvP, true, true}, Case{GameType::PvP, false, false},
                          Case{GameType::Local, true, true}, Case{GameType::Tournament, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MakeBoard(c.type, Dealt);
        // The device player is number 1. Changing the id in the shared game data is enough to pass
        // the turn, with no refresh event.
        if (!c.playersTurn) data->CurrentPlayerId = 2;
        EXPECT_EQ(Menu().IsForfeitAvailable(), c.offered);
    }
    // The loop ended on a tournament board, which offers no forfeit, so a player-versus-player
    // board is made again before one is sent.
    MakeBoard(GameType::PvP, Dealt);
    Button().OpenMenu();
    Menu().Forfeit();
    EXPECT_EQ(submitter->forfeits, 1);
    EXPECT_FALSE(Menu().ShowMenu());
}

TEST_F(BoardMenuTest, TurningScoreTipsOffPromptsOverTheOpenMenuAndTheSubmitToolFollows)
{
    std::vector<std::string> changed;
    // Collects the name of each changed preference, so a switch that announced itself twice or
    // under another name would show up.
    auto onChanged = DomainEvents::Subscribe<E::PlayerPrefChangedEvent>(
        [&](const E::PlayerPrefChangedEvent& e) { changed.push_back(e.PreferenceChanged); });
    Button().OpenMenu();
    EXPECT_TRUE(Menu().AreScoreTipsEnabled()) << "on by default";
    Menu().ToggleScoreTips();
    EXPECT_FALSE(Menu().AreScoreTipsEnabled());
    EXPECT_EQ(Pref("EnableScoreTips"), 0);
    EXPECT_EQ(changed, std::vector<std::string>{"EnableScoreTips"});
    EXPECT_TRUE(Menu().ShowMenu()) << "the switch keeps the menu open";
    // Switching the tips off raises one prompt and lights the score-tips highlight while the menu
    // stays open underneath.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().PromptType, PromptType::ScoreTips);
    EXPECT_TRUE(Find<GameboardScoreTipsMenuHighlight>().GetComponent<Engine::UI::Canvas>()->OverrideSorting());

    // Only the text of the check differs from the first toggle: the preference goes back on and
    // the prompt count stays at 1.
    Menu().ToggleScoreTips();
    EXPECT_TRUE(Menu().AreScoreTipsEnabled());
    EXPECT_EQ(prompts.size(), 1u) << "turning them on shows nothing";
    StepSeconds(2);
    // The prompt has to be closed through the dialog before the last toggle. That toggle switches
    // the tips off again, just as the first one did, and the count staying at 1 shows that the
    // close has silenced it.
    Dialog().OnClose();
    StepSeconds(2);
    Menu().ToggleScoreTips();
    EXPECT_EQ(prompts.size(), 1u) << "closed once, the score-tips prompt is silent";
}

TEST_F(BoardMenuTest, ChatAndHelpCloseTheMenu)
{
    int helps = 0;
    auto onHelp = DomainEvents::Subscribe<E::GameplayHelpEvent>([&](const auto&) { ++helps; });
    Button().OpenMenu();
    // The menu does not open the help itself. It raises the help event, which the drop-down
    // answers, so the counter and the drop-down both react to one call.
    Menu().ShowHelp();
    EXPECT_EQ(helps, 1);
    EXPECT_FALSE(Menu().ShowMenu());
    Step();
    EXPECT_TRUE(Find<HelpDropDownViewModel>().GetGameObject().ActiveSelf());
    Button().OpenMenu();
    Menu().Chat();
    EXPECT_FALSE(Menu().ShowMenu());
}

// ---------------------------------------------------------------- overlays

TEST_F(BoardPopupsTest, TheFiveOfAKindOverlayLeavesWhenAnyGameEnds)
{
    RecordingHelpDesk desk;
    auto& overlay = Find<FiveOfKindOverlayViewModel>();
    EXPECT_EQ(overlay.KeepPlayingText(), "Keep Playing!");
    // The overlay's info button leads to the same article as the drop-down's score-combos entry.
    overlay.InfoButton();
    EXPECT_EQ(desk.calls, std::vector<std::string>{"ShowArticle 262"});
    // The overlay must leave on both kinds of ending, the tutorial's own event and the ordinary
    // game-over event, so the pass runs once for each.
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        // Raised within the loop because each pass ends with the overlay hidden. The ASSERT that
        // follows makes sure that there is something to hide.
        DomainEvents::Raise(E::ExtraVuzezuvRolledEvent::Instance());
        StepSeconds(2);
        ASSERT_TRUE(overlay.GetGameObject().ActiveSelf());
        if (tutorial) DomainEvents::Raise(E::TutorialGameOverEvent());
        else DomainEvents::Raise(GameOverEvent(record, nullptr, nullptr));
        StepSeconds(2);
        EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());
    }
}

TEST_F(BoardPopupsTest, TheFreshStartOverlayHidesAfterTwoAndAHalfSecondsFromEachEnabling)
{
    auto& fresh = Find<FreshStartViewModel>();
    // The overlay can be fetched as a service, and the service is the very object in the scene,
    // not a second instance.
    EXPECT_EQ(&CommonServiceFactory::GetService<FreshStartViewModel>(), &fresh);
    DomainEvents::Raise(E::FreshStartEvent());
    ASSERT_TRUE(fresh.GetGameObject().ActiveSelf());
    // One long frame, not many short ones. The timer has to add up frame time: 2.4 s keeps the
    // overlay, and 0.2 s more makes 2.6 s, past the limit of 2.5 s.
    world.Step(2.4f);
    EXPECT_TRUE(fresh.GetGameObject().ActiveSelf());
    world.Step(0.2f);
    EXPECT_FALSE(fresh.GetGameObject().ActiveSelf()) << "a frame that crosses 2.5 s hides it";

    // The overlay runs for 2.0 s, is switched off and on, then runs 2.0 s more. A timer carried
    // over would stand at 4.0 s and have hidden it; a restarted one stands at 2.0 s and hides it
    // after 0.6 s more.
    fresh.GetGameObject().SetActive(true);
    world.Step(2.0f);
    fresh.GetGameObject().SetActive(false);
    fresh.GetGameObject().SetActive(true);
    world.Step(2.0f);
    EXPECT_TRUE(fresh.GetGameObject().ActiveSelf()) << "re-enabling starts a full 2.5 s again";
    world.Step(0.6f);
    EXPECT_FALSE(fresh.GetGameObject().ActiveSelf());
}

// ---------------------------------------------------------------- restart-turn banner

TEST_F(BoardPopupsTest, TheBannerLeavingWithARestartTurnRewardShowsTheRewardPromptOnce)
{
    using Duvevoze::Common::RewardInboxItemType;
    FakeEventRewards rewards;
    // A decoy: this entry comes first but is of another type, so the banner must pass over it and
    // not show the 500 coins.
    rewards.Add(RewardInboxItemType::SpecialEvent, {{"Coins", 500}});
    // The entry to pick. Its first reward, three tokens, is the one shown; the nine coins behind
    // it are ignored.
    rewards.Add(RewardInboxItemType::DoOver, {{"DoOver.Token", 3}, {"Coins", 9}});
    std::vector<int> finished;
    auto onFinished = DomainEvents::Subscribe<E::TripleReplayFinishedEvent>(
        [&](const E::TripleReplayFinishedEvent& e) { finished.push_back(e.Quantity); });

    auto& banner = Find<TripleReplayViewModel>();
    EXPECT_EQ(banner.BannerText(), "RESTART TURN!");
    DomainEvents::Raise(E::TripleReplayUsedEvent::Instance());
    rewards.Complete();
    EXPECT_EQ(banner.RewardCommodityKey(), "DoOver.Token") << "the first restart-turn entry's first reward";
    EXPECT_EQ(banner.RewardAmount(), 3);
    Step();
    EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
    // Five seconds cover the banner's stay and its exit. The finished event and the prompt are
    // checked after that, and the event must have come exactly once, with the quantity 3.
    StepSeconds(5);
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
    EXPECT_EQ(finished, std::vector<int>{3});
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(LastPrompt().DialogDto->Title, "Restart Turn");
}

TEST_F(BoardPopupsTest, WithoutARestartTurnRewardTheBannerLeavesSilently)
{
    using Duvevoze::Common::RewardInboxItemType;
    FakeEventRewards rewards;
    // The first restart-turn entry is empty and the second holds a token. The banner looks at the
    // first entry alone, so it finds no reward and must not fall through to the second.
    rewards.Add(RewardInboxItemType::DoOver, {});
    rewards.Add(RewardInboxItemType::DoOver, {{"DoOver.Token", 1}});
    int finished = 0;
    auto onFinished = DomainEvents::Subscribe<E::TripleReplayFinishedEvent>([&](const auto&) { ++finished; });
    DomainEvents::Raise(E::TripleReplayUsedEvent::Instance());
    rewards.Complete();
    EXPECT_TRUE(Find<TripleReplayViewModel>().RewardCommodityKey().empty()) << "the first entry grants nothing";
    // The same wait as in the rewarded case, so the banner has had its time to leave when the test
    // finds neither a finished event nor a prompt.
    StepSeconds(5);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(prompts.empty());
}

}  // namespace
