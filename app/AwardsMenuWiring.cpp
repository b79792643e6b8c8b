/*
 * Builds the awards menu scene and answers the ports through which other code opens its screens.
 * The port objects hold no screen pointers: each call looks its view model up in the service
 * registry, so a port can be registered at wake-up, before the screen it speaks for exists.
 * Showing a screen is a separate step from choosing its page, and goes through the root view
 * stack. The scene itself needs two things under the same name: its builder registered with the
 * world and an entry in the scene loader's list.
 */
#include "app/AwardsMenuWiring.h"
#include "core/registry/PortAnswers.h"

#include <algorithm>
#include <memory>

#include "app/ScratchersV2Screens.h"
#include "app/StatsWiring.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/CompetitionSupport.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/tournaments/TournamentManager.h"
#include "competition/towers/DMSCells.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/views/GameboardScene.h"
#include "games/lobby/GameCellOpening.h"
#include "games/lobby/HeaderPorts.h"
#include "games/store/GamesManager.h"
#include "analytics/FeatureActivation.h"
#include "gameplay/ports/Registry.h"
#include "engine/Routine.h"
#include "social/approval/PushApprovalManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "games/startup/StartUpEvents.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LoggerExtensions.h"
#include "core/logging/LogManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/support/LocalizedText.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "progress/TournamentPorts.h"
#include "progress/menu/AwardsHeaderViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
#include "vanity/collection/VanityCollectionViewModel.h"
#include "vanity/themes/ThemeColorAccessors.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/layout/CanvasStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Null until the menu's view model is in the registry, so callers test the result before they use
// it.
AwardsMenuViewModel* Menu() {
    return CommonServiceFactory::FindService<AwardsMenuViewModel>();
}

// Each menu opener selects a page and returns the menu without pushing it on the view stack here,
// which leaves showing it to the caller. A null result tells the caller that there is no screen to
// show.
class AwardsHeaderScreens final : public IHeaderScreens {
public:
    KivoGUI::ViewModel* OpenAwardsMenu() override {
        auto* menu = Menu();
        if (menu) menu->OpenAwardsMenu();
        return menu;
    }
    KivoGUI::ViewModel* OpenDiceMenu() override {
        auto* menu = Menu();
        if (menu) menu->OpenDiceMenu(true);
        return menu;
    }
    KivoGUI::ViewModel* OpenFramesMenu() override {
        auto* menu = Menu();
        if (menu) menu->OpenFramesMenu();
        return menu;
    }
    KivoGUI::ViewModel* OwnStats() override { return OpenOwnStats(); }
    bool HasAwardsScreen() const override { return Menu() != nullptr; }
    bool HasStatsScreen() const override { return FindService<StatsHeaderViewModel>() != nullptr; }
};

DICE_ANSWERS(AwardsHeaderScreens, OpenFramesMenu);
DICE_ANSWERS(AwardsHeaderScreens, HasAwardsScreen);
DICE_ANSWERS(AwardsHeaderScreens, HasStatsScreen);

// The toast banner's destinations. Scratchers open the second version's
// lobby on the toasted cards while it is switched on, else the first
// version's card; a ranked game-over
// toast's rematch asks for a buddy game against that game's opponent and
// opens it, as the lobby cell's rematch does; an event reward's toast opens
// the events and rewards screen once its scene has loaded.
using Duvevoze::Common::LoggerExtensions;
using Modules::Networking::DiceNetworkRequestFactory;

std::shared_ptr<Duvevoze::Common::ILogger> ToastLog() { return Duvevoze::Common::LogManager::GetLogger("AchievementToast"); }

