/*
 * Shows a one-time reward popup after a triple replay is used while the legacy board is in use.
 * OnLoaded subscribes to the event; each event then passes the checks in OnTripleReplayUsed, looks
 * the reward up and hands over to Show, which waits and pushes this view model onto the root view
 * stack. A stored preference key ends the process for good once the popup has been pushed.
 */
#include "gameplay/legacy/TripleReplayRewardViewModel.h"

#include "core/text/CompositeFormat.h"
#include "engine/World.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/TripleReplayBanner.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

void TripleReplayRewardViewModel::Describe(Engine::ClassBuilder<TripleReplayRewardViewModel>& c)
{
    c.Property("RewardText", &TripleReplayRewardViewModel::RewardText)
        .Property("TransitionComplete", &TripleReplayRewardViewModel::TransitionComplete)
        .Method("Dismiss", &TripleReplayRewardViewModel::Dismiss)
        .Method("OnLoaded", &TripleReplayRewardViewModel::OnLoaded);
}

std::string TripleReplayRewardViewModel::RewardText() const
{
    // The amount goes in as text that is already grouped, and the commodity as an inline sprite
    // tag in place of its name.
    return Duvevoze::Common::Format(
        GetLocalizedString("TripleReplayRewardHeader",
                           "Wow that was powerful. You have {0:n0}{1} to use more Triple Replays in your Event Rewards!",
                           "Shown on the popup when a player uses a rewarded triple replay (such as the first one usually)"),
        IntExtensions::GroupedString(_rewardAmount), CommoditySpriteTag(_rewardCommodityKey));
}

void TripleReplayRewardViewModel::Dismiss()
{
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void TripleReplayRewardViewModel::OnLoaded()
{
    // Loading can be reported more than once; the flag keeps it to one subscription, so one replay
    // does not start several lookups.
    if (_loaded) return;
    _loaded = true;
    RegisterVersionChangeHandler<GameboardEvents::TripleReplayUsedEvent>(
        [self = Engine::Ref<TripleReplayRewardViewModel>(this)](const auto&) {
            if (self) self->OnTripleReplayUsed();
        });
}

void TripleReplayRewardViewModel::OnTripleReplayUsed()
{
    Engine::World* world = Engine::World::Current();
    // The key is tested before the lookup, so once the popup has been shown later replays cost no
    // further request.
    if (!world || world->GetPrefs().HasKey(_shownPrefsKey)) return;
    if (CurrentBoardMode() != IGamesManager::BoardMode::Legacy) return;
    LookUpTripleReplayReward([self = Engine::Ref<TripleReplayRewardViewModel>(this)](std::optional<TripleReplayReward> reward) {
        // The answer may come after the popup object is gone, or with no reward. Neither sets the
        // key, so a later replay can try again.
        if (!self || !reward) return;
        self->_rewardAmount = reward->Quantity;
        self->_rewardCommodityKey = reward->CommodityKey;
        // On the application host: it waits whatever view is active meanwhile.
        KivoGUI::KivoApplication::StartApplicationRoutine(Show(self));
    });
}

Engine::Routine TripleReplayRewardViewModel::Show(Engine::Ref<TripleReplayRewardViewModel> self)
{
    if (!self) co_return;
    co_await Engine::WaitSeconds(self->_showDelaySeconds);
    // The reference is tested again because the object may have been destroyed during the wait.
    if (!self) co_return;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // The player may have left the board during the delay; the popup is then dropped, not
    // postponed.
    if (!stack || !dynamic_cast<BaseGameBoardViewModel*>(stack->Current())) co_return;
    stack->Push(self.Get(), true, true);
    self->RaiseAllPropertiesChanged();
    // Written only after the push, so an attempt that ended early does not use up the single
    // showing.
    if (Engine::World* world = Engine::World::Current()) world->GetPrefs().SetInt(_shownPrefsKey, 1);
}

void TripleReplayRewardViewModel::HandleSegueBegin()
{
    ViewModel::HandleSegueBegin();
    // The flag changes before the announcement, so a binding that reads TransitionComplete back
    // gets the same value as the one announced.
    _segueInProgress = true;
    RaisePropertyChanged("TransitionComplete", false);
}

void TripleReplayRewardViewModel::HandleSegueComplete()
{
    ViewModel::HandleSegueComplete();
    _segueInProgress = false;
    RaisePropertyChanged("TransitionComplete", true);
}

}  // namespace Zidavo::Client
