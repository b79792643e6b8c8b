// The assembled client after its wake-up: every seam whose owner is built is
// installed, and the behaviours that hang on those seams work end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/talvion/TalvionPlatform.h"
#include "accounts/screens/SettingsViewModel.h"
#include "social/push/LoudPushStatus.h"
#include "social/facebook/FacebookConnectCell.h"
#include "social/facebook/ConnectReport.h"
#include "accounts/screens/SettingsPorts.h"
#include "app/ClientSeams.h"
#include "competition/rivalries/PVPStatsViewModel.h"
#include "competition/rivalries/RivalriesManager.h"
#include "games/create/NewGameServices.h"
#include "app/ConnectivityScreen.h"
#include "app/DmsBoardWiring.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "gameplay/legacy/DMSGameBoardViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/lobby/GameCellServices.h"
#include "games/lobby/HeaderPorts.h"
#include "games/ports/GamesFeaturePorts.h"
#include "app/WakeUpClient.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/towers/TowerExpiredEvent.h"
#include "competition/towers/TowerExpiredPromptViewModel.h"
#include "competition/towers/TowersManager.h"
#include "games/lobby/DMSLobbyPorts.h"
#include "ui/framework/views/Views.h"
#include "core/config/FeatureGate.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "app/TreeClimbLobbyScreens.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/treeclimb/TreeClimbMainMenuEntry.h"
#include "games/lobby/MainMenuScene.h"
#include "gameplay/ports/ServerClock.h"
#include "records/events/TreeClimbRecords.h"
#include "services/net/NetworkRequest.h"
#include "app/TreeClimbBoardScreens.h"
#include "events/treeclimb/TreeClimbConsequenceViewModel.h"
#include "events/treeclimb/TreeClimbGameBoardViewModel.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "services/features/FeatureService.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "events/hub/EventsRewardsViewmodel.h"
#include "events/maze/MazeManager.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"
#include "events/hub/HubCompetitions.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "events/scratchers/ScratchersManager.h"
#include "analytics/FeatureActivation.h"
#include "events/scratchers/ScratcherRewardFlights.h"
#include "events/scratchers/ScratcherStage.h"
#include "events/scratchers/ScratcherV2Lobby.h"
#include "events/scratchers/ScratcherV2ViewModel.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "events/scratchers/ScratchersVersion.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "platform/sdk/SocialSdk.h"
#include "social/facebook/FacebookPhotoSelect.h"
#include "gameplay/ports/IInviteSentPopup.h"
#include "social/buddies/InviteCells.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/app/WaitingForServiceViewModel.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "core/commands/CommandRegistry.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/GiftingScreens.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/framework/toasts/ToastViewModel.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "ui/widgets/effects/WhirlpoolToTarget.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
// The community event screens.
#include "events/community/CommunityEventHelpScreen.h"
#include "events/community/CommunityEventLeaderboard.h"
#include "events/community/CommunityEventManager.h"
#include "events/community/CommunityEventViewModel.h"
// The maze dialog's scene.
#include "app/MazeDialogScene.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeGenericDialogViewModel.h"
#include "events/maze/MazeOutOfCoinsViewModel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"

namespace AppTests {

// A screen of a lazily loaded scene: reports itself to the scene loader and
// lists an object outside its scene to go with it.
class ShopViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ShopViewModel, KivoGUI::ViewModel)
protected:
    void OnCreated() override {
        ViewModel::OnCreated();
        Duvevoze::Common::CommonServiceFactory::GetService<Zidavo::Client::SceneLoader>().HandleViewModelLoaded(*this);
    }
};

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Bootstrap;
using Zidavo::Client::SceneLoader;

class AssembledClient : public ::testing::Test {
protected:
    AssembledClient() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
    }
    ~AssembledClient() override {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        Zidavo::Client::AppConfig::ResetForTests();
    }
    void Step(int frames, float dt = 1.0f / 60) {
        DiceTests::StepFrames(world, frames, dt);
    }
    Engine::GameObject& Canvas() {
        if (!canvas) canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
        return *canvas;
    }
    // A view model on a 100x100 panel of the screen canvas.
    KivoGUI::ViewModel& Screen(const std::string& name, bool active = true) {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& panel = world.CreateObject(name, &Canvas());
        panel.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
        auto& vm = panel.AddComponent<KivoGUI::ViewModel>();
        panel.SetActive(active);
        return vm;
    }
    void PressBack() {
        world.GetInput().PressKey(Engine::KeyCode::Back);
        Step(2);
    }

    Engine::World world;
    Engine::GameObject* canvas = nullptr;
};

// Each row is measured after the wake-up: a row with an installer reads
// installed, a row waiting for its owner reads empty (when it reads installed,
// the owner has landed and the row must name its installer).
TEST_F(AssembledClient, EverySeamReadsWhatItsRowSays) {
    Step(10);
    std::vector<std::string> broken, lagging, unmeasured;
    for (const Zidavo::Client::ClientSeam& seam : Zidavo::Client::ClientSeams()) {
        if (!seam.IsInstalled) unmeasured.emplace_back(seam.Name);
        const bool installed = seam.Measure() == Zidavo::Client::SeamState::Installed;
        if (seam.HasInstaller() && !installed) broken.emplace_back(seam.Name);
        if (!seam.HasInstaller() && installed) lagging.emplace_back(seam.Name);
    }
    EXPECT_TRUE(unmeasured.empty()) << "rows without a probe: " << ::testing::PrintToString(unmeasured);
    EXPECT_TRUE(broken.empty()) << "installer named but not installed: " << ::testing::PrintToString(broken);
    EXPECT_TRUE(lagging.empty()) << "installed but the row waits: " << ::testing::PrintToString(lagging);
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Error, "Seam "));
    for (const auto* seam : Zidavo::Client::EmptySeams()) EXPECT_FALSE(seam->HasInstaller()) << seam->Name;
}

// One port a row: a name is never listed twice, and a row names one port.
TEST_F(AssembledClient, EachSeamRowNamesOnePort) {
    std::set<std::string> names;
    for (const Zidavo::Client::ClientSeam& seam : Zidavo::Client::ClientSeams()) {
        const std::string name(seam.Name);
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
        const std::string head = name.substr(0, name.find(" ("));
        EXPECT_EQ(head.find(", "), std::string::npos) << "several ports in one row: " << name;
    }
}

// Every port interface the client's layers read (the I... interfaces of the
// ports folders, the lobby's service headers and the *Ports.h headers) has a
// row, so a new port cannot go unlisted.
TEST_F(AssembledClient, EveryPortInterfaceHasASeamRow) {
    namespace fs = std::filesystem;
    const fs::path root(DICE_SOURCE_DIR);
    // Interfaces that are no port of their own: bases of ports, and a value a port hands out.
    const std::set<std::string> notPorts = {"ICellNotifying", "IVanityCollectionScreen", "IConversation", "ITowerMasterImages"};
    std::set<std::string> rows;
    for (const Zidavo::Client::ClientSeam& seam : Zidavo::Client::ClientSeams()) {
        std::string name(seam.Name);
        name = name.substr(0, name.find_first_of(" ("));
        if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
        rows.insert(name);
    }
    const std::regex interface(R"(^\s*(?:class|struct)\s+(I[A-Z]\w*)\b)");
    std::map<std::string, std::string> found;  // interface, its header
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (relative.rfind("build", 0) == 0 || relative.rfind("tests/", 0) == 0 || relative.rfind(".", 0) == 0) continue;
        const std::string file = entry.path().filename().string();
        const bool portsFolder = relative.find("/ports/") != std::string::npos;
        const bool lobbyServices = relative.rfind("games/lobby/", 0) == 0 && file.size() > 10 &&
                                   file.compare(file.size() - 10, 10, "Services.h") == 0;
        const bool portsHeader = file.size() > 7 && file.compare(file.size() - 7, 7, "Ports.h") == 0;
        if (!portsFolder && !lobbyServices && !portsHeader) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, interface) && line.find(';') == std::string::npos)
                found.emplace(match[1].str(), relative);
    }
    ASSERT_GT(found.size(), 50u) << "the sources were not found under " << root;
    std::vector<std::string> missing;
    for (const auto& [name, header] : found)
        if (!notPorts.count(name) && !rows.count(name)) missing.push_back(name + " (" + header + ")");
    EXPECT_TRUE(missing.empty()) << "port interfaces without a seam row: " << ::testing::PrintToString(missing);
}

