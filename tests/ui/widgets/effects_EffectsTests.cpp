// The widgets' mesh effects, the whirlpool flight and the packed curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FakeScreenMetrics.h"
#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/animations/NamedCurves.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "ui/widgets/effects/WhirlpoolToTarget.h"
#include "ui/widgets/holders/PackedCurves.h"

namespace Zidavo::Client {
namespace {

using Engine::Color;
using Engine::Vec2;
using Engine::UI::Color32;
using Engine::UI::UIVertex;

// A quiet world with a 1000 by 2000 screen and one root canvas that every panel hangs from. The
// application object, the screen metrics and the domain event handlers live outside the world, so
// they are reset here to keep one test from reaching the next.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : world(DiceTests::QuietWorld()) {
        KivoGUI::KivoApplication::ResetForNewWorld();
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    }
    ~EffectsTest() override {
        // The world goes down first, while the shared state is still in place for whatever its
        // objects do as they are torn down.
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        KivoGUI::ScreenMetrics::Reset();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
    }
    Engine::GameObject& Panel(const std::string& name, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
        // Open until the function returns, so the object, its rectangle, its size and its position
        // are all set within one scope.
        Engine::World::BuildScope scope(world);
        Engine::GameObject& g = world.CreateObject(name, canvas);
        auto& rect = g.AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return g;
    }
    // Expands the indexed mesh into plain triangles: a quad of four vertices gives six entries,
    // with the two corners on its diagonal repeated.
    static std::vector<UIVertex> Stream(Engine::UI::VertexHelper& vh) {
        std::vector<UIVertex> s;
        vh.GetUIVertexStream(s);
        return s;
    }
    void Step(int frames = 1, float dt = 0.1f) {
        DiceTests::StepFrames(world, frames, dt);
    }

    Engine::World world;
    Engine::GameObject* canvas = nullptr;
};

// The two colours differ in both red and blue, so swapped ends cannot pass for each other.
const Color kTop{1, 0, 0, 1};
const Color kBottom{0, 0, 1, 1};

TEST_F(EffectsTest, GradientColoursTheCornersOfASimpleImage) {
    auto& image = Panel("Image").AddComponent<Engine::UI::Image>();
    image.SetColor({0.5f, 0.5f, 0.5f, 1});
    auto& gradient = image.GetGameObject().AddComponent<UIGradientEffect>();
    gradient.SetColorTop(kTop);
    gradient.SetColorBottom(kBottom);
    auto vh = Engine::UI::GraphicMesh::Build(image);
    const auto s = Stream(vh);
    // A quad's stream runs bottom left, top left, top right, then top right, bottom right, bottom
    // left. Entries 0, 4 and 5 are therefore on the bottom edge and 1, 2 and 3 on the top. The
    // exact match also shows that the gradient replaces the image's grey tint and does not
    // multiply with it.
    for (int i : {0, 4, 5}) EXPECT_EQ(s[i].color, Color32::From(kBottom));
    for (int i : {1, 2, 3}) EXPECT_EQ(s[i].color, Color32::From(kTop));
}

TEST_F(EffectsTest, TheGradientBindingFindsTheGradientEffectByItsColourInterface) {
    auto& image = Panel("Image").AddComponent<Engine::UI::Image>();
    auto& gradient = image.GetGameObject().AddComponent<UIGradientEffect>();
    // Looked up by interface and not by class. The expected pointer is cast to the same interface
    // first, since a base part of an object may sit at another address than the whole.
    auto* colours = image.GetGameObject().GetComponent<Engine::UI::IGradientColors>();
    ASSERT_EQ(colours, static_cast<Engine::UI::IGradientColors*>(&gradient));
    colours->SetColorTop(kTop);
    colours->SetColorBottom(kBottom);
    EXPECT_EQ(gradient.ColorTop(), kTop);
    EXPECT_EQ(gradient.ColorBottom(), kBottom);
}

