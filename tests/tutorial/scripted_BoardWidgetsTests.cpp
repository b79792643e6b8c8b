// The normal boards' widgets on the tutorial boards: the roll popups the
// header holds on screen and their deferred hide, the score card's fixed
// backgrounds, and the upper-bonus tip with the numbers of its own rules.
#include "tests/tutorial/scripted_NewScriptFixture.h"

#include <optional>
#include <string>

#include "tutorial/scripted/TutorialBoardWidgets.h"

namespace TutorialTest {
namespace {

namespace E = GameboardEvents;

class BoardWidgetsTest : public NewScriptTest {
protected:
    // Looks the row up under root by object name and uses it unchecked, so Open has to come first.
    TutorialPlayerRollsViewModel& Row(bool devicePlayer)
    {
        Engine::GameObject* row = root->Find(devicePlayer ? "PlayerDice" : "OpponentDice");
        return *row->GetComponent<TutorialPlayerRollsViewModel>();
    }
    // Counts the transitions of the opponent's popup and the raises of one of its properties.
    void Watch(TutorialPlayerRollsViewModel& popup, std::string name = "ForcePopupEnabled")
    {
        // Assigning replaces the subscriptions of an earlier Watch, but the counters and the log
        // carry on, so a test that watches again clears them itself.
        _in = popup.WillTransitionIn.Connect([this] { ++transitionsIn; });
        _out = popup.WillTransitionOut.Connect([this] { ++transitionsOut; });
        _raised = popup.ListenOnPropertyChanged(name, [this](KivoGUI::PropertyName n, const Engine::Value& v) {
            // An announcement without a name stands for all properties at once and is left out, so
            // the log holds only raises of the watched property.
            if (n) announced.push_back(v.As<bool>());
        });
    }
    int transitionsIn = 0;
    int transitionsOut = 0;
    std::vector<bool> announced;

private:
    Engine::Subscription _in, _out, _raised;
};

// Builds both boards itself instead of calling Open, so root stays null and each board is
// destroyed at the end of its pass. That keeps the lookups of the second pass to its own board.
TEST_F(BoardWidgetsTest, TheTutorialBoardsCarryTheTutorialsWidgets)
{
    for (bool newBoard : {false, true}) {
        SCOPED_TRACE(newBoard ? "new board" : "legacy board");
        Engine::GameObject& built = BuildTutorialGameboard(world, newBoard);
        Step();
        for (const char* name : {"PlayerDice", "OpponentDice"}) {
            auto* rows = built.Find(name)->GetComponent<TutorialPlayerRollsViewModel>();
            ASSERT_NE(rows, nullptr) << name;
            EXPECT_TRUE(rows->_isTutorial) << name;
            // The deferred-hide test below depends on this figure: its times are chosen around a
            // delay of 4 seconds.
            EXPECT_FLOAT_EQ(rows->_delayToHideSeconds, 4.0f);
        }
        // Only the new board carries the theming and the bonus tip; the legacy board must have
        // neither.
        EXPECT_EQ(built.GetComponentsInChildren<TutorialThemingViewModel>(true).size(), newBoard ? 1u : 0u);
        const auto tips = built.GetComponentsInChildren<TutorialUpperBonusTipViewModel>(true);
        ASSERT_EQ(tips.size(), newBoard ? 1u : 0u);
        if (newBoard) { EXPECT_TRUE(tips[0]->_isTutorial); }
        world.DestroyImmediate(built);
    }
}

TEST_F(BoardWidgetsTest, ForcingAnInactivePopupBringsItInAndAnActiveOneIsOnlyAnnounced)
{
    Open();
    struct Case {
        const char* name;
        bool startsActive;
        int transitionsIn;
    } cases[] = {{"inactive", false, 1}, {"active", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& popup = Row(false);
        // Both cases use the same popup, and the first leaves it forced, so the force is released
        // and the active state set before anything is counted.
        popup.SetForceDisplayPopupDisabled();
        popup.GetGameObject().SetActive(c.startsActive);
        Step();
        // Cleared after the step, so that whatever the preparation announced or moved does not
        // count towards the case.
        transitionsIn = 0;
        announced.clear();
        Watch(popup);
        popup.SetForceDisplayPopupEnabled();
        EXPECT_TRUE(popup.ForcePopupEnabled());
        EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
        // An inactive popup transitions in once and one already on screen does not, yet both
        // announce the flag exactly once.
        EXPECT_EQ(transitionsIn, c.transitionsIn);
        EXPECT_EQ(announced, std::vector<bool>{true});
        // Lets the transition in finish before the next case changes the same popup.
        StepSeconds(2.0f);
    }
}

TEST_F(BoardWidgetsTest, TheHeaderHoldsBothRollPopupsAndHeldDiceFollowTheTutorialBoard)
{
    Open();
    // The header is switched off and both popups released first, so the forced state checked below
    // can only come from switching the header on.
    board->SetShowHeader(false);
    Row(true).SetForceDisplayPopupDisabled();
    Row(false).SetForceDisplayPopupDisabled();
    board->SetShowHeader(true);
    EXPECT_TRUE(Row(true).ForcePopupEnabled());
    EXPECT_TRUE(Row(false).ForcePopupEnabled());

    // The tutorial board raises its held-dice changes as the tutorial's; the
    // normal boards' changes are not the tutorial row's.
    for (bool isTutorial : {false, true}) {
        PlayerHeldDiceChangedEvent changed;
        changed.DiceHeld[0] = true;
        changed.isTutorial = isTutorial;
        DomainEvents::Raise(changed);
        // The normal event has to come first: it must leave slot 0 free, and then the tutorial's
        // event holds it. The other way round, slot 0 would already be held when the normal event
        // is checked.
        EXPECT_EQ(Row(true).DiceHeld()[0], isTutorial);
        EXPECT_FALSE(Row(true).DiceHeld()[1]);
    }
}

TEST_F(BoardWidgetsTest, TransitionPopupOutReleasesOnlyAForcedPopup)
{
    Open();
    auto& popup = Row(false);
    popup.SetForceDisplayPopupDisabled();
    Step();
    Watch(popup);
    // The popup is on screen but not forced, so the request does nothing: no transition, no
    // announcement, and still active a second later.
    popup.TransitionPopupOut();
    StepSeconds(1.0f);
    EXPECT_EQ(transitionsOut, 0);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());

    popup.SetForceDisplayPopupEnabled();
    // Forcing the popup announced true; dropping that entry leaves only the release in the log.
    announced.clear();
    popup.TransitionPopupOut();
    EXPECT_FALSE(popup.ForcePopupEnabled());
    EXPECT_EQ(announced, std::vector<bool>{false});
    // The transition starts within the call, but the object becomes inactive only after it has
    // run, which is why time is stepped before the next check.
    EXPECT_EQ(transitionsOut, 1);
    StepSeconds(2.0f);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
}

TEST_F(BoardWidgetsTest, TheDeferredHideLeavesAPopupForcedAtThatMoment)
{
    Open();
    // What happens between the request and 4.5 s later.
    struct Case {
        const char* name;
        // Seconds after the first request, in multiples of 0.5, because the loop compares them
        // with t for exact equality. An empty value equals no time, so that action never happens.
        std::optional<float> forceAt, releaseAt, askAgainAt;
        bool onScreen;
    } cases[] = {
        {"nothing", {}, {}, {}, false},
        {"forced within the delay", 3.0f, {}, {}, true},
        {"forced and released within the delay", 1.0f, 2.0f, {}, false},
        // The latest request's delay counts. [dc:tutorial-popup-latest-deferred-hide]
        {"asked again within the delay", {}, {}, 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& popup = Row(false);
        popup.SetForceDisplayPopupDisabled();
        popup.GetGameObject().SetActive(true);
        // Gives the popup time to settle after being activated, so the request below does not meet
        // it in the middle of a transition.
        StepSeconds(2.0f);
        ASSERT_TRUE(popup.GetGameObject().ActiveInHierarchy());
        popup.TransitionOutDeferredIfNotForced();
        // Nine passes of half a second reach 4.5 s, just past the delay of 4. An action runs
        // before its pass is stepped, so forceAt 3.0 takes effect with a second of the delay left.
        for (float t = 0.0f; t < 4.5f; t += 0.5f) {
            if (c.forceAt == t) popup.SetForceDisplayPopupEnabled();
            if (c.releaseAt == t) popup.SetForceDisplayPopupDisabled();
            if (c.askAgainAt == t) popup.TransitionOutDeferredIfNotForced();
            StepSeconds(0.5f);
        }
        // The transition out takes its own time.
        StepSeconds(1.5f);
        // Six seconds after the first request. Asked again at 3.0, the popup is not due until 7.0
        // and must still be showing, while the unforced cases have been hidden.
        EXPECT_EQ(popup.GetGameObject().ActiveSelf(), c.onScreen);
        if (c.askAgainAt) {
            // Brings the clock to 9 s, past the later request's due time of 7 and its transition.
            StepSeconds(3.0f);
            EXPECT_FALSE(popup.GetGameObject().ActiveSelf()) << "the later request hides it in its turn";
        }
    }
}

TEST_F(BoardWidgetsTest, TheFlagsOfThePopupAreStoredAndAnnounced)
{
    Open();
    auto& popup = Row(false);
    Watch(popup, "DisplayRollPopup");
    popup.SetDisplayRollPopupEnabled();
    popup.SetDisplayRollPopup(false);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    EXPECT_FALSE(popup.DisplayRollPopup());
    announced.clear();
    // Moves the log to the second flag; the entries of the first were cleared just above.
    Watch(popup, "DisplayTutorialMessage");
    popup.SetDisplayTutorialMessageEnabled();
    EXPECT_TRUE(popup.DisplayTutorialMessage());
    popup.SetDisplayTutorialMessageDisabled();
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(BoardWidgetsTest, TheThemingHasItsFixedBackgroundsAndAnnouncesThemWhenEnabled)
{
    Open();
    auto* theming = root->GetComponentInChildren<TutorialThemingViewModel>(true);
    ASSERT_NE(theming, nullptr);
    EXPECT_TRUE(theming->ShowScoreCellBackground());
    EXPECT_FALSE(theming->ShowPlayerScoreCellBackground());
    EXPECT_TRUE(theming->ShowOpponentScoreCellBackground());
    EXPECT_TRUE(theming->ShowBonusCellBackground());
    EXPECT_TRUE(theming->ShowPlayerBonusCellBackground());
    EXPECT_TRUE(theming->ShowOpponentBonusCellBackground());
    int all = 0;
    Engine::Subscription listen = theming->ListenOnPropertyChanged([&](KivoGUI::PropertyName n, const Engine::Value&) {
        // The reverse of Watch: only announcements without a name count here, the ones that
        // refresh all properties at once.
        if (!n) ++all;
    });
    theming->GetGameObject().SetActive(false);
    theming->GetGameObject().SetActive(true);
    // One for the whole round, so switching off and on again must not announce twice.
    EXPECT_EQ(all, 1);
}

// By hand from the rules: the bonus needs three of each face in the upper
// section, and it is worth a fixed 35.
constexpr int HandNeeded = 3 * (1 + 2 + 3 + 4 + 5 + 6);
// Written out here and not read from the game's rules, so a change to those rules shows up as a
// failure.
constexpr int HandBonus = 35;

TEST_F(BoardWidgetsTest, TheUpperBonusTipDescribesItsRulesWithoutAGameBoardModel)
{
    // Three times the sum 21 is 63. The description compared below spells out 63 and 35 as text,
    // so it has to be changed together with these constants.
    static_assert(HandNeeded == 63);
    Open();
    auto* tip = root->GetComponentInChildren<TutorialUpperBonusTipViewModel>(true);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->IsLoaded());
    // The tip has no board model, so its numbers and its text must come from rules it holds
    // itself.
    EXPECT_EQ(tip->Board(), nullptr);
    EXPECT_EQ(tip->UpperScoreNeededForBonus(), HandNeeded);
    EXPECT_EQ(tip->UpperScoreBonus(), HandBonus);
    EXPECT_EQ(tip->UpperBonusTipDescription(), "Score 63 or more in the upper section to earn 35 bonus points!");

    // A tip asked before any load answers the same. [dc:tutorial-bonus-tip-rules-before-load]
    Engine::GameObject& loose = world.CreateObject("LooseTip");
    // No frame is stepped after adding the component, so it is asked while still unloaded and the
    // numbers cannot depend on loading.
    auto& early = loose.AddComponent<TutorialUpperBonusTipViewModel>();
    EXPECT_FALSE(early.IsLoaded());
    EXPECT_EQ(early.UpperScoreNeededForBonus(), HandNeeded);
    EXPECT_EQ(early.UpperScoreBonus(), HandBonus);
}

TEST_F(BoardWidgetsTest, TheUpperBonusTipAnswersTheTutorialsRequestsOnly)
{
    Open();
    auto* tip = root->GetComponentInChildren<TutorialUpperBonusTipViewModel>(true);
    ASSERT_NE(tip, nullptr);
    // As constructed by default, the event is not marked as the tutorial's, so the tip must stay
    // closed.
    E::OpenUpperBonusTipEvent normal;
    DomainEvents::Raise(normal);
    EXPECT_FALSE(tip->ShowUpperBonusTip());
    New().OpenUpperBonusTip();
    EXPECT_TRUE(tip->ShowUpperBonusTip());
    // The false marks this as a normal board's request, and the open tip ignores it; the tap that
    // follows does close it.
    DomainEvents::Raise(E::CloseUpperBonusTipEvent(false));
    EXPECT_TRUE(tip->ShowUpperBonusTip());
    tip->OnTap();
    EXPECT_FALSE(tip->ShowUpperBonusTip());
    // Opened again after the tap, so that the end of the tutorial game has an open tip to close.
    New().OpenUpperBonusTip();
    DomainEvents::Raise(E::TutorialGameOverEvent{});
    EXPECT_FALSE(tip->ShowUpperBonusTip());
}

}  // namespace
}  // namespace TutorialTest
