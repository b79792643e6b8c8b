/*
 * Keeps one table of the places where the client's libraries expect something from each other,
 * tests each place against the running program, and fills the ones that belong to the app itself.
 * InstallClientSeams sets the app's hooks, while the other rows name the wake-up step, scene or
 * class that fills them. When SeamsReport is created it calls LogEmptySeams, which gets the
 * unfilled rows from EmptySeams, which in turn runs the tests in ClientSeams. The state they share
 * lies outside the table: the services held by CommonServiceFactory and the static hooks of the
 * other classes. The table only reads that state, so a new row reports a connection but never
 * makes it. The report shows the moment it is made, so whatever a row describes has to be in place
 * before SeamsReport is created.
 */
#include "app/ClientSeams.h"
#include "app/LobbyPushGate.h"

#include "accounts/screens/LoginPorts.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameCardFacts.h"
#include "gameplay/ports/IGameboardView.h"
#include "gameplay/ports/IEndOfGameRivalries.h"
#include "gameplay/ports/IInviteSentPopup.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "competition/RewardClaims.h"
#include "competition/towers/TowersManager.h"
#include "competition/towers/TowersPorts.h"
#include "gameplay/views/GameboardScene.h"
#include "progress/CommunityEventPorts.h"
#include "progress/ComplimentPorts.h"
#include "progress/MazeIconPorts.h"
#include "progress/RivalryPorts.h"
#include "progress/TournamentPorts.h"
#include "progress/WageringPorts.h"
#include "app/CommunityEventScreens.h"
#include "competition/wagering/PVPWageringManager.h"
#include "app/CompetitionWiring.h"
#include "app/DmsBoardWiring.h"
#include "events/hub/HubCompetitions.h"
#include "app/DMSLobbyWiring.h"
#include "games/lobby/DMSLobbyPorts.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "gameplay/legacy/DMSBoardPorts.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "games/create/NewGameServices.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/GameCellServices.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "platform/DeepLinkManager.h"
#include "gameplay/ports/IChatScreen.h"
#include "gameplay/ports/IComplimentPopup.h"
#include "social/facebook/FacebookPhotoSelect.h"
#include "social/facebook/ConnectReport.h"
#include "social/push/RemoteNotificationManager.h"
#include "records/local/PlayerLevelSource.h"
#include "services/config/ConfigManager.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "ui/framework/app/Breadcrumbs.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "vanity/VanityItem.h"
#include "vanity/VanityPorts.h"

#include "gameplay/ports/IGameplayInventory.h"
#include "store/ports/EconomyPorts.h"
#include "store/purchase/IPlatformStore.h"
#include "app/StoreScreens.h"
#include "app/StatsWiring.h"
#include "app/StoreWiring.h"
#include "app/TabletLayoutWiring.h"
#include "app/TreeClimbBoardScreens.h"
#include "app/ScriptedTutorialWiring.h"
#include "tutorial/scripted/TutorialFlow.h"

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
#include "gameplay/ports/IBoardLessons.h"
#include "gameplay/ports/IContextualPrompts.h"
#include "gameplay/ports/IBonusRollPrompts.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "app/PlatformDeviceTokens.h"
#include "app/RealtimeWiring.h"
#include "app/WidgetPorts.h"
#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "services/DeviceInfo.h"
#include "games/startup/StartUpEvents.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/World.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnPromotions.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "games/ports/AwardsEventPorts.h"
#include "app/AwardsMenuWiring.h"
#include "app/EventsWiring.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
#include "progress/menu/AwardsPageViewManager.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/ports/GiftingPorts.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/ISubHeaderTreeClimb.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/ScreenManager.h"
#include "platform/migration/MigrationPorts.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/DuvevozeServices.h"
#include "services/features/FeatureService.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/SceneUnloading.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/layout/SortingLayerManager.h"
#include "ui/framework/views/Views.h"
#include "progress/menu/AwardsAid.h"
#include "ui/widgets/alerts/AlertIcons.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::DuvevozeServices;

// Gives back a test, not an answer. Calling Registered<T>() while the table is built looks nothing
// up; the look-up happens when the returned function runs, so a service registered long after the
// table was made is still seen. That is why some rows below write Registered<IDmsTowerPrompt>()()
// with two pairs of brackets: the first makes the test and the second runs it, so that its answer
// can be joined with another condition.
template <class T>
std::function<bool()> Registered() {
    // The lambda captures nothing, since T is fixed at compile time, so it holds no pointer to a
    // service or a world and can be kept for the whole run. It asks only whether a service is
    // there and never fetches it, so a missing one gives false here instead of a request for
    // something that does not exist.
    return [] { return CommonServiceFactory::ServiceExists<T>(); };
}

// A port a singleton behind a feature gate installs: registered while the
// feature is on; while it is off, the singleton's class is ready to be made
// (found under the singletons' library) and the port rightly absent.
template <class T>
std::function<bool()> RegisteredWhenOn(std::string_view singleton, std::string_view feature) {
    // The two names are captured as string views, which copy a pointer and a length but not the
    // characters. The resulting function sits in a static table until the program ends, so the
    // text passed in must live as long. The rows pass string literals, which do. A view of a
    // temporary std::string would be left pointing at freed memory by the time the test runs.
    return [singleton, feature] {
        // A port that is registered counts as filled whatever the feature switch says now. Looking
        // here first also means that the feature service and the type registry are asked only
        // about ports that are absent.
        if (CommonServiceFactory::ServiceExists<T>()) return true;
        // Decides whether an absent port is expected, and needs both halves. Take IStoreMaze with
        // MazeManager and "Maze". With the feature off and the class known under the singletons'
        // library, the test passes although no port exists. With the feature on, the first half is
        // false, so the missing port is reported. With the feature off but no such class in the
        // registry, the second half is false and the row is reported too, so a singleton name
        // misspelt in a row does not hide behind a feature that is off.
        return !Duvevoze::Client::Services::FeatureService::Instance().HasFeature(std::string(feature)) &&
               Engine::TypeRegistry::Instance().Find(Bootstrap::SingletonLibrary, singleton) != nullptr;
    };
}

// The installer text of the rows that InstallClientSeams below fills. Nothing ties the text to the
// code, so the two have to be kept in step by hand: each row that carries this name needs its line
// in that function, and a hook moved to another wake-up step needs its row's text changed as well.
constexpr std::string_view ByTheApp = "InstallClientSeams (app/ClientSeams.cpp)";
// Takes the installer's place in a row whose seam no part of the client fills. The row of
// IDeviceAccountConfirmation uses it, and the comment above that row gives the grounds. When such
// a seam gets an installer, name it in the row in place of this constant, because LogEmptySeams
// chooses its message and level by whether a row has one.
constexpr std::string_view Waits = "";

}  // namespace

