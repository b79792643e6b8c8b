#pragma once
// The event lobbies' climb: when the player moved up since the lobby was last
// shown, the list first shows the old place, then a marker climbs from the
// old cell to the new one while the list scrolls along; the player cannot
// scroll meanwhile.
//
//   ScrollableLobbyViewModel<T>  the lobby screens' view-model base: scroll
//                                view, the player's picture, name and frame,
//                                and OnListUpdatedCallback(old, new, count)
//   LobbyScroller<T1,T2,T3>      the climb, on the marker object; a subclass
//                                sets _lobby and calls Setup() when it starts
//   LobbyScrollingEvent          raised on the event bus as a climb starts/ends
//   LobbyGlueElement             the base of the cells' glue components; the
//                                scroller switches "GlueBelowClouds" and
//                                "GlueAboveClouds" off on the player's cell
//                                for the climb
//
// Speeds are world units per frame, not per second, as the lobbies are tuned.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/scroll/ScrollHelpers.h"

namespace Zidavo::Client {

struct LobbyScrollingEvent : Duvevoze::Common::IDomainEvent {
    bool IsClimbing = false;
};

// Keeps another object attached to its cell within vertical limits; the
// events' VerticalGlueElement derives from it.
class LobbyGlueElement : public Engine::Component {
    ENGINE_CLASS(LobbyGlueElement, Engine::Component)
};

// The player's pictures, from the layers above the widgets (static images,
// the chosen profile picture, the vanity collection). Without one installed
// the pictures are none and the default frame is none too [dc:lobby-player-sources].
class ILobbyPlayerImages {
public:
    virtual ~ILobbyPlayerImages() = default;
    virtual std::shared_ptr<Engine::UI::Sprite> TemporaryProfilePicture() const = 0;
    virtual std::shared_ptr<Engine::UI::Sprite> DefaultProfilePicture(int userId) const = 0;
    virtual std::shared_ptr<Engine::UI::Sprite> DefaultAvatarFrame() const = 0;
    // Loads the frame equipped in "VanityFrames" (or that domain's default)
    // and hands it over when it arrives.
    virtual void LoadEquippedFrame(std::function<void(std::shared_ptr<Engine::UI::Sprite>)> done) = 0;
};

// The signed-in user as the lobbies show it.
struct LobbyPlayer {
    int UserId = -1;
    std::string Name;
};

// Installed by the assembled client: where the lobbies read the player and
// the pictures from. Empty: no user (id -1, no name) and no pictures.
struct LobbyPlayerSources {
    static std::function<LobbyPlayer()>& Player();
    static std::function<ILobbyPlayerImages*()>& Images();
    static void Reset();
};

class ScrollableLobbyViewModelBase : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScrollableLobbyViewModelBase, KivoGUI::ViewModel)
public:
    // The player's picture, frame and name every lobby's header binds.
    static void Describe(Engine::ClassBuilder<ScrollableLobbyViewModelBase>& c);
    Engine::Ref<Engine::UI::ScrollRect> _scrollrect;

    Engine::UI::ScrollRect* Scrollrect() const { return _scrollrect.Get(); }
    void GetBaseServices();
    void SetVerticalScrolling(bool enable);
    void SetPlayerVanityFrame(bool hideLoading);
    void SetDefaultVanityFrame();
    std::shared_ptr<Engine::UI::Sprite> PlayerPicture() const;
    std::shared_ptr<Engine::UI::Sprite> PlayerVanityFrame() const { return _playerVanityFrame; }
    std::string PlayerName() const;

    // Raised by the derived lobby when its list was rebuilt: (old index, new index, cell count).
    Engine::UI::Signal<int, int, int> OnListUpdatedCallback;

protected:
    void OnTeardown() override;

    ILobbyPlayerImages* _images = nullptr;
    std::shared_ptr<Engine::UI::Sprite> _playerPicture;
    std::shared_ptr<Engine::UI::Sprite> _playerVanityFrame;
    bool _lobbyReady = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

template <class T>
class ScrollableLobbyViewModel : public ScrollableLobbyViewModelBase {
    static_assert(std::is_base_of_v<ScrollableLobbyCellModel, T>);

protected:
    std::vector<T> _cells;
};

