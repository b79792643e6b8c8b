// The onboarding steps: advancing one step at a time in order, the first
// start, completion after the nineteenth step, rewinding, the dialog colour,
// a few view switches and the FtueEvents they raise.
#include "core/events/DomainEvents.h"
#include "engine/PlayerPrefs.h"
#include "records/events/LessonEvents.h"
#include "core/commands/CommandRegistry.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/onboarding/OnboardingManager.h"

namespace {

using namespace TutorialTests;
using Zidavo::Client::OnboardingManager;
using OStep = OnboardingManager::OnboardingStep;

// Keeps two logs for the tests to compare: the FtueEvents raised and the property names the
// manager announces. Both subscriptions call back into this object, and they are declared after
// the vectors they fill, so they are destroyed before them. The manager belongs to the world of
// the base class, which outlives these members.
class OnboardingTest : public TutorialTests::TutorialTest {
protected:
    OnboardingManager* onboarding = nullptr;
    std::vector<Duvevoze::Common::FtueEvent> events;
    std::vector<std::string> changes;
    // Subscribed while the fixture is constructed, before SetUp creates the manager, so an event
    // raised during its creation would be in the log too.
    Engine::Subscription onEvent = Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Common::FtueEvent>(
        [this](const Duvevoze::Common::FtueEvent& e) { events.push_back(e); });
    Engine::Subscription onChange;

    // The base SetUp has to come first: it turns file persistence off and registers the player
    // level before the manager exists.
    void SetUp() override {
        TutorialTest::SetUp();
        onboarding = &world.CreateObject("Onboarding").AddComponent<OnboardingManager>();
        // Listens only once AddComponent has returned, so changes starts empty and holds nothing
        // announced during creation.
        onChange = onboarding->ListenOnPropertyChanged([this](const std::string& name) { changes.push_back(name); });
    }
    // The default of -1 tells a key without a stored value from a stored 0. A finished onboarding
    // reads 0 for OnboardingInProgress, while a step that was not recorded reads -1.
    int Pref(const std::string& key) { return world.GetPrefs().GetInt(key, -1); }
};

// Asks for a later step when nothing has been started. The current step already reads as the first
// one before any start, so the request is refused without an announcement and without a move.
TEST_F(OnboardingTest, AStepOutOfOrderIsIgnored) {
    onboarding->StartOnboardingUxIfAvailable(OStep::SmartMatchPlayTurn);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchStartNewGame);
}

TEST_F(OnboardingTest, TheFirstStartSetsInProgressRecordsNothingAndReportsStepOne) {
    EXPECT_TRUE(onboarding->IsComplete()) << "a fresh install needs no onboarding";
    onboarding->StartOnboarding();
    EXPECT_EQ(Pref("OnboardingInProgress"), 1);
    EXPECT_EQ(Pref("SmartMatchStartNewGameKey"), -1);
    EXPECT_EQ(changes, std::vector<std::string>{"OnboardingStartNextStep"});
    // An assertion that stops the test, because the lines below index events[0], which an empty
    // log does not have.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Step, 1);
    EXPECT_EQ(events[0].SubStep, 1);
    EXPECT_EQ(events[0].FtueType, "Onboarding");
    EXPECT_FALSE(events[0].FtueComplete);
}

TEST_F(OnboardingTest, AfterNineteenStepsTheLastCompletesTheOnboarding) {
    onboarding->StartOnboarding();
    // Begins at 2 because StartOnboarding has already begun step 1. Each call has to name the next
    // step in order, so the eighteen calls from 2 to 19 must run upwards without a gap.
    for (int step = 2; step <= 19; ++step) onboarding->StartOnboardingUxIfAvailable(static_cast<OStep>(step));
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::RecommendedGamesPlayTurn);
    // True as soon as the nineteenth step is the current one, before OnboardingCompleted is asked
    // for.
    EXPECT_TRUE(onboarding->ShouldCompleteOnboarding());
    onboarding->StartOnboardingUxIfAvailable(OStep::OnboardingCompleted);
    EXPECT_EQ(Pref("OnboardingInProgress"), 0);
    EXPECT_EQ(Pref("NeedsOnboarding"), 0);
    EXPECT_EQ(Pref("RecommendedGamesPlayTurnKey"), -1);
    EXPECT_EQ(changes.back(), "OnboardingCompleted");
    EXPECT_TRUE(events.back().FtueComplete);
    // The closing event carries step 0, not 19 or 20, so a listener recognises the end by
    // FtueComplete and not by the step number.
    EXPECT_EQ(events.back().Step, 0);
}

