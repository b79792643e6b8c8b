/*
 * Gets the mask's rectangle through RectTransform::Ensure, which adds a RectTransform when
 * missing.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& RectMask2D::GetRectTransform() { return RectTransform::Ensure(GetGameObject()); }

}  // namespace Engine::UI
