#pragma once
// StickyScrollRect: a scroll view (drag, wheel, scrollbars, elastic edges,
// inertia) whose content can come to rest on sticky elements
// (ScrollStickyElement): each can be brought exactly under a reference point,
// the sticky object, by a short smooth move.
//
//   auto& view = viewObject.AddComponent<StickyScrollRect>();
//   view.content = &contentRect;
//   view.m_Stickiness = true;                  // before start: picks the nearest element
//   view.onStickyReached().Subscribe([](ScrollStickyElement* was, ScrollStickyElement* now) { ... });
//   view.GotoStickyElement(&card);             // a smooth move to that element
//
// Motion, each frame after all updates: an Elastic view springs back (smooth
// time m_Elasticity); otherwise the content glides (velocity times
// m_DecelerationRate per second, stopping below 1 unit per second) or, with
// stickiness in force, makes its smooth move onto the target. A release throws
// the content toward the next element in the throw's direction when the glide
// can reach it, else to the nearest one. Positions are anchored positions of
// the content (units of the content's parent).
//
// Layout: it takes part in the layout passes (CanvasUpdateRegistry) to cache
// its scrollbars before layout and to re-select the sticky element after;
// with the expand mode it stretches its viewport and scrollbars itself. As a
// layout element it has no opinion (-1 everywhere), so it never sizes its parent.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/LayoutPasses.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"

namespace Zidavo::Client {

class ScrollStickyElement;

// The angle window around a throw's direction in which the next element is
// sought. Angles in (-pi, pi]; a window that crosses +-pi wraps.
struct StickyWindow {
    enum class Check { Inside, Wrapped };
    Check checkAngle = Check::Inside;
    float m_alpha_u = 0.0f;
    float m_alpha_l = 0.0f;

    StickyWindow(Engine::Vec2 direction, float halfAngleRadians);
    // atan(y / x) + sign(y) (1 - sign(x)) pi / 2, sign(0) = +1: NaN for the
    // zero vector, which therefore lies in no window.
    static float Angle(Engine::Vec2 v);
    bool VectorInWindow(Engine::Vec2 v) const;
};

class StickyScrollRect : public Engine::Component,
                         public Engine::UI::IInitializePotentialDragHandler,
                         public Engine::UI::IBeginDragHandler,
                         public Engine::UI::IDragHandler,
                         public Engine::UI::IEndDragHandler,
                         public Engine::UI::IScrollHandler,
                         public Engine::UI::ICanvasElement,
                         public Engine::UI::ILayoutElement,
                         public Engine::UI::ILayoutController {
    ENGINE_CLASS(StickyScrollRect, Engine::Component)
public:
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    using MovementType = Engine::UI::MovementType;
    using ScrollRectEvent = Engine::UI::Signal<Engine::Vec2>;
    using ScrollRectStickyEvent = Engine::UI::Signal<ScrollStickyElement*, ScrollStickyElement*>;

    // --- Settings (editor values; these are a new component's) ----------
    Engine::Ref<Engine::UI::RectTransform> content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DragSensitivity = 0.5f;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    bool m_EnableMarqueeAutoScroll = false;
    float m_MarqueeAutoScrollInterval = 10.0f;
    float m_HorizontalScrollbarSpacing = 0.0f;
    float m_VerticalScrollbarSpacing = 0.0f;
    bool m_Stickiness = false;
    bool m_StickToOnePoint = true;
    bool m_RouteScrollEventUpwards = false;
    // Degrees as set in the editor; the property clamps what code writes.
    float m_StickyWindow = 30.0f;
    bool m_ResetToFirstStickyElementOnEnable = false;

    // --- Properties -------------------------------------------------------
    Engine::UI::RectTransform* viewport();
    void SetViewport(Engine::UI::RectTransform* rect);
    Engine::UI::Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
    Engine::UI::Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.Get(); }
    void SetHorizontalScrollbar(Engine::UI::Scrollbar* bar);
    void SetVerticalScrollbar(Engine::UI::Scrollbar* bar);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v);
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v);
    float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float s);
    void SetVerticalScrollbarSpacing(float s);
    float dragSensitivity() const { return m_DragSensitivity; }
    void SetDragSensitivity(float factor) { m_DragSensitivity = factor; }
    bool resetToFirstStickyElementOnEnable() const { return m_ResetToFirstStickyElementOnEnable; }
    void SetResetToFirstStickyElementOnEnable(bool on) { m_ResetToFirstStickyElementOnEnable = on; }
    bool stickToOnePoint() const { return m_StickToOnePoint; }
    void SetStickToOnePoint(bool on) { m_StickToOnePoint = on; }
    bool routeScrollEventsUpwards() const { return m_RouteScrollEventUpwards; }
    void SetRouteScrollEventsUpwards(bool on) { m_RouteScrollEventUpwards = on; }
    Engine::Vec2 velocity() const { return m_Velocity; }
    void SetVelocity(Engine::Vec2 v) { m_Velocity = v; }
    Engine::Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPositionXY(Engine::Vec2 v) {
        SetNormalizedPosition(v.x, 0);
        SetNormalizedPosition(v.y, 1);
    }
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }
    ScrollRectStickyEvent& onStickyReached() { return m_OnStickyReached; }
    // Reading it while none is set stores and returns the viewport.
    Engine::UI::RectTransform* stickyObject();
    void SetStickyObject(Engine::UI::RectTransform* rect) { m_StickyObject = rect; }
    // Read in radians; written in degrees, clamped into [10, 90].
    float stickyWindow() const { return m_StickyWindow * Engine::Mathf::Deg2Rad; }
    void SetStickyWindow(float degrees);
    bool stickiness() const { return m_Stickiness; }
    void SetStickiness(bool on);
    bool StickinessIsEffectivelyOn() const { return m_Stickiness && m_EffectiveStickiness; }
    ScrollStickyElement* CurrentStickyElement() const { return m_CurStickyElement.Get(); }
    const std::vector<ScrollStickyElement*>& StickyElements() const { return m_StickyElements; }
    bool IsDragging() const { return m_Dragging; }
    Engine::Vec2 StickyAnchoredPosition() const { return m_StickyAnchoredPosition; }
    bool IsSmoothMoving() const { return m_SmoothDump; }

    // --- Sticky operations ------------------------------------------------
    bool EnableStickiness(ScrollStickyElement* element);
    void DisableStickiness();
    bool GotoStickyElement(ScrollStickyElement* element);
    bool GotoNextStickyElement();
    bool GotoPreviousStickyElement();
    bool AddStickyElement(ScrollStickyElement* element);
    bool DelStickyElement(ScrollStickyElement* element);

    // --- Movement -------------------------------------------------------------
    virtual void StopMovement() { m_Velocity = {}; }
    void SetNormalizedPosition(float value, int axis);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // --- Pointer handlers ---------------------------------------------------
    void OnScroll(Engine::UI::PointerEventData& data) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& data) override;
    void OnBeginDrag(Engine::UI::PointerEventData& data) override;
    void OnEndDrag(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;

    // --- Layout ---------------------------------------------------------------
    void Rebuild(Engine::UI::CanvasUpdate step) override;
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return -1.0f; }
    float PreferredWidth() const override { return -1.0f; }
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return -1.0f; }
    float PreferredHeight() const override { return -1.0f; }
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // Which viewport and scrollbar properties this view sets itself.
    const Engine::UI::DrivenRectTransformTracker& DrivenProperties() const { return m_Tracker; }

    // The correction that keeps the content inside the view after moving it
    // by `delta` (zero for Unrestricted).
    Engine::Vec2 CalculateOffset(Engine::Vec2 delta) const;
    // 0.55 v o / (0.55 v + |o|): the visible overstretch never reaches 0.55 v.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnTeardown() override;
    virtual void SetContentAnchoredPosition(Engine::Vec2 position);