TEST_F(EffectsTest, GradientOnASlicedMeshWarnsAndLeavesIt) {
    auto& image = Panel("Sliced").AddComponent<Engine::UI::Image>();
    auto& gradient = image.GetGameObject().AddComponent<UIGradientEffect>();
    gradient.SetColorTop(kTop);
    Engine::UI::VertexHelper vh;
    Engine::UI::GraphicMesh::PopulateBase(image, vh);
    Engine::UI::GraphicMesh::PopulateBase(image, vh);  // a second quad: 12 vertices
    Engine::UI::VertexHelper two;
    // Each quad is built in its own helper and appended as triangles, so the mesh ends up with 2 x
    // 6 = 12 stream vertices where a simple image has 6.
    for (int q = 0; q < 2; ++q) {
        Engine::UI::VertexHelper one;
        Engine::UI::GraphicMesh::PopulateBase(image, one);
        two.AddUIVertexTriangleStream(Stream(one));
    }
    const auto before = Stream(two);
    // The effect must spot the unexpected vertex count before it writes anything: the stream has
    // to come out equal to the copy taken above, and a warning is the only trace.
    gradient.ModifyMesh(two);
    EXPECT_EQ(Stream(two), before);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                            "UIGradientEffect is being used on something other than a Sprite with Simple slicing mode"));
}

TEST_F(EffectsTest, VerticalGradientFollowsTheTextureCoordinateAndCanBeInverted) {
    auto& image = Panel("Image").AddComponent<Engine::UI::Image>();
    auto& gradient = image.GetGameObject().AddComponent<UIVerticalGradientEffect>();
    const int dirty = image.VerticesDirtyCount();
    gradient.SetColorTop(kTop);
    gradient.SetColorBottom(kBottom);
    // Each setter marks the graphic's vertices dirty once, so the two calls add 2. Without that
    // mark a colour change would not reach a mesh already built.
    EXPECT_EQ(image.VerticesDirtyCount(), dirty + 2);
    auto vh = Engine::UI::GraphicMesh::Build(image);
    auto s = Stream(vh);
    EXPECT_EQ(s[0].color, Color32::From(kBottom));  // uv0.y 0
    EXPECT_EQ(s[1].color, Color32::From(kTop));     // uv0.y 1
    // Inverting swaps the two ends: the vertex at texture coordinate 0, blue until now, takes the
    // top colour.
    gradient._inverted = true;
    vh = Engine::UI::GraphicMesh::Build(image);
    s = Stream(vh);
    EXPECT_EQ(s[0].color, Color32::From(kTop));
    // Equal colours paint the whole graphic, replacing its tint.
    gradient.SetColorBottom(kTop);
    vh = Engine::UI::GraphicMesh::Build(image);
    for (const UIVertex& v : Stream(vh)) EXPECT_EQ(v.color, Color32::From(kTop));
}

// --- Whirlpool --------------------------------------------------------------------

TEST_F(EffectsTest, WhirlpoolStartDelayAndSwayFollowTheSpin) {
    struct Row {
        float spin, delay, sway;
    };
    // The rows lie on two straight lines. The delay is (360 - spin) / 850, so a full turn starts
    // at once and no spin waits about 0.42 s. The sway runs from -50 at no spin to 100 at a full
    // turn, which puts 180 at 25.
    for (const Row& row : {Row{180, 180.0f / 850, 25}, Row{360, 0, 100}, Row{0, 360.0f / 850, -50}}) {
        SCOPED_TRACE(row.spin);
        EXPECT_NEAR(WhirlpoolToTarget::StartDelay(row.spin), row.delay, 1e-6);
        EXPECT_NEAR(WhirlpoolToTarget::MaxSway(row.spin), row.sway, 1e-4);
    }
}

