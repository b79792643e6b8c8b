#pragma once
// Scroll views that change how drags reach them:
//   ParentRoutingScrollRect  hands every pointer event to the nearest enclosing
//                            scroll view first, so a nested list moves with it
//   ScrollRectDragBlocker    takes drags only on directions currently allowed;
//                            ScrollRectEnableDragEvent on the event bus allows
//                            or forbids a direction for every enabled blocker
//   ScrollRectDragNotifier   begin-drag, drag and end-drag as plain callbacks
//
//   DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Horizontal, true));
#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/ScrollRect.h"

namespace Zidavo::Client {

class ParentRoutingScrollRect : public Engine::UI::ScrollRect {
    ENGINE_CLASS(ParentRoutingScrollRect, Engine::UI::ScrollRect)
public:
    Engine::UI::ScrollRect* ParentRect() const { return _parentRect.Get(); }

    void OnInitializePotentialDrag(Engine::UI::PointerEventData& e) override;
    void OnScroll(Engine::UI::PointerEventData& e) override;
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<Engine::UI::ScrollRect> _parentRect;
};

enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

struct ScrollRectEnableDragEvent : Duvevoze::Common::IDomainEvent {
    ScrollRectEnableDragEvent(ScrollDirection direction, bool shouldEnable)
        : Direction(direction), ShouldEnable(shouldEnable) {}
    ScrollDirection Direction;
    bool ShouldEnable;
};

class ScrollRectDragBlocker : public Engine::UI::ScrollRect {
    ENGINE_CLASS(ScrollRectDragBlocker, Engine::UI::ScrollRect)
public:
    bool _allowHorizontalDrag = false;
    bool _allowVerticalDrag = false;

    bool DragAllowed() const;
    void Handle(const ScrollRectEnableDragEvent& e);

    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onEnableDrag;
};

class ScrollRectDragNotifier : public Engine::Component,
                               public Engine::UI::IBeginDragHandler,
                               public Engine::UI::IDragHandler,
                               public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(ScrollRectDragNotifier, Engine::Component)
public:
    Engine::UI::Signal<> BeginDrag;
    Engine::UI::Signal<> Drag;
    Engine::UI::Signal<> EndDrag;

    void OnBeginDrag(Engine::UI::PointerEventData&) override { BeginDrag.Invoke(); }
    void OnDrag(Engine::UI::PointerEventData&) override { Drag.Invoke(); }
    void OnEndDrag(Engine::UI::PointerEventData&) override { EndDrag.Invoke(); }
};

}  // namespace Zidavo::Client
