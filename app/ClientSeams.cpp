#include "app/ClientSeams.h"

#include "gameplay/ports/IGameplayInventory.h"
#include "store/ports/EconomyPorts.h"
#include "store/purchase/IPlatformStore.h"
#include "app/StoreScreens.h"
#include "app/StoreWiring.h"
#include "app/TabletLayoutWiring.h"

#include "services/api/DiceNetworkRequestFactory.h"

#include <cmath>
#include <string>

#include "accounts/DeviceAccountSignIn.h"
#include "accounts/screens/SettingsPorts.h"
#include "games/lobby/HeaderPorts.h"
#include "accounts/DeviceTokens.h"
#include "app/AccountsWiring.h"
#include "app/BoardScreenWiring.h"
#include "app/GameEndScreensWiring.h"
#include "games/lobby/LobbyPanels.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IContextualPrompts.h"
#include "app/PlatformDeviceTokens.h"
#include "app/WidgetPorts.h"
#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "games/startup/StartUpEvents.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/World.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnPromotions.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "games/ports/GamesFeaturePorts.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/ScreenManager.h"
#include "platform/migration/MigrationPorts.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/DuvevozeServices.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/SceneUnloading.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/layout/SortingLayerManager.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::DuvevozeServices;

template <class T>
std::function<bool()> Registered() {
    return [] { return CommonServiceFactory::ServiceExists<T>(); };
}

constexpr std::string_view ByTheApp = "InstallClientSeams (app/ClientSeams.cpp)";

}  // namespace

