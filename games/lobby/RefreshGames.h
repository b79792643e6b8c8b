#pragma once
// Pull to refresh on the lobby's scrolling games list: a downward pull past
// the list's top fades a loading cell in; a pull beyond 95 % of 130 units
// with the finger down refreshes the games, the towers and the event rewards.
// The cell stays at least 1.5 s and at most 20 s, until every update has
// answered, and then until the finger lifts.
//
// The component sits above the list's scroll view (found among its children)
// and evaluates the pull at each move of the list.
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Engine::UI {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Zidavo::Client {

class RefreshGames : public Engine::Component {
    ENGINE_CLASS(RefreshGames, Engine::Component)
public:
    static constexpr float RefreshScrollThreshold = 130.0f;
    static constexpr float StartProgress = 0.95f;
    static constexpr float LoadingCellHeight = 80.0f;
    static constexpr double MinimumSeconds = 1.5;
    static constexpr double MaximumSeconds = 20.0;

    Engine::Ref<Engine::GameObject> _loadingCell;
    Engine::Ref<Engine::UI::Image> _loadingCellImage;

    // Evaluates the pull (each move of the list calls it).
    void RefreshGame();
    bool IsRefreshing() const { return _isRefreshing; }
    float ContentsStartPosition() const { return _contentsStartPosition; }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine UpdateGames();
    Engine::Routine InitAfterLayout();
    bool IsPointerDown() const;
    double Elapsed(double start) const;
    void SetLoadingCellShown(bool shown);

    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    Engine::Ref<Engine::UI::RectTransform> _scrollRectContents;
    float _contentsStartPosition = 0.0f;
    bool _gamesUpdated = false;
    bool _towersUpdated = false;
    bool _rewardsUpdated = false;
    bool _isRefreshing = false;
    Engine::Subscription _onGames;
    Engine::Subscription _onTowers;
    Engine::Subscription _onEvents;
    Engine::Subscription _onScroll;
    Duvevoze::Client::Services::DomainEventSubscription _onLayoutChanged;
};

// The lobby's pull-to-refresh list as a scene part: a "GamesList" child of
// `parent` holding the component, its scroll view ("Scroll", vertical, no
// inertia, unrestricted so that it can be pulled past its top) with the
// contents and the hidden loading cell at their head.
RefreshGames& AddGamesListRefresh(Engine::World& world, Engine::GameObject& parent);

}  // namespace Zidavo::Client
