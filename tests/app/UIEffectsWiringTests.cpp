// The UI effects the assembled client places and drives: the blurred
// backdrop behind popups (root scene), the board dice's sparkles following
// the board's sorting layer, the glare on an unlocked wagering tier card, its
// banner's gradient and its sparkle's clip, and the line the tower screen
// draws from its challenge up into its levels.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BlurBehindPopups.h"
#include "app/CompetitionWiring.h"
#include "app/UICamera.h"
#include "app/WageringScreens.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/wagering/TierCardViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/controls/Particles.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "engine/ui/mesh/VertexHelper.h"
#include "gameplay/views/GameboardScene.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "tests/app/WokenClient.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/effects/BlurManager.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "ui/widgets/effects/Lines.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "ui/widgets/effects/UIParticles.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::BlurManager;

class UIEffectsWiringTest : public DiceTests::WokenClient {
protected:
    void Step(int frames) { DiceTests::StepFrames(World(), frames); }
    Engine::GameObject* Find(const char* name, Engine::GameObject& under) {
        for (std::size_t i = 0; i < under.ChildCount(); ++i)
            if (under.Child(i)->Name() == name) return under.Child(i);
        return nullptr;
    }
};

TEST_F(UIEffectsWiringTest, APopupOnTopBlursTheScreenBehindItAndTheBlurGoesWithIt) {
    Engine::GameObject* root = World().FindObject("RootCanvas");
    ASSERT_NE(root, nullptr);
    Engine::GameObject* backdrop = Find(Zidavo::Client::BlurBackdropName, *root);
    ASSERT_NE(backdrop, nullptr);
    auto* blur = backdrop->GetComponent<BlurManager>();
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(BlurManager::Instance(), blur);
    EXPECT_FALSE(backdrop->ActiveSelf()) << "hidden until a popup comes";
    EXPECT_FALSE(backdrop->GetComponent<Engine::UI::Image>()->RaycastTarget()) << "the popup takes the taps";

    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    const auto settled = [&stack] { return stack.Current() && !stack.Current()->IsTransitioningInHierarchy(); };
    // The start-up's own screens first (the first-time screens come a while after waking).
    Step(600);
    for (int i = 0; i < 600 && !settled(); ++i) Step(1);
    // A popup of the start-up's own may be up: it goes, and the blur with it.
    for (int i = 0; i < 10 && stack.IsIsolatedViewOnTop(); ++i) {
        for (int f = 0; f < 600 && !settled(); ++f) Step(1);
        stack.Pop(nullptr);
    }
    ASSERT_FALSE(stack.IsIsolatedViewOnTop());
    for (int i = 0; i < 600 && blur->IsTransitioning(); ++i) Step(1);
    EXPECT_FALSE(backdrop->ActiveSelf());

    KivoGUI::ViewModel* popup = nullptr;
    {
        Engine::World::BuildScope scope(World());
        Engine::GameObject& panel = World().CreateObject("PopupForTest", root);
        panel.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
        popup = &panel.AddComponent<KivoGUI::ViewModel>();
        panel.SetActive(false);
    }
    const float alphaBefore = blur->BlurAlpha();
    stack.Push(popup, /*isIsolated=*/true, /*allowBack=*/true);
    for (int i = 0; i < 600 && stack.Current() != popup; ++i) Step(1);
    ASSERT_EQ(stack.Current(), popup);
    EXPECT_TRUE(backdrop->ActiveSelf());
    EXPECT_EQ(backdrop->SiblingIndex() + 1, popup->GetGameObject().SiblingIndex()) << "just behind the popup";

    // The fade runs on game time: part way at half its duration, whole at its end.
    Step(static_cast<int>(Zidavo::Client::BlurInSeconds * 60 / 2));
    EXPECT_GT(blur->BlurAlpha(), alphaBefore + 0.2f);
    EXPECT_LT(blur->BlurAlpha(), 0.8f);
    EXPECT_TRUE(blur->IsTransitioning());
    Step(static_cast<int>(Zidavo::Client::BlurInSeconds * 60 / 2) + 2);
    EXPECT_FLOAT_EQ(blur->BlurAlpha(), 1.0f);
    EXPECT_FALSE(blur->IsTransitioning());

    for (int i = 0; i < 600 && (popup->IsTransitioning() || !settled()); ++i) Step(1);
    ASSERT_EQ(stack.Current(), popup);
    stack.Pop(nullptr);
    ASSERT_NE(stack.Current(), popup);
    ASSERT_FALSE(stack.IsIsolatedViewOnTop());
    EXPECT_TRUE(blur->IsTransitioning()) << "fading out with the popup gone";
    Step(static_cast<int>(Zidavo::Client::BlurOutSeconds * 60) + 2);
    EXPECT_FALSE(backdrop->ActiveSelf());
    EXPECT_FLOAT_EQ(blur->BlurAlpha(), 0.0f);
}

