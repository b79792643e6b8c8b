/*
 * Turns a pull past the top of a scrolling list into one round of updates for games, towers and
 * rewards. InitAfterLayout records where the contents rest, and RefreshGame measures each scroll
 * move against that position, fading the loading cell in and starting UpdateGames once the pull is
 * long enough. Three flags gather the answers, set by the property listeners or directly in
 * UpdateGames, which waits for them within its time limits. While _isRefreshing is set, the
 * loading cell belongs to UpdateGames and scroll moves leave it alone.
 */
#include "games/lobby/RefreshGames.h"

#include <algorithm>
#include <limits>

#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/lobby/LobbyPanels.h"
#include "games/store/GamesManager.h"
#include "platform/ScreenManager.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void RefreshGames::OnFirstFrame() {
    Component::OnFirstFrame();
    const Engine::Ref<RefreshGames> self(this);
    if (auto* games = FindCellService<GamesManager>())
        _onGames = games->ListenOnPropertyChanged([self](const std::string& name) {
            // The listener hears about every property of the manager; only the list itself counts
            // as an answer.
            if (self && name == "Games") self->_gamesUpdated = true;
        });
    if (auto* towers = FindCellService<IMenuTowers>())
        _onTowers = towers->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "Towers") self->_towersUpdated = true;
        });
    if (auto* events = FindCellService<IMenuEvents>())
        _onEvents = events->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "Rewards") self->_rewardsUpdated = true;
        });
    _scrollRect = Engine::Ref<Engine::UI::ScrollRect>(GetGameObject().GetComponentInChildren<Engine::UI::ScrollRect>(true));
    if (_scrollRect) {
        _scrollRectContents = _scrollRect->content;
        _onScroll = _scrollRect->OnValueChanged().Connect([self](Engine::Vec2) {
            if (self) self->RefreshGame();
        });
    }
    SetLoadingCellShown(false);
    StartRoutine(InitAfterLayout());
    // A new screen layout can move the contents, so the rest position that pulls are measured from
    // is taken again.
    _onLayoutChanged = DomainEvents::Subscribe<ScreenLayoutChangedEvent>([self](const ScreenLayoutChangedEvent&) {
        if (self) self->StartRoutine(self->InitAfterLayout());
    });
}

void RefreshGames::OnTeardown() {
    _onGames = {};
    _onTowers = {};
    _onEvents = {};
    _onScroll = {};
    _onLayoutChanged = {};
    Component::OnTeardown();
}

// Scrolls to the top, waits a frame and does it again, so that a layout pass in between cannot
// leave the list elsewhere when the rest position is read. The scroll view and its contents are
// tested after each wait because they may be gone by then.
Engine::Routine RefreshGames::InitAfterLayout() {
    co_await Engine::WaitFrame();
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
    co_await Engine::WaitFrame();
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
    if (_scrollRectContents) _contentsStartPosition = _scrollRectContents->GetGameObject().GetTransform().LocalPosition().y;
}

double RefreshGames::Elapsed(double start) const { return GetWorld().GetTime().RealtimeSinceStartup() - start; }

bool RefreshGames::IsPointerDown() const { return KivoGUI::KivoApplication::Instance().Input().IsPointerDown(); }

void RefreshGames::SetLoadingCellShown(bool shown) {
    if (_loadingCell) _loadingCell->SetActive(shown);
}

void RefreshGames::RefreshGame() {
    if (!_scrollRectContents) return;
    // The contents' y drops below its rest value as the list is pulled down. From a rest at 0, a y
    // of -65 gives a pull of 65 and a progress of 0.5; scrolling the other way gives a negative
    // pull, which counts as 0.
    const float pull = _contentsStartPosition - _scrollRectContents->GetGameObject().GetTransform().LocalPosition().y;
    const float progress = pull > 0 ? std::clamp(pull / RefreshScrollThreshold, 0.0f, 1.0f) : 0.0f;
    // The float minimum is the smallest positive normal value, so this asks for a progress above
    // zero. The finger must be down: a list that moves by itself starts nothing.
    if (!_isRefreshing && progress > std::numeric_limits<float>::min() && IsPointerDown()) {
        SetLoadingCellShown(true);
        // Reached just beyond 123.5 units, which is 0.95 of 130. Below that the cell's opacity
        // equals the progress.
        if (progress > StartProgress) {
            if (_loadingCellImage) _loadingCellImage->SetColor({1, 1, 1, 1});
            _isRefreshing = true;  // set at once: the next move must not start a second one
            // On this component: the routine ends with the list it belongs to.
            // [dc:pull-routine-on-list]
            StartRoutine(UpdateGames());
        } else if (_loadingCellImage) {
            _loadingCellImage->SetColor({1, 1, 1, progress});
        }
    } else if (_loadingCell && _loadingCell->ActiveSelf() && !_isRefreshing) {
        // The pull was given up before the threshold, by lifting the finger or moving back.
        SetLoadingCellShown(false);
    }
}

