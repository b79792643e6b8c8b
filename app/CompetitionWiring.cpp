#include "app/CompetitionWiring.h"

#include "app/WageringScreens.h"

#include "competition/CompetitionSupport.h"
#include "gameplay/board/LocalGameRecord.h"
#include "competition/RewardClaims.h"
#include "competition/tournaments/TournamentRules.h"
#include "progress/TournamentPorts.h"
#include "competition/fastplay/FastPlayManager.h"
#include "competition/fastplay/FastPlayLeaderboard.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "competition/ranked/RankedLeaderboard.h"
#include "competition/ranked/RankedMenu.h"
#include "competition/ranked/RankedMenuTabs.h"
#include "competition/ranked/RankedPlayManager.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/tournaments/TournamentDialogs.h"
#include "competition/tournaments/TournamentCells.h"
#include "competition/tournaments/TournamentGameBoardViewModel.h"
#include "competition/tournaments/SeasonHistoryCells.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "competition/tournaments/TournamentLeaderboard.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/tournaments/TournamentManager.h"
#include "competition/tournaments/TournamentMenuCells.h"
#include "competition/tournaments/TournamentScreens.h"
#include "competition/towers/DMSCellViewModel.h"
#include "competition/towers/DMSCells.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSLandscapeNUX.h"
#include "competition/towers/DMSElementTargets.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSRiskItViewModel.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/DMSTowerBanner.h"
#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowersManager.h"
#include "app/DMSLobbyWiring.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/TierCardViewModel.h"
#include "competition/wagering/PvpWageringPreGameViewModel.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "competition/wagering/PVPWageringMenuButton.h"
#include "competition/wagering/PVPWageringConsequenceViewModel.h"
#include "competition/wagering/PvpWageringLobbyGameCellViewModel.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "events/treeclimb/TreeClimbGameBoardViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "content/scenes/LoadSource.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardScene.h"
#include "games/lobby/GameCellServices.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/startup/StartUpEvents.h"
#include "events/lobby/EventManager.h"
#include "events/hub/HubCompetitions.h"
#include "ui/framework/views/Views.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "ui/widgets/effects/Lines.h"
#include "ui/widgets/layout/LayoutGroups.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/DragEffects.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"
#include "ui/widgets/text/WarpableText.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "tutorial/highlight/HighlightTargets.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// The legacy boards the lobby's cells open a game on: the PvP board through
// the games manager's legacy screen, a tournament or fast-play game on the
// tournament board, a tree-climb game on the tree-climb board.
class CompetitionLegacyBoards final : public ICellLegacyBoards {
public:
    void ShowGame(Board board, std::shared_ptr<Game> game) override {
        if (!game) return;
        if (board == Board::Tournament) {
            Competition::ShowOnTournamentBoard(std::move(game), /*fromStandings=*/false);
            return;
        }
        // The tree-climb board loads its scene when first asked for.
        if (board == Board::TreeClimb) {
            ShowOnTreeClimbBoard(std::move(game));
            return;
        }
        if (board != Board::PvP) return;
        if (auto* screen = FindService<ILegacyGameboardScreen>()) {
            screen->SetGame(std::move(game));
            screen->Show(false);
        }
    }
    // A stored local game on the PvP board; none: a new local game there (the
    // create-game screen's pass-and-play, a local game's rematch), the store's next one.
    void ShowLocalGame(std::shared_ptr<Game> game) override {
        if (!game) {
            const Ptr<GameDto> fresh = PrepareLocalGame();
            if (!fresh) return;
            game = std::make_shared<Game>(fresh.get(), nullptr, nullptr);
            game->SetLocalStatus(true);
        }
        ShowGame(Board::PvP, std::move(game));
    }
};

// The reward cells' claims go to the event manager's inbox: a claim answered
// and still held as claimed went through; one the manager let go failed.
class EventInboxClaims final : public IRewardClaims {
public:
    void ClaimReward(const std::string& rewardId, std::function<void(bool claimed)> onDone) override {
        auto* events = FindService<EventManager>();
        if (!events) {
            if (onDone) onDone(false);
            return;
        }
        events->ClaimReward(rewardId, [rewardId, onDone = std::move(onDone)] {
            auto* manager = FindService<EventManager>();
            if (onDone) onDone(manager && manager->IsClaimedOrClaiming(rewardId));
        });
    }
};