// The dice's sparkles are drawn on the board's layer: they follow the
// board canvas's controller, not the Default layer of their own renderer.
TEST_F(UIEffectsWiringTest, TheBoardDiceSparklesFollowTheBoardsSortingLayer) {
    Engine::GameObject* canvas = World().FindObject("GameboardCanvas");
    if (!canvas) {
        ASSERT_NE(World().LoadScene(Zidavo::Client::GameboardSceneName, Engine::LoadSceneMode::Additive), nullptr);
        canvas = World().FindObject("GameboardCanvas");
    }
    ASSERT_NE(canvas, nullptr);
    const int boardLayer = canvas->GetComponent<Engine::UI::Canvas>()->SortingLayerId();
    ASSERT_NE(boardLayer, Engine::UI::SortingLayers::At(0).id) << "the board holds a layer of its own";

    auto emitters = World().FindObjectsOfType<Zidavo::Client::ParticleSystemUI>(true);
    int sparkles = 0;
    for (auto* emitter : emitters) {
        Engine::GameObject& object = emitter->GetGameObject();
        if (object.Name() != "Sparkle") continue;
        ++sparkles;
        ASSERT_NE(object.GetComponent<Engine::UI::ParticleSystem>(), nullptr);
        auto* renderer = object.GetComponent<Engine::UI::ParticleSystemRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The board waits hidden; a sparkle takes the layer when its die shows.
        EXPECT_EQ(renderer->SortingLayerId(), object.ActiveInHierarchy() ? boardLayer : 0);
        for (Engine::GameObject* g = &object; g && g != canvas; g = g->Parent()) g->SetActive(true);
        EXPECT_EQ(renderer->SortingLayerId(), boardLayer);
        // Before the next draw its spawn circle is fitted to its 150 x 150.
        object.GetComponent<Engine::UI::ParticleSystem>()->Shape().radius = 1.0f;
        World().Step(1.0f / 60);
        EXPECT_FLOAT_EQ(object.GetComponent<Engine::UI::ParticleSystem>()->Shape().radius, 75.0f) << "half the die's side";
    }
    EXPECT_EQ(sparkles, 5) << "one per die";
}

// The tier card's banner glares and its particle effect shows only while
// the tier is unlocked (the effect also only with the wager shown); a locked
// card shows the plain banner.
TEST_F(UIEffectsWiringTest, AnUnlockedTierCardGlaresAndSparklesAndALockedOneShowsThePlainBanner) {
    Engine::GameObject* card = World().Instantiate(Zidavo::Client::WageringTierCardTemplate);
    ASSERT_NE(card, nullptr);
    auto* view = card->GetComponent<Zidavo::Client::TierCardViewModel>();
    ASSERT_NE(view, nullptr);
    auto glares = card->GetComponentsInChildren<Zidavo::Client::SmoothGlare>(true);
    ASSERT_EQ(glares.size(), 1u);
    auto* banner = glares[0]->GetGameObject().GetComponent<Engine::UI::Graphic>();
    ASSERT_NE(banner, nullptr);

    Engine::GameObject* sparkle = nullptr;
    for (auto* emitter : card->GetComponentsInChildren<Zidavo::Client::ParticleSystemUI>(true))
        if (emitter->GetGameObject().Name() == "ParticleEffect") sparkle = &emitter->GetGameObject();
    ASSERT_NE(sparkle, nullptr);

    struct Row {
        const char* tier;
        std::optional<bool> unlocked;
        bool showWager;
        bool glares;
        bool sparkles;
    };
    for (const Row& row : {Row{"unlocked", true, true, true, true}, Row{"locked", false, true, false, false},
                           Row{"unsaid", std::nullopt, true, false, false}, Row{"unlocked, wager hidden", true, false, true, false},
                           Row{"unlocked again", true, true, true, true}}) {
        auto tier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
        tier->TierKey = "Tier1";
        tier->TierUnlocked = row.unlocked;
        view->SetShowWager(row.showWager);
        view->SetData(Engine::Value::BoxShared(tier));
        Step(1);
        EXPECT_EQ(sparkle->ActiveSelf(), row.sparkles) << row.tier;
        EXPECT_EQ(glares[0]->IsEnabled(), row.glares) << row.tier;
        const auto& material = banner->GetMaterial();
        const bool glareMaterial = material && material->shaderName == Zidavo::Client::SmoothGlare::GlareShader;
        EXPECT_EQ(glareMaterial, row.glares) << row.tier;
    }
}