TEST_F(OnboardingTest, RewindingGoesBackOneStepAndAtTheFirstRecordsNothing) {
    onboarding->StartOnboarding();
    // The current step is the first one, so there is nothing to go back to, yet the rewind is
    // still announced: one change from the start and one from here make two.
    onboarding->RewindOnboardingUxIfAvailable(OStep::SmartMatchStartNewGame);
    EXPECT_EQ(changes.size(), 2u) << "announced even at the first step";
    onboarding->StartOnboardingUxIfAvailable(OStep::SmartMatchShowStartGameOverlay);
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchShowStartGameOverlay);
    // A rewind must name the current step. This one names another step, so the position stays at
    // the second step.
    onboarding->RewindOnboardingUxIfAvailable(OStep::SmartMatchPlayTurn);
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchShowStartGameOverlay) << "not the current step";
    onboarding->RewindOnboardingUxIfAvailable(OStep::SmartMatchShowStartGameOverlay);
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchStartNewGame);
    // The rewind raises an event of its own, which reports the step gone back to (1), not the step
    // that was left (2).
    EXPECT_EQ(events.back().Step, 1);
}

// The first visits of the goals and the arenas announce their prompt until
// the visit is stored; the inactive indicator shows only at the current step
// of an introduction in progress and while that step is left showable; the
// indicator's wait (of no seconds) calls back on the next frame.
TEST_F(OnboardingTest, FirstVisitsPromptOnceAndTheInactiveIndicatorFollowsTheCurrentStep) {
    // The order of these two calls is the order expected in changes.
    onboarding->ShowGoalsPromptIfFirstOpen();
    onboarding->ShowArenasPromptIfFirstOpen();
    EXPECT_EQ(changes, (std::vector<std::string>{"OnboardingGoalsFirstOpen", "OnboardingArenaFirstOpen"}));
    // The setters are static and write to the prefs, so the manager, which already exists, must
    // look the visit up again at the next call and not keep its earlier answer.
    OnboardingManager::SetGoalsVisited(true);
    OnboardingManager::SetArenasVisited(true);
    EXPECT_EQ(Pref("GoalsVisited"), 1);
    onboarding->ShowGoalsPromptIfFirstOpen();
    onboarding->ShowArenasPromptIfFirstOpen();
    EXPECT_EQ(changes.size(), 2u) << "visited: no prompt";

    EXPECT_FALSE(onboarding->ShouldShowInactiveIndicator(OStep::SmartMatchStartNewGame)) << "not in progress";
    onboarding->StartOnboarding();
    EXPECT_TRUE(onboarding->ShouldShowInactiveIndicator(OStep::SmartMatchStartNewGame));
    EXPECT_FALSE(onboarding->ShouldShowInactiveIndicator(OStep::SmartMatchPlayTurn)) << "not the current step";
    onboarding->MakeInactiveIndicatorShowable(false, OStep::SmartMatchStartNewGame);
    EXPECT_FALSE(onboarding->ShouldShowInactiveIndicator(OStep::SmartMatchStartNewGame));
    onboarding->MakeInactiveIndicatorShowable(true, OStep::SmartMatchStartNewGame);
    EXPECT_TRUE(onboarding->ShouldShowInactiveIndicator(OStep::SmartMatchStartNewGame));

    // Moves on to the second step first, so that the clearing below has progress to undo.
    onboarding->StartOnboardingUxIfAvailable(OStep::SmartMatchShowStartGameOverlay);
    onboarding->ClearOnboardStepState();
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchStartNewGame);
    EXPECT_EQ(Pref("OnboardingInProgress"), 1) << "clearing the steps keeps the introduction going";

    int shown = 0;
    // The callback must not run inside the call itself, hence the check for 0 before a frame is
    // stepped. It captures a local by reference, so the frames that run it have to be stepped
    // before the test returns.
    OnboardingManager::ShowInactiveIndicator([&shown] { ++shown; });
    EXPECT_EQ(shown, 0);
    Step(2);
    EXPECT_EQ(shown, 1);
}

