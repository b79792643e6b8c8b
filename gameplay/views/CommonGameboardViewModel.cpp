/*
 * Gives the board's view models their shared plumbing: finding the board, following refreshes and
 * passing command registration down to children. The board is looked up in the cache on every
 * call, so a pointer from an earlier call should not be kept across a change of game. Refreshes
 * start to arrive only after OnLoaded has run.
 */
#include "gameplay/views/CommonGameboardViewModel.h"

#include "gameplay/board/GameboardFactory.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

void RaiseToggleSubmitTool(bool shouldDisplay)
{
    GameboardEvents::ToggleSubmitToolEvent toggle;
    toggle.shouldDisplay = shouldDisplay;
    Duvevoze::Client::Services::DomainEvents::Raise(toggle);
}

void RaiseGameboardRefresh(GameDataUpdateContext context)
{
    GameboardEvents::GameboardRefreshEvent refresh;
    refresh.UpdateContext = context;
    Duvevoze::Client::Services::DomainEvents::Raise(refresh);
}

void CommonGameboardViewModel::Describe(Engine::ClassBuilder<CommonGameboardViewModel>& c)
{
    c.Method("OnLoaded", &CommonGameboardViewModel::OnLoaded);
}

Gameboard* CurrentBoardOfCache()
{
    const IGameboardCache* cache = FindService<IGameboardCache>();
    return cache ? cache->CurrentGameboard() : nullptr;
}

Gameboard* CommonGameboardViewModel::Board() const { return CurrentBoardOfCache(); }

void CommonGameboardViewModel::OnLoaded()
{
    if (_loaded) return;  // a second broadcast would register every handler twice
    _loaded = true;
    Follow<GameboardEvents::GameboardRefreshEvent>(
        [self = Engine::Ref<CommonGameboardViewModel>(this)](const GameboardEvents::GameboardRefreshEvent& evt) {
            if (!self) return;
            self->OnGameboardRefreshed(evt.UpdateContext);
            // The subclass updates its state first, so the bindings then read new values. The
            // reference is tested again because that override may have destroyed the view model.
            if (self) self->RefreshAllProperties();
        });
}

void CommonGameboardViewModel::RegisterChildViewModelsCommandHandlers()
{
    // The search also returns view models on this very object; they are skipped so that this one
    // does not register itself again through its own children.
    for (auto* child : GetGameObject().GetComponentsInChildren<CommonGameboardViewModel>())
        if (&child->GetGameObject() != &GetGameObject()) child->RegisterCommandHandlers();
}

void CommonGameboardViewModel::UnregisterChildViewModelsCommandHandlers()
{
    // Uses the same filter as the registration, so the two calls cover the same children as long
    // as the hierarchy has not changed.
    for (auto* child : GetGameObject().GetComponentsInChildren<CommonGameboardViewModel>())
        if (&child->GetGameObject() != &GetGameObject()) child->UnregisterCommandHandlers();
}

}  // namespace Zidavo::Client
