#pragma once
// The maze dialog's two reward contents, each active while the host shows its
// kind and given the host's model whenever the host announces "Model":
//
// - MazeIncompleteRewardViewModel (IncompleteReward): the reward's progress,
//   a message, and "Complete", which buys the reward at once (after any
//   exploration in flight has ended) or, when the price cannot be paid and the
//   maze-coin store is on, closes the dialog for that store.
// - MazeCompletedRewardViewModel (CompleteReward): the celebration
//   ("ShardedCompletion" or "PrizeBox") and the button that equips a won die
//   set or frame.
//
// A reward that needs no pieces reads as complete. [dc:maze-reward-needs-no-pieces]
// Main thread.

#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "records/events/MazeRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class Animator;
}

namespace Zidavo::Client {

class MazeAssetsManager;
class MazeDialogViewModel;
struct MazeDialogModel;

// What both contents share: the host's model, followed while active.
class MazeRewardDialogContent : public KivoGUI::ViewModel {
    ENGINE_CLASS(MazeRewardDialogContent, KivoGUI::ViewModel)
public:
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<MazeDialogModel>& Model() const { return _model; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    virtual void ModelChanged() = 0;

    std::shared_ptr<MazeDialogModel> _model;

private:
    Engine::Subscription _onHostModel;
};

class MazeIncompleteRewardViewModel : public MazeRewardDialogContent {
    ENGINE_CLASS(MazeIncompleteRewardViewModel, MazeRewardDialogContent)
public:
    using RewardPtr = std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto>;
    static void Describe(Engine::ClassBuilder<MazeIncompleteRewardViewModel>& c);

    void OnComplete();

    const RewardPtr& Reward() const { return _reward; }
    float CompletionRatio() const { return _completionRatio; }
    const std::string& CompletionText() const { return _completionText; }
    const std::string& CompletionCostText() const { return _completionCostText; }
    bool HasSufficientCommodity() const { return _hasSufficientCommodity; }
    bool IsPurchased() const { return _isPurchased; }
    bool IsRewardCompleted() const { return _completionRatio == 1.0f; }
    std::string ButtonText() const;
    std::string GotItButtonText() const;
    std::string RewardPopUpTopText() const;
    std::string ProgressMessage() const;
    std::string CommodityString() const;
    MazeAssetsManager* HeldMazeAssets() const;

    void Refresh();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void ModelChanged() override;

private:
    void RequestMazeAssets();
    static Engine::Routine BuyWhenNoExploration(std::string rewardId);

    RewardPtr _reward;
    float _completionRatio = 0.0f;
    std::string _completionText;
    std::string _completionCostText;
    bool _hasSufficientCommodity = false;
    bool _isPurchased = false;
    Engine::Ref<MazeAssetsManager> _mazeAssets;
    bool _assetsRequested = false;
};

class MazeCompletedRewardViewModel : public MazeRewardDialogContent {
    ENGINE_CLASS(MazeCompletedRewardViewModel, MazeRewardDialogContent)
public:
    static void Describe(Engine::ClassBuilder<MazeCompletedRewardViewModel>& c);

    // Set with the template.
    Engine::Ref<Engine::UI::Animator> _animator;

    void EquipVanityItem();
    const std::string& EquipButtonText() const { return _equipButtonText; }
    bool IsEquipped() const { return _isEquipped; }
    // The last celebration trigger fired ("ShardedCompletion", "PrizeBox").
    const std::string& LastCelebration() const { return _lastCelebration; }

protected:
    void OnCreated() override;
    void OnDeactivated() override;
    void ModelChanged() override;

private:
    void SetEquipButtonText(std::string text);
    void SetIsEquipped(bool equipped);

    std::string _equipButtonText;
    bool _isEquipped = false;
    std::string _lastCelebration;
    Duvevoze::Client::Services::DomainEventSubscription _onCelebration;
};

// The screen's, the strip's and the reward contents' classes created by name.
void RegisterMazeRewardTypes();

}  // namespace Zidavo::Client