// The ports whose owners are built are installed by the wiring and answer
// through those owners.
TEST_F(AssembledClient, TheBuiltOwnersPortsAnswerThroughTheirOwners) {
    using namespace Zidavo::Client;
    for (const char* name : {"IGameplayMessages", "IDeviceTokens", "IExperimentVariables", "IHeaderHelpDesk", "IGameCreator",
                             "Breadcrumbs::SetSink", "DeepLinkRequestedEvent (raised)", "PushMessageReceivedEvent (raised)",
                             "ICellTextures", "ICellCommoditySprites", "IMenuSuggestedUsers", "ISuggestedOpponents",
                             "IPlayerPresenceText"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    // The commodity texts come from the commodity text helper: a tinted tag.
    const auto& sprites = CommonServiceFactory::GetService<ICellCommoditySprites>();
    EXPECT_EQ(sprites.GetColoredSprite("NoSuchCommodity", Engine::Color::White()), "");
    // The experiments before they load: not loaded, no value.
    const auto& experiments = CommonServiceFactory::GetService<IExperimentVariables>();
    if (!experiments.AreVariablesLoaded()) {
        EXPECT_FALSE(experiments.Value("NoSuchVariable").has_value());
    }
    // The board's unread chat is the games manager's.
    EXPECT_EQ(CommonServiceFactory::GetService<IGameplayMessages>().GetUnreadMessageCount("no-such-game"), 0);
    // A player without a presence has no presence text.
    EXPECT_EQ(CommonServiceFactory::GetService<IPlayerPresenceText>().PresenceString(Duvevoze::Zidavo::Common::PlayerDto()), "");
    // A picture from nowhere is answered once, with none.
    int answers = 0;
    bool none = false;
    CommonServiceFactory::GetService<ICellTextures>().GetSprite("", [&](const CellSprite& sprite) {
        ++answers;
        none = sprite.IsNull();
    });
    for (int i = 0; i < 120 && answers == 0; ++i) Step(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(none);
}

TEST_F(AssembledClient, TheEmptyBuiltSeamIsLoggedByName) {
    SceneLoader::SetViewModelUnloader(nullptr);
    Zidavo::Client::LogEmptySeams(false);
    EXPECT_TRUE(world.GetConsole().Contains(
        Engine::LogChannel::Error,
        "Seam SceneLoader::SetViewModelUnloader is not installed (view-model UI framework (KivoGUI::UnloadLazyViewModel) is built)"));
    const std::size_t lines = world.GetConsole().Lines().size();
    Zidavo::Client::LogEmptySeams(true);
    EXPECT_EQ(world.GetConsole().Lines().size(), lines) << "a release build logs nothing";
}

TEST_F(AssembledClient, BackWithAVisibleAlertOnlyRaisesTheBackEvent) {
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // The lobby's main menu takes the bottom once its scene is in.
    Step(10);
    const int base = stack.Count();
    auto& menu = Screen("Menu");
    auto& store = Screen("Store", false);
    stack.PushWithoutTransition(&menu);
    stack.Push(&store, false, true);
    Step(180);
    ASSERT_EQ(stack.Count(), base + 2);
    int backs = 0;
    const auto onBack = DomainEvents::RegisterDomainEventHandler<KivoGUI::HardwareBackEvent>(
        [&](const KivoGUI::HardwareBackEvent&) { ++backs; });

    // The alert dialog marks the manager while it is on screen.
    CommonServiceFactory::GetService<Zidavo::Client::AlertManager>().AlertVisible = true;
    PressBack();
    Step(180);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(stack.Count(), base + 2) << "the view under the alert stays";
    EXPECT_EQ(stack.Current(), &store);

    CommonServiceFactory::GetService<Zidavo::Client::AlertManager>().AlertVisible = false;
    PressBack();
    Step(180);
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(stack.Count(), base + 1) << "without the alert the back key pops";
    DomainEvents::UnregisterDomainEventHandler(onBack);
}

TEST_F(AssembledClient, TheRootCanvasFactsFollowTheScreenManagersLayoutChanges) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<KivoGUI::RootCanvasInfoService>());
    auto& info = CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>();
    ASSERT_NE(info.RootCanvas(), nullptr);
    EXPECT_TRUE(info.RootCanvas()->IsRootCanvas());
    EXPECT_EQ(info.CoreCanvasSizeDelta(), Engine::Vec2(1080, 1920));
    int layoutEvents = 0;
    const auto onLayout = DomainEvents::RegisterDomainEventHandler<KivoGUI::RootCanvasLayoutChangedEvent>(
        [&](const KivoGUI::RootCanvasLayoutChangedEvent&) { ++layoutEvents; });
    // The computation waits for the UI event system, which a screen brings.
    world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    Step(3);
    EXPECT_GE(layoutEvents, 1);
    const int before = layoutEvents;

    // The device turns: the screen manager notices and the facts are those of the new screen.
    world.GetScreen().SetSize(1920, 1080);
    world.GetScreen().SetDpi(300);
    Step(30);  // the screen manager looks at the screen four times a second
    EXPECT_GT(layoutEvents, before);
    EXPECT_EQ(info.CoreCanvasSizeDelta(), Engine::Vec2(1920, 1080));
    EXPECT_FLOAT_EQ(info.WorldYPerPixel(), 1.0f);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain, "pixelDragThreshold = 30"));
    DomainEvents::UnregisterDomainEventHandler(onLayout);
}

TEST_F(AssembledClient, TheWhirlpoolTriggerFollowsTheScreenManagersOrientation) {
    Engine::GameObject& coin = Screen("Coin").GetGameObject();
    coin.AddComponent<Engine::UI::Image>();
    coin.AddComponent<Zidavo::Client::WhirlpoolToTarget>();
    auto& landscapeOnly = coin.AddComponent<Zidavo::Client::WhirpoolToTargetBinding>();
    landscapeOnly._isLandscape = true;
    Engine::GameObject& wallet = Screen("Wallet").GetGameObject();
    const Engine::Value target(static_cast<Engine::Object*>(&wallet));
    Step(2);
    landscapeOnly.Fire(target);
    EXPECT_EQ(Canvas().Find("CoinWhirlpool"), nullptr) << "the screen is portrait";

    world.GetScreen().SetSize(1920, 1080);
    Step(30);
    landscapeOnly.Fire(target);
    EXPECT_NE(Canvas().Find("CoinWhirlpool"), nullptr) << "the screen manager reports landscape";
}

TEST_F(AssembledClient, TheFrameworkToasterShowsItsTextFromThePackedTemplate) {
    Step(2);
    KivoGUI::KivoApplication::Instance().Toaster().ShowToast("Saved");
    Step(2);
    auto toasts = world.FindObjectsOfType<KivoGUI::ToastViewModel>();
    ASSERT_EQ(toasts.size(), 1u);
    const auto* line = toasts[0]->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "Saved");
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Error, "Toast template"));
    Step(420);  // five seconds on, it has gone
    EXPECT_TRUE(world.FindObjectsOfType<KivoGUI::ToastViewModel>().empty());
}

TEST_F(AssembledClient, UnloadingAViewModelsSceneDestroysItsListedMembers) {
    Engine::GameObject* outside = nullptr;
    {
        Engine::World::BuildScope scope(world);
        outside = &world.CreateObject("ShopOverlay");  // lives outside the shop's scene
    }
    const Engine::Ref<Engine::GameObject> overlay(outside);
    world.RegisterScene("Shop", [overlay](Engine::Scene& scene) {
        auto& vm = scene.CreateObject("Shop").AddComponent<ShopViewModel>();
        vm.sceneMembersToDestroy.push_back(overlay);
    });
    auto* loader = world.FindObjectOfType<SceneLoader>(true);
    ASSERT_NE(loader, nullptr);
    Zidavo::Client::SceneLoadingOptions shop;
    shop.sceneName = "Shop";
    shop.lazyLoadViewModels = {"ShopViewModel"};
    loader->scenesToLoad.push_back(shop);
    loader->SortSceneLoadList();

    Engine::Ref<ShopViewModel> loaded;
    loader->LoadSceneForViewModel<ShopViewModel>([&](ShopViewModel& vm) { loaded = Engine::Ref<ShopViewModel>(&vm); });
    for (int i = 0; i < 120 && !loaded; ++i) Step(1);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(overlay);

    loader->UnloadSceneForViewModel(*loaded);
    Step(3);
    EXPECT_FALSE(loaded) << "the view model goes";
    EXPECT_FALSE(overlay) << "and so does each object it lists";
    EXPECT_EQ(world.FindScene("Shop"), nullptr);
}

TEST_F(AssembledClient, AWaitingTransitionWhoseLeavingEndWasDestroyedStillBringsItsEnteringEndIn) {
    auto& a = Screen("A");
    auto& b = Screen("B", false);
    auto& c = Screen("C", false);
    auto& segues = KivoGUI::KivoApplication::Instance().SegueManager();
    auto& first = a.GetGameObject().AddComponent<KivoGUI::FadeSegue>();
    auto& second = b.GetGameObject().AddComponent<KivoGUI::FadeSegue>();
    segues.Segue(&first, &a, &b, false);
    segues.Segue(&second, &b, &c, false);  // waits: b is in the first segue
    b.GetGameObject().Destroy();
    Step(180);
    EXPECT_TRUE(c.GetGameObject().ActiveSelf());
    EXPECT_FALSE(c.IsTransitioning());
}