// The awards screen's and the stats pages' view of the tournament manager.
class ManagerTournaments final : public IProgressTournaments {
public:
    std::shared_ptr<Duvevoze::Common::TournamentSeasons::TournamentSeasonDto> ActiveSeason() const override {
        const auto* manager = FindService<TournamentManager>();
        return manager ? manager->ActiveSeason() : nullptr;
    }
    std::vector<std::shared_ptr<ClientTournamentDto>> EnterableDailies() const override {
        std::vector<std::shared_ptr<ClientTournamentDto>> dailies;
        const auto* manager = FindService<TournamentManager>();
        const auto* list = manager ? manager->ActiveTournaments() : nullptr;
        if (!list) return dailies;
        for (const auto& dto : *list)
            if (dto && dto->TournamentMetadata && dto->TournamentMetadata->Type == Duvevoze::Common::TournamentType::Daily &&
                TournamentRules::IsEnterable(*dto))
                dailies.push_back(dto);
        return dailies;
    }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) override {
        auto* manager = FindService<TournamentManager>();
        return manager ? manager->ListenOnPropertyChanged(std::move(handler)) : Engine::Subscription();
    }
};

// The events and rewards screen's view of the competition managers: each
// read from its manager when asked, none while the manager is not there.
class ManagerHubCompetitions final : public IHubCompetitions {
public:
    std::vector<TournamentDtoPtr> ActiveTournaments() const override {
        const auto* manager = FindService<TournamentManager>();
        const auto* list = manager ? manager->ActiveTournaments() : nullptr;
        return list ? *list : std::vector<TournamentDtoPtr>{};
    }
    std::vector<TierPtr> FastPlayTiers() const override {
        const auto* manager = FindService<FastPlayManager>();
        return manager ? manager->FastPlayTiers() : std::vector<TierPtr>{};
    }
    std::vector<EntryPtr> RecentEntries() const override {
        const auto* manager = FindService<FastPlayManager>();
        return manager ? manager->RecentEntries() : std::vector<EntryPtr>{};
    }
    TournamentDtoPtr GetDto(const std::string& tournamentId) const override {
        auto* manager = FindService<TournamentManager>();
        return manager ? manager->GetDto(tournamentId) : nullptr;
    }
    bool HasActiveSeason() const override {
        const auto* manager = FindService<RankedPlayManager>();
        return manager && manager->ActiveSeason();
    }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) override {
        auto held = std::make_shared<std::vector<Engine::Subscription>>();
        if (auto* manager = FindService<TournamentManager>()) held->push_back(manager->ListenOnPropertyChanged(handler));
        if (auto* manager = FindService<FastPlayManager>()) held->push_back(manager->ListenOnPropertyChanged(handler));
        if (auto* manager = FindService<RankedPlayManager>()) held->push_back(manager->ListenOnPropertyChanged(handler));
        return Engine::Subscription([held] { held->clear(); });
    }
    KivoGUI::ViewModel* TournamentLobby() const override { return FindService<TournamentLobbyViewModel>(); }
    void OpenTournamentLobby() override { TournamentLobbyViewModel::Open(ShowContext::EventLobby); }
    // The ladder's lobby stores itself under this name in `Views` once its scene has loaded.
    KivoGUI::ViewModel* DmsLobby() const override {
        const auto* views = FindService<KivoGUI::Views>();
        return views ? views->GetNamed(HubDmsLobbyViewName) : nullptr;
    }
};

// The main menu's way into the tournament lobby: pushed with the main menu as its context.
class MenuTournamentLobby final : public IMenuTournamentLobby {
public:
    void ShowTournamentLobby() override { TournamentLobbyViewModel::Open(ShowContext::MainMenu); }
};

// A screen of the scene: a root of its own, told it has loaded, hidden and
// reported to the scene loader (the scene loads when a screen is asked for).
template <class T>
T& AddScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<T>();
    object.AddComponent<LoadSource>();
    return screen;
}

// A feature cell of the main menu: placed by the ordering manager under its feature's name.
template <class T>
void AddMenuCell(Engine::World& world, MainMenuViewModel& menu, const char* objectName) {
    Engine::GameObject* list = nullptr;
    for (Engine::GameObject* child : menu.GetGameObject().Children())
        if (child->Name() == MainMenuFeatureCellsName) list = child;
    auto& cell = world.CreateObject(objectName, list ? list : &menu.GetGameObject());
    cell.AddComponent<Engine::UI::RectTransform>();
    cell.AddComponent<MainMenuPositionSetter>().featureName = T::FeatureName;
    cell.AddComponent<T>();
}