const std::vector<ClientSeam>& ClientSeams() {
    using S = SeamState;
    static const std::vector<ClientSeam> seams = {
        // --- Scene loading -------------------------------------------------------------------------
        {"SceneLoader::SetViewModelUnloader", ByTheApp, "view-model UI framework (KivoGUI::UnloadLazyViewModel)",
         S::Built, [] { return SceneLoader::HasViewModelUnloader(); }},
        {"SceneLoader::SetLargeScreenTest", ByTheApp, "platform screen manager (the app's IsLargeScreen before it wakes)",
         S::Built, [] { return SceneLoader::HasLargeScreenTest(); }},
        {"AppConfig::SetVersionTextSource", ByTheApp, "device information (the engine's app version until it lands)",
         S::Built, [] { return AppConfig::HasVersionTextSource(); }},
        // --- View-model framework ------------------------------------------------------------------
        {"Views service", "the main scene (app/WakeUpClient.cpp)", "view-model UI framework", S::Built,
         Registered<KivoGUI::Views>()},
        {"RootViewStack service", "registered singletons, wake-up step 24", "view-model UI framework", S::Built,
         Registered<KivoGUI::RootViewStack>()},
        {"ViewModel::UnloadWhenOutHandler", "RootViewStack (on creation)", "view-model UI framework", S::Built,
         [] { return static_cast<bool>(KivoGUI::ViewModel::UnloadWhenOutHandler); }},
        {"RootViewStack::Environment().IsAlertVisible", ByTheApp, "UI widgets (AlertManager::AlertVisible)", S::Built,
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().IsAlertVisible); }},
        {"AlertManager service", "registered singletons, wake-up step 24", "UI widgets", S::Built,
         Registered<AlertManager>()},
        {"ToasterManager service", "registered singletons, wake-up step 24", "UI widgets", S::Built,
         Registered<ToasterManager>()},
        {"Views::EndOfGameProbe", "registered singletons, step 24 (app/EndOfGameWiring.cpp)",
         "end of game (its screen, for the toasts)", S::Built,
         [] { return static_cast<bool>(KivoGUI::Views::EndOfGameProbe()); }},
        {"RootViewStack::Environment().IsBackBlockedByOverlay", "-", "tutorial (new-user experience overlay)", S::Waiting,
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().IsBackBlockedByOverlay); }},
        {"RootViewStack::Environment().IsForceLandscape", ByTheApp, "platform screen manager", S::Built,
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().IsForceLandscape); }},
        {"RootViewStack::Environment().AllowsPushOver", "-", "lobby (the main lobby's push gate)", S::Waiting,
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().AllowsPushOver); }},
        {"Views::SetMainMenuTypes", "RegisterLobbyTemplates (app/LobbyWiring.cpp)", "lobby (main menu and main lobby view models)", S::Built,
         [] { return static_cast<bool>(KivoGUI::Views::MainMenuProbe()); }},
        {"KivoGUI::ScreenMetrics (layout widgets' screen facts)", ByTheApp, "platform screen manager (app/WidgetPorts.cpp)",
         S::Built, [] { return WidgetScreenMetricsInstalled(); }},
        {"INewUserHighlights (BringObjectToFront's highlight targets)", "-", "tutorial (new-user experience manager)",
         S::Waiting, Registered<INewUserHighlights>()},
        {"FrameworkTexts::SetLocalizer", "localization, wake-up step 13 (app/ContentWiring.cpp)", "content (LocalizationManager)",
         S::Built, [] { return KivoGUI::FrameworkTexts::HasLocalizer(); }},
        // --- Services and the layers below ---------------------------------------------------------
        {"TimeTextSources::SetServerClock", "services wake-up, step 19", "services (network service clock)", S::Built,
         [] { return TimeTextSources::HasServerClock(); }},
        {"SuggestedUsersCacheClock::SetSource", "services wake-up, step 19", "services (network service clock)",
         S::Built, [] { return LocalDtos::SuggestedUsersCacheClock::HasSource(); }},
        {"TimeTextSources::SetLocalizer", "localization, wake-up step 13 (app/ContentWiring.cpp)",
         "content (LocalizationManager)", S::Built, [] { return TimeTextSources::HasLocalizer(); }},
        {"IServerClock", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (NetworkService::ApproximateServerTime)", S::Built,
         Registered<IServerClock>()},
        {"DuvevozeServices::Initialize (worker, local storage, network service)",
         "services library entry, wake-up step 18 (app/WakeUpClient.cpp)", "services", S::Built,
         [] { return DuvevozeServices::Host() != nullptr; }},
        {"DuvevozeServices::CreateRealtimeService", "realtime channel, wake-up step 17 (app/WakeUpClient.cpp)",
         "services (PusherService)", S::Built, [] { return static_cast<bool>(DuvevozeServices::CreateRealtimeService); }},
        {"NetworkRequestFactory, DiceNetworkRequestFactory", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (the game's request factory)", S::Built, [] {
             return CommonServiceFactory::ServiceExists<Duvevoze::Client::Services::NetworkRequestFactory>() &&
                    CommonServiceFactory::ServiceExists<Modules::Networking::DiceNetworkRequestFactory>();
         }},
        {"ConfigManager::SetSettingsRequest", "-", "games (the game's request factory)", S::Waiting, {}},
        {"ConfigManager::SetReadyToPlayTest", "registered singletons, step 24 (app/AccountsWiring.cpp)",
         "accounts (AuthenticationManager::IsReadyToPlay)", S::Built, [] { return ReadyToPlayTestInstalled(); }},
        {"IDeviceTokens", "platform wake-up, step 13 (app/PlatformWiring.cpp: PlatformDeviceTokens)",
         "platform (push token, device token, advertising id)", S::Built, [] {
             return CommonServiceFactory::ServiceExists<IDeviceTokens>() &&
                    dynamic_cast<PlatformDeviceTokens*>(&CommonServiceFactory::GetService<IDeviceTokens>());
         }},
        {"ISocialAccessToken", "-", "social (FacebookManager::AccessToken)", S::Waiting, Registered<ISocialAccessToken>()},
        {"Talvion::IMigratedSocialLogin (wake-up step 10)", "-", "social (FacebookManager::SetMigratedFacebookToken)",
         S::Waiting, Registered<Talvion::IMigratedSocialLogin>()},
        {"Talvion::IMigratedTutorialProgress (wake-up steps 9 and 26)", "-",
         "tutorial (FtueManager::CompleteLesson, NewUserExperienceManager::SetAllNuxComplete)", S::Waiting,
         Registered<Talvion::IMigratedTutorialProgress>()},
        {"IDeviceAccountConfirmation", "-", "login screen (the terminal installs its own for a session)", S::Waiting,
         Registered<IDeviceAccountConfirmation>()},
        {"IPlayerLevelSource", "-", "progress (awards manager)", S::Waiting, {}},
        // --- Gameplay ports ------------------------------------------------------------------------
        {"IGameboardService, IGameboardCache, IGameboardFactory", "gameplay wake-up, step 24 (app/WakeUpClient.cpp)",
         "gameplay", S::Built, [] {
             return CommonServiceFactory::ServiceExists<IGameboardService>() &&
                    CommonServiceFactory::ServiceExists<IGameboardCache>() &&
                    CommonServiceFactory::ServiceExists<IGameboardFactory>();
         }},
        {"IGamesManager", "registered singletons, wake-up step 24 (GamesManager, games/)", "games store", S::Built,
         Registered<IGamesManager>()},
        {"IKnownPlayers", "registered singletons, wake-up step 24 (PlayerInfoManager, games/)", "games (player cache)",
         S::Built, Registered<IKnownPlayers>()},
        // The games manager's feature ports (games/ports/GamesFeaturePorts.h): without one the feature is off.
        {"IPvPWageringActivation", "registered singletons (PvPWageringActivation, app/GameAnalyticsWiring.cpp)",
         "analytics (feature switches)", S::Built, Registered<IPvPWageringActivation>()},
        {"IPvPWageringManager", "-", "wagering (manager)", S::Waiting, {}},
        {"IGameRewardsInbox", "-", "events (reward inbox)", S::Waiting, {}},
        {"IEndOfGameRewardInbox", "-", "events (reward inbox of the end-of-game overlay)", S::Waiting, {}},
        {"EndOfGameRewardFactory", "registered singletons, step 24 (app/EndOfGameWiring.cpp)",
         "gameplay (end-of-game reward cards)", S::Built, Registered<EndOfGameRewardFactory>()},
        {"EndOfTurnOverlay and GameConsequence scenes", "listed by the main scene (app/GameEndScreensWiring.cpp)",
         "gameplay (end-of-turn overlay, consequence screens)", S::Built, [] { return AreGameEndScreensListed(); }},
        {"IEndOfTurnPromotions", "-", "towers, ranked play, tournaments, suggested users (end-of-turn promotions)",
         S::Waiting, {}},
        {"IPvpStatistics", "-", "stats (head-to-head statistics of the consequence screen)", S::Waiting, {}},
        {"IPlayerLevel", "-", "awards (the consequence screen's level badge)", S::Waiting, {}},
        {"IRankedStanding", "-", "ranked play (the ranked consequence screen)", S::Waiting, {}},
        {"IMazeCurrencyIcon", "-", "maze (the extra reward's icon)", S::Waiting, {}},
        // The end-of-turn promotion cards' managers (gameplay/endofturn/PromotionPorts.h).
        {"IRankedPlayPromotion", "-", "ranked play (its promotion card)", S::Waiting, {}},
        {"ITowersPromotion", "-", "towers (their promotion card)", S::Waiting, {}},
        {"ITournamentsPromotion", "-", "tournaments (the free daily's and fast play's cards)", S::Waiting, {}},
        {"ISuggestedOpponents", "-", "suggested users (match of the day and rematch cards)", S::Waiting, {}},
        {"IGameCreator", "-", "games (a new game against a suggested user)", S::Waiting, {}},
        {"ITreeClimbGames", "-", "tree climb", S::Waiting, {}},
        {"IExperimentVariables", "-", "experiments", S::Waiting, {}},
        {"ISocialNameCache", "-", "social network (name cache)", S::Waiting, {}},
        {"IGameAwards", "-", "awards manager", S::Waiting, {}},
        {"IRankedSeasons", "-", "ranked play", S::Waiting, {}},
        {"ILegacyGameboardScreen", "registered singletons, step 24 (app/LegacyBoardWiring.cpp)",
         "legacy board screen (the PvP board of the LegacyGameboard scene)", S::Built,
         Registered<ILegacyGameboardScreen>()},
        {"PushMessageReceivedEvent, DeepLinkRequestedEvent (raised)", "-", "push and deep-link layers", S::Waiting, {}},
        {"ITutorialState", "-", "tutorial (new-user experience manager)", S::Waiting, {}},
        {"IConversations", "-", "chat (conversations)", S::Waiting, {}},
        {"ISignedInUser", "registered singletons, step 24 (app/WakeUpClient.cpp)", "accounts (user service)", S::Built,
         Registered<ISignedInUser>()},
        {"IDiceNetworkRequestFactory", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (the game's request factory)", S::Built, Registered<IDiceNetworkRequestFactory>()},
        {"IGameplayInventory", "registered singletons, step 24 (app/StoreWiring.cpp)", "store (inventory service)",
         S::Built, Registered<IGameplayInventory>()},
        // The economy's ports (store/ports/EconomyPorts.h): without one that part is skipped.
        {"IStoreVanity, IVanityFrameCollectionScreen, IVanityDiceCollectionScreen", "-", "vanity (items and collections)",
         S::Waiting, {}},
        {"IStoreAwards", "-", "awards manager", S::Waiting, {}},
        {"ISocialConnection", "-", "social network", S::Waiting, {}},
        {"IStorefrontOpener", "registered singletons, step 24 (the storefront catalogue)", "store (purchases, navigation)",
         S::Built, Registered<IStorefrontOpener>()},
        {"store screens (StorefrontViewModel ... InsufficientInventoryLegacyViewModel)",
         "the StoreScreens scene in the main scene's scene loader (app/StoreScreens.cpp)", "store screens (stand-ins)",
         S::Built, [] { return AreStoreScreensListed(); }},
        {"StorefrontsManager variables and verbose switch, InAppPurchaseManager tracker",
         "registered singletons, step 24 (app/StoreWiring.cpp)", "experiments and analytics services", S::Built,
         [] { return AreStorePortsInstalled(); }},
        {"IStoreMazeManager", "-", "maze", S::Waiting, {}},
        {"ICommodityPictures", "registered singletons, step 24 (app/StoreWiring.cpp)",
         "content (commodity asset and texture managers, app/ContentCommodityPictures.cpp)", S::Built,
         Registered<ICommodityPictures>()},
        {"IPlatformStore", "registered singletons, step 24 (app/StoreWiring.cpp)", "platform store (loopback stand-in)",
         S::Built, Registered<IPlatformStore>()},
        {"IMazeAssets", "-", "maze", S::Waiting, {}},
        // The store screens' ports (store/ports/StoreScreenPorts.h): no video or offer wall, scratch
        // cards off, the maze not ready and without its store art, every theme colour white.
        {"IStoreAds, IStoreScratchers (ScratchersV2ReadyEvent, ScratcherCountChangedEvent raised)", "-",
         "ads, scratch cards", S::Waiting, {}},
        {"IStoreMaze, IMazeStoreAssets", "-", "maze (its store art)", S::Waiting, {}},
        {"IStoreColors", "-", "vanity (active colour database)", S::Waiting, {}},
        {"IContextualPrompts", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "gameplay (contextual prompts manager)", S::Built, Registered<IContextualPrompts>()},
        {"IHelpDesk", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "platform (help-desk client stand-in)", S::Built, Registered<IHelpDesk>()},
        {"IEventRewards", "-", "events (event manager's reward inbox)", S::Waiting, {}},
        // The board view model registers itself when the board scene, listed in the main scene's
        // scene loader, has loaded (app/BoardScreenWiring.cpp).
        {"IGameboardView", "the Gameboard scene in the main scene's scene loader (app/BoardScreenWiring.cpp)",
         "new board screen", S::Built, [] { return IsBoardScreenListed(); }},
        {"IGameplayScreen", "registered singletons, step 24 (app/BoardScreenWiring.cpp)", "platform (screen manager)",
         S::Built, Registered<IGameplayScreen>()},
        {"IGameplayAds, IGameplayVanity, IGameplayContent, IGameplayMessages", "-",
         "ads, vanity, content, games (board screen stand-ins answer)", S::Waiting, {}},
        // The legacy board's ports (gameplay/legacy, gameplay/ports).
        {"IInviteSentPopup", "-", "social network (invite-sent popup)", S::Waiting, {}},
        {"IBoardPictures", "registered singletons, step 24 (app/LegacyBoardWiring.cpp)",
         "content (texture manager: players' pictures)", S::Built, Registered<IBoardPictures>()},
        {"IPvpWageringBoard, IScratchersRefresh, IPvpBoardFtue, IDailyAwards, INativeChat, IStatsScreen", "-",
         "wagering, scratchers (also refreshed by the consequence screens), tutorial, awards, chat, stats (the PvP "
         "board does without)",
         S::Waiting, {}},
        {"AdsAvailabilityChangedEvent (raised)", "-", "ads", S::Waiting, {}},
        {"RegisterLegacyBoard (tower, tournament, tutorial boards)", "-", "towers, tournaments, tutorial", S::Waiting,
         {}},
        {"IDmsEndOfGame", "-", "towers (the tower feature's end of game)", S::Waiting, {}},
        {"IDmsFreshStart", "-", "towers (towers manager)", S::Waiting, {}},
        {"ScrollHelpers::SubscribeToLobbySlider", "-", "lobby", S::Waiting, {}},
        // The lobby's ports (games/lobby/): without one its lists are empty and its commands stop after their triggers.
        {"IMenuDeepLinks", "InstallLobbyPorts (app/LobbyWiring.cpp)", "platform (DeepLinkManager)", S::Built,
         Registered<IMenuDeepLinks>()},
        {"IMenuEvents, IMenuEventRewards", "-", "events (event manager, reward inbox)", S::Waiting, {}},
        {"IMenuTowers", "-", "towers (towers manager)", S::Waiting, {}},
        {"IMenuSocialNetwork, IMenuSuggestedUsers", "-", "social network (connection, suggested opponents)", S::Waiting, {}},
        {"IMenuTutorialBoard, IMenuLessons, IMenuNewUserExperience", "-", "tutorial (board, lessons, new-user experience)",
         S::Waiting, {}},
        {"IMenuScreens", "InstallNewGamePorts (app/NewGameWiring.cpp)", "new games (create-game and rematch screens)",
         S::Built, Registered<IMenuScreens>()},
        // The new-game screens' ports (games/create/NewGameServices.h): without one the screens take their fallbacks.
        {"INewGameNewUserExperience, INewGameRankedPlay, INewGameSocialNetwork, INewGameRivalries", "-",
         "tutorial, ranked play, social network, rivalries", S::Waiting, {}},
        {"INewGameBoardInvitation, INewGamePictureRelease", "-", "new board (invited friend), texture manager", S::Waiting, {}},
        // The tablet layout's ports (games/lobby/PortraitTabletViewModel.h): without them the events menu does nothing
        // and no board counts as the tutorial's.
        {"ITabletEventsScreen, ITabletTutorialBoards", "-", "events (events screen), tutorial (its board)", S::Waiting, {}},
        {"RootViewStack::PrepareToPush", "PortraitTabletViewModel's start (app/TabletLayoutWiring.cpp), tablet portrait only",
         "lobby (tablet layout)", S::Built, [] { return TabletPushFilterInstalled(); }},
        {"IMenuTreeClimbLobbies", "-", "tree climb (its lobbies)", S::Waiting, {}},
        {"IMenuScratchersActivation", "-", "scratchers (remote switch)", S::Waiting, {}},
        {"ICellWageringAssets, ICellWagering", "-", "wagering (art, manager)", S::Waiting, {}},
        {"LobbyPlayerSources::Player", "lobby wiring (app/LobbyWiring.cpp)", "accounts (user service)", S::Built,
         [] { return static_cast<bool>(LobbyPlayerSources::Player()); }},
        {"LobbyPlayerSources::Images", "lobby wiring (app/LobbyWiring.cpp)",
         "content (shared and chosen pictures, app/LobbyPlayerImages.cpp)", S::Built,
         [] { return static_cast<bool>(LobbyPlayerSources::Images()); }},
        {"Breadcrumbs::SetSink", "-", "crash reporter", S::Waiting, {}},
        // The account screens' and the lobby header's ports (accounts/screens/*Ports.h, games/lobby/HeaderPorts.h).
        {"IHeaderStore, IHeaderSales, ISettingsStore", "RegisterAccountScreens (app/AccountScreensWiring.cpp)",
         "store (storefronts, purchases, inventory manager)", S::Built, [] {
             return CommonServiceFactory::ServiceExists<IHeaderStore>() && CommonServiceFactory::ServiceExists<IHeaderSales>() &&
                    CommonServiceFactory::ServiceExists<ISettingsStore>();
         }},
        {"ILoginSocialNetwork, ISettingsPhotoAlbums", "-", "social network (sign-in, connection, albums)", S::Waiting, {}},
        {"ILoginNewUserPrompts", "-", "tutorial (new-user prompts)", S::Waiting, {}},
        {"IHeaderAwards, IHeaderScreens, IHeaderHelpDesk, IHeaderScratchers", "-",
         "awards (count, level, awards and stats screens), help desk, scratchers", S::Waiting, {}},
        {"IHeaderVanity, IHeaderBannerAds", "-", "vanity items (equipped frame), banner adverts", S::Waiting, {}},
        {"ISettingsBlockList, ISettingsDiagnostics", "-", "block list, diagnostics link", S::Waiting, {}},
    };
    return seams;
}

