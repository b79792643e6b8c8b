// The splash screen as the client builds it: its picture is the app's own
// (not the texture manager's), and when the splash goes, once the main scenes
// are in, the picture's sprite and texture go with it.
#include <gtest/gtest.h>

#include <memory>

#include "app/WakeUpClient.h"
#include "content/textures/TextureManager.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"
#include "tests/app/ClientReset.h"

namespace {

TEST(SplashScreenWiring, TheSplashsPictureIsFreedWithTheSplashOnceTheMainScenesAreIn) {
    DiceTests::ResetClientState();
    auto world = std::make_unique<Engine::World>();
    Zidavo::Client::StartClient(*world);
    auto splashNow = [&]() -> Engine::GameObject* {
        const auto tagged = world->FindObjectsWithTag("SplashScreen");
        return tagged.empty() ? nullptr : tagged.front();
    };
    Engine::GameObject* splash = nullptr;
    for (int i = 0; i < 60 && !splash; ++i) {
        world->Step(1.0f / 60);
        splash = splashNow();
    }
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->GetComponent<Zidavo::Client::TexturesDestructor>(), nullptr);
    Engine::GameObject* picture = splash->Find(Zidavo::Client::SplashImageName);
    ASSERT_NE(picture, nullptr);
    auto* image = picture->GetComponent<Engine::UI::Image>();
    ASSERT_NE(image, nullptr);
    // The art a build with splash pictures shows.
    auto texture = Engine::UI::Texture2D::Create(4, 4, "SplashArt");
    auto sprite = Engine::UI::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {});
    image->SetSprite(Engine::Value::BoxShared(sprite));

    for (int i = 0; i < 600 && splashNow(); ++i) world->Step(1.0f / 60);
    EXPECT_EQ(splashNow(), nullptr) << "the splash goes once the main scenes are in";
    EXPECT_TRUE(sprite->IsDestroyed());
    EXPECT_TRUE(texture->IsDestroyed());
    DiceTests::EndClient(*world);
    world.reset();
}

}  // namespace