// The tower's help slides: three pages in a carousel.
void AddTowerHelpScreen(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    auto& help = AddScreen<DMSHelpScreenViewModel>(scene, "DMSHelpScreen");
    auto& slides = world.CreateObject("Slides", &help.GetGameObject());
    slides.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 1400});
    auto& target = world.CreateObject("Target", &slides);
    auto& targetRect = target.AddComponent<Engine::UI::RectTransform>();
    auto& content = world.CreateObject("Pages", &slides);
    auto& contentRect = content.AddComponent<Engine::UI::RectTransform>();
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({1000.0f * DMSHelpScreenViewModel::PageCount, 1400});
    contentRect.SetAnchoredPosition({-500, 0});
    auto& grid = content.AddComponent<Engine::UI::GridLayoutGroup>();
    grid.cellSize = {1000, 1400};
    // The slides in one row, each an equal share of the strip's width.
    grid.constraint = Engine::UI::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    content.AddComponent<DynamicGrid>();
    for (int page = 1; page <= DMSHelpScreenViewModel::PageCount; ++page) {
        auto& item = world.CreateObject("Page" + std::to_string(page), &content);
        item.AddComponent<Engine::UI::RectTransform>();
        item.AddComponent<MarqueeItem>();
        // The slides turn away as they leave the middle, as on a drum.
        item.AddComponent<CarouselItem>();
    }
    auto& marquee = slides.AddComponent<Marquee>();
    marquee._contentRoot = &grid;
    marquee._focusTarget = &targetRect;
    marquee._obeyGridSizing = true;
    help._marquee = Engine::Ref<Marquee>(&marquee);
    // A dot per slide, the shown slide's marked.
    auto& dotRow = world.CreateObject("PageDots", &slides);
    dotRow.AddComponent<Engine::UI::RectTransform>();
    auto& dots = dotRow.AddComponent<MarqueePageIndicatorController>();
    dots._marquee = Engine::Ref<Marquee>(&marquee);
    dots._indicatorTemplate = RegisterPageDotTemplate(world);
}

// The shader of the line from the challenge up into the tiers.
constexpr const char* TowerRoadLineShader = "UI/Line";

// The tower screen: its tiers' scroll view, brought to the top for a new
// tower, with the challenge button the lobby scrolls to (the first-use prompt
// waits for that scroll); it animates what a game changed, from the position
// the game started at.
void AddTowerScreen(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    auto& tower = AddScreen<DMSTowerViewModel>(scene, "DMSTower");
    tower.GetGameObject().AddComponent<DmsTowerStatesParentViewModel>();
    tower.SetShouldCoreographStatus(true);
    // Behind everything: the skin's two background colours as a gradient.
    auto& backdrop = world.CreateObject("TowerBackground", &tower.GetGameObject());
    backdrop.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    backdrop.AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
    backdrop.AddComponent<UIGradientEffect>();
    backdrop.AddComponent<KivoGUI::GradientEffectBinding>().propertyName = "TowerGradient";
    auto& tiers = world.CreateObject("Tiers", &tower.GetGameObject());
    tiers.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 1400});
    auto& scroll = tiers.AddComponent<Engine::UI::ScrollRect>();
    tiers.AddComponent<DmsTowerScrollHandler>();
    auto& content = world.CreateObject("Content", &tiers);
    auto& contentRect = content.AddComponent<Engine::UI::RectTransform>();
    contentRect.SetSizeDelta({1000, 2800});
    scroll.content = &contentRect;
    // The tiers top-down, each with its masters; both animate what a game changed.
    auto& tierList = world.CreateObject("TierList", &content);
    tierList.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2600});
    auto& tierRows = tierList.AddComponent<KivoGUI::CollectionBinding>();
    tierRows.propertyName = "Tiers";
    tierRows.itemTemplate = TowerTierRowTemplate;
    auto& button = world.CreateObject("DMSChallengeButton", &content);
    button.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 120});
    // The tower's first-use prompt points at it and holds the tiers' scrolling meanwhile.
    button.AddComponent<NewUserExperienceHighlightTarget>();
    auto& scrollToButton = button.AddComponent<KivoGUI::ScrollToMe>();
    scrollToButton._domainTriggerRaise = "DMSTower";
    scrollToButton._secondsToArrive = 0.25f;
    // The road from the challenge up into the tower's levels: a one-pixel
    // line that scrolls with them.
    auto& road = button.AddComponent<SimpleLine>();
    road._start = &button;
    road._end = &tierList;
    road._lineMaterialMiddle = std::make_shared<Engine::UI::Material>(TowerRoadLineShader);
    tower.SetTowerScrollRect(&scroll);
    // The ladder's season over the tower.
    auto& banner = world.CreateObject("DMSBanner", &tower.GetGameObject());
    banner.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 160});
    banner.AddComponent<DMSBannerViewModel>();
}