TEST(LargeScreen, FollowsTheScreenManagersRule) {
    struct Case {
        int width, height;
        float dpi;
        bool large;
    };
    for (const Case& c : {Case{720, 1280, 320, false},    // 4.6-inch phone
                          Case{1080, 2340, 400, true},    // 1080 pixels each way
                          Case{900, 1600, 300, true},     // 6.1-inch diagonal
                          Case{1000, 800, 300, true},     // landscape
                          Case{1079, 1920, 400, false},   // 5.5 inches, narrower than 1080
                          Case{640, 1136, 0, false}}) {   // no density known
        EXPECT_EQ(Zidavo::Client::IsLargeScreen(c.width, c.height, c.dpi), c.large) << c.width << "x" << c.height;
    }
}

struct ComesWithTheTest {};

// The framework's waiting screen is placed over the main scene: hidden until
// start-up code waits for a service, shown while it waits, gone once it came.
TEST_F(AssembledClient, TheWaitingScreenShowsWhileAServiceIsAwaited) {
    Step(10);
    auto* waiting = world.FindObjectOfType<KivoGUI::WaitingForServiceViewModel>(true);
    ASSERT_NE(waiting, nullptr) << "placed in the main scene";
    Engine::GameObject& screen = waiting->GetGameObject();
    EXPECT_EQ(screen.Name(), Zidavo::Client::WaitingForServiceScreenName);
    EXPECT_FALSE(screen.ActiveSelf()) << "hidden while nothing is awaited";
    int handled = 0;
    Duvevoze::Common::ServiceUtility::WaitForService<ComesWithTheTest>([&](ComesWithTheTest&) { ++handled; });
    Step(120);
    EXPECT_TRUE(screen.ActiveSelf()) << "shown while the wait is open";
    CommonServiceFactory::Register<ComesWithTheTest>(std::make_shared<ComesWithTheTest>());
    Step(120);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(screen.ActiveSelf()) << "gone once the service came";
    CommonServiceFactory::Unregister<ComesWithTheTest>();
}

}  // namespace

// The settings' photo albums are the social network's: with the player
// logged in, the albums come through the facebook manager and the
// photo-select screen comes onto the stack listing them, its crop view
// hidden; its back control takes it off again. The picture event's row is
// the screen's.
TEST_F(AssembledClient, ThePhotoAlbumsPortFetchesTheSocialAlbumsAndShowsThePhotoScreen) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"ISettingsPhotoAlbums", "ProfilePictureUpdatedEvent (raised)"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    auto& social = Talvion::SocialSdk::Instance();
    social.AskPlayer = [](const std::string&, std::function<void(bool)> answer) { answer(true); };
    bool loggedIn = false;
    social.LogInWithReadPermissions({"public_profile"}, [&](const auto& result) { loggedIn = !result.Error && !result.Cancelled; });
    for (int i = 0; i < 60 && !loggedIn; ++i) Step(1);
    ASSERT_TRUE(loggedIn);
    auto& albums = CommonServiceFactory::GetService<ISettingsPhotoAlbums>();
    std::optional<std::optional<std::string>> fetched;
    albums.FetchAlbums([&](std::optional<std::string> error) { fetched = error; });
    for (int i = 0; i < 60 && !fetched; ++i) Step(1);
    ASSERT_TRUE(fetched);
    EXPECT_FALSE(*fetched) << fetched->value_or("");
    albums.ShowPhotoSelection();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 600 && !dynamic_cast<FacebookPhotoSelectViewModel*>(stack.Current()); ++i) Step(1);
    auto* screen = dynamic_cast<FacebookPhotoSelectViewModel*>(stack.Current());
    ASSERT_NE(screen, nullptr) << "the photo-select screen is on top";
    for (int i = 0; i < 600 && screen->IsTransitioningInHierarchy(); ++i) Step(1);
    Step(2);
    const auto cells = screen->Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->AlbumName(), "Holidays");
    EXPECT_FALSE(screen->IsCropViewShown());
    ASSERT_TRUE(screen->cropper);
    // The device's back key from an album's photos: the albums again, the screen stays.
    screen->SetSelectedAlbum(cells[0]->Album());
    ASSERT_EQ(screen->CurrentMode(), FacebookPhotoSelectViewModel::Mode::Photos);
    PressBack();
    EXPECT_EQ(screen->CurrentMode(), FacebookPhotoSelectViewModel::Mode::Albums);
    EXPECT_EQ(stack.Current(), screen) << "back from the photos is the album list, not the screen's end";
    screen->ExitSettings();
    for (int i = 0; i < 600 && stack.Current() == screen; ++i) Step(1);
    EXPECT_NE(stack.Current(), screen);
}

// The scratchers' rows read Built: their ports answer through the first
// version's manager, and the end of a game's port opens the card screen on
// top of the stack (its scene loads when first asked for).
TEST_F(AssembledClient, TheScratchersPortsAnswerThroughTheirManagerAndOpenTheCard) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"IScratchersRefresh", "IHeaderScratchers", "IMenuScratchersActivation",
                             "IStoreScratchers (ScratchersV2ReadyEvent, ScratcherCountChangedEvent raised)"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ScratchersManager>());
    auto& refresh = CommonServiceFactory::GetService<IScratchersRefresh>();
    EXPECT_EQ(dynamic_cast<ScratchersManager*>(&refresh), &CommonServiceFactory::GetService<ScratchersManager>());
    refresh.PresentScratcher();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 600 && !dynamic_cast<ScratcherViewModel*>(stack.Current()); ++i) Step(1);
    EXPECT_NE(dynamic_cast<ScratcherViewModel*>(stack.Current()), nullptr) << "the card screen is on top";
}

