#pragma once
// SpriteSwap: the sprite-swap transition of a selectable control (a Button):
// the sprites it shows while highlighted, pressed, selected and disabled.
// Sprites are Values holding std::shared_ptr<Sprite> (null: none).
#include "engine/Component.h"
#include "engine/Value.h"

namespace Engine::UI {

struct SpriteState {
    Value highlightedSprite;
    Value pressedSprite;
    Value selectedSprite;
    Value disabledSprite;
};

class SpriteSwap : public Component {
    ENGINE_CLASS(SpriteSwap, Component)
public:
    SpriteState spriteState;
};

}  // namespace Engine::UI
