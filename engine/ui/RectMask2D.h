#pragma once
// RectMask2D: clips the graphics below it to its own rectangle; pointer hits
// outside the rectangle do not reach them either.
#include "engine/Component.h"

namespace Engine::UI {

class RectTransform;

class RectMask2D : public Component {
    ENGINE_CLASS(RectMask2D, Component)
public:
    RectTransform& GetRectTransform();
};

}  // namespace Engine::UI
