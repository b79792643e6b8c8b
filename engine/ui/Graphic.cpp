#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Ensure(GetGameObject()); }

void Graphic::OnCreated() {
    Component::OnCreated();
    RectTransform::Ensure(GetGameObject());
}

}  // namespace Engine::UI
