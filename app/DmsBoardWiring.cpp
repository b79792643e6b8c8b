#include "app/DmsBoardWiring.h"

#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/TowersManager.h"
#include "competition/towers/skins/TowerSkins.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "progress/awards/AwardsManager.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/legacy/DMSBoardPorts.h"
#include "gameplay/legacy/DMSGameBoardViewModel.h"
#include "gameplay/legacy/DMSGameboardScene.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/Registry.h"
#include "games/store/GamesManager.h"
#include "records/events/LessonRecords.h"
#include "tutorial/highlight/HighlightTargets.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

DMSGameBoardViewModel* DmsBoard() { return dynamic_cast<DMSGameBoardViewModel*>(FindLegacyBoard(LegacyBoardKind::Dms)); }

DMSGameBoardViewModel* LoadedDmsBoard() {
    if (DMSGameBoardViewModel* board = DmsBoard()) return board;
    // Not loaded yet: the board's scene comes in when it is first asked for.
    Engine::World* world = Engine::World::Current();
    if (!world || !world->HasScene(DMSGameboardSceneName)) return nullptr;
    world->LoadScene(DMSGameboardSceneName, Engine::LoadSceneMode::Additive);
    return DmsBoard();
}

// The tower's overlay before and after a challenge, for the board.
class PrePostBoardOverlay final : public IDmsBoardOverlay {
public:
    void SetPreGameData(const std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>& game,
                        const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower, bool isFreshStart) override {
        auto* overlay = FindService<DMSPrePostViewModel>();
        if (!overlay) return;
        using State = DMSPrePostViewModel::DisplayState;
        overlay->SetData(DMSPrePostViewModel::DataAtPosition(isFreshStart ? State::None : State::Pre, tower, game));
    }
    void ShowPreGame() override {
        auto* overlay = FindService<DMSPrePostViewModel>();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        // The tower screen may have shown it over the board already: once.
        if (!overlay || !stack || stack->IsViewInStack(overlay) || overlay->IsTransitioning()) return;
        if (overlay->GetDisplayState() != DMSPrePostViewModel::DisplayState::Pre) return;
        stack->Push(overlay, /*isIsolated=*/true, /*allowBack=*/false);
    }
    std::optional<std::string> StreakText() const override {
        const auto* overlay = FindService<DMSPrePostViewModel>();
        if (!overlay || !overlay->Data()) return std::nullopt;
        return overlay->StreakText();
    }
    Engine::Value StreakPrizeBannerTexture() const override {
        const auto* overlay = FindService<DMSPrePostViewModel>();
        return overlay && overlay->Data() ? overlay->StreakPrizeBannerTexture() : Engine::Value{};
    }
};

// The tower's skin for its board: the colours of the tower's skin, and the
// background of the master the player stands at.
class TowerBoardSkin final : public IDmsBoardSkin {
public:
    DmsBoardSkin SkinOf(const Duvevoze::Zidavo::Common::TowerInfoModel& model) override {
        using DiceMasters::TowerSkinColorSettings;
        DmsBoardSkin skin;
        skin.BlurColor = TowerSkinColorSettings::DefaultEndGameBlurTintColor;
        skin.DifficultyContainerBackgroundColor = TowerSkinColorSettings::DefaultDifficultyContainerBackgroundColor;
        const auto* towers = FindService<TowersManager>();
        const auto tower = towers && model.Tower ? towers->FindTower(model.Tower->Id.value_or("")) : nullptr;
        if (!tower) return skin;
        if (const auto colors = TowerSkinColorSettings::Get(tower)) {
            skin.BlurColor = colors->EndGameBlurTintColor;
            skin.DifficultyContainerBackgroundColor = colors->DifficultyContainerBackgroundColor;
        }
        DiceMasters::TowerMasterImages master;
        master.SetTower(tower);
        skin.MasterBackgroundTexture = DMSMasterCellViewModel::GradientSprite(master.MasterBottomColor(), master.MasterTopColor());
        return skin;
    }
};

// The board's lessons: the first-use manager's and the lesson screens'.
class TutorialBoardLessons final : public IDmsBoardLessons {
public:
    // The board's first roll ends its prompt and closes the overlay with it.
    void CompleteBoardLesson() override { NewUserExperienceManager::CompleteDMSGameboardNUX(true); }
    void CheckBoardLessons() override {
        if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::DMSGameboard, false);
    }
    void StartFreshStartLesson() override { NewUserExperienceManager::StartDMSGameboardFreshStartNUX(); }
    void CompleteFreshStartLesson() override { NewUserExperienceManager::CompleteDMSGameboardFreshStartNUX(); }
};

// The awards a tower turn completed, to the awards manager.
class ManagerBoardAwards final : public IDmsBoardAwards {
public:
    void HandleTurnAwards(const std::vector<std::shared_ptr<Duvevoze::Common::AchievementWithProgress>>& completed) override {
        auto* awards = FindService<AwardsManager>();
        if (!awards) return;
        // Rewards without an achievement: the awards are asked for again all the same.
        if (completed.empty()) return awards->UpdateAwards(true);
        awards->HandleNewCompletedAchievements(completed, nullptr, /*shouldForceUpdate=*/true);
    }
};

