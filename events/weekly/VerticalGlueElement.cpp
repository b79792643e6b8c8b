/*
 * Moves a glued object to the height of its marker each frame while it is held, and parks it at a
 * limit when the marker passes one. Start finds the glued object and the limits through their
 * anchors, and OnFrame does nothing until that has succeeded. Two events change the behaviour: the
 * weekly goal being met, which can switch the limits off, and a screen layout change, which asks
 * for one more pinning when the marker's box comes into view.
 */
#include "events/weekly/VerticalGlueElement.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/weekly/WeeklyChallengeManager.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "gameplay/ports/Registry.h"
#include "platform/ScreenManager.h"
#include "services/features/FeatureService.h"

namespace Zidavo::Client {

namespace {

// One area shared by all glue elements; while it is unset, an element with a box counts as
// visible.
std::optional<Engine::Rect>& ViewArea() {
    static std::optional<Engine::Rect> area;
    return area;
}

Engine::GameObject* Grabbed(const Engine::Ref<GrabTransform>& anchor) {
    GrabTransform* grab = anchor.Get();
    Engine::Transform* transform = grab ? grab->Grab() : nullptr;
    return transform ? &transform->GetGameObject() : nullptr;
}

// Distance, in world units, below which the glued object counts as being at the marker.
constexpr float HoldDistance = 0.0001f;

}  // namespace

void VerticalGlueElement::Describe(Engine::ClassBuilder<VerticalGlueElement>& c) {
    c.Namespace("Zidavo.Client")
        .Field("_glueAtStart", &VerticalGlueElement::_glueAtStart)
        .Field("_dontGlueAtTopLimitWhenScrollingDown", &VerticalGlueElement::_dontGlueAtTopLimitWhenScrollingDown)
        .Field("_mobileAfterGoalIsCompleted", &VerticalGlueElement::_mobileAfterGoalIsCompleted)
        .Field("_recenterAfterOrientationChange", &VerticalGlueElement::_recenterAfterOrientationChange)
        .Field("_ignoreGoalCompleted", &VerticalGlueElement::_ignoreGoalCompleted);
}

void VerticalGlueElement::SetViewArea(std::optional<Engine::Rect> area) { ViewArea() = area; }

float VerticalGlueElement::MarkerY() const { return GetTransform().Position().y; }

// Changes the height only and keeps x. It does nothing when the glued object is gone.
void VerticalGlueElement::GlueAt(float y) {
    Engine::GameObject* glued = _glued.Get();
    if (!glued) return;
    const Engine::Vec2 at = glued->GetTransform().Position();
    glued->GetTransform().SetPosition({at.x, y});
}

void VerticalGlueElement::CenterGrabbedObject() { GlueAt(MarkerY()); }

bool VerticalGlueElement::CheckVisibility() const {
    if (!_collider) return false;
    const auto& area = ViewArea();
    if (!area) return true;  // no camera to leave
    const Engine::Vec2 at = GetTransform().Position();
    // The box is an offset from the marker: at height 5, a box with y -0.5 and height 1 covers 4.5
    // to 5.5. Touching the edge of the area counts as visible.
    const float xMin = at.x + _collider->x, yMin = at.y + _collider->y;
    const float xMax = xMin + _collider->width, yMax = yMin + _collider->height;
    return xMax >= area->XMin() && xMin <= area->XMax() && yMax >= area->YMin() && yMin <= area->YMax();
}

void VerticalGlueElement::OnFirstFrame() {
    LobbyGlueElement::OnFirstFrame();
    StartRoutine(Start());
}

Engine::Routine VerticalGlueElement::Start() {
    if (Engine::GameObject* glued = Grabbed(_grabGluedElement)) _glued = Engine::Ref<Engine::GameObject>(glued);
    if (Engine::GameObject* top = Grabbed(_grabTopLimit)) _topLimit = Engine::Ref<Engine::GameObject>(top);
    if (Engine::GameObject* bottom = Grabbed(_grabBottomLimit)) _bottomLimit = Engine::Ref<Engine::GameObject>(bottom);
    // Without a glued object the element has no work, so it switches its own node off and never
    // counts as started.
    if (!_glued) {
        GetGameObject().SetActive(false);
        co_return;
    }
    _started = true;
    if (_glueAtStart) StartRoutine(GlueNextFrame());
    if (_collider) {
        SetIsVisible(CheckVisibility());
        _layoutChanged = false;
    }
    if (!Duvevoze::Client::Services::FeatureService::Instance().HasFeature(WeeklyChallengeManager::FeatureName)) co_return;
    auto exists = Engine::WaitUntil([] { return FindService<WeeklyChallengeManager>() != nullptr; });
    co_await exists;
    WeeklyChallengeManager* manager = FindService<WeeklyChallengeManager>();
    const Engine::Ref<VerticalGlueElement> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || (name != "WeeklyChallengeReady" && name != "WeeklyChallengeUpdate")) return;
        const auto* lobby = WeeklyChallengeLobbyViewModel::Find();
        self->_goalCompleted = lobby && lobby->GoalMet();
    });
    // Reads the state once after subscribing, because the manager may have been ready before the
    // listener existed.
    const auto* lobby = WeeklyChallengeLobbyViewModel::Find();
    _goalCompleted = lobby && lobby->GoalMet();
}

