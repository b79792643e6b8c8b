#include "app/WakeUpClient.h"

#include <memory>

#include "services/api/DiceNetworkRequestFactory.h"

#include "app/AccountScreensWiring.h"
#include "app/AlertDialogs.h"
#include "app/AccountsWiring.h"
#include "app/BlurBehindPopups.h"
#include "app/ClientFolders.h"
#include "app/ClientSeams.h"
#include "app/ClientSounds.h"
#include "app/ConnectivityScreen.h"
#include "app/ContentWiring.h"
#include "app/OutsideServicesWiring.h"
#include "app/LobbyWiring.h"
#include "app/NetworkServerClock.h"
#include "app/PlatformPeriphery.h"
#include "app/PlatformWiring.h"
#include "app/PreloaderViewModel.h"
#include "app/RealtimeWiring.h"
#include "app/FailedWriteNotices.h"
#include "app/ServicesReadyFlag.h"
#include "app/StoreScreens.h"
#include "app/RivalriesWiring.h"
#include "app/StatsWiring.h"
#include "app/StoreWiring.h"
#include "app/ProgressWiring.h"
#include "app/VanityWiring.h"
#include "app/AwardsMenuWiring.h"
#include "app/TutorialWiring.h"
#include "app/SocialWiring.h"
#include "app/ScriptedTutorialWiring.h"
#include "app/TowerTurnRequests.h"
#include "app/UICamera.h"
#include "core/config/AppConfig.h"
#include "core/config/ServerUrls.h"
#include "core/registry/CommonServiceFactory.h"
#include "content/scenes/LoadSource.h"
#include "content/textures/TextureManager.h"
#include "core/scenes/SceneLoader.h"
#include "app/BoardScreenWiring.h"
#include "app/EndOfGameWiring.h"
#include "app/EventsWiring.h"
#include "app/ScratchersWiring.h"
#include "app/CompetitionWiring.h"
#include "app/GameEndScreensWiring.h"
#include "app/LegacyBoardWiring.h"
#include "core/startup/Bootstrap.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/ports/ServerClock.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "gameplay/ports/AccountsSignedInUser.h"
#include "games/GamesWakeUp.h"
#include "services/DuvevozeServices.h"
#include "services/GameSpecific.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "services/ServicesFrameDriver.h"
#include "services/config/ConfigManager.h"
#include "services/net/NetworkService.h"
#include "services/net/SimpleHttpMonitor.h"
#include "services/realtime/PusherService.h"
#include "services/realtime/RealtimeSettings.h"
#include "services/realtime/ServerEvents.h"
#include "services/api/HeartbeatOnWake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/app/KivoApplication.h"
#include "wire/model/Serializers.h"
#include "services/features/ServicesWakeUpSteps.h"
#include "ui/framework/navigation/NavigationTypes.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/FeedbackWidgets.h"
#include "ui/widgets/layout/CanvasStack.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/widgets/holders/PackedCurves.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::DuvevozeServices;
using Duvevoze::Client::Services::NetworkService;
using Modules::Networking::DiceNetworkRequestFactory;

using Duvevoze::Client::Services::ConfigManager;

// The remote settings' download: GET "config" through the game's request
// factory and queue. An answered error leaves the settings as they are; a
// reply without data counts as none, so the table in force stays.
// [dc:settings-reply-without-data]
void SettingsThroughTheFactory(std::function<void(const std::optional<ConfigManager::SettingsReply>&)> done) {
    if (!CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()) {
        done(std::nullopt);
        return;
    }
    NetworkService::QueueNetworkRequest(CommonServiceFactory::GetService<DiceNetworkRequestFactory>().GetSettings(
        [done = std::move(done)](const auto& error, const auto& response) {
            if (error) done(ConfigManager::SettingsReply{nullptr, true});
            else if (!response || !response->Data) done(std::nullopt);
            else done(ConfigManager::SettingsReply{response->Data, false});
        }));
}

