#pragma once
// The second version's scratcher lobby: a short stack of cards (the front one
// scratchable, the next a picture, the rest compact) over a footer with the
// quick-scratch and redeem-all buttons and the count. A revealed front card
// is redeemed, its rewards screen shown, and the stack moves up behind it; a
// redeem-all plays every card's animation and shows the all-rewards screen.
// The service opens it as an isolated view on the root view stack.
//
// The card screens report their progress and the ends of their animations
// as domain events (ScratcherV2Model.h); the lobby answers through the
// models of DisplayedScratchers, which it notifies after every change.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "events/scratchers/ScratcherV2Model.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class IndeterminateOperation;
class ScratchersV2Manager;
class ScratchersV2RewardsViewModel;
class ScratchersV2AllRewardsViewModel;

class ScratcherV2Lobby : public KivoGUI::ViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(ScratcherV2Lobby, KivoGUI::ViewModel)
public:
    using ModelPtr = std::shared_ptr<ScratcherV2Model>;

    static void Describe(Engine::ClassBuilder<ScratcherV2Lobby>& c);

    // Template values.
    int _numScratchersToShow = 3;
    float _collectionSpacing = 120.0f;
    float _ipadScale = 1.25f;
    float _collectionOffsetForIpad = 0.0f;
    float _footerButtonsOffsetForIpad = 0.0f;
    float _footerButtonsActiveDelay = 0.5f;
    // The lobby's own segue time: its clean-up runs just before it ends.
    float _segueTime = 0.5f;
    static constexpr float FillStepSeconds = 0.25f;
    static constexpr int MaxCustomCompletedRewards = 3;
    static constexpr int RedeemUIMockRewards = 11;

    // Button actions.
    void QuickScratch();
    void RedeemAll();
    void Dismiss();

    // Developer hooks.
    void ShowCompletedUI() { ShowCustomCompletedUI(MaxCustomCompletedRewards); }
    void ShowCustomCompletedUI(int numTypeRewards);
    void ShowRedeemUI();
    void ShowCustomRedeemUI(int numTypeRewards);
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    const std::vector<ModelPtr>& DisplayedScratchers() const { return _displayed; }
    ModelPtr CurrentDisplayedScratcher() const { return _displayed.empty() ? nullptr : _displayed.front(); }
    int ManagerScratchersCount() const;
    std::string FormattedScratchersCount() const;
    std::string RedeemButtonText() const;
    bool EnableFooterButtons() const { return _footerButtonsEnabled && _isOnline; }
    bool IsFooterActive() const { return _isFooterActive; }
    bool EnableVerticalLayoutGroup() const { return _enableVerticalLayoutGroup; }
    float CollectionSpacing() const { return _collectionSpacing; }
    float CollectionOffsetForIpad() const;
    float FooterButtonsOffsetForIpad() const;
    ScratchStatus LastStatus() const { return _lastStatus; }
    bool IsFilling() const { return _filling; }
    // The busy indicator of a redeem-all whose rewards are not in yet.
    bool IsBusy() const;
    ScratchersV2RewardsViewModel* RewardsView() const { return _rewardsView.Get(); }
    ScratchersV2AllRewardsViewModel* AllRewardsView() const { return _allRewardsView.Get(); }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;
    void HandleSegueComplete() override;
    void OnTeardown() override;

private:
    ScratchersV2Manager* Manager() const { return _manager.Get(); }
    Engine::Routine Fill();
    Engine::Routine CleanUp();
    Engine::Routine DismissWhenOnTop();
    void LoadRewardsScreens();
    void RegisterHandlers();
    void UnregisterHandlers();
    void HandleStatus(ScratchStatus status);
    void HandleSingleRedeemed();
    void HandleRewardsSegue(bool isAllRewards, bool hasSeguedIn);
    void HandleGoAwayComplete();
    void HandleMoveUpComplete();
    void HandleRedeemAllAnimationComplete();
    void HandleMultipleRedeemed();
    void HandleMultipleRedeemFailed();
    void ShowAllRewards(bool allowBusyIndicator);
    void CompleteBusyIndicator();
    void Renumber();
    void NotifyDisplayed();
    void NotifyCounts();
    void SetFooterButtonsEnabled(bool enabled);
    void SetIsFooterActive(bool active);
    bool IsCurrentRootView() const;
    void PushIsolated(KivoGUI::ViewModel* view);
    void RebuildStack();

    Engine::Ref<ScratchersV2Manager> _manager;
    Engine::Ref<ScratchersV2RewardsViewModel> _rewardsView;
    Engine::Ref<ScratchersV2AllRewardsViewModel> _allRewardsView;
    bool _isOnline = true;
    bool _redeemAllRequestCompleted = false;
    bool _redeemAllAnimationCompleted = false;
    bool _footerButtonsEnabled = true;
    bool _isFooterActive = false;
    bool _enableVerticalLayoutGroup = true;
    bool _filling = false;
    float _timeBeforeTransitionCompletes = 0.4f;
    int _moveUpCount = 0;
    ScratchStatus _lastStatus = ScratchStatus::Intact;
    std::shared_ptr<IndeterminateOperation> _busy;
    std::vector<ModelPtr> _displayed;
    Engine::RoutineHandle _fillRoutine;
    Engine::RoutineHandle _cleanUpRoutine;
    Engine::RoutineHandle _dismissRoutine;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _events;
    std::optional<size_t> _onSingleRedeemed, _onMultipleRedeemed, _onMultipleRedeemFailed;
};

}  // namespace Zidavo::Client