Engine::Routine VerticalGlueElement::GlueNextFrame() {
    // The marker's height is read after the wait, not when the routine is started.
    co_await Engine::WaitFrame();
    CenterGrabbedObject();
}

void VerticalGlueElement::OnFrame() {
    LobbyGlueElement::OnFrame();
    Engine::GameObject* glued = _glued.Get();
    if (!_started || !glued) return;
    const float marker = MarkerY();
    Engine::GameObject* top = _topLimit.Get();
    Engine::GameObject* bottom = _bottomLimit.Get();
    // With the goal met the limits no longer apply, and the glued object simply travels with its
    // marker.
    if (!_mobileAfterGoalIsCompleted && _goalCompleted && !_ignoreGoalCompleted) {
        GlueAt(marker);
    } else if (!_holding) {
        const float d = glued->GetTransform().Position().y - marker;
        // A fast scroll can jump over the hold distance within one frame. A change of sign, such
        // as -0.3 last frame and 0.2 now, shows that the marker passed the object, so it is caught
        // too.
        const bool crossed = (d > 0 && _lastDelta < 0) || (d < 0 && _lastDelta > 0);
        if (std::fabs(d) <= HoldDistance || crossed) {
            _holding = true;
            if (_dontGlueAtTopLimitWhenScrollingDown) GlueAt(marker);
        } else if (_glueAtStart && top && !_dontGlueAtTopLimitWhenScrollingDown) {
            GlueAt(top->GetTransform().Position().y);
        }
        _lastDelta = d;
    } else if (top && marker > top->GetTransform().Position().y) {
        // Lets go at the limit; the object then waits there until the marker meets it again.
        _holding = false;
        GlueAt(top->GetTransform().Position().y);
    } else if (bottom && marker < bottom->GetTransform().Position().y) {
        _holding = false;
        GlueAt(bottom->GetTransform().Position().y);
    } else {
        GlueAt(marker);
    }
    if (_layoutChanged) {
        SetIsVisible(CheckVisibility());
        // True only on the step from hidden to visible, so the pinning is done once per layout
        // change. Without a box the test stays false and this never runs.
        if (BecameVisible()) {
            GlueAt(marker);
            _layoutChanged = false;
        }
    }
}

void VerticalGlueElement::OnActivated() {
    LobbyGlueElement::OnActivated();
    if (!_recenterAfterOrientationChange) return;
    const Engine::Ref<VerticalGlueElement> self(this);
    _onLayoutChanged = Duvevoze::Client::Services::DomainEvents::Subscribe<ScreenLayoutChangedEvent>([self](const auto&) {
        if (!self) return;
        self->_layoutChanged = true;
        // Marks the element as hidden, so that the next successful test in OnFrame counts as
        // becoming visible.
        self->SetIsVisible(false);
    });
}

void VerticalGlueElement::OnDeactivated() {
    _onLayoutChanged = {};
    LobbyGlueElement::OnDeactivated();
}

void VerticalGlueElement::OnTeardown() {
    _onLayoutChanged = {};
    // The manager subscription is made once in Start, so it lasts through deactivation and ends
    // only here.
    _onManager = {};
    LobbyGlueElement::OnTeardown();
}

}  // namespace Zidavo::Client
