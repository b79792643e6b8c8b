/*
 * Joins the tutorial's managers to the ports that other layers ask for, and builds the tutorial's
 * screens in code. The adapters keep no progress of their own: those for lessons look FtueManager
 * up at each call, and those for prompts forward to NewUserExperienceManager.
 * RegisterTutorialWakeUpSteps puts them in the service registry as the start reaches their steps.
 * RegisterTutorialScenes gives the world the scene's builder, and AddTutorialScenes puts the same
 * scene name on the loader's list, so both are needed for the screens to appear.
 */
#include "app/TutorialWiring.h"
#include "core/registry/PortAnswers.h"

#include <array>
#include <memory>
#include <string>

#include "accounts/screens/LoginPorts.h"
#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/NewGameServices.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/IBonusRollPrompts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "platform/migration/MigrationPorts.h"
#include "tutorial/TutorialTypes.h"
#include "tutorial/highlight/HighlightTargets.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/layout/SortingLayerManager.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::ScreenTrigger;
using Nux = NewUserExperienceManager;

namespace {

// Gives a pointer that is null while no such service is registered; callers test it before use and
// look it up again next time instead of keeping it.
template <class T>
T* TutorialFind() {
    return CommonServiceFactory::FindService<T>();
}

// What the lessons announce while there is no manager: nothing.
class Silent : public INotifyPropertyChanged {
public:
    // Handlers are really connected, so a listener gets a subscription it can hold and drop as
    // usual, but nothing in this class raises the signal.
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override { return _signal.Connect(std::move(handler)); }
    int SubscribeOnPropertyChanged(Handler handler) override { return _signal.Subscribe(std::move(handler)); }
    void UnsubscribeOnPropertyChanged(int id) override { _signal.Unsubscribe(id); }

private:
    PropertyChangedSignal _signal;
};

// The lobby's and the new-game screen's lessons.
class Lessons : public IMenuLessons {
public:
    void CheckFtue(ScreenTrigger trigger, bool force) override {
        if (auto* lessons = TutorialFind<FtueManager>()) lessons->CheckFtue(trigger, force);
    }
    bool IsLessonComplete(ScreenTrigger trigger, bool force) const override {
        auto* lessons = TutorialFind<FtueManager>();
        // Without a manager a lesson counts as complete, so a caller that waits for it is not held
        // up by a lesson nothing could show.
        return !lessons || lessons->IsLessonComplete(trigger, force);
    }
    // Which object is returned is settled at the call: handlers connected to _none are not carried
    // over to a manager registered later. An id from SubscribeOnPropertyChanged belongs to the
    // object that gave it, so unsubscribe on that same object.
    INotifyPropertyChanged& Notifier() override {
        if (auto* lessons = TutorialFind<FtueManager>()) return *lessons;
        return _none;
    }

private:
    Silent _none;
};

class MenuPrompts : public IMenuNewUserExperience {
public:
    bool IsStartNewGameNUXReady() const override { return Nux::IsStartNewGameNUXReady(); }
    bool HasFinishedNewGameNUX() const override { return Nux::HasFinishedNewGameNUX(); }
    void SetIsTutorial(bool value) override { Nux::SetIsTutorial(value); }
    void StartNewGameNUX() override { Nux::StartNewGameNUX(); }
    void CompleteNewGameNUX(bool popView) override { Nux::CompleteNewGameNUX(popView); }
    void HideIfViewNotActive(const KivoGUI::ViewModel& screen) override { Nux::HideIfViewNotActive(screen); }
};

class NewGamePrompts : public INewGameNewUserExperience {
public:
    bool HasFinishedFindaBuddyNUX() const override { return Nux::HasFinishedFindaBuddyNUX(); }
    void CompleteFindaBuddyNUX(bool popView) override { Nux::CompleteFindaBuddyNUX(popView); }
    void StartFindaBuddyNUX() override { Nux::StartFindaBuddyNUX(); }
    void HideIfViewNotActive(const KivoGUI::ViewModel& screen) override { Nux::HideIfViewNotActive(screen); }
};

class LoginPrompts : public ILoginNewUserPrompts {
public:
    bool IsTutorial() const override { return Nux::IsTutorial(); }
    void SetIsTutorial(bool isTutorial) override { Nux::SetIsTutorial(isTutorial); }
    void StartNewGameNUX() override { Nux::StartNewGameNUX(); }
    // The login screen hands the stack back to the main menu.
    void HideIfViewNotActive() override {
        auto* views = TutorialFind<KivoGUI::Views>();
        // This port names no screen, so the main menu is passed as the one to compare with. If the
        // views are not registered, or hold no main menu yet, nothing is hidden.
        if (KivoGUI::ViewModel* menu = views ? views->MainMenu() : nullptr) Nux::HideIfViewNotActive(*menu);
    }
};

// Reads and sets the same flag in NewUserExperienceManager as LoginPrompts does and as MenuPrompts
// sets, so a change made through one port is seen through the others.
class TutorialState : public ITutorialState {
public:
    bool IsTutorial() const override { return Nux::IsTutorial(); }
    void SetIsTutorial(bool value) override { Nux::SetIsTutorial(value); }
};

DICE_ANSWERS(TutorialState, SetIsTutorial);  // the board's help opens the tutorial board

class PvpBoardLessons : public IPvpBoardFtue {
public:
    void CheckPvPGameboardFtue() override {
        if (auto* lessons = TutorialFind<FtueManager>()) lessons->CheckFtue(ScreenTrigger::PvPGameboard, false);
    }
};

// The target comes from the live manager and is null without one, so callers must be ready for no
// rectangle.
class Highlights : public INewUserHighlights {
public:
    Engine::UI::RectTransform* HighlightTarget(const std::string& tag) override {
        auto* manager = Nux::Instance();
        return manager ? manager->GetHighlightTargetTransform(tag) : nullptr;
    }
};

class BonusRollPrompts : public IBonusRollPrompts {
public:
    void StartBonusRollNUX() override { Nux::StartBonusRollNUX(); }
    void StartPostBonusRollNUX() override { Nux::StartPostBonusRollNUX(); }
};

class MigratedProgress : public Talvion::IMigratedTutorialProgress {
public:
    void CompleteLesson(const Duvevoze::Common::FtueLessonModel& lesson) override {
        if (auto* lessons = TutorialFind<FtueManager>()) lessons->CompleteLesson(lesson);
    }
    void SetAllNuxComplete() override { Nux::SetAllNuxComplete(); }
};

// The rectangle goes on first, so it is already on the object when T is added;
// RegisterTutorialScenes relies on it being there when it reads the overlay's rectangle back.
template <class T>
T& AddTutorialScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    return object.AddComponent<T>();
}

