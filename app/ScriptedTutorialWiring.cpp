/*
 * Connects the scripted tutorial to the client by providing default services for the menu, the
 * tablet layout and the new board's script, and by registering and listing the tutorial scenes.
 * Services are registered when the Singletons wake-up step runs, not when the function here is
 * called. Registration and listing are separate steps that meet through the scene names, so a
 * scene needs the same name in both.
 */
#include "app/ScriptedTutorialWiring.h"

#include <memory>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "tutorial/scripted/NewTutorialCreation.h"
#include "tutorial/scripted/TutorialBoardScenes.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "tutorial/scripted/TutorialViewModel.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

// The main menu's tutorial link: the tutorial again, for a signed-in player too.
class MenuTutorialBoard final : public IMenuTutorialBoard {
public:
    void ShowTutorial() override
    {
        // The board is only available once its scene is ready, so showing it and marking the
        // tutorial as running both wait for the callback. If no board arrives, this method leaves
        // the running flag untouched.
        LoadTutorialBoardScene([](TutorialGameboardViewModel& board) {
            board.Show(false);
            SetTutorialRunning(true);
        });
    }
};

class TabletTutorialBoards final : public ITabletTutorialBoards {
public:
    bool IsTutorialGameboard(const KivoGUI::ViewModel& view) const override
    {
        // Tests the run-time type, so a class derived from TutorialGameboardViewModel counts as
        // well. The pointer form of the cast gives null for other views instead of throwing.
        return dynamic_cast<const TutorialGameboardViewModel*>(&view) != nullptr;
    }
};

}  // namespace

void RegisterScriptedTutorialWakeUpSteps()
{
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // Each service is only a default: one registered earlier stays in place, and each check
        // stands apart from the others.
        if (!CommonServiceFactory::ServiceExists<IMenuTutorialBoard>())
            CommonServiceFactory::Register<IMenuTutorialBoard>(std::make_shared<MenuTutorialBoard>());
        if (!CommonServiceFactory::ServiceExists<ITabletTutorialBoards>())
            CommonServiceFactory::Register<ITabletTutorialBoards>(std::make_shared<TabletTutorialBoards>());
        // The new board's seven-turn script: the tutorial on the new board runs it.
        if (!CommonServiceFactory::ServiceExists<INewTutorialScript>())
            CommonServiceFactory::Register<INewTutorialScript>(std::make_shared<NewTutorialScript>());
    });
}

void RegisterScriptedTutorialScenes(Engine::World& world)
{
    RegisterTutorialBoardScenes(world);
    world.RegisterScene(TutorialEntrySceneName, [](Engine::Scene& scene) {
        auto& entry = scene.CreateObject("TutorialEntry");
        entry.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
        entry.AddComponent<TutorialViewModel>();
    });
}

void ListScriptedTutorialScenes(SceneLoader& loader)
{
    SceneLoadingOptions legacy;
    legacy.sceneName = TutorialGameboardSceneName;
    legacy.lazyLoadViewModels = {TutorialGameboardViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(legacy);
    SceneLoadingOptions newBoard;
    newBoard.sceneName = TutorialNewGameboardSceneName;
    newBoard.lazyLoadViewModels = {TutorialNewGameboardViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(newBoard);
    // Unlike the two boards, the entry scene names no view model to load on demand; its load
    // importance places it instead.
    SceneLoadingOptions entry;
    entry.sceneName = TutorialEntrySceneName;
    entry.loadImportance = 0;  // with the main scenes
    loader.scenesToLoad.push_back(entry);
}

bool IsTutorialBoardSceneListed()
{
    // Checked first because GetService is used below as if the loader were there. Without a loader
    // the answer is simply false.
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    for (const auto& scene : CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad())
        if (scene.sceneName == TutorialGameboardSceneName) return true;
    return false;
}

}  // namespace Zidavo::Client
