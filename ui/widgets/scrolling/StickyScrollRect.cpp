/*
 * Scrolls a content rectangle inside a viewport and brings it to rest with a sticky element on the
 * sticky object. Pointer handlers move the content and, on release, choose a target; OnLateFrame
 * then springs it back, lets it glide or damps it into place, and updates scrollbars and
 * listeners. m_EffectiveStickiness says that an element holds the view, m_SmoothDump that a damped
 * move to m_StickyAnchoredPosition is under way instead of a free glide. Offsets are computed from
 * cached bounds in viewport space, so UpdateBounds has to run first.
 */
#include "ui/widgets/scrolling/StickyScrollRect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/registry/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/controls/Layout.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"

namespace Zidavo::Client {

using Engine::Rect;
using Engine::Vec2;
using Engine::UI::CanvasUpdate;
using Engine::UI::CanvasUpdateRegistry;
using Engine::UI::PointerButton;
using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;

namespace {

constexpr float kSnapDistance = 3.0f;   // a move this close to its target lands on it
constexpr float kStickySmoothTime = 0.1f;

// Zero counts as positive, which Angle relies on for vectors that lie on an axis.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool NonZero(Vec2 v) { return v.x != 0.0f || v.y != 0.0f; }

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

// --- Angle window -------------------------------------------------------------

float StickyWindow::Angle(Vec2 v) {
    const float x = v.x == 0.0f ? 0.0f : v.x;  // -0 counts as +0
    // The angle lies between -pi and pi: atan covers the right half, and the second term adds or
    // subtracts pi for negative x. For (-1, 1) that is -pi/4 + pi = 3pi/4. A zero vector gives
    // 0/0, a NaN that fails each comparison in VectorInWindow, so it lies in no window, and a
    // window built from it accepts nothing.
    return std::atan(v.y / x) + Sign(v.y) * (1.0f - Sign(x)) * Engine::Mathf::Pi / 2.0f;
}

StickyWindow::StickyWindow(Vec2 direction, float halfAngle) {
    const float a = Angle(direction);
    m_alpha_u = a + halfAngle;
    m_alpha_l = a - halfAngle;
    if (m_alpha_u > Engine::Mathf::Pi) m_alpha_u -= 2.0f * Engine::Mathf::Pi;
    if (m_alpha_l < -Engine::Mathf::Pi) m_alpha_l += 2.0f * Engine::Mathf::Pi;
    // A window across the negative x axis ends up with its limits swapped in sign. In degrees, a
    // direction of 170 with a half angle of 30 gives an upper limit of 200, wrapped to -160, and a
    // lower one of 140; it then holds angles from 140 up or from -160 down.
    checkAngle = (m_alpha_u < 0.0f && m_alpha_l > 0.0f) ? Check::Wrapped : Check::Inside;
}

bool StickyWindow::VectorInWindow(Vec2 v) const {
    const float a = Angle(v);
    if (checkAngle == Check::Wrapped) return a <= m_alpha_u || a >= m_alpha_l;
    return m_alpha_l <= a && a <= m_alpha_u;
}

// --- Properties ---------------------------------------------------------------

RectTransform* StickyScrollRect::viewport() {
    // Without a viewport of its own the view uses its own rectangle, and stores that choice for
    // GetBounds.
    if (!m_Viewport) m_Viewport = GetComponent<RectTransform>();
    return m_Viewport.Get();
}

void StickyScrollRect::SetViewport(RectTransform* rect) {
    m_Viewport = rect ? rect : GetComponent<RectTransform>();
    SetDirtyCaching();
}

void StickyScrollRect::ListenTo(Engine::UI::Scrollbar* bar, int axis) {
    if (bar == nullptr) return;
    int& id = axis == 0 ? m_HorizontalListener : m_VerticalListener;
    // An id of 0 stands for no subscription, so a second call for the same axis adds none.
    if (id != 0) return;
    id = bar->OnValueChanged().Subscribe([this, axis](float v) { SetNormalizedPosition(v, axis); });
}

void StickyScrollRect::StopListening(Engine::UI::Scrollbar* bar, int axis) {
    int& id = axis == 0 ? m_HorizontalListener : m_VerticalListener;
    if (bar != nullptr && id != 0) bar->OnValueChanged().Unsubscribe(id);
    id = 0;
}

void StickyScrollRect::SetHorizontalScrollbar(Engine::UI::Scrollbar* bar) {
    // The old bar is released before the field changes; otherwise its listener would go on driving
    // this view, and its id would keep ListenTo from subscribing to the new bar.
    StopListening(m_HorizontalScrollbar.Get(), 0);
    m_HorizontalScrollbar = bar;
    if (IsActiveAndEnabled()) ListenTo(bar, 0);
    SetDirtyCaching();
}

void StickyScrollRect::SetVerticalScrollbar(Engine::UI::Scrollbar* bar) {
    StopListening(m_VerticalScrollbar.Get(), 1);
    m_VerticalScrollbar = bar;
    if (IsActiveAndEnabled()) ListenTo(bar, 1);
    SetDirtyCaching();
}

void StickyScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility v) {
    m_HorizontalScrollbarVisibility = v;
    SetDirtyCaching();
}

void StickyScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility v) {
    m_VerticalScrollbarVisibility = v;
    SetDirtyCaching();
}

