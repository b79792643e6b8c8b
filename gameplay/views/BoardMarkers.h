#pragma once
// Pieces of the new board that follow the game without a view model: the
// marker of whose turn it is, the upper-bonus celebration, and the bonus
// section's width with and without an opponent column.

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/LegacyAnimation.h"

namespace Zidavo::Client {

class CurrentPlayerMarker : public Engine::Component {
    ENGINE_CLASS(CurrentPlayerMarker, Engine::Component)
public:
    static constexpr const char* PlayerTurnAttribute = "IsDevicePlayerTurn";
    static constexpr const char* AnimationTriggerCurrentPlayer = "GoToPlayer";
    static constexpr const char* AnimationTriggerOpponent = "GoToOpponent";

    // Waits until the animator is active, then moves the marker.
    Engine::Routine CheckStartingPlayer(bool skipTransition, bool isDevicePlayerTurn);
    void ChangeTurnMarker(bool skipTransition, bool isPlayerTurn);

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::UI::Animator> _animator;
    std::vector<::Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

class BonusAnimationAdapter : public Engine::Component {
    ENGINE_CLASS(BonusAnimationAdapter, Engine::Component)
public:
    bool _isDevicePlayer = true;  // scene setting: whose bonus
    bool _isTutorial = false;     // scene setting: which board
    std::string clipName = "Bonus";

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::UI::LegacyAnimation> _animation;
    ::Duvevoze::Client::Services::DomainEventSubscription _onBonus;
};

class BonusSectionLayoutAdapter : public Engine::Component {
    ENGINE_CLASS(BonusSectionLayoutAdapter, Engine::Component)
public:
    float _minFlexibleWidth = 0.33f;
    float _maxFlexibleWidth = 0.66f;
    bool HasAnOpponent() const { return _hasAnOpponent; }
    void SetHasAnOpponent(bool value);
    void UpdateLayout();
    int LayoutUpdates() const { return _layoutUpdates; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    bool _hasAnOpponent = false;
    int _layoutUpdates = 0;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
};

}  // namespace Zidavo::Client