private:
    friend class ScrollStickyElement;
    bool IsActive() const { return IsActiveAndEnabled() && content; }
    void EnsureLayoutHasRebuilt();
    void UpdateBounds();
    Engine::Rect GetBounds() const;
    void UpdatePrevData();
    void UpdateScrollbars(Engine::Vec2 offset);
    void UpdateScrollbarVisibility();
    void UpdateCachedData();
    void UpdateScrollbarLayout();
    bool hScrollingNeeded() const { return m_ContentBounds.width > m_ViewBounds.width + 0.01f; }
    bool vScrollingNeeded() const { return m_ContentBounds.height > m_ViewBounds.height + 0.01f; }
    void SetDirtyCaching();
    Engine::UI::ScrollRect* RouteTarget() const;
    Engine::Vec2 AnchoredPosition() const { return content ? content.Get()->AnchoredPosition() : Engine::Vec2{}; }
    Engine::Vec2 StickyMove(Engine::Vec2 position, float dt);
    void ListenTo(Engine::UI::Scrollbar* bar, int axis);
    void StopListening(Engine::UI::Scrollbar* bar, int axis);
    Engine::Routine MarqueeRoutine();

    // Sticky point selection.
    void FindNextStickyPoint();
    void PassStickyPoint();
    void CheckStickinessState();
    void SmoothlyGotoElement(ScrollStickyElement* element);
    bool GotoClosestStickyPoint(bool axisCheck);
    bool GotoNextStickyPointWithVelocity();
    ScrollStickyElement* FindStickyPoint(bool withWindow, bool axisCheck, Engine::Vec2 velocity);
    bool CoordinatesHVConsistent(Engine::Vec2 point) const;
    void SwitchStickyElementsDisposition(ScrollStickyElement* element);
    int IndexOf(const ScrollStickyElement* element) const;

    Engine::Ref<Engine::UI::RectTransform> m_Viewport;
    Engine::Ref<Engine::UI::Scrollbar> m_HorizontalScrollbar;
    Engine::Ref<Engine::UI::Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    Engine::Ref<Engine::UI::RectTransform> m_StickyObject;
    ScrollRectEvent m_OnValueChanged;
    ScrollRectStickyEvent m_OnStickyReached;

    Engine::Vec2 m_PointerStartLocalCursor;
    Engine::Vec2 m_ContentStartPosition;
    bool m_Dragging = false;
    Engine::Rect m_ContentBounds;
    Engine::Rect m_ViewBounds;
    Engine::Rect m_PrevContentBounds;
    Engine::Rect m_PrevViewBounds;
    Engine::Vec2 m_PrevPosition;
    Engine::Vec2 m_Velocity;

    bool m_HasRebuiltLayout = false;
    Engine::Ref<Engine::UI::RectTransform> m_HorizontalScrollbarRect;
    Engine::Ref<Engine::UI::RectTransform> m_VerticalScrollbarRect;
    float m_HSliderHeight = 0.0f;
    float m_VSliderWidth = 0.0f;
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    Engine::UI::DrivenRectTransformTracker m_Tracker;
    int m_HorizontalListener = 0;
    int m_VerticalListener = 0;

    bool m_EffectiveStickiness = false;
    std::vector<ScrollStickyElement*> m_StickyElements;
    Engine::Ref<ScrollStickyElement> m_CurStickyElement;
    Engine::Vec2 m_StickyAnchoredPosition;
    bool m_SmoothDump = false;
    bool m_ShouldResetToFirstStickyElement = false;
    Engine::RoutineHandle m_MarqueeRoutine;
};

}  // namespace Zidavo::Client