// An element of the tower that plays its reaching, completing and losing
// animations from the screen's element states.
void AddTowerElementAnimations(Engine::GameObject& element) {
    auto& animation = element.AddComponent<DMSElementTargetTriggerAnimatorBinding>();
    animation.bindingTag = DMSElementTarget::TriggerName;
    animation.reachedTriggerName = "Reached";
    animation.completedTriggerName = "Completed";
    animation.alreadyReachedTriggerName = "AlreadyReached";
    animation.alreadyCompletedTriggerName = "AlreadyCompleted";
    animation.lostTriggerName = "Lost";
    element.AddComponent<Engine::UI::Animator>();
}

void RegisterTowerRowTemplates(Engine::World& world) {
    world.RegisterTemplate(TowerTierRowTemplate, [](Engine::GameObject& row) {
        row.SetName("DMSTier");
        row.AddComponent<Engine::UI::RectTransform>();
        row.AddComponent<DMSTierViewModel>();
        AddTowerElementAnimations(row);
        // The masters side by side in a row of their own that scrolls
        // sideways; a drag up or down on it moves the tower's tiers as well.
        auto& mastersView = row.GetWorld().CreateObject("MastersView", &row);
        mastersView.AddComponent<Engine::UI::RectTransform>();
        auto& mastersScroll = mastersView.AddComponent<ParentRoutingScrollRect>();
        mastersScroll.vertical = false;
        auto& masters = row.GetWorld().CreateObject("Masters", &mastersView);
        mastersScroll.content = &masters.AddComponent<Engine::UI::RectTransform>();
        auto& cells = masters.AddComponent<KivoGUI::CollectionBinding>();
        cells.propertyName = "Masters";
        cells.itemTemplate = TowerMasterCellTemplate;
    });
    world.RegisterTemplate(TowerMasterCellTemplate, [](Engine::GameObject& cell) {
        cell.SetName("DMSMasterCell");
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<DMSMasterCellViewModel>();
        AddTowerElementAnimations(cell);
    });
}

bool& WageringSceneListed() {
    static bool listed = false;
    return listed;
}

}  // namespace

