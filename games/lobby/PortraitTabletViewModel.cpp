/*
 * Shows menus one at a time in a panel and tracks the open one by its anchor, the rectangle of the
 * button it belongs to. The toggle commands find a view, and Toggle then either closes the panel
 * or hands the view to Present. Pushes on the root view stack come in through a filter that
 * OnFirstFrame installs, and PrepareToPush decides whether the panel takes them. CloseMenu is the
 * shared way out: it starts the delayed hiding of the content, clears the stack and forgets the
 * anchor.
 */
#include "games/lobby/PortraitTabletViewModel.h"

#include "accounts/PlayerReadiness.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/GameboardEvents.h"
#include "games/lobby/ApplicationRootPages.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "services/accounts/UserService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

template <class T>
T* TabletPort() {
    // Looked up at each use and not cached; callers test for null, so a missing service makes
    // their step do nothing.
    return CommonServiceFactory::FindService<T>();
}

KivoGUI::ViewModel* MainMenu() {
    auto* views = TabletPort<KivoGUI::Views>();
    return views ? views->MainMenu() : nullptr;
}

bool IsSignedIn() {
    auto* users = TabletPort<UserService>();
    // Without a user service the player counts as signed out, and CloseMenu then skips its pop to
    // the main menu.
    return users && users->IsLoggedIn();
}

bool IsTutorialGameboard(const KivoGUI::ViewModel& view) {
    auto* boards = TabletPort<ITabletTutorialBoards>();
    return boards && boards->IsTutorialGameboard(view);
}

// A view belongs to the tablet layout when a tablet root is among its parents.
bool IsInTabletLayout(const KivoGUI::ViewModel& view) {
    // The walk starts at the parent, so a tablet root on the view's own object does not count.
    for (const Engine::GameObject* g = view.GetGameObject().Parent(); g; g = g->Parent())
        if (g->GetComponent<PortraitTabletViewModel>()) return true;
    return false;
}

// The root view stack's push filter; it knows its tablet root, so that the
// root's teardown removes only its own filter.
struct TabletPushFilter {
    // Once Self is empty the filter lets pushes through. Owner is only compared as an address and
    // never dereferenced.
    Engine::Ref<PortraitTabletViewModel> Self;
    const PortraitTabletViewModel* Owner = nullptr;
    bool operator()(KivoGUI::ViewModel* view) const { return !Self || Self->PrepareToPush(view); }
};

}  // namespace

void PortraitTabletViewModel::Describe(Engine::ClassBuilder<PortraitTabletViewModel>& c) {
    c.Method("ToggleGamesMenu", &PortraitTabletViewModel::ToggleGamesMenu)
        .Method("ToggleNewGameMenu", &PortraitTabletViewModel::ToggleNewGameMenu)
        .Method("ToggleEventsMenu", &PortraitTabletViewModel::ToggleEventsMenu)
        .Method("ToggleSettingsMenu", &PortraitTabletViewModel::ToggleSettingsMenu)
        .Method("CloseMenu", &PortraitTabletViewModel::CloseMenu);
}

void PortraitTabletViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    StartRoutine(OpenGamesMenuWhenReady());
    const Engine::Ref<PortraitTabletViewModel> self(this);
    _onGameboardPresented = DomainEvents::Subscribe<GameboardPresentedEvent>([self](const GameboardPresentedEvent&) {
        if (self) self->CloseMenu();
    });
    // The stack has a single filter slot: this assignment replaces whatever filter was there.
    if (auto* stack = TabletPort<KivoGUI::RootViewStack>()) stack->PrepareToPush = TabletPushFilter{self, this};
    _started = true;
}

void PortraitTabletViewModel::OnTeardown() {
    if (auto* stack = TabletPort<KivoGUI::RootViewStack>()) {
        // target() gives null when the slot is empty or holds another kind of callable. If a
        // second tablet root has installed its filter since, Owner differs and that filter stays
        // in place.
        const auto* filter = stack->PrepareToPush.target<TabletPushFilter>();
        if (filter && filter->Owner == this) stack->PrepareToPush = nullptr;
    }
    _onGameboardPresented = {};
    ViewModel::OnTeardown();
}

Engine::Routine PortraitTabletViewModel::OpenGamesMenuWhenReady() {
    // The main menu is waited for as well: presenting none would leave the panel empty. [dc:tablet-waits-for-main-menu]
    auto ready = Engine::WaitUntil([] { return PlayerReadyToPlay() && MainMenu() != nullptr; });
    co_await ready;
    _currentlyVisibleContentAnchor = _gamesMenuAnchor;
    MenuOverlayViewModel* panel = _menuOverlayViewModel.Get();
    if (panel && _gamesMenuAnchor) panel->PresentContent(*MainMenu(), *_gamesMenuAnchor);
}

// False without a panel as well, so callers that need the panel test for it separately.
bool PortraitTabletViewModel::IsPanelTransitioning() const {
    const MenuOverlayViewModel* panel = _menuOverlayViewModel.Get();
    return panel && panel->IsTransitioning();
}

void PortraitTabletViewModel::Present(KivoGUI::ViewModel* content, Engine::UI::RectTransform* anchor) {
    MenuOverlayViewModel* panel = _menuOverlayViewModel.Get();
    if (!panel || !content || !anchor) return;
    // When the panel refuses the content the old anchor stays, so the next toggle still compares
    // against the menu recorded before.
    if (panel->PresentContent(*content, *anchor)) _currentlyVisibleContentAnchor = anchor;
}