// The engine has no layout-dirty mark: only a view registered for the next
// pass is laid out again, so a new spacing asks for that pass [dc:sticky-layout-pass-asked].
void StickyScrollRect::SetHorizontalScrollbarSpacing(float s) {
    m_HorizontalScrollbarSpacing = s;
    SetDirtyCaching();
}
void StickyScrollRect::SetVerticalScrollbarSpacing(float s) {
    m_VerticalScrollbarSpacing = s;
    SetDirtyCaching();
}

RectTransform* StickyScrollRect::stickyObject() {
    // Without a sticky object set, elements come to rest on the viewport's own position.
    if (!m_StickyObject) m_StickyObject = viewport();
    return m_StickyObject.Get();
}

void StickyScrollRect::SetStickyWindow(float degrees) { m_StickyWindow = std::clamp(degrees, 10.0f, 90.0f); }

void StickyScrollRect::SetStickiness(bool on) {
    m_Stickiness = on;
    // Stickiness can be on without being in effect, namely while no element is reachable;
    // switching it on again then makes another attempt.
    if (on && !m_EffectiveStickiness) {
        EnableStickiness(nullptr);
    } else if (!on && m_EffectiveStickiness) {
        m_EffectiveStickiness = false;
        SwitchStickyElementsDisposition(nullptr);
    }
}

void StickyScrollRect::SetDirtyCaching() {
    // An inactive view can skip the request, because OnActivated registers for the next layout
    // pass anyway.
    if (IsActiveAndEnabled()) CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(GetWorld(), *this);
}

// --- Lifecycle ----------------------------------------------------------------

void StickyScrollRect::OnActivated() {
    Component::OnActivated();
    ListenTo(m_HorizontalScrollbar.Get(), 0);
    ListenTo(m_VerticalScrollbar.Get(), 1);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(GetWorld(), *this);
    if (m_EnableMarqueeAutoScroll)
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, m_MarqueeRoutine, MarqueeRoutine());
    // Only a mark: Rebuild does the reset after the coming layout pass and keeps the mark until
    // there is an element to go to.
    m_ShouldResetToFirstStickyElement = m_ResetToFirstStickyElementOnEnable;
}

void StickyScrollRect::OnDeactivated() {
    CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
    StopListening(m_HorizontalScrollbar.Get(), 0);
    StopListening(m_VerticalScrollbar.Get(), 1);
    // With the flag down, EnsureLayoutHasRebuilt forces a layout after the next activation before
    // bounds are used.
    m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    m_Velocity = {};
    Component::OnDeactivated();
}

void StickyScrollRect::OnTeardown() {
    // Elements hold the view weakly; their references empty themselves.
    m_StickyElements.clear();
    Component::OnTeardown();
}

void StickyScrollRect::OnFirstFrame() {
    Component::OnFirstFrame();
    if (m_Stickiness) {
        // The closest element is chosen by position, so the content must be laid out before the
        // choice.
        if (RectTransform* c = content.Get()) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        EnableStickiness(nullptr);
    }
}

Engine::Routine StickyScrollRect::MarqueeRoutine() {
    for (;;) {
        co_await Engine::WaitSeconds(m_MarqueeAutoScrollInterval);
        // A tick that falls into a drag is skipped, not postponed; the next chance comes a full
        // interval later.
        if (!m_Dragging) GotoNextStickyElement();
    }
}

// --- Bounds -------------------------------------------------------------------

Rect StickyScrollRect::GetBounds() const {
    RectTransform* c = content.Get();
    // Reads the stored field because this method is const, so viewport() must have resolved the
    // fallback before; the callers here do that.
    RectTransform* view = m_Viewport.Get();
    if (c == nullptr || view == nullptr) return {};
    return c->BoundsIn(view->GetGameObject().GetTransform());
}

void StickyScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    m_ViewBounds = view ? view->GetRect() : Rect{};
    m_ContentBounds = GetBounds();
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    // A content smaller than the view counts as the view's size, placed by its pivot.
    Vec2 size{m_ContentBounds.width, m_ContentBounds.height};
    Vec2 centre = m_ContentBounds.Center();
    const Vec2 pivot = c->Pivot();
    // A content from 0 to 60 in a view from 0 to 100 has an excess of 40. With a pivot of 0 the
    // centre moves from 30 to 50, giving bounds of 0 to 100: the left edge stays where it was.
    const float excessX = m_ViewBounds.width - size.x;
    const float excessY = m_ViewBounds.height - size.y;
    if (excessX > 0) {
        centre.x -= excessX * (pivot.x - 0.5f);
        size.x = m_ViewBounds.width;
    }
    if (excessY > 0) {
        centre.y -= excessY * (pivot.y - 0.5f);
        size.y = m_ViewBounds.height;
    }
    m_ContentBounds = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Returns the push that closes the gap the content would leave at a viewport edge after moving by
