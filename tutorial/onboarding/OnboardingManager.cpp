/*
 * Keeps a player's place in a fixed sequence of introduction steps and tells the screens what to
 * show at each. Progress lives in the player preferences as one key per step, and the current step
 * is worked out from them on demand instead of being stored. Commands move it one place forward or
 * back and raise a property name, which screens can listen for and which this class turns into an
 * FtueEvent. The view switches are computed from the in-progress flag and the current step. Order
 * matters throughout: a step is recorded before its change is announced.
 */
#include "tutorial/onboarding/OnboardingManager.h"

#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "records/events/LessonEvents.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Step = OnboardingManager::OnboardingStep;

namespace {

// Set in OnCreated and cleared in OnTeardown. Moves between steps and the inactive indicator do
// nothing while it is null.
OnboardingManager* g_onboarding = nullptr;

std::shared_ptr<Duvevoze::Common::ILogger> OnboardingLog() { return Duvevoze::Common::LogManager::GetLogger("OnboardingManager"); }

// Null when there is no current world, which Stored and Store both allow for.
Engine::PlayerPrefs* OnboardingPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

// Missing preferences and an empty key both read as 0, so an unknown step looks incomplete and a
// flag looks unset.
int Stored(const std::string& key) {
    auto* prefs = OnboardingPrefs();
    return prefs && !key.empty() ? prefs->GetInt(key, 0) : 0;
}

// A write with no preferences or an empty key is dropped silently.
void Store(const std::string& key, int value) {
    if (auto* prefs = OnboardingPrefs(); prefs && !key.empty()) prefs->SetInt(key, value);
}

// Ties a step to its printed name and to the preference key that holds its progress.
struct StepRow {
    Step Value;
    const char* Name;
    const char* Key;
};

// Row order is the order of the introduction: the current step, the step before and the rewind all
// follow it. The keys are what saved progress is found under, so changing one makes that step read
// as not done for existing players. Two of them equal the step's name without the "Key" ending and
// have to stay that way.
constexpr StepRow kSteps[] = {
    {Step::SmartMatchStartNewGame, "SmartMatchStartNewGame", "SmartMatchStartNewGameKey"},
    {Step::SmartMatchShowStartGameOverlay, "SmartMatchShowStartGameOverlay", "SmartMatchShowStartGameOverlayKey"},
    {Step::SmartMatchPlayTurn, "SmartMatchPlayTurn", "SmartMatchPlayTurnKey"},
    {Step::SmartMatchGuideBuddyTurn, "SmartMatchGuideBuddyTurn", "SmartMatchGuideBuddyTurnKey"},
    {Step::SmartMatchGuidePlayerToLobby, "SmartMatchGuidePlayerToLobby", "SmartMatchGuidePlayerToLobbyKey"},
    {Step::TurnsModuleInstruction, "TurnsModuleInstruction", "TurnsModuleInstructionKey"},
    {Step::BuddiesGameTapBuddies, "BuddiesGameTapBuddies", "BuddiesGameTapBuddiesKey"},
    {Step::BuddiesGameInstruction, "BuddiesGameInstruction", "BuddiesGameInstructionKey"},
    {Step::BuddiesGamePlayTurn, "BuddiesGamePlayTurn", "BuddiesGamePlayTurnKey"},
    {Step::EotoNextGamesInstruction, "EotoNextGamesInstruction", "EotoNextGamesInstruction"},
    {Step::EotoNewGameInstruction, "EotoNewGameInstruction", "EotoNewGameInstruction"},
    {Step::EotoSmartMatch, "EotoSmartMatch", "EotoSmartMatchKey"},
    {Step::EotoPlayTurn, "EotoPlayTurn", "EotoPlayTurnKey"},
    {Step::RecommendedGamesInstruction, "RecommendedGamesInstruction", "RecommendedGamesInstructionKey"},
    {Step::RecommendedGamesAnimateIn, "RecommendedGamesAnimateIn", "RecommendedGamesAnimateInKey"},
    {Step::RecommendedGamesPassCard, "RecommendedGamesPassCard", "RecommendedGamesPassCardKey"},
    {Step::RecommendedGamesDismissCard, "RecommendedGamesDismissCard", "RecommendedGamesDismissCardKey"},
    {Step::RecommendedGamesPlayCard, "RecommendedGamesPlayCard", "RecommendedGamesPlayCardKey"},
    {Step::RecommendedGamesPlayTurn, "RecommendedGamesPlayTurn", "RecommendedGamesPlayTurnKey"},
    {Step::OnboardingCompleted, "OnboardingCompleted", "OnboardingCompletedKey"},
};

// Null for a step without a row, such as NotStarted.
const StepRow* RowOf(Step step) {
    for (const auto& row : kSteps)
        if (row.Value == step) return &row;
    return nullptr;
}

}  // namespace

