#include "app/WakeUpClient.h"

#include <memory>

#include "app/ClientSeams.h"
#include "app/NetworkServerClock.h"
#include "app/PreloaderViewModel.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/GameboardService.h"
#include "services/features/ServicesWakeUpSteps.h"
#include "ui/framework/navigation/NavigationTypes.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/widgets/holders/PackedCurves.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// The gameplay layer's plain services of step 24.
void RegisterGameplayWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        CommonServiceFactory::Register<IGameboardService>(std::make_shared<GameboardService>());
        CommonServiceFactory::Register<IGameboardCache>(std::make_shared<GameboardCache>());
        CommonServiceFactory::Register<IGameboardFactory>(std::make_shared<GameboardFactory>());
        // The board's server clock: the network service's estimate.
        CommonServiceFactory::Register<IServerClock>(MakeNetworkServerClock());
    });
}

void RegisterScenes(Engine::World& world) {
    world.RegisterScene(LaunchSceneName, [](Engine::Scene& scene) {
        auto& selector = scene.CreateObject("StartSceneSelector").AddComponent<StartSceneSelector>();
        selector._startSceneDefault = StartSceneName;
        selector._startSceneIpad = StartSceneName;
    });
    world.RegisterScene(StartSceneName, [](Engine::Scene& scene) {
        auto& splash = scene.CreateObject("SplashScreen");
        splash.SetTag("SplashScreen");
        auto& shower = splash.AddComponent<SplashScreenShower>();
        // No splash art is packed yet: an empty list that waits for the main scenes.
        auto lists = std::make_shared<SplashScreenLists>();
        lists->DelayLastScreenTillLoaded = true;
        shower._splashScreenLists = lists;
        shower._nextSceneName = MainSceneName;
        shower._timeToShowSplashScreen = 1.5f;
    });
    world.RegisterScene(MainSceneName, [](Engine::Scene& scene) {
        auto& root = scene.CreateObject("Bootstrap");
        // The whole wake-up runs as the component is added.
        auto& bootstrap = root.AddComponent<Bootstrap>();
        bootstrap._serverConfig = ServerConfig::Production;
        // The lobby's scenes join this list as their subsystems land.
        root.AddComponent<SceneLoader>();
        // The registry of the principal screens, which the root view stack
        // waits on for its bottom entry.
        scene.CreateObject("Views").AddComponent<KivoGUI::Views>();
        // The loading screen, up until the main scenes are in.
        scene.CreateObject("Preloader").AddComponent<PreloaderViewModel>();
        root.AddComponent<SeamsReport>();
    });
}

}  // namespace

void RegisterWakeUpSteps() {
    // Once per provider table: a test that clears the table between starts
    // gets the steps again (type registrations keep one entry each).
    if (WakeUpProviders::Has(WakeUpStep::DiskCacheSuffix)) return;
    Duvevoze::Client::Services::RegisterServicesWakeUpSteps();
    // The registered singletons of the UI layers, found by name at step 24.
    KivoGUI::RegisterNavigationTypes();
    RegisterWidgetTypes();
    RegisterGameplayWakeUpSteps();
}

void StartClient(Engine::World& world) {
    Bootstrap::InitialiseClass();
    if (world.GetApplication().Version() == "0.0.0")
        world.GetApplication().SetVersion(AppConfig::AppVersion().VersionString());
    RegisterWakeUpSteps();
    InstallClientSeams();
    PackedCurves::Register(world);
    RegisterScenes(world);
    world.LoadScene(LaunchSceneName, Engine::LoadSceneMode::Single);
}

bool StepUntilAwake(Engine::World& world, int maxFrames) {
    constexpr float fixedStep = 1.0f / 60.0f;
    for (int frame = 0; frame < maxFrames; ++frame) {
        // The Bootstrap wakes when the main scene loads; its first frame is
        // the frame after that.
        if (world.FindObjectOfType<Bootstrap>()) {
            world.Step(fixedStep);
            return true;
        }
        world.Step(fixedStep);
    }
    return false;
}

}  // namespace Zidavo::Client
