// The board's camera as the assembled client builds it: the main camera while
// the board is loaded, its view on the screen's pixels, and what stands in
// front of it (the felt filling its view, the dice cup over the dice row, a
// 3-D die over each die slot); the end-of-turn and consequence overlays take
// it as the root canvas's camera; the five-of-a-kind sparkle jumps about the
// celebration's part of the screen by it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/views/BoardCamera.h"
#include "gameplay/views/CelebrationEffects.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/GameplayPopups.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/animation/LoopingEffects.h"
#include "ui/widgets/layout/CameraPlacement.h"

namespace {

using Engine::GameObject;
using Engine::UI::Vec3;
using namespace Zidavo::Client;

constexpr float CameraFrame = 1.0f / 60;

class BoardCameraWiringTest : public DiceTests::WokenClient {
protected:
    // The board's scene as the client loads it, and its camera's object.
    GameObject* LoadBoard()
    {
        if (!World().FindObject(BoardCameraName)) {
            EXPECT_NE(World().LoadScene(GameboardSceneName, Engine::LoadSceneMode::Additive), nullptr);
        }
        World().Step(CameraFrame);
        return World().FindObject(BoardCameraName);
    }

    GameObject* Canvas(const char* scene, const char* name)
    {
        if (!World().FindObject(name)) World().LoadScene(scene, Engine::LoadSceneMode::Additive);
        for (Engine::UI::Canvas* c : World().FindObjectsOfType<Engine::UI::Canvas>(true))
            if (c->GetGameObject().Name() == name) return &c->GetGameObject();
        return nullptr;
    }

    float Width() { return static_cast<float>(World().GetScreen().Width()); }
    float Height() { return static_cast<float>(World().GetScreen().Height()); }
};

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
}

TEST_F(BoardCameraWiringTest, TheBoardsCameraIsTheMainOneAndPlacesWhatStandsInFrontOfIt)
{
    GameObject* cameraObject = LoadBoard();
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<Engine::UI::Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_GT(Height(), 0.0f);
    const float startWidth = Width(), startHeight = Height();

    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1080, 1920}, {2048, 1536}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        World().GetScreen().SetSize(width, height);
        World().Step(CameraFrame);
        EXPECT_EQ(Engine::UI::Camera::Main(World()), camera);
        EXPECT_NEAR(camera->OrthographicSize(), Height() / 2, 0.01f) << "half the screen high";
        // On the screen's pixels: a point of the overlay canvas is the same point of the view.
        ExpectNear(camera->WorldToScreenPoint({123, 456, 0}), {123, 456, 10});
    }
    const float w = Width(), h = Height();

    struct Placed {
        const char* object;
        Vec3 expected;
        const char* what;
    };
    const Vec3 c = camera->Position3d();
    GameObject* felt = cameraObject->Find("Felt");
    ASSERT_NE(felt, nullptr);
    ASSERT_NE(felt->GetComponent<FillCameraFrustum>(), nullptr);
    // Filled when it started, on the screen of then.
    EXPECT_NEAR(felt->GetTransform().LocalScale().x, startWidth, 0.01f) << "FillCameraFrustum: the view's width";
    EXPECT_NEAR(felt->GetTransform().LocalScale().y, startHeight, 0.01f) << "FillCameraFrustum: the view's height";

    std::vector<Placed> rows = {
        {"DiceCup", {w * BoardDiceCupViewportX, h * BoardDiceCupViewportY, c.z + BoardModelDistance},
         "Position3dOnScreen: over the dice row, 500 in front of the camera"},
    };
    GameObject* dice = World().FindObject("Dice");
    ASSERT_NE(dice, nullptr);
    ASSERT_EQ(dice->ChildCount(), 5u);
    for (GameObject* slot : dice->Children()) {
        const Vec3 d = Engine::UI::WorldDepth::PositionOf(*slot) - c;
        const float k = BoardModelDistance / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        rows.push_back({nullptr, {c.x + d.x * k, c.y + d.y * k, c.z + d.z * k}, "Overlay3dObject: on the line of sight to its slot"});
    }
    std::size_t slot = 0;
    for (const Placed& row : rows) {
        const std::string name = row.object ? row.object : dice->Children()[slot++]->Name() + "Model";
        SCOPED_TRACE(name + ": " + row.what);
        GameObject* placed = cameraObject->Find(name);
        ASSERT_NE(placed, nullptr);
        ExpectNear(Engine::UI::WorldDepth::PositionOf(*placed), row.expected);
    }
    // A die slot that moves takes its 3-D die with it, the same frame.
    GameObject& first = *dice->Children().front();
    first.GetTransform().SetPosition(first.GetTransform().Position() + Engine::Vec2{40, 0});
    World().Step(CameraFrame);
    const Vec3 d = Engine::UI::WorldDepth::PositionOf(first) - c;
    const Vec3 model = Engine::UI::WorldDepth::PositionOf(*cameraObject->Find(first.Name() + "Model")) - c;
    EXPECT_NEAR(model.x * d.y - model.y * d.x, 0.0f, 0.5f) << "still on the line of sight";
}