void OnboardingManager::Describe(Engine::ClassBuilder<OnboardingManager>& c) {
    using M = OnboardingManager;
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
    // The introduction's screens bind the switches and call the commands by name.
    const auto inProgress = [](M&) { return OnboardingInProgress(); };
    // These two getters serve a whole list of names, so the switches below flip together with the
    // in-progress flag, whatever the current step is.
    const auto notInProgress = [](M&) { return !OnboardingInProgress(); };
    for (const char* name : {"HideFilterControlsInBuddies", "ShouldDisableNewGameOverlayButtons",
                             "ShouldFaceBookBuddiesBePrioritized", "ShouldHaveTwoSuggestedUsersInFrontInRecommendedGames",
                             "DisableHomeAnimation", "IsGoalsNavDisabled", "IsClashNavDisabled", "IsStoreNavDisabled",
                             "IsHeaderDisabled"})
        c.Property(name, inProgress);
    for (const char* name : {"ShouldBuddiesLoad", "IsPlayerProfileTapEnabled", "ShouldShowRematchCell", "ShouldShowForfeitInPvp"})
        c.Property(name, notInProgress);
    // From here on the switches have getters of their own, as they depend on the current step or
    // on other state.
    c.Property("HideMainLobbyCarousel", &M::HideMainLobbyCarousel)
        .Property("OnboardingNextButtonOverlay", &M::OnboardingNextButtonOverlay)
        .Property("ShouldDisableEotoCell", &M::ShouldDisableEotoCell)
        .Property("ShowEotoInactivePrompt", &M::ShowEotoInactivePrompt)
        .Property("HideEotoNewGame", &M::HideEotoNewGame)
        .Property("OnboardingBehindRollPopupOverlayActive", &M::OnboardingBehindRollPopupOverlayActive)
        .Property("UseOnboardingRecommendedGamesDeck", &M::UseOnboardingRecommendedGamesDeck)
        .Property("ShouldCompleteSmartMatchPvpGameboard", &M::ShouldCompleteSmartMatchPvpGameboard)
        .Property("ShouldCompleteBuddiesPvpGameboard", &M::ShouldCompleteBuddiesPvpGameboard)
        .Property("ShouldShowPvpOnboardingOverlay", &M::ShouldShowPvpOnboardingOverlay)
        .Property("ShouldShowEotoOverlay", &M::ShouldShowEotoOverlay)
        .Property("ShouldShowNewGamebutton", &M::ShouldShowNewGamebutton)
        .Property("ShouldDisableBackButtonInGameboard", &M::ShouldDisableBackButtonInGameboard)
        .Property("IsBuddiesNavDisabled", &M::IsBuddiesNavDisabled)
        .Property("IsHomeNavDisabled", &M::IsHomeNavDisabled)
        .Property("ShouldCompleteOnboarding", &M::ShouldCompleteOnboarding)
        .Property("DialogBackgroundColor", &M::DialogBackgroundColor)
        .Property("CurrentOnboardingStep", &M::CurrentOnboardingStep)
        .Property("IsComplete", &M::IsComplete)
        .Property("OnboardingFirstRun", &M::OnboardingFirstRun)
        .Property("OnboardingInProgress", [](M&) { return OnboardingInProgress(); },
                  [](M&, bool value) { SetOnboardingInProgress(value); })
        .Property("NeedsOnboarding", [](M&) { return NeedsOnboarding(); }, [](M&, bool value) { SetNeedsOnboarding(value); })
        .Property("GoalsVisited", [](M&) { return GoalsVisited(); }, [](M&, bool value) { SetGoalsVisited(value); })
        .Property("ArenasVisited", [](M&) { return ArenasVisited(); }, [](M&, bool value) { SetArenasVisited(value); })
        .Method("StartOnboarding", &M::StartOnboarding)
        .Method("StartOnboardingUxIfAvailable", [](M& self, Step step) { self.StartOnboardingUxIfAvailable(step); })
        .Method("RewindOnboardingUxIfAvailable", [](M& self, Step step) { self.RewindOnboardingUxIfAvailable(step); })
        .Method("CompleteOnboarding", &M::CompleteOnboarding)
        .Method("ClearOnboardStepState", &M::ClearOnboardStepState)
        .Method("ShowGoalsPromptIfFirstOpen", &M::ShowGoalsPromptIfFirstOpen)
        .Method("ShowArenasPromptIfFirstOpen", &M::ShowArenasPromptIfFirstOpen)
        .Method("TapNextInDialog", &M::TapNextInDialog)
        .Method("MakeInactiveIndicatorShowable", &M::MakeInactiveIndicatorShowable)
        .Method("ShouldShowInactiveIndicator", &M::ShouldShowInactiveIndicator);
}