Engine::Routine RefreshGames::UpdateGames() {
    // The routine runs on this component and ends with it.
    _isRefreshing = true;
    auto* layout = _loadingCell ? _loadingCell->GetComponent<Engine::UI::LayoutElement>() : nullptr;
    if (layout) {
        // The cell now takes part in the layout and holds 80 units of height among the contents
        // for as long as the refresh lasts.
        layout->ignoreLayout = false;
        layout->minHeight = LoadingCellHeight;
    }
    // A missing manager has nothing to update; a failed sync still answers
    // (its callback always comes), so the wait never outlasts what the player
    // can see. The local games are held already: their cells are made again
    // from what is held (a pass-and-play game started since the last read
    // joins the lists), and only the list is asked for.
    // [dc:pull-ends-with-sync-answer]
    if (auto* games = FindCellService<GamesManager>()) {
        games->UpdateLocalGameCells();
        games->UpdateGameSummaries(
            [self = Engine::Ref<RefreshGames>(this)](GamesManager::ErrorPtr, Ptr<Duvevoze::Zidavo::Common::GameListResponse>) {
                // Set for an error as well as for a response; neither argument is looked at.
                if (self) self->_gamesUpdated = true;
            });
    } else {
        _gamesUpdated = true;
    }
    // These two calls take no callback: their answers arrive through the listeners set up in
    // OnFirstFrame. A missing service counts as answered at once.
    if (auto* events = FindCellService<IMenuEvents>()) events->UpdateRewards();
    else _rewardsUpdated = true;
    if (auto* towers = FindCellService<IMenuTowers>()) towers->UpdateTowers();
    else _towersUpdated = true;
    // Both limits run from this moment. Answers complete after 0.4 s end the wait at 1.5 s,
    // answers after 6 s end it at 6 s, and without them it ends at 20 s.
    const double start = GetWorld().GetTime().RealtimeSinceStartup();
    while (Elapsed(start) < MinimumSeconds) co_await Engine::WaitFrame();
    while (!(_gamesUpdated && _towersUpdated && _rewardsUpdated) && Elapsed(start) < MaximumSeconds)
        co_await Engine::WaitFrame();
    // The cell turns transparent at once but keeps its place until the finger lifts, so the list
    // does not shift under the finger.
    if (_loadingCellImage) _loadingCellImage->SetColor({1, 1, 1, 0});
    while (IsPointerDown()) co_await Engine::WaitFrame();
    SetLoadingCellShown(false);
    _gamesUpdated = _towersUpdated = _rewardsUpdated = false;
    _isRefreshing = false;
    // Back to taking no room, the state AddGamesListRefresh builds the cell in.
    if (layout && _loadingCell) layout->ignoreLayout = true;
}

RefreshGames& AddGamesListRefresh(Engine::World& world, Engine::GameObject& parent) {
    auto& list = world.CreateObject("GamesList", &parent);
    list.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 600});
    auto& view = world.CreateObject("Scroll", &list);
    view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 600});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    auto& content = world.CreateObject("Content", &view);
    auto& contentRect = content.AddComponent<Engine::UI::RectTransform>();
    // Much taller than the 600 units of the view, so there is something to scroll.
    contentRect.SetSizeDelta({400, 2000});
    scroll.content = Engine::Ref<Engine::UI::RectTransform>(&contentRect);
    scroll.horizontal = false;
    scroll.movementType = Engine::UI::MovementType::Unrestricted;
    scroll.inertia = false;
    auto& cell = world.CreateObject("LoadingCell", &content);
    cell.AddComponent<Engine::UI::RectTransform>();
    auto& image = cell.AddComponent<Engine::UI::Image>();
    cell.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
    auto& refresh = list.AddComponent<RefreshGames>();
    // The component finds its scroll view among its children, but the cell and its image have to
    // be handed to it.
    refresh._loadingCell = Engine::Ref<Engine::GameObject>(&cell);
    refresh._loadingCellImage = Engine::Ref<Engine::UI::Image>(&image);
    return refresh;
}

}  // namespace Zidavo::Client
