// The position tweens of the assembled client's maze screen, each driven as
// the screen drives it: the reward cells' container slides sideways in world
// space to bring a cell into view, and the coins-delta label rises. Half way
// through each run the value stands between its start and its end (it moves,
// rather than waiting and jumping), and the run ends exactly on its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/MazeScreenWiring.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/maze/MazeScreen.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "tests/app/WokenClient.h"

namespace {

using MazeScreenTweensWiring = DiceTests::WokenClient;
using Zidavo::Client::TweenAnimatable;
using Zidavo::Client::TweenPosition;
using Zidavo::Client::TweenPositionInWorldSpace;

Engine::GameObject* FindNamed(Engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (Engine::GameObject* child : root.Children())
        if (Engine::GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

struct TweenCase {
    const char* Object;
    // Sets the run up as the screen does; answers the tween and the moving
    // coordinate's start and end.
    std::function<TweenAnimatable*(Engine::GameObject&, float& from, float& to)> Prepare;
    // The coordinate that moves.
    std::function<float(Engine::GameObject&)> Read;
};

TEST_F(MazeScreenTweensWiring, TheStripSlidesAndTheCoinsDeltaRisesOverTheirRuns) {
    Engine::World& world = World();
    world.LoadScene(Zidavo::Client::MazeScreenSceneName, Engine::LoadSceneMode::Additive);
    for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
    auto* screen = world.FindObjectOfType<Zidavo::Client::MazeViewModel>(true);
    ASSERT_NE(screen, nullptr) << "the maze screen's scene is loaded";
    screen->GetGameObject().SetActive(true);
    for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);

    const TweenCase cases[] = {
        {"RewardsContainer",
         [](Engine::GameObject& o, float& from, float& to) -> TweenAnimatable* {
             auto* slide = o.GetComponent<TweenPositionInWorldSpace>();
             if (!slide) return nullptr;
             // A strip of no cells is all out of its view's bounds: the view
             // would pull it back, which a strip of many cells sliding within
             // them never meets.
             for (Engine::GameObject* up = o.Parent(); up; up = up->Parent())
                 if (auto* scroll = up->GetComponent<Engine::UI::ScrollRect>())
                     scroll->movementType = Engine::UI::MovementType::Unrestricted;
             const Engine::Vec2 at = o.GetTransform().Position();
             from = at.x;
             to = at.x + 300.0f;
             slide->destination = {to, at.y, 0.0f};
             slide->SetDuration(1.0f);  // the gained-reward animation's default
             return slide;
         },
         [](Engine::GameObject& o) { return o.GetTransform().Position().x; }},
        {"CoinsDeltaLabel",
         [](Engine::GameObject& o, float& from, float& to) -> TweenAnimatable* {
             auto* rise = o.GetComponent<TweenPosition>();
             if (!rise || !rise->Rect()) return nullptr;
             o.SetActive(true);
             const Engine::Vec2 at = rise->Rect()->AnchoredPosition();
             from = at.y;
             to = at.y + 30.0f;  // a gain: 30 units up
             rise->SetDestination({at.x, to});
             return rise;
         },
         [](Engine::GameObject& o) { return o.GetComponent<TweenPosition>()->Rect()->AnchoredPosition().y; }},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.Object);
        Engine::GameObject* object = FindNamed(screen->GetGameObject(), c.Object);
        ASSERT_NE(object, nullptr) << "placed on the maze screen";
        float from = 0.0f;
        float to = 0.0f;
        TweenAnimatable* tween = c.Prepare(*object, from, to);
        ASSERT_NE(tween, nullptr) << "its tween is placed";
        tween->ResetTween();
        tween->StartTween();
        const int frames = static_cast<int>(tween->Duration() * 60.0f);
        for (int i = 0; i < frames / 2; ++i) world.Step(1.0f / 60);
        const float half = c.Read(*object);
        EXPECT_GT(half, from + 1.0f) << "under way half through its run";
        EXPECT_LT(half, to - 1.0f) << "not there yet half through its run";
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
        EXPECT_TRUE(tween->IsComplete());
        EXPECT_FLOAT_EQ(c.Read(*object), to) << "ends exactly on its destination";
    }
}

}  // namespace
