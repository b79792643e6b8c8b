/*
 * Creates one object in the given scene that carries both an overlay camera and the renderer of
 * thin lines.
 */
#include "app/UICamera.h"

#include "engine/GameObject.h"
#include "engine/ui/Camera.h"
#include "ui/widgets/effects/Lines.h"

namespace Zidavo::Client {

void AddUICamera(Engine::Scene& scene) {
    Engine::GameObject& object = scene.CreateObject(UICameraName);
    object.AddComponent<Engine::UI::Camera>().SetOverlay(true);
    object.AddComponent<SimpleLineRenderer>();
}

}  // namespace Zidavo::Client
