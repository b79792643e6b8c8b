#pragma once
// One reward of a second-version redemption as a cell: the commodity's
// picture with its quantity (or a vanity item's name), rays behind it, an
// entrance chosen by the reward and the celebration level, and a burst of
// icons flying to the matching counter. In the single card's rewards screen
// cells sit in fixed slots; in the all-rewards list they grow, shrink, sink
// and shift sideways with their distance from the list's centre, and restack
// so that the centred cell is drawn over the others.
//
//   auto model = std::make_shared<ScratchersV2RewardCellModel>("BonusRoll", 250, RewardCellPositionType::Fixed,
//                                                              ScratchersV2CelebrationLevel::Small, true, true, false);
//   cell.SetData(Engine::Value::BoxShared(model));   // "BeginIn", then 20 icons (the flight's most) fly

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/events/DomainEvents.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/animation/RewardFlights.h"

namespace Engine::UI {
class Image;
}

namespace Zidavo::Client {

enum class RewardCellPositionType { Mobile = 0, Fixed = 1 };

struct ScratchersV2RewardCellModel {
    ScratchersV2RewardCellModel(std::string commodity, int32_t quantity, RewardCellPositionType positionType,
                                ScratchersV2CelebrationLevel level, bool showRays, bool beginInAnimation,
                                bool beginFadeOutAnimation)
        : RewardCommodity(std::move(commodity)), RewardQuantity(quantity), PositionType(positionType),
          CelebrationLevel(level), ShowRays(showRays), BeginInAnimation(beginInAnimation),
          BeginFadeOutAnimation(beginFadeOutAnimation) {}
    ScratchersV2RewardCellModel(const std::pair<std::string, int32_t>& reward, RewardCellPositionType positionType,
                                ScratchersV2CelebrationLevel level, bool showRays, bool beginInAnimation,
                                bool beginFadeOutAnimation)
        : ScratchersV2RewardCellModel(reward.first, reward.second, positionType, level, showRays, beginInAnimation,
                                      beginFadeOutAnimation) {}

    std::string RewardCommodity;
    int32_t RewardQuantity = 0;
    RewardCellPositionType PositionType = RewardCellPositionType::Fixed;
    ScratchersV2CelebrationLevel CelebrationLevel = ScratchersV2CelebrationLevel::None;
    bool ShowRays = false;
    bool BeginInAnimation = false;
    bool BeginFadeOutAnimation = false;
    // Drawing rank in a scrolling list: 0 for the centred cell, growing away from it.
    int32_t ReorderOrderIndex = 0;
    bool IsRightOfCenter = false;
    // Set by the cell once its flight has finished.
    bool AnimationComplete = false;

    // Class-wide, set by the latest all-rewards screen.
    static inline float Center = 0.0f;
    static inline float HalfWidth = 1.0f;
    static inline float MaxDepth = 0.0f;
    static inline int32_t CenteredCellIndex = 0;
};

struct ScratchersV2RewardReorderCompleteEvent : Duvevoze::Common::IDomainEvent {
    int32_t CompletedCellIndex = 0;
};

// Raised, always the one instance, when a cell's template says the cell is ready.
struct ScratchersV2RewardCellInstantiatedEvent : Duvevoze::Common::IDomainEvent {
    static const ScratchersV2RewardCellInstantiatedEvent Instance;
};

class ScratchersV2RewardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratchersV2RewardCellViewModel, KivoGUI::ViewModel)
public:
    using ModelPtr = std::shared_ptr<ScratchersV2RewardCellModel>;

    static void Describe(Engine::ClassBuilder<ScratchersV2RewardCellViewModel>& c);

    // Template values.
    float _largestScale = 1.0f;
    float _smallestScale = 0.6f;
    float _largestSideShift = 60.0f;
    float _flightDelay = 0.5f;
    Engine::Ref<Engine::UI::Image> _commodityImage;
    Engine::Ref<DooberSequenceable> _flight;

    void SetData(const Engine::Value& data) override;
    const ModelPtr& Model() const { return _data; }
    void RewardCellInstantiated();

    bool ShowRays() const { return _data && _data->ShowRays; }
    std::optional<std::string> RewardCommodityKey() const;
    bool IsRewardVanityDiceOrFrame() const;
    bool ShowQuantity() const { return !IsRewardVanityDiceOrFrame(); }
    bool ShowCommodityName() const { return IsRewardVanityDiceOrFrame(); }
    std::string QuantityText() const { return std::to_string(_data ? _data->RewardQuantity : 0); }
    std::string CommodityNameText() const;

    // How deep the cell has sunk: its place in depth for the cameras.
    float Depth() const;
    // The counter a reward of this key flies to.
    static TweenTargetType TargetTypeOf(const std::string& commodityKey);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

private:
    void BeginIn();
    Engine::Routine Fly(ModelPtr model);
    void ReorderTo(int32_t index);
    void ScaleAndShift(float worldX);

    ModelPtr _data;
    Engine::Ref<Engine::GameObject> _contentRoot;
    float _previousX = 0.0f;
    int32_t _orderIndex = 0;
    bool _reorderPending = false;
    Engine::Subscription _onReorder;
    Engine::Subscription _onLanded;
};

// Put on a cell's template: its animation reports the cell ready through it.
class ScratchersV2RewardCellInstantiated : public Engine::Component {
    ENGINE_CLASS(ScratchersV2RewardCellInstantiated, Engine::Component)
public:
    void RewardInstantiated();
};

}  // namespace Zidavo::Client