void RegisterCompetitionWakeUpSteps() {
    RegisterTournamentTypes();
    RegisterFastPlayTypes();
    RegisterRankedPlayTypes();
    RegisterRankedScreenTypes();
    RegisterRankedMenuTypes();
    RegisterRankedMenuTabTypes();
    RegisterRankedLeaderboardTypes();
    RegisterTournamentDialogTypes();
    RegisterTournamentScreenTypes();
    RegisterTournamentCellTypes();
    RegisterTournamentMenuCellTypes();
    RegisterTournamentBoardTypes();
    RegisterTowersTypes();
    RegisterDMSSeasonTypes();
    RegisterDMSTowerTypes();
    RegisterDMSPrePostTypes();
    RegisterDMSRiskItTypes();
    RegisterDMSHelpScreenTypes();
    RegisterDMSLandscapeTypes();
    RegisterDMSCellTypes();
    RegisterDMSCellViewModelTypes();
    RegisterFastPlayScreenTypes();
    RegisterFastPlayLeaderboardTypes();
    RegisterTournamentLeaderboardTypes();
    RegisterTournamentLobbyTypes();
    RegisterSeasonsLeaderboardTypes();
    RegisterSeasonHistoryCellTypes();
    RegisterPVPWageringTypes();
    RegisterPvpWageringAssetsTypes();
    RegisterPVPWageringDialogTypes();
    RegisterTierCardTypes();
    RegisterPvpWageringPreGameTypes();
    RegisterPVPWageringMenuTypes();
    // The wagering opponent picker (buddy matching).
    RegisterSelectBuddyPVPWageringTypes();
    RegisterWageringLobbyTypes();
    RegisterPvpWageringLobbyGameCellTypes();
    RegisterPVPWageringConsequenceTypes();
    // The lobby's season button: the seasons' leaderboard of the tournament season.
    TournamentLobbyViewModel::SetSeasonLeaderboardOpener([] {
        Competition::LoadScreen(SeasonsLeaderboardViewModel::StaticType().Name(), [](KivoGUI::ViewModel& view) {
            auto* screen = dynamic_cast<SeasonsLeaderboardViewModel*>(&view);
            if (!screen) return;
            screen->SetSeasonDisplayType(SeasonsLeaderboardViewModel::SeasonType::Tournament);
            if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(screen, /*isIsolated=*/false, /*allowBack=*/true);
        });
    });
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<ICellLegacyBoards>())
            CommonServiceFactory::Register<ICellLegacyBoards>(std::make_shared<CompetitionLegacyBoards>());
        if (!CommonServiceFactory::ServiceExists<IRewardClaims>())
            CommonServiceFactory::Register<IRewardClaims>(std::make_shared<EventInboxClaims>());
        if (!CommonServiceFactory::ServiceExists<IProgressTournaments>())
            CommonServiceFactory::Register<IProgressTournaments>(std::make_shared<ManagerTournaments>());
        if (!CommonServiceFactory::ServiceExists<IMenuTournamentLobby>())
            CommonServiceFactory::Register<IMenuTournamentLobby>(std::make_shared<MenuTournamentLobby>());
        if (!CommonServiceFactory::ServiceExists<IHubCompetitions>())
            CommonServiceFactory::Register<IHubCompetitions>(std::make_shared<ManagerHubCompetitions>());
    });
    // The Vuzo Vadevi lobby, the expired-tower prompt and the first tower game's overlay.
    RegisterDMSLobbyWakeUpSteps();
}