void WakeUpLogStep(const std::string& text) {
    static const auto log = Duvevoze::Common::LogManager::GetLogger("WakeUp");
    Duvevoze::Common::LoggerExtensions::Info(*log, text);
}

struct HttpMonitorChoice {
    bool Monitor = false;
    bool ToFile = false;
};

HttpMonitorChoice& HttpMonitorAsked() {
    static HttpMonitorChoice choice;
    return choice;
}

bool& StreamingBundlesAsked() {
    static bool asked = false;
    return asked;
}

// Steps 11, 17, 18, 20 and 28: the services library's part of the start.
void RegisterServicesLibraryWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::ServicesReadyHandler, [](Bootstrap& b) {
        // Registered by every wake-up, for as long as its Bootstrap lives.
        if (!b.GetGameObject().GetComponent<ServicesReadyFlag>()) b.GetGameObject().AddComponent<ServicesReadyFlag>();
        WakeUpLogStep("Wake-up step 11 (services-ready handler) ran");
    });
    WakeUpProviders::Provide(WakeUpStep::RealtimeChannel,
                             [](Bootstrap& b) {
        DuvevozeServices::IsPusherEnabled = b.PusherEnabled();
        // Initialize (step 18) creates the realtime service through this
        // hook when the switch is on; it lives as long as the registry keeps it.
        DuvevozeServices::CreateRealtimeService = [](Engine::Component&) {
            CommonServiceFactory::Register<Duvevoze::Client::Services::PusherService>(
                std::make_shared<Duvevoze::Client::Services::PusherService>(
                    Duvevoze::Client::Services::Realtime::RealtimeSettings::Current()));
        };
        WakeUpLogStep(std::string("Wake-up step 17 (realtime channel) ran: ") + (b.PusherEnabled() ? "on" : "off"));
    });
    WakeUpProviders::Provide(WakeUpStep::ServicesLibrary, [](Bootstrap& b) {
        DuvevozeServices::InitializeArgs args;
        Engine::World* world = &b.GetWorld();
        args.GetDeviceInfo = [world] {
            return BuildDeviceInfo(*world, Bootstrap::DeviceInfoBundle, Duvevoze::Common::BuildType::Production);
        };
        args.ServerUrl = Bootstrap::EnvironmentUrl();
        if (auto* model = std::any_cast<std::shared_ptr<const Serializers>>(&b.ProtoBufModel))
            args.ProtoBufSerializer = *model;
        args.RoutineRunner = &b;
        args.Timeout = b.RequestTimeoutSeconds();
        if (auto* user = std::any_cast<std::shared_ptr<Duvevoze::Common::DeviceUserDto>>(&b.InitialUser))
            args.InitialUser = *user;
        args.MaxConcurrentApiRequests = Bootstrap::MaxConcurrentApiRequests;
        const std::string timeout = std::to_string(static_cast<int>(args.Timeout));
        DuvevozeServices::Initialize(std::move(args));
        WakeUpLogStep("Wake-up step 18 (services library) ran: " + timeout + " s time-out, " +
                std::to_string(Bootstrap::MaxConcurrentApiRequests) + " requests at once");
    });
    WakeUpProviders::Provide(WakeUpStep::ServiceRegistrations, [](Bootstrap&) {
        if (auto* host = DuvevozeServices::Host())
            CommonServiceFactory::Register<Duvevoze::Client::Services::BackgroundWork>(host->Worker());
        auto factory = std::make_shared<DiceNetworkRequestFactory>();
        CommonServiceFactory::Register<Duvevoze::Client::Services::NetworkRequestFactory>(factory);
        CommonServiceFactory::Register<DiceNetworkRequestFactory>(factory);
        CommonServiceFactory::Register<IDiceNetworkRequestFactory>(MakeTowerTurnRequests(factory));
        CommonServiceFactory::Register<IServerClock>(MakeNetworkServerClock());
        Duvevoze::Client::Services::ConfigManager::SetSettingsRequest(SettingsThroughTheFactory);
        // The resume heartbeat lives on the application host, as long as the app.
        if (auto* host = dynamic_cast<Engine::Component*>(&KivoGUI::KivoApplication::Instance()))
            if (!host->GetGameObject().GetComponent<Modules::Networking::HeartbeatOnWake>())
                host->GetGameObject().AddComponent<Modules::Networking::HeartbeatOnWake>();
        WakeUpLogStep("Wake-up step 20 (service registrations) ran");
    });
    // Runs only when the scene's Bootstrap asks for the monitor.
    WakeUpProviders::Provide(WakeUpStep::HttpMonitor, [](Bootstrap& b) {
        Duvevoze::Client::Services::SimpleHttpMonitor::Install(b._writeHttpMonitorToLogFile);
    });
}

