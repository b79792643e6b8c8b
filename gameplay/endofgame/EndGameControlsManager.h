#pragma once
// The panel of the end-of-game overlay's controls. The overlay's pages show
// and hide them; a tap raises the matching event, which the pages, the state
// machine and the overlay follow.

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "records/model/Enum.h"

namespace Zidavo::Client {

DICE_ENUM(EndGameControlType, int32_t, (Skip, 0), (Continue, 1), (Rematch, 2), (RewardShelf, 3), (Close, 4))

struct SkipEndOfGameEvent : Duvevoze::Common::IDomainEvent {};
struct ContinueEndOfGameEvent : Duvevoze::Common::IDomainEvent {};

class EndGameControlsManager : public Engine::Component {
    ENGINE_CLASS(EndGameControlsManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<EndGameControlsManager>& c);

    // The scene's control objects; a missing one is simply absent.
    void SetControl(EndGameControlType type, Engine::GameObject* control);

    // None for a type without an object (or a value outside the five).
    Engine::GameObject* GetControlByType(EndGameControlType type) const;
    void SetControlActive(EndGameControlType type, bool active);
    void Show(EndGameControlType type) { SetControlActive(type, true); }
    void Hide(EndGameControlType type) { SetControlActive(type, false); }
    void HideAll();

    void OnClickSkip();
    void OnClickClose();
    void OnClickContinue();
    void OnClickClaim();
    void OnClickRematch();

private:
    Engine::Ref<Engine::GameObject> _skipButton;
    Engine::Ref<Engine::GameObject> _continueButton;
    Engine::Ref<Engine::GameObject> _rematchButton;
    Engine::Ref<Engine::GameObject> _closeButton;
    Engine::Ref<Engine::GameObject> _rewardShelf;
};

}  // namespace Zidavo::Client
