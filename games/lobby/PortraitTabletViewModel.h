#pragma once
// PortraitTabletViewModel: the root of the tablet portrait layout. The
// lobby's four menus (the main menu's games list, the create-game screen, the
// events screen and the settings screen) are not pushed full-screen here but
// shown in the menu panel (MenuOverlayViewModel), lined up with the button
// that opened them:
//
//   tablet.ToggleGamesMenu();     // opens the panel on the main menu
//   tablet.ToggleGamesMenu();     // closes it again
//
// Once a player is signed in and ready the panel opens on the games menu. It
// closes when a game board comes up. While the panel is closed, a push of a
// view that belongs to the tablet layout (a PortraitTabletViewModel among its
// parents) is taken over and shown in the panel instead. While the panel
// transitions the toggles do nothing and pushes go to the stack unchanged.
//
// The push filter and the board handler are the tablet root's while it
// lives: its teardown hands the root view stack's filter back (when it is
// still this one) and ends the handler.
//
// Placed in its scene with the panel and the four anchors set. The events
// screen and the tutorial board come from the ports below, which their
// features register; without them the events menu does nothing and no board
// counts as the tutorial's. Main thread.
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

class MenuOverlayViewModel;

// The events screen, none while it is not loaded.
class ITabletEventsScreen {
public:
    virtual ~ITabletEventsScreen() = default;
    virtual KivoGUI::ViewModel* EventsRewardsView() const = 0;
};

// Tells the tutorial's game board (or a board derived from it) from the others.
class ITabletTutorialBoards {
public:
    virtual ~ITabletTutorialBoards() = default;
    virtual bool IsTutorialGameboard(const KivoGUI::ViewModel& view) const = 0;
};

class PortraitTabletViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PortraitTabletViewModel, KivoGUI::ViewModel)
public:
    // How long a content view stays up after the panel starts closing.
    static constexpr double ContentHideDelaySeconds = 0.35;

    static void Describe(Engine::ClassBuilder<PortraitTabletViewModel>& c);

    // Scene settings: the panel and the place of each menu button.
    Engine::Ref<MenuOverlayViewModel> _menuOverlayViewModel;
    Engine::Ref<Engine::UI::RectTransform> _gamesMenuAnchor;
    Engine::Ref<Engine::UI::RectTransform> _newGameMenuAnchor;
    Engine::Ref<Engine::UI::RectTransform> _eventsMenuAnchor;
    Engine::Ref<Engine::UI::RectTransform> _settingsMenuAnchor;

    // ---- commands ----
    void ToggleGamesMenu();
    void ToggleNewGameMenu();
    void ToggleEventsMenu();
    // Loads the settings screen's scene first and presents it once loaded.
    void ToggleSettingsMenu();
    void CloseMenu();

    // The root view stack's push filter while this root lives: false takes the
    // push over (the view is shown in the panel).
    bool PrepareToPush(KivoGUI::ViewModel* view);

    // The anchor of the menu the panel shows (a taken-over view's own
    // rectangle); none while the panel is closed.
    const Engine::UI::RectTransform* CurrentlyVisibleContentAnchor() const { return _currentlyVisibleContentAnchor.Get(); }
    // Its start step has run (the push filter and the board handler are in).
    bool HasStarted() const { return _started; }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void Toggle(KivoGUI::ViewModel* content, Engine::UI::RectTransform* anchor);
    void Present(KivoGUI::ViewModel* content, Engine::UI::RectTransform* anchor);
    bool IsPanelTransitioning() const;
    Engine::Routine OpenGamesMenuWhenReady();
    Engine::Routine DisableContent(Engine::Ref<KivoGUI::ViewModel> content);

    Engine::Ref<Engine::UI::RectTransform> _currentlyVisibleContentAnchor;
    Duvevoze::Client::Services::DomainEventSubscription _onGameboardPresented;
    bool _started = false;
};

void RegisterTabletLayoutTypes();

}  // namespace Zidavo::Client