std::vector<const ClientSeam*> EmptySeams() {
    std::vector<const ClientSeam*> empty;
    for (const ClientSeam& seam : ClientSeams())
        if (!seam.IsInstalled || !seam.IsInstalled()) empty.push_back(&seam);
    return empty;
}

void LogEmptySeams(bool releaseBuild) {
    if (releaseBuild) return;
    const auto log = Duvevoze::Common::LogManager::GetLogger("ClientSeams");
    for (const ClientSeam* seam : EmptySeams()) {
        if (seam->State == SeamState::Built)
            Duvevoze::Common::LoggerExtensions::Error(*log, "Seam " + std::string(seam->Name) + " is not installed (" +
                                                                std::string(seam->Owner) + " is built)");
        else if (log->IsEnabled(Duvevoze::Common::LogLevel::Debug))
            Duvevoze::Common::LoggerExtensions::Debug(*log, "Seam " + std::string(seam->Name) +
                                                                " not installed: waiting for " + std::string(seam->Owner));
    }
}

void SeamsReport::OnCreated() {
    Component::OnCreated();
    Bootstrap* bootstrap = GetComponent<Bootstrap>();
    LogEmptySeams(bootstrap ? bootstrap->Policy().ReleaseBuild : BuildPolicy::FromBuildSettings().ReleaseBuild);
}