// The gameplay layer's plain services of step 24.
void RegisterGameplayWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        CommonServiceFactory::Register<IGameboardService>(std::make_shared<GameboardService>());
        CommonServiceFactory::Register<IGameboardCache>(std::make_shared<GameboardCache>());
        CommonServiceFactory::Register<IGameboardFactory>(std::make_shared<GameboardFactory>());
        CommonServiceFactory::Register<ISignedInUser>(std::make_shared<AccountsSignedInUser>());
    });
}

// The main scene's own objects (its canvas, the layers over every screen,
// the screens it holds), built again whenever the scene is.
void AddMainSceneObjects(Engine::Scene& scene) {
    // The registry of the principal screens, which the root view stack
    // waits on for its bottom entry.
    scene.CreateObject("Views").AddComponent<KivoGUI::Views>();
    // The root canvas, fitted to the screen, and the facts about it that
    // the layout widgets, scrolls and shakes read.
    auto& rootCanvas = scene.CreateObject("RootCanvas");
    rootCanvas.AddComponent<Engine::UI::RectTransform>();
    rootCanvas.AddComponent<Engine::UI::Canvas>();
    rootCanvas.AddComponent<Engine::UI::GraphicRaycaster>();
    rootCanvas.AddComponent<KivoGUI::RootCanvasInfoService>();
    // Where the screens loaded on top that name it dock (the settings screen).
    rootCanvas.AddComponent<LoadDestination>()._placementTag = RootCanvasPlacementTag;
    // The stack every separate canvas takes its layer from, with the
    // lobby's root canvas at its bottom.
    CanvasStack::AddManager(rootCanvas);
    CanvasStack::Place(rootCanvas, CanvasStack::Lobby);
    // The blurred backdrop behind every popup.
    AddBlurBehindPopups(rootCanvas);
    // The lines drawn between elements, over every screen.
    AddUICamera(scene);
    // The busy overlay and the toasts' host, over every screen.
    AddFeedbackWidgets(scene);
    // The small and the big alert dialog, over every screen too.
    AddAlertDialogs(scene);
    // The offline and back-online banners, over every screen too.
    AddConnectivityScreen(scene);
    // The waiting screen, shown while start-up code waits for a service to be registered.
    AddWaitingForServiceScreen(scene);
    // The loading screen, up until the main scenes are in.
    scene.CreateObject("Preloader").AddComponent<PreloaderViewModel>();
    AddAccountsObjects(scene);
    AddPlatformPeripheryObjects(scene);
    AddClientSounds(scene);
    AddGameEndScreenObjects(scene);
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
        splash.AddComponent<Engine::UI::RectTransform>();
        // The picture the splash screens show, packed with the app rather than
        // held by the texture manager: freed with the splash when it goes.
        Engine::GameObject& picture = scene.GetWorld().CreateObject(SplashImageName, &splash);
        picture.AddComponent<Engine::UI::RectTransform>();
        picture.AddComponent<Engine::UI::Image>();
        splash.AddComponent<TexturesDestructor>();
        auto& shower = splash.AddComponent<SplashScreenShower>();
        // The terminal packs no pictures: empty lists, the last screen waiting
        // for the main scenes. [dc:splash-no-art]
        auto lists = std::make_shared<SplashScreenLists>();
        lists->DelayLastScreenTillLoaded = true;
        shower._splashScreenLists = lists;
        shower._nextSceneName = MainSceneName;
        shower._timeToShowSplashScreen = 1.5f;
    });
    world.RegisterScene(MainSceneName, [](Engine::Scene& scene) {
        // The start-up's host lives for the process, as the services it woke
        // do: a load in place of all scenes keeps it, and this scene, built
        // again, finds it. Its scene loader then loads the screens again; a
        // second start-up would wake the process's services twice.
        // [dc:main-scene-host-survives]
        if (Bootstrap* host = scene.GetWorld().FindObjectOfType<Bootstrap>(true)) {
            AddMainSceneObjects(scene);
            if (auto* loader = host->GetComponent<SceneLoader>()) loader->ReloadScenes();
            return;
        }
        auto& root = scene.CreateObject("Bootstrap");
        scene.GetWorld().DontDestroyOnLoad(root);
        // The whole wake-up runs as the component is added.
        auto& bootstrap = root.AddComponent<Bootstrap>();
        bootstrap._serverConfig =
            ServerUrls::HasLocalDevServerForThisRun() ? ServerConfig::LocalDevServer : ServerConfig::Production;
        bootstrap._monitorHttpRequests = HttpMonitorAsked().Monitor;
        bootstrap._writeHttpMonitorToLogFile = HttpMonitorAsked().ToFile;
        bootstrap._loadAssetBundlesFromStreamingAssets = StreamingBundlesAsked();
        // The lobby's scenes join this list as their subsystems land.
        auto& sceneLoader = root.AddComponent<SceneLoader>();
        ListBoardScreenScenes(sceneLoader);
        ListLegacyBoardScenes(sceneLoader, scene.GetWorld());
        ListGameEndScreenScenes(sceneLoader);
        ListStoreScenes(sceneLoader);
        ListVanityScenes(sceneLoader);
        ListAwardsMenuScenes(sceneLoader);
        AddLobbyScenes(sceneLoader);
        ListEventScenes(sceneLoader);
        ListScratchersScenes(sceneLoader);
        ListCompetitionScenes(sceneLoader);
        AddAccountScreenScenes(sceneLoader);
        AddTutorialScenes(sceneLoader);
        ListScriptedTutorialScenes(sceneLoader);
        ListStatsScenes(sceneLoader);
        ListRivalriesScenes(sceneLoader);
        ListSocialScenes(sceneLoader);
        AddMainSceneObjects(scene);
        root.AddComponent<SeamsReport>();
        // A save that fails (a full disk) is told to the player and made again.
        root.AddComponent<FailedWriteNotices>();
    });
    RegisterBoardScreenScenes(world);
    RegisterLegacyBoardScenes(world);
    RegisterEndOfGameScenes(world);
    RegisterGameEndScreenScenes(world);
    RegisterStoreScenes(world);
    RegisterEventScenes(world);
    RegisterScratchersScenes(world);
    RegisterCompetitionScenes(world);
    RegisterVanityScenes(world);
    RegisterAwardsMenuScene(world);
    RegisterTutorialScenes(world);
    RegisterScriptedTutorialScenes(world);
    RegisterStatsScenes(world);
    RegisterRivalriesScenes(world);
}

}  // namespace

