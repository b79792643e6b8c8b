#pragma once
// The restart-turn (triple replay) banner of the new board. After a triple
// replay it looks up the restart-turn reward waiting in the player's event
// rewards; each time the banner leaves with a reward kept it raises
// TripleReplayFinishedEvent, which the contextual prompts show once.

#include <functional>
#include <optional>
#include <string>

#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

struct TripleReplayReward {
    int Quantity = 0;
    std::string CommodityKey;
};

// Refreshes the event rewards and hands on the first reward of the first
// unclaimed restart-turn entry; none (logged) when there is no such entry or
// it grants nothing. `found` runs exactly once; without event rewards at once.
void LookUpTripleReplayReward(std::function<void(std::optional<TripleReplayReward>)> found);

class TripleReplayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TripleReplayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TripleReplayViewModel>& c);

    std::string BannerText() const;
    // When the board scene has loaded ("OnLoaded").
    void OnLoaded();
    void HandleSegueComplete() override;

    int RewardAmount() const { return _rewardAmount; }
    const std::string& RewardCommodityKey() const { return _rewardCommodityKey; }

private:
    void OnTripleReplayUsed();
    int _rewardAmount = 0;
    std::string _rewardCommodityKey;
    bool _loaded = false;
};

}  // namespace Zidavo::Client