// Returns the rectangle, not the object, since most callers size or reference it next; further
// components are added through GetGameObject().
Engine::UI::RectTransform& AddTutorialRect(Engine::GameObject& parent, const char* name) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    return object.AddComponent<Engine::UI::RectTransform>();
}

// One slide of a lesson: its title, text and picture (see-through until the
// picture is in), an item of the lesson's carousel.
constexpr const char* LessonSlideTemplate = "FtueSlide";
// One size serves the slide, the strip, the grid's cell and the focus target, so a slide on show
// fills the target exactly. Three slides take 3 x 1080 = 3240 units of cells, of which the target
// covers 1080.
constexpr Engine::Vec2 LessonSlideSize{1080.0f, 1920.0f};

void RegisterLessonSlideTemplate(Engine::World& world) {
    world.RegisterTemplate(LessonSlideTemplate, [](Engine::GameObject& cell) {
        cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(LessonSlideSize);
        cell.AddComponent<FtueSlideViewModel>();
        cell.AddComponent<MarqueeItem>();
        // The world is taken from the cell, so the stored template captures nothing and does not
        // depend on the enclosing function's reference.
        Engine::World& world = cell.GetWorld();
        KivoGUI::AddBoundText(world, cell, "Title");
        KivoGUI::AddBoundText(world, cell, "Description");
        KivoGUI::AddBoundImage(world, cell, "SlideImage").GetGameObject().AddComponent<KivoGUI::ColorBinding>().propertyName =
            "ImageColor";
    });
}