// The climb's arithmetic, shared by every LobbyScroller.
struct LobbyClimb {
    float acceleration = 0.35f;
    float maxVelocity = 0.3f;
    float arrivalRadius = 150.0f;
    float arrivalSpeedModifier = 1.5f;
    float scrollBarVelocityModifier = 0.006f;

    // The normalized list position that shows the worse of the two places
    // (within 0..1).
    static float StartPosition(int oldIndex, int newIndex, int cellCount);
    // One frame: the new speed for a remaining distance d (the marker never
    // moves down); `limitFactor` becomes 10 once the list cannot scroll.
    float Step(float d, float velocity, float limitFactor) const;
    // The list position after a frame at `velocity`; sets `limitFactor` to
    // 10 when the list was at an end.
    float ScrollList(float position, float velocity, float& limitFactor) const;
};

// Placed through a subclass per lobby, which names its engine class:
//   class WeeklyScroller : public LobbyScroller<WeeklyVM, WeeklyCellVM, WeeklyCell> {
//       using Base = LobbyScroller<WeeklyVM, WeeklyCellVM, WeeklyCell>;
//       ENGINE_CLASS(WeeklyScroller, Base) ... };
template <class T1, class T2, class T3>
class LobbyScroller : public Engine::Component {
    static_assert(std::is_base_of_v<ScrollableLobbyViewModel<T3>, T1>);
    static_assert(std::is_base_of_v<ScrollableLobbyCellViewModel, T2>);

public:
    float _acceleration = 0.35f;
    float _maxVelocity = 0.3f;
    float _delayBeforeScrolling = 1.0f;
    float _arrivalRadius = 150.0f;
    float _arrivalSpeedModifier = 1.5f;
    float _scrollBarVelocityModifier = 0.006f;

    // The bool: whether the player advanced.
    Engine::UI::Signal<bool> OnLobbyReadyForDisplay;

    void Setup() {
        _onListUpdated.Cancel();
        if (T1* lobby = _lobby.Get())
            _onListUpdated = lobby->OnListUpdatedCallback.Connect(
                [this](int o, int n, int c) { PositionLobbyAndSlideToNewRank(o, n, c); });
    }

    void PositionLobbyAndSlideToNewRank(int oldIndex, int newIndex, int cellCount) {
        if (!GetGameObject().ActiveInHierarchy()) return;
        // Only one positioning at a time: a quick second rebuild replaces the
        // first, and with it any climb the first started [dc:lobby-one-positioning].
        StopRoutine(_positioningRoutine);
        StopScrolling();
        _positioningRoutine = StartRoutine(PositionLobbyAndSlideToNewRankEnum(oldIndex, newIndex, cellCount));
    }

    void Exit() {
        StopScrolling();
        if (T2* me = _me.Get()) FindAndToggleGlue(me, true);
        _me = nullptr;
    }

    void StopScrolling() {
        if (_climbingRoutine.IsRunning()) StopRoutine(_climbingRoutine);
        _climbingRoutine = {};
    }

    std::vector<T2*> FindLobbyCellViewModels() const {
        std::vector<T2*> out;
        for (Engine::GameObject* g : GetWorld().FindObjectsWithTag("LobbyCell"))
            if (g->ActiveInHierarchy())
                if (T2* cell = g->template GetComponent<T2>()) out.push_back(cell);
        return out;
    }

    T2* FindLobbyCellWithIndex(int index) const {
        for (const auto& c : _lobbyCells)
            if (c && c->Index() == index) return c.Get();
        return nullptr;
    }

    static T2* FindElementMe(const std::vector<T2*>& cells) {
        for (T2* c : cells)
            if (c && c->IsMe()) return c;
        return nullptr;
    }

    static void FindAndToggleGlue(T2* cell, bool enable) {
        if (cell == nullptr) return;
        for (LobbyGlueElement* glue : cell->GetGameObject().template GetComponentsInChildren<LobbyGlueElement>(true))
            if (glue->Name() == "GlueBelowClouds" || glue->Name() == "GlueAboveClouds") glue->SetEnabled(enable);
    }

    void MoveMeCellToStartCell(T2* startCell) {
        if (startCell == nullptr) return;
        Engine::Transform& t = GetTransform();
        t.SetPosition({t.Position().x, startCell->GetTransform().Position().y});
    }

