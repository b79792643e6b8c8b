#pragma once
// The scene part both swipe decks stand on (the suggestions deck of the
// create-game screen and the lobby's recommended games): a root of the given
// size with its animator, the two targets a card flies to (left: pass or
// later, right: play), and the deck itself, a `FadeStack` of three cards 12
// apart, dragged within its own 300 by 400 rectangle, whose cards are made
// from `cardTemplate` for each element of the property `listProperty`.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/controls/Animator.h"
#include "ui/widgets/scrolling/FadeStack.h"

namespace Zidavo::Client {

struct SwipeDeckScene {
    Engine::GameObject& root;
    Engine::UI::Animator& animator;
    Engine::GameObject& leftTarget;
    Engine::GameObject& rightTarget;
    FadeStack& deck;
};

struct SwipeDeckNames {
    const char* root;
    Engine::Vec2 size;
    const char* leftTarget;
    const char* rightTarget;
    const char* listProperty;
    const char* cardTemplate;
};

// Builds the deck's scene part under `parent`; the caller adds its view model to `root`.
SwipeDeckScene BuildSwipeDeckScene(Engine::World& world, Engine::GameObject& parent, const SwipeDeckNames& names);

}  // namespace Zidavo::Client
