// The scene pieces the scratch pads draw with: a box collider's bounds and
// its pressed-pointer entry, and a texture's read of the screen (size checked,
// transparent headless).
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/controls/Assets.h"

namespace {

TEST(BoxColliderTest, ItsBoundsFollowTheObjectAndAPressedPointerEnteringItIsToldOnce) {
    Engine::World world;
    auto& object = world.CreateObject("Pad");
    object.GetTransform().SetPosition({100, 50});
    object.GetTransform().SetLocalScale({2, 1});
    auto& box = object.AddComponent<Engine::UI::BoxCollider>();
    box.size = {10, 4, 0};
    const auto bounds = box.GetBounds();
    EXPECT_FLOAT_EQ(bounds.Min().x, 90);
    EXPECT_FLOAT_EQ(bounds.Max().x, 110);
    EXPECT_FLOAT_EQ(bounds.Min().y, 48);
    EXPECT_TRUE(bounds.Contains({105, 51, 0}));
    EXPECT_FALSE(bounds.Contains({111, 51, 0}));

    int entries = 0;
    auto onEnter = box.PointerEnteredWhilePressed().Connect([&] { ++entries; });
    auto& input = world.GetInput();
    input.SetMousePresent(true);
    input.SetMousePosition({100, 50});  // over it, not pressed (no camera: screen points are world points)
    world.Step(1.0f / 60);
    EXPECT_EQ(entries, 0);
    input.SetMousePosition({0, 0});
    input.SetMouseButton(0, true);  // pressed outside, then dragged in
    world.Step(1.0f / 60);
    input.SetMousePosition({100, 50});
    world.Step(1.0f / 60);
    input.SetMousePosition({101, 50});
    world.Step(1.0f / 60);
    EXPECT_EQ(entries, 1);
    input.SetMousePosition({0, 0});
    world.Step(1.0f / 60);
    input.SetMousePosition({100, 50});
    world.Step(1.0f / 60);
    EXPECT_EQ(entries, 2);
}

TEST(TextureReadPixelsTest, AReadOfTheScreenFitsBothOrChangesNothing) {
    auto texture = Engine::UI::Texture2D::CreateWritable(4, 3);
    texture->SetPixel(1, 1, {9, 9, 9, 255});
    EXPECT_TRUE(texture->ReadPixels({10, 20, 4, 3}, 0, 0, 100, 100));
    EXPECT_EQ(texture->GetPixel(1, 1).a, 0) << "nothing is drawn headless";
    texture->SetPixel(1, 1, {9, 9, 9, 255});
    struct Case {
        Engine::Rect source;
        int x, y;
    };
    for (const Case& c : {Case{{98, 0, 4, 3}, 0, 0},   // past the screen's right edge
                          Case{{-1, 0, 4, 3}, 0, 0},   // left of it
                          Case{{0, 0, 4, 3}, 1, 0},    // past the texture's edge
                          Case{{0, 0, 0, 3}, 0, 0},    // no width
                          Case{{0, 0, 5, 3}, 0, 0}}) { // wider than the texture
        EXPECT_FALSE(texture->ReadPixels(c.source, c.x, c.y, 100, 100)) << c.source.x << " " << c.source.width;
        EXPECT_EQ(texture->GetPixel(1, 1).a, 255);
    }
    auto unreadable = Engine::UI::Texture2D::Create(4, 3);
    EXPECT_FALSE(unreadable->ReadPixels({0, 0, 4, 3}, 0, 0, 100, 100));
}

}  // namespace