// Puts the manager at four steps by recording the steps before them as complete, and compares the
// colour and two switches at each. The switches that depend only on the introduction being in
// progress are checked beside them.
TEST_F(OnboardingTest, TheDialogColourAndTheSwitchesFollowTheStep) {
    struct Row {
        // The last step recorded as complete; the current step is the one after it, so 5 puts the
        // manager at step 6.
        int completedThrough;
        Engine::Color color;
        bool backDisabled;
        bool buddiesDisabled;
    };
    const Row rows[] = {
        {5, Engine::Color::White(), false, true},            // at 6, TurnsModuleInstruction
        {12, Engine::Color::Clear(), false, true},           // at 13, EotoPlayTurn
        {7, Engine::Color::White(), true, false},            // at 8, BuddiesGameInstruction
        {14, Engine::Color{1, 1, 1, 0.7f}, false, true},     // at 15
    };
    // Written straight to the prefs, so the rows are in progress without a call to
    // StartOnboarding. Setting it to 0 below turns the same switches round on the same manager.
    world.GetPrefs().SetInt("OnboardingInProgress", 1);
    for (const Row& row : rows) {
        // The rows do not go upwards. Without the clearing, the twelve steps completed for the
        // second row would still count when the third row wants only seven.
        onboarding->ClearOnboardStepState();
        for (int step = 1; step <= row.completedThrough; ++step)
            onboarding->RecordOnboardStepState(static_cast<OStep>(step), OnboardingManager::OnboardingStepState::Complete);
        EXPECT_EQ(onboarding->DialogBackgroundColor(), row.color) << row.completedThrough;
        EXPECT_EQ(onboarding->ShouldDisableBackButtonInGameboard(), row.backDisabled) << row.completedThrough;
        EXPECT_EQ(onboarding->IsBuddiesNavDisabled(), row.buddiesDisabled) << row.completedThrough;
        EXPECT_TRUE(onboarding->HideMainLobbyCarousel());
    }
    // Checked at the last row's step, 15, with the introduction still in progress.
    EXPECT_TRUE(onboarding->IsHomeNavDisabled() == false);
    world.GetPrefs().SetInt("OnboardingInProgress", 0);
    EXPECT_TRUE(onboarding->ShouldShowEotoOverlay());
    EXPECT_TRUE(onboarding->ShouldShowNewGamebutton());
    EXPECT_FALSE(onboarding->HideMainLobbyCarousel());
    EXPECT_EQ(OnboardingManager::KeyForOnboardingStep(OStep::EotoNextGamesInstruction), "EotoNextGamesInstruction");
    EXPECT_EQ(OnboardingManager::KeyForOnboardingStep(OStep::NotStarted), "");
}

