/*
 * Puts particle emitters and a clip component on UI canvases and reads back what they wrote to the
 * particle renderer, the emission shape and a material. The fixture fills the sorting layer table,
 * makes canvases with a chosen layer id and makes emitters whose flags are set before they first
 * become active. Some values are read straight after activation or a direct call, while others
 * need Step() to run a frame first. That timing is part of what is checked.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "core/registry/ServiceUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "ui/widgets/effects/UIParticles.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::ParticleSystem;
using Engine::UI::ParticleSystemRenderer;

class UIParticlesTest : public WidgetsTest {
protected:
    // The layer table is static and outlives a test, so it is filled here and reset in the
    // destructor.
    UIParticlesTest() { Engine::UI::SortingLayers::Set({{20, "Low"}, {21, "Mid"}, {22, "High"}}); }
    ~UIParticlesTest() override {
        // The world goes down first, so components are torn down while the layer table and the
        // service state are still in place.
        world.Shutdown();
        Engine::UI::SortingLayers::Reset();
        Duvevoze::Common::ServiceUtility::ResetWaits();
    }
    Engine::GameObject& CanvasObject(int layerId) {
        Engine::GameObject& root = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        root.GetComponent<Engine::UI::Canvas>()->SetSortingLayerId(layerId);
        return root;
    }
    // An emitter of 40 x 20 under `parent`, set up while inactive.
    ParticleSystemUI& Emitter(Engine::GameObject& parent, bool inherit = true, bool scale = false) {
        Engine::GameObject& o = world.CreateObject("Emitter", &parent);
        o.SetActive(false);
        o.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({40, 20});
        o.AddComponent<ParticleSystem>();
        o.AddComponent<ParticleSystemRenderer>();
        auto& p = o.AddComponent<ParticleSystemUI>();
        p._inheritSortingLayer = inherit;
        p._scaleEmitter = scale;
        // Activation comes last because the emitter looks up its layer at that moment. Activated
        // earlier, it would act on the default flags and not on the ones passed in.
        o.SetActive(true);
        return p;
    }
    static int RendererLayer(const ParticleSystemUI& p) { return p.GetComponent<ParticleSystemRenderer>()->SortingLayerId(); }
};

TEST_F(UIParticlesTest, EmitterFollowsItsControllerOrItsCanvasOrNothing) {
    Engine::GameObject& canvas = CanvasObject(5);
    ParticleSystemUI& plain = Emitter(canvas);
    // There is no Step() before this read, so activation alone has to copy the canvas layer.
    EXPECT_EQ(RendererLayer(plain), 5);
    ParticleSystemUI& off = Emitter(canvas, false);
    EXPECT_EQ(RendererLayer(off), 0);

    auto& manager = world.CreateObject("Manager").AddComponent<SortingLayerManager>();
    manager._groups = {"Screens"};
    Engine::GameObject& screen = world.CreateObject("Screen", &canvas);
    // The screen stays inactive until its controller has a group name. The manager already exists
    // by then, and its group "Screens" is expected to land on layer 20.
    screen.SetActive(false);
    screen.AddComponent<Engine::UI::RectTransform>();
    screen.AddComponent<Engine::UI::Canvas>();
    screen.AddComponent<SortingLayerController>()._groupName = "Screens";
    screen.SetActive(true);
    ParticleSystemUI& led = Emitter(screen);
    ParticleSystemUI& ledOff = Emitter(screen, false);
    EXPECT_EQ(RendererLayer(led), 20);
    EXPECT_EQ(RendererLayer(ledOff), 0);  // not even a controller touches it

    // Calling the hook by hand forces a new lookup. An emitter that asked the outer canvas would
    // now read 9.
    canvas.GetComponent<Engine::UI::Canvas>()->SetSortingLayerId(9);
    led.OnTransformParentChanged();
    EXPECT_EQ(RendererLayer(led), 20);  // the controller decides, not the canvas
}

TEST_F(UIParticlesTest, AnEmitterMovedUnderAnotherCanvasTakesItsLayerBeforeTheNextDraw) {
    Engine::GameObject& first = CanvasObject(5);
    Engine::GameObject& second = CanvasObject(7);
    ParticleSystemUI& p = Emitter(first);
    p._inheritScale = false;
    ASSERT_EQ(RendererLayer(p), 5);
    p.GetGameObject().SetParent(&second, false);
    Step();
    EXPECT_EQ(RendererLayer(p), 7);
    // The canvas goes from 7 to 8 while the emitter stays where it is, so there is no change of
    // parent to start a new lookup.
    second.GetComponent<Engine::UI::Canvas>()->SetSortingLayerId(8);
    Step();
    EXPECT_EQ(RendererLayer(p), 7);  // the same parent: the canvas is not asked again
}

TEST_F(UIParticlesTest, SpawnShapesFitTheRectangleBeforeTheDraw) {
    // The emitter is 40 x 20. The cone, cone shell and circle get radius 10, half of the 20 side,
    // and keep their box. The box shape gets the full size with no depth and keeps radius 1.
    // ConeVolume and Mesh keep both starting values, so they are not fitted.
    struct Row {
        ParticleSystem::ShapeType shape;
        float radius;
        Engine::UI::Vec3 box;
    } rows[] = {
        {ParticleSystem::ShapeType::Cone, 10.0f, {1, 1, 1}},
        {ParticleSystem::ShapeType::ConeShell, 10.0f, {1, 1, 1}},
        {ParticleSystem::ShapeType::Circle, 10.0f, {1, 1, 1}},
        {ParticleSystem::ShapeType::Box, 1.0f, {40, 20, 0}},
        {ParticleSystem::ShapeType::ConeVolume, 1.0f, {1, 1, 1}},
        {ParticleSystem::ShapeType::Mesh, 1.0f, {1, 1, 1}},
    };
    Engine::GameObject& canvas = CanvasObject(0);
    for (const Row& row : rows) {
        ParticleSystemUI& p = Emitter(canvas, true, true);
        auto& shape = p.GetComponent<ParticleSystem>()->Shape();
        // The shape is chosen after activation, so the fitting has to happen during the frame that
        // follows.
        shape.shapeType = row.shape;
        Step();
        EXPECT_FLOAT_EQ(shape.radius, row.radius) << static_cast<int>(row.shape);
        EXPECT_EQ(shape.box, row.box) << static_cast<int>(row.shape);
        p.GetGameObject().Destroy();
    }
}

TEST_F(UIParticlesTest, ClipWritesWorldBoundsAndZerosWhenDisabled) {
    Engine::GameObject& canvas = CanvasObject(0);
    Engine::GameObject& o = world.CreateObject("Clip", &canvas);
    auto& rect = o.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({100, 50});
    auto& clip = o.AddComponent<ParticleClip>();
    auto material = std::make_shared<Engine::UI::Material>();
    // The empty entry checks that a gap in the material list is passed over.
    clip._particleMaterials = {material, nullptr};
    Step();
    const int id = Engine::UI::ShaderProperty::PropertyToID("_Bounds");
    const auto c = rect.GetWorldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre. The last two numbers are the
    // full width and height, 100 and 50, not half of them.
    const Engine::UI::Vec4 expected{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 100, 50};
    EXPECT_EQ(material->GetVector(id), expected);
    clip.SetEnabled(false);
    // The property has to be present as well as zero, which tells a written zero from a value that
    // was never set.
    EXPECT_TRUE(material->HasProperty(id));
    EXPECT_TRUE(material->GetVector(id).IsZero());
}

}  // namespace
}  // namespace Zidavo::Client
