#pragma once
#include "engine/Component.h"

namespace KivoGUI {

// An empty marker component.
class StateActivation : public Engine::Component {
    ENGINE_CLASS(StateActivation, Engine::Component)
};

}  // namespace KivoGUI