void PortraitTabletViewModel::Toggle(KivoGUI::ViewModel* content, Engine::UI::RectTransform* anchor) {
    if (!_menuOverlayViewModel || IsPanelTransitioning()) return;
    // With the games menu open, the events button has a different anchor and its view goes
    // straight to Present; a second press matches the anchor and closes. The null test matters
    // because the recorded anchor is empty while the panel is closed, and an unset anchor would
    // otherwise match it.
    if (anchor && _currentlyVisibleContentAnchor.Get() == anchor) {
        CloseMenu();
        return;
    }
    Present(content, anchor);
}

void PortraitTabletViewModel::ToggleGamesMenu() { Toggle(MainMenu(), _gamesMenuAnchor.Get()); }

void PortraitTabletViewModel::ToggleNewGameMenu() {
    auto* screens = TabletPort<IMenuScreens>();
    // The view is fetched before Toggle decides, so this call is made even when the press ends up
    // closing the menu.
    Toggle(screens ? screens->CreateGameView() : nullptr, _newGameMenuAnchor.Get());
}

void PortraitTabletViewModel::ToggleEventsMenu() {
    auto* events = TabletPort<ITabletEventsScreen>();
    Toggle(events ? events->EventsRewardsView() : nullptr, _eventsMenuAnchor.Get());
}

void PortraitTabletViewModel::ToggleSettingsMenu() {
    // Repeats the checks of Toggle because the content arrives only after the load; tested first,
    // a closing press loads no scene.
    if (!_menuOverlayViewModel || IsPanelTransitioning()) return;
    if (_settingsMenuAnchor && _currentlyVisibleContentAnchor.Get() == _settingsMenuAnchor.Get()) {
        CloseMenu();
        return;
    }
    // The scene and the name the lobby header opens the settings screen by.
    auto* loader = TabletPort<SceneLoader>();
    if (!loader) return;
    const Engine::Ref<PortraitTabletViewModel> self(this);
    loader->LoadSceneForViewModel(HeaderViewModel::SettingsViewModelName, [self](Engine::Component& settings) {
        // Runs when the load is done, by which time this root may be gone. A component that is not
        // a view model casts to null, which Present ignores.
        if (self) self->Present(dynamic_cast<KivoGUI::ViewModel*>(&settings), self->_settingsMenuAnchor.Get());
    });
}

bool PortraitTabletViewModel::PrepareToPush(KivoGUI::ViewModel* view) {
    // True leaves the push to the stack. Only a view of the tablet layout that arrives while the
    // panel is closed and at rest goes further.
    MenuOverlayViewModel* panel = _menuOverlayViewModel.Get();
    if (view == nullptr || panel == nullptr || panel->IsShown() || panel->IsTransitioning() || !IsInTabletLayout(*view))
        return true;
    // The view's own rectangle: no menu button counts as open, so the next
    // toggle of any of them presents its menu.
    _currentlyVisibleContentAnchor = view->GetComponent<Engine::UI::RectTransform>();
    // The panel lines up with the games button here, although the anchor recorded above is the
    // view's own.
    if (_gamesMenuAnchor) panel->PresentContent(*view, *_gamesMenuAnchor);
    return false;
}

void PortraitTabletViewModel::CloseMenu() {
    MenuOverlayViewModel* panel = _menuOverlayViewModel.Get();
    // Makes a second close harmless, for instance when a board comes up while no menu is open.
    if (!panel || !panel->IsShown()) return;
    auto* stack = TabletPort<KivoGUI::RootViewStack>();
    if (stack) {
        KivoGUI::ViewModel* mainMenu = MainMenu();
        if (mainMenu && stack->Current() != mainMenu && IsSignedIn()) stack->Pop(mainMenu);
        // The top view has to be picked up before the stack is cleared below. Its hiding runs on
        // as a separate routine while the panel moves out.
        if (KivoGUI::ViewModel* top = stack->Current()) StartRoutine(DisableContent(Engine::Ref<KivoGUI::ViewModel>(top)));
    }
    panel->TransitionOut(false);
    if (stack) stack->Clear();
    // Without this the next press of the same button would count as a close.
    _currentlyVisibleContentAnchor = {};
}

// The reference is taken by value so that the coroutine keeps its own copy; the caller's temporary
// is gone by the time the wait ends. A tutorial board is left as it is.
Engine::Routine PortraitTabletViewModel::DisableContent(Engine::Ref<KivoGUI::ViewModel> content) {
    if (!content || IsTutorialGameboard(*content)) co_return;
    content->OnWillTransitionOut();
    co_await Engine::WaitSeconds(ContentHideDelaySeconds);
    // The view may have been destroyed during the delay.
    if (!content) co_return;
    // A view marked to stay active is only made invisible, so its object keeps running; others are
    // deactivated whole.
    if (content->stayActiveWhenOut) content->SetIsVisible(false);
    else content->GetGameObject().SetActive(false);
    content->HandleSegueComplete();
}

void RegisterTabletLayoutTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<ApplicationRootViewModel>("Games");
    types.Register<RootPageScreenBinding>("Games");
    types.Register<PortraitTabletViewModel>("Games");
    types.Register<MenuOverlayViewModel>("Games");
}

}  // namespace Zidavo::Client
