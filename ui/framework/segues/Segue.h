#pragma once
// Segue: the component that animates a view model in or out. This is the base
// that the segue manager and view models hand around; the animated segues
// derive from it. `isTemporary` marks a segue made for one run, which the
// segue manager destroys when that run ends.
#include "engine/Component.h"

namespace KivoGUI {

class Segue : public Engine::Component {
    ENGINE_CLASS(Segue, Engine::Component)
public:
    // Duration of every animation of the segue; 0 or less means 1 second.
    float segueTime = 0.0f;
    bool isTemporary = false;
};

}  // namespace KivoGUI
