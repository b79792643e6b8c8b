#pragma once
// WhirlpoolToTarget: flies a copy of its object's image to a target
// rectangle, shrinking and fading on the way; setting Target starts a flight
// on the application host, so it continues when this object is deactivated.
// While a flight runs the own image is disabled (the copy stands in for it).
//
// WhirpoolToTargetBinding starts it from a view-model trigger whose data is
// the target (a rectangle, a component or an object), gated by orientation.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/bindings/TriggerBinding.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

class WhirlpoolToTarget : public Engine::Component {
    ENGINE_CLASS(WhirlpoolToTarget, Engine::Component)
public:
    float durationSeconds = 2.0f;
    float spinDegreesTotal = 180.0f;

    Engine::UI::RectTransform* Target() const { return _target.Get(); }
    // Not none: starts a new, independent flight.
    void SetTarget(Engine::UI::RectTransform* target);

    // The pause before the copy moves, and the sideways sway's amplitude.
    static float StartDelay(float spinDegreesTotal) { return (540.0f - spinDegreesTotal - 180.0f) / 850.0f; }
    static float MaxSway(float spinDegreesTotal) {
        const float s = (spinDegreesTotal - 180.0f) / 180.0f;
        return (1.0f - s) * -0.75f * 100.0f + 100.0f;
    }

private:
    static Engine::Routine Fly(Engine::Ref<WhirlpoolToTarget> self, Engine::Ref<Engine::UI::RectTransform> target);

    Engine::Ref<Engine::UI::RectTransform> _target;
};

class WhirpoolToTargetBinding : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(WhirpoolToTargetBinding, KivoGUI::TriggerBinding)
public:
    bool _isTabletPortrait = false;
    bool _isLandscape = false;
    bool _ignoreOrientation = false;

protected:
    // Gated by the screen manager's landscape state and the forced-landscape
    // flag, read through KivoGUI::ScreenMetrics (portrait without the port).
    void OnTriggerRaised(const Engine::Value& data) override;
};

}  // namespace Zidavo::Client
