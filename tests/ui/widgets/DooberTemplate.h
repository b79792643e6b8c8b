#pragma once
// One doober as a scene has it, registered as the template "Doober": a
// rectangle, group alpha, an image and the four tweens its flight sets up
// (the tests and the widgets benchmark fly it).
#include "engine/World.h"
#include "ui/widgets/animation/DooberParts.h"

namespace Zidavo::Client {

inline void RegisterDooberTemplate(Engine::World& world) {
    world.RegisterTemplate("Doober", [](Engine::GameObject& root) { AddDooberParts(root); });
}

}  // namespace Zidavo::Client
