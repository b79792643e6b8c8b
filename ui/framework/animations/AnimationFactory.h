#pragma once
// The animation class that each Animations value stands for.
#include "engine/Reflection.h"
#include "ui/framework/animations/AnimationTypes.h"

namespace KivoGUI::AnimationFactory {

// The class of `value`, or nullptr when the value is not one of the thirteen.
const Engine::TypeInfo* ClassOf(Animations value);

}  // namespace KivoGUI::AnimationFactory
