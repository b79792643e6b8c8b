#pragma once
// The base of every view model of the new board: its board is always the
// board cache's current board (none is kept), it does its set-up when the
// board scene has loaded ("OnLoaded", broadcast by the scene's root), and it
// follows every board refresh.

#include <functional>

#include "core/commands/CommandRegistry.h"
#include "gameplay/board/Gameboard.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class CommonGameboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommonGameboardViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<CommonGameboardViewModel>& c);

    // The board cache's current board; null when there is none.
    Gameboard* Board() const;

    // Once, when the board scene has loaded. Subclasses call the base first.
    virtual void OnLoaded();
    virtual void RefreshAllProperties() { RaiseAllPropertiesChanged(); }
    virtual void OnGameboardRefreshed(GameDataUpdateContext updateContext) { (void)updateContext; }

    // The developer commands of the board's other view models join and leave
    // the command registry with this one's.
    void RegisterChildViewModelsCommandHandlers();
    void UnregisterChildViewModelsCommandHandlers();

    bool IsLoaded() const { return _loaded; }

protected:
    // A handler that ends with this view model's teardown.
    template <class TEvent>
    void Follow(std::function<void(const TEvent&)> handler)
    {
        RegisterVersionChangeHandler<TEvent>(std::move(handler));
    }
    bool IsActiveEnabled() const { return IsActiveAndEnabled(); }

private:
    bool _loaded = false;
};

// The board cache's current board, for the board's components that are no
// view models; null when there is none.
Gameboard* CurrentBoardOfCache();

// Raises ToggleSubmitToolEvent: the submit tool opens or closes.
void RaiseToggleSubmitTool(bool shouldDisplay);
// Raises GameboardRefreshEvent with the context.
void RaiseGameboardRefresh(GameDataUpdateContext context);

// A developer command of a board view model.
using BoardCommand = Duvevoze::Common::CommandHandlerAttribute;

}  // namespace Zidavo::Client
