// The vanity item icon: the commodity key it is bound to and the loading
// spinner it shows, quietly, until a thumbnail arrives; a key the content
// manifest does not list keeps the spinner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "vanity/VanityItemIcon.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::StaticImages;
using Zidavo::Client::VanityItemIcon;

// Builds a small world for each test, binds an icon through SetData and compares its texture with
// the one sprite the fixture made. Start has to run first: it creates the images when asked, steps
// the world so that they register, and only then creates the icon and listens to it. Property
// changes the icon raises collect in `raised`, so an empty list at the end shows that the binding
// was quiet. TearDown drops the subscription and the world before it empties the shared service
// registry, so one test's images do not reach the next.
class VanityItemIconTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    std::shared_ptr<Engine::UI::Sprite> spinner;
    // An empty texture, or one that holds another type, comes back as null. Comparing the result
    // with `spinner` therefore checks for the same sprite object, not for an equal name.
    std::shared_ptr<Engine::UI::Sprite> Shown() const {
        return icon->Texture().TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr);
    }
    VanityItemIcon* icon = nullptr;
    std::vector<std::string> raised;
    Engine::Subscription listening;

    void Start(bool withImages) {
        {
            // The sprite is put in place inside this scope, and the world is first stepped after
            // it closes, so the images' first frame already finds their spinner.
            Engine::World::BuildScope scope(*world);
            auto& singletons = world->CreateObject("Singletons");
            if (withImages) {
                auto& images = singletons.AddComponent<StaticImages>();
                spinner = std::make_shared<Engine::UI::Sprite>();
                spinner->name = "Spinner";
                images._loadingSpinnerSprite = Engine::Value::BoxShared(spinner);
            }
        }
        world->Step(0.125f);  // the images register on their first frame
        icon = &world->CreateObject("Icon").AddComponent<VanityItemIcon>();
        // Listening starts before any SetData, so a notification raised by the binding itself
        // would be caught. A change without a name is kept as "(all)".
        listening = icon->ListenOnPropertyChanged(
            [this](auto name, const Engine::Value&) { raised.emplace_back(name.value_or("(all)")); });
    }
    void TearDown() override {
        listening = {};
        world.reset();
        CommonServiceFactory::UnregisterAll();
    }
};

TEST_F(VanityItemIconTest, AKeyShowsTheSpinnerWithoutANotificationAndKeepsItWithoutAManifestEntry) {
    Start(true);
    icon->SetData(Engine::Value::From(std::string("Paws.VanityDice")));
    EXPECT_EQ(icon->CommodityKey(), std::optional<std::string>("Paws.VanityDice"));
    EXPECT_EQ(icon->PreviousData(), Engine::Value::From(std::string("Paws.VanityDice"))) << "handed to the base";
    EXPECT_EQ(Shown(), spinner);
    // Four steps of 0.125 make half a second, time for a late texture change or notification to
    // show up before the checks below.
    for (int i = 0; i < 4; ++i) world->Step(0.125f);
    EXPECT_EQ(Shown(), spinner) << "no content manifest lists the key";
    EXPECT_TRUE(raised.empty());
}

TEST_F(VanityItemIconTest, DataThatIsNotTextShowsNoItem) {
    Start(true);
    icon->SetData(Engine::Value::From(std::string("Legendary.VF.1")));
    // The number follows a real key, so the empty key afterwards shows that the old one was
    // cleared.
    icon->SetData(Engine::Value::From(7));
    EXPECT_FALSE(icon->CommodityKey());
    EXPECT_EQ(Shown(), spinner);
    icon->SetData(Engine::Value());
    EXPECT_FALSE(icon->CommodityKey());
}

TEST_F(VanityItemIconTest, WithoutTheStaticImagesTheTextureIsEmpty) {
    Start(false);
    icon->SetData(Engine::Value::From(std::string("Paws.VanityDice")));
    EXPECT_TRUE(icon->Texture().IsNull());
    EXPECT_TRUE(raised.empty());
}

}  // namespace
