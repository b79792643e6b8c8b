#pragma once
// What a two-colour gradient mesh effect offers to code that sets its
// colours (the gradient binding): a top and a bottom colour.
#include "engine/Math.h"

namespace Engine::UI {

class IGradientColors {
public:
    virtual ~IGradientColors() = default;
    virtual void SetColorTop(Color c) = 0;
    virtual void SetColorBottom(Color c) = 0;
};

}  // namespace Engine::UI
