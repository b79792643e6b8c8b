#pragma once
// CameraShakeBinding: on its trigger, shakes the root canvas - the canvas is
// drawn in world space and tilted about x and y by smooth noise, the tilt
// rising to _maxRotation halfway through _duration (game seconds) and back
// to none at the end, when the canvas returns to its starting angles.
//
//   auto& shake = effects.AddComponent<KivoGUI::CameraShakeBinding>();
//   shake.bindingTag = "BigWin";
//   shake._restoreRenderMode = true;   // else the canvas stays in world space
//   viewModel.RaiseTrigger("BigWin");
//
// Shakes that overlap (a second trigger, or another binding) run side by
// side on one baseline: the angles and render mode the canvas had before the
// first of them, put back when the last one ends - also when a shake is cut
// short by its binding's object going inactive or being destroyed.
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Routine.h"
#include "ui/framework/bindings/TriggerBinding.h"

namespace KivoGUI {

class CameraShakeBinding : public TriggerBinding, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(CameraShakeBinding, TriggerBinding)
public:
    float _duration = 3.0f;
    float _perlinSpeed = 1.0f;
    float _maxRotation = 50.0f;
    bool _restoreRenderMode = false;

    // Strength at a fraction t (0..1) of the duration: 0 at both ends, 1 in the middle.
    static float Intensity(float t);

    // The binding offers no developer commands of its own; it is registered
    // as its class's active handler so the registry knows the live one.
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override { return {}; }

protected:
    void OnCreated() override;
    void OnTeardown() override;
    void OnTriggerRaised(const Engine::Value& data) override;

private:
    Engine::Routine Shake();
};

}  // namespace KivoGUI
