#pragma once
// VanityOverlayPages: the overlay's carousel pages, one collection cell per
// item the overlay binds as "OverlayData", in its order. A page whose item
// stays keeps its cell (and the carousel's focus, when it has it); the pages
// of items gone are removed. Main thread.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Subscription.h"

namespace Engine {
class GameObject;
}

namespace Zidavo::Client {

class VanityOverlayViewModel;

class VanityOverlayPages : public Engine::Component {
    ENGINE_CLASS(VanityOverlayPages, Engine::Component)
public:
    // The carousel's content root (the pages' parent).
    Engine::Ref<Engine::GameObject> _contentRoot;

    // Follows the overlay's list from now on.
    void Follow(VanityOverlayViewModel& overlay);
    void Rebuild();

private:
    Engine::Ref<VanityOverlayViewModel> _overlay;
    Engine::Subscription _onData;
};

}  // namespace Zidavo::Client