// The second version beside the first: the ports read its switch (undecided
// or off here, so the first version still answers), and its screens load
// from the loader's list when first asked for: the lobby with its stack of
// card screens, capture stage and art, the rewards screen with its header,
// swap binding and three flight slots, the all-rewards screen with its list;
// the awards menu holds the scratchers cell.
TEST_F(AssembledClient, TheSecondVersionsScreensLoadFromTheListAndItsSwitchDecidesThePorts) {
    using namespace Zidavo::Client;
    Step(10);
    const auto* activation = CommonServiceFactory::FindService<Talvion::ScratchersV2Activation>();
    ASSERT_NE(activation, nullptr) << "the switch exists in every configuration";
    EXPECT_EQ(CommonServiceFactory::GetService<IHeaderScratchers>().IsV2Enabled(), activation->IsFeatureEnabled());
    EXPECT_EQ(ScratchersV2InUse(), nullptr) << "the switch does not read true without the server";
    const auto& store = CommonServiceFactory::GetService<IStoreScratchers>();
    EXPECT_FALSE(store.IsScratchersV2Enabled());
    EXPECT_EQ(store.ScratchersV2Activation(), activation->IsFeatureEnabled());
    EXPECT_EQ(store.ScratcherCount(), CommonServiceFactory::GetService<ScratchersManager>().NumScratchersOwned());

    auto& loader = CommonServiceFactory::GetService<SceneLoader>();
    for (const char* viewModel : {"ScratcherV2Lobby", "ScratchersV2RewardsViewModel", "ScratchersV2AllRewardsViewModel"})
        EXPECT_NE(loader.FindOptionsForViewModel(viewModel), nullptr) << viewModel << " is on the loader's list";
    ScratcherV2Lobby* lobby = nullptr;
    ScratchersV2RewardsViewModel* rewards = nullptr;
    ScratchersV2AllRewardsViewModel* all = nullptr;
    loader.LoadSceneForViewModel<ScratcherV2Lobby>([&](ScratcherV2Lobby& screen) { lobby = &screen; });
    loader.LoadSceneForViewModel<ScratchersV2RewardsViewModel>([&](ScratchersV2RewardsViewModel& screen) { rewards = &screen; });
    loader.LoadSceneForViewModel<ScratchersV2AllRewardsViewModel>([&](ScratchersV2AllRewardsViewModel& screen) { all = &screen; });
    for (int i = 0; i < 600 && !(lobby && rewards && all); ++i) Step(1);
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(rewards, nullptr);
    ASSERT_NE(all, nullptr);
    const auto lists = lobby->GetGameObject().GetComponentsInChildren<KivoGUI::CollectionBinding>(true);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.front()->propertyName, "DisplayedScratchers");
    EXPECT_TRUE(world.HasTemplate(lists.front()->itemTemplate)) << "the card template";
    EXPECT_NE(lobby->GetGameObject().GetComponentInChildren<ScratcherV2StageViewModel>(true), nullptr);
    EXPECT_NE(lobby->GetGameObject().GetComponentInChildren<ScratchersV2StaticImages>(true), nullptr);
    EXPECT_NE(rewards->GetGameObject().GetComponentInChildren<ScratchersV2RewardsHeaderViewModel>(true), nullptr);
    EXPECT_NE(rewards->GetGameObject().GetComponentInChildren<ScratcherV2RewardSwapBinding>(true), nullptr);
    const auto* flights = rewards->GetGameObject().GetComponent<ScratcherFixedLengthRewardsDoobersController>();
    ASSERT_NE(flights, nullptr);
    EXPECT_TRUE(flights->_topRewardDoober && flights->_leftRewardDoober && flights->_rightRewardDoober);
    EXPECT_TRUE(all->_scrollView);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<AwardsMenuViewModel>());
    EXPECT_NE(CommonServiceFactory::GetService<AwardsMenuViewModel>().GetGameObject().GetComponentInChildren<ScratchersV2AwardsMenuCell>(true),
              nullptr);

    // The rewards screen shows what the service says was paid.
    auto& manager = world.CreateObject("ScratchersV2Manager").AddComponent<ScratchersV2Manager>();
    ASSERT_TRUE(manager.LoadMockRewards(2));
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    stack.Push(rewards, /*isIsolated=*/true, /*allowBack=*/true);
    for (int i = 0; i < 600 && (stack.Current() != rewards || rewards->IsTransitioning()); ++i) Step(1);
    ASSERT_EQ(stack.Current(), rewards);
    ASSERT_NE(rewards->TopRewardData(), nullptr);
    EXPECT_EQ(rewards->TopRewardData()->RewardCommodity, "Rainbow.VanityDice");
    // Each slot shows its reward through a reward cell bound to the slot's data.
    for (const auto& [slot, data] : {std::pair{flights->_topRewardDoober, rewards->TopRewardData()},
                                     std::pair{flights->_leftRewardDoober, rewards->LeftRewardData()}}) {
        const auto* cell = slot->GetGameObject().GetComponent<ScratchersV2RewardCellViewModel>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Model(), data);
        EXPECT_TRUE(cell->ShowCommodityName()) << "a vanity reward shows its name, not a quantity";
    }
    stack.Pop(nullptr);
    for (int i = 0; i < 600 && (stack.Current() == rewards || rewards->IsTransitioning()); ++i) Step(1);

    // Pushed as the service pushes it, on three obtained cards, the lobby
    // comes on top with a card screen for each.
    Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent obtained;
    obtained.Scratchers = RecordModel::MakeList<std::shared_ptr<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>>();
    for (const char* id : {"a", "b", "c"}) {
        auto card = std::make_shared<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>();
        card->Id = id;
        card->PrizeBoxTypeId = "Common";
        obtained.Scratchers->push_back(card);
    }
    DomainEvents::Raise(obtained);
    manager.SetIsRedeemingLastTransactionScratchers(true);
    stack.Push(lobby, /*isIsolated=*/true, /*allowBack=*/true);
    for (int i = 0; i < 600 && (stack.Current() != lobby || lobby->IsTransitioning() || lobby->IsFilling()); ++i) Step(1);
    EXPECT_EQ(stack.Current(), lobby);
    EXPECT_EQ(lobby->DisplayedScratchers().size(), 3u);
    Step(5);
    EXPECT_EQ(lobby->GetGameObject().GetComponentsInChildren<ScratcherV2ViewModel>().size(), 3u) << "a card screen per card";
    // The cards have slid in: the one furthest back has turned compact.
    const auto& shown = lobby->DisplayedScratchers();
    EXPECT_EQ(shown[1]->Mode, ScratcherMode::BackgroundScratcher);
    EXPECT_EQ(shown[2]->Mode, ScratcherMode::Compact) << "the end of the card's slide-in";
    // A move up: while it runs the card's scale follows its root's height,
    // and its end is reported.
    ScratcherV2ViewModel* behind = nullptr;
    for (auto* card : lobby->GetGameObject().GetComponentsInChildren<ScratcherV2ViewModel>())
        if (card->Model() == shown[1]) behind = card;
    ASSERT_NE(behind, nullptr);
    int movedUp = 0;
    const auto countMoves = DomainEvents::Subscribe<ScratchersV2MoveUpAnimationCompleteEvent>(
        [&](const ScratchersV2MoveUpAnimationCompleteEvent&) { ++movedUp; });
    const float spacing = behind->CollectionSpacing();
    ASSERT_GT(spacing, 0.0f);
    behind->GetGameObject().Children().front()->GetTransform().SetLocalPosition({0.0f, spacing / 2});
    behind->GetGameObject().GetComponent<Engine::UI::Animator>()->SetTrigger("ScratcherMoveUpBackground");
    Step(3);
    // Half-way up: half a step of scale above its place at rest (1 - 5%).
    EXPECT_NEAR(behind->GetTransform().LocalScale().x, 1.0f - behind->_scaleFactor / 200.0f, 1e-4f);
    EXPECT_EQ(movedUp, 0);
    Step(40);
    EXPECT_EQ(movedUp, 1);
    lobby->Dismiss();
    for (int i = 0; i < 600 && stack.Current() == lobby; ++i) Step(1);
    EXPECT_NE(stack.Current(), lobby);
}

// The tower's legacy board: its rows read Built, its scene loads when a tower
// game is first opened on it, and the tutorial's prompts reach it.
TEST_F(AssembledClient, TheTowerBoardLoadsWithItsFirstGameAndAnswersTheTutorialsPrompts) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"IDmsGameboardPrompts", "RegisterLegacyBoard (tower board)", "IDmsBoardOverlay", "IDmsBoardLessons",
                             "IDmsBoardAwards"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    auto& prompts = CommonServiceFactory::GetService<IDmsGameboardPrompts>();
    EXPECT_FALSE(prompts.IsTopView()) << "no tower board yet";

    auto game = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>();
    game->Status = Duvevoze::Zidavo::Common::PvEGameStatus::Playing;
    game->Player1 = RecordModel::Make<Duvevoze::Zidavo::Common::GameChallengerModel>();
    game->Player2 = RecordModel::Make<Duvevoze::Zidavo::Common::GamePlayerModel>();
    auto tower = RecordModel::Make<Duvevoze::Zidavo::Common::TowerInfoModel>();
    tower->Tower = RecordModel::Make<Duvevoze::Zidavo::Common::TowerModel>();
    tower->Tower->Id = "7";
    tower->Status = RecordModel::Make<Duvevoze::Zidavo::Common::TowerStatusModel>();
    tower->Status->GameId = "tower-game";
    // The player has left the tutorial's entry for the lobby.
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    while (stack.Count() > 1) {
        KivoGUI::ViewModel* top = stack.Current();
        stack.Pop(nullptr);
        for (int i = 0; i < 600 && top && top->IsTransitioningInHierarchy(); ++i) Step(1);
    }
    Step(2);
    // The tower screens' scene is in before the board's, whose tower copy loads after the standard screen.
    for (int i = 0; i < 600 && !CommonServiceFactory::ServiceExists<DMSTowerViewModel>(); ++i) Step(1);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<DMSTowerViewModel>()) << "the tower screens' scene is in";
    auto& standard = CommonServiceFactory::GetService<DMSTowerViewModel>();
    ASSERT_TRUE(ShowOnDmsBoard(game, tower, /*isFreshStart=*/false));
    auto* board = dynamic_cast<DMSGameBoardViewModel*>(FindLegacyBoard(LegacyBoardKind::Dms));
    ASSERT_NE(board, nullptr) << "the board's scene came in";
    EXPECT_EQ(board->DMSGameModel(), game);
    // The board's copy of the tower screen shows the board's tower, and
    // `Views` still names the standard screen for the openers.
    const auto copies = board->GetGameObject().GetComponentsInChildren<DMSTowerViewModel>(true);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(copies[0]->IsStandardView());
    EXPECT_EQ(copies[0]->Tower(), tower);
    EXPECT_TRUE(standard.IsStandardView());
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::Views>().GetNamed(TowersManager::TowerView), &standard);
    // At the game's beginning the board shows the overlay before the first turn over itself, once.
    for (int i = 0; i < 600 && !dynamic_cast<DMSPrePostViewModel*>(stack.Current()); ++i) Step(1);
    auto* overlay = dynamic_cast<DMSPrePostViewModel*>(stack.Current());
    ASSERT_NE(overlay, nullptr) << "the overlay before the first turn";
    EXPECT_EQ(overlay->GetDisplayState(), DMSPrePostViewModel::DisplayState::Pre);
    EXPECT_TRUE(stack.IsViewInStack(board));
    EXPECT_FALSE(prompts.IsTopView()) << "the overlay is on top";
    for (int i = 0; i < 600 && overlay->IsTransitioning(); ++i) Step(1);
    Step(30);
    EXPECT_EQ(stack.Current(), overlay) << "shown once";
    EXPECT_EQ(stack.Count(), 3);
    overlay->PreContinue();
    for (int i = 0; i < 600 && (stack.Current() != board || overlay->IsTransitioning()); ++i) Step(1);
    ASSERT_EQ(stack.Current(), board) << (stack.Current() ? stack.Current()->GetGameObject().Name() : std::string("none"));
    EXPECT_TRUE(prompts.IsTopView());
    prompts.TransitionFreshStartNux(true);
    EXPECT_TRUE(board->IsFreshStartNuxShown());
    prompts.TransitionFreshStartNux(false);
    EXPECT_FALSE(board->IsFreshStartNuxShown());

    // The first tower board's prompt: the board's first roll finishes it and
    // closes the overlay with it, so the overlay no longer lies over the board.
    NewUserExperienceManager::SetIsTutorial(false);
    ASSERT_FALSE(NewUserExperienceManager::HasFinishedDMSGameboardNUX());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<NewUserExperienceOverlayViewModel>());
    auto& nux = CommonServiceFactory::GetService<NewUserExperienceOverlayViewModel>();
    NewUserExperienceManager::StartDMSGameboardNUX();
    for (int i = 0; i < 600 && nux.IsTransitioning(); ++i) Step(1);
    ASSERT_TRUE(nux.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(nux.CurrentState(), NewUserExperienceOverlayViewModel::NUXState::DMSGameboard);
    board->Roll();
    EXPECT_TRUE(NewUserExperienceManager::HasFinishedDMSGameboardNUX());
    EXPECT_EQ(nux.CurrentState(), NewUserExperienceOverlayViewModel::NUXState::None);
    EXPECT_FALSE(nux.GetGameObject().ActiveInHierarchy()) << "closed with its prompt";
}

