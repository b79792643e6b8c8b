/*
 * Changes which drags a scroll view reacts to by overriding its pointer handlers. One class looks
 * up an enclosing scroll view on its first frame and hands it each pointer event before handling
 * the event itself. The other lets begin, drag and end through to the base class only while a
 * direction is both enabled on the view and allowed, and an event received while active changes
 * that allowance.
 */
#include "ui/widgets/scrolling/ScrollRectDrag.h"

#include "engine/GameObject.h"

namespace Zidavo::Client {

using Engine::UI::PointerEventData;
using Engine::UI::ScrollRect;

void ParentRoutingScrollRect::OnFirstFrame() {
    ScrollRect::OnFirstFrame();
    const Engine::GameObject* parent = GetGameObject().Parent();
    // The search starts at the parent object, because a search from this object could find this
    // very view, which would then forward events to itself without end.
    _parentRect = parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
}

void ParentRoutingScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (ScrollRect* parent = _parentRect.Get()) parent->OnInitializePotentialDrag(e);
    ScrollRect::OnInitializePotentialDrag(e);
}

void ParentRoutingScrollRect::OnScroll(PointerEventData& e) {
    if (ScrollRect* parent = _parentRect.Get()) parent->OnScroll(e);
    ScrollRect::OnScroll(e);
}

void ParentRoutingScrollRect::OnBeginDrag(PointerEventData& e) {
    if (ScrollRect* parent = _parentRect.Get()) parent->OnBeginDrag(e);
    ScrollRect::OnBeginDrag(e);
}

void ParentRoutingScrollRect::OnDrag(PointerEventData& e) {
    if (ScrollRect* parent = _parentRect.Get()) parent->OnDrag(e);
    ScrollRect::OnDrag(e);
}

void ParentRoutingScrollRect::OnEndDrag(PointerEventData& e) {
    if (ScrollRect* parent = _parentRect.Get()) parent->OnEndDrag(e);
    ScrollRect::OnEndDrag(e);
}

// --- Blocker ----------------------------------------------------------------------

void ScrollRectDragBlocker::OnActivated() {
    ScrollRect::OnActivated();
    _onEnableDrag = Duvevoze::Client::Services::DomainEvents::Subscribe<ScrollRectEnableDragEvent>(
        [this](const ScrollRectEnableDragEvent& e) { Handle(e); });
}

void ScrollRectDragBlocker::OnDeactivated() {
    ScrollRect::OnDeactivated();
    // The handler captures this, so the subscription ends with the activation; OnActivated makes a
    // new one.
    _onEnableDrag.Cancel();
}

void ScrollRectDragBlocker::Handle(const ScrollRectEnableDragEvent& e) {
    if (e.Direction == ScrollDirection::Vertical)
        _allowVerticalDrag = e.ShouldEnable;
    else
        _allowHorizontalDrag = e.ShouldEnable;
}

bool ScrollRectDragBlocker::DragAllowed() const {
    // One direction that passes both tests lets the whole event through, whichever way the pointer
    // moves.
    return (_allowHorizontalDrag && horizontal) || (_allowVerticalDrag && vertical);
}

void ScrollRectDragBlocker::OnBeginDrag(PointerEventData& e) {
    if (DragAllowed()) ScrollRect::OnBeginDrag(e);
}

void ScrollRectDragBlocker::OnDrag(PointerEventData& e) {
    if (DragAllowed()) ScrollRect::OnDrag(e);
}

void ScrollRectDragBlocker::OnEndDrag(PointerEventData& e) {
    if (DragAllowed()) ScrollRect::OnEndDrag(e);
}

}  // namespace Zidavo::Client