// A view finds each switch and command by its name, as its bindings do.
TEST_F(OnboardingTest, TheSwitchesAndCommandsAreReachedByName) {
    const Engine::TypeInfo& type = OnboardingManager::StaticType();
    // Returns false for a name that is not found, after noting the failure, so the loops go on to
    // the other names. The check is an EXPECT because a gtest ASSERT cannot be used in a function
    // that returns a value.
    auto read = [&](const char* name) {
        const auto* property = type.FindProperty(name);
        EXPECT_NE(property, nullptr) << name;
        return property ? property->Get(*onboarding).As<bool>() : false;
    };
    // These read false before the start and true while the introduction is in progress.
    const char* inProgress[] = {"HideFilterControlsInBuddies", "ShouldDisableNewGameOverlayButtons",
                                "ShouldFaceBookBuddiesBePrioritized", "ShouldHaveTwoSuggestedUsersInFrontInRecommendedGames",
                                "DisableHomeAnimation", "IsGoalsNavDisabled", "IsClashNavDisabled", "IsStoreNavDisabled",
                                "IsHeaderDisabled", "HideMainLobbyCarousel", "IsBuddiesNavDisabled",
                                "ShouldDisableBackButtonInGameboard"};
    // The opposite group, true before the start. ShouldShowEotoOverlay and IsComplete are read
    // only then; the second pass below leaves them out.
    const char* notInProgress[] = {"ShouldBuddiesLoad", "IsPlayerProfileTapEnabled", "ShouldShowRematchCell",
                                   "ShouldShowForfeitInPvp", "ShouldShowEotoOverlay", "OnboardingFirstRun", "IsComplete"};
    for (const char* name : inProgress) EXPECT_FALSE(read(name)) << name << " before the start";
    for (const char* name : notInProgress) EXPECT_TRUE(read(name)) << name << " before the start";
    // Methods are looked up by name and number of arguments, so a changed signature fails here as
    // well as a changed name.
    const auto* start = type.FindMethod("StartOnboarding", 0);
    ASSERT_NE(start, nullptr);
    start->Invoke(*onboarding);
    EXPECT_EQ(Pref("OnboardingInProgress"), 1);
    for (const char* name : inProgress) EXPECT_TRUE(read(name)) << name << " in progress";
    for (const char* name : {"ShouldBuddiesLoad", "IsPlayerProfileTapEnabled", "ShouldShowRematchCell",
                             "ShouldShowForfeitInPvp", "OnboardingFirstRun"})
        EXPECT_FALSE(read(name)) << name << " in progress";
    const auto* next = type.FindMethod("StartOnboardingUxIfAvailable", 1);
    ASSERT_NE(next, nullptr);
    // An enum argument travels as an int32_t inside a Value, and the invoked method has to turn it
    // back into the step.
    const Engine::Value step[] = {Engine::Value(static_cast<int32_t>(OStep::SmartMatchShowStartGameOverlay))};
    next->Invoke(*onboarding, step);
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchShowStartGameOverlay);
    // Drops the announcements of the two steps above, so the tap can be compared with a list of
    // exactly one name.
    changes.clear();
    const auto* tap = type.FindMethod("TapNextInDialog", 0);
    ASSERT_NE(tap, nullptr);
    tap->Invoke(*onboarding);
    EXPECT_EQ(changes, std::vector<std::string>{"OnboardingDialogButtonTap"});
}

}  // namespace

namespace {

using namespace TutorialTests;
using Zidavo::Client::OnboardingManager;
using OStep = OnboardingManager::OnboardingStep;

// Drives the manager by text through the registry, without handing it over: the commands must
// reach the manager SetUp created. The steps go 1, 2, back to 1, and then complete ends the
// introduction directly from step 1.
TEST_F(OnboardingTest, TheDeveloperCommandMovesTheStepsAndReports) {
    auto& commands = Duvevoze::Common::CommandRegistry::Instance();
    EXPECT_TRUE(commands.Execute("onboarding start"));
    EXPECT_EQ(Pref("OnboardingInProgress"), 1);
    EXPECT_TRUE(commands.Execute("onboarding next"));
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchShowStartGameOverlay);
    EXPECT_TRUE(commands.Execute("onboarding back"));
    EXPECT_EQ(onboarding->CurrentOnboardingStep(), OStep::SmartMatchStartNewGame);
    EXPECT_TRUE(commands.Execute("onboarding complete"));
    EXPECT_EQ(Pref("OnboardingInProgress"), 0);
    // The bare word without an argument is accepted too, even after completion.
    EXPECT_TRUE(commands.Execute("onboarding"));
}

}  // namespace
