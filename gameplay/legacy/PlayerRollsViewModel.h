#pragma once
// One player's five dice on the legacy board. The board sends its children
// "PlayerRolled" with a PlayerRolledEvent; the row takes the faces and the
// skin, shows held dice with their held faces and fires "Roll<i>" for every
// free die unless the animation is skipped. The opponent's row hides itself
// when the board that shows games of the roll's kind now shows another game,
// and asks the PvP board to check its chat bubble once the roll was shown.
// Two helpers under each die follow the board's skip-animation event.

#include <array>
#include <memory>
#include <optional>

#include "engine/Routine.h"
#include "engine/Value.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/views/DiceViewModels.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/animation/TimedBehaviours.h"

namespace Zidavo::Client {

class BaseGameBoardViewModel;

class PlayerRollsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlayerRollsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PlayerRollsViewModel>& c);

    // Scene settings.
    bool _isDevicePlayer = true;
    bool _activateOnRolled = false;
    float _rerollDelaySeconds = 0.0f;
    bool _isTutorial = false;
    float _opponentRollDuration = 4.0f;

    // Die i's sprite: its held face while held, else its face; none without a skin.
    SpritePtr DieTexture(int index) const;
    void PlayerRolled(const PlayerRolledEvent& evt);
    // The PvP board checks its chat bubble once the opponent's roll was shown.
    virtual void RollComplete();
    // True (and the row hidden) when the board of the roll's kind shows another game.
    bool CheckIsDifferentGame(const PlayerRolledEvent& evt);
    const std::array<int, 5>& Rolls() const { return _rolls; }
    const std::array<bool, 5>& DiceHeld() const { return _diceHeld; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Engine::Routine RaiseAllPropertiesChangedDeferred();
    static Engine::Routine RollCompleteLater(Engine::Ref<PlayerRollsViewModel> row, float seconds);
    std::shared_ptr<const DieSkinHolder> _dieSkin;
    std::array<int, 5> _rolls{};
    std::array<bool, 5> _diceHeld{};
    bool _isFirstRoll = true;
    std::optional<PlayerRolledEvent> _prevEvent;
};

// Replays its roll animation when its die is enabled, unless the board skips animations.
class PlayerRolledReanimateOnEnable : public ReanimateOnEnable {
    ENGINE_CLASS(PlayerRolledReanimateOnEnable, ReanimateOnEnable)
public:
    static void Describe(Engine::ClassBuilder<PlayerRolledReanimateOnEnable>&) {}
    bool AnimationEnabled() const { return _animatonEnabled; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    bool _animatonEnabled = true;
    Duvevoze::Client::Services::DomainEventSubscription _onSkip;
};

// Brings its die's children in with a stagger, or all at once while the board
// skips animations; a roll of the board's game restarts the stagger of a free die.
class PlayerRollsActivateChildrenWithDelay : public ActivateChildrenWithDelay {
    ENGINE_CLASS(PlayerRollsActivateChildrenWithDelay, ActivateChildrenWithDelay)
public:
    static void Describe(Engine::ClassBuilder<PlayerRollsActivateChildrenWithDelay>&) {}
    int _dieIndex = 0;  // scene setting: the die it belongs to
    bool StaggeredActivationEnabled() const { return _staggeredActivationEnabled; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void OnSkipAnim(const PlayerRollsSkipAnimEvent& evt);
    bool _staggeredActivationEnabled = true;
    Engine::Ref<BaseGameBoardViewModel> _gameboardViewModel;
    Duvevoze::Client::Services::DomainEventSubscription _onSkip;
};

}  // namespace Zidavo::Client
