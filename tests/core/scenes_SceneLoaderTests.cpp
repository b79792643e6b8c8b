// Scene loading: importance order and threshold, gated and inverse-gated
// scenes, lazily loaded view-model scenes, the main-scenes announcement and
// the splash screens.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "tests/core/startup_Fixture.h"
#include "tests/support/QuietWorld.h"

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeaturesUpdatedEvent;
using Duvevoze::Common::CommonServiceFactory;

namespace StartupTests {

// A view model as a lazily loaded scene holds it: it reports itself to the
// scene loader once its scene has woken.
class ShopViewModel : public Engine::Component {
    ENGINE_CLASS(ShopViewModel, Engine::Component)
protected:
    void OnCreated() override {
        Component::OnCreated();
        CommonServiceFactory::GetService<SceneLoader>().HandleViewModelLoaded(*this);
    }
};

namespace {

class SceneLoaderTest : public StartupFixture {
protected:
    void Scene(const std::string& name) {
        world.RegisterScene(name, [this, name](Engine::Scene& s) {
            loads.push_back(name);
            s.CreateObject(name + "Root");
        });
    }
    SceneLoader& MakeLoader(std::vector<SceneLoadingOptions> scenes) {
        Engine::World::BuildScope scope(world);
        auto& loader = world.CreateObject("SceneLoader").AddComponent<SceneLoader>();
        loader.scenesToLoad = std::move(scenes);
        return loader;
    }
    static SceneLoadingOptions Options(std::string name, int importance, std::string gate = {}, bool inverse = false) {
        SceneLoadingOptions o;
        o.sceneName = std::move(name);
        o.loadImportance = importance;
        o.featureGateIdentifier = std::move(gate);
        o.inverseFeatureGate = inverse;
        return o;
    }
    void Frames(int n) {
        DiceTests::StepFrames(world, n);
    }
    std::vector<std::string> loads;
};

TEST_F(SceneLoaderTest, ImportantScenesFirstInStableOrderThenTheRestInTheBackground) {
    for (const char* n : {"Lobby", "Header", "Menu", "Store"}) Scene(n);
    auto& loader = MakeLoader({Options("Store", 2), Options("Header", 1), Options("Lobby", 0), Options("Menu", 1)});
    bool announced = false;
    const Engine::Subscription subscription = SceneLoader::SubscribeMainScenesLoaded([&] {
        announced = true;
        EXPECT_EQ(loads, (std::vector<std::string>{"Lobby", "Header", "Menu"})) << "below the threshold, before the announcement";
    });
    Frames(3);
    EXPECT_TRUE(announced);
    EXPECT_TRUE(loader.MainScenesLoaded());
    Frames(10);
    EXPECT_EQ(loads, (std::vector<std::string>{"Lobby", "Header", "Menu", "Store"}));
    EXPECT_EQ(world.GetApplication().BackgroundLoadingPriority(), Engine::ThreadPriority::Normal);
}

TEST_F(SceneLoaderTest, GatedScenesFollowTheirFeature) {
    for (const char* n : {"Maze", "OldMaze"}) Scene(n);
    auto gate = InstallGate();
    MakeLoader({Options("Maze", 0, "Maze"), Options("OldMaze", 0, "Maze", true)});
    Frames(20);
    EXPECT_EQ(loads, (std::vector<std::string>{"OldMaze"}));

    gate->On.insert("Maze");
    DomainEvents::Raise(FeaturesUpdatedEvent{});
    Frames(20);
    EXPECT_EQ(loads, (std::vector<std::string>{"OldMaze", "Maze"}));
    EXPECT_NE(world.FindScene("OldMaze"), nullptr) << "never unloaded when its feature turns on";
    DomainEvents::Raise(FeaturesUpdatedEvent{});
    Frames(20);
    EXPECT_EQ(loads.size(), 2u) << "loaded once";
}

TEST_F(SceneLoaderTest, LazySceneLoadsOnceForTwoRequestsAndAgainAfterUnload) {
    world.RegisterScene("Shop", [this](Engine::Scene& s) {
        loads.push_back("Shop");
        s.CreateObject("ShopRoot").AddComponent<ShopViewModel>();
    });
    SceneLoadingOptions shop = Options("Shop", 0);
    shop.lazyLoadViewModels = {"ShopViewModel"};
    auto& loader = MakeLoader({shop});
    Frames(10);
    EXPECT_TRUE(loads.empty()) << "a lazy scene never loads at start-up";

    std::vector<Engine::Component*> got;
    loader.LoadSceneForViewModel<ShopViewModel>([&](ShopViewModel& vm) { got.push_back(&vm); });
    loader.LoadSceneForViewModel<ShopViewModel>([&](ShopViewModel& vm) { got.push_back(&vm); });
    Frames(10);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(loads.size(), 1u);

    loader.UnloadSceneForViewModel(*got[0]);
    Frames(3);
    got.clear();
    loader.LoadSceneForViewModel<ShopViewModel>([&](ShopViewModel& vm) { got.push_back(&vm); });
    Frames(10);
    EXPECT_EQ(loads.size(), 2u) << "loaded again after the unload";
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<ShopViewModel>().size(), 1u);
}

TEST_F(SceneLoaderTest, UnknownViewModelAndBrokenPromiseAreLogged) {
    Scene("Empty");
    SceneLoadingOptions empty = Options("Empty", 0);
    empty.lazyLoadViewModels = {"ShopViewModel"};
    auto& loader = MakeLoader({empty});
    bool called = false;
    loader.LoadSceneForViewModel("NoSuchViewModel", [&](Engine::Component&) { called = true; });
    EXPECT_TRUE(Logged("No scene found for ViewModel [NoSuchViewModel] - check the inspector setup of SceneLoader"));
    loader.LoadSceneForViewModel("ShopViewModel", [&](Engine::Component&) { called = true; });
    Frames(10);
    EXPECT_TRUE(Logged("Scene [Empty] was loaded but didn't contain [ShopViewModel] as promised"));
    EXPECT_FALSE(called);
}

TEST_F(SceneLoaderTest, TestModeLoadsNothingAndAnnouncesNothing) {
    Scene("Lobby");
    Start([](Bootstrap& b) { b._unitTests = true; });
    auto& loader = MakeLoader({Options("Lobby", 0)});
    Frames(10);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(loader.MainScenesLoaded());
    EXPECT_FALSE(SceneLoader::HasRaisedMainScenesLoaded());
}

TEST_F(SceneLoaderTest, ASubscriptionEndedBeforeTheAnnouncementIsNotCalled) {
    MakeLoader({});
    int ended = 0, kept = 0;
    Engine::Subscription gone = SceneLoader::SubscribeMainScenesLoaded([&] { ++ended; });
    const Engine::Subscription stays = SceneLoader::SubscribeMainScenesLoaded([&] { ++kept; });
    { Engine::Subscription moved = std::move(gone); }
    Frames(5);
    ASSERT_TRUE(SceneLoader::HasRaisedMainScenesLoaded());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(SceneLoaderTest, ALateSubscriberIsCalledAtOnce) {
    MakeLoader({});
    Frames(5);
    ASSERT_TRUE(SceneLoader::HasRaisedMainScenesLoaded());
    int calls = 0;
    const Engine::Subscription subscription = SceneLoader::SubscribeMainScenesLoaded([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subscription) << "nothing left to end";
}

TEST_F(SceneLoaderTest, DelayedSplashIsRemovedEvenWhenTheMainScenesWereAlreadyLoaded) {
    // The main scenes are announced before the splash's own scene finishes loading.
    MakeLoader({});
    Frames(5);
    ASSERT_TRUE(SceneLoader::HasRaisedMainScenesLoaded());

    world.RegisterScene("Main", [](Engine::Scene& s) { s.CreateObject("MainRoot"); });
    auto lists = std::make_shared<SplashScreenLists>();
    lists->SplashScreensPhone = {Engine::Value(std::string("logo")), Engine::Value(std::string("title"))};
    lists->DelayLastScreenTillLoaded = true;
    {
        Engine::World::BuildScope scope(world);
        auto& splash = world.CreateObject("Splash");
        splash.SetTag("SplashScreen");
        auto& shower = splash.AddComponent<SplashScreenShower>();
        shower._splashScreenLists = lists;
        shower._nextSceneName = "Main";
    }
    Frames(120);
    EXPECT_TRUE(world.FindObjectsWithTag("SplashScreen").empty());
    EXPECT_NE(world.FindScene("Main"), nullptr);
}

TEST_F(SceneLoaderTest, SplashListFollowsTheShapeOfTheScreen) {
    world.RegisterScene("Main", [](Engine::Scene& s) { s.CreateObject("MainRoot"); });
    struct Case {
        int width, height;
        const char* shown;
    };
    // 9:16 phone, 3:4 tablet, a wide phone, and the exact middle (0.65625) which picks the phone list.
    for (const Case& c : {Case{1080, 1920, "phone"}, Case{1536, 2048, "tablet"}, Case{1170, 2532, "phone"},
                          Case{1050, 1600, "phone"}, Case{1200, 1600, "tablet"}}) {
        world.GetScreen().SetSize(c.width, c.height);
        auto lists = std::make_shared<SplashScreenLists>();
        lists->SplashScreensPhone = {Engine::Value(std::string("phone"))};
        lists->SplashScreensTablet = {Engine::Value(std::string("tablet"))};
        Engine::UI::Image* image = nullptr;
        {
            Engine::World::BuildScope scope(world);
            auto& splash = world.CreateObject("Splash");
            image = &world.CreateObject("Image", &splash).AddComponent<Engine::UI::Image>();
            auto& shower = splash.AddComponent<SplashScreenShower>();
            shower._splashScreenLists = lists;
            shower._nextSceneName = "Main";
        }
        Frames(1);
        EXPECT_EQ(image->Sprite().ToString(), c.shown) << c.width << "x" << c.height;
        image->GetGameObject().Parent()->Destroy();
        Frames(1);
    }
}

TEST_F(SceneLoaderTest, MissingSplashAssetIsAWarningAndTheSceneStillLoads) {
    world.RegisterScene("Main", [](Engine::Scene& s) { s.CreateObject("MainRoot"); });
    {
        Engine::World::BuildScope scope(world);
        auto& splash = world.CreateObject("Splash");
        splash.SetTag("SplashScreen");
        splash.AddComponent<SplashScreenShower>()._nextSceneName = "Main";
    }
    Frames(60);
    EXPECT_TRUE(Logged("Splashscreen asset is not attached, skipping splash screens"));
    EXPECT_TRUE(world.FindObjectsWithTag("SplashScreen").empty());
    EXPECT_NE(world.FindScene("Main"), nullptr);
}

}  // namespace
}  // namespace StartupTests
