#pragma once
// Item-level behaviours that react to dragging or position:
//   HorizontalElementDrag        a list cell whose front part swipes sideways
//                                to reveal what is beneath; vertical drags go
//                                to the list, and scrolling the list closes it
//   ChangeAlphaWithDragDistance  fades its object in as it is dragged toward
//                                the nearest of its targets
//   CarouselItem                 turns about the vertical axis by its distance
//                                from the centre of its lens (its parent's parent)
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/commands/Drag.h"

namespace Zidavo::Client {

class HorizontalElementDrag : public KivoGUI::PropertyBinding,
                              public Engine::UI::IBeginDragHandler,
                              public Engine::UI::IDragHandler,
                              public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(HorizontalElementDrag, KivoGUI::PropertyBinding)
public:
    enum class ScrollMode { None = 0, Vertical = 1, Hor = 2 };
    // Share of a unit drag direction from which a first step swipes.
    static constexpr float SwipeDecision = 0.75f;
    static constexpr float ReturnSeconds = 0.25f;

    Engine::Ref<Engine::UI::RectTransform> toScroll;
    float slideX = 0.0f;    // anchored x when open (the smaller)
    float defaultX = 0.0f;  // anchored x when closed
    bool resetOnEnable = false;

    bool IsDragged() const { return !IsAtPos(defaultX); }
    void SetDragged(bool setToStart);
    bool IsAtPos(float pos) const;
    void ReturnCellToDefault();
    void ScrollMoved(Engine::Vec2 position);
    void UpdateScrollRectMonitor();
    ScrollMode Mode() const { return _scrollMode; }
    bool ListensToTheList() const { return _isSubscribedToScrollRect; }

    KivoGUI::ViewModel* Bind(bool seekOnly) override;
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;
    void ReceiveValue(const Engine::Value& value) override;

    bool _lockScroll = false;  // set by cells that stay open while the list scrolls

private:
    void StartReturn(float goalX);
    Engine::Routine ReturnTo(float goalX);

    Engine::RoutineHandle _dragReturn;
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    ScrollMode _scrollMode = ScrollMode::None;
    bool _isSubscribedToScrollRect = false;
    Engine::Subscription _onScrollMoved;
};

class ChangeAlphaWithDragDistance : public Engine::Component {
    ENGINE_CLASS(ChangeAlphaWithDragDistance, Engine::Component)
public:
    using ChangeAlphaWithDragDistanceEvent = Engine::UI::Signal<Engine::GameObject*>;

    std::vector<Engine::Ref<Engine::GameObject>> Targets;
    Engine::Ref<KivoGUI::Drag> Drag;
    Engine::Vec2 MaxDistance;  // world point where the fade starts
    bool MaxDistanceIsInitialPosition = false;
    bool ChangeAlphaWhenNotDragging = false;
    ChangeAlphaWithDragDistanceEvent OnClosestTargetDidChange;

    Engine::GameObject* ClosestTarget() const { return closestTarget.Get(); }
    float CurrentAlpha() const { return currentAlpha; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::GameObject* FindClosestTarget() const;
    void SetAlpha(float alpha);

    Engine::Ref<Engine::GameObject> closestTarget;
    bool initialPositionSet = false;
    float currentAlpha = 0.0f;
};

class CarouselItem : public Engine::Component {
    ENGINE_CLASS(CarouselItem, Engine::Component)
public:
    static constexpr float DegreesPerUnit = 0.5f;
    static constexpr float MaxDegrees = 88.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::UI::RectTransform> itemRectTransform;
    Engine::Ref<Engine::UI::RectTransform> lensRectTransform;
};

}  // namespace Zidavo::Client