// The tutorial's tower prompt is the tower screen's: its row reads Built, and
// once the tower screens' scene is in, the prompt the tutorial shows and hides
// is the screen's own.
TEST_F(AssembledClient, TheTowerPromptIsTheTowerScreens) {
    using namespace Zidavo::Client;
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) { return s.Name == "IDmsTowerPrompt"; });
    ASSERT_NE(row, seams.end());
    EXPECT_TRUE(row->HasInstaller());
    EXPECT_EQ(row->Measure(), SeamState::Installed);
    for (int i = 0; i < 600 && !CommonServiceFactory::ServiceExists<DMSTowerViewModel>(); ++i) Step(1);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<DMSTowerViewModel>()) << "the tower screens' scene is in";
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IDmsTowerPrompt>());
    auto& screen = CommonServiceFactory::GetService<DMSTowerViewModel>();
    EXPECT_EQ(&CommonServiceFactory::GetService<IDmsTowerPrompt>(), static_cast<IDmsTowerPrompt*>(&screen));
    ASSERT_FALSE(NewUserExperienceManager::HasFinishedDMSTowerNUX());
    NewUserExperienceManager::StartDMSTowerNUX();
    EXPECT_TRUE(screen.ShowDMSTowerNUX());
    NewUserExperienceManager::HideDMSTowerNUX(true);
    EXPECT_FALSE(screen.ShowDMSTowerNUX());
    EXPECT_TRUE(screen.ShouldCoreographStatus()) << "the client's screen animates what a game changed";
}

// The events and rewards screen's rows read Built: the tablet's port and the
// main menu's events command reach the screen of the loaded scene, the menu
// pushes it, and its link opens it again in any letter case.
TEST_F(AssembledClient, TheEventsScreenIsPushedByTheMainMenuAndByItsLink) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"ITabletEventsScreen", "IHubCompetitions"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    for (int i = 0; i < 600 && !EventsRewardsViewmodel::Find(); ++i) Step(1);
    EventsRewardsViewmodel* hub = EventsRewardsViewmodel::Find();
    ASSERT_NE(hub, nullptr) << "the screen's scene has loaded";
    EXPECT_EQ(CommonServiceFactory::GetService<ITabletEventsScreen>().EventsRewardsView(), hub);
    EXPECT_FALSE(CommonServiceFactory::GetService<IHubCompetitions>().HasActiveSeason()) << "no season before sign-in";
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    for (int i = 0; i < 600 && !views.MainMenu(); ++i) Step(1);
    auto* menu = dynamic_cast<MainMenuViewModel*>(views.MainMenu());
    ASSERT_NE(menu, nullptr);
    // A push waits for the screen on top to settle, as a player's tap would.
    for (int i = 0; i < 600 && (!stack.Current() || stack.Current()->IsTransitioningInHierarchy()); ++i) Step(1);
    menu->ShowEventLobby();
    for (int i = 0; i < 600 && stack.Current() != hub; ++i) Step(1);
    ASSERT_EQ(stack.Current(), hub) << "pushed by the main menu, over " << (stack.Current() ? stack.Current()->GetType().Name() : "nothing");
    for (int i = 0; i < 600 && hub->IsTransitioning(); ++i) Step(1);
    EXPECT_TRUE(hub->IsEventsTab());
    stack.Pop(nullptr);
    for (int i = 0; i < 600 && stack.Current() == hub; ++i) Step(1);
    ASSERT_NE(stack.Current(), hub);
    for (int i = 0; i < 600 && (!stack.Current() || stack.Current()->IsTransitioningInHierarchy()); ++i) Step(1);
    DeepLinkRequestedEvent link;
    link.Host = "game";
    link.AbsolutePath = "/EventLobby/OPEN";
    DomainEvents::Raise(link);
    for (int i = 0; i < 600 && stack.Current() != hub; ++i) Step(1);
    EXPECT_EQ(stack.Current(), hub) << "pushed by its link";
    // The toast banner's events page leads there too.
    for (int i = 0; i < 600 && hub->IsTransitioning(); ++i) Step(1);
    stack.Pop(nullptr);
    for (int i = 0; i < 600 && (stack.Current() == hub || !stack.Current() || stack.Current()->IsTransitioningInHierarchy()); ++i) Step(1);
    ASSERT_NE(stack.Current(), hub);
    CommonServiceFactory::GetService<IAchievementToastCommands>().EventsPage();
    for (int i = 0; i < 600 && stack.Current() != hub; ++i) Step(1);
    EXPECT_EQ(stack.Current(), hub) << "pushed by the toast's events page";
}

// The community event's scene is loaded with the main scenes: the screens the
// manager's OpenCommunityEventDetails and the event screen push are stored by
// their names, the help screen registered.
TEST_F(AssembledClient, TheCommunityEventScreensAreStoredUnderTheNamesTheyArePushedBy) {
    using namespace Zidavo::Client;
    Step(10);
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) {
        return std::string_view(s.Name).rfind("community event screens", 0) == 0;
    });
    ASSERT_NE(row, seams.end());
    EXPECT_EQ(row->Measure(), SeamState::Installed);
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    EXPECT_NE(dynamic_cast<CommunityEventViewModel*>(views.GetNamed(CommunityEventManager::CommunityEventView)), nullptr);
    EXPECT_NE(dynamic_cast<CommunityEventLeaderboardViewModel*>(views.GetNamed(CommunityEventLeaderboardViewModel::ViewName)), nullptr);
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<CommunityEventHelpScreenViewModel>());
}

// The gift-duplicate panel of the Gifting scene, shown by the two developer
// commands that open it: the offer's ("loadgiftduplicatepanel") pushes it
// isolated, the buddy pickers' ("loadselectbuddieschallenge") over the current
// screen; back is allowed either way.
TEST_F(AssembledClient, TheGiftPanelsDeveloperCommandsPushItIsolatedOrOverTheCurrentScreen) {
    using namespace Zidavo::Client;
    Step(10);
    if (!CommonServiceFactory::ServiceExists<GiftDuplicateManager>()) {
        Duvevoze::Client::Services::FeatureService::Instance().SetFeature("RecurringChallenges");
        Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::FeaturesUpdatedEvent{});
    }
    const auto ready = [] {
        return CommonServiceFactory::ServiceExists<GiftDuplicateManager>() &&
               CommonServiceFactory::ServiceExists<SelectBuddiesChallengeManager>() &&
               RecurringChallengeGiftDuplicateViewModel::Find() != nullptr;
    };
    for (int i = 0; i < 600 && !ready(); ++i) Step(1);
    ASSERT_TRUE(ready());
    auto* panel = RecurringChallengeGiftDuplicateViewModel::Find();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    const auto settled = [&stack] { return stack.Current() && !stack.Current()->IsTransitioningInHierarchy(); };
    for (int i = 0; i < 600 && !settled(); ++i) Step(1);
    // A plain screen on top, as the menu is for a player past the first
    // screens (a modal one takes no screen over it but an isolated one).
    KivoGUI::ViewModel* under = &Screen("MenuForTest", false);
    stack.Push(under, /*isIsolated=*/true, /*allowBack=*/true);
    for (int i = 0; i < 600 && !(stack.Current() == under && settled()); ++i) Step(1);
    ASSERT_EQ(stack.Current(), under);

    struct Case {
        const char* command;
        bool isolated;
    };
    for (const Case& c : {Case{"loadgiftduplicatepanel Rainbow.VanityDice", true}, Case{"loadselectbuddieschallenge", false}}) {
        EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute(c.command)) << c.command;
        for (int i = 0; i < 600 && stack.Current() != panel; ++i) Step(1);
        ASSERT_EQ(stack.Current(), panel) << c.command;
        EXPECT_EQ(stack.IsIsolatedViewOnTop(), c.isolated) << c.command;
        for (int i = 0; i < 600 && !settled(); ++i) Step(1);
        panel->CloseDialog();
        for (int i = 0; i < 600 && !(stack.Current() == under && settled() && !panel->IsTransitioning()); ++i) Step(1);
        ASSERT_EQ(stack.Current(), under) << "closed after " << c.command;
    }
    EXPECT_EQ(CommonServiceFactory::GetService<GiftDuplicateManager>().DuplicateItemCommodityKey(),
              std::optional<std::string>("Rainbow.VanityDice"));
}