// An unlocked card's banner glare sweeps across it: the sweep drives the
// glare's position by name and the glare writes it into the banner's
// material every frame it moves; a locked card's banner keeps the plain look.
TEST_F(UIEffectsWiringTest, AnUnlockedTierCardsBannerGlareSweepsAcrossIt) {
    Engine::GameObject* card = World().Instantiate(Zidavo::Client::WageringTierCardTemplate);
    ASSERT_NE(card, nullptr);
    auto* view = card->GetComponent<Zidavo::Client::TierCardViewModel>();
    ASSERT_NE(view, nullptr);
    auto glares = card->GetComponentsInChildren<Zidavo::Client::SmoothGlareAnimatable>(true);
    ASSERT_EQ(glares.size(), 1u);
    auto* sweep = glares[0]->GetGameObject().GetComponent<Zidavo::Client::GlareSweep>();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->Target(), glares[0]);
    auto* banner = glares[0]->GetGameObject().GetComponent<Engine::UI::Graphic>();
    ASSERT_NE(banner, nullptr);
    const int position = Engine::UI::ShaderProperty::PropertyToID(Zidavo::Client::SmoothGlare::GlarePercentageProperty);

    auto tier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    tier->TierKey = "Tier1";
    tier->TierUnlocked = true;
    view->SetData(Engine::Value::BoxShared(tier));
    std::set<float> seen;
    for (int frame = 0; frame < 30; ++frame) {
        Step(1);
        ASSERT_NE(banner->GetMaterial(), nullptr);
        const float at = banner->GetMaterial()->GetFloat(position);
        EXPECT_GE(at, 0.0f);
        EXPECT_LE(at, 1.0f);
        seen.insert(at);
    }
    EXPECT_GT(seen.size(), 20u) << "the glare moves across the banner from frame to frame";

    tier->TierUnlocked = false;
    view->SetData(Engine::Value::BoxShared(tier));
    Step(10);
    const auto& plain = banner->GetMaterial();
    EXPECT_TRUE(!plain || plain->shaderName != Zidavo::Client::SmoothGlare::GlareShader)
        << "a locked tier's banner has the plain look";
    EXPECT_TRUE(!plain || !plain->HasProperty(position)) << "and no glare position is written into it";
}

