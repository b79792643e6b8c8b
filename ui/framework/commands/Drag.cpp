/*
 * Moves a view with the pointer and puts it back when the drag ends. The first OnDrag records the
 * starting positions and turns raycast blocking off; later calls move the view, and OnEndDrag or
 * ForceEndDrag turns blocking on again. _isDragging links these calls, and in swipe mode it is set
 * only once a container is present.
 */
#include "ui/framework/commands/Drag.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace KivoGUI {

void Drag::OnFirstFrame() {
    Component::OnFirstFrame();
    _rectXform = &Engine::UI::RectTransform::Ensure(GetGameObject());
}

void Drag::SetBlocksRaycasts(bool on) {
    auto* group = GetComponent<Engine::UI::CanvasGroup>();
    if (group == nullptr) group = &GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
    group->SetBlocksRaycasts(on);
}

void Drag::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (!_rectXform) _rectXform = &Engine::UI::RectTransform::Ensure(GetGameObject());
    Engine::Transform& transform = GetGameObject().GetTransform();
    if (!_isDragging) {
        // Swipe mode leaves the flag unset here, because the block below still has to record
        // _startingDragPoint.
        if (!_rotationWhenSwiping) _isDragging = true;
        // The dragged view must not hide the drop target from the pointer.
        SetBlocksRaycasts(false);
        _beginDragPos = _rectXform->AnchoredPosition();
        _startingRectPosition = transform.Position();
    }
    Engine::UI::RectTransform* container = _dragContainer.Get();
    if (container == nullptr) return;  // nothing to project onto
    Engine::Vec2 point = eventData.position;
    if (!_isDragging && _rotationWhenSwiping) {
        _startingDragPoint = point;
        _isDragging = true;
    }
    // Replaces the pointer's height with the view's own, so only x follows the pointer.
    if (_fixedYPosition) point.y = transform.Position().y;
    if (_rotationWhenSwiping) {
        const float d = (container->GetGameObject().GetTransform().Position().x - transform.Position().x) /
                        SwipeCurveReductionDegree;
        // |d| degrees about the backward axis when d > 0, else about the forward axis.
        transform.SetRotation(-d);  // about -z by |d| for d > 0, about +z by |d| otherwise
        // Moves by the pointer's travel, so the view does not jump to the pointer: from x 100, a
        // pointer going from 40 to 70 gives 100 - (40 - 70) = 130.
        transform.SetPosition({_startingRectPosition.x - (_startingDragPoint.x - point.x), transform.Position().y});
    } else {
        transform.SetPosition(point);
    }
}

void Drag::OnEndDrag(Engine::UI::PointerEventData&) {
    // After ForceEndDrag the flag is already clear, so a late end event sends no message and does
    // not move the view.
    if (!_isDragging) return;
    if (_rotationWhenSwiping) GetGameObject().GetTransform().SetLocalRotation(0);
    SetBlocksRaycasts(true);
    _isDragging = false;
    // Sent before the position is restored, so a receiver that runs during the call still finds
    // the view where it was dropped.
    if (!_sendMessageUpwardOnEnd.empty())
        GetGameObject().SendMessageUpwards(_sendMessageUpwardOnEnd, Engine::Value(&GetGameObject()),
                                           Engine::SendMessageOptions::RequireReceiver);
    if (_rectXform) _rectXform->SetAnchoredPosition(_beginDragPos);
}

// Leaves the view's position and rotation as they are and sends no message; the next OnDrag starts
// a new drag from there.
void Drag::ForceEndDrag() {
    _isDragging = false;
    SetBlocksRaycasts(true);
}

}  // namespace KivoGUI
