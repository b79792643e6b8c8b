#pragma once
// RivalryTrackViewModel: the rivalry track panel: the five nodes of the
// rivalry's current track, the filled part of the track bar, the win-streak
// bar with its particles, and the current and next rank. Handed the opponent
// by its host (the rivalry stats panel, the end-of-game rivalry card); empty
// until the rivalries manager is there.
//
// Every count and width is at least 0 and every index stays on the track:
// a streak of 0 or 1 draws no bar and no particles, and a streak longer than
// the completed nodes starts at the first node. [dc:rivalry-track-indexes]
//
// SequenceTrackAnimation: the end-of-game card's step that fills the bar up
// to the newly completed node, bursts particles there, swaps the node's
// picture for its reward's icon while it fills, and grows the streak bar. It
// runs on each ActivateTrackAnimationEvent; node images, streak markers and a
// reward list shorter than the track are skipped, never read past.
// [dc:rivalry-track-indexes] Main thread.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "competition/rivalries/RivalriesManager.h"
#include "core/events/DomainEvents.h"
#include "engine/ui/Vec3.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/animation/Sequenceable.h"

namespace Engine::UI {
class Image;
}

namespace Zidavo::Client {

class TweenImageFillAmount;
class TweenRectTransformWidth;

class RivalryTrackViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RivalryTrackViewModel, KivoGUI::ViewModel)
public:
    using RivalryPtr = std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryDto>;
    static constexpr int ParticleQuantityPerSegment = 250;
    static constexpr int BeginStreakPosition = 50;

    static void Describe(Engine::ClassBuilder<RivalryTrackViewModel>& c);

    void SetTrackOpponentDto(RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> opponent);
    const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& TrackOpponent() const { return _opponentDto; }

    bool ShouldShowTrack() const;
    Engine::Value TrackCell() const { return {}; }
    float TrackBarFill() const;
    bool HaveStreak() const { return WinStreak() > 1; }
    int StreakFillBeginIndex() const;
    std::pair<int, int> MinMaxStreakIndex() const { return {StreakFillBeginIndex(), _currentTrackbarFillAmountIndex}; }
    Engine::UI::Vec3 StreakStartingPosition() const;
    float StreakBarWidth() const;
    int StreakBarParticleNumber() const;
    RivalryPtr RivalryDto() const { return _rivalUserDto ? _rivalUserDto->Rivalry : nullptr; }
    int CurrentRivalryLevel() const;
    int NextRivalryLevel() const { return CurrentRivalryLevel() + 1; }
    int CurrentTrackbarFillAmountIndex() const { return _currentTrackbarFillAmountIndex; }
    int WinStreak() const;

protected:
    void OnActivated() override;

private:
    void OnRivalriesManager(RivalriesManager& manager);
    int DistanceBetweenNodes() const;

    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> _opponentDto;
    RivalUserPtr _rivalUserDto = std::make_shared<Duvevoze::Zidavo::Common::Rivalry::RivalUserDto>();
    Engine::Ref<RivalriesManager> _rivalriesManager;
    int _currentTrackbarFillAmountIndex = -1;
    uint64_t _lookUp = 0;
};

class SequenceTrackAnimation : public Sequenceable {
    ENGINE_CLASS(SequenceTrackAnimation, Sequenceable)
public:
    static void Describe(Engine::ClassBuilder<SequenceTrackAnimation>& c);

    // Set in the layout of the end-of-game rivalry card.
    Engine::Ref<TweenImageFillAmount> _trackBarFillTween;
    Engine::Ref<TweenRectTransformWidth> _particleBarTween;
    std::vector<Engine::Ref<Engine::GameObject>> _streakNodes;
    std::vector<Engine::Ref<Engine::UI::Image>> _trackImages;
    // Set from outside (the card's bindings).
    std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryDto> Rivalry;
    int TrackbarFillAmountIndex = 0;

    void Skip() override {}
    Engine::Routine Animate() override;
    void Reset() override;

    // The event's handler (public for the tests).
    void OnActivateTrackAnimation();
    int CurrentStreakIndex() const { return _currentStreakIndex; }
    int CurrentTrackProgress() const { return _currentTrackProgress; }

protected:
    void OnFirstFrame() override;

private:
    Engine::UI::Image* CurrentNodeImage() const;
    float FillOf(int index) const;

    Engine::Ref<Engine::GameObject> _burst;
    int _currentStreakIndex = -1;
    int _currentTrackProgress = -1;
    Engine::Value _currentNodeWinnerImage;
    Engine::Ref<RivalriesManager> _rivalriesManager;
    Duvevoze::Client::Services::DomainEventSubscription _onActivate;
};

}  // namespace Zidavo::Client
