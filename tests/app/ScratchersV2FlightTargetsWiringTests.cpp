// The scratchers' rewards screens as the client builds them: their counters
// header is where the collected icons fly, each counter a flight target of the
// scratchers registered while its screen is up, and each counter shows its
// header's count; the reward cell's prize carries its glare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ScratchersV2Screens.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/animations/VertexEffects.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/widgets/effects/SmoothGlare.h"

namespace {

using namespace Zidavo::Client;

using ScratchersV2FlightTargets = DiceTests::WokenClient;

TEST_F(ScratchersV2FlightTargets, TheRewardsScreensCountersAreTheScratchersFlightTargets) {
    struct Row {
        TweenTargetType type;
        const char* part;  // under the header; empty: the header itself
    };
    const Row rows[] = {
        {TweenTargetType::Diamond, "DiamondCount"},
        {TweenTargetType::BonusRoll, "BonusRollCount"},
        {TweenTargetType::RewardHeader, ""},
        {TweenTargetType::Stats, ""},
    };
    for (const char* sceneName : {ScratchersV2RewardsSceneName, ScratchersV2AllRewardsSceneName}) {
        SCOPED_TRACE(sceneName);
        Engine::World& world = World();
        Engine::Scene* scene = world.LoadScene(sceneName, Engine::LoadSceneMode::Additive);
        ASSERT_NE(scene, nullptr);
        ScratchersV2RewardsHeaderViewModel* counts = nullptr;
        for (auto* found : world.FindObjectsOfType<ScratchersV2RewardsHeaderViewModel>(true))
            if (found->GetGameObject().GetScene() == scene) counts = found;
        ASSERT_NE(counts, nullptr);
        // Brought up, as showing the screen does.
        counts->GetGameObject().SetActive(true);
        world.Step(1.0f / 60);
        Engine::GameObject* header = counts->GetGameObject().Find("CountersHeader");
        ASSERT_NE(header, nullptr) << "the screen has its counters header";
        EXPECT_EQ(KivoGUI::BoundPartText(*header, "DiamondCount"), std::to_string(counts->DiamondCount()))
            << "the counter shows its count";
        EXPECT_EQ(KivoGUI::BoundPartText(*header, "BonusRollCount"), std::to_string(counts->BonusRollCount()));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.part);
            const Engine::GameObject* place = *row.part ? header->Find(row.part) : header;
            ASSERT_NE(place, nullptr);
            TweenTarget* target = TweenTargetsProvider::Find(TweenTargetContext::Scratchers, row.type);
            ASSERT_NE(target, nullptr) << "registered while the screen is up";
            EXPECT_EQ(&target->GetGameObject(), place);
            const Engine::Vec2 at = place->GetTransform().Position();
            const Engine::Vec2 destination =
                TweenTargetsProvider::GetDestinationByContextAndType(TweenTargetContext::Scratchers, row.type, true);
            EXPECT_EQ(destination.x, at.x);
            EXPECT_EQ(destination.y, at.y);
        }
        // The diamonds and bonus rolls land apart, not both on one place.
        EXPECT_NE(TweenTargetsProvider::Find(TweenTargetContext::Scratchers, TweenTargetType::Diamond)->WorldPosition().x,
                  TweenTargetsProvider::Find(TweenTargetContext::Scratchers, TweenTargetType::BonusRoll)->WorldPosition().x);
        world.UnloadScene(sceneName);
        world.Step(1.0f / 60);
        EXPECT_EQ(TweenTargetsProvider::Find(TweenTargetContext::Scratchers, TweenTargetType::Diamond), nullptr)
            << "gone with its screen";
    }
}

// The rewards screen turns over into view: while it comes in, its graphics
// carry the rotation of the flip, a quarter turn settling flat; once in, it
// is drawn flat again.
TEST_F(ScratchersV2FlightTargets, TheRewardsScreenFlipsIntoView) {
    Engine::World& world = World();
    Engine::Scene* scene = world.LoadScene(ScratchersV2RewardsSceneName, Engine::LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    ScratchersV2RewardsViewModel* rewards = nullptr;
    for (auto* found : world.FindObjectsOfType<ScratchersV2RewardsViewModel>(true))
        if (found->GetGameObject().GetScene() == scene) rewards = found;
    ASSERT_NE(rewards, nullptr);
    const Engine::Ref<Engine::GameObject> screen(&rewards->GetGameObject());
    const auto turning = [&] { return screen->GetComponentsInChildren<KivoGUI::RotateVertexEffect>(true); };
    rewards->Transition(nullptr, false);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto during = turning();
    ASSERT_FALSE(during.empty()) << "the flip turns the screen's graphics";
    for (const auto* effect : during) {
        EXPECT_LT(effect->rot, 0.0f) << "still short of flat";
        EXPECT_GE(effect->rot, -90.0f);
    }
    for (int i = 0; i < 60 && rewards->IsTransitioning(); ++i) world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_FALSE(rewards->IsTransitioning());
    EXPECT_TRUE(turning().empty()) << "in view, nothing turns it";
    world.UnloadScene(ScratchersV2RewardsSceneName);
    world.Step(1.0f / 60);
}

// The reward cell's prize glares: its icon's mesh carries each vertex's place
// in the icon (from 0 at the bottom left to 1 at the top right) and the
// glare's settings, as the glare shader reads them.
TEST_F(ScratchersV2FlightTargets, TheRewardCellsPrizeCarriesItsGlare) {
    Engine::World& world = World();
    Engine::GameObject* cell = world.Instantiate(ScratchersV2RewardCellTemplate);
    ASSERT_NE(cell, nullptr);
    world.Step(1.0f / 60);
    Engine::GameObject* icon = cell->Find("Icon");
    ASSERT_NE(icon, nullptr);
    auto* glare = icon->GetComponent<SmoothUIGlare>();
    ASSERT_NE(glare, nullptr);
    auto* image = icon->GetComponent<Engine::UI::Image>();
    ASSERT_NE(image, nullptr);
    const Engine::UI::VertexHelper mesh = Engine::UI::GraphicMesh::Build(*image);
    ASSERT_GT(mesh.CurrentVertCount(), 0u);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (std::size_t i = 0; i < mesh.CurrentVertCount(); ++i) {
        const Engine::UI::UIVertex v = mesh.Vertex(i);
        lowest = std::min({lowest, v.uv1.x, v.uv1.y});
        highest = std::max({highest, v.uv1.x, v.uv1.y});
        EXPECT_EQ(v.normal, (Engine::UI::Vec3{1.0f, 1.0f, 1.0f})) << "the glare's white";
        EXPECT_EQ(v.tangent.x, 1.0f) << "its strength";
        EXPECT_EQ(v.tangent.y, glare->BaseTime()) << "its time base";
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
    cell->Destroy();
}

}  // namespace
