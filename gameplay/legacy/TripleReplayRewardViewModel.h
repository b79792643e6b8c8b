#pragma once
// The popup after a triple replay on the legacy board that tells the player
// where more triple replays are waiting (the event rewards). It looks the
// reward up after each triple replay until it has been shown once on this
// installation, and it shows only over a legacy board.

#include <string>

#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TripleReplayRewardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TripleReplayRewardViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* _shownPrefsKey = "TripleReplayRewardShown";
    static void Describe(Engine::ClassBuilder<TripleReplayRewardViewModel>& c);

    // Scene setting: the wait before the popup comes in.
    float _showDelaySeconds = 1.0f;

    std::string RewardText() const;
    bool TransitionComplete() const { return !_segueInProgress; }
    void Dismiss();
    // When the board scene has loaded ("OnLoaded").
    void OnLoaded();
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;

    int RewardAmount() const { return _rewardAmount; }
    const std::string& RewardCommodityKey() const { return _rewardCommodityKey; }

private:
    static Engine::Routine Show(Engine::Ref<TripleReplayRewardViewModel> self);
    void OnTripleReplayUsed();

    int _rewardAmount = 0;
    std::string _rewardCommodityKey;
    bool _segueInProgress = false;
    bool _loaded = false;
};

}  // namespace Zidavo::Client
