#pragma once
// The guided introduction: twenty steps in five stages (a first matched game,
// the games-list instruction, a game with a buddy, the end-of-turn overlay
// and the recommended-games deck, then completion). Each step's completion is
// a player preference; the current step is the first incomplete one. Steps
// advance and rewind one at a time, in order; each change is announced as a
// property change and as an FtueEvent. The view switches below depend on the
// current step; views read them and call the commands by name. A registered
// singleton; main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class OnboardingManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(OnboardingManager, PropertyNotifyingComponent)
public:
    enum class OnboardingStep {
        NotStarted = 0,
        SmartMatchStartNewGame = 1,
        SmartMatchShowStartGameOverlay = 2,
        SmartMatchPlayTurn = 3,
        SmartMatchGuideBuddyTurn = 4,
        SmartMatchGuidePlayerToLobby = 5,
        TurnsModuleInstruction = 6,
        BuddiesGameTapBuddies = 7,
        BuddiesGameInstruction = 8,
        BuddiesGamePlayTurn = 9,
        EotoNextGamesInstruction = 10,
        EotoNewGameInstruction = 11,
        EotoSmartMatch = 12,
        EotoPlayTurn = 13,
        RecommendedGamesInstruction = 14,
        RecommendedGamesAnimateIn = 15,
        RecommendedGamesPassCard = 16,
        RecommendedGamesDismissCard = 17,
        RecommendedGamesPlayCard = 18,
        RecommendedGamesPlayTurn = 19,
        OnboardingCompleted = 20,
    };
    enum class OnboardingStepState { Incomplete = 0, Complete = 1 };

    static constexpr const char* OnboardingStartNextStep = "OnboardingStartNextStep";
    static constexpr const char* OnboardingDialogButtonTap = "OnboardingDialogButtonTap";
    static constexpr const char* OnboardingCompletedName = "OnboardingCompleted";
    static constexpr const char* OnboardingGoalsFirstOpen = "OnboardingGoalsFirstOpen";
    static constexpr const char* OnboardingArenaFirstOpen = "OnboardingArenaFirstOpen";
    static constexpr double MaxWaitTimeInSeconds = 0.0;

    static void Describe(Engine::ClassBuilder<OnboardingManager>& c);
    static OnboardingManager* Instance();

    // Steps 1 to 20 in order.
    static const std::vector<OnboardingStep>& OnboardingSteps();
    static std::string KeyForOnboardingStep(OnboardingStep step);
    static const char* StepName(OnboardingStep step);

    OnboardingStep CurrentOnboardingStep() const;
    OnboardingStepState OnboardStepState(OnboardingStep step) const;
    OnboardingStep OnboardingStepBeforeStep(OnboardingStep step) const;
    bool IsComplete() const { return !(NeedsOnboarding() && OnboardingInProgress()); }
    bool OnboardingFirstRun() const { return !OnboardingInProgress(); }
    bool ShouldShowInactiveIndicator(OnboardingStep step);

    static bool OnboardingInProgress();
    static void SetOnboardingInProgress(bool value);
    static bool NeedsOnboarding();
    static void SetNeedsOnboarding(bool value);
    static bool GoalsVisited();
    static void SetGoalsVisited(bool value);
    static bool ArenasVisited();
    static void SetArenasVisited(bool value);

    void StartOnboarding();
    void StartOnboardingUxIfAvailable(OnboardingStep step);
    void RewindOnboardingUxIfAvailable(OnboardingStep step);
    void CompleteOnboarding();
    void RecordOnboardStepState(OnboardingStep step, OnboardingStepState state);
    void ClearOnboardStepState();
    void ShowGoalsPromptIfFirstOpen();
    void ShowArenasPromptIfFirstOpen();
    void TapNextInDialog();
    void MakeInactiveIndicatorShowable(bool showable, OnboardingStep step);
    // Runs `show` once no finger touches the screen or the longest wait has passed.
    static void ShowInactiveIndicator(std::function<void()> show);

    // The view switches; the ones that only follow `OnboardingInProgress`
    // (true while in progress, or while not) exist by name only.
    bool HideMainLobbyCarousel() const;
    bool OnboardingNextButtonOverlay() const;
    bool ShouldDisableEotoCell() const;
    bool ShowEotoInactivePrompt() const;
    bool HideEotoNewGame() const;
    bool OnboardingBehindRollPopupOverlayActive() const;
    bool UseOnboardingRecommendedGamesDeck() const;
    bool ShouldCompleteSmartMatchPvpGameboard() const;
    bool ShouldCompleteBuddiesPvpGameboard() const;
    bool ShouldShowPvpOnboardingOverlay() const;
    bool ShouldShowEotoOverlay() const;
    bool ShouldShowNewGamebutton() const;
    bool ShouldDisableBackButtonInGameboard() const;
    bool IsBuddiesNavDisabled() const;
    bool IsHomeNavDisabled() const;
    bool ShouldCompleteOnboarding() const;
    Engine::Color DialogBackgroundColor() const;

    // ":onboarding" and ":onboarding start|next|back|complete|clear".
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void DismissOnboardingUponCompletion();
    void OnOwnPropertyChanged(const std::string& name);
    bool At(std::initializer_list<OnboardingStep> steps) const;
    void Report();

    std::map<OnboardingStep, bool> _inactiveIndicatorOnboardingStepsDict;
    Engine::Subscription _ownChanges;
};

}  // namespace Zidavo::Client