TEST_F(BoardCameraWiringTest, TheOverlaysOnTheBoardAreDrawnByTheBoardsCamera)
{
    GameObject* cameraObject = LoadBoard();
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<Engine::UI::Camera>();
    for (const auto& [scene, name] : std::vector<std::pair<const char*, const char*>>{
             {EndOfTurnOverlaySceneName, "EndOfTurnCanvas"}, {GameConsequenceSceneName, "GameConsequenceCanvas"}}) {
        SCOPED_TRACE(name);
        GameObject* canvas = Canvas(scene, name);
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->GetComponent<CanvasCameraWrangler>(), nullptr);
        canvas->SetActive(true);
        World().Step(CameraFrame);
        EXPECT_EQ(canvas->GetComponent<Engine::UI::Canvas>()->worldCamera.Get(), camera);
    }
}

TEST_F(BoardCameraWiringTest, TheFiveOfAKindSparkleJumpsAboutTheCelebrationsPartOfTheScreen)
{
    ASSERT_NE(LoadBoard(), nullptr);
    auto* popups = World().FindObjectOfType<GameplayPopupsViewModel>(true);
    ASSERT_NE(popups, nullptr);
    GameObject* sparkle = popups->GetGameObject().Find("FiveOfAKindCelebration/Sparkle");
    ASSERT_NE(sparkle, nullptr);
    ASSERT_NE(sparkle->GetComponent<PositionRandomizer>(), nullptr);
    const float w = Width(), h = Height();
    std::set<std::pair<float, float>> places;
    popups->ShowFiveOfAKind(true);
    // The sparkle plays for the celebration's burst.
    for (float t = 0; t < CelebrationBurstSeconds; t += CameraFrame) {
        World().Step(CameraFrame);
        if (!sparkle->ActiveInHierarchy()) continue;
        const Engine::Vec2 at = sparkle->GetTransform().Position();
        EXPECT_GE(at.x, w * CelebrationSparkleLeftPercent / 100 - 0.01f);
        EXPECT_LE(at.x, w * CelebrationSparkleRightPercent / 100 + 0.01f);
        EXPECT_GE(at.y, h * CelebrationSparkleBottomPercent / 100 - 0.01f);
        EXPECT_LE(at.y, h * CelebrationSparkleTopPercent / 100 + 0.01f);
        // On whole percents of the screen.
        EXPECT_NEAR(at.x * 100 / w, std::round(at.x * 100 / w), 0.01f);
        EXPECT_NEAR(at.y * 100 / h, std::round(at.y * 100 / h), 0.01f);
        places.insert({at.x, at.y});
    }
    EXPECT_GE(places.size(), 2u) << "a new place at each round of its frames";
}

}  // namespace
