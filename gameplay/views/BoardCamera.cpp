/*
 * Creates the board's camera, keeps its view matched to the screen's pixels and places the 3-D
 * models under it. AddBoardCamera comes first, because the object it returns is the parent of what
 * AddBoardModels creates. The board must be built by then too, since its dice slots are read once
 * to make one model each.
 */
#include "gameplay/views/BoardCamera.h"

#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/widgets/layout/CameraPlacement.h"

namespace Zidavo::Client {

void BoardCameraFit::Fit() {
    auto* camera = GetComponent<Engine::UI::Camera>();
    if (camera == nullptr) return;
    const auto& screen = GetWorld().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    if (height <= 0.0f) return;  // no screen yet: keep the last view
    // The orthographic size is half the view's height. A screen 1920 high gives 960, and with the
    // centre at y 960 the view spans 0 to 1920.
    camera->SetOrthographicSize(height / 2);
    GetTransform().SetPosition({width / 2, height / 2});
}

Engine::GameObject& AddBoardCamera(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject(BoardCameraName);
    object.SetTag("MainCamera");
    // Added before BoardCameraFit, whose first Fit runs on creation and returns early if the
    // object has no camera.
    auto& camera = object.AddComponent<Engine::UI::Camera>();
    object.AddComponent<BoardCameraFit>();
    using Duvevoze::Common::CommonServiceFactory;
    if (CommonServiceFactory::ServiceExists<KivoGUI::RootCanvasInfoService>())
        if (Engine::UI::Canvas* root = CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>().RootCanvas())
            if (!root->worldCamera) root->worldCamera = &camera;
    return object;
}

void AddBoardModels(Engine::World& world, Engine::GameObject& camera, Engine::GameObject& board) {
    // A unit quad scaled to the camera's whole view: the table the dice roll on.
    world.CreateObject("Felt", &camera).AddComponent<FillCameraFrustum>();
    auto& cup = world.CreateObject("DiceCup", &camera).AddComponent<Position3dOnScreen>();
    // The height 0.175 is (1000 - 650) / 2000, measured from the bottom of the view.
    cup._viewportPoint = {BoardDiceCupViewportX, BoardDiceCupViewportY, 0.0f};
    cup._distance = BoardModelDistance;
    Engine::GameObject* dice = board.Find("Dice");
    // Without a Dice object the felt and the cup remain, and only the dice models are left out.
    if (dice == nullptr) return;
    for (Engine::GameObject* slot : dice->Children()) {
        auto& die = world.CreateObject(slot->Name() + "Model", &camera).AddComponent<Overlay3dObject>();
        die._targetObject = slot;
        die._distanceFromCamera = BoardModelDistance;
    }
}

}  // namespace Zidavo::Client
