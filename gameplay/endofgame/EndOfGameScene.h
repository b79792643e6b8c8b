#pragma once
// The end-of-game overlay's scene, built in code: the overlay (inactive until
// a finished game brings it in) with the two players' panels and the controls
// panel, and beside it the overlay's state machine with its pages, which must
// hear the start of the presentation while the overlay is still coming in.
// The root sends "OnLoaded" when it wakes.

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* EndOfGameSceneName = "EndOfGame";

// Sends "OnLoaded" below the root once the scene is built, then hides the
// overlay until a finished game brings it in.
class EndOfGameSceneRoot : public Engine::Component {
    ENGINE_CLASS(EndOfGameSceneRoot, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> _overlay;

protected:
    void OnCreated() override;
};

class CardsSequencer;
class EndOfGameViewModel;

// The card carousel's items, one per entry of the overlay's RewardCardsData:
// rebuilt whenever the overlay says its cards changed, each with its card
// view, its prizes and its animation, and handed to the sequencer.
class RewardCardsCarousel : public Engine::Component {
    ENGINE_CLASS(RewardCardsCarousel, Engine::Component)
public:
    Engine::Ref<EndOfGameViewModel> _screen;
    Engine::Ref<CardsSequencer> _sequencer;
    Engine::Ref<Engine::GameObject> _contentRoot;

    // Listens to the overlay's cards from now on.
    void Follow(EndOfGameViewModel& screen);
    void Rebuild();

private:
    Engine::Subscription _onCards;
};

// Builds the overlay under `parent` (a root of the current scene when null)
// and returns its root object.
Engine::GameObject& BuildEndOfGameOverlay(Engine::World& world, Engine::GameObject* parent = nullptr);
// Registers the scene "EndOfGame" with the world.
void RegisterEndOfGameScene(Engine::World& world);

}  // namespace Zidavo::Client