// The rivalries' rows read Built: the rematch list's rivalry port answers
// through the rivalries manager's cache (nothing for a player who is no
// rival), and the stats header's head-to-head screen is the one of the Stats
// scene.
TEST_F(AssembledClient, TheRivalriesPortsAnswerThroughTheirScreens) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"INewGameRivalries", "IPvpStatsScreen"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    EXPECT_FALSE(CommonServiceFactory::GetService<INewGameRivalries>().GetRivalryData("424242").has_value());
    auto& screen = CommonServiceFactory::GetService<IPvpStatsScreen>();
    EXPECT_EQ(dynamic_cast<PVPStatsViewModel*>(&screen), &CommonServiceFactory::GetService<PVPStatsViewModel>());
    // The player page is still the stats header's single page.
    EXPECT_NE(dynamic_cast<PVPStatsViewModel*>(&CommonServiceFactory::GetService<PlayerStatsViewModel>()),
              &CommonServiceFactory::GetService<PVPStatsViewModel>());

    // A cached rival as the rematch list reads it: the rank, each node's state,
    // the completion bonus; the badge's template once the assets scene is in.
    auto& manager = world.CreateObject("RivalriesForTest").AddComponent<RivalriesManager>();
    auto rival = std::make_shared<Duvevoze::Zidavo::Common::Rivalry::RivalUserDto>();
    rival->User = std::make_shared<Duvevoze::Common::UserInfo>();
    rival->User->UserId = 77;
    rival->Rivalry = std::make_shared<Duvevoze::Zidavo::Common::Rivalry::RivalryDto>();
    rival->Rivalry->Level = 2;
    rival->Rivalry->Track = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryTrackDto>>();
    for (const bool done : {true, false}) {
        auto node = std::make_shared<Duvevoze::Zidavo::Common::Rivalry::RivalryTrackDto>();
        node->Completed = done;
        rival->Rivalry->Track->push_back(node);
    }
    auto bonus = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
    bonus->SetCommodityKey(std::string("BonusRoll"));
    bonus->SetQuantity(3);
    rival->Rivalry->CompletionBonus = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::LineItemAdjustmentDto>>({bonus});
    auto list = std::make_shared<Duvevoze::Zidavo::Common::Rivalry::RivalsResponse>();
    list->Rivals = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Zidavo::Common::Rivalry::RivalUserDto>>({rival});
    auto& rivalries = CommonServiceFactory::GetService<INewGameRivalries>();
    EXPECT_FALSE(rivalries.BuddyListCardRivalryStateTemplate().has_value()) << "no assets scene yet";
    manager.SetSceneName("RivalryAssets");
    manager.HandleRivalries(false, list);
    Step(3);
    const auto shown = rivalries.GetRivalryData("77");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Level, 2);
    EXPECT_EQ(shown->Track, (std::vector<bool>{true, false}));
    ASSERT_EQ(shown->CompletionBonus.size(), 1u);
    EXPECT_EQ(shown->CompletionBonus[0].CommodityKey, "BonusRoll");
    EXPECT_EQ(shown->CompletionBonus[0].Quantity, 3);
    EXPECT_EQ(rivalries.BuddyListCardRivalryStateTemplate(), std::optional<std::string>("BuddyListCardRivalryState"));
    EXPECT_EQ(rivalries.SwipeoMatchCardRivalryStateTemplate(), std::optional<std::string>("SwipeoMatchCardRivalryState"));
}

// The Vuzo Vadevi rows read Built: the main menu's port pushes the lobby once
// its scene has loaded (it stands in `Views` for the towers manager's link),
// a tower whose challenge ran out brings the expired-tower prompt on top,
// and the new board's popups hold the first tower game's overlay.
TEST_F(AssembledClient, TheVuzoVadeviLobbyAndTheExpiredTowerPromptAreReachedThroughTheirSeams) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"IMenuDMSLobby", "EventsDMSViewmodel (the link \"/diceMaster/lobby/open\")",
                             "TowerExpiredEvent (heard)", "SetGameboardFeaturePopup (first tower game overlay)"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // Asked once the screen on top has settled (a push during a segue is refused).
    for (int i = 0; i < 600 && (!stack.Current() || stack.Current()->IsTransitioning()); ++i) Step(1);
    CommonServiceFactory::GetService<IMenuDMSLobby>().ShowDMSLobby();
    for (int i = 0; i < 600 && !dynamic_cast<EventsDMSViewmodel*>(stack.Current()); ++i) Step(1);
    ASSERT_NE(dynamic_cast<EventsDMSViewmodel*>(stack.Current()), nullptr)
        << "the lobby is on top; registered: " << CommonServiceFactory::ServiceExists<EventsDMSViewmodel>()
        << ", top: " << (stack.Current() ? stack.Current()->GetType().Name() : std::string("none"));
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::Views>().GetNamed(TowersManager::LobbyView), stack.Current());
    auto tower = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
    tower->Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
    tower->Tower->Id = "1";
    tower->Status = std::make_shared<Duvevoze::Zidavo::Common::TowerStatusModel>();
    tower->Status->MasterChallengeStatus = Duvevoze::Zidavo::Common::MasterChallengeStatus::Expired;
    ASSERT_TRUE(RaiseIfChallengeExpired(tower));
    for (int i = 0; i < 600 && !dynamic_cast<TowerExpiredPromptViewModel*>(stack.Current()); ++i) Step(1);
    auto* prompt = dynamic_cast<TowerExpiredPromptViewModel*>(stack.Current());
    ASSERT_NE(prompt, nullptr) << "the prompt is on top";
    EXPECT_EQ(prompt->Tower(), tower);
}


// The legacy board's invite-sent popup is the social layer's: shown through
// the port, it comes on top with the friend's name; "Continue" closes it.
TEST_F(AssembledClient, TheInviteSentPortShowsTheSocialPopup) {
    using namespace Zidavo::Client;
    Step(10);
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) { return s.Name == "IInviteSentPopup"; });
    ASSERT_NE(row, seams.end());
    EXPECT_TRUE(row->HasInstaller());
    ASSERT_EQ(row->Measure(), SeamState::Installed);
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    auto invited = std::make_shared<Duvevoze::Common::InvitableFriendDto>();
    invited->Name = std::string("Pat");
    CommonServiceFactory::GetService<IInviteSentPopup>().Show(invited);
    for (int i = 0; i < 600 && !dynamic_cast<InviteSentViewModel*>(stack.Current()); ++i) Step(1);
    auto* popup = dynamic_cast<InviteSentViewModel*>(stack.Current());
    ASSERT_NE(popup, nullptr) << "the popup is on top";
    EXPECT_EQ(popup->PlayerName(), std::optional<std::string>("Pat"));
    for (int i = 0; i < 600 && popup->IsTransitioning(); ++i) Step(1);
    popup->Continue();
    for (int i = 0; i < 600 && stack.Current() == popup; ++i) Step(1);
    EXPECT_NE(stack.Current(), popup);
}

