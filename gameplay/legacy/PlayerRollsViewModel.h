#pragma once
// One player's five dice on the legacy board. The board sends its children
// "PlayerRolled" with a PlayerRolledEvent; the row takes the faces and the
// skin, shows held dice with their held faces and fires "Roll<i>" for every
// free die unless the animation is skipped.

#include <array>
#include <memory>

#include "engine/Routine.h"
#include "engine/Value.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/views/DiceViewModels.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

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
    const std::array<int, 5>& Rolls() const { return _rolls; }
    const std::array<bool, 5>& DiceHeld() const { return _diceHeld; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Engine::Routine RaiseAllPropertiesChangedDeferred();
    std::shared_ptr<const DieSkinHolder> _dieSkin;
    std::array<int, 5> _rolls{};
    std::array<bool, 5> _diceHeld{};
    bool _isFirstRoll = true;
};

}  // namespace Zidavo::Client