void RegisterCompetitionScenes(Engine::World& world) {
    RegisterTournamentGameboardScene(world);
    RegisterDMSLobbyScenes(world);
    world.RegisterScene(CompetitionScreensSceneName, [](Engine::Scene& scene) {
        AddScreen<TournamentConfirmViewModel>(scene, "TournamentConfirm");
        AddScreen<TournamentCommodityNeededViewModel>(scene, "TournamentCommodityNeeded");
        AddScreen<TournamentViewModel>(scene, "Tournament");
        AddScreen<StandingsViewModel>(scene, "Standings");
        AddScreen<FastPlayDetailsViewModel>(scene, "FastPlayDetails");
        AddScreen<FastPlayConfirmViewModel>(scene, "FastPlayConfirm");
        AddScreen<FastPlayStandingsViewModel>(scene, "FastPlayStandings");
        AddScreen<FastPlayLeaderboardViewModel>(scene, "FastPlayLeaderboard");
        AddScreen<TournamentLeaderboardViewModel>(scene, "TournamentLeaderboard");
        AddScreen<SeasonsLeaderboardViewModel>(scene, "SeasonsLeaderboard");
    });
    world.RegisterScene(RankedPlayScreensSceneName, [](Engine::Scene& scene) {
        AddScreen<ConfirmDiceDuelDialogViewModel>(scene, "ConfirmDiceDuelDialog");
        AddScreen<DiceDuelDetailsViewModel>(scene, "DiceDuelDetails");
        AddScreen<VizaDidavRankUpViewModel>(scene, "VizaDidavRankUp");
        // The ranked leaderboard with its prize cell.
        auto& board = AddScreen<RankedPlayLeaderboardViewModel>(scene, "RankedPlayLeaderboard");
        auto& prize = scene.CreateObject("RankedPlayLeaderboardPrizeCell");
        prize.SetParent(&board.GetGameObject(), false);
        prize.AddComponent<Engine::UI::RectTransform>();
        prize.AddComponent<RankedPlayLeaderboardPrizeCellTemplateViewModel>();
    });
    // The menu with its three tabs inside it.
    world.RegisterScene(RankedPlayMenuSceneName, [](Engine::Scene& scene) {
        auto& menu = AddScreen<VizaDidavMenuViewModel>(scene, "VizaDidavMenu");
        const auto addTab = [&scene, &menu](const char* name) -> Engine::GameObject& {
            auto& tab = scene.CreateObject(name);
            tab.SetParent(&menu.GetGameObject(), false);
            tab.AddComponent<Engine::UI::RectTransform>();
            return tab;
        };
        addTab("VizaDidavLeaderboardTab").AddComponent<VizaDidavLeaderboardTabViewModel>();
        addTab("VizaDidavMainTab").AddComponent<VizaDidavMainTabViewModel>();
        addTab("VizaDidavPrizesTab").AddComponent<VizaDidavRewardsViewModel>();
    });
    world.RegisterScene(TournamentLobbyViewModel::SceneName, [](Engine::Scene& scene) {
        auto& lobby = AddScreen<TournamentLobbyViewModel>(scene, "TournamentLobby");
        // The lobby's banner names the running season, or the lobby itself without one.
        auto& banner = scene.GetWorld().CreateObject("TournamentBanner", &lobby.GetGameObject());
        banner.AddComponent<Engine::UI::RectTransform>();
        banner.AddComponent<TournamentBannerViewModel>();
        // The season's name arches across the banner.
        auto& title = scene.GetWorld().CreateObject("SeasonName", &banner);
        title.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({900, 120});
        title.AddComponent<WarpableText>();
        title.AddComponent<KivoGUI::StyledTextBinding>().propertyName = "SeasonName";
        // A lobby screen: its own header bar.
        AddHeaderView(scene.GetWorld(), lobby.GetGameObject(), false);
    });
    // The wagering dialog and the pre-game screen (the art is in the lobby's scene).
    world.RegisterScene(PvPWageringScreensSceneName, [](Engine::Scene& scene) {
        AddScreen<PVPWageringDialogViewModel>(scene, "PVPWageringDialog");
        AddScreen<PvpWageringPreGameViewModel>(scene, "PvpWageringPreGame");
        // The opponent picker, with buddy matching on.
        AddScreen<SelectBuddyPVPWageringViewModel>(scene, "SelectBuddyPVPWagering");
    });
    // The wagering art, the lobby and the screen after each finished wagering game, loaded in the background.
    world.RegisterScene(PvPWageringLobbySceneName, [](Engine::Scene& scene) { AddWageringLobbyScreens(scene); });
    RegisterWageringLobbyTemplates(world);
    // The wagering menu button, placed among the main menu's feature cells.
    world.RegisterTemplate("PVPWageringMainMenuButton", [](Engine::GameObject& button) {
        button.SetName("PVPWageringMainMenuButton");
        button.AddComponent<Engine::UI::RectTransform>();
        button.AddComponent<MainMenuPositionSetter>().featureName = PVPWageringMenuButtonViewModel::FeatureName;
        button.AddComponent<PVPWageringMenuButtonViewModel>();
    });
    world.RegisterScene(TowerScreensSceneName, [](Engine::Scene& scene) {
        AddTowerScreen(scene);
        AddScreen<DMSPrePostViewModel>(scene, "DMSPrePost");
        AddTowerHelpScreen(scene);
        AddScreen<DMSLandscapeNUX>(scene, "DMSLandscapeNUX");
        AddScreen<DMSTowerOverlayViewModel>(scene, "DMSTowerOverlay");
    });
    RegisterTowerRowTemplates(world);
    // One tower's main-menu cell, as the menu's list of towers makes them.
    world.RegisterTemplate(TowerMenuCellTemplate, [](Engine::GameObject& cell) {
        cell.SetName("DMSCell");
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<DMSCellViewModel>();
    });
    // A tower game's offer of a fresh start in mid-game, among the new board's popups.
    SetGameboardFeaturePopup("DMSRiskIt", [](Engine::World& world, Engine::GameObject& popups) {
        auto& prompt = world.CreateObject("DMSRiskIt", &popups);
        prompt.AddComponent<Engine::UI::RectTransform>();
        prompt.AddComponent<DMSRiskItViewModel>();
    });
}

void ListCompetitionScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = CompetitionScreensSceneName;
    scene.lazyLoadViewModels = {TournamentConfirmViewModel::StaticType().Name(),
                                TournamentCommodityNeededViewModel::StaticType().Name(),
                                TournamentViewModel::StaticType().Name(), StandingsViewModel::StaticType().Name()};
    for (const Engine::TypeInfo* type : {&FastPlayDetailsViewModel::StaticType(), &FastPlayConfirmViewModel::StaticType(),
                                         &FastPlayStandingsViewModel::StaticType(), &FastPlayLeaderboardViewModel::StaticType(),
                                         &TournamentLeaderboardViewModel::StaticType(), &SeasonsLeaderboardViewModel::StaticType()})
        scene.lazyLoadViewModels.push_back(type->Name());
    loader.scenesToLoad.push_back(scene);
    SceneLoadingOptions ranked;
    ranked.sceneName = RankedPlayScreensSceneName;
    ranked.lazyLoadViewModels = {ConfirmDiceDuelDialogViewModel::StaticType().Name(), DiceDuelDetailsViewModel::StaticType().Name(),
                                 VizaDidavRankUpViewModel::StaticType().Name(), RankedPlayLeaderboardViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(ranked);
    SceneLoadingOptions rankedMenu;
    rankedMenu.sceneName = RankedPlayMenuSceneName;
    rankedMenu.lazyLoadViewModels = {VizaDidavMenuViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(rankedMenu);
    // The lobby loads in the background after the main scenes, and answers its links from then on.
    SceneLoadingOptions lobby;
    lobby.sceneName = TournamentLobbyViewModel::SceneName;
    lobby.loadImportance = 5;
    loader.scenesToLoad.push_back(lobby);
    // The tower screen too: the towers manager, the promotion card and the
    // links push it by its name in `Views`, which it takes when it has loaded.
    SceneLoadingOptions towers;
    towers.sceneName = TowerScreensSceneName;
    towers.loadImportance = 5;
    loader.scenesToLoad.push_back(towers);
    ListDMSLobbyScenes(loader);
    SceneLoadingOptions wagering;
    wagering.sceneName = PvPWageringScreensSceneName;
    wagering.featureGateIdentifier = PVPWageringManager::FeatureName;
    wagering.loadImportance = 5;
    wagering.lazyLoadViewModels = {PVPWageringDialogViewModel::StaticType().Name(),
                                   SelectBuddyPVPWageringViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(wagering);
    SceneLoadingOptions wageringLobby;
    wageringLobby.sceneName = PvPWageringLobbySceneName;
    wageringLobby.featureGateIdentifier = PVPWageringManager::FeatureName;
    wageringLobby.loadImportance = 5;
    loader.scenesToLoad.push_back(wageringLobby);
    WageringSceneListed() = true;
}

void AddCompetitionMenuCells(Engine::World& world, MainMenuViewModel& menu) {
    AddMenuCell<DailyTournamentCellViewModel>(world, menu, "DailyTournamentCell");
    AddMenuCell<TournamentLobbyMainMenuCellViewModel>(world, menu, "TournamentLobbyCell");
    AddMenuCell<DMSLobbyMainMenuCellViewModel>(world, menu, "DMSLobbyCell");
    // The towers' cells beside the ladder's: one per tower the player has played (in progress or expired).
    Engine::GameObject* list = nullptr;
    for (Engine::GameObject* child : menu.GetGameObject().Children())
        if (child->Name() == MainMenuFeatureCellsName) list = child;
    auto& towers = world.CreateObject("DMSCells", list ? list : &menu.GetGameObject());
    towers.AddComponent<Engine::UI::RectTransform>();
    towers.AddComponent<MainMenuPositionSetter>().featureName = DMSLobbyMainMenuCellViewModel::FeatureName;
    auto& binding = towers.AddComponent<KivoGUI::CollectionBinding>();
    binding.propertyName = "YourActiveDMS";
    binding.itemTemplate = TowerMenuCellTemplate;
    // The wagering button comes once the switch is on and the lobby is open to the player.
    auto& wagering = world.CreateObject("PVPWageringInstantiateIfFeature", &menu.GetGameObject());
    wagering.AddComponent<PVPWageringInstantiateIfFeature>();
}

bool IsTournamentBoardReachable() {
    Engine::World* world = Engine::World::Current();
    return FindLegacyBoard(LegacyBoardKind::Tournament) != nullptr ||
           (world && world->HasScene(TournamentGameboardSceneName));
}

bool IsTowerScreenReachable() {
    Engine::World* world = Engine::World::Current();
    return FindService<DMSTowerViewModel>() != nullptr || (world && world->HasScene(TowerScreensSceneName));
}

bool IsWageringArtReachable() {
    return Duvevoze::Common::CommonServiceFactory::ServiceExists<ICellWageringAssets>() || WageringSceneListed();
}

bool IsTournamentLobbyReachable() {
    Engine::World* world = Engine::World::Current();
    return FindService<TournamentLobbyViewModel>() != nullptr || (world && world->HasScene(TournamentLobbyViewModel::SceneName));
}

}  // namespace Zidavo::Client