// delta, or zero without a gap. A view from 0 to 100 and a content from 0 to 300 moved by 20 give
// -20. UpdateBounds makes the content at least as large as the view, so an axis can have a gap on
// one side only.
Vec2 StickyScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    const Vec2 mn = m_ContentBounds.Min() + delta;
    const Vec2 mx = m_ContentBounds.Max() + delta;
    if (m_Horizontal) {
        if (mn.x > m_ViewBounds.XMin()) offset.x = m_ViewBounds.XMin() - mn.x;
        else if (mx.x < m_ViewBounds.XMax()) offset.x = m_ViewBounds.XMax() - mx.x;
    }
    if (m_Vertical) {
        if (mx.y < m_ViewBounds.YMax()) offset.y = m_ViewBounds.YMax() - mx.y;
        else if (mn.y > m_ViewBounds.YMin()) offset.y = m_ViewBounds.YMin() - mn.y;
    }
    return offset;
}

float StickyScrollRect::RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign and approaches, but never reaches, 0.55 of the view size. For a
    // view of 200 the band is 110, and an overstretch of 110 shows as 55.
    const float band = 0.55f * viewSize;
    return band * overStretching / (band + std::abs(overStretching));
}

void StickyScrollRect::UpdatePrevData() {
    m_PrevPosition = AnchoredPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void StickyScrollRect::EnsureLayoutHasRebuilt() {
    // During a layout pass no second one is forced; the running pass raises the flag itself in
    // Rebuild.
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Engine::UI::LayoutRebuilder::ForceUpdateCanvases(GetWorld());
}

// --- Normalized position ----------------------------------------------------

float StickyScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    // With nothing hidden the division below would be by zero, so the position is simply one end
    // or the other.
    if (m_ContentBounds.width <= m_ViewBounds.width) return m_ViewBounds.XMin() > m_ContentBounds.XMin() ? 1.0f : 0.0f;
    // A content from -50 to 250 in a view from 0 to 100 has 200 hidden units, 50 of them before
    // the view, which gives 0.25.
    return (m_ViewBounds.XMin() - m_ContentBounds.XMin()) / (m_ContentBounds.width - m_ViewBounds.width);
}

float StickyScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    if (m_ContentBounds.height <= m_ViewBounds.height)
        return m_ViewBounds.YMin() > m_ContentBounds.YMin() ? 1.0f : 0.0f;
    return (m_ViewBounds.YMin() - m_ContentBounds.YMin()) / (m_ContentBounds.height - m_ViewBounds.height);
}

void StickyScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const bool v = axis == 1;
    const float hidden = v ? m_ContentBounds.height - m_ViewBounds.height : m_ContentBounds.width - m_ViewBounds.width;
    const float viewMin = v ? m_ViewBounds.YMin() : m_ViewBounds.XMin();
    const float contentMin = v ? m_ContentBounds.YMin() : m_ContentBounds.XMin();
    Engine::Transform& t = c->GetGameObject().GetTransform();
    Vec2 local = t.LocalPosition();
    const float current = v ? local.y : local.x;
    // The content's minimum edge belongs value * hidden before the view's. With 200 hidden, a
    // value of 0.25, both edges at 0 and a local position of 10, the result is 10 - 50 = -40.
    const float wanted = current + (viewMin - value * hidden) - contentMin;
    // A difference of at most 0.01 leaves position and velocity alone. A larger one also stops the
    // glide on this axis, which would otherwise carry the content off the value just set.
    if (std::abs(current - wanted) > 0.01f) {
        (v ? local.y : local.x) = wanted;
        t.SetLocalPosition(local);
        (v ? m_Velocity.y : m_Velocity.x) = 0.0f;
        UpdateBounds();
    }
}

void StickyScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Vec2 current = c->AnchoredPosition();
    // A locked axis keeps its position, except during a damped move, which may have to correct
    // both axes to land on its element.
    if (!m_SmoothDump) {
        if (!m_Horizontal) position.x = current.x;
        if (!m_Vertical) position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// --- Pointer handlers -----------------------------------------------------------

Engine::UI::ScrollRect* StickyScrollRect::RouteTarget() const {
    return routeScrollEventsUpwards() ? GetComponentInParent<Engine::UI::ScrollRect>() : nullptr;
}

void StickyScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (auto* up = RouteTarget()) up->OnInitializePotentialDrag(data);
    // A touch does not stop a glide or a move onto a sticky element.
    if (!StickinessIsEffectivelyOn()) m_Velocity = {};
}

void StickyScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActive()) return;
    if (auto* up = RouteTarget()) up->OnBeginDrag(data);
    UpdateBounds();
    // OnDrag measures from this cursor point and the content position stored below instead of
    // adding up steps, so clamping or rubber banding in one event does not carry over into the
    // next.
    m_PointerStartLocalCursor = {};
    Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport(), data.position,
                                                                        data.pressEventCamera, m_PointerStartLocalCursor);
    m_ContentStartPosition = AnchoredPosition();
    m_Dragging = true;
    // Besides ending the damped move, this restores the axis lock in SetContentAnchoredPosition;
    // with the flag up, a drag could shift a locked axis.
    m_SmoothDump = false;
}

void StickyScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (auto* up = RouteTarget()) up->OnEndDrag(data);
    m_Dragging = false;
    // With inertia on, m_Velocity still holds the drag speed measured in OnLateFrame, which
    // decides how far the throw can carry.
    if (StickinessIsEffectivelyOn()) FindNextStickyPoint();
}

void StickyScrollRect::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActive()) return;
    if (auto* up = RouteTarget()) up->OnDrag(data);
    Vec2 local;
    if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport(), data.position,
                                                                             data.pressEventCamera, local))
        return;
    UpdateBounds();
    Vec2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    const Vec2 offset = CalculateOffset(position - AnchoredPosition());
    position += offset;
    // The position is clamped at this point, and the elastic mode gives part of the overshoot
    // back. Dragging 110 too far in a view of 200 gives an offset of -110, and subtracting
    // RubberDelta's -55 leaves the content 55 past the edge.
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_ViewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_ViewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void StickyScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive()) return;
    if (auto* up = RouteTarget()) up->OnScroll(data);
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const Vec2 delta = Engine::UI::ScrollRect::WheelMovement(data.scrollDelta, m_Horizontal, m_Vertical);
    Vec2 position = AnchoredPosition() + delta * m_ScrollSensitivity;
    if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - AnchoredPosition());
    // The wheel never moves a view that holds a sticky element.
    if (StickinessIsEffectivelyOn()) return;
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// --- Frame step -------------------------------------------------------------------

Vec2 StickyScrollRect::StickyMove(Vec2 position, float dt) {
    // Without a damped move in progress the content stays put and loses its velocity, which lets
    // OnLateFrame go on to CheckStickinessState in the same frame and start one if needed.
    if (!(StickinessIsEffectivelyOn() && m_SmoothDump)) {
        m_Velocity = {};
        return position;
    }
    const Vec2 s = Engine::Mathf::SmoothDamp(position, m_StickyAnchoredPosition, m_Velocity, kStickySmoothTime, dt);
    if (Vec2::Distance(s, m_StickyAnchoredPosition) <= kSnapDistance) {
        // Zero velocity is also the sign of arrival, on which OnLateFrame lowers m_SmoothDump and
        // checks the hold.
        m_Velocity = {};
        return m_StickyAnchoredPosition;
    }
    return s;
}

