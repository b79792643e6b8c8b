#pragma once
// FirstDMSGameOverlayViewModel: the one-time explanation on the board of the
// player's first Vuzo Vadevi game. It shows when the board comes up for a
// tower game (the board cache's current board is of type DMS) and the
// contextual prompts have not recorded it as seen; dismissing it, the back
// key or a roll records it and hides it for good.
//
//   overlay.Dismiss();   // the close control
//
// It lies among the new board's popups, which stay up between games: a game
// coming onto the board (its refresh for a new board) counts as the board
// coming up. Main thread.
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Object.h"
#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class ContextualPromptsManager;

class FirstDMSGameOverlayViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(FirstDMSGameOverlayViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<FirstDMSGameOverlayViewModel>& c);

    bool ShowOverlay() const { return _showOverlay; }
    void Dismiss();
    void OnGameboardRefreshed(GameDataUpdateContext context) override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    void ShowIfFirstTowerGame();
    void SetShowOverlay(bool show);
    void DismissIfShown();

    Engine::Ref<ContextualPromptsManager> _contextualPromptsManager;
    bool _showOverlay = false;
    Duvevoze::Client::Services::DomainEventSubscription _onBack;
    Duvevoze::Client::Services::DomainEventSubscription _onRoll;
};

void RegisterFirstDMSGameOverlayTypes();

}  // namespace Zidavo::Client