class ToastCommands final : public IAchievementToastCommands {
    // Asked again at each use instead of being captured, because the rematch's callbacks run after
    // their requests, when an earlier pointer might no longer hold.
    static GamesManager* Games() {
        return CommonServiceFactory::FindService<GamesManager>();
    }

public:
    // Selects the awards page even when the menu is already up, but pushes the menu only when it
    // is not shown, so a toast tapped over the open menu does not stack it a second time.
    void OpenAwards() override {
        // Nothing opens over a first-time lesson.
        if (CommonServiceFactory::ServiceExists<FtueMenuViewModel>()) {
            auto& lesson = CommonServiceFactory::GetService<FtueMenuViewModel>();
            // A lesson menu that merely exists does not block the toast: it has to be both active
            // in the hierarchy and enabled.
            if (lesson.GetGameObject().ActiveInHierarchy() && lesson.IsEnabled()) return;
        }
        auto* menu = Menu();
        // Both tests come before OpenAwardsMenu, so a refused tap leaves the menu on the page it
        // had.
        if (!menu || PushApprovalManager::IsPushPromptShowing()) return;
        menu->OpenAwardsMenu();
        // A screen that has never been shown still reads as visible: it is
        // shown when its object is active too.
        const bool shown = menu->IsVisible() && menu->GetGameObject().ActiveInHierarchy();
        // Without a view stack the page is still selected, but nothing is pushed.
        if (!shown && CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
            CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Push(menu, false, true);
    }
    // Runs two requests in a row: the first creates the buddy game, and the id in its reply is
    // used to download the full game, which is then opened. A toast of another kind, or one
    // without a game summary, does nothing. The callbacks capture neither the toast nor this
    // object, so both may be gone by the time a reply comes.
    void Rematch(const std::shared_ptr<const Toast>& toast) override {
        const auto* ranked = dynamic_cast<const RankedGameOverToast*>(toast.get());
        if (!ranked || !ranked->GameDto()) return;
        const auto& summary = *ranked->GameDto();
        // A summary without a real opponent (0, or -1 from a thin reply)
        // asks nothing: the server would only refuse it. [dc:ranked-toast-rematch-needs-opponent]
        if (summary.OpponentUserId <= 0) return;
        if (!CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()) return;
        auto request = CommonServiceFactory::GetService<DiceNetworkRequestFactory>().CreatePvpBuddyGame(
            summary.OpponentUserId, Duvevoze::Common::StartContext::PostGameRematch, /*againstBot=*/false,
            [](const Duvevoze::Client::Services::ErrorPtr& error, const auto& envelope) {
                // A failed request is logged and also shown to the player as an alert, while a
                // reply without a usable game, handled below, is only logged. The error's message
                // is optional, hence the empty fallback in the log line.
                if (error) {
                    LoggerExtensions::Error(*ToastLog(), "Error creating game from API: " + error->Message.value_or(""));
                    KivoGUI::AlertEvent alert;
                    constexpr const char* comment = "Shown when a game has failed to be created when requesting a random game";
                    alert.Title = GetLocalizedString("GameNotFoundErrorTitle", "Game Not Found", comment);
                    alert.Message = GetLocalizedString(
                        "GameNotFoundErrorMessage", "We could not find a game at this time. Please try again in a moment.", comment);
                    return Duvevoze::Client::Services::DomainEvents::Raise(alert);
                }
                // The envelope, its data, the game and the game's id may each be missing. All four
                // are ruled out before the id is dereferenced for the download.
                const auto data = envelope ? envelope->Data : nullptr;
                auto* games = Games();
                if (!data || !data->Game || !data->Game->GameId) {
                    LoggerExtensions::Error(*ToastLog(), "Got response with null data");
                    return;
                }
                if (!games) return;
                games->DownloadGame(*data->Game->GameId, [](GamesManager::ErrorPtr error,
                                                            Ptr<Duvevoze::Zidavo::Common::GameGetResponse> game) {
                    // The download's own failure ends here, before the game pointer is used by
                    // either way of opening it.
                    if (FetchFailed(error, game)) return ShowOpenGameError(error);
                    auto* opener = Games();
                    if (!opener) return;
                    // The manager opens the game in every mode but the legacy one; there the board
                    // screen is given a Game built from the response and is shown directly. The
                    // cast drops TryToOpenGame's result, so that this branch returns void as the
                    // lambda's other returns do.
                    if (opener->CurrentGameBoardMode() != GamesManager::GameboardMode::legacyGameboard)
                        return static_cast<void>(opener->TryToOpenGame(game));
                    if (CommonServiceFactory::ServiceExists<ILegacyGameboardScreen>()) {
                        auto& board = CommonServiceFactory::GetService<ILegacyGameboardScreen>();
                        // The board gets its game before it is shown, so it does not come up with
                        // the previous game or none.
                        board.SetGame(std::make_shared<Game>(game.get()));
                        board.Show(false);
                    }
                });
            });
        // The factory may return no request; then nothing is queued and neither callback runs.
        if (request) Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(request);
    }
    // A scratcher toast opens the cards it announced: the second version's
    // lobby or store when that version is on, else the first version's card,
    // once the features say which. On the application's host: the banner may
    // go out before they do.  [dc:toast-scratch-on-host]
    void Scratch() override { KivoGUI::KivoApplication::StartApplicationRoutine(OpenScratchersAfterFeaturesHaveLoaded()); }
    // Static, so the suspended routine holds no pointer to this object while it waits.
    static Engine::Routine OpenScratchersAfterFeaturesHaveLoaded() {
        auto known = Engine::WaitUntil([] {
            // Looked up again on each poll. The optional tells "not answered yet" from an answer
            // of on or off, and either answer ends the wait. With no activation object there is
            // nothing to wait for, so that counts as known too; otherwise the routine could wait
            // without end.
            const auto* activation = FindService<Talvion::ScratchersV2Activation>();
            return !activation || activation->IsFeatureEnabled().has_value();
        });
        co_await known;
        // Asked only after the wait, so that the choice between the two versions rests on a
        // settled answer. A null result leads on to the first version's port, and if that is not
        // registered either, the tap opens nothing.
        if (auto* second = ScratchersV2InUse()) {
            second->PresentScratcherOrStore(true);
            co_return;
        }
        if (CommonServiceFactory::ServiceExists<IScratchersRefresh>())
            CommonServiceFactory::GetService<IScratchersRefresh>().PresentScratcher();
    }
    // The events and rewards screen, once its scene has loaded.
    void EventsPage() override {
        // Does not wait: a tap made before the port, the stack or the view exists is dropped. The
        // port can be registered while its view is still null, which is why the view is tested
        // separately.
        if (!CommonServiceFactory::ServiceExists<ITabletEventsScreen>() || !CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return;
        if (auto* screen = CommonServiceFactory::GetService<ITabletEventsScreen>().EventsRewardsView())
            CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Push(screen, /*isIsolated=*/false, /*allowBack=*/true);
    }
};

// A collection screen's refresh, which the inventory restarts: the screen
// of that type once its scene part has loaded, else nothing to refresh.
template <class Port, class Screen>
class CollectionScreen final : public Port {
public:
    void RestartRefreshAllProperties() override {
        if (auto* screen = Find()) screen->RestartRefreshAllProperties();
    }
    bool IsRefreshing() const override {
        auto* screen = Find();
        // A collection without a screen reads as not refreshing, so a caller need not tell a
        // missing screen from an idle one.
        return screen && screen->IsRefreshing();
    }

private:
    static Screen* Find() { return CommonServiceFactory::FindService<Screen>(); }
};

// The rewards page's lobbies, pushed over whatever shows (not isolated, back allowed).
class SeasonsLobbies final : public IProgressSeasonsLobbies {
public:
    void OpenTournamentLobby(From from) override {
        auto* stack = Find<KivoGUI::RootViewStack>();
        auto* lobby = Find<TournamentLobbyViewModel>();
        if (!stack || !lobby) return;
        // The context is set before the push, so the lobby already knows where it was opened from
        // when it comes up. Any origin other than Stats counts as a contextual award.
        lobby->SetContext(from == From::Stats ? ShowContext::Stats : ShowContext::ContextualAward);
        stack->Push(lobby, false, true);
    }
    // Looks for the season's manager first and loads nothing without it, then has the leaderboard
    // screen loaded and pushes it from the callback. The tournament manager's opened flag is set
    // before the load, the towers manager's only once the screen is there.
    void OpenSeasonLeaderboard(Season season) override {
        using Type = SeasonsLeaderboardViewModel::SeasonType;
        if (season == Season::Tournament) {
            auto* manager = Find<TournamentManager>();
            if (!manager) return;
            manager->HasOpenedSeasonLeaderboardMenu = true;
        } else if (!Find<DMSSeasonManager>()) {
            return;
        }
        // The callback can run after this method has returned, so it captures the season by value
        // and looks up the towers manager and the stack again rather than keeping pointers from
        // before the load.
        Competition::LoadScreen(SeasonsLeaderboardViewModel::StaticType().Name(), [season](KivoGUI::ViewModel& view) {
            // The loader hands over the base view model, and a screen of another type is left
            // alone: it is neither configured nor pushed.
            auto* screen = dynamic_cast<SeasonsLeaderboardViewModel*>(&view);
            if (!screen) return;
            if (season == Season::Towers)
                if (auto* ladder = Find<DMSSeasonManager>()) ladder->HasOpenedSeasonLeaderboardMenu = true;
            // One screen serves both seasons, so its type has to be chosen before it is pushed, or
            // it could appear with the other season's contents.
            screen->SetSeasonDisplayType(season == Season::Tournament ? Type::Tournament : Type::Dms);
            if (auto* stack = Find<KivoGUI::RootViewStack>()) stack->Push(screen, false, true);
        });
    }
    // Unlike the two openers above, this one does not give up when its screen is missing: it waits
    // for the service and pushes the lobby when that arrives, which may be some time after the
    // tap. The stack is looked up only then.
    void OpenTowersLobby() override {
        Duvevoze::Common::ServiceUtility::WaitForService<EventsDMSViewmodel>([](EventsDMSViewmodel& lobby) {
            if (auto* stack = Find<KivoGUI::RootViewStack>()) stack->Push(&lobby, false, true);
        });
    }

private:
    // Static, so the callbacks above can call it without capturing this object.
    template <class T>
    static T* Find() {
        return CommonServiceFactory::FindService<T>();
    }
};

}  // namespace

// Adds the port registrations to the Singletons wake-up step; nothing is registered until that
// step runs. The registry shares ownership of the port objects, so nothing here has to keep them.
void RegisterAwardsMenuWakeUpSteps() {
    // The ports answer through the screens, which come with their scene part.
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // Each port is registered only while nothing answers for it. An implementation registered
        // earlier therefore stays in force, and running the step again replaces nothing.
        if (!CommonServiceFactory::ServiceExists<IHeaderScreens>())
            CommonServiceFactory::Register<IHeaderScreens>(std::make_shared<AwardsHeaderScreens>());
        if (!CommonServiceFactory::ServiceExists<IAchievementToastCommands>())
            CommonServiceFactory::Register<IAchievementToastCommands>(std::make_shared<ToastCommands>());
        if (!CommonServiceFactory::ServiceExists<IProgressSeasonsLobbies>())
            CommonServiceFactory::Register<IProgressSeasonsLobbies>(std::make_shared<SeasonsLobbies>());
        // The first template argument is the interface the inventory looks up, the second the view
        // model that is refreshed. Dice and frames differ in these types alone.
        if (!CommonServiceFactory::ServiceExists<IVanityDiceCollectionScreen>())
            CommonServiceFactory::Register<IVanityDiceCollectionScreen>(
                std::make_shared<CollectionScreen<IVanityDiceCollectionScreen, VanityCollectionViewModel>>());
        if (!CommonServiceFactory::ServiceExists<IVanityFrameCollectionScreen>())
            CommonServiceFactory::Register<IVanityFrameCollectionScreen>(
                std::make_shared<CollectionScreen<IVanityFrameCollectionScreen, VanityFrameCollectionViewModel>>());
    });
}

