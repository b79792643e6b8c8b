/*
 * Runs the board's menu as three pieces that talk only through events: the button, the menu and
 * the catcher that dismisses it. OpenMenu raises GameboardMenuOpenedEvent, on which the menu shows
 * itself and the catcher's object becomes active. Closing goes through MenuViewModel::Dismiss,
 * whether it starts from the back key, the catcher or one of the menu's own commands. Its
 * GameboardMenuClosedEvent then resets the button and deactivates the catcher.
 */
#include "gameplay/views/BoardMenu.h"

#include "core/config/AppConfig.h"
#include "engine/Reflection.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;
// The preference the submit tool reads for its tips.
constexpr const char* ScoreTipsPreference = GameboardSubmitToolViewModel::ScoreTipsPreference;

}  // namespace

// ---------------------------------------------------------------- button

void MenuButtonViewModel::Describe(Engine::ClassBuilder<MenuButtonViewModel>& c)
{
    using V = MenuButtonViewModel;
    // The property names are repeated as strings where changes are raised, as in SetIsMenuOpened,
    // so a rename has to cover both places.
    c.Property("IsMenuOpened", &V::IsMenuOpened)
        .Property("IsChatAvailable", &V::IsChatAvailable)
        .Property("UnreadMessages", &V::UnreadMessages)
        .Method("OpenMenu", &V::OpenMenu);
}

void MenuButtonViewModel::OnCreated()
{
    CommonGameboardViewModel::OnCreated();
    const Engine::Ref<MenuButtonViewModel> self(this);
    Follow<E::GameboardMenuClosedEvent>([self](const auto&) {
        if (self) self->SetIsMenuOpened(false);
    });
    Follow<E::GameboardOpenMenuEvent>([self](const auto&) {
        // A request to open counts only while this button is visible; a hidden one ignores it.
        if (self && self->IsVisible()) self->OpenMenu();
    });
}

void MenuButtonViewModel::SetIsMenuOpened(bool value)
{
    _isMenuOpened = value;
    // Raised even when the value is unchanged, which happens when the menu is dismissed while
    // already closed.
    RaisePropertyChanged("IsMenuOpened", value);
}

void MenuButtonViewModel::OpenMenu()
{
    // The flag is set before the event goes out, so a listener that reads the button finds it
    // already open.
    SetIsMenuOpened(true);
    DomainEvents::Raise(E::GameboardMenuOpenedEvent());
}

// ---------------------------------------------------------------- menu

void MenuViewModel::Describe(Engine::ClassBuilder<MenuViewModel>& c)
{
    using V = MenuViewModel;
    c.Property("ShowMenu", &V::ShowMenu)
        .Property("IsChatAvailable", &V::IsChatAvailable)
        .Property("IsForfeitAvailable", &V::IsForfeitAvailable)
        .Property("AreScoreTipsEnabled", &V::AreScoreTipsEnabled)
        .Property("UnreadMessages", &V::UnreadMessages)
        .Method("Chat", &V::Chat)
        .Method("Forfeit", &V::Forfeit)
        .Method("ShowHelp", &V::ShowHelp)
        .Method("ToggleScoreTips", &V::ToggleScoreTips)
        .Method("Dismiss", &V::Dismiss);
}

void MenuViewModel::OnCreated()
{
    CommonGameboardViewModel::OnCreated();
    const Engine::Ref<MenuViewModel> self(this);
    Follow<E::GameboardMenuOpenedEvent>([self](const auto&) {
        if (self) self->SetShowMenu(true);
    });
    // Closed or not, the back key closes it (and says so).
    Follow<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (self) self->Dismiss();
    });
    Follow<E::CloseGameBoardMenuEvent>([self](const auto&) {
        if (self) self->Dismiss();
    });
}

// Tips count as enabled until a preference is stored, so the first toggle turns them off. The
// value is read afresh on each call and not cached.
bool MenuViewModel::AreScoreTipsEnabled() const { return PlayerPrefsExtras::GetBool(ScoreTipsPreference, true); }

void MenuViewModel::SetShowMenu(bool value)
{
    _showMenu = value;
    RaisePropertyChanged("ShowMenu", value);
}

void MenuViewModel::Chat()
{
    // Without a board only the chat itself is skipped; the click event and the dismissal still
    // follow.
    if (Gameboard* board = Board()) board->ShowChat();
    DomainEvents::Raise(E::GameboardButtonClickEvent::Instance());
    Dismiss();
}

void MenuViewModel::Forfeit()
{
    if (Gameboard* board = Board()) board->ForfeitGame();
    Dismiss();
}

void MenuViewModel::ShowHelp()
{
    DomainEvents::Raise(E::GameplayHelpEvent());
    DomainEvents::Raise(E::GameboardButtonClickEvent::Instance());
    Dismiss();
}

void MenuViewModel::ToggleScoreTips()
{
    // Read before the write, because AreScoreTipsEnabled reads the same preference and would
    // return the new value afterwards. Starting from true, false is stored and announced, then the
    // prompt follows; starting from false, true is stored and announced, and the method ends
    // there.
    const bool wasEnabled = AreScoreTipsEnabled();
    PlayerPrefsExtras::SetBool(ScoreTipsPreference, !wasEnabled);
    DomainEvents::Raise(E::GameboardButtonClickEvent::Instance());
    E::PlayerPrefChangedEvent changed;
    changed.PreferenceChanged = ScoreTipsPreference;
    // Tells listeners elsewhere that the preference changed; the property notification after it
    // serves this view model's own bindings.
    DomainEvents::Raise(changed);
    RaisePropertyChanged("AreScoreTipsEnabled", !wasEnabled);
    if (!wasEnabled) return;
    E::ShowScoreTipsPromptEvent prompt;
    prompt.IsWeeklyPrompt = false;
    DomainEvents::Raise(prompt);
}

void MenuViewModel::Dismiss()
{
    // The menu is hidden before the event, so listeners find it closed. There is no check that it
    // was open, so handlers of GameboardMenuClosedEvent must tolerate repeats.
    SetShowMenu(false);
    DomainEvents::Raise(E::GameboardMenuClosedEvent());
}

// ---------------------------------------------------------------- catcher

void DismissMenuScript::Describe(Engine::ClassBuilder<DismissMenuScript>& c)
{
    // OnLoaded is registered by name so that a broadcast can reach it; the catcher has no
    // OnCreated of its own to subscribe in.
    c.Method("OnLoaded", &DismissMenuScript::OnLoaded).Method("DismissMenu", &DismissMenuScript::DismissMenu);
}

void DismissMenuScript::OnLoaded()
{
    if (!_subscriptions.empty()) return;  // a second broadcast registers nothing twice
    const Engine::Ref<DismissMenuScript> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::GameboardMenuOpenedEvent>([self](const auto&) {
        if (self) self->GetGameObject().SetActive(true);
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::GameboardMenuClosedEvent>([self](const auto&) {
        if (self) self->GetGameObject().SetActive(false);
    }));
    // Done after subscribing, as the opened event is what activates the object again. The
    // subscriptions therefore have to outlast the inactive state and are kept in the member, not
    // tied to activation.
    GetGameObject().SetActive(false);
}

// Only asks for the closing: MenuViewModel answers with Dismiss, and the closed event that follows
// deactivates this object.
void DismissMenuScript::DismissMenu() { DomainEvents::Raise(E::CloseGameBoardMenuEvent()); }

}  // namespace Zidavo::Client