void RegisterWakeUpSteps() {
    // Once per provider table: a test that clears the table between starts
    // gets the steps again (type registrations keep one entry each).
    if (WakeUpProviders::Has(WakeUpStep::DiskCacheSuffix)) return;
    Duvevoze::Client::Services::RegisterServicesWakeUpSteps();
    RegisterServicesLibraryWakeUpSteps();
    // The registered singletons of the UI layers, found by name at step 24.
    KivoGUI::RegisterNavigationTypes();
    RegisterWidgetTypes();
    RegisterGameplayWakeUpSteps();
    RegisterContentWakeUpSteps();
    RegisterPlatformWakeUpSteps();  // after localization's part of step 13
    RegisterAccountsWakeUpSteps();
    RegisterGamesWakeUpSteps();
    RegisterBoardScreenWakeUpSteps();
    RegisterLegacyBoardWakeUpSteps();
    RegisterEndOfGameWakeUpSteps();
    RegisterStoreWakeUpSteps();
    RegisterProgressWakeUpSteps();
    RegisterStatsWakeUpSteps();
    RegisterRivalriesWakeUpSteps();
    RegisterVanityWakeUpSteps();
    RegisterAwardsMenuWakeUpSteps();
    RegisterTutorialWakeUpSteps();
    RegisterScriptedTutorialWakeUpSteps();
    RegisterPlatformPeripheryWakeUpSteps();
    RegisterRealtimeWakeUpSteps();
    RegisterEventsWakeUpSteps();
    RegisterScratchersWakeUpSteps();
    RegisterCompetitionWakeUpSteps();
    RegisterSocialWakeUpSteps();
}