// The maze dialog's scene is on the loader list behind the feature "Maze":
// away while the feature is off, loaded when it turns on, its host stored in
// the views registry with the generic box and the out-of-coins offer inside;
// shown for a tile too expensive it comes on top with the short-of-coins
// texts and its button takes it off again.
TEST_F(AssembledClient, TheMazeDialogComesWithTheMazeFeatureAndShowsItsGenericBox) {
    using namespace Zidavo::Client;
    Step(10);
    EXPECT_TRUE(IsMazeDialogSceneListed());
    EXPECT_FALSE(world.FindScene(MazeDialogSceneName));
    EXPECT_EQ(MazeDialogViewModel::Find(), nullptr);

    Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
        Duvevoze::Client::Services::FeatureService::Manifest{"Maze"});
    for (int i = 0; i < 600 && !MazeDialogViewModel::Find(); ++i) Step(1);
    auto* dialog = MazeDialogViewModel::Find();
    ASSERT_NE(dialog, nullptr) << "the scene loaded with the feature";
    EXPECT_EQ(dynamic_cast<MazeDialogViewModel*>(MazeDialogView()), dialog);
    const auto generic = dialog->GetGameObject().GetComponentsInChildren<MazeGenericDialogViewModel>(true);
    ASSERT_EQ(generic.size(), 1u);
    EXPECT_EQ(dialog->GetGameObject().GetComponentsInChildren<MazeOutOfCoinsViewModel>(true).size(), 1u);

    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 600 && stack.Current() && stack.Current()->IsTransitioning(); ++i) Step(1);
    dialog->Show(MazeDialogViewModel::Dialogs::General, MazeGeneralReason::ShortOfCoins);
    for (int i = 0; i < 600 && stack.Current() != dialog; ++i) Step(1);
    ASSERT_EQ(stack.Current(), dialog);
    Step(2);
    for (int i = 0; i < 600 && dialog->IsTransitioning(); ++i) Step(1);
    EXPECT_TRUE(dialog->IsGeneralDialog());
    EXPECT_TRUE(generic[0]->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(dialog->GetGameObject().GetComponentsInChildren<MazeOutOfCoinsViewModel>(true)[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(generic[0]->Title(), "Need More Coins?");
    EXPECT_EQ(generic[0]->ButtonText(), "Got it");
    generic[0]->OnClose();
    for (int i = 0; i < 600 && stack.Current() == dialog; ++i) Step(1);
    EXPECT_NE(stack.Current(), dialog);
}

// The maze's rows read Built: the maze service installs the store's, the
// consequence screen's and the awards screen's maze ports when the gate
// "Maze" creates it; they answer through it, and its art holders come from
// the templates the wake-up registered (placeholder art), each load given back.
TEST_F(AssembledClient, TheMazePortsAnswerThroughTheMazeService) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"IStoreMazeManager", "IMazeAssets", "IStoreMaze", "IMazeStoreAssets", "IMazeCurrencyIcon",
                             "IProgressMazeIcon"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    for (const char* holder : {"MazeAssetsManager", "MazePervasiveAssetsManager", "MazeStoreAssetsManager"})
        EXPECT_TRUE(world.HasTemplate(holder)) << holder;
    if (!CommonServiceFactory::ServiceExists<MazeManager>()) world.CreateObject("MazeForTest").AddComponent<MazeManager>();
    Step(3);
    auto& manager = CommonServiceFactory::GetService<MazeManager>();
    auto& store = CommonServiceFactory::GetService<IStoreMaze>();
    EXPECT_FALSE(store.IsMazeReady()) << "the offline client has no maze";
    EXPECT_EQ(CommonServiceFactory::GetService<IStoreMazeManager>().MazeId(), manager.MazeId());
    // The offline client has no content manifest: a holder load waits for it.
    int answers = 0;
    CommonServiceFactory::GetService<IMazeStoreAssets>().GetMazeStoreAssets([&](auto) { ++answers; });
    Step(5);
    EXPECT_EQ(answers, 0);
}

// The tree climb's rows read Built: its manager's class waits among the
// singletons while the feature is off, and once "TreeClimb" turns on the
// features update makes it, and its ports answer through it.
TEST_F(AssembledClient, TheTreeClimbPortsAnswerThroughItsManagerOnceTheFeatureIsOn) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"ITreeClimbGames", "ICellTreeClimb"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    if (!CommonServiceFactory::ServiceExists<TreeClimbManager>()) {
        EXPECT_FALSE(CommonServiceFactory::ServiceExists<ITreeClimbGames>());
        Duvevoze::Client::Services::FeatureService::Instance().SetFeature("TreeClimb");
        Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::FeaturesUpdatedEvent{});
        Step(2);
    }
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<TreeClimbManager>());
    auto& manager = CommonServiceFactory::GetService<TreeClimbManager>();
    EXPECT_EQ(dynamic_cast<TreeClimbManager*>(&CommonServiceFactory::GetService<ITreeClimbGames>()), &manager);
    EXPECT_EQ(dynamic_cast<TreeClimbManager*>(&CommonServiceFactory::GetService<ICellTreeClimb>()), &manager);
    EXPECT_FALSE(CommonServiceFactory::GetService<ICellTreeClimb>().HasCurrentTreeClimb()) << "no server: no tree";
}

// The tree climb's lobbies: the main menu's port reads Built; once "TreeClimb"
// turns on, the lobbies' scene loads, both lobbies are stored under the names
// the port and the manager look for, the port answers for each, and the link
// "game://game/treeclimb/lobby/open" pushes the lobby in force (the first,
// without "TreeClimbV2").
TEST_F(AssembledClient, TheTreeClimbLobbiesComeWithTheFeatureAndTheLinkOpensTheLobbyInForce) {
    using namespace Zidavo::Client;
    Step(10);
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) { return s.Name == "IMenuTreeClimbLobbies"; });
    ASSERT_NE(row, seams.end());
    EXPECT_TRUE(row->HasInstaller());
    EXPECT_EQ(row->Measure(), SeamState::Installed);
    EXPECT_TRUE(IsTreeClimbLobbySceneListed());

    Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
        Duvevoze::Client::Services::FeatureService::Manifest{"TreeClimb"});
    for (int i = 0; i < 600 && !TreeClimbLobbyViewModel::Find(); ++i) Step(1);
    auto* lobby = TreeClimbLobbyViewModel::Find();
    ASSERT_NE(lobby, nullptr) << "the scene loaded with the feature";
    ASSERT_NE(TreeClimbV2LobbyContainerViewModel::Find(), nullptr);
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    EXPECT_EQ(views.GetNamed(TreeClimbManager::LobbyViewName), lobby);
    EXPECT_NE(views.GetNamed(TreeClimbRewardInfosViewModel::ViewName), nullptr) << "the reward popup with it";
    auto& lobbies = CommonServiceFactory::GetService<IMenuTreeClimbLobbies>();
    EXPECT_TRUE(lobbies.HasLobby(false));
    EXPECT_TRUE(lobbies.HasLobby(true));

    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 600 && stack.Current() && stack.Current()->IsTransitioning(); ++i) Step(1);
    DeepLinkRequestedEvent link;
    link.Host = "game";
    link.AbsolutePath = "/treeclimb/lobby/open";
    Duvevoze::Client::Services::DomainEvents::Raise(link);
    for (int i = 0; i < 600 && stack.Current() != lobby; ++i) Step(1);
    EXPECT_EQ(stack.Current(), lobby);
    EXPECT_FALSE(stack.IsViewInStack(TreeClimbV2LobbyContainerViewModel::Find())) << "one lobby only";
}

// tree climb (cells and climb scrollers): a lobby that only stands in Views.
class AssembledClientTreeClimbLobby final : public Zidavo::Client::TreeClimbScrolledLobby {
    ENGINE_CLASS(AssembledClientTreeClimbLobby, Zidavo::Client::TreeClimbScrolledLobby)
public:
    float SliderValue() const override { return 0.0f; }
    void SetSliderValue(float) override {}
    int CurrentScore() const override { return 0; }
    void SetCurrentScore(int) override {}
    bool ShouldHideScore() const override { return false; }
    void SetShouldHideScore(bool) override {}
    bool ScrollingScore() const override { return false; }
    void SetScrollingScore(bool) override {}
    void ShowMilestonePrize() override {}
};

// tree climb (cells and climb scrollers): the lobbies' scenes make the
// column's cell and both scrollers by name; a scroller made before its lobby
// is stored in Views waits for it, and takes it once it is there.
TEST_F(AssembledClient, TheTreeClimbCellAndScrollersAreMadeByNameAndFindTheirLobby) {
    using namespace Zidavo::Client;
    Step(2);
    auto& column = world.CreateObject("TreeClimbColumn");
    for (const char* name : {"Zidavo.Client.TreeClimbLobbyCellViewModel", "Zidavo.Client.TreeClimbLobbyScroller",
                             "Zidavo.Client.TreeClimbLobbyScrollerV2"}) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_TRUE(type->IsComponent()) << name;
        EXPECT_NE(type->AddTo(column), nullptr) << name;
    }
    Step(3);
    auto* scroller = column.GetComponent<TreeClimbLobbyScroller>();
    ASSERT_NE(scroller, nullptr);
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    if (KivoGUI::ViewModel* stored = views.GetNamed(TreeClimbManager::LobbyViewName)) {
        // The client's own first lobby is already loaded: the scroller took it.
        EXPECT_EQ(scroller->Lobby(), dynamic_cast<TreeClimbScrolledLobby*>(stored));
        return;
    }
    EXPECT_EQ(scroller->Lobby(), nullptr) << "no first lobby stored yet";
    auto& lobby = world.CreateObject("TreeClimbLobbyForTest").AddComponent<AssembledClientTreeClimbLobby>();
    views.SetNamed(TreeClimbManager::LobbyViewName, &lobby);
    Step(2);
    EXPECT_EQ(scroller->Lobby(), &lobby);
}

// Counts the triggers a view model raises.
class AssembledClientTriggerCounter : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(AssembledClientTriggerCounter, Engine::Component)
public:
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { tags.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
    std::vector<std::string> tags;
};