void StickyScrollRect::OnLateFrame() {
    Component::OnLateFrame();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateScrollbarVisibility();
    UpdateBounds();
    // Unscaled time keeps the list moving while the game's time scale is slowed or zero.
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    // A content at rest without a gap skips the step. Otherwise the first matching rule moves it:
    // spring back, glide or damped move, or, without inertia and stickiness, just a stop.
    if (!m_Dragging && (NonZero(offset) || NonZero(m_Velocity))) {
        const Vec2 anchored = AnchoredPosition();
        Vec2 p = anchored;
        // The spring gives way to a sticky hold, whose target decides the position; otherwise both
        // would pull at the content.
        if (m_MovementType == MovementType::Elastic && NonZero(offset) && !StickinessIsEffectivelyOn()) {
            const Vec2 s = Engine::Mathf::SmoothDamp(p, p + offset, m_Velocity, m_Elasticity, dt);
            if (offset.Length() <= kSnapDistance) {
                p = s + offset;
                m_Velocity = {};
            } else {
                p = s;
            }
        } else if (m_Inertia) {
            if (StickinessIsEffectivelyOn() && m_SmoothDump) {
                p = StickyMove(p, dt);
            } else {
                // The rate is the share of speed left after one second, independent of the frame
                // rate: 0.25 leaves half the speed after half a second.
                m_Velocity = m_Velocity * std::pow(m_DecelerationRate, dt);
                // The decay alone never gets to zero, and the check for a resting view below needs
                // exactly zero.
                if (m_Velocity.Length() < 1.0f) m_Velocity = {};
                p += m_Velocity * dt;
            }
        } else if (m_Stickiness) {
            p = StickyMove(p, dt);
        } else {
            m_Velocity = {};
        }
        // The bounds still describe the content at its old position, so the planned shift is
        // passed as the delta.
        if (m_MovementType == MovementType::Clamped) p += CalculateOffset(p - anchored);
        SetContentAnchoredPosition(p);
    }

    // A free glide is watched for the moment it passes its target. A view at rest has its hold
    // checked in each frame, so an element that the layout has moved is followed.
    if (!m_Dragging && m_Stickiness) {
        if (NonZero(m_Velocity) && !m_SmoothDump) {
            PassStickyPoint();
        } else if (!NonZero(m_Velocity)) {
            m_SmoothDump = false;
            CheckStickinessState();
        }
    }

    // A frame of no length keeps the last velocity instead of dividing by zero
    // [dc:sticky-zero-frame-velocity].
    if (m_Dragging && m_Inertia && dt > 0.0f)
        m_Velocity = (AnchoredPosition() - m_PrevPosition) / dt * dragSensitivity();

    // A change of bounds alone also notifies. The previous position is stored only after the
    // velocity and PassStickyPoint have read it; stored earlier, both would see no motion.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds || AnchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        m_OnValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

// --- Scrollbars and layout ----------------------------------------------------------

void StickyScrollRect::UpdateScrollbars(Vec2 offset) {
    if (Engine::UI::Scrollbar* h = m_HorizontalScrollbar.Get()) {
        // The handle shows the visible share of the content and shrinks while it is pulled past an
        // edge: a view of 100 over a content of 400 gives 0.25, but 0.2 with an offset of 20.
        h->SetSize(m_ContentBounds.width > 0
                       ? Engine::Mathf::Clamp01((m_ViewBounds.width - std::abs(offset.x)) / m_ContentBounds.width)
                       : 1.0f);
        // A notifying setter would come back through the listener into SetNormalizedPosition,
        // which could move the content and stop its glide.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Engine::UI::Scrollbar* v = m_VerticalScrollbar.Get()) {
        v->SetSize(m_ContentBounds.height > 0
                       ? Engine::Mathf::Clamp01((m_ViewBounds.height - std::abs(offset.y)) / m_ContentBounds.height)
                       : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void StickyScrollRect::UpdateScrollbarVisibility() {
    auto apply = [](Engine::UI::Scrollbar* bar, ScrollbarVisibility mode, bool needed) {
        if (bar == nullptr || mode == ScrollbarVisibility::Permanent) return;
        Engine::GameObject& g = bar->GetGameObject();
        // Active state is touched only on a change, since this runs in each late frame.
        if (g.ActiveSelf() != needed) g.SetActive(needed);
    };
    apply(m_VerticalScrollbar.Get(), m_VerticalScrollbarVisibility, vScrollingNeeded());
    apply(m_HorizontalScrollbar.Get(), m_HorizontalScrollbarVisibility, hScrollingNeeded());
}

void StickyScrollRect::UpdateCachedData() {
    Engine::GameObject& self = GetGameObject();
    RectTransform* view = viewport();
    Engine::UI::Scrollbar* h = m_HorizontalScrollbar.Get();
    Engine::UI::Scrollbar* v = m_VerticalScrollbar.Get();
    m_HorizontalScrollbarRect = h ? h->GetComponent<RectTransform>() : nullptr;
    m_VerticalScrollbarRect = v ? v->GetComponent<RectTransform>() : nullptr;
    const bool viewIsChild = view && view->GetGameObject().Parent() == &self;
    const bool hIsChild = !h || h->GetGameObject().Parent() == &self;
    const bool vIsChild = !v || v->GetGameObject().Parent() == &self;
    // Making room for the bars resizes the viewport relative to this object, which works only when
    // viewport and bars are its direct children; a bar that is not set does not stand in the way.
    const bool allAreChildren = viewIsChild && hIsChild && vIsChild;
    m_HSliderExpand = allAreChildren && m_HorizontalScrollbarRect &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allAreChildren && m_VerticalScrollbarRect &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_HSliderHeight = m_HorizontalScrollbarRect ? m_HorizontalScrollbarRect->GetRect().height : 0.0f;
    m_VSliderWidth = m_VerticalScrollbarRect ? m_VerticalScrollbarRect->GetRect().width : 0.0f;
}

void StickyScrollRect::Rebuild(CanvasUpdate step) {
    // Prelayout caches the expand flags and bar sizes that the layout steps rely on; the rest
    // waits for PostLayout, when the rectangles have been laid out.
    if (step == CanvasUpdate::Prelayout) {
        UpdateCachedData();
        return;
    }
    if (step != CanvasUpdate::PostLayout) return;
    UpdateBounds();
    UpdateScrollbars({});
    UpdatePrevData();
    m_HasRebuiltLayout = true;
    if (m_Stickiness) {
        // Stays null when no reset is due, which makes EnableStickiness pick the closest element.
        ScrollStickyElement* first = nullptr;
        if (m_ShouldResetToFirstStickyElement && !m_StickyElements.empty()) {
            first = m_StickyElements.front();
            m_ShouldResetToFirstStickyElement = false;
        }
        EnableStickiness(first);
    } else if (m_EffectiveStickiness) {
        m_EffectiveStickiness = false;
        SwitchStickyElementsDisposition(nullptr);
    }
}

void StickyScrollRect::SetLayoutHorizontal() {
    m_Tracker.Clear();
    RectTransform* view = viewport();
    RectTransform* c = content.Get();
    if (view == nullptr) return;
    using Engine::UI::DrivenProperties;
    auto rebuild = [&] {
        if (c) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        m_ViewBounds = view->GetRect();
        m_ContentBounds = GetBounds();
    };
    // The viewport is first stretched over the whole object, so the need for bars is judged with
    // the full room available.
    if (m_HSliderExpand || m_VSliderExpand) {
        m_Tracker.Add(*view, DrivenProperties::AnchorMin | DrivenProperties::AnchorMax | DrivenProperties::SizeDelta |
                                 DrivenProperties::AnchoredPosition);
        view->SetAnchors({0, 0}, {1, 1});
        view->SetSizeDelta({0, 0});
        view->SetAnchoredPosition({0, 0});
        rebuild();
    }
    if (m_VSliderExpand && vScrollingNeeded()) {
        // A bar 20 wide with a spacing of 5 gives a size delta of -25. The narrower view can
        // change the content's height, so the layout is redone before the horizontal bar is
        // judged.
        view->SetSizeDelta({-(m_VSliderWidth + verticalScrollbarSpacing()), view->SizeDelta().y});
        rebuild();
    }
    if (m_HSliderExpand && hScrollingNeeded()) {
        view->SetSizeDelta({view->SizeDelta().x, -(m_HSliderHeight + horizontalScrollbarSpacing())});
        m_ViewBounds = view->GetRect();
        m_ContentBounds = GetBounds();
    }
    // Taking the horizontal bar's room may have made vertical scrolling needed.
    if (m_VSliderExpand && vScrollingNeeded() && view->SizeDelta().x == 0 && view->SizeDelta().y < 0)
        view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
}

void StickyScrollRect::SetLayoutVertical() {
    UpdateScrollbarLayout();
    if (RectTransform* view = viewport()) m_ViewBounds = view->GetRect();
    m_ContentBounds = GetBounds();
}

void StickyScrollRect::UpdateScrollbarLayout() {
    using Engine::UI::DrivenProperties;
    // The horizontal bar is shortened by the vertical bar's strip, hence the test of the vertical
    // flag; the block below does the reverse. Only the values along the bar's length are driven,
    // while those across it are kept.
    if (RectTransform* h = m_HorizontalScrollbarRect.Get(); m_VSliderExpand && h) {
        m_Tracker.Add(*h, DrivenProperties::AnchorMin | DrivenProperties::AnchorMax | DrivenProperties::SizeDelta |
                              DrivenProperties::AnchoredPosition);
        h->SetAnchors({0, h->AnchorMin().y}, {1, h->AnchorMax().y});
        h->SetAnchoredPosition({0, h->AnchoredPosition().y});
        h->SetSizeDelta({vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0.0f, h->SizeDelta().y});
    }
    if (RectTransform* v = m_VerticalScrollbarRect.Get(); m_HSliderExpand && v) {
        m_Tracker.Add(*v, DrivenProperties::AnchorMin | DrivenProperties::AnchorMax | DrivenProperties::SizeDelta |
                              DrivenProperties::AnchoredPosition);
        v->SetAnchors({v->AnchorMin().x, 0}, {v->AnchorMax().x, 1});
        v->SetAnchoredPosition({v->AnchoredPosition().x, 0});
        v->SetSizeDelta({v->SizeDelta().x, hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0.0f});
    }
}

// --- Sticky point selection -------------------------------------------------------

void StickyScrollRect::SwitchStickyElementsDisposition(ScrollStickyElement* element) {
    ScrollStickyElement* previous = m_CurStickyElement.Get();
    // Listeners run while m_CurStickyElement still holds the previous element; null as the new one
    // means that nothing holds the view.
    m_OnStickyReached.Invoke(previous, element);
    m_CurStickyElement = element;
}

bool StickyScrollRect::EnableStickiness(ScrollStickyElement* element) {
    bool result = false;
    // Null asks for the closest element, with no regard to locked axes, since the damped move may
    // shift both.
    if (element == nullptr) {
        result = GotoClosestStickyPoint(false);
    } else if (element->Reachable()) {
        SmoothlyGotoElement(element);
        SwitchStickyElementsDisposition(element);
        m_EffectiveStickiness = true;
        result = true;
    }
    // Tested before the flag is lowered, so listeners hear of a loss once and not again with each
    // failed retry.
    if (!result && m_EffectiveStickiness) SwitchStickyElementsDisposition(nullptr);
    m_EffectiveStickiness = result;
    return result;
}

void StickyScrollRect::DisableStickiness() {
    m_EffectiveStickiness = false;
    SwitchStickyElementsDisposition(nullptr);
}

void StickyScrollRect::FindNextStickyPoint() {
    // The order matters: first an element the throw can reach, then the closest one along the
    // unlocked axes, and only when neither exists is the hold given up.
    if (GotoNextStickyPointWithVelocity()) return;
    if (GotoClosestStickyPoint(true)) return;
    if (m_Stickiness && m_EffectiveStickiness) {
        m_EffectiveStickiness = false;
        SwitchStickyElementsDisposition(nullptr);
    }
}

bool StickyScrollRect::GotoNextStickyPointWithVelocity() {
    ScrollStickyElement* e = FindStickyPoint(true, true, m_Velocity);
    if (e == nullptr) return false;
    // Outside (0, 1) the glide never slows to a stop: no throw reaches anything
    // (a rate of exactly 1 would make the reach infinite).
    if (!(m_DecelerationRate > 0.0f && m_DecelerationRate < 1.0f)) return false;
    // With a rate of about 0.368, whose logarithm is -1, a speed of 1001 reaches 0.95 * 1000 = 950
    // units. A speed of 1 or less gives no positive reach, so it falls through to the closest
    // element.
    const float speed = m_Velocity.Length();
    // 95 % of the glide's distance while its speed decays from |v| to 1.
    const float reach = 0.95f * (1.0f - speed) / std::log(m_DecelerationRate);
    const Vec2 point = e->StickyPoint();
    const float distance = point.Length();
    if (!(distance < reach) || distance == 0.0f) return false;
    // Keeps the speed but aims it straight at the element: a point of (30, 40) at speed 100 gives
    // (-60, -80), as the content moves against the offset.
    m_Velocity = point * (-speed / distance);
    m_StickyAnchoredPosition = AnchoredPosition() - point;
    // The glide stays free for now; PassStickyPoint decides what happens when it gets to the
    // target.
    m_SmoothDump = false;
    if (e != m_CurStickyElement.Get()) SwitchStickyElementsDisposition(e);
    return true;
}

void StickyScrollRect::PassStickyPoint() {
    // a and b point from the previous and the current position to the target. A product of zero or
    // less means the target was reached or passed: for a target of 100 and a move from 90 to 105,
    // 10 * -5 is negative.
    const Vec2 a = m_StickyAnchoredPosition - m_PrevPosition;
    const Vec2 b = m_StickyAnchoredPosition - AnchoredPosition();
    if (Dot(b, a) > 0.0f) return;
    // Either the view damps back onto the target just passed, or the remaining speed is used to
    // choose again.
    if (stickToOnePoint()) m_SmoothDump = true;
    else FindNextStickyPoint();
}

void StickyScrollRect::CheckStickinessState() {
    ScrollStickyElement* cur = m_CurStickyElement.Get();
    if (!m_EffectiveStickiness || cur == nullptr || !cur->Reachable()) {
        EnableStickiness(nullptr);
        return;
    }
    const Vec2 p = cur->StickyPoint();
    // Drift of up to 3 units per axis is left alone, so that a resting view does not keep starting
    // new moves.
    if (std::abs(p.x) > kSnapDistance || std::abs(p.y) > kSnapDistance) SmoothlyGotoElement(cur);
}

bool StickyScrollRect::GotoClosestStickyPoint(bool axisCheck) {
    ScrollStickyElement* e = FindStickyPoint(false, axisCheck, {});
    if (e == nullptr) return false;
    SmoothlyGotoElement(e);
    if (e != m_CurStickyElement.Get()) SwitchStickyElementsDisposition(e);
    return true;
}

void StickyScrollRect::SmoothlyGotoElement(ScrollStickyElement* element) {
    const Vec2 anchored = AnchoredPosition();
    // A content at 0 and an element with a point of 300 give a target of -300. The velocity
    // computed below is needed as well, since OnLateFrame leaves a content without a gap or
    // velocity where it is.
    m_StickyAnchoredPosition = anchored - element->StickyPoint();
    // Only the velocity is kept: the next frame step starts the move.
    (void)Engine::Mathf::SmoothDamp(anchored, m_StickyAnchoredPosition, m_Velocity, kStickySmoothTime,
                                    GetWorld().GetTime().DeltaTime(), FLT_MAX);
    m_SmoothDump = true;
}

bool StickyScrollRect::CoordinatesHVConsistent(Vec2 point) const {
    // Scrolling cannot close a distance on a locked axis, so only an offset within the snap
    // distance is accepted there.
    if (!m_Horizontal && std::abs(point.x) > kSnapDistance) return false;
    if (!m_Vertical && std::abs(point.y) > kSnapDistance) return false;
    return true;
}

ScrollStickyElement* StickyScrollRect::FindStickyPoint(bool withWindow, bool axisCheck, Vec2 velocity) {
    // The content moves opposite to the elements it brings in: a velocity to the left calls for
    // elements on the right, whose points have a positive x, hence the negation.
    const StickyWindow window(-velocity, stickyWindow());
    ScrollStickyElement* best = nullptr;
    float bestLength = 0.0f;
    for (ScrollStickyElement* e : m_StickyElements) {
        const Vec2 p = e->StickyPoint();
        if (withWindow && !window.VectorInWindow(p)) continue;
        if (!e->Reachable()) continue;
        if (axisCheck && !CoordinatesHVConsistent(p)) continue;
        const float length = Dot(p, p);
        // Squared lengths are enough for the comparison, and on a tie the element listed first
        // wins.
        if (best == nullptr || length < bestLength) {
            best = e;
            bestLength = length;
        }
    }
    return best;
}

int StickyScrollRect::IndexOf(const ScrollStickyElement* element) const {
    const auto it = std::find(m_StickyElements.begin(), m_StickyElements.end(), element);
    // Null also gives -1, because AddStickyElement never lists it; the next and previous steps
    // rely on this when there is no current element.
    return it == m_StickyElements.end() ? -1 : static_cast<int>(it - m_StickyElements.begin());
}

bool StickyScrollRect::GotoStickyElement(ScrollStickyElement* element) {
    if (element == nullptr || IndexOf(element) < 0 || !m_Stickiness || !m_EffectiveStickiness) return false;
    if (!element->Reachable() || !CoordinatesHVConsistent(element->StickyPoint())) return false;
    // The current element counts as success without a new move or notification.
    if (element != m_CurStickyElement.Get()) {
        SmoothlyGotoElement(element);
        SwitchStickyElementsDisposition(element);
    }
    return true;
}

bool StickyScrollRect::GotoNextStickyElement() {
    if (!GetGameObject().ActiveInHierarchy() || m_StickyElements.empty()) return false;
    const int i = IndexOf(m_CurStickyElement.Get());
    const int last = static_cast<int>(m_StickyElements.size()) - 1;
    // The last element wraps to the first, and without a current element -1 + 1 starts at index 0.
    return GotoStickyElement(m_StickyElements[i == last ? 0 : i + 1]);
}

bool StickyScrollRect::GotoPreviousStickyElement() {
    if (!GetGameObject().ActiveInHierarchy() || m_StickyElements.empty()) return false;
    const int i = IndexOf(m_CurStickyElement.Get());
    const int last = static_cast<int>(m_StickyElements.size()) - 1;
    // Both the first element and a missing current one lead to the last.
    return GotoStickyElement(m_StickyElements[i < 1 ? last : i - 1]);
}

bool StickyScrollRect::AddStickyElement(ScrollStickyElement* element) {
    RectTransform* c = content.Get();
    if (element == nullptr || c == nullptr || IndexOf(element) >= 0) return false;
    if (!element->GetGameObject().IsChildOf(c->GetGameObject())) return false;
    const ScrollStickyElementSiblingIndexComparer comparer;
    // The list is kept in order of sibling index at the time of insertion, which is the order the
    // next and previous steps follow. lower_bound finds the first entry not below the new one; if
    // that has the same index, the new element is refused.
    const auto at = std::lower_bound(m_StickyElements.begin(), m_StickyElements.end(), element, comparer);
    if (at != m_StickyElements.end() && comparer.Compare(*at, element) == 0) return false;
    m_StickyElements.insert(at, element);
    // Only the new element is tried here, so an unreachable one leaves the view without a hold for
    // now.
    if (m_Stickiness && !m_EffectiveStickiness) EnableStickiness(element);
    return true;
}

bool StickyScrollRect::DelStickyElement(ScrollStickyElement* element) {
    if (element == nullptr) return false;
    const bool wasCurrent = element == m_CurStickyElement.Get();
    RectTransform* c = content.Get();
    const bool underContent = c != nullptr && element->GetGameObject().IsChildOf(c->GetGameObject());
    // Even a refused removal forgets the element: the list must never keep
    // an element that may be destroyed next [dc:sticky-refused-removal-forgets].
    std::erase(m_StickyElements, element);
    if (!underContent) {
        if (wasCurrent) m_CurStickyElement.Reset();
        return false;
    }
    // The element is off the list by now, so the search for a replacement cannot choose it again.
    if (m_Stickiness && m_EffectiveStickiness && wasCurrent) FindNextStickyPoint();
    // Nor does a removed element stay the current one when no new choice
    // replaced it [dc:sticky-refused-removal-forgets].
    if (m_CurStickyElement.Get() == element) m_CurStickyElement.Reset();
    return true;
}

}  // namespace Zidavo::Client
