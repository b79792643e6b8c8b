#pragma once
// The mystery-dice reveal: a die the player spins with a horizontal swipe; a
// release fast enough (at least 75 % of the maximum angular speed) bursts it:
// the animator's trigger "ShowFlippingDice", then the die's material fades
// from its initial look to its final one over the blast duration. The
// animator's behaviour reports the idle and explosion states and the
// machine's exit as the reveal's events; at the exit the spinner resets and
// tells the sequence screen that the reveal may go.
//
//   auto& spinner = die.AddComponent<MysteryDiceSpinner>();
//   spinner.rigidBody = body; spinner.animator = animator; spinner.material = material;
//   animator.AddStateMachineBehaviour(std::make_shared<MysteryDiceSequenceBehaviour>());
//
// Main thread: touches each frame, the burst on later frames.
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/AngularRigidBody.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Material.h"
#include "engine/ui/controls/Animator.h"

namespace Zidavo::Client {

class MysteryDiceSpinner : public Engine::Component {
    ENGINE_CLASS(MysteryDiceSpinner, Engine::Component)
public:
    static constexpr float RimPowerEnd = 0.001f;
    static constexpr float RimChokeEnd = 1.0f;
    static constexpr float AffectBlackEnd = 1.0f;
    // The swipe factor at 480 dpi: the least a screen of more dots gets. [dc:reveal-swipe-factor-floor]
    static constexpr float SwipeFactorFloor = 0.15f;

    float forceMultiplier = 1.1f;
    float idleDrag = 8.0f;
    float moveDrag = 0.0f;
    float releaseDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    float dpiScale = -0.0015625f;
    float dpiOffset = 0.9f;
    float minExitVelocity = 0.75f;
    float blastStartDelay = 0.0f;
    float blastDuration = 0.5f;
    Engine::Color finalColor = Engine::Color::White();
    Engine::Color finalRimColor = Engine::Color::White();

    Engine::Ref<Engine::AngularRigidBody> rigidBody;
    Engine::Ref<Engine::UI::Animator> animator;
    std::shared_ptr<Engine::UI::Material> material;

    // The swipe factor of a screen of `dpi` dots per inch.
    static float SwipeFactorFor(float dpi, float scale = -0.0015625f, float offset = 0.9f);
    // The smooth step of the fade: 3u² − 2u³, u = t clamped to 0..1.
    static float SmoothStep(float t);

    float SwipeFactor() const { return _swipeFactor; }
    bool InteractionAllowed() const { return _interactionAllowed; }
    float MeshScale() const { return _meshScale; }

    void Reset();
    void SetInitialValues();
    void SetFinalValues();
    void Init(float x, float y);
    // The look of fade time t on the material.
    void SetLook(float t);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct Look {
        Engine::Color color, rimColor;
        float rimPower = 0, rimChoke = 0, affectBlack = 0;
    };
    void SpinStep(float x);
    void Release();
    Engine::Routine Burst();

    Look _initial;
    float _initialRotation = 0.0f;
    float _swipeFactor = 0.0f;
    bool _interactionAllowed = false;
    float _lastX = 0.0f;
    float _meshScale = 1.0f;
    Duvevoze::Client::Services::DomainEventSubscription _onComplete;
};

// The reveal's animator behaviour: the idle and explosion states of layer 0
// and the machine's exit, as the reveal's events.
class MysteryDiceSequenceBehaviour final : public Engine::UI::StateMachineBehaviour {
public:
    static constexpr const char* IdleState = "Anim_MysteryDice_Idle";
    static constexpr const char* ExplosionState = "Anim_MysteryDice_Explosion";
    MysteryDiceSequenceBehaviour();
    void OnStateEnter(Engine::UI::Animator& animator, int layer, int fullPathHash) override;
    void OnStateMachineExit(Engine::UI::Animator& animator) override;

private:
    int _idle;
    int _explosion;
};

void RegisterMysteryDiceRevealTypes();

}  // namespace Zidavo::Client