// The tier card's sparkle is cut off at the card's edges: the card's clip
// writes its rectangle into the material the sparkle's renderer shares, the
// one it draws with, wherever the strip has scrolled the card; the banner
// shades from the theme's light gold at the top to wagering's gold below.
TEST_F(UIEffectsWiringTest, ATierCardsSparkleIsClippedToTheCardAndItsBannerShadesInTheThemesGold) {
    Engine::GameObject* card = World().Instantiate(Zidavo::Client::WageringTierCardTemplate);
    ASSERT_NE(card, nullptr);
    auto* clip = card->GetComponent<Zidavo::Client::ParticleClip>();
    ASSERT_NE(clip, nullptr) << "on the card";
    auto renderers = card->GetComponentsInChildren<Engine::UI::ParticleSystemRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    Engine::UI::ParticleSystemRenderer& sparkle = *renderers[0];
    ASSERT_EQ(clip->_particleMaterials.size(), 1u);
    EXPECT_EQ(clip->_particleMaterials[0], sparkle.SharedMaterial()) << "the material the sparkle draws with";

    auto& rect = *card->GetComponent<Engine::UI::RectTransform>();
    struct Row {
        const char* where;
        Engine::Vec2 cardAt;    // the strip's scroll moves the card
        Engine::Vec2 particle;  // offset from the card's centre
        bool drawn;
    };
    for (const Row& row : {Row{"centre", {0, 0}, {0, 0}, true}, Row{"near the right edge", {0, 0}, {149, 0}, true},
                           Row{"past the right edge", {0, 0}, {151, 0}, false}, Row{"above the card", {0, 0}, {0, 301}, false},
                           Row{"scrolled: within", {700, 0}, {140, 0}, true}, Row{"scrolled: where it was", {700, 0}, {-700, 0}, false}}) {
        rect.SetAnchoredPosition(row.cardAt);
        Step(1);
        const auto corners = rect.GetWorldCorners();
        const Engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        const float perUnit = (corners[2].x - corners[0].x) / 300.0f;  // world units per layout unit
        const Engine::Vec2 at{centre.x + row.particle.x * perUnit, centre.y + row.particle.y * perUnit};
        EXPECT_EQ(sparkle.DrawsParticleAt(at), row.drawn) << row.where;
    }
    card->SetActive(false);
    EXPECT_TRUE(sparkle.DrawsParticleAt({1e6f, 1e6f})) << "a hidden card's clip lets go";
    card->SetActive(true);

    auto glares = card->GetComponentsInChildren<Zidavo::Client::SmoothGlare>(true);
    ASSERT_EQ(glares.size(), 1u);
    auto* banner = glares[0]->GetGameObject().GetComponent<Engine::UI::Graphic>();
    ASSERT_NE(banner->GetGameObject().GetComponent<Zidavo::Client::UIVerticalGradientEffect>(), nullptr);
    const auto mesh = Engine::UI::GraphicMesh::Build(*banner);
    std::vector<Engine::UI::UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    ASSERT_FALSE(stream.empty());
    const Engine::UI::Color32 lightGold{0xFF, 0xC2, 0x33, 0xFF};  // the palette's XP quantity colour
    const Engine::UI::Color32 wageringGold{0xF2, 0xB7, 0x05, 0xFF};
    int tops = 0, bottoms = 0;
    for (const auto& v : stream) {
        if (v.uv0.y >= 1.0f) {
            ++tops;
            EXPECT_EQ(v.color, lightGold) << "top";
        }
        if (v.uv0.y <= 0.0f) {
            ++bottoms;
            EXPECT_EQ(v.color, wageringGold) << "bottom";
        }
    }
    EXPECT_GT(tops, 0);
    EXPECT_GT(bottoms, 0);
}

// The tower screen's background takes the skin's two background colours as
// its gradient, secondary at the top; before a skin both are white.
TEST_F(UIEffectsWiringTest, TheTowerBackgroundTakesTheSkinsGradient) {
    if (!World().FindObjectOfType<Zidavo::Client::DMSTowerViewModel>(true)) {
        ASSERT_NE(World().LoadScene(Zidavo::Client::TowerScreensSceneName, Engine::LoadSceneMode::Additive), nullptr);
    }
    auto* tower = World().FindObjectOfType<Zidavo::Client::DMSTowerViewModel>(true);
    ASSERT_NE(tower, nullptr);
    Engine::GameObject* backdrop = Find("TowerBackground", tower->GetGameObject());
    ASSERT_NE(backdrop, nullptr);
    auto* gradient = backdrop->GetComponent<Zidavo::Client::UIGradientEffect>();
    ASSERT_NE(gradient, nullptr);
    // Shown, as the root view stack shows it: the skin applies to a screen in sight.
    tower->GetGameObject().SetActive(true);
    Step(2);

    auto skinned = [](const std::string& id) {
        using namespace Duvevoze::Zidavo::Common;
        auto info = std::make_shared<TowerInfoModel>();
        info->Tower = std::make_shared<TowerModel>();
        info->Tower->Id = id;
        info->Tower->Name = "Skinned";
        info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
        info->Status = std::make_shared<TowerStatusModel>();
        info->Tower->Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
        info->Tower->Skin->PropertiesJson =
            R"({"ColorSettings":{"TowerBackgroundSecondaryColor":"#FF336699","TowerBackgroundColor":"#FF112233"}})";
        return info;
    };
    // The skin applies after the notice of all properties; its colours come
    // with the next one (another tower of the same skin).
    tower->SetTower(skinned("tower-a"));
    Step(1);
    EXPECT_EQ(gradient->ColorTop(), Engine::Color::White()) << "no gradient before a skin";
    EXPECT_EQ(gradient->ColorBottom(), Engine::Color::White());
    tower->SetTower(skinned("tower-b"));
    Step(1);
    EXPECT_NEAR(gradient->ColorTop().r, 0x33 / 255.0f, 1e-4) << "secondary at the top";
    EXPECT_NEAR(gradient->ColorTop().b, 0x99 / 255.0f, 1e-4);
    EXPECT_NEAR(gradient->ColorBottom().r, 0x11 / 255.0f, 1e-4);
    EXPECT_NEAR(gradient->ColorBottom().b, 0x33 / 255.0f, 1e-4);
}

