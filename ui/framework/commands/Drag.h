#pragma once
// Drag: moves its rectangle with the pointer while it is dragged, and puts it
// back at the end. With _rotationWhenSwiping it slides sideways only and tilts
// by the distance from the container's centre (a swipe). Screen-space canvases:
// the pointer's screen position is the world point in the container's plane.
#include <string>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace KivoGUI {

class Drag : public Engine::Component, public Engine::UI::IDragHandler, public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(Drag, Engine::Component)
public:
    static constexpr float SwipeCurveReductionDegree = 60.0f;

    Engine::Ref<Engine::UI::RectTransform> _dragContainer;
    bool _fixedYPosition = false;
    bool _rotationWhenSwiping = false;
    // A method sent upward (with this object) at the end of a drag; a receiver is required.
    std::string _sendMessageUpwardOnEnd;

    bool IsDragging() const { return _isDragging; }
    Engine::UI::RectTransform* DragContainer() const { return _dragContainer.Get(); }
    void SetDragContainer(Engine::UI::RectTransform* container) { _dragContainer = container; }
    // Ends the drag where it is (no position reset).
    void ForceEndDrag();

    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

protected:
    void OnFirstFrame() override;

private:
    void SetBlocksRaycasts(bool on);

    Engine::Ref<Engine::UI::RectTransform> _rectXform;
    bool _isDragging = false;
    Engine::Vec2 _beginDragPos;
    Engine::Vec2 _startingDragPoint;
    Engine::Vec2 _startingRectPosition;
};

}  // namespace KivoGUI
