#include "competition/towers/FirstDMSGameOverlayViewModel.h"

#include "core/registry/ServiceUtility.h"
#include "gameplay/board/Gameboard.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/views/ContextualPrompts.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void FirstDMSGameOverlayViewModel::Describe(Engine::ClassBuilder<FirstDMSGameOverlayViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("ShowOverlay", &FirstDMSGameOverlayViewModel::ShowOverlay)
        .Method("Dismiss", &FirstDMSGameOverlayViewModel::Dismiss);
}

void FirstDMSGameOverlayViewModel::OnCreated() {
    CommonGameboardViewModel::OnCreated();
    const Engine::Ref<FirstDMSGameOverlayViewModel> self(this);
    Duvevoze::Common::ServiceUtility::WaitForService<ContextualPromptsManager>([self](ContextualPromptsManager& prompts) {
        if (self) self->_contextualPromptsManager = Engine::Ref<ContextualPromptsManager>(&prompts);
    });
    _onBack = DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (self) self->DismissIfShown();
    });
    _onRoll = DomainEvents::Subscribe<GameboardEvents::NewDevicePlayerRollEvent>([self](const auto&) {
        if (self) self->DismissIfShown();
    });
}

void FirstDMSGameOverlayViewModel::OnTeardown() {
    _onBack = {};
    _onRoll = {};
    CommonGameboardViewModel::OnTeardown();
}

void FirstDMSGameOverlayViewModel::OnActivated() {
    CommonGameboardViewModel::OnActivated();
    ShowIfFirstTowerGame();
}

// The board stays up between games: a game coming onto it is the board's
// refresh for a new board. [dc:first-tower-overlay-on-show]
void FirstDMSGameOverlayViewModel::OnGameboardRefreshed(GameDataUpdateContext context) {
    if (context == GameDataUpdateContext::OpenNewGameboard && IsActiveAndEnabled()) ShowIfFirstTowerGame();
}

void FirstDMSGameOverlayViewModel::ShowIfFirstTowerGame() {
    const Gameboard* board = Board();
    if (_contextualPromptsManager && board && board->GameType() == GameType::DMS &&
        _contextualPromptsManager->CheckForFirstDMSGame())
        SetShowOverlay(true);
}

// The popups stay up with the board between games and behind other screens:
// only the overlay on show is dismissed, so that a back key or a roll elsewhere
// records nothing. [dc:first-tower-overlay-on-show]
void FirstDMSGameOverlayViewModel::DismissIfShown() {
    if (IsActiveAndEnabled() && _showOverlay) Dismiss();
}

void FirstDMSGameOverlayViewModel::Dismiss() {
    if (_contextualPromptsManager) _contextualPromptsManager->SeenFirstDMSGamePopUp();
    SetShowOverlay(false);
}

void FirstDMSGameOverlayViewModel::SetShowOverlay(bool show) {
    _showOverlay = show;
    RaisePropertyChanged("ShowOverlay", show);
}

void RegisterFirstDMSGameOverlayTypes() { Engine::TypeRegistry::Instance().Register<FirstDMSGameOverlayViewModel>(); }

}  // namespace Zidavo::Client