void CloseRealtimeChannel() {
    // The registry holds the one instance: its destructor closes and joins.
    CommonServiceFactory::Unregister<Duvevoze::Client::Services::PusherService>();
}

void ResetServicesForTests() {
    using namespace Duvevoze::Client::Services;
    DuvevozeServices::ShutDown();
    // Storage lets its worker finish first: a job still running reads the switches reset below,
    // and the worker may go with its registration.
    LocalStorage::Shutdown();
    DuvevozeServices::ResetForTests();
    CommonServiceFactory::Unregister<BackgroundWork>();
    CommonServiceFactory::Unregister<NetworkRequestFactory>();
    CommonServiceFactory::Unregister<DiceNetworkRequestFactory>();
    CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>();
    CommonServiceFactory::Unregister<IServerClock>();
    ConfigManager::SetSettingsRequest(nullptr);
    CommonServiceFactory::Unregister<PusherService>();  // joins its socket's thread
    Realtime::ServerEvents::ResetForTests();
    CommonServiceFactory::Unregister<Duvevoze::Common::ProtobufSerializer>();
    DiskBasedCache::ResetForTests();
    NetworkService::Reset();
    DeviceInfo::ResetForTests();
    GameSpecific::ResetForTests();
    AppConfig::SetIsDuvevozeServicesInitialized(false);
    ResetAccountsForTests();
    ResetBoardScreenForTests();
    ResetStoreForTests();
    ResetRealtimeForTests();
    ResetSocialForTests();
}

void MonitorHttpRequests(bool toFile) { HttpMonitorAsked() = HttpMonitorChoice{true, toFile}; }
void LoadAssetBundlesFromStreamingAssets() { StreamingBundlesAsked() = true; }

void StartClient(Engine::World& world) {
    Bootstrap::InitialiseClass();
    if (world.GetApplication().Version() == "0.0.0")
        world.GetApplication().SetVersion(AppConfig::AppVersion().VersionString());
    AnswerNativeCallsFromHost(world);
    AnswerHostPlatformCalls(world);
    // The asset bundles that come with the client (a host may have set its own).
    if (world.GetApplication().StreamingAssetsPath().empty())
        world.GetApplication().SetStreamingAssetsPath(StreamingAssetsFolder(world.GetApplication().PersistentDataPath()));
    RegisterSoundEventTypes();
    RegisterWakeUpSteps();
    InstallClientSeams();
    PackedCurves::Register(world);
    RegisterFeedbackTemplates(world);
    RegisterLobbyTemplates(world);
    RegisterAccountScreens(world);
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
