#pragma once
// MazeRewardCellViewModel: one card of the strip of rewards under the maze
// map. It shows the reward's icon, a bar of pieces owned over pieces needed,
// the price of completing it at once and a completed state. When the last
// exploration earned one of its pieces the bar runs from the old fill to the
// new; a reward made complete that way opens the completed-reward dialog with
// its celebration. A tap opens the reward's dialog.
//
//   cell.SetData(Engine::Value::BoxShared(reward));   // the strip's collection does this
//
// The card enters `MazeManager::RewardCellViewModels` under its reward's id.
// Its art comes from the maze art holder, requested at its first data and
// again each time it becomes active; until then sprites are none and colours
// the service's transparent white. A reward that needs no pieces reads as
// complete. [dc:maze-reward-needs-no-pieces] Main thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "events/maze/MazeRewardProgress.h"
#include "records/events/MazeRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

class MazeAssetsManager;
class SequenceableTween;
class TweenTarget;

class MazeRewardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MazeRewardCellViewModel, KivoGUI::ViewModel)
public:
    using RewardPtr = std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto>;
    static void Describe(Engine::ClassBuilder<MazeRewardCellViewModel>& c);

    // --- set with the template -------------------------------------------------
    // The bar's fill (a TweenScale under it).
    Engine::Ref<SequenceableTween> _progressBarTween;
    Engine::Ref<Engine::UI::RectTransform> _iconTransform;
    Engine::Ref<TweenTarget> _tweenTarget;

    // --- operations -----------------------------------------------------------
    void SetData(const Engine::Value& data) override;
    void Register();
    void OnRewardCellClick();
    void OnBoughtRewardTile();

    // --- properties -----------------------------------------------------------
    const RewardPtr& Reward() const { return _reward; }
    std::string UnlockCostCommodityKey() const;
    Engine::UI::RectTransform* IconTransform() const;
    TweenTarget* CellTweenTarget() const;
    Engine::Value Icon() const { return _sprites.empty() ? Engine::Value() : _sprites.front(); }
    const std::string& CompletionText() const { return _completionText; }
    float CompletionRatio() const { return _completionRatio; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsRewardTextCompleted() const { return _isRewardTextCompleted; }
    const Engine::Value& InstantUnlockIcon() const { return _instantUnlockIcon; }
    const std::string& CompletionCostText() const { return _completionCostText; }
    const MazeRewardProgress& Progress() const { return _progress; }
    bool IsBarAnimating() const { return static_cast<bool>(_onBarComplete); }
    MazeAssetsManager* HeldMazeAssets() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void RequestMazeAssets(bool setDataAgain);
    void Refresh();
    void CheckBar();
    void AnimateBar();
    void UpdateBar();
    void OnBarComplete();
    void RefreshInventory();
    void ShowDialog(bool complete);
    void SetCompletionText(std::string text);
    void SetCompletionRatio(float ratio);
    void SetIsCompleted(bool completed);

    RewardPtr _reward;
    MazeRewardProgress _progress;
    std::vector<Engine::Value> _sprites;
    Engine::Value _instantUnlockIcon;
    std::string _completionText;
    float _completionRatio = 0.0f;
    bool _isCompleted = false;
    bool _isRewardTextCompleted = false;
    std::string _completionCostText;
    Engine::Ref<MazeAssetsManager> _mazeAssets;
    bool _assetsRequested = false;
    Engine::Subscription _onBarComplete;
};

}  // namespace Zidavo::Client