// The lesson screen's carousel: the slides of "FtueSlides" side by side in
// one row, the slide on show brought onto the middle of the screen.
void AddLessonCarousel(FtueMenuViewModel& lesson) {
    auto& slides = AddTutorialRect(lesson.GetGameObject(), "Slides");
    slides.SetSizeDelta(LessonSlideSize);
    auto& cells = AddTutorialRect(slides.GetGameObject(), "SlideCells");
    cells.SetSizeDelta(LessonSlideSize);
    auto& grid = cells.GetGameObject().AddComponent<Engine::UI::GridLayoutGroup>();
    grid.cellSize = LessonSlideSize;
    // One fixed row makes the grid grow sideways: five slides become one row of five columns.
    grid.constraint = Engine::UI::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    auto& list = cells.GetGameObject().AddComponent<KivoGUI::CollectionBinding>();
    list.propertyName = "FtueSlides";
    // The template is found by this name, so RegisterLessonSlideTemplate has to run before the
    // list makes its first slide.
    list.itemTemplate = LessonSlideTemplate;
    // The focus target sits beside the cells and not among them: as a child of the grid it would
    // be laid out like one more slide and move with the row.
    auto& middle = AddTutorialRect(slides.GetGameObject(), "FocusTarget");
    middle.SetSizeDelta(LessonSlideSize);
    auto& marquee = slides.GetGameObject().AddComponent<Marquee>();
    marquee._contentRoot = Engine::Ref<Engine::UI::GridLayoutGroup>(&grid);
    marquee._focusTarget = Engine::Ref<Engine::UI::RectTransform>(&middle);
    // The slides are the screen's size: the grid keeps it.
    marquee._obeyGridSizing = true;
    lesson._marqueeScrollRect = Engine::Ref<Marquee>(&marquee);
}

// A highlight target's own canvas, which the overlay lifts above the shade:
// at rest it keeps to its screen's layer and order, so it draws and takes
// taps as before.
void GiveHighlightTargetACanvas(Engine::GameObject& target) {
    // A target that already has a canvas is left as it is, which also makes a second call on the
    // same object harmless.
    if (target.GetComponent<Engine::UI::Canvas>()) return;
    target.AddComponent<Engine::UI::Canvas>();
    // The raycaster goes with the canvas, so that taps on the target are still picked up once its
    // graphics belong to a canvas of their own.
    target.AddComponent<Engine::UI::GraphicRaycaster>();
    target.AddComponent<CanvasSortingOrder>();
}

// The buttons the new-user prompts point at: the main menu's new-game control
// and the create-game screen's find-a-buddy choice, named once their scenes are in.
void NameHighlightTargetsOnceLoaded() {
    // The routine is tried again while it returns false and ends when it returns true, so it may
    // be started before the scenes are in.
    Duvevoze::Common::ApplicationRoutines::Start([]() {
        Engine::World* world = Engine::World::Current();
        if (!world) return false;
        // The names "NewGame" and "FindABuddy" are also the tags given to the overlay's
        // BringObjectToFront parts in RegisterTutorialScenes; keep the two places in step.
        Engine::GameObject* newGame = world->FindObject("NewGame");
        auto* create = TutorialFind<CreateGameViewModel>();
        // Both screens must be there before anything is changed. If "NewGame" is in but the
        // create-game screen is not, this try leaves the button untouched and a later one does all
        // the work.
        if (!newGame || !create) return false;
        if (!newGame->GetComponent<NewUserExperienceHighlightTarget>()) newGame->AddComponent<NewUserExperienceHighlightTarget>();
        GiveHighlightTargetACanvas(*newGame);
        Engine::GameObject& screen = create->GetGameObject();
        // The choice is made only when the screen has no child of that name; one that exists is
        // taken as it stands, with nothing added to it.
        if (!screen.Find("FindABuddy")) {
            auto& button = AddTutorialRect(screen, "FindABuddy");
            button.GetGameObject().AddComponent<NewUserExperienceHighlightTarget>();
            GiveHighlightTargetACanvas(button.GetGameObject());
        }
        return true;
    });
}

}  // namespace

// Only the types are registered during this call; the two lambdas run later, when the start
// reaches their steps. RegisterWakeUpSteps takes a provider on DiskCacheSuffix as the sign that
// its work is done, so calling this function alone beforehand would make it return early.
void RegisterTutorialWakeUpSteps() {
    // The managers are found by name among the registered singletons of step 24.
    RegisterTutorialTypes();
    // The account's migration (step 9) marks the prompts finished: its port is
    // there before that step.
    WakeUpProviders::Provide(WakeUpStep::DiskCacheSuffix, [](Bootstrap&) {
        CommonServiceFactory::Register<Talvion::IMigratedTutorialProgress>(std::make_shared<MigratedProgress>());
    });
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // Each adapter is registered under its interface, so the layers that ask need not know
        // this one. As the adapters look for their managers only when called, they do not depend
        // on the managers being made first within the step.
        CommonServiceFactory::Register<IMenuLessons>(std::make_shared<Lessons>());
        CommonServiceFactory::Register<IMenuNewUserExperience>(std::make_shared<MenuPrompts>());
        CommonServiceFactory::Register<INewGameNewUserExperience>(std::make_shared<NewGamePrompts>());
        CommonServiceFactory::Register<ILoginNewUserPrompts>(std::make_shared<LoginPrompts>());
        CommonServiceFactory::Register<ITutorialState>(std::make_shared<TutorialState>());
        CommonServiceFactory::Register<IPvpBoardFtue>(std::make_shared<PvpBoardLessons>());
        CommonServiceFactory::Register<INewUserHighlights>(std::make_shared<Highlights>());
        CommonServiceFactory::Register<IBonusRollPrompts>(std::make_shared<BonusRollPrompts>());
        // The back key waits while the new-user overlay is up.
        KivoGUI::RootViewStack::Environment().IsBackBlockedByOverlay = [] {
            auto* manager = Nux::Instance();
            // Back is held only when all three parts are true. No manager, a hidden overlay, or a
            // prompt that allows the hardware back key each let it through; the answer is worked
            // out anew at each call.
            return manager && manager->IsVisible() && !Nux::AllowHardwareBack();
        };
        NameHighlightTargetsOnceLoaded();
    });
}