TEST_F(EffectsTest, WhirlpoolFliesACopyToTheTargetAndRestoresTheImage) {
    Engine::GameObject& coin = Panel("Coin", {0, 0}, {40, 40});
    auto& image = coin.AddComponent<Engine::UI::Image>();
    image.SetColor({1, 1, 0, 1});
    auto& whirlpool = coin.AddComponent<WhirlpoolToTarget>();
    // Set before the target is given, because SetTarget starts the flight.
    whirlpool.durationSeconds = 1.0f;
    auto& target = *Panel("Wallet", {0, 800}).GetComponent<Engine::UI::RectTransform>();
    whirlpool.SetTarget(&target);
    // The original is hidden as soon as the flight starts and the copy takes its place, with the
    // same colour and size. The copy is found by the object's own name with "Whirlpool" added.
    EXPECT_FALSE(image.IsEnabled());
    Engine::GameObject* copy = canvas->Find("CoinWhirlpool");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Engine::UI::Image>()->GetColor(), image.GetColor());
    EXPECT_EQ(copy->GetComponent<Engine::UI::RectTransform>()->Size(), Vec2(40, 40));
    // The reference turns false once the copy is destroyed, while the raw pointer would be left
    // dangling. From here on the copy is reached only through it.
    const Engine::Ref<Engine::GameObject> copyRef(copy);
    float lastAlpha = 1.0f;
    Vec2 lastPosition = copy->GetTransform().Position();
    // Twenty frames of 0.125 s give 2.5 s, enough for the 1 s flight and a start delay. The alpha
    // may stay level but must not rise from one frame to the next.
    for (int i = 0; i < 20 && copyRef; ++i) {
        Step(1, 0.125f);
        // A copy already asked to go can still exist for the moment. Leaving here keeps the last
        // alpha and position as they were in flight.
        if (!copyRef || copyRef->IsDestroyRequested()) break;
        const float alpha = copyRef->GetComponent<Engine::UI::CanvasGroup>()->Alpha();
        EXPECT_LE(alpha, lastAlpha);
        lastAlpha = alpha;
        lastPosition = copyRef->GetTransform().Position();
    }
    // Gives the requested destruction time to happen before the reference is checked.
    Step(2, 0.125f);
    EXPECT_FALSE(copyRef);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_NEAR(lastAlpha, 0.5f, 0.1f);  // ends at about half opacity
    EXPECT_NEAR(lastPosition.y, target.GetTransform().Position().y, 120.0f);  // near the target
}

TEST_F(EffectsTest, WhirlpoolToItsOwnPlaceStaysPutApartFromTheSway) {
    Engine::GameObject& coin = Panel("Coin", {0, 0}, {40, 40});
    coin.AddComponent<Engine::UI::Image>();
    auto& whirlpool = coin.AddComponent<WhirlpoolToTarget>();
    whirlpool.durationSeconds = 1.0f;
    // Start and target are the same rectangle, so the path has no length. Only y is compared
    // below, which leaves the sway free to move the copy sideways.
    whirlpool.SetTarget(coin.GetComponent<Engine::UI::RectTransform>());
    Engine::GameObject* copy = canvas->Find("CoinWhirlpool");
    ASSERT_NE(copy, nullptr);
    // 0.375 s in all, well inside the 1 s flight, so the copy still exists and the raw pointer can
    // be read.
    Step(3, 0.125f);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, coin.GetTransform().Position().y);
}

TEST_F(EffectsTest, WhirlpoolBindingResolvesItsTargetAndHonoursOrientation) {
    Engine::GameObject& coin = Panel("Coin");
    coin.AddComponent<Engine::UI::Image>();
    coin.AddComponent<WhirlpoolToTarget>();
    auto& binding = coin.AddComponent<WhirpoolToTargetBinding>();
    Engine::GameObject& wallet = Panel("Wallet", {0, 500});
    binding.Fire(Engine::Value(42));  // neither a rectangle, a component nor an object
    EXPECT_EQ(canvas->Find("CoinWhirlpool"), nullptr);
    binding._isTabletPortrait = true;  // only while landscape is forced
    // The wallet is passed as a plain object, so the binding has to find the rectangle on it; the
    // last check of this test compares the target with that rectangle.
    binding.Fire(Engine::Value(static_cast<Engine::Object*>(&wallet)));
    EXPECT_EQ(canvas->Find("CoinWhirlpool"), nullptr);
    // The platform's screen manager forces landscape (through the screen port).
    auto screen = std::make_shared<FakeScreen>();
    screen->forced = true;
    KivoGUI::ScreenMetrics::Install(screen);
    // The same binding and the same value as before: only the forced landscape differs, so the
    // copy appears because of it.
    binding.Fire(Engine::Value(static_cast<Engine::Object*>(&wallet)));
    EXPECT_NE(canvas->Find("CoinWhirlpool"), nullptr);
    EXPECT_EQ(coin.GetComponent<WhirlpoolToTarget>()->Target(), wallet.GetComponent<Engine::UI::RectTransform>());
}

