#pragma once
// The seven curves of the framework's animations, as packed object templates
// carrying a CurveHost (the names the animations load). The app registers
// them once per world at start-up:
//
//   Zidavo::Client::PackedCurves::Register(world);
#include <string_view>

#include "ui/framework/animations/AnimationCurve.h"

namespace Engine {
class World;
}

namespace Zidavo::Client::PackedCurves {

// The shipped shape of the named curve (a straight line for an unknown name).
KivoGUI::AnimationCurve Shape(std::string_view name);
void Register(Engine::World& world);

}  // namespace Zidavo::Client::PackedCurves
