/*
 * Shows how far the player has come on a rivalry's track, both as a panel and as an end-of-game
 * animation. The panel's view model waits for RivalriesManager, copies the rivalry of its opponent
 * and the index of the last completed node, and derives the bar and streak geometry from them on
 * each read. The animation component gets its rivalry from bindings instead; on the activation
 * event it records the current node and marker, puts everything into its starting state and then
 * runs one timed routine. Both count nodes from 0, with -1 for no completed node, and take the
 * bar's fill from the manager's table.
 */
#include "competition/rivalries/RivalryTrackViewModel.h"

#include <algorithm>

#include "content/images/StaticImages.h"
#include "core/registry/ServiceUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Particles.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/widgets/animation/Tweens.h"

namespace Zidavo::Client {

using Duvevoze::Common::ServiceUtility;

// --- the track panel ---

void RivalryTrackViewModel::Describe(Engine::ClassBuilder<RivalryTrackViewModel>& c) {
    // The five TrackCell names share one getter, so the getter cannot tell which cell is asking.
    c.Namespace("Zidavo.Client")
        // The input the host's binding writes (reading gives the opponent shown).
        .Property("TrackOpponentDto", [](RivalryTrackViewModel& self) { return self.TrackOpponent(); },
                  &RivalryTrackViewModel::SetTrackOpponentDto)
        .Property("ShouldShowTrack", &RivalryTrackViewModel::ShouldShowTrack)
        .Property("TrackCell1", &RivalryTrackViewModel::TrackCell)
        .Property("TrackCell2", &RivalryTrackViewModel::TrackCell)
        .Property("TrackCell3", &RivalryTrackViewModel::TrackCell)
        .Property("TrackCell4", &RivalryTrackViewModel::TrackCell)
        .Property("TrackCell5", &RivalryTrackViewModel::TrackCell)
        .Property("TrackBarFill", &RivalryTrackViewModel::TrackBarFill)
        .Property("HaveStreak", &RivalryTrackViewModel::HaveStreak)
        .Property("StreakFillBeginIndex", &RivalryTrackViewModel::StreakFillBeginIndex)
        .Property("MinMaxStreakIndex", &RivalryTrackViewModel::MinMaxStreakIndex)
        .Property("StreakStartingPosition", &RivalryTrackViewModel::StreakStartingPosition)
        .Property("RivalryDto", &RivalryTrackViewModel::RivalryDto)
        .Property("StreakBarWidth", &RivalryTrackViewModel::StreakBarWidth)
        .Property("StreakBarParticleNumber", &RivalryTrackViewModel::StreakBarParticleNumber)
        .Property("CurrentRivalryLevel", &RivalryTrackViewModel::CurrentRivalryLevel)
        .Property("NextRivalryLevel", &RivalryTrackViewModel::NextRivalryLevel)
        .Property("CurrentTrackbarFillAmountIndex", &RivalryTrackViewModel::CurrentTrackbarFillAmountIndex);
}

void RivalryTrackViewModel::SetTrackOpponentDto(RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> opponent) {
    // Null is allowed and leads to an empty rivalry in OnRivalriesManager, which hides the track.
    _opponentDto = std::move(opponent);
    const uint64_t lookUp = ++_lookUp;
    const Engine::Ref<RivalryTrackViewModel> self(this);
    // When the opponent changes again before the manager is available, both waits may still fire,
    // but only the one carrying the latest number gets through.
    ServiceUtility::WaitForService<RivalriesManager>([self, lookUp](RivalriesManager& manager) {
        if (self && self->_lookUp == lookUp) self->OnRivalriesManager(manager);
    });
}

void RivalryTrackViewModel::OnRivalriesManager(RivalriesManager& manager) {
    _rivalriesManager = &manager;
    RivalUserPtr cached = _opponentDto ? manager.GetRivalryData(std::to_string(_opponentDto->UserId)) : nullptr;
    // An empty record stands in for an opponent who is no cached rival, so the next line can read
    // Rivalry without checking the record itself.
    _rivalUserDto = cached ? cached : std::make_shared<Duvevoze::Zidavo::Common::Rivalry::RivalUserDto>();
    // Kept as a number and not recomputed on read: a track with two completed nodes gives 1 until
    // the next look-up.
    _currentTrackbarFillAmountIndex = TrackFillIndex(_rivalUserDto->Rivalry.get());
    RaiseAllPropertiesChanged();
}

void RivalryTrackViewModel::OnActivated() {
    ViewModel::OnActivated();
    RaisePropertyChanged("ShouldShowTrack", ShouldShowTrack());
}

bool RivalryTrackViewModel::ShouldShowTrack() const {
    const auto rivalry = RivalryDto();
    // A track with nodes of which none is completed is still shown, with an empty bar.
    return rivalry && rivalry->Track && !rivalry->Track->empty();
}

float RivalryTrackViewModel::TrackBarFill() const {
    // Index 2 gives a fill of 0.5. Before the manager has arrived the bar is empty.
    if (_currentTrackbarFillAmountIndex < 0 || !_rivalriesManager) return 0.0f;
    return _rivalriesManager->GetTrackBarFillAmountByIndex(_currentTrackbarFillAmountIndex);
}

int RivalryTrackViewModel::WinStreak() const {
    const auto rivalry = RivalryDto();
    // A negative WinStreak counts as no streak, which keeps the position and width sums below from
    // running backwards.
    return rivalry ? std::max(0, rivalry->WinStreak) : 0;
}

int RivalryTrackViewModel::StreakFillBeginIndex() const {
    // The first node the streak covers, on the track. [dc:rivalry-track-indexes]
    const int last = std::max(0, _currentTrackbarFillAmountIndex);
    // With last completed node 3 and a streak of 2 the result is 2, so nodes 2 and 3 are covered.
    // A streak of 6 would give -2 and is held at 0; a streak of 0 would give 4 and is held at 3.
    // The upper bound is itself kept at 0 or more, because std::clamp requires it not to lie below
    // the lower one.
    return std::clamp(_currentTrackbarFillAmountIndex - WinStreak() + 1, 0, last);
}

int RivalryTrackViewModel::DistanceBetweenNodes() const {
    return _rivalriesManager ? _rivalriesManager->GetDistanceBetweenTrackBarNodes() : RivalriesManager::DistanceBetweenTrackBarNodes;
}

Engine::UI::Vec3 RivalryTrackViewModel::StreakStartingPosition() const {
    // Begin index 2 starts the bar 2 * 90 = 180 to the right of BeginStreakPosition.
    return {static_cast<float>(BeginStreakPosition + DistanceBetweenNodes() * StreakFillBeginIndex()), 0.0f, 0.0f};
}

float RivalryTrackViewModel::StreakBarWidth() const {
    if (!HaveStreak()) return 0.0f;
    // The bar spans the gaps between nodes, one fewer than the nodes it joins: a streak of 3 is
    // 180 wide.
    return static_cast<float>(DistanceBetweenNodes() * (WinStreak() - 1));
}

int RivalryTrackViewModel::StreakBarParticleNumber() const {
    // No particles below a streak of 2. [dc:rivalry-track-indexes]
    return ParticleQuantityPerSegment * std::max(0, WinStreak() - 1);
}

int RivalryTrackViewModel::CurrentRivalryLevel() const {
    const auto rivalry = RivalryDto();
    return rivalry ? rivalry->Level : 0;
}

// --- the end-of-game animation ---

void SequenceTrackAnimation::Describe(Engine::ClassBuilder<SequenceTrackAnimation>& c) {
    // The two values the end-of-game card's bindings write.
    c.Namespace("Zidavo.Client")
        .Field("Rivalry", &SequenceTrackAnimation::Rivalry)
        .Field("TrackbarFillAmountIndex", &SequenceTrackAnimation::TrackbarFillAmountIndex);
}

void SequenceTrackAnimation::OnFirstFrame() {
    Sequenceable::OnFirstFrame();
    const Engine::Ref<SequenceTrackAnimation> self(this);
    // The subscription waits for the manager, so an activation event takes effect only once the
    // manager is there to supply fills and the reward list.
    ServiceUtility::WaitForService<RivalriesManager>([self](RivalriesManager& manager) {
        if (!self) return;
        self->_rivalriesManager = &manager;
        self->_onActivate = Duvevoze::Client::Services::DomainEvents::Subscribe<GameboardEvents::ActivateTrackAnimationEvent>(
            [self](const GameboardEvents::ActivateTrackAnimationEvent&) {
                if (self) self->OnActivateTrackAnimation();
            });
    });
}

void SequenceTrackAnimation::OnActivateTrackAnimation() {
    // The highest active marker wins: with markers 0, 1 and 2 active the index becomes 2. It stays
    // -1 when none is active, and the later steps then leave the markers alone.
    _currentStreakIndex = -1;
    for (std::size_t i = 0; i < _streakNodes.size(); ++i)
        if (_streakNodes[i] && _streakNodes[i]->ActiveSelf()) _currentStreakIndex = static_cast<int>(i);
    // Has to precede CurrentNodeImage and Reset, which both find the node through this index.
    _currentTrackProgress = TrackFillIndex(Rivalry.get());
    // Cleared first, so a node without a particle system does not set off the burst of the node
    // animated before.
    _burst = nullptr;
    if (Engine::UI::Image* node = CurrentNodeImage())
        if (auto* burst = node->GetGameObject().GetComponentInChildren<Engine::UI::ParticleSystem>(true))
            _burst = &burst->GetGameObject();
    // Must run before Animate: it saves the picture that the routine puts back and gives both
    // tweens their start and end values.
    Reset();
    StartRoutine(Animate());
}

Engine::UI::Image* SequenceTrackAnimation::CurrentNodeImage() const {
    // More completed nodes than images: no node to swap or burst. [dc:rivalry-track-indexes]
    if (_currentTrackProgress < 0 || _currentTrackProgress >= static_cast<int>(_trackImages.size())) return nullptr;
    return _trackImages[static_cast<std::size_t>(_currentTrackProgress)].Get();
}

// The two branches agree, so the animation does not depend on the manager still being there: -1
// gives 0, 2 gives 0.5 and 7 gives the full 1.0.
float SequenceTrackAnimation::FillOf(int index) const {
    if (_rivalriesManager) return _rivalriesManager->GetTrackBarFillAmountByIndex(index);
    return index < 0 ? 0.0f : RivalriesManager::TrackBarFillAmount[static_cast<std::size_t>(
                                  std::min(index, RivalriesManager::TrackNodeCount - 1))];
}

void SequenceTrackAnimation::Reset() {
    if (Engine::UI::Image* node = CurrentNodeImage()) {
        // Saved before the swap below. The other way round, Animate would restore the reward
        // picture and the node would never show as won.
        _currentNodeWinnerImage = node->Sprite();
        const auto config = _rivalriesManager ? _rivalriesManager->GetRivalryConfig() : nullptr;
        const auto index = static_cast<std::size_t>(_currentTrackProgress);
        // A reward list shorter than the track leaves the node's own picture.
        if (config && index < config->TrackConfig.size() && config->TrackConfig[index])
            if (auto* images = FindService<StaticImages>())
                node->SetSprite(images->CommodityImageSprite(config->TrackConfig[index]->CommodityKey().value_or(""), false, false));
    }
    if (TweenImageFillAmount* fill = _trackBarFillTween.Get()) {
        // Starts at the previous node's fill so that only the newest step is seen to move: index 2
        // runs from 0.31 to 0.5, index 0 from 0 to 0.12, and -1 stays at 0.
        fill->InitialValue = TrackbarFillAmountIndex <= 0 ? 0.0f : FillOf(TrackbarFillAmountIndex - 1);
        fill->DestinationValue = FillOf(TrackbarFillAmountIndex);
        fill->ResetTween();
    }
    if (TweenRectTransformWidth* bar = _particleBarTween.Get()) {
        // Widths below 0 are no bar. [dc:rivalry-track-indexes]
        const int streak = Rivalry ? Rivalry->WinStreak : 0;
        const int distance = RivalriesManager::DistanceBetweenTrackBarNodes;
        // Grows the bar by one gap: a streak of 3 goes from 90 to 180, a streak of 2 from 0 to 90,
        // and a streak of 1 or less stays at 0.
        bar->InitialValue = static_cast<float>(std::max(0, distance * (streak - 2)));
        bar->DestinationValue = static_cast<float>(std::max(0, distance * (streak - 1)));
        bar->ResetTween();
    }
    // Hides the newest streak marker until Animate shows it again at the end, once the bar has
    // grown to reach it.
    if (_currentStreakIndex != -1 && _currentStreakIndex < static_cast<int>(_streakNodes.size()))
        if (auto* marker = _streakNodes[static_cast<std::size_t>(_currentStreakIndex)].Get()) marker->SetActive(false);
}

// Plays the steps in order: fill the track, burst and restore the node's picture, grow the streak
// bar, show the marker, report completion. A tween that is not assigned is skipped, so the
// sequence still reaches its end.
Engine::Routine SequenceTrackAnimation::Animate() {
    const Engine::Ref<SequenceTrackAnimation> self(this);
    if (TweenImageFillAmount* fill = _trackBarFillTween.Get()) {
        fill->StartTween();
        // The wait also ends when this component or the tween goes away; otherwise the routine
        // would wait for a completion that can no longer come.
        auto filled = Engine::WaitUntil([self] {
            return !self || !self->_trackBarFillTween || self->_trackBarFillTween->IsComplete();
        });
        co_await filled;
    }
    // The wait may have ended because the component is gone, so this is checked before its members
    // are used again.
    if (!self) co_return;
    if (_burst) _burst->SetActive(true);
    co_await Engine::WaitFrame();
    // Swaps back one frame after the burst was switched on, so the particles are already active
    // when the picture changes.
    if (Engine::UI::Image* node = CurrentNodeImage()) node->SetSprite(_currentNodeWinnerImage);
    co_await Engine::WaitSeconds(0.5);
    if (TweenRectTransformWidth* bar = _particleBarTween.Get()) {
        bar->StartTween();
        auto grown = Engine::WaitUntil([self] {
            return !self || !self->_particleBarTween || self->_particleBarTween->IsComplete();
        });
        co_await grown;
    }
    if (!self) co_return;
    if (_currentStreakIndex != -1 && _currentStreakIndex < static_cast<int>(_streakNodes.size()))
        if (auto* marker = _streakNodes[static_cast<std::size_t>(_currentStreakIndex)].Get()) marker->SetActive(true);
    if (_burst) _burst->SetActive(false);
    // Comes last, after the marker and burst are in their final state, so whatever follows in the
    // sequence does not overlap this animation.
    DispatchCompletion();
}

}  // namespace Zidavo::Client
