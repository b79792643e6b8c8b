/*
 * Plays the reward flights of a scratcher's collect and raises the completion event when they have
 * landed. While active it listens for the start event; Start sets up the listed flights and counts
 * those able to run, Sequence launches them with an optional pause between, and Landed counts
 * arrivals. Start and Landed share the two counters, so Start zeroes them before anything flies.
 */
#include "events/scratchers/ScratcherRewardFlights.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void ScratcherFixedLengthRewardsDoobersController::OnCreated() {
    Component::OnCreated();
    _orderedDoobers = {{0, _topRewardDoober}, {1, _leftRewardDoober}, {2, _rightRewardDoober}};
}

void ScratcherFixedLengthRewardsDoobersController::OnActivated() {
    Component::OnActivated();
    // The slots may be set after creation (a template built in code).
    _orderedDoobers = {{0, _topRewardDoober}, {1, _leftRewardDoober}, {2, _rightRewardDoober}};
    _eventHandler = DomainEvents::Subscribe<ScratcherCollectRewardsStartEvent>(
        [self = Engine::Ref<ScratcherFixedLengthRewardsDoobersController>(this)](
            const ScratcherCollectRewardsStartEvent& start) {
            if (self) self->Start(start);
        });
}

void ScratcherFixedLengthRewardsDoobersController::OnDeactivated() {
    // Dropping the subscription keeps start events from reaching an inactive controller.
    _eventHandler = {};
    Component::OnDeactivated();
}

void ScratcherFixedLengthRewardsDoobersController::Start(const ScratcherCollectRewardsStartEvent& start) {
    _dooberIndex = 0;
    _rewardQuantity = 0;
    for (const auto& [slot, data] : start.AnimationDataCollection) {
        const auto found = _orderedDoobers.find(slot);
        DooberSequenceable* flight = found != _orderedDoobers.end() ? found->second.Get() : nullptr;
        if (!flight) continue;
        flight->SetTargetContext(data.Context);
        flight->SetTargetType(data.Type);
        // The flight shows its own image's sprite; without an Image the sprite it had is kept.
        if (const auto* image = flight->GetComponent<Engine::UI::Image>()) flight->SetDooberSprite(image->Sprite());
        flight->SetDestination(TweenTargetsProvider::GetDestinationByContextAndType(data.Context, data.Type, true));
        flight->SetNbrOfDoobers(data.Quantity);
        flight->Reset();
        // Only flights that will start are waited for: an entry whose slot is
        // missing or inactive would keep the collect waiting for ever.
        // [dc:scratcher-flights-count-started]
        if (flight->IsActiveAndEnabled()) ++_rewardQuantity;
    }
    // The count is final before the sequence starts. Three entries with one slot inactive give 2,
    // so the second landing completes the collect.
    StartRoutine(Sequence());
    // With nothing to land, Landed would not run, so completion is raised here.
    if (_rewardQuantity == 0) DomainEvents::Raise(ScratcherCollectRewardsCompleteEvent{});
}

Engine::Routine ScratcherFixedLengthRewardsDoobersController::Sequence() {
    for (auto& [slot, ref] : _orderedDoobers) {
        DooberSequenceable* flight = ref.Get();
        if (!flight || !flight->IsActiveAndEnabled()) continue;
        // Connected before the animation starts, so even a flight that ends at once is counted.
        _landings[flight] = flight->OnComplete.Connect(
            [self = Engine::Ref<ScratcherFixedLengthRewardsDoobersController>(this)](Sequenceable& done) {
                if (auto* landed = dynamic_cast<DooberSequenceable*>(&done); self && landed) self->Landed(*landed);
            });
        // Runs as the flight's own routine, so the loop does not wait for it to land.
        flight->StartRoutine(flight->Animate());
        // No pause at all starts every flight in this frame.
        if (_delayBetweenRewards > 0) co_await Engine::WaitSeconds(_delayBetweenRewards);
    }
}

void ScratcherFixedLengthRewardsDoobersController::Landed(DooberSequenceable& flight) {
    // Removing the connection keeps one flight from being counted twice in a run.
    _landings.erase(&flight);
    ++_dooberIndex;
    if (_dooberIndex == _rewardQuantity) DomainEvents::Raise(ScratcherCollectRewardsCompleteEvent{});
}

}  // namespace Zidavo::Client