// Tells whether the loader's list names the scene, not whether the scene has loaded. Without a
// loader the answer is false.
bool IsAwardsMenuListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(), [](const SceneLoadingOptions& s) { return s.sceneName == AwardsMenuSceneName; });
}

// Stores two builders and creates no objects itself; they run when a tower cell or the scene is
// asked for by name. The cell's template name is the one that the towers list below gives as its
// item template, so the two have to stay the same.
void RegisterAwardsMenuScene(Engine::World& world) {
    world.RegisterTemplate(AwardsTowerCellTemplate, [](Engine::GameObject& cell) {
        cell.SetName("DMSAwardCell");
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<DMSAwardCellViewModel>();
    });
    world.RegisterScene(AwardsMenuSceneName, [](Engine::Scene& scene) {
        Engine::World& w = scene.GetWorld();
        Engine::World::BuildScope build(w);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(w, "AwardsMenuCanvas");
        CanvasStack::Place(canvas, CanvasStack::AwardsMenu);
        Engine::GameObject& root = w.CreateObject("AwardsMenuRoot", &canvas);
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
        Engine::GameObject& screen = AddRectChild(w, root, "AwardsMenu", {1000, 2000}, {0, 0});
        auto& menu = screen.AddComponent<AwardsMenuViewModel>();
        // The screen's backdrop takes the theme's award colour when the scene is built.
        Engine::GameObject& backdrop = AddRectChild(w, screen, AwardsMenuBackdropName, {1000, 2000}, {0, 0});
        // The backdrop is only a picture: with raycasts off it does not catch taps.
        backdrop.AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
        backdrop.AddComponent<ThemeColorDatabaseAccessor>().SetColorKey(AwardsMenuBackdropColorKey);
        // Header and pages divide the screen's height of 2000. With positions taken as centres,
        // the header, 300 high at y 850, covers 700 to 1000, and each page, 1700 high at y -150,
        // covers -1000 to 700. Changing one height means moving the other part as well.
        Engine::GameObject& header = AddRectChild(w, screen, "AwardsHeader", {1000, 300}, {0, 850});
        header.AddComponent<AwardsHeaderViewModel>();
        // The dice, frames, awards and rewards pages all get this same size and position, so they
        // lie on top of one another. They are told apart by the list of state views handed to the
        // menu further down.
        Engine::GameObject& dice = AddRectChild(w, screen, "DiceCollection", {1000, 1700}, {0, -150});
        auto& diceScreen = dice.AddComponent<VanityCollectionViewModel>();
        Engine::GameObject& frames = AddRectChild(w, screen, "FramesCollection", {1000, 1700}, {0, -150});
        auto& framesScreen = frames.AddComponent<VanityFrameCollectionViewModel>();
        Engine::GameObject& awards = AddRectChild(w, screen, "AwardsList", {1000, 1700}, {0, -150});
        AddRectChild(w, awards, "DailyGoals", {1000, 300}, {0, 700}).AddComponent<DailyGoalsModuleViewModel>();
        // The goals' two tabs, general and achievements, beside the day's goals.
        AddRectChild(w, awards, "GoalsTabs", {1000, 100}, {0, 800}).AddComponent<GoalsViewModel>();
        // Takes both the awards list and the header, so it has to come after the two have been
        // created.
        AddAwardsClaimParticles(w, awards, header);
        // The second version's scratchers cell, shown with the awards while its switch reads true.
        AddScratchersV2AwardsMenuCell(w, awards);
        Engine::GameObject& rewards = AddRectChild(w, screen, "RewardsPage", {1000, 1700}, {0, -150});
        // One cell per tower played: its streak, its chest and the button that opens it.
        Engine::GameObject& towers = AddRectChild(w, rewards, "SeasonsDMSTowersList", {1000, 400}, {0, 500});
        auto& towerCells = towers.AddComponent<KivoGUI::CollectionBinding>();
        // The property is bound by its name as a string, so the compiler will not notice if a
        // rename leaves this line behind.
        towerCells.propertyName = "SeasonsDMSTowers";
        towerCells.itemTemplate = AwardsTowerCellTemplate;
        // The order is dice, frames, awards, rewards. The menu receives bare object references, so
        // a page's position in this list is all that identifies it here; a new page must not shift
        // the others unless the menu's own use of the list changes with it.
        menu._stateViews = {Engine::Ref<Engine::GameObject>(&dice), Engine::Ref<Engine::GameObject>(&frames),
                            Engine::Ref<Engine::GameObject>(&awards), Engine::Ref<Engine::GameObject>(&rewards)};
        // The scene's "OnLoaded" reaches active objects only, and the screen waits hidden.
        diceScreen.OnLoaded();
        framesScreen.OnLoaded();
        // Called after the state views are set and the two collections have had their own call, so
        // the menu finds its pages in place.
        menu.OnLoaded();
        // Comes last, so that the three calls above run while the screen is still active. It then
        // stays hidden until someone shows it.
        screen.SetActive(false);
    });
}

// Appends without looking for an entry that is already there, so a second call lists the scene
// twice; IsAwardsMenuListed tells beforehand whether it is listed.
void ListAwardsMenuScenes(SceneLoader& loader) {
    SceneLoadingOptions options;
    options.sceneName = AwardsMenuSceneName;
    options.loadImportance = 0;  // with the main scenes, in the first frame
    loader.RawScenesToLoad().push_back(options);
}

}  // namespace Zidavo::Client