// The tutorial's view of the board: the live tower board, when there is one.
class BoardPrompts final : public IDmsGameboardPrompts {
public:
    bool IsTopView() const override {
        DMSGameBoardViewModel* board = DmsBoard();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        return board && stack && stack->Current() == board;
    }
    void TransitionFreshStartNux(bool show) override {
        if (DMSGameBoardViewModel* board = DmsBoard()) board->TransitionFreshStartNux(show);
    }
};

// The tower screen's road to a board: the tower's legacy board while the
// client plays on the legacy board, the new board through the games manager otherwise.
DMSTowerViewModel::OpenedOn OpenTowerGameOnBoard(const DMSTowerViewModel::GamePtr& game, const DMSTowerViewModel::TowerPtr& tower,
                                                 bool pushView, bool isFreshStart) {
    using OpenedOn = DMSTowerViewModel::OpenedOn;
    auto* games = FindService<GamesManager>();
    if (!games) return OpenedOn::Nowhere;
    if (games->CurrentGameBoardMode() == GamesManager::GameboardMode::legacyGameboard)
        return ShowOnDmsBoard(game, tower, isFreshStart, pushView) ? OpenedOn::TowerBoard : OpenedOn::Nowhere;
    return games->TryToOpenGame(game, tower) ? OpenedOn::GameBoard : OpenedOn::Nowhere;
}

}  // namespace

void RegisterDmsBoardWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<IDmsBoardOverlay>())
            CommonServiceFactory::Register<IDmsBoardOverlay>(std::make_shared<PrePostBoardOverlay>());
        if (!CommonServiceFactory::ServiceExists<IDmsBoardLessons>())
            CommonServiceFactory::Register<IDmsBoardLessons>(std::make_shared<TutorialBoardLessons>());
        if (!CommonServiceFactory::ServiceExists<IDmsBoardSkin>())
            CommonServiceFactory::Register<IDmsBoardSkin>(std::make_shared<TowerBoardSkin>());
        if (!CommonServiceFactory::ServiceExists<IDmsBoardAwards>())
            CommonServiceFactory::Register<IDmsBoardAwards>(std::make_shared<ManagerBoardAwards>());
        if (!CommonServiceFactory::ServiceExists<IDmsGameboardPrompts>())
            CommonServiceFactory::Register<IDmsGameboardPrompts>(std::make_shared<BoardPrompts>());
        DMSTowerViewModel::SetGameOpener(OpenTowerGameOnBoard);
    });
}

void RegisterDmsBoardScene(Engine::World& world) {
    world.RegisterScene(DMSGameboardSceneName, [](Engine::Scene& scene) {
        Engine::GameObject& board = BuildDMSGameboard(scene.GetWorld());
        // The first tower board's prompt points at the Roll button.
        auto& roll = scene.GetWorld().CreateObject("DMSRollButton", &board);
        auto& rect = roll.AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta({300, 150});
        rect.SetAnchoredPosition({0, -950});
        roll.AddComponent<NewUserExperienceHighlightTarget>();
        // The board's copy of the tower screen, showing the board's tower; it
        // stays out of `Views` (the standard screen is the openers'). [dc:dms-tower-copy-not-in-views]
        auto& copyObject = scene.GetWorld().CreateObject("DMSTowerCopy", &board);
        copyObject.AddComponent<Engine::UI::RectTransform>();
        auto& copy = copyObject.AddComponent<DMSTowerViewModel>();
        copy.SetIsStandardView(false);
        copy.OnLoaded();
    });
}

bool ShowOnDmsBoard(const std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>& game,
                    const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower, bool isFreshStart, bool show) {
    DMSGameBoardViewModel* board = LoadedDmsBoard();
    if (!board || !game || !tower) return false;
    board->SetDMSGame(game, tower, /*isInitialState=*/true, isFreshStart);
    if (!show) return true;
    // Not on the stack twice: a fresh start on the board shown puts it on top again.
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Remove(board, /*segueRemovedView=*/false);
    board->Show(/*ignoreOngoingTransition=*/false);
    // The board's segue completion reaches the view models of the board's own
    // object only: its tower copy takes the board's "GameboardTower" now.
    for (auto* copy : board->GetGameObject().GetComponentsInChildren<DMSTowerViewModel>(true))
        if (!copy->IsStandardView() && copy->GetGameObject().ActiveInHierarchy()) copy->HandleSegueComplete();
    return true;
}

bool IsDmsBoardReachable() {
    Engine::World* world = Engine::World::Current();
    return DmsBoard() != nullptr || (world && world->HasScene(DMSGameboardSceneName));
}

}  // namespace Zidavo::Client
