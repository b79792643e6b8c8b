#pragma once
// CommunityEventViewModel: the screen of the community event manager's
// current event: its art and colours, the countdown to its end (announced
// once a second), the player's way to the personal goal and the scratchers
// beyond it, the community's tiers in a window of three with their rewards,
// the die of the completion reward, and the ways to the leaderboard and the
// help pages. The manager's OpenCommunityEventDetails pushes it.
//
//   screen.PlayerPercentage();     // 0.506 at 460 of base 100, increase 50
//   screen.TierOne();              // the last tier passed, none below the first
//   screen.EnterLeaderboards();
//
// Enabled, it announces a personal threshold newly reached, once, and opens
// the help pages by themselves the first time an event of its name is shown.
// It registers itself under its class and as the `Views` entry the manager
// pushes. Main thread.
#include <array>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/community/CommunityEventContent.h"
#include "events/community/CommunityEventProgress.h"
#include "records/events/CommunityEventRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class CommunityEventManager;
class HorizontalPageSnapScrollRect;

class CommunityEventViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommunityEventViewModel, KivoGUI::ViewModel)
public:
    using EventPtr = std::shared_ptr<Duvevoze::Common::CommunityEventModel>;
    using TierPtr = CommunityEventProgress::TierPtr;
    static void Describe(Engine::ClassBuilder<CommunityEventViewModel>& c);

    // Set with the scene: the screen's paged scroll view.
    Engine::Ref<HorizontalPageSnapScrollRect> scrollRect;

    // --- Commands -----------------------------------------------------------
    void ClickBackButton();
    void EnterLeaderboards();
    void ShowHelp();
    void NextPage();
    void PreviousPage();
    void OnLoaded();

    // Takes the manager's current event and its content again.
    void IntializeEvent();

    // --- What the screen shows ------------------------------------------------
    const EventPtr& Event() const { return _event; }
    std::string Name() const;
    Engine::Value CountdownText() const;
    Engine::Value Image(std::string_view contentName) const;
    std::string CommodityKey() const;
    std::string EventCurrencySprite() const;
    int32_t PlayerEventCurrency() const;
    int32_t CommunityEventCurrency() const { return _event ? _event->CommunityEventCurrency : 0; }
    Engine::Value PlayerCurrencyString() const;
    Engine::Value PlayerCurrencyNeededString() const;
    Engine::Value ScratcherCurrencyNeededString() const;
    int32_t PlayerCurrencyUntilNextReward() const;
    int32_t PlayerCurrencyUntilCommunity() const;
    Engine::Value PlayerNeededForCommunity() const;
    bool PersonalGoalMet() const;
    // Thresholds passed by the player's currency above `count` (0 to 5).
    bool PersonalTier(int count) const;
    double PlayerPercentage() const;
    double ScratcherPercentage() const;
    double CommunityPercentage() const;
    Engine::Value CommunityGoalText() const;
    // Place 1 to 3 of the window.
    TierPtr Tier(int place) const;
    int32_t CommunityTierCurrency(int place) const;
    Engine::Value CommunityTierGoal(int place) const;
    Engine::Value CommunityTierReward(int place) const;
    bool CommunityTierReached(int place) const;
    Engine::Value CommunityCompletionText() const;
    // Face 1 to 6 of the completion die, none while empty.
    Engine::Value DiceImage(int face) const;
    // The content's colour of the table's entry, else its default.
    Engine::Color Color(const CommunityEventColors::Entry& entry) const;

    // Come in: the screen's first-time lesson, when one is due.
    void HandleSegueComplete() override;

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine CountdownRoutine();
    Engine::Routine ShowHelpWhenOnTop();
    void ShowThresholdRewardToast();
    CommunityEventManager* Manager() const;

    EventPtr _event;
    std::shared_ptr<const CommunityEventContent> _content;
    std::array<Engine::Value, 6> _diceImages;
    Engine::Ref<CommunityEventManager> _eventManager;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _countdown;
    Engine::RoutineHandle _helpWhenOnTop;
    uint64_t _diceLoad = 0;
    bool _registered = false;
    bool _listening = false;
};

void RegisterCommunityEventScreenTypes();

}  // namespace Zidavo::Client