// The tree climb's entry joins the main menu's feature cells once
// "TreeClimb" is on and a tree is current: made on the row at the tree
// climb's place, it is the button the manager removes at the event's end,
// shows the tree, and its tap reaches the main menu.
TEST_F(AssembledClient, TheTreeClimbEntryJoinsTheMainMenusFeatureCellsOnceATreeIsCurrent) {
    using namespace Zidavo::Client;
    std::vector<std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>> held;
    TreeClimbManager::SetRequestQueue([&held](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) { held.push_back(std::move(r)); });
    TreeClimbManager::SetReadyToPlayTest([] { return true; });
    struct Restore {
        ~Restore() {
            TreeClimbManager::SetRequestQueue(nullptr);
            TreeClimbManager::SetReadyToPlayTest(nullptr);
        }
    } restore;
    AppConfig::SetIsDuvevozeServicesInitialized(true);
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    for (int i = 0; i < 600 && !views.MainMenu(); ++i) Step(1);
    auto* menu = dynamic_cast<MainMenuViewModel*>(views.MainMenu());
    ASSERT_NE(menu, nullptr);
    const auto treeClimbCell = [menu] {
        const auto cells = MainMenuFeatureCells(*menu);
        return std::find(cells.begin(), cells.end(), TreeClimbMainMenuEntryName) != cells.end();
    };
    EXPECT_FALSE(treeClimbCell()) << "not before the feature is on";
    if (!CommonServiceFactory::ServiceExists<TreeClimbManager>()) {
        Duvevoze::Client::Services::FeatureService::Instance().SetFeature("TreeClimb");
        Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::FeaturesUpdatedEvent{});
    }
    for (int i = 0; i < 600 && held.empty(); ++i) Step(1);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<TreeClimbManager>());
    auto& manager = CommonServiceFactory::GetService<TreeClimbManager>();
    Step(5);
    EXPECT_FALSE(treeClimbCell()) << "not before a tree is current";

    const auto fetch = std::find_if(held.begin(), held.end(), [](const auto& r) { return r->MethodName == "tree-climb"; });
    ASSERT_NE(fetch, held.end());
    using namespace Duvevoze::Zidavo::Common::TreeClimb;
    auto tree = std::make_shared<TreeClimbDto>();
    const auto now = ApproximateServerTime();
    tree->Key = "birch";
    tree->Name = "Birch";
    tree->StartDate = now.AddHours(-1);
    tree->EndDate = now.AddDays(3);
    tree->GracePeriodEndDate = now.AddDays(4);
    tree->Goal = 20;
    auto trees = std::make_shared<TreeClimbResponse>();
    trees->Trees = RecordModel::MakeList<Ptr<TreeClimbDto>>({tree});
    auto reply = std::make_shared<Duvevoze::Common::Response<TreeClimbResponse>>();
    reply->Data = trees;
    (*fetch)->CompletionHandler()(reply);
    for (int i = 0; i < 120 && !treeClimbCell(); ++i) Step(1);
    ASSERT_TRUE(treeClimbCell()) << "the entry is on the feature-cell row";
    Step(2);
    auto* button = dynamic_cast<TreeClimbButtonViewModel*>(manager.MainMenuButton());
    ASSERT_NE(button, nullptr) << "registered with the manager";
    EXPECT_EQ(button->Title(), "Birch");
    EXPECT_EQ(button->GetGameObject().Parent()->Name(), MainMenuFeatureCellsName);
    Step(70);
    EXPECT_EQ(button->TimeLeft().rfind("Ends in 2d 23h", 0), 0u) << button->TimeLeft();

    // The tap reaches the main menu, which asks for the lobby in force.
    auto& triggers = menu->GetGameObject().AddComponent<AssembledClientTriggerCounter>();
    menu->AddListener(triggers);
    button->OpenLobby();
    button->OpenLobby();
    Step(3);
    EXPECT_FALSE(button->IsOpeningLobby());
    EXPECT_EQ(std::count(triggers.tags.begin(), triggers.tags.end(), "ShowTreeClimbLobby"), 1) << "two taps, one opening";
    menu->RemoveListener(triggers);
}

// The tree climb's board and results screen: the rows of the tree-climb
// legacy board and of the cells' legacy boards read Built, a tree-climb game
// shown through the cells' port comes up on the tree-climb board (its scene
// loaded when first asked for), and the results screen's scene, listed on the
// loader, stores the screen where the tree climb looks for it.
TEST_F(AssembledClient, ATreeClimbGameOpensOnTheTreeClimbBoard) {
    using namespace Zidavo::Client;
    Step(10);
    for (const char* name : {"RegisterLegacyBoard (tree-climb board)", "ICellLegacyBoards"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    EXPECT_TRUE(AreTreeClimbBoardScreensListed());
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::TreeClimb), nullptr) << "the board's scene waits until a game needs it";

    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    while (stack.Count() > 1) {
        KivoGUI::ViewModel* top = stack.Current();
        stack.Pop(nullptr);
        for (int i = 0; i < 600 && top && top->IsTransitioningInHierarchy(); ++i) Step(1);
    }
    Step(2);
    auto record = RecordModel::Make<Duvevoze::Zidavo::Common::GameDto>();
    record->GameId = std::string("tc-game");
    record->GameMode = Duvevoze::Common::GameMode::TreeClimb;
    record->TreeClimbKey = std::string("k1");
    record->Status = Duvevoze::Common::GameStatus::Playing;
    for (auto* seat : {&record->Player1, &record->Player2}) *seat = RecordModel::Make<Duvevoze::Zidavo::Common::PlayerDto>();
    record->Player1->UserId = 1;
    record->Player2->UserId = 2;
    auto game = std::make_shared<Game>(record.get(), nullptr, nullptr);
    CommonServiceFactory::GetService<ICellLegacyBoards>().ShowGame(ICellLegacyBoards::Board::TreeClimb, game);
    auto* board = dynamic_cast<TreeClimbGameBoardViewModel*>(FindLegacyBoard(LegacyBoardKind::TreeClimb));
    ASSERT_NE(board, nullptr) << "the board's scene came in";
    EXPECT_EQ(board->GetGame(), game);
    for (int i = 0; i < 600 && stack.Current() != board; ++i) Step(1);
    EXPECT_EQ(stack.Current(), board);
    EXPECT_EQ(board->PrizeScore(), "???");
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    EXPECT_EQ(views.GetNamed(TreeClimbManager::LegacyBoardViewName), board);

    // The screens' scene loads in the background in a running client; here it is loaded by hand.
    if (!views.GetNamed(TreeClimbManager::ConsequenceViewName)) {
        world.LoadScene(TreeClimbScreensSceneName, Engine::LoadSceneMode::Additive);
        Step(2);
    }
    EXPECT_NE(dynamic_cast<TreeClimbConsequenceViewModel*>(views.GetNamed(TreeClimbManager::ConsequenceViewName)), nullptr);
    EXPECT_NE(dynamic_cast<TreeClimbVanityDiceRewardInfosViewModel*>(views.GetNamed(TreeClimbVanityDiceRewardInfosViewModel::ViewName)),
              nullptr);
    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("AutoplayTc").has_value()) << "a development build";
}

// With "TreeClimbV2" the first version's maker adds nothing and the second
// version's place-holder joins the feature cells under the tree climb's name,
// collapsed while no tree is current.
TEST_F(AssembledClient, TheSecondVersionsPlaceHolderJoinsTheFeatureCellsCollapsed) {
    using namespace Zidavo::Client;
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    for (int i = 0; i < 600 && !views.MainMenu(); ++i) Step(1);
    auto* menu = dynamic_cast<MainMenuViewModel*>(views.MainMenu());
    ASSERT_NE(menu, nullptr);
    auto& features = Duvevoze::Client::Services::FeatureService::Instance();
    features.SetFeature("TreeClimb");
    features.SetFeature("TreeClimbV2");
    Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::FeaturesUpdatedEvent{});
    const auto cells = [menu] { return MainMenuFeatureCells(*menu); };
    for (int i = 0; i < 120; ++i) {
        const auto now = cells();
        if (std::find(now.begin(), now.end(), TreeClimbManager::FeatureName) != now.end()) break;
        Step(1);
    }
    const auto shown = cells();
    EXPECT_NE(std::find(shown.begin(), shown.end(), TreeClimbManager::FeatureName), shown.end()) << "the place-holder";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), TreeClimbMainMenuEntryName), shown.end()) << "no first-version entry";
    auto* placeholder = menu->GetGameObject().GetWorld().FindObjectOfType<TreeClimbV2MainMenuButtonContainerViewModel>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetGameObject().Parent()->Name(), MainMenuFeatureCellsName);
    EXPECT_EQ(placeholder->GetGameObject().GetComponent<Engine::UI::LayoutElement>()->preferredHeight, 0) << "no tree: collapsed";
    EXPECT_EQ(placeholder->Entry(), nullptr);
}

// A social-network log-in is reported through the platform object's connect
// call (the profile's first name kept by the platform), the settings list
// carries the connect cell, and the loud-push status is on from the start.
TEST_F(AssembledClient, TheSocialLogInIsReportedTheConnectCellAndTheLoudPushStatusAreInPlace) {
    using namespace Zidavo::Client;
    Step(10);
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) { return s.Name == "ISocialConnectReport"; });
    ASSERT_NE(row, seams.end());
    EXPECT_TRUE(row->HasInstaller());
    ASSERT_EQ(row->Measure(), SeamState::Installed);
    auto* loud = Engine::World::Current()->FindObjectOfType<LoudPushStatus>();
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(loud->IsLoudPushEnabled(), std::optional<bool>(true));
    ConnectProfile profile;
    profile.FirstName = "Dev";
    profile.Email = "player@social.example";
    CommonServiceFactory::GetService<ISocialConnectReport>().TrackConnect("Facebook", profile);
    EXPECT_EQ(Engine::World::Current()->GetPrefs().GetString(Talvion::TalvionPlatform::FirstNamePrefKey, ""), "Dev")
        << "the platform object took the report";
    auto* settings = Engine::World::Current()->FindObjectOfType<SettingsViewModel>(true);
    if (settings) {
        EXPECT_NE(settings->GetGameObject().GetComponentInChildren<FacebookConnectCellViewModel>(true), nullptr);
    }
}

}  // namespace AppTests