// Each row holds the seam's name, who installs it, which part of the program it depends on, and a
// test. The test has to suit the way the seam is filled. A service made during wake-up is looked
// up with Registered, one behind a feature switch with RegisteredWhenOn, and a static hook through
// its own Has function or by converting it to bool. Something that arrives with a scene loaded
// later is tested by whether that scene is listed or reachable; a plain service look-up there
// would report a fault until the scene had loaded.
const std::vector<ClientSeam>& ClientSeams() {
    // Built on the first call, which C++ guarantees to happen once even when threads race for it,
    // and then kept unchanged until the program ends. EmptySeams relies on this, since it hands
    // out pointers to the rows, and a table that was rebuilt or could grow would leave those
    // pointers dangling. The tests keep no world or service of their own, so the one table serves
    // several worlds in turn, and its answers follow whatever is installed at the time.
    static const std::vector<ClientSeam> seams = {
        // --- Scene loading -------------------------------------------------------------------------
        {"SceneLoader::SetViewModelUnloader", ByTheApp, "view-model UI framework (KivoGUI::UnloadLazyViewModel)",
         [] { return SceneLoader::HasViewModelUnloader(); }},
        {"SceneLoader::SetLargeScreenTest", ByTheApp, "platform screen manager (the app's IsLargeScreen before it wakes)",
         [] { return SceneLoader::HasLargeScreenTest(); }},
        {"AppConfig::SetVersionTextSource", ByTheApp, "device information (the engine's app version until it lands)",
         [] { return AppConfig::HasVersionTextSource(); }},
        // --- View-model framework ------------------------------------------------------------------
        {"Views service", "the main scene (app/WakeUpClient.cpp)", "view-model UI framework", Registered<KivoGUI::Views>()},
        {"RootCanvasInfoService service", "the main scene's root canvas (app/WakeUpClient.cpp)", "view-model UI framework",
         Registered<KivoGUI::RootCanvasInfoService>()},
        {"RootViewStack service", "registered singletons, wake-up step 24", "view-model UI framework",
         Registered<KivoGUI::RootViewStack>()},
        {"ViewModel::UnloadWhenOutHandler", "RootViewStack (on creation)", "view-model UI framework",
         [] { return static_cast<bool>(KivoGUI::ViewModel::UnloadWhenOutHandler); }},
        {"RootViewStack::Environment().IsAlertVisible", ByTheApp, "UI widgets (AlertManager::AlertVisible)",
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().IsAlertVisible); }},
        {"AlertManager service", "registered singletons, wake-up step 24", "UI widgets", Registered<AlertManager>()},
        {"IAlertIcons", "registered singletons, wake-up step 24 (app/ContentWiring.cpp)",
         "content (StaticImages' Coach and Robot beside an alert's text)", Registered<IAlertIcons>()},
        {"ToasterManager service", "registered singletons, wake-up step 24", "UI widgets", Registered<ToasterManager>()},
        {"Views::EndOfGameProbe", "registered singletons, step 24 (app/EndOfGameWiring.cpp)",
         "end of game (its screen, for the toasts)", [] { return static_cast<bool>(KivoGUI::Views::EndOfGameProbe()); }},
        {"RootViewStack::Environment().IsBackBlockedByOverlay", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (new-user experience overlay)",
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().IsBackBlockedByOverlay); }},
        {"RootViewStack::Environment().IsForceLandscape", ByTheApp, "platform screen manager",
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().IsForceLandscape); }},
        {"RootViewStack::Environment().AllowsPushOver", ByTheApp, "lobby (the main lobby's push gate, app/LobbyPushGate.cpp)",
         [] { return static_cast<bool>(KivoGUI::RootViewStack::Environment().AllowsPushOver); }},
        {"Views::SetMainMenuTypes", "RegisterLobbyTemplates (app/LobbyWiring.cpp)", "lobby (main menu and main lobby view models)",
         [] { return static_cast<bool>(KivoGUI::Views::MainMenuProbe()); }},
        {"KivoGUI::ScreenMetrics (layout widgets' screen facts)", ByTheApp, "platform screen manager (app/WidgetPorts.cpp)",
         [] { return WidgetScreenMetricsInstalled(); }},
        {"INewUserHighlights (BringObjectToFront's highlight targets)", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (new-user experience manager)",
         Registered<INewUserHighlights>()},
        {"FrameworkTexts::SetLocalizer", "localization, wake-up step 13 (app/ContentWiring.cpp)", "content (LocalizationManager)",
         [] { return KivoGUI::FrameworkTexts::HasLocalizer(); }},
        {"Breadcrumbs::SetSink", "platform wake-up, step 13 (app/PlatformWiring.cpp)",
         "platform (the crash reporter's breadcrumbs)", [] { return KivoGUI::Breadcrumbs::HasSink(); }},
        // --- Services and the layers below ---------------------------------------------------------
        {"TimeTextSources::SetServerClock", "services wake-up, step 19", "services (network service clock)",
         [] { return TimeTextSources::HasServerClock(); }},
        {"SuggestedUsersCacheClock::SetSource", "services wake-up, step 19", "services (network service clock)",
         [] { return LocalDtos::SuggestedUsersCacheClock::HasSource(); }},
        {"TimeTextSources::SetLocalizer", "localization, wake-up step 13 (app/ContentWiring.cpp)",
         "content (LocalizationManager)", [] { return TimeTextSources::HasLocalizer(); }},
        {"IServerClock", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (NetworkService::ApproximateServerTime)", Registered<IServerClock>()},
        {"DuvevozeServices::Initialize (worker, local storage, network service)",
         "services library entry, wake-up step 18 (app/WakeUpClient.cpp)", "services",
         [] { return DuvevozeServices::Host() != nullptr; }},
        {"DuvevozeServices::CreateRealtimeService", "realtime channel, wake-up step 17 (app/WakeUpClient.cpp)",
         "services (PusherService)", [] { return static_cast<bool>(DuvevozeServices::CreateRealtimeService); }},
        {"NetworkRequestFactory", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (the game's request factory)", Registered<Duvevoze::Client::Services::NetworkRequestFactory>()},
        {"DiceNetworkRequestFactory", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (the game's request factory)", Registered<Modules::Networking::DiceNetworkRequestFactory>()},
        {"ConfigManager::SetSettingsRequest", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (the game's request factory: GET \"config\")",
         [] { return Duvevoze::Client::Services::ConfigManager::HasSettingsRequest(); }},
        {"ConfigManager::SetReadyToPlayTest", "registered singletons, step 24 (app/AccountsWiring.cpp)",
         "accounts (AuthenticationManager::IsReadyToPlay)", [] { return ReadyToPlayTestInstalled(); }},
        {"IDeviceTokens", "platform wake-up, step 13 (app/PlatformWiring.cpp: PlatformDeviceTokens)",
         "platform (push token, device token, advertising id)", [] {
             // Being registered is not enough for this row: the service must also be a
             // PlatformDeviceTokens. The order matters, as GetService is reached only once the
             // service is known to exist. The cast is made on a pointer, so another implementation
             // of IDeviceTokens gives null and the row counts as empty, where a cast on the
             // reference would throw std::bad_cast. For example, with a different class registered
             // the first half is true, the cast gives null, and the seam is reported as not
             // installed.
             return CommonServiceFactory::ServiceExists<IDeviceTokens>() &&
                    dynamic_cast<PlatformDeviceTokens*>(&CommonServiceFactory::GetService<IDeviceTokens>());
         }},
        {"ISocialAccessToken", "registered singletons, step 24 (FacebookManager, app/SocialWiring.cpp)",
         "social (FacebookManager::AccessToken)", Registered<ISocialAccessToken>()},
        {"Talvion::IMigratedSocialLogin (wake-up step 10)", "wake-up step 1 (app/SocialWiring.cpp)",
         "social (FacebookManager::SetMigratedFacebookToken)",
         Registered<Talvion::IMigratedSocialLogin>()},
        {"Talvion::IMigratedTutorialProgress (wake-up steps 9 and 26)", "wake-up step 8, before the migration (app/TutorialWiring.cpp)",
         "tutorial (FtueManager::CompleteLesson, NewUserExperienceManager::SetAllNuxComplete)",
         Registered<Talvion::IMigratedTutorialProgress>()},
        // Its one reader, SignInToDeviceAccount, has no caller in the client: the login screen
        // offers the device's account with its own confirmation alert before AutoLogin. The online
        // terminal registers a question of its own for that reader, which nothing reaches.
        {"IDeviceAccountConfirmation", Waits,
         "none reached (login screen asks with its own alert; SignInToDeviceAccount has no caller)",
         Registered<IDeviceAccountConfirmation>()},
        {"IPlayerLevelSource", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager)", Registered<LocalDtos::IPlayerLevelSource>()},
        // --- Gameplay ports ------------------------------------------------------------------------
        {"IGameboardService", "gameplay wake-up, step 24 (app/WakeUpClient.cpp)", "gameplay", Registered<IGameboardService>()},
        {"IGameboardCache", "gameplay wake-up, step 24 (app/WakeUpClient.cpp)", "gameplay", Registered<IGameboardCache>()},
        {"IGameboardFactory", "gameplay wake-up, step 24 (app/WakeUpClient.cpp)", "gameplay", Registered<IGameboardFactory>()},
        {"IGamesManager", "registered singletons, wake-up step 24 (GamesManager, games/)", "games store",
         Registered<IGamesManager>()},
        {"IKnownPlayers", "registered singletons, wake-up step 24 (PlayerInfoManager, games/)", "games (player cache)",
         Registered<IKnownPlayers>()},
        // The games manager's feature ports (games/ports/GamesFeaturePorts.h): without one the feature is off.
        {"IPvPWageringActivation", "registered singletons (PvPWageringActivation, app/GameAnalyticsWiring.cpp)",
         "analytics (feature switches)", Registered<IPvPWageringActivation>()},
        {"IPvPWageringManager", "registered singletons, step 24 (PVPWageringManager, app/CompetitionWiring.cpp)", "wagering (manager)",
         RegisteredWhenOn<IPvPWageringManager>("PVPWageringManager", "PvPWagering")},
        {"IProgressWagering", "registered singletons, step 24 (PVPWageringManager, app/CompetitionWiring.cpp)", "wagering (the stats pages' wagering cell)",
         RegisteredWhenOn<IProgressWagering>("PVPWageringManager", "PvPWagering")},
        {"IGameRewardsInbox", "registered singletons, step 24 (EventManager, app/EventsWiring.cpp)",
         "events (reward inbox)", Registered<IGameRewardsInbox>()},
        {"IEndOfGameRewardInbox", "registered singletons, step 24 (EventManager, app/EventsWiring.cpp)",
         "events (reward inbox of the end-of-game overlay)",
         Registered<IEndOfGameRewardInbox>()},
        {"EndOfGameRewardFactory", "registered singletons, step 24 (app/EndOfGameWiring.cpp)",
         "gameplay (end-of-game reward cards)", Registered<EndOfGameRewardFactory>()},
        {"IEndOfGameCardFacts", "registered singletons, step 24 (app/EndOfGameWiring.cpp)",
         "maze and awards (the maze card's title and body, the inventory strip's awards)", Registered<IEndOfGameCardFacts>()},
        {"EndOfTurnOverlay and GameConsequence scenes", "listed by the main scene (app/GameEndScreensWiring.cpp)",
         "gameplay (end-of-turn overlay, consequence screens)", [] { return AreGameEndScreensListed(); }},
        {"IConsequenceRankedMenu", "RegisterGameEndScreenScenes (app/GameEndScreensWiring.cpp)",
         "ranked play (its menu, from the ranked consequence screen)", Registered<IConsequenceRankedMenu>()},
        {"IConsequenceLogin", "RegisterGameEndScreenScenes (app/GameEndScreensWiring.cpp)",
         "accounts (the login screen a guest is offered after the tutorial's consequence screen)", Registered<IConsequenceLogin>()},
        {"IEndOfTurnPromotions", "RegisterGameEndScreenScenes (app/GameEndScreensWiring.cpp)", "towers, ranked play, tournaments, suggested users (end-of-turn promotions, app/EndOfTurnPromotions.cpp)",
         Registered<IEndOfTurnPromotions>()},
        {"IPvpStatistics", "registered singletons, step 24 (StatsManager, app/ProgressWiring.cpp)",
         "progress (stats manager: head-to-head statistics of the consequence screen)", Registered<IPvpStatistics>()},
        {"IPlayerLevel", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager: the consequence screen's level badge)", Registered<IPlayerLevel>()},
        {"IRankedStanding", "registered singletons, step 24 (RankedPlayManager, app/CompetitionWiring.cpp)", "ranked play (the ranked consequence screen)", Registered<IRankedStanding>()},
        {"IMazeCurrencyIcon", "registered singletons, step 24 (MazeManager, gate \"Maze\", app/EventsWiring.cpp)", "maze (the extra reward's icon)",
         RegisteredWhenOn<IMazeCurrencyIcon>("MazeManager", "Maze")},
        // The end-of-turn promotion cards' managers (gameplay/endofturn/PromotionPorts.h).
        {"IRankedPlayPromotion", "registered singletons, step 24 (RankedPlayManager, app/CompetitionWiring.cpp)", "ranked play (its promotion card)", Registered<IRankedPlayPromotion>()},
        {"ITowersPromotion", "registered singletons, step 24 (TowersManager, app/CompetitionWiring.cpp)", "towers (their promotion card)", Registered<ITowersPromotion>()},
        {"ITowerMasterPictures", "registered singletons, step 24 (TowersManager, app/CompetitionWiring.cpp)",
         "towers (the promotion card's master holder; its avatar through the texture manager)", Registered<ITowerMasterPictures>()},
        {"ITournamentsPromotion", "registered singletons, step 24 (TournamentManager, app/CompetitionWiring.cpp)", "tournaments (the free daily's and fast play's cards)",
         Registered<ITournamentsPromotion>()},
        {"ITournamentBoardFacts", "registered singletons, step 24 (TournamentManager, app/CompetitionWiring.cpp)",
         "tournaments and fast play (the new board's tournament name and target)", Registered<ITournamentBoardFacts>()},
        {"ISuggestedOpponents", "registered singletons, step 24 (SuggestedUsersManager, app/SocialWiring.cpp)", "suggested users (match of the day and rematch cards)", Registered<ISuggestedOpponents>()},
        {"IGameCreator", "RegisterGameEndScreenScenes (app/GameEndScreensWiring.cpp)",
         "games (GamesManager::CreateGame: a new game against a suggested user)", Registered<IGameCreator>()},
        {"ISubHeaderTreeClimb", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "tree climb (TreeClimbManager: the board sub-header's header image and tree name)", Registered<ISubHeaderTreeClimb>()},
        {"IOpponentVanityFrames", "RegisterGameEndScreenScenes (app/GameEndScreensWiring.cpp)",
         "vanity (VanityItemManager: the opponent's frame on the end-of-turn cards and the consequence screen)", Registered<IOpponentVanityFrames>()},
        {"ITreeClimbGames", "registered singletons, step 24 (TreeClimbManager, app/EventsWiring.cpp)", "tree climb",
         RegisteredWhenOn<ITreeClimbGames>("TreeClimbManager", "TreeClimb")},
        {"IExperimentVariables", "RegisterGameAnalytics (app/GameAnalyticsWiring.cpp)",
         "analytics (the platform object's experiments service)", Registered<IExperimentVariables>()},
        {"ISocialNameCache", "registered singletons, step 24 (FacebookManager, app/SocialWiring.cpp)",
         "social network (name cache)", Registered<ISocialNameCache>()},
        {"IGameAwards", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager: a turn's completed achievements, the daily mark)", Registered<IGameAwards>()},
        {"IRankedSeasons", "registered singletons, step 24 (RankedPlayManager, app/CompetitionWiring.cpp)", "ranked play", Registered<IRankedSeasons>()},
        {"IRankedGameTurns", "registered singletons, step 24 (RankedPlayManager, app/CompetitionWiring.cpp)",
         "ranked play (the PvP board's finished ranked game)", Registered<IRankedGameTurns>()},
        {"ILegacyGameboardScreen", "registered singletons, step 24 (app/LegacyBoardWiring.cpp)",
         "legacy board screen (the PvP board of the LegacyGameboard scene)", Registered<ILegacyGameboardScreen>()},
        {"PushMessageReceivedEvent (raised)",
         "registered singletons, step 24 (RemoteNotificationManager, app/SocialWiring.cpp)",
         "push messages (the platform object's two hand-overs, fed by the push stand-in, and the realtime channel's "
         "notices)",
         Registered<RemoteNotificationManager>()},
        {"DeepLinkRequestedEvent (raised)", "registered singletons, step 24 (DeepLinkManager, app/GameAnalyticsWiring.cpp)",
         "platform (DeepLinkManager)", Registered<Talvion::DeepLinkManager>()},
        {"ITutorialState", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (new-user experience manager)", Registered<ITutorialState>()},
        {"IConversations", "registered singletons, step 24 (app/SocialWiring.cpp)", "chat (conversations)",
         Registered<IConversations>()},
        {"IChatScreen", "registered singletons, step 24 (app/SocialWiring.cpp)", "chat (the chat screen)",
         Registered<IChatScreen>()},
        {"IComplimentPopup", "registered singletons, step 24 (app/SocialWiring.cpp)",
         "chat (the compliment popup, as a player's statistics page opens it)", Registered<IComplimentPopup>()},
        {"ISignedInUser", "registered singletons, step 24 (app/WakeUpClient.cpp)", "accounts (user service)",
         Registered<ISignedInUser>()},
        {"IDiceNetworkRequestFactory", "service registrations, step 20 (app/WakeUpClient.cpp)",
         "services (the game's request factory)", Registered<IDiceNetworkRequestFactory>()},
        {"IGameplayInventory", "registered singletons, step 24 (app/StoreWiring.cpp)", "store (inventory service)",
         Registered<IGameplayInventory>()},
        // The economy's ports (store/ports/EconomyPorts.h): without one that part is skipped.
        {"IStoreVanity", "registered singletons, step 24 (vanity/VanityItemManager, app/VanityWiring.cpp)", "vanity (items)", Registered<IStoreVanity>()},
        {"IVanityFrameCollectionScreen", "registered singletons, step 24 (app/AwardsMenuWiring.cpp)", "vanity (frame collection screen)", Registered<IVanityFrameCollectionScreen>()},
        {"IVanityDiceCollectionScreen", "registered singletons, step 24 (app/AwardsMenuWiring.cpp)", "vanity (dice collection screen)", Registered<IVanityDiceCollectionScreen>()},
        {"IVanityItemManager", "registered singletons, step 24 (vanity/VanityItemManager, app/VanityWiring.cpp)", "vanity (item manager)",
         Registered<IVanityItemManager>()},
        {"IVanityAwards", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager: what vanity reads of awards)",
         Registered<IVanityAwards>()},
        {"IVanityUnlocks", "registered singletons, step 24 (vanity/VanityItemManager, app/VanityWiring.cpp)",
         "vanity (device unlocks, claims of ready vanity achievements)", Registered<IVanityUnlocks>()},
        {"IStoreAwards", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager)", Registered<IStoreAwards>()},
        {"ISocialConnection", "registered singletons, step 24 (FacebookManager, app/SocialWiring.cpp)", "social network",
         Registered<ISocialConnection>()},
        {"IStorefrontOpener", "registered singletons, step 24 (the storefront catalogue)", "store (purchases, navigation)",
         Registered<IStorefrontOpener>()},
        {"store screens (StorefrontViewModel ... InsufficientInventoryLegacyViewModel)",
         "the StoreScreens scene in the main scene's scene loader (app/StoreScreens.cpp)", "store screens (stand-ins)",
         [] { return AreStoreScreensListed(); }},
        {"StorefrontsManager::SetVariableSource", "registered singletons, step 24 (app/StoreWiring.cpp)",
         "experiments service", [] { return StorefrontsManager::HasVariableSource(); }},
        {"StorefrontsManager::SetVariableDefiner", "registered singletons, step 24 (app/StoreWiring.cpp)",
         "experiments service", [] { return StorefrontsManager::HasVariableDefiner(); }},
        {"StorefrontsManager::SetAnalyticsVerboseSwitch", "registered singletons, step 24 (app/StoreWiring.cpp)",
         "analytics service", [] { return StorefrontsManager::HasAnalyticsVerboseSwitch(); }},
        {"InAppPurchaseManager::SetTracker", "registered singletons, step 24 (app/StoreWiring.cpp)", "analytics service",
         [] { return InAppPurchaseManager::HasTracker(); }},
        {"IStoreMazeManager", "registered singletons, step 24 (MazeManager, gate \"Maze\", app/EventsWiring.cpp)", "maze", RegisteredWhenOn<IStoreMazeManager>("MazeManager", "Maze")},
        {"ICommodityPictures", "registered singletons, step 24 (app/StoreWiring.cpp)",
         "content (commodity asset and texture managers, app/ContentCommodityPictures.cpp)", Registered<ICommodityPictures>()},
        {"IPlatformStore", "registered singletons, step 24 (app/StoreWiring.cpp)", "platform store (loopback stand-in)",
         Registered<IPlatformStore>()},
        {"IMazeAssets", "registered singletons, step 24 (MazeManager, gate \"Maze\", app/EventsWiring.cpp)", "maze (its shared art)", RegisteredWhenOn<IMazeAssets>("MazeManager", "Maze")},
        // The store screens' ports (store/ports/StoreScreenPorts.h): the ads stand-in's rewarded videos and
        // offer wall, the first version's scratch cards, the maze not ready and without its store art; the
        // theme colours are the shipped palette's.
        {"IStoreAds", "registered singletons, step 24 (app/PlatformWiring.cpp, over the ads stand-in)",
         "ads (platform/ads/RewardedVideoStandIn)", Registered<IStoreAds>()},
        {"IStoreScratchers (ScratchersV2ReadyEvent, ScratcherCountChangedEvent raised)", "registered singletons, step 24 (app/ScratchersWiring.cpp)",
         "scratchers (the first version's ScratchersManager; the count raised by it)",
         Registered<IStoreScratchers>()},
        {"IStoreMaze", "registered singletons, step 24 (MazeManager, gate \"Maze\", app/EventsWiring.cpp)", "maze", RegisteredWhenOn<IStoreMaze>("MazeManager", "Maze")},
        {"IMazeStoreAssets", "registered singletons, step 24 (MazeManager, gate \"Maze\", app/EventsWiring.cpp)", "maze (its store art)",
         RegisteredWhenOn<IMazeStoreAssets>("MazeManager", "Maze")},
        // The awards screen's maze coin icon (progress/MazeIconPorts.h).
        {"IProgressMazeIcon", "registered singletons, step 24 (MazeManager, gate \"Maze\", app/EventsWiring.cpp)", "maze (the award cells' maze coin icon)",
         RegisteredWhenOn<IProgressMazeIcon>("MazeManager", "Maze")},
        {"IStoreColors", "registered singletons, step 24 (app/ContentWiring.cpp: app/ThemePalette.cpp)",
         "vanity (active colour database)", Registered<IStoreColors>()},
        {"IContextualPrompts", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "gameplay (contextual prompts manager)", Registered<IContextualPrompts>()},
        {"IBoardLessons", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "tutorial (lessons manager)", Registered<IBoardLessons>()},
        {"IBonusRollPrompts", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (new-user experience manager)",
         Registered<IBonusRollPrompts>()},
        // The tutorial's ports of the tower features (tutorial/ports/): without one the tower prompts show nothing.
        {"ITowersProgress", "registered singletons, step 24 (TowersManager, app/CompetitionWiring.cpp)", "towers (towers manager)", Registered<ITowersProgress>()},
        // The tower screen installs it when the tower screens' scene (loaded in the background) is in.
        {"IDmsTowerPrompt", "the DMSTowerScreens scene (DMSTowerViewModel, app/CompetitionWiring.cpp)", "towers (DMS tower screen)",
         [] { return Registered<IDmsTowerPrompt>()() || IsTowerScreenReachable(); }},
        // The landscape prompt installs it when the tower screens' scene (loaded in the background) is in.
        {"IDmsLandscapePrompt", "the DMSTowerScreens scene (DMSLandscapeNUX, app/CompetitionWiring.cpp)",
         "towers (landscape DMS prompt)", [] { return Registered<IDmsLandscapePrompt>()() || IsTowerScreenReachable(); }},
        // The tower's legacy board (app/DmsBoardWiring.cpp): the tutorial's view of it, and what it reads.
        {"IDmsGameboardPrompts", "registered singletons, step 24 (app/DmsBoardWiring.cpp)", "towers (DMS game board)",
         Registered<IDmsGameboardPrompts>()},
        {"IDmsBoardOverlay", "registered singletons, step 24 (app/DmsBoardWiring.cpp)",
         "towers (DMSPrePostViewModel before the first turn)", Registered<IDmsBoardOverlay>()},
        {"IDmsBoardLessons", "registered singletons, step 24 (app/DmsBoardWiring.cpp)",
         "tutorial (new-user experience manager, lessons)", Registered<IDmsBoardLessons>()},
        {"IDmsBoardAwards", "registered singletons, step 24 (app/DmsBoardWiring.cpp)", "progress (awards manager)",
         Registered<IDmsBoardAwards>()},
        {"IDmsBoardSkin", "registered singletons, step 24 (app/DmsBoardWiring.cpp)",
         "towers (the tower's skin colours and the master's background)", Registered<IDmsBoardSkin>()},
        // The new board's popups take the tower game's mid-game fresh-start offer.
        {"SetGameboardFeaturePopup (tower risk-it prompt)", "RegisterCompetitionScenes (app/CompetitionWiring.cpp)",
         "towers (DMSRiskItViewModel on the new board)", [] { return HasGameboardFeaturePopup("DMSRiskIt"); }},
        {"IHelpDesk", "registered singletons, step 24 (app/BoardScreenWiring.cpp)", "platform (help-desk client stand-in)",
         Registered<IHelpDesk>()},
        {"IEventRewards", "registered singletons, step 24 (EventManager, app/EventsWiring.cpp)",
         "events (event manager's reward inbox)", Registered<IEventRewards>()},
        // The board view model registers itself when the board scene, listed in the main scene's
        // scene loader, has loaded (app/BoardScreenWiring.cpp).
        {"IGameboardView", "the Gameboard scene in the main scene's scene loader (app/BoardScreenWiring.cpp)",
         "new board screen", [] { return IsBoardScreenListed(); }},
        {"IGameplayScreen", "registered singletons, step 24 (app/BoardScreenWiring.cpp)", "platform (screen manager)",
         Registered<IGameplayScreen>()},
        // Without these the board screen's stand-ins answer (gameplay/ports/BoardScreenPorts.cpp).
        {"IGameplayAds", "registered singletons, step 24 (platform/ads/RewardedVideoStandIn, app/PlatformWiring.cpp)",
         "ads (rewarded-video stand-in)", Registered<IGameplayAds>()},
        {"IGameplayVanity", "registered singletons, step 24 (vanity/VanityItemManager, app/VanityWiring.cpp)", "vanity (equipped dice, themes)", Registered<IGameplayVanity>()},
        {"IGameplayContent", "registered singletons, step 24 (app/ContentWiring.cpp)",
         "content (StaticImages by the board's picture names, dice skins)", Registered<IGameplayContent>()},
        {"IGameplayMessages", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "games (GamesManager's unread messages)", Registered<IGameplayMessages>()},
        {"IPlayerPresenceText", "registered singletons, step 24 (app/BoardScreenWiring.cpp)",
         "games (the players' presence text)", Registered<IPlayerPresenceText>()},
        // The legacy board's ports (gameplay/legacy, gameplay/ports).
        {"IInviteSentPopup", "registered singletons, step 24 (InviteSentViewModel, app/SocialWiring.cpp)", "social network (invite-sent popup)",
         Registered<IInviteSentPopup>()},
        {"IBoardPictures", "registered singletons, step 24 (app/LegacyBoardWiring.cpp)",
         "content (texture manager: players' pictures)", Registered<IBoardPictures>()},
        // The PvP board does without these.
        {"IPvpWageringBoard", "registered singletons, step 24 (PVPWageringManager, app/CompetitionWiring.cpp)", "wagering (the game in focus, the pre-game screen)",
         RegisteredWhenOn<IPvpWageringBoard>("PVPWageringManager", "PvPWagering")},
        {"IScratchersRefresh", "registered singletons, step 24 (ScratchersManager, app/ScratchersWiring.cpp)",
         "scratchers (also refreshed by the consequence screens)",
         Registered<IScratchersRefresh>()},
        {"IPvpBoardFtue", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial", Registered<IPvpBoardFtue>()},
        {"IDailyAwards", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager)", Registered<IDailyAwards>()},
        {"INativeChat", "registered singletons, step 24 (NativeChatManager, app/SocialWiring.cpp)", "chat",
         Registered<INativeChat>()},
        {"IStatsScreen", "registered singletons, step 24 (app/StatsWiring.cpp)", "progress (the stats header)",
         Registered<IStatsScreen>()},
        {"Stats and StatsLeaderboard scenes", "listed by the main scene (app/StatsWiring.cpp)",
         "progress (stats header and page, XP leaderboard)", [] { return AreStatsScenesListed(); }},
        {"IPvpStatsScreen", "the Stats scene (PVPStatsViewModel, app/RivalriesWiring.cpp)",
         "rivalries (the stats header's head-to-head page)", [] { return HasPvpStatsScreen(); }},
        {"AdsAvailabilityChangedEvent (raised)", "registered singletons, step 24 (platform/ads/RewardedVideoStandIn, app/PlatformWiring.cpp)",
         "ads (raised by the rewarded-video stand-in)", Registered<IGameplayAds>()},
        // The tower board registers when its scene loads (on demand): registered, it is reachable.
        {"RegisterLegacyBoard (tower board)", "the tower board's scene (app/DmsBoardWiring.cpp)", "towers",
         [] { return IsDmsBoardReachable(); }},
        // The tournament board registers when its scene loads (on demand): registered, it is reachable.
        {"RegisterLegacyBoard (tournament board)", "the tournament board's scene (app/CompetitionWiring.cpp)", "tournaments",
         [] { return IsTournamentBoardReachable(); }},
        // The tutorial board registers when its scene loads (on demand): listed, it is reachable.
        {"RegisterLegacyBoard (tutorial board)", "the tutorial board's scene (app/ScriptedTutorialWiring.cpp)", "tutorial",
         [] { return FindLegacyBoard(LegacyBoardKind::Tutorial) != nullptr || IsTutorialBoardSceneListed(); }},
        // The tree-climb board registers when its scene loads (on demand): registered, it is reachable.
        {"RegisterLegacyBoard (tree-climb board)", "the tree-climb board's scene (app/TreeClimbBoardScreens.cpp)", "tree climb",
         [] { return IsTreeClimbBoardReachable(); }},
        {"INewTutorialScript", "registered singletons, step 24 (NewTutorialScript, app/ScriptedTutorialWiring.cpp)",
         "tutorial (the new board's script)", Registered<INewTutorialScript>()},
        // The tower's pre/post overlay installs it when its scene (loaded in the background) is in.
        {"IDmsEndOfGame", "the DMSTowerScreens scene (DMSPrePostViewModel, app/CompetitionWiring.cpp)",
         "towers (the tower feature's end of game)", [] { return Registered<IDmsEndOfGame>()() || IsTowerScreenReachable(); }},
        {"IDmsFreshStart", "registered singletons, step 24 (TowersManager, app/CompetitionWiring.cpp)", "towers (towers manager)", Registered<IDmsFreshStart>()},
        {"IWeeklyChallengeRefresh", "registered singletons, step 24 (WeeklyChallengeManager, app/EventsWiring.cpp)",
         "weekly challenge (refreshed after a tower's fresh start)",
         RegisteredWhenOn<IWeeklyChallengeRefresh>("WeeklyChallengeManager", "RecurringChallenges")},
        // The tower screen stores itself in Views under "DMSTowerView" once its scene
        // (loaded in the background) is in; the towers manager hands it the tower.
        {"ITowerScreen", "the DMSTowerScreens scene (app/CompetitionWiring.cpp)", "towers (the tower screen)", [] {
             // A reachable scene settles the question before Views is asked. The scene loads in
             // the background, so the screen may not have stored itself yet when the report is
             // made; without this line a start that is merely still loading would be logged as a
             // missing seam.
             if (IsTowerScreenReachable()) return true;
             // Views is itself a service that the main scene brings, with a row of its own in this
             // table. Where it is absent no screen can be found by name, so the answer is false,
             // and the line below may take the service for granted. Such a run lists both seams as
             // empty, one for each row.
             if (!CommonServiceFactory::ServiceExists<KivoGUI::Views>()) return false;
             // Uses the constant that belongs to TowersManager instead of repeating the text, so a
             // change of the name there reaches this test as well. The result is a pointer and is
             // not checked here, because the cast on the next line copes with null.
             auto* screen = CommonServiceFactory::GetService<KivoGUI::Views>().GetNamed(TowersManager::TowerView);
             // A dynamic_cast of a null pointer gives null, and so does one of an object that is
             // not an ITowerScreen. One comparison therefore covers both a name with nothing
             // stored under it and a name held by some other view. The type matters as well as the
             // name, because the towers manager hands the tower over through this interface. The
             // check is made on the real object at run time, so it finds the interface even when
             // the pointer's declared type does not mention it.
             return dynamic_cast<ITowerScreen*>(screen) != nullptr;
         }},
        {"StickyCloudParallaxEffect::SubscribeToLobbySlider", "RegisterEventsWakeUpSteps (app/EventsWiring.cpp)",
         "weekly-challenge lobby (its list's slider)",
         [] { return static_cast<bool>(StickyCloudParallaxEffect::SubscribeToLobbySlider); }},
        // The lobby's ports (games/lobby/): without one its lists are empty and its commands stop after their triggers.
        {"IMenuDeepLinks", "InstallLobbyPorts (app/LobbyWiring.cpp)", "platform (DeepLinkManager)", Registered<IMenuDeepLinks>()},
        {"IMenuEvents", "registered singletons, step 24 (EventManager, app/EventsWiring.cpp)",
         "events (event manager)", Registered<IMenuEvents>()},
        {"IMenuEventRewards", "registered singletons, step 24 (EventManager, app/EventsWiring.cpp)",
         "events (reward inbox)", Registered<IMenuEventRewards>()},
        {"IAwardsEventRewards", "registered singletons, step 24 (EventManager, app/EventsWiring.cpp)",
         "events (the awards menu's reward inbox)", Registered<IAwardsEventRewards>()},
        {"IAwardsAid", "registered singletons, step 24 (AidManager, app/SocialWiring.cpp)",
         "aid (the awards menu's gift count)", Registered<IAwardsAid>()},
        {"IMenuTowers", "registered singletons, step 24 (TowersManager, app/CompetitionWiring.cpp)", "towers (towers manager)", Registered<IMenuTowers>()},
        {"IMenuSocialNetwork", "registered singletons, step 24 (FacebookManager, app/SocialWiring.cpp)",
         "social network (connection)", Registered<IMenuSocialNetwork>()},
        {"IMenuSuggestedUsers", "registered singletons, step 24 (SuggestedUsersManager, app/SocialWiring.cpp)", "social network (suggested opponents)", Registered<IMenuSuggestedUsers>()},
        {"IMenuTutorialBoard", "RegisterScriptedTutorialWakeUpSteps (app/ScriptedTutorialWiring.cpp)", "tutorial (board)",
         Registered<IMenuTutorialBoard>()},
        {"IMenuLessons", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (lessons)", Registered<IMenuLessons>()},
        {"IMenuNewUserExperience", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (new-user experience)", Registered<IMenuNewUserExperience>()},
        {"IMenuScreens", "InstallNewGamePorts (app/NewGameWiring.cpp)", "new games (create-game and rematch screens)",
         Registered<IMenuScreens>()},
        // The new-game screens' ports (games/create/NewGameServices.h): without one the screens take their fallbacks.
        {"INewGameNewUserExperience", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial", Registered<INewGameNewUserExperience>()},
        {"INewGameRankedPlay", "registered singletons, step 24 (RankedPlayManager, app/CompetitionWiring.cpp)", "ranked play", Registered<INewGameRankedPlay>()},
        {"INewGameSocialNetwork", "registered singletons, step 24 (FacebookManager, app/SocialWiring.cpp)",
         "social network", Registered<INewGameSocialNetwork>()},
        {"INewGameRivalries", "registered singletons, step 24 (app/RivalriesWiring.cpp)", "rivalries (the manager's cache, the templates provider)",
         Registered<INewGameRivalries>()},
        {"IProgressRivalryTemplates", "registered singletons, step 24 (app/RivalriesWiring.cpp)",
         "rivalries (the stats page's rivalry templates, from the templates provider)", Registered<IProgressRivalryTemplates>()},
        {"IEndOfGameRivalries", "registered singletons, step 24 (app/RivalriesWiring.cpp: app/EndOfGameRivalryCard.cpp)",
         "rivalries (the end-of-game overlay's HasRivalry and track template)", Registered<IEndOfGameRivalries>()},
        {"INewGameBoardInvitation", "registered singletons, step 24 (app/SocialWiring.cpp)", "new board (invited friend: the invite-sent popup after the first turn)",
         Registered<INewGameBoardInvitation>()},
        {"INewGamePictureRelease", "InstallLobbyPorts (app/LobbyWiring.cpp: app/LobbyCellPictures.cpp)",
         "content (TextureManager: releasing the rematch screen's pictures)",
         Registered<INewGamePictureRelease>()},
        // The tablet layout's ports (games/lobby/PortraitTabletViewModel.h): without them the events menu does nothing
        // and no board counts as the tutorial's.
        {"ITabletEventsScreen", "registered singletons, step 24 (app/EventsHubWiring.cpp)",
         "events (the events and rewards screen, for the main menu and the tablet's events menu)", Registered<ITabletEventsScreen>()},
        {"ITabletTutorialBoards", "RegisterScriptedTutorialWakeUpSteps (app/ScriptedTutorialWiring.cpp)", "tutorial (its board)",
         Registered<ITabletTutorialBoards>()},
        {"RootViewStack::PrepareToPush", "PortraitTabletViewModel's start (app/TabletLayoutWiring.cpp), tablet portrait only",
         "lobby (tablet layout)", [] { return TabletPushFilterInstalled(); }},
        {"IMenuTreeClimbLobbies", "registered singletons, step 24 (app/TreeClimbLobbyScreens.cpp)",
         "tree climb (its lobbies, the one in force)", Registered<IMenuTreeClimbLobbies>()},
        {"IMenuScratchersActivation", "registered singletons, step 24 (app/ScratchersWiring.cpp)",
         "scratchers (remote switch: ScratchersV2Activation)", Registered<IMenuScratchersActivation>()},
        // The game cell's ports (games/lobby/GameCellServices.h): without one its value takes the fallback.
        {"ICellWageringAssets", "the PvPWageringLobby scene (PvpWageringAssetsManager, app/WageringScreens.cpp)", "wagering (art)",
         [] { return IsWageringArtReachable(); }},
        // The same art's turn sliders, for a wagering game's board (gameplay/ports/PvpBoardPorts.h).
        {"IWageringTurnSliders", "the PvPWageringLobby scene (PvpWageringAssetsManager, app/WageringScreens.cpp)",
         "wagering (the tier's turn slider)", [] { return IsWageringArtReachable(); }},
        {"ICellWagering", "registered singletons, step 24 (PVPWageringManager, app/CompetitionWiring.cpp)", "wagering (manager)",
         RegisteredWhenOn<ICellWagering>("PVPWageringManager", "PvPWagering")},
        {"PVPWageringManager::SetLobbyOpener", "RegisterCompetitionScenes (app/WageringScreens.cpp)",
         "wagering (the lobby the menu button opens)", [] { return PVPWageringManager::HasLobbyOpener(); }},
        {"ICellTournaments", "registered singletons, step 24 (TournamentManager, app/CompetitionWiring.cpp)", "tournaments (manager)",
         Registered<ICellTournaments>()},
        {"ICellFastPlay", "registered singletons, step 24 (FastPlayManager, app/CompetitionWiring.cpp)", "fast play (manager)",
         Registered<ICellFastPlay>()},
        {"ICellRankedPlay", "registered singletons, step 24 (RankedPlayManager, app/CompetitionWiring.cpp)", "ranked play (seasons manager)", Registered<ICellRankedPlay>()},
        {"ICellTreeClimb", "registered singletons, step 24 (TreeClimbManager, app/EventsWiring.cpp)", "tree climb (manager)",
         RegisteredWhenOn<ICellTreeClimb>("TreeClimbManager", "TreeClimb")},
        {"ICellColorDatabase", "registered singletons, step 24 (app/ContentWiring.cpp: app/ThemePalette.cpp)",
         "vanity (active colour database)", Registered<ICellColorDatabase>()},
        {"ICellWeeklyChallengeImages", "the WeeklyChallenge scene (WeeklyChallengeStaticImages, app/EventsWiring.cpp)",
         "weekly challenge (its art)",
         // The art comes with the scene, loaded after the main ones: listed, it is on its way.
         [] { return CommonServiceFactory::ServiceExists<ICellWeeklyChallengeImages>() || IsWeeklyChallengeSceneListed(); }},
        {"IVanityWeeklyChallenge", "registered singletons, step 24 (WeeklyChallengeManager, app/EventsWiring.cpp)",
         "weekly challenge (the week's featured die in the collections)",
         RegisteredWhenOn<IVanityWeeklyChallenge>("WeeklyChallengeManager", "RecurringChallenges")},
        {"IMenuWeeklyChallenge", "registered singletons, step 24 (WeeklyChallengeManager, app/EventsWiring.cpp)",
         "weekly challenge (the main menu's entry opens the lobby)",
         RegisteredWhenOn<IMenuWeeklyChallenge>("WeeklyChallengeManager", "RecurringChallenges")},
        {"WeeklyChallenge scene", "listed by the main scene (app/EventsWiring.cpp)",
         "weekly challenge (lobby, popups, reward screen)", [] { return IsWeeklyChallengeSceneListed(); }},
        {"ICellVanityFrames", "registered singletons, step 24 (vanity/VanityItemManager, app/VanityWiring.cpp)", "vanity (frames)", Registered<ICellVanityFrames>()},
        {"ICellTextures", "InstallLobbyPorts (app/LobbyWiring.cpp: app/LobbyCellPictures.cpp)",
         "content (TextureManager)", Registered<ICellTextures>()},
        {"ICellCommoditySprites", "InstallLobbyPorts (app/LobbyWiring.cpp: app/LobbyCellPictures.cpp)",
         "services (CommodityStringHelper)", Registered<ICellCommoditySprites>()},
        {"ICellGiftRequestPopup", "the Gifting scene (RecurringChallengeGiftingGameChallengeRequestViewModel, app/EventsWiring.cpp)",
         "gifting (the recipient's request popup)",
         // The popup comes with the scene, loaded after the main ones: listed, it is on its way.
         [] { return CommonServiceFactory::ServiceExists<ICellGiftRequestPopup>() || IsGiftingSceneListed(); }},
        {"GiftDuplicateManager::SetPanelOpener", "RegisterEventsWakeUpSteps (app/EventsWiring.cpp)",
         "gifting (the gift-duplicate panel the offer opens)", [] { return GiftDuplicateManager::HasPanelOpener(); }},
        {"GiftDuplicateManager::SetRequestPopupOpener", "RegisterEventsWakeUpSteps (app/EventsWiring.cpp)",
         "gifting (the request popup a gifting push opens)", [] { return GiftDuplicateManager::HasRequestPopupOpener(); }},
        {"SelectBuddiesChallengeManager::SetPanelOpener", "RegisterEventsWakeUpSteps (app/EventsWiring.cpp)",
         "gifting (the panel of the buddy pickers' developer command)",
         [] { return SelectBuddiesChallengeManager::HasPanelOpener(); }},
        {"SelectBuddiesChallengeManager::SetPanelComingBack", "RegisterEventsWakeUpSteps (app/EventsWiring.cpp)",
         "gifting (the panel told when a picker goes back)",
         [] { return SelectBuddiesChallengeManager::HasPanelComingBack(); }},
        {"SelectBuddiesChallengeManager::SetWageringPickerLoader", "RegisterEventsWakeUpSteps (app/EventsWiring.cpp)",
         "wagering (the picker of the buddy pickers' developer command)",
         [] { return SelectBuddiesChallengeManager::HasWageringPickerLoader(); }},
        {"IGiftCompleteHandOver", "registered singletons, step 24 (RecurringChallengeGiftCompleteManager, app/EventsWiring.cpp)",
         "gifting (the PvP consequence screen's end-of-game hand-over and its flags)",
         RegisteredWhenOn<IGiftCompleteHandOver>("RecurringChallengeGiftCompleteManager", "RecurringChallenges")},
        {"Gifting scene", "listed by the main scene (app/EventsWiring.cpp)",
         "gifting (panel, buddy picker, request popup, forfeit alert)", [] { return IsGiftingSceneListed(); }},
        {"ICellLegacyBoards", "competition wake-up, step 24 (app/CompetitionWiring.cpp)",
         "legacy boards (PvP, tournament and tree-climb boards; the tower board adds its own)",
         Registered<ICellLegacyBoards>()},
        {"IProgressTournaments", "competition wake-up, step 24 (app/CompetitionWiring.cpp)",
         "tournaments (the manager's season and dailies, for the awards screen and the stats pages)",
         Registered<IProgressTournaments>()},
        {"IProgressCompliments", "stats wake-up, singletons (app/StatsWiring.cpp)",
         "social (the compliment popup for another player's die or frame on the stats page)", Registered<IProgressCompliments>()},
        {"IProgressSeasonsLobbies", "awards screen wake-up, singletons (app/AwardsMenuWiring.cpp)",
         "tournaments and towers (the lobbies the awards screen's rewards page opens)", Registered<IProgressSeasonsLobbies>()},
        {"IRewardClaims", "competition wake-up, step 24 (app/CompetitionWiring.cpp)",
         "events (the event manager's reward claims, for the competition's reward cells)", Registered<IRewardClaims>()},
        {"IMenuTournamentLobby", "competition wake-up, step 24 (app/CompetitionWiring.cpp)",
         "tournaments (the main menu's tournament lobby)", Registered<IMenuTournamentLobby>()},
        {"IHubCompetitions", "competition wake-up, step 24 (app/CompetitionWiring.cpp)",
         "tournaments, fast play and ranked play (read by the events and rewards screen)", Registered<IHubCompetitions>()},
        // The lobby's scene loads in the background: registered or listed, the lobby is reachable.
        {"IDmsSeasonLeaderboard", "registered singletons, step 24 (DMSSeasonManager, app/CompetitionWiring.cpp)",
         "the ladder (its season for the seasons' leaderboard)",
         Registered<IDmsSeasonLeaderboard>()},
        {"IProgressDmsSeason", "registered singletons, step 24 (DMSSeasonManager, app/CompetitionWiring.cpp)",
         "the ladder (its season for the stats pages)", Registered<IProgressDmsSeason>()},
        {"IProgressTowers", "registered singletons, step 24 (TowersManager, app/CompetitionWiring.cpp)",
         "towers (the awards screen's played towers, the stats page's tower button)", Registered<IProgressTowers>()},
        {"IProgressCommunityEvents", "registered singletons, step 24 (CommunityEventManager, app/EventsWiring.cpp)",
         "community events (the stats page's events button)", Registered<IProgressCommunityEvents>()},
        {"TournamentLobbyViewModel", "the TournamentLobby scene (app/CompetitionWiring.cpp)",
         "tournaments (the lobby the main menu, the end-of-turn card and the links open)",
         [] { return IsTournamentLobbyReachable(); }},
        {"LobbyPlayerSources::Player", "lobby wiring (app/LobbyWiring.cpp)", "accounts (user service)",
         [] { return static_cast<bool>(LobbyPlayerSources::Player()); }},
        {"LobbyPlayerSources::Images", "lobby wiring (app/LobbyWiring.cpp)",
         "content (shared and chosen pictures, app/LobbyPlayerImages.cpp)",
         [] { return static_cast<bool>(LobbyPlayerSources::Images()); }},
        // The account screens' and the lobby header's ports (accounts/screens/*Ports.h, games/lobby/HeaderPorts.h).
        {"IHeaderStore", "RegisterAccountScreens (app/AccountScreensWiring.cpp)", "store (storefronts, inventory manager)",
         Registered<IHeaderStore>()},
        {"IHeaderSales", "RegisterAccountScreens (app/AccountScreensWiring.cpp)", "store (storefronts)",
         Registered<IHeaderSales>()},
        {"ISettingsStore", "RegisterAccountScreens (app/AccountScreensWiring.cpp)", "store (purchases)",
         Registered<ISettingsStore>()},
        {"ILoginSocialNetwork", "registered singletons, step 24 (FacebookManager, app/SocialWiring.cpp)",
         "social network (sign-in)", Registered<ILoginSocialNetwork>()},
        {"ISettingsPhotoAlbums", "registered singletons, step 24 (app/SocialWiring.cpp)",
         "social network (FacebookManager's albums, the photo-select screen)", Registered<ISettingsPhotoAlbums>()},
        {"ISocialConnectReport", "registered singletons, step 24 (app/SocialWiring.cpp)",
         "social network (a log-in's profile to the platform's connect report)", Registered<ISocialConnectReport>()},
        {"ProfilePictureUpdatedEvent (raised)", "registered singletons, step 24 (the photo-select screen, app/SocialWiring.cpp)",
         "social network (the profile poll after a picture upload)", Registered<FacebookPhotoSelectViewModel>()},
        {"ILoginNewUserPrompts", "registered singletons, step 24 (app/TutorialWiring.cpp)", "tutorial (new-user prompts)", Registered<ILoginNewUserPrompts>()},
        {"IHeaderAwards", "registered singletons, step 24 (AwardsManager, app/ProgressWiring.cpp)",
         "progress (awards manager: count, level)", Registered<IHeaderAwards>()},
        {"IHeaderScreens", "registered singletons, step 24 (app/AwardsMenuWiring.cpp)", "awards (awards and stats screens)", Registered<IHeaderScreens>()},
        {"AwardsMenu scene", "listed by the main scene (app/AwardsMenuWiring.cpp)", "progress (awards menu)",
         [] { return IsAwardsMenuListed(); }},
        {"IAchievementToastCommands", "registered singletons, step 24 (app/AwardsMenuWiring.cpp)",
         "progress (the toast banner's destinations)", Registered<IAchievementToastCommands>()},
        {"AwardsPageViewManager service", "registered singletons, step 24 (app/ProgressWiring.cpp)", "progress (awards by group)",
         Registered<AwardsPageViewManager>()},
        {"IHeaderHelpDesk", "InstallLobbyPorts (app/LobbyWiring.cpp)", "platform (HelpshiftManager::ShowHelp)",
         Registered<IHeaderHelpDesk>()},
        {"IHeaderScratchers", "registered singletons, step 24 (app/ScratchersWiring.cpp)", "scratchers (first version while the switch reads false)",
         Registered<IHeaderScratchers>()},
        {"IHeaderVanity", "registered singletons, step 24 (vanity/VanityItemManager, app/VanityWiring.cpp)", "vanity items (equipped frame)", Registered<IHeaderVanity>()},
        {"IHeaderBannerAds", "InstallLobbyPorts (app/LobbyWiring.cpp)",
         "the lobby's banner-advert container (platform/ads/BannerAdContainer; no banner network here)",
         Registered<IHeaderBannerAds>()},
        {"ISettingsBlockList", "registered singletons, step 24 (app/SocialWiring.cpp)", "block list",
         Registered<ISettingsBlockList>()},
        {"ISettingsDiagnostics", "RegisterAccountScreens (app/AccountScreensWiring.cpp)", "diagnostics link (app/DiagnosticsLink.cpp)", Registered<ISettingsDiagnostics>()},
        {"IGiftDuplicateItem", "registered singletons, step 24 (GiftDuplicateManager, app/EventsWiring.cpp)",
         "gifting games (the buddy pickers' duplicate dice)",
         RegisteredWhenOn<IGiftDuplicateItem>("GiftDuplicateManager", "RecurringChallenges")},
        // The community event's screens.
        {"community event screens (CommunityEventViewModel, CommunityEventHelpScreenViewModel, CommunityEventLeaderboardViewModel)",
         "the CommunityEvent scene in the main scene's scene loader (app/CommunityEventScreens.cpp)",
         "community events (the screens the manager's OpenCommunityEventDetails pushes)",
         [] { return AreCommunityEventScreensListed(); }},
        // The Vuzo Vadevi lobby, the expired-tower prompt and the first tower game's overlay (app/DMSLobbyWiring.cpp).
        {"IMenuDMSLobby", "competition wake-up, step 24 (app/DMSLobbyWiring.cpp)", "towers (the main menu's Vuzo Vadevi lobby)",
         Registered<IMenuDMSLobby>()},
        {"EventsDMSViewmodel (the link \"/diceMaster/lobby/open\")", "the DMSLobbyScreens scene (app/DMSLobbyWiring.cpp)",
         "towers (the Vuzo Vadevi lobby)", [] { return IsDMSLobbyReachable(); }},
        {"TowerExpiredEvent (heard)", "the DMSLobbyScreens scene (TowerExpiredPromptViewModel, app/DMSLobbyWiring.cpp)",
         "towers (the expired-tower prompt)", [] { return IsDMSLobbyReachable(); }},
        {"SetGameboardFeaturePopup (first tower game overlay)", "RegisterCompetitionScenes (app/DMSLobbyWiring.cpp)",
         "towers (FirstDMSGameOverlayViewModel on the new board)", [] { return HasGameboardFeaturePopup("FirstDMSGameOverlay"); }},
    };
    // Callers get the table itself, not a copy. Bind the result to a reference, as the loop in
    // EmptySeams does. Addresses taken from a local copy of the vector would be good only until
    // that copy goes, while those taken from this one last to the end of the program.
    return seams;
}

// Runs the test of every row anew on each call and remembers nothing, so two calls can differ when
// a service is registered or a scene is listed between them. The result keeps the table's order,
// which groups the rows by area, and is empty when no seam is waiting. The pointers lead into the
// static table and so stay valid after the returned vector is gone. What they do not hold is the
// measured state: a seam filled after this call is still in the vector.
std::vector<const ClientSeam*> EmptySeams() {
    // Holds pointers to rows that the table owns, so nobody who receives them may delete them. It
    // also spares copying each row with its stored test function.
    std::vector<const ClientSeam*> empty;
    // The loop variable has to stay a reference. With a copy, the address pushed below would be
    // that of the loop's own variable, which ends with each round, and every pointer in the result
    // would dangle. A row is taken only when its state is Waiting; with any other state it is left
    // out without a word.
    for (const ClientSeam& seam : ClientSeams())
        if (seam.Measure() == SeamState::Waiting) empty.push_back(&seam);
    // An empty vector is the good result, and the loop in LogEmptySeams then writes nothing at
    // all. Silence in the log therefore means either that no seam was waiting or that the build
    // was a release build.
    return empty;
}

// Writes one message for each seam that is waiting, at one of two levels. A seam with an installer
// should have been filled by now, so its absence is an error. A seam without one is known to be
// open and is mentioned only at debug level. The function reports and does nothing more: it
// installs nothing, returns nothing and does not stop the start, so a client with empty seams goes
// on running without those connections.
void LogEmptySeams(bool releaseBuild) {
    // Leaves before EmptySeams is called, so a release build runs none of the tests and asks for
    // no logger. No part of the client may therefore count on a test in the table having been run,
    // for instance to bring something into being as a side effect.
    if (releaseBuild) return;
    // Fetched once and used for all the messages below, both for writing them and for asking
    // whether debug output is wanted. The name is the one to look for in the log when a feature is
    // silently missing.
    const auto log = Duvevoze::Common::LogManager::GetLogger("ClientSeams");
    // All the tests are run here, before the first message is written, so logging cannot change
    // which seams are listed. The vector is a temporary, but a range-based for keeps it alive
    // until the loop ends, and the pointers in it lead to the static table.
    for (const ClientSeam* seam : EmptySeams()) {
        // For IStoreMaze, whose row names an installer and has "maze" as its owner, the error
        // reads "Seam IStoreMaze is not installed (maze is built)". For a row without an installer
        // the level is checked first, so its text is not put together when debug output is off.
        // The else belongs to the installer check: an empty seam gets an error or a debug line,
        // never both. Name and Owner are turned into std::string so that they can be joined with
        // the literals by +.
        if (seam->HasInstaller())
            Duvevoze::Common::LoggerExtensions::Error(*log, "Seam " + std::string(seam->Name) + " is not installed (" +
                                                                std::string(seam->Owner) + " is built)");
        else if (log->IsEnabled(Duvevoze::Common::LogLevel::Debug))
            Duvevoze::Common::LoggerExtensions::Debug(*log, "Seam " + std::string(seam->Name) +
                                                                " not installed: waiting for " + std::string(seam->Owner));
    }
}

// The report is made once for each SeamsReport, at the moment the component is created, and is not
// repeated later. A seam filled after that is still logged as missing, so the component has to be
// created after the wake-up steps that the table names. Seams that come with scenes loaded later
// do not upset this, because their rows ask whether the scene is listed or reachable.
void SeamsReport::OnCreated() {
    // The base class does its own part of the creation first, before this component looks for
    // another one and starts the report. Keep the call when changing this method, since an
    // override replaces the base version and nothing else here would run it.
    Component::OnCreated();
    // The result can be null, when no Bootstrap is found beside this component, and the next line
    // allows for that. The report can therefore also be used on its own, without the whole
    // start-up sequence around it.
    Bootstrap* bootstrap = GetComponent<Bootstrap>();
    // The policy the bootstrap is running under comes first, and the build settings are read only
    // when there is no bootstrap. A bootstrap that was given a policy of its own is thus obeyed:
    // if its ReleaseBuild is true the report stays silent, even where the build settings would say
    // false. Both paths end in the same flag, so LogEmptySeams need not know where it came from.
    LogEmptySeams(bootstrap ? bootstrap->Policy().ReleaseBuild : BuildPolicy::FromBuildSettings().ReleaseBuild);
}

bool IsLargeScreen(int widthPixels, int heightPixels, float dotsPerInch) {
    // Counts every landscape screen as large, whatever its size or density, so 1280 by 720 is
    // large while 720 by 1280 still has to pass one of the other rules. The order of the two
    // arguments therefore matters: swapped, an upright phone would be taken for a large screen.
    // The comparison is strict, so a square screen goes on to the next rule.
    if (widthPixels > heightPixels) return true;
    // The pixel diagonal divided by the dots per inch gives the diagonal in inches. For 1536 by
    // 2048 at 264 that is 2560 / 264, about 9.7, so the screen is large; exactly 6.0 counts as
    // well. The check on the density comes first because a screen that reports 0 would otherwise
    // be divided by zero, and any diagonal would then come out as infinite and pass. std::hypot
    // works in double, so large pixel counts cannot overflow an int when squared.
    if (dotsPerInch > 0 && std::hypot(widthPixels, heightPixels) / dotsPerInch >= 6.0) return true;
    // Reached by an upright or square screen whose density is unknown or whose diagonal is under
    // six inches. The width is at most the height here, so it is the shorter side that decides.
    // With a density of 0, 1080 by 1920 is large and 720 by 1280 is not. The rule also applies
    // when the density is known: 1080 by 1920 at 420 measures about 5.2 inches, fails the rule
    // above, and is still large by its pixels.
    return widthPixels >= 1080 && heightPixels >= 1080;
}

// Fills the rows marked ByTheApp. The lambdas set here capture nothing and look up the screen
// manager, the alert manager, the device information or the world each time they are called, so
// none of these need exist when the hooks are installed. Until this has run, the code that asks
// through these hooks has no answer from the app, so it belongs before the wake-up steps that use
// them. Keep to this pattern when adding a hook: look things up inside the lambda and hold on to
// nothing from outside.
void InstallClientSeams() {
    // Hands the scene loader the view-model framework's own function, with no lambda around it
    // because it needs nothing looked up first. The scene loader lives in the core and reaches the
    // user interface through this hook alone here, so without it the loader would have no way to
    // have view models unloaded. The first row of the table tests that it is set.
    SceneLoader::SetViewModelUnloader(KivoGUI::UnloadLazyViewModel);
    // The hooks outlive a world (tests make many): they read the current one.
    SceneLoader::SetLargeScreenTest([] {
        // Once the screen manager is registered its answer counts, and the measurements below are
        // not looked at. Before that, during the early part of the start, the size of the current
        // world's screen has to do. The check is made on every call, so the change from one source
        // to the other needs no second installation. It must also stay ahead of the GetService
        // call, which would otherwise ask for a service that may not be there yet.
        if (CommonServiceFactory::ServiceExists<ScreenManager>())
            return CommonServiceFactory::GetService<ScreenManager>().IsLargeScreen();
        // Fetched for this one call and not kept. A world can end while the hook stays installed,
        // and a pointer saved from an earlier call would then lead to a world that no longer
        // exists.
        Engine::World* current = Engine::World::Current();
        // With neither a screen manager nor a world there is nothing to measure, and the screen is
        // taken as not large. A caller that asks this early gets a definite answer instead of a
        // null pointer being followed on the next line. The answer can change as soon as a world
        // exists, so it should not be stored from such an early call.
        if (!current) return false;
        // A reference that is good for this call only; the hook copies the three numbers out of it
        // on the next line and lets it go.
        const auto& screen = current->GetScreen();
        // Calls the free function above with the size in pixels, the width first, since its first
        // rule compares the two sides. A screen that does not know its density may pass 0 here;
        // the function then skips the rule in inches and goes by the pixels.
        return IsLargeScreen(screen.Width(), screen.Height(), screen.Dpi());
    });
    // The version the device reports: the device information's once it is
    // published, before that the same choice it makes ("Version.Override"
    // when set, else the installed app's).
    AppConfig::SetVersionTextSource([] {
        // Two things can be missing: the device information as a whole, and the version inside it.
        // Both are checked before the value is read, as following either while it is empty would
        // be an error. If one is missing, the line after this one answers, so the caller always
        // gets a text from one of the sources. The handle is declared inside the if, so it is held
        // while the version is read and let go straight after.
        if (auto device = Duvevoze::Client::Services::DeviceInfo::Instance(); device && device->Version())
            return *device->Version();
        // AppVersionText is asked only while a world exists. Without one, for example in a tool or
        // a test that never makes a world, the text comes from the version AppConfig holds. The
        // world is checked on each call, so the same installed hook can use one source early on
        // and the other later.
        return Engine::World::Current() ? Bootstrap::AppVersionText() : AppConfig::AppVersion().VersionString();
    });
    // Wrapped in a lambda, so the value is read each time the view stack asks and a later change
    // to it is seen; storing the value once would freeze it at what it was during installation.
    // ForceLandscape is called on the class and not on an instance, so this hook needs no check
    // that a screen manager is registered, unlike the large-screen test above.
    KivoGUI::RootViewStack::Environment().IsForceLandscape = [] { return ScreenManager::ForceLandscape(); };
    // Lets the lobby's gate decide whether a view may be pushed over what is showing. The function
    // is assigned directly, so it has to keep the signature this hook expects. The seam's row only
    // converts the hook to bool, which tells whether one is set and not what it answers: a gate
    // that refuses every push still counts as installed.
    KivoGUI::RootViewStack::Environment().AllowsPushOver = LobbyAllowsPushOver;
    // Gives the layout widgets their screen facts, the row named after KivoGUI::ScreenMetrics.
    // That row is tested with WidgetScreenMetricsInstalled, so leaving out this call shows up in
    // the report of a build that is not a release build.
    InstallWidgetPorts();
    // The back key only raises HardwareBackEvent while an alert dialog is up.
    KivoGUI::RootViewStack::Environment().IsAlertVisible = [] {
        // The alert manager is registered only at wake-up step 24, but the back key may be asked
        // about earlier. The && stops at the first half in that case and the hook says that no
        // alert is showing, without asking for the missing service. Afterwards AlertVisible is
        // read afresh on every call, so the answer follows alerts as they open and close. Keep the
        // two halves in this order.
        return CommonServiceFactory::ServiceExists<AlertManager>() &&
               CommonServiceFactory::GetService<AlertManager>().AlertVisible;
    };
}

}  // namespace Zidavo::Client