    bool IsClimbing() const { return _climbingRoutine.IsRunning(); }
    float Velocity() const { return _velocity; }

protected:
    void OnDeactivated() override {
        Exit();
        Component::OnDeactivated();
    }
    void OnTeardown() override {
        Exit();
        _onListUpdated.Cancel();
        Component::OnTeardown();
    }

    // Lobbies with their own positioning replace this.
    virtual Engine::Routine PositionLobbyAndSlideToNewRankEnum(int oldIndex, int newIndex, int cellCount) {
        const bool advanced = newIndex < oldIndex;
        const float normalized = LobbyClimb::StartPosition(oldIndex, newIndex, cellCount);
        for (;;) {
            Collect();
            co_await Engine::WaitSeconds(0.1);
            if (!_lobbyCells.empty()) break;
        }
        _me = FindLobbyCellWithIndex(newIndex);
        const bool bad = oldIndex < 0 || newIndex < 0 || oldIndex >= cellCount || newIndex >= cellCount;
        T2* startCell = FindLobbyCellWithIndex(oldIndex);
        T1* lobby = _lobby.Get();
        Engine::UI::ScrollRect* list = lobby ? lobby->Scrollrect() : nullptr;
        if (list) list->SetVerticalNormalizedPosition(normalized);
        // A missing player's or start cell starts no climb: position only.
        if (bad || !advanced || _me == nullptr || startCell == nullptr) {
            if (lobby) lobby->SetVerticalScrolling(true);
        } else {
            FindAndToggleGlue(_me.Get(), false);
            if (lobby) lobby->SetVerticalScrolling(false);
            MoveMeCellToStartCell(startCell);
            LobbyScrollingEvent started;
            started.IsClimbing = true;
            Duvevoze::Client::Services::DomainEvents::Raise(started);
            _climbingRoutine = StartRoutine(MoveObjectAndScrollLobbyEnum(startCell, _me.Get()));
        }
        OnLobbyReadyForDisplay.Invoke(advanced);
    }

    Engine::Routine MoveObjectAndScrollLobbyEnum(T2* startCell, T2* endCell) {
        (void)startCell;
        Engine::Ref<T2> end(endCell);
        co_await Engine::WaitSeconds(_delayBeforeScrolling);
        const LobbyClimb climb{_acceleration, _maxVelocity, _arrivalRadius, _arrivalSpeedModifier,
                               _scrollBarVelocityModifier};
        float limitFactor = 1.0f;
        for (;;) {
            if (!end) break;  // the player's cell went: the climb ends as arrived [dc:lobby-one-positioning]
            const float d = end->GetTransform().Position().y - GetTransform().Position().y;
            _velocity = climb.Step(d, _velocity, limitFactor);
            Engine::Transform& t = GetTransform();
            t.SetPosition(t.Position() + Engine::Vec2{0, _velocity});
            T1* lobby = _lobby.Get();
            if (Engine::UI::ScrollRect* list = lobby ? lobby->Scrollrect() : nullptr)
                list->SetVerticalNormalizedPosition(
                    climb.ScrollList(list->VerticalNormalizedPosition(), _velocity, limitFactor));
            co_await Engine::WaitFrame();
            if (d <= 0.05f) break;
        }
        _velocity = 0.0f;
        LobbyScrollingEvent ended;
        ended.IsClimbing = false;
        Duvevoze::Client::Services::DomainEvents::Raise(ended);
        FindAndToggleGlue(end.Get(), true);
        _climbingRoutine = {};
        if (T1* lobby = _lobby.Get()) lobby->SetVerticalScrolling(true);
    }

    Engine::Ref<T1> _lobby;

private:
    void Collect() {
        _lobbyCells.clear();
        for (T2* c : FindLobbyCellViewModels()) _lobbyCells.emplace_back(c);
    }

    std::vector<Engine::Ref<T2>> _lobbyCells;
    float _velocity = 0.0f;
    Engine::Ref<T2> _me;
    Engine::RoutineHandle _climbingRoutine;
    Engine::RoutineHandle _positioningRoutine;
    Engine::Subscription _onListUpdated;
};

}  // namespace Zidavo::Client