bool IsLargeScreen(int widthPixels, int heightPixels, float dotsPerInch) {
    if (widthPixels > heightPixels) return true;
    if (dotsPerInch > 0 && std::hypot(widthPixels, heightPixels) / dotsPerInch >= 6.0) return true;
    return widthPixels >= 1080 && heightPixels >= 1080;
}

void InstallClientSeams() {
    SceneLoader::SetViewModelUnloader(KivoGUI::UnloadLazyViewModel);
    // The hooks outlive a world (tests make many): they read the current one.
    SceneLoader::SetLargeScreenTest([] {
        if (CommonServiceFactory::ServiceExists<ScreenManager>())
            return CommonServiceFactory::GetService<ScreenManager>().IsLargeScreen();
        Engine::World* current = Engine::World::Current();
        if (!current) return false;
        const auto& screen = current->GetScreen();
        return IsLargeScreen(screen.Width(), screen.Height(), screen.Dpi());
    });
    AppConfig::SetVersionTextSource([] {
        Engine::World* current = Engine::World::Current();
        return current ? current->GetApplication().Version() : AppConfig::AppVersion().VersionString();
    });
    KivoGUI::RootViewStack::Environment().IsForceLandscape = [] { return ScreenManager::ForceLandscape(); };
    InstallWidgetPorts();
    // The back key only raises HardwareBackEvent while an alert dialog is up.
    KivoGUI::RootViewStack::Environment().IsAlertVisible = [] {
        return CommonServiceFactory::ServiceExists<AlertManager>() &&
               CommonServiceFactory::GetService<AlertManager>().AlertVisible;
    };
}

}  // namespace Zidavo::Client