OnboardingManager* OnboardingManager::Instance() { return g_onboarding; }

void OnboardingManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<OnboardingManager>(*this);
    // The latest instance created becomes the one that static callers reach.
    g_onboarding = this;
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    // The class listens to its own notifications, so a command has just to raise a name and the
    // event follows from OnOwnPropertyChanged.
    _ownChanges = ListenOnPropertyChanged([this](const std::string& name) { OnOwnPropertyChanged(name); });
}

void OnboardingManager::OnTeardown() {
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    // Cleared only if it still points here, so tearing down an old instance does not cut off a
    // newer one.
    if (g_onboarding == this) g_onboarding = nullptr;
    CommonServiceFactory::Unregister<OnboardingManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

// ---- steps ----

const std::vector<Step>& OnboardingManager::OnboardingSteps() {
    // Built on the first call and kept, in table order, so callers can hold the reference.
    static const std::vector<Step> steps = [] {
        std::vector<Step> list;
        for (const auto& row : kSteps) list.push_back(row.Value);
        return list;
    }();
    return steps;
}

std::string OnboardingManager::KeyForOnboardingStep(Step step) {
    const StepRow* row = RowOf(step);
    // The empty key is understood by Stored, Store and RecordOnboardStepState as "nothing to read
    // or write".
    return row ? row->Key : "";
}

const char* OnboardingManager::StepName(Step step) {
    const StepRow* row = RowOf(step);
    return row ? row->Name : "NotStarted";
}

OnboardingManager::OnboardingStepState OnboardingManager::OnboardStepState(Step step) const {
    // Just 1 counts as complete, which is the value RecordOnboardStepState writes for it.
    return Stored(KeyForOnboardingStep(step)) == 1 ? OnboardingStepState::Complete : OnboardingStepState::Incomplete;
}

Step OnboardingManager::CurrentOnboardingStep() const {
    // The first step whose key is 0 is the current one. With the first three rows stored as 1,
    // that is SmartMatchGuideBuddyTurn. Later keys don't matter while an earlier one is 0, which
    // is what makes rewinding by one key work.
    for (Step step : OnboardingSteps())
        if (Stored(KeyForOnboardingStep(step)) == 0) return step;
    return Step::OnboardingCompleted;
}

Step OnboardingManager::OnboardingStepBeforeStep(Step step) const {
    const auto& steps = OnboardingSteps();
    // Starts at 1 because the first step has nothing before it. That step, like one not in the
    // table, falls through to SmartMatchStartNewGame, so the first step counts as its own
    // predecessor; StartOnboardingUxIfAvailable needs this to let the introduction begin.
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (steps[i] == step) return steps[i - 1];
    return Step::SmartMatchStartNewGame;
}

bool OnboardingManager::ShouldShowInactiveIndicator(Step step) {
    // Filled on first use with the indicator allowed for each listed step.
    // MakeInactiveIndicatorShowable fills it the same way, so either may be called first.
    if (_inactiveIndicatorOnboardingStepsDict.empty())
        for (Step listed : OnboardingSteps()) _inactiveIndicatorOnboardingStepsDict[listed] = true;
    auto it = _inactiveIndicatorOnboardingStepsDict.find(step);
    // The indicator belongs to the step in progress: asking about an earlier or later one gives
    // false even if it is marked showable.
    return OnboardingInProgress() && CurrentOnboardingStep() == step && it != _inactiveIndicatorOnboardingStepsDict.end() &&
           it->second;
}

void OnboardingManager::MakeInactiveIndicatorShowable(bool showable, Step step) {
    // Without the fill the lookup below would find nothing and the caller's choice would be lost.
    if (_inactiveIndicatorOnboardingStepsDict.empty())
        for (Step listed : OnboardingSteps()) _inactiveIndicatorOnboardingStepsDict[listed] = true;
    auto it = _inactiveIndicatorOnboardingStepsDict.find(step);
    if (it != _inactiveIndicatorOnboardingStepsDict.end()) it->second = showable;
}

void OnboardingManager::ShowInactiveIndicator(std::function<void()> show) {
    if (!g_onboarding) return;
    // The callback goes in as a parameter, not a capture: parameters are kept in the coroutine's
    // frame, whereas captures live in the lambda object, which is gone once this statement ends.
    g_onboarding->StartRoutine([](std::function<void()> callback) -> Engine::Routine {
        Engine::World* world = Engine::World::Current();
        const double started = world ? world->GetTime().Time() : 0.0;
        // One frame passes before touches are counted, so the test starts with a later frame's
        // input.
        co_await Engine::WaitFrame();
        // Waits while nothing touches the screen and the time limit hasn't run out. A touch, the
        // limit or the loss of the world ends the wait, and the callback runs in each of these
        // cases.
        co_await Engine::WaitWhile([started] {
            Engine::World* w = Engine::World::Current();
            return w && w->GetInput().TouchCount() == 0 && w->GetTime().Time() - started < MaxWaitTimeInSeconds;
        });
        if (callback) callback();
    }(std::move(show)));
}

// ---- preferences ----

bool OnboardingManager::OnboardingInProgress() { return Stored("OnboardingInProgress") == 1; }
// The setters in this group write the preference and raise no notification, so a bound screen
// doesn't learn of a change from them.
void OnboardingManager::SetOnboardingInProgress(bool value) { Store("OnboardingInProgress", value ? 1 : 0); }
bool OnboardingManager::NeedsOnboarding() { return Stored("NeedsOnboarding") == 1; }
void OnboardingManager::SetNeedsOnboarding(bool value) { Store("NeedsOnboarding", value ? 1 : 0); }
bool OnboardingManager::GoalsVisited() { return Stored("GoalsVisited") == 1; }
void OnboardingManager::SetGoalsVisited(bool value) { Store("GoalsVisited", value ? 1 : 0); }
bool OnboardingManager::ArenasVisited() { return Stored("ArenasVisited") == 1; }
void OnboardingManager::SetArenasVisited(bool value) { Store("ArenasVisited", value ? 1 : 0); }

// ---- commands ----

void OnboardingManager::StartOnboarding() { StartOnboardingUxIfAvailable(Step::SmartMatchStartNewGame); }

void OnboardingManager::StartOnboardingUxIfAvailable(Step step) {
    if (!g_onboarding) return;
    const Step current = CurrentOnboardingStep();
    // The current step is complete only when no step is left open, and then there is nothing to
    // start.
    if (OnboardStepState(current) == OnboardingStepState::Complete) return;
    // A step can start only from the one directly before it, so repeated or out-of-order calls are
    // ignored. From SmartMatchPlayTurn, asking for SmartMatchGuideBuddyTurn passes; asking again
    // fails, because the current step has moved on by then.
    if (current != OnboardingStepBeforeStep(step)) return;
    if (step == Step::SmartMatchStartNewGame) {
        // Starting the first step records no completion: it is already current, and raising the
        // flag is what sets the introduction going.
        SetOnboardingInProgress(true);
    } else {
        // Reaching the last step ends the introduction at once, without marking the step before it
        // as complete.
        if (step == Step::OnboardingCompleted && OnboardingInProgress()) return DismissOnboardingUponCompletion();
        if (!OnboardingInProgress()) return;
        // Completing the current step is what makes `step` current, since CurrentOnboardingStep
        // picks the first open key.
        RecordOnboardStepState(current, OnboardingStepState::Complete);
    }
    // Raised after the record is written, because OnOwnPropertyChanged reads the current step
    // again to report it.
    RaisePropertyChanged(OnboardingStartNextStep);
}

void OnboardingManager::RewindOnboardingUxIfAvailable(Step step) {
    if (!g_onboarding) return;
    const Step current = CurrentOnboardingStep();
    // `step` has to be the current one, so a late call from a screen the player has already left
    // changes nothing.
    if (OnboardStepState(current) == OnboardingStepState::Complete || !OnboardingInProgress() || step != current) return;
    // Reopening the step before makes it current: at SmartMatchPlayTurn, clearing
    // SmartMatchShowStartGameOverlay moves back there. The first step has nothing to reopen and is
    // just announced again.
    if (step != Step::SmartMatchStartNewGame)
        RecordOnboardStepState(OnboardingStepBeforeStep(step), OnboardingStepState::Incomplete);
    RaisePropertyChanged(OnboardingStartNextStep);
}

void OnboardingManager::CompleteOnboarding() { DismissOnboardingUponCompletion(); }

void OnboardingManager::DismissOnboardingUponCompletion() {
    // Both flags are cleared before the announcement, so listeners already see the introduction as
    // over. The step keys keep their values.
    SetOnboardingInProgress(false);
    SetNeedsOnboarding(false);
    RaisePropertyChanged(OnboardingCompletedName);
}

void OnboardingManager::RecordOnboardStepState(Step step, OnboardingStepState state) {
    const std::string key = KeyForOnboardingStep(step);
    // Steps without a row have no key and nothing to record.
    if (key.empty()) return;
    Store(key, state == OnboardingStepState::Complete ? 1 : 0);
}

void OnboardingManager::ClearOnboardStepState() {
    // Reopens the steps but leaves the in-progress and needs-onboarding flags alone, and announces
    // nothing.
    for (Step step : OnboardingSteps()) Store(KeyForOnboardingStep(step), 0);
}

void OnboardingManager::ShowGoalsPromptIfFirstOpen() {
    // Reads the flag without setting it, so the prompt is raised on each call until GoalsVisited
    // is set. The arenas prompt works the same way with its own flag.
    if (!GoalsVisited()) RaisePropertyChanged(OnboardingGoalsFirstOpen);
}

void OnboardingManager::ShowArenasPromptIfFirstOpen() {
    if (!ArenasVisited()) RaisePropertyChanged(OnboardingArenaFirstOpen);
}

void OnboardingManager::TapNextInDialog() { RaisePropertyChanged(OnboardingDialogButtonTap); }

// Turns two of this class's own notifications into events: a step change carries the step's
// number, a completion just the complete mark. Other names, such as the dialog's next button,
// return without raising anything.
void OnboardingManager::OnOwnPropertyChanged(const std::string& name) {
    Duvevoze::Common::FtueEvent e;
    e.FtueType = Duvevoze::Common::FtueEvent::FtueNameOnboarding;
    if (name == OnboardingStartNextStep) {
        // Sends the enum's number, so renumbering the steps changes what is reported.
        e.Step = static_cast<int32_t>(CurrentOnboardingStep());
        e.SubStep = 1;
    } else if (name == OnboardingCompletedName) {
        e.FtueComplete = true;
    } else {
        return;
    }
    Duvevoze::Client::Services::DomainEvents::Raise(e);
}

// ---- view switches ----

bool OnboardingManager::At(std::initializer_list<Step> steps) const {
    // Read once before the loop, as working it out means going through the stored keys.
    const Step current = CurrentOnboardingStep();
    for (Step step : steps)
        if (step == current) return true;
    return false;
}

bool OnboardingManager::HideMainLobbyCarousel() const { return !At({Step::OnboardingCompleted}) && OnboardingInProgress(); }
bool OnboardingManager::OnboardingNextButtonOverlay() const {
    return OnboardingInProgress() && At({Step::RecommendedGamesInstruction});
}
// Covers the same two steps as OnboardingBehindRollPopupOverlayActive; ShowEotoInactivePrompt and
// HideEotoNewGame then split the pair between them.
bool OnboardingManager::ShouldDisableEotoCell() const {
    return OnboardingInProgress() && At({Step::EotoNewGameInstruction, Step::EotoNextGamesInstruction});
}
bool OnboardingManager::ShowEotoInactivePrompt() const { return OnboardingInProgress() && At({Step::EotoNewGameInstruction}); }
bool OnboardingManager::HideEotoNewGame() const { return OnboardingInProgress() && At({Step::EotoNextGamesInstruction}); }
bool OnboardingManager::OnboardingBehindRollPopupOverlayActive() const {
    return OnboardingInProgress() && At({Step::EotoNextGamesInstruction, Step::EotoNewGameInstruction});
}
bool OnboardingManager::UseOnboardingRecommendedGamesDeck() const {
    return OnboardingInProgress() && At({Step::RecommendedGamesInstruction, Step::RecommendedGamesPassCard,
                                         Step::RecommendedGamesDismissCard, Step::RecommendedGamesPlayCard});
}
bool OnboardingManager::ShouldCompleteSmartMatchPvpGameboard() const {
    return OnboardingInProgress() && At({Step::SmartMatchGuidePlayerToLobby});
}
bool OnboardingManager::ShouldCompleteBuddiesPvpGameboard() const {
    return OnboardingInProgress() && At({Step::BuddiesGameInstruction});
}
bool OnboardingManager::ShouldShowPvpOnboardingOverlay() const {
    return OnboardingInProgress() && At({Step::SmartMatchGuideBuddyTurn, Step::SmartMatchGuidePlayerToLobby});
}
// Phrased as an exception: the overlay shows outside the introduction and is held back during
// three of the smart-match steps.
bool OnboardingManager::ShouldShowEotoOverlay() const {
    return !OnboardingInProgress() ||
           !At({Step::SmartMatchPlayTurn, Step::SmartMatchGuideBuddyTurn, Step::SmartMatchGuidePlayerToLobby});
}
// Outside the introduction the button shows whatever the stored steps say; during it, just up to
// the start-game overlay.
bool OnboardingManager::ShouldShowNewGamebutton() const {
    return !OnboardingInProgress() ||
           At({Step::NotStarted, Step::SmartMatchStartNewGame, Step::SmartMatchShowStartGameOverlay});
}
bool OnboardingManager::ShouldDisableBackButtonInGameboard() const {
    const int current = static_cast<int>(CurrentOnboardingStep());
    // These are the enum's underlying numbers, so inserting or renumbering a step means going over
    // this list, the one in IsBuddiesNavDisabled and the ranges in DialogBackgroundColor.
    for (int step : {1, 2, 3, 4, 8, 9, 10, 11, 12})
        if (step == current) return OnboardingInProgress();
    return false;
}
bool OnboardingManager::IsBuddiesNavDisabled() const {
    const int current = static_cast<int>(CurrentOnboardingStep());
    // The list works the other way round from the one above: the numbers named here keep the
    // navigation usable, and other steps disable it while the introduction runs.
    for (int step : {4, 7, 8, 9, 20})
        if (step == current) return false;
    return OnboardingInProgress();
}
bool OnboardingManager::IsHomeNavDisabled() const { return OnboardingInProgress() && At({Step::BuddiesGameInstruction}); }
bool OnboardingManager::ShouldCompleteOnboarding() const {
    return OnboardingInProgress() && At({Step::RecommendedGamesPlayTurn});
}

// Depends on the step number alone, not on the in-progress flag. Step 3 gives a clear background
// and step 15 white at 0.7 opacity, while 1, 6 and 20 fall outside the ranges and give plain
// white.
Engine::Color OnboardingManager::DialogBackgroundColor() const {
    const int current = static_cast<int>(CurrentOnboardingStep());
    if ((current >= 2 && current <= 5) || (current >= 10 && current <= 13)) return Engine::Color::Clear();
    if (current >= 14 && current <= 19) return {1.0f, 1.0f, 1.0f, 0.7f};
    return Engine::Color::White();
}

// ---- developer commands ----

void OnboardingManager::Report() {
    // The three-way status tests the in-progress flag first; "not running" means IsComplete holds,
    // and "waiting" means neither does.
    LoggerExtensions::Info(*OnboardingLog(), "Onboarding step {0} {1}, {2}", static_cast<int>(CurrentOnboardingStep()),
                           std::string(StepName(CurrentOnboardingStep())),
                           std::string(OnboardingInProgress() ? "in progress" : IsComplete() ? "not running" : "waiting"));
    LoggerExtensions::Info(*OnboardingLog(), "Flags: in progress {0}, needs onboarding {1}, goals visited {2}, arenas visited {3}",
                           OnboardingInProgress() ? "yes" : "no", NeedsOnboarding() ? "yes" : "no",
                           GoalsVisited() ? "yes" : "no", ArenasVisited() ? "yes" : "no");
    std::string on;
    const std::pair<const char*, bool> switches[] = {
        {"HideMainLobbyCarousel", HideMainLobbyCarousel()},
        {"ShouldShowNewGamebutton", ShouldShowNewGamebutton()},
        {"ShouldShowEotoOverlay", ShouldShowEotoOverlay()},
        {"ShouldShowPvpOnboardingOverlay", ShouldShowPvpOnboardingOverlay()},
        {"ShouldDisableBackButtonInGameboard", ShouldDisableBackButtonInGameboard()},
        {"IsBuddiesNavDisabled", IsBuddiesNavDisabled()},
        {"IsHomeNavDisabled", IsHomeNavDisabled()},
        {"UseOnboardingRecommendedGamesDeck", UseOnboardingRecommendedGamesDeck()},
        {"ShouldCompleteOnboarding", ShouldCompleteOnboarding()},
    };
    // Joins the names of the switches that are on. With the introduction not in progress the line
    // reads "ShouldShowNewGamebutton, ShouldShowEotoOverlay", since those two are on by default
    // and the rest listed need the flag.
    for (const auto& [name, value] : switches)
        if (value) on += (on.empty() ? "" : ", ") + std::string(name);
    LoggerExtensions::Info(*OnboardingLog(), "Switches on: {0}", on.empty() ? std::string("none") : on);
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> OnboardingManager::Commands() {
    using Args = Duvevoze::Common::CommandHandlerAttribute::Args;
    // The handler captures `this`, so it must not outlive the object; OnTeardown unregisters the
    // commands first.
    return {{"onboarding", "the guided introduction's step, flags and switches; start|next|back|complete|clear",
             [this](Args args) {
                 // With no argument nothing is changed and the report alone is printed.
                 const std::string verb = args.empty() ? "" : args[0];
                 // Taken before acting: "next" asks for the following enum number, which relies on
                 // the numbers running in table order, and "back" passes the current step because
                 // the rewind accepts no other. Both are ignored while the introduction isn't in
                 // progress.
                 const Step current = CurrentOnboardingStep();
                 if (verb == "start") StartOnboarding();
                 else if (verb == "next") StartOnboardingUxIfAvailable(static_cast<Step>(static_cast<int>(current) + 1));
                 else if (verb == "back") RewindOnboardingUxIfAvailable(current);
                 else if (verb == "complete") CompleteOnboarding();
                 else if (verb == "clear") ClearOnboardStepState();
                 else if (!verb.empty())
                     return LoggerExtensions::Info(*OnboardingLog(), "Say \":onboarding\" or \":onboarding start|next|back|complete|clear\".");
                 // Runs after the command, so the printed step and flags are the resulting ones.
                 // An unknown word has already returned with the usage line.
                 Report();
             }}};
}

}  // namespace Zidavo::Client