// The tower screen joins its challenge to its levels with a one-pixel line,
// drawn by the UI camera over the frame while the screen shows; the line
// follows the tiers as they scroll. The UI camera is never the main camera.
TEST_F(UIEffectsWiringTest, TheTowersChallengeIsJoinedToItsLevelsByALineWhileTheScreenShows) {
    if (!World().FindObjectOfType<Zidavo::Client::DMSTowerViewModel>(true)) {
        ASSERT_NE(World().LoadScene(Zidavo::Client::TowerScreensSceneName, Engine::LoadSceneMode::Additive), nullptr);
    }
    auto* tower = World().FindObjectOfType<Zidavo::Client::DMSTowerViewModel>(true);
    ASSERT_NE(tower, nullptr);
    auto lines = tower->GetGameObject().GetComponentsInChildren<Zidavo::Client::SimpleLine>(true);
    ASSERT_EQ(lines.size(), 1u);
    Zidavo::Client::SimpleLine& road = *lines[0];
    ASSERT_TRUE(road._start && road._end);
    EXPECT_EQ(road._start->Name(), "DMSChallengeButton");
    EXPECT_EQ(road._end->Name(), "TierList");
    const Engine::UI::Material* material = road._lineMaterialMiddle.get();
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(road._lineMaterialTop || road._lineMaterialBottom) << "one pixel high";

    Engine::GameObject* camera = World().FindObject(Zidavo::Client::UICameraName);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<Zidavo::Client::SimpleLineRenderer>(), nullptr);
    EXPECT_NE(Engine::UI::Camera::Main(World()), camera->GetComponent<Engine::UI::Camera>());

    // What the frame drew with the road's material: its two ends, or nothing.
    const auto drawn = [&]() -> std::vector<Engine::UI::Vec3> {
        const auto& batches = Engine::UI::LineBatches::Of(World());
        for (const auto& batch : batches.Batches())
            if (batch.material == material)
                return {batches.Vertices().begin() + batch.firstVertex,
                        batches.Vertices().begin() + batch.firstVertex + batch.vertexCount};
        return {};
    };
    const auto at = [](const Engine::GameObject& o) { return o.GetTransform().Position(); };
    Step(2);
    EXPECT_TRUE(drawn().empty()) << "the tower is not shown";

    tower->GetGameObject().SetActive(true);
    Step(2);
    auto ends = drawn();
    ASSERT_EQ(ends.size(), 2u) << "drawn while the tower shows";
    EXPECT_EQ(ends[0].x, at(*road._start).x);
    EXPECT_EQ(ends[0].y, at(*road._start).y);
    EXPECT_EQ(ends[1].x, at(*road._end).x);
    EXPECT_EQ(ends[1].y, at(*road._end).y);

    // The tiers scroll: both ends move with the content, the line with them.
    auto* content = road._start->Parent()->GetComponent<Engine::UI::RectTransform>();
    ASSERT_NE(content, nullptr);
    const Engine::Vec2 before = at(*road._start);
    content->SetAnchoredPosition(content->AnchoredPosition() + Engine::Vec2{0, -300});
    Step(1);
    ends = drawn();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NE(at(*road._start).y, before.y);
    EXPECT_EQ(ends[0].y, at(*road._start).y);
    EXPECT_EQ(ends[1].y, at(*road._end).y);

    tower->GetGameObject().SetActive(false);
    Step(1);
    EXPECT_TRUE(drawn().empty()) << "gone with the screen";
}

}  // namespace