// --- Packed curves -------------------------------------------------------------------

TEST_F(EffectsTest, PackedCurvesLoadByNameAndRunFromRestToRest) {
    // Registered before the first load, since a name that is not found gives a warning, and the
    // test checks that none was written.
    PackedCurves::Register(world);
    // These curves carry a value across, from 0 to 1. The second group moves a value about and
    // brings it back, so it both starts and ends at 0.
    for (std::string_view name : {KivoGUI::NamedCurves::Slide, KivoGUI::NamedCurves::Arrive, KivoGUI::NamedCurves::Pulse,
                                  KivoGUI::NamedCurves::Bounce}) {
        SCOPED_TRACE(name);
        const auto curve = KivoGUI::NamedCurves::Load(name);
        EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.0f);
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.0f);
    }
    for (std::string_view name : {KivoGUI::NamedCurves::Shake, KivoGUI::NamedCurves::Spring, KivoGUI::NamedCurves::Screech}) {
        const auto curve = KivoGUI::NamedCurves::Load(name);
        EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.0f);
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.0f);
    }
    // Checked before the unknown name is loaded, because that load writes the very warning looked
    // for here.
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Missing animation curve"));
    KivoGUI::NamedCurves::Load("NoSuchCurve");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Missing animation curve: NoSuchCurve"));
}

}  // namespace
}  // namespace Zidavo::Client

#include "engine/ui/controls/Assets.h"
#include "ui/widgets/effects/UITightMesh.h"

namespace Zidavo::Client {
namespace {

TEST_F(EffectsTest, TightMeshFollowsTheSpriteAroundThePivot) {
    auto& image = Panel("Icon", {0, 0}, {200, 100}).AddComponent<Engine::UI::Image>();
    image.GetGameObject().AddComponent<UITightMesh>();
    // Without a sprite the image keeps its own quad.
    auto vh = Engine::UI::GraphicMesh::Build(image);
    // The 200 by 100 rectangle has its pivot in the middle, so its lower left corner is at half
    // the size below zero on both axes.
    EXPECT_EQ(vh.Vertex(0).position, Engine::UI::Vec3(-100, -50, 0));

    auto texture = Engine::UI::Texture2D::Create(128, 128);
    // The sprite covers the 64 by 64 corner of a 128 by 128 texture, so its far corner has the
    // texture coordinate 64 / 128 = 0.5. Its pivot is its own lower left corner.
    auto sprite = Engine::UI::Sprite::Create(texture, {0, 0, 64, 64}, {0, 0}, 64, {});
    image.SetSprite(Engine::Value::BoxShared(sprite));
    vh = Engine::UI::GraphicMesh::Build(image);
    ASSERT_EQ(vh.CurrentVertCount(), 4u);
    EXPECT_EQ(vh.Vertex(0).position, Engine::UI::Vec3(0, 0, 0));  // on the pivot, not shifted
    // The sprite is stretched over the full 200 by 100, measured from its corner pivot and not
    // from the rectangle's middle.
    EXPECT_EQ(vh.Vertex(2).position, Engine::UI::Vec3(200, 100, 0));
    EXPECT_EQ(vh.Vertex(2).uv0, Vec2(0.5f, 0.5f));
    image.SetPreserveAspect(true);
    vh = Engine::UI::GraphicMesh::Build(image);
    // With its aspect kept, the square sprite can be no larger than the shorter side: 100 by 100.
    EXPECT_EQ(vh.Vertex(2).position, Engine::UI::Vec3(100, 100, 0));
}

}  // namespace
}  // namespace Zidavo::Client
