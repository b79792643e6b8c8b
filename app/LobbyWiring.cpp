/*
 * Registers the lobby's types, templates, ports and scene with the world, and lists the scene for
 * loading. RegisterLobbyTemplates does all the registering at once but only stores the scene's
 * builder; the lobby's objects come into being when that builder runs. The builder hangs the menu,
 * its cells, the header and the curtain under one "Lobby" object, and sends the menu its load
 * message last. AddLobbyScenes lists the scene under the same LobbySceneName, which is what ties
 * the two steps together. The port classes hold no state of their own.
 */
#include "app/LobbyWiring.h"

#include "app/EventsWiring.h"
#include "app/CompetitionWiring.h"
#include "social/suggested/RecommendedGames.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "app/HelpshiftManager.h"
#include "app/LobbyCellPictures.h"
#include "app/LobbyPlayerImages.h"
#include "app/NewGameWiring.h"
#include "app/TabletLayoutWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeepLinkManager.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameCellViewModel.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/MainMenuScene.h"
#include "accounts/screens/NotLoggedInCurtainViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "platform/ads/BannerAdContainer.h"
#include "games/lobby/RefreshGames.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

namespace {

// The lobbies show the signed-in user: none (id -1, no name) while signed out.
LobbyPlayer SignedInLobbyPlayer() {
    using Duvevoze::Client::Services::UserService;
    // Both early returns hand back the player as default-constructed, which is how signed out is
    // told. The service's existence is checked first, so Instance() is not asked for before the
    // service is registered.
    LobbyPlayer player;
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return player;
    const auto& user = UserService::Instance().User();
    if (!user) return player;
    player.UserId = static_cast<int>(user->Id);
    // The name is optional: a user without one still gets the id, and Name keeps its default.
    if (const auto& name = user->GetDisplayName()) player.Name = *name;
    return player;
}

// The lobby's banners hand their links to the client's deep-link manager, as
// links the game itself raises.
class LobbyDeepLinks : public IMenuDeepLinks {
public:
    void RaiseDeepLink(const std::string& url) override {
        using Duvevoze::Common::CommonServiceFactory;
        // The manager is looked up for each link, so the ports can be installed before it is
        // registered. Until then a raised link is dropped without an error.
        if (CommonServiceFactory::ServiceExists<Talvion::DeepLinkManager>())
            CommonServiceFactory::GetService<Talvion::DeepLinkManager>().RaiseDeepLink(url, Talvion::DeepLinkOrigin::Internal);
    }
};
// The header's help button opens the help desk's conversation.
class HelpshiftHeaderHelpDesk : public IHeaderHelpDesk {
public:
    void ShowHelp() override { HelpshiftManager::ShowHelp(); }
};
// Going to the events lobby or back from a sub-menu keeps the lobby's banner
// advert through the screen change.
class LobbyBannerAds : public IHeaderBannerAds {
public:
    void IgnoreNextDeactivate() override {
        Engine::World* world = Engine::World::Current();
        // Without a current world, or without a banner container in it, the call does nothing.
        if (auto* banner = world ? world->FindObjectOfType<BannerAdContainer>(true) : nullptr) banner->IgnoreNextDeactivate();
    }
};
// The main menu's header bar, above the menu.
void AddMainMenuHeader(Engine::World& world, Engine::GameObject& lobby) { AddHeaderView(world, lobby, true); }

}  // namespace

// Each port is registered under its interface, so the lobby's code asks for the interface and does
// not depend on the classes above.
void InstallLobbyPorts() {
    Duvevoze::Common::CommonServiceFactory::Register<IMenuDeepLinks>(std::make_shared<LobbyDeepLinks>());
    Duvevoze::Common::CommonServiceFactory::Register<IHeaderHelpDesk>(std::make_shared<HelpshiftHeaderHelpDesk>());
    Duvevoze::Common::CommonServiceFactory::Register<IHeaderBannerAds>(std::make_shared<LobbyBannerAds>());
    InstallLobbyCellPictures();
}

void RegisterLobbyTemplates(Engine::World& world) {
    // The functions themselves are stored, not their results, so a call through the source tells
    // who is signed in at that moment rather than at start-up.
    LobbyPlayerSources::Player() = SignedInLobbyPlayer;
    LobbyPlayerSources::Images() = ClientLobbyPlayerImagesInstance;
    RegisterGameCellTypes();
    RegisterGameCellListTypes();
    RegisterMainMenuTypes();
    RegisterGameListCellTypes();
    RegisterLobbyPanelTypes();
    RegisterHeaderTypes();
    RegisterGameCellTemplate(world);
    RegisterGameListCellTemplates(world);
    KivoGUI::Views::SetMainMenuTypes<MainMenuViewModel, MainLobbyViewModel>();
    InstallLobbyPorts();
    RegisterNewGameScenes(world);
    RegisterTabletLayoutScene(world);
    // The builder holds the world by reference, so it must not run after the world is gone. The
    // types and templates above are registered before the scene that uses them.
    world.RegisterScene(LobbySceneName, [&world](Engine::Scene& scene) {
        auto& lobby = scene.CreateObject("Lobby");
        lobby.AddComponent<Engine::UI::RectTransform>();
        // The menu comes first: the banner, the cells and the recommended games below are all
        // attached through it.
        MainMenuViewModel& menu = AddMainMenu(world, &lobby);
        AddInvitableFriendsList(menu);
        auto& banner = world.CreateObject("BannerAdContainer", &menu.GetGameObject());
        banner.AddComponent<Engine::UI::RectTransform>();
        banner.AddComponent<BannerAdContainer>();
        AddGamesListRefresh(world, lobby);
        AddEventsMenuCells(world, menu);
        AddCompetitionMenuCells(world, menu);
        AddSuggestedMatchCells(world, menu);
        AddRecommendedGamesModule(world, menu.GetGameObject());
        AddMainMenuHeader(world, lobby);
        AddLobbyModules(world, lobby);
        // Over the lobby until a player is signed in.
        auto& curtain = world.CreateObject("NotLoggedInCurtain", &lobby);
        // The curtain is created after the menu, the header and the modules, so that as a later
        // child of the lobby it lies over them.
        curtain.AddComponent<Engine::UI::RectTransform>();
        curtain.AddComponent<NotLoggedInCurtainViewModel>();
        // The scene's load message: the menu joins the service registry.
        menu.GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    });
}

// Each call appends its entries without looking for earlier ones, so a second call would list the
// scenes twice.
void AddLobbyScenes(SceneLoader& loader) {
    SceneLoadingOptions lobby;
    lobby.sceneName = LobbySceneName;
    loader.scenesToLoad.push_back(lobby);
    AddNewGameScenes(loader);
    AddTabletLayoutScene(loader);
}

}  // namespace Zidavo::Client
