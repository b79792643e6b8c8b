#pragma once
// The flights of the second-version rewards screen: up to three prizes fly as
// icons from the screen to their counters in the header, from three fixed
// slots (0 top, 1 left, 2 right) started one after the other. A start event
// says what flies from which slot; a complete event says all have landed.

#include <map>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "ui/widgets/animation/RewardFlights.h"

namespace Zidavo::Client {

struct ScratcherCollectRewardsStartEvent : Duvevoze::Common::IDomainEvent {
    explicit ScratcherCollectRewardsStartEvent(std::map<int, TweenTargetAnimationData> animationDataCollection)
        : AnimationDataCollection(std::move(animationDataCollection)) {}
    // Slot index (0 top, 1 left, 2 right) → what flies from it.
    std::map<int, TweenTargetAnimationData> AnimationDataCollection;
};

struct ScratcherCollectRewardsCompleteEvent : Duvevoze::Common::IDomainEvent {};

class ScratcherFixedLengthRewardsDoobersController : public Engine::Component {
    ENGINE_CLASS(ScratcherFixedLengthRewardsDoobersController, Engine::Component)
public:
    // Pause between the starts of two slots' flights.
    float _delayBetweenRewards = 0.25f;
    Engine::Ref<DooberSequenceable> _topRewardDoober;
    Engine::Ref<DooberSequenceable> _leftRewardDoober;
    Engine::Ref<DooberSequenceable> _rightRewardDoober;

    int LandedFlights() const { return _dooberIndex; }
    int StartedFlights() const { return _rewardQuantity; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Start(const ScratcherCollectRewardsStartEvent& start);
    Engine::Routine Sequence();
    void Landed(DooberSequenceable& flight);

    Duvevoze::Client::Services::DomainEventSubscription _eventHandler;
    int _dooberIndex = 0;
    int _rewardQuantity = 0;
    std::map<int, Engine::Ref<DooberSequenceable>> _orderedDoobers;
    // Each started flight's landing, ended when it lands.
    std::map<const DooberSequenceable*, Engine::Subscription> _landings;
};

}  // namespace Zidavo::Client
