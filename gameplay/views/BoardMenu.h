#pragma once
// The board menu: its button, the menu (chat, forfeit, help, the score-tips
// switch) and the catcher behind the open menu that closes it on a tap
// outside. They talk only through board events, so the contextual prompts can
// open the menu too.

#include <vector>

#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class MenuButtonViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(MenuButtonViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<MenuButtonViewModel>& c);

    bool IsMenuOpened() const { return _isMenuOpened; }
    bool IsChatAvailable() const { return Board() && Board()->CanChat(); }
    int UnreadMessages() const { return Board() ? Board()->UnreadMessages() : 0; }
    void OpenMenu();

protected:
    void OnCreated() override;

private:
    void SetIsMenuOpened(bool value);
    bool _isMenuOpened = false;
};

class MenuViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(MenuViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<MenuViewModel>& c);

    bool ShowMenu() const { return _showMenu; }
    bool IsChatAvailable() const { return Board() && Board()->CanChat(); }
    bool IsForfeitAvailable() const { return Board() && Board()->CanForfeit() && Board()->IsPlayerTurn(); }
    bool AreScoreTipsEnabled() const;
    int UnreadMessages() const { return Board() ? Board()->UnreadMessages() : 0; }

    void Chat();
    void Forfeit();
    void ShowHelp();
    // Flips the score tips; the menu stays open, so the prompt about it shows over the menu.
    void ToggleScoreTips();
    void Dismiss();

protected:
    void OnCreated() override;

private:
    void SetShowMenu(bool value);
    bool _showMenu = false;
};

// Active only while the menu is open; a tap on it asks the menu to close.
class DismissMenuScript : public Engine::Component {
    ENGINE_CLASS(DismissMenuScript, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<DismissMenuScript>& c);
    void DismissMenu();
    // When the board scene has loaded ("OnLoaded").
    void OnLoaded();

private:
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

}  // namespace Zidavo::Client