void RegisterTutorialScenes(Engine::World& world) {
    RegisterLessonSlideTemplate(world);
    // The builder runs when the scene is loaded, not here. The slide template is registered
    // outside it, so loading the scene again does not register the template again.
    world.RegisterScene(TutorialSceneName, [](Engine::Scene& scene) {
        // The lesson screen, off screen until the lessons manager pushes it.
        auto& lesson = AddTutorialScreen<FtueMenuViewModel>(scene, "FtueMenu");
        AddLessonCarousel(lesson);
        // The new-user overlay over every screen, with its two shades.
        auto& overlay = AddTutorialScreen<NewUserExperienceOverlayViewModel>(scene, "NewUserExperienceOverlay");
        // Needs no null test: AddTutorialScreen has just put the rectangle on this object.
        auto* area = overlay.GetGameObject().GetComponent<Engine::UI::RectTransform>();
        area->SetSizeDelta({1080.0f, 1920.0f});
        // The overlay's own rectangle serves as the whole area to shade, while the upper and lower
        // shades are children of it.
        overlay._totalShadeArea = Engine::Ref<Engine::UI::RectTransform>(area);
        overlay._upperShade = Engine::Ref<Engine::UI::RectTransform>(&AddTutorialRect(overlay.GetGameObject(), "UpperShade"));
        overlay._lowerShade = Engine::Ref<Engine::UI::RectTransform>(&AddTutorialRect(overlay.GetGameObject(), "LowerShade"));
        // While the overlay is up, the element each prompt points at is drawn above its shades.
        for (const char* tag : {"NewGame", "FindABuddy"})
            AddTutorialRect(overlay.GetGameObject(), (std::string(tag) + "InFront").c_str())
                .GetGameObject()
                .AddComponent<BringObjectToFront>()
                .highlightTag = tag;
        // The tutorial board's highlighter with its eight panels.
        auto& highlighterObject = scene.CreateObject("Highlighter");
        highlighterObject.AddComponent<Engine::UI::RectTransform>();
        std::array<Engine::Ref<Engine::UI::RectTransform>, HighlighterViewModel::PanelCount> panels;
        for (int i = 0; i < HighlighterViewModel::PanelCount; ++i) {
            // The index gives both the name and the place in the array: "Panel0" is panels[0], and
            // so on up to PanelCount - 1. Keep that order, as the view model receives the panels
            // by position alone.
            auto& panel = AddTutorialRect(highlighterObject, ("Panel" + std::to_string(i)).c_str());
            panel.GetGameObject().AddComponent<Engine::UI::Image>();
            panels[static_cast<std::size_t>(i)] = Engine::Ref<Engine::UI::RectTransform>(&panel);
        }
        highlighterObject.AddComponent<HighlighterViewModel>()._panels = panels;
        // The casts give both entries one type, which the braced list needs. OnLoaded goes out
        // while the two screens are still active, as a message to an inactive object may not be
        // delivered; they are switched off only afterwards. A screen without a handler for it is
        // no error.
        for (KivoGUI::ViewModel* screen : {static_cast<KivoGUI::ViewModel*>(&lesson), static_cast<KivoGUI::ViewModel*>(&overlay)})
            screen->GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        lesson.GetGameObject().SetActive(false);
        overlay.GetGameObject().SetActive(false);
    });
}

void AddTutorialScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = TutorialSceneName;
    // The list takes a copy, so the local may go. Only the name is set; the load importance keeps
    // its default, unlike the vanity overlays, which ask for 0.
    loader.scenesToLoad.push_back(scene);
}

}  // namespace Zidavo::Client
