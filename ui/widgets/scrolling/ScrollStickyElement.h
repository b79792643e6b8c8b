#pragma once
// ScrollStickyElement: a place in a sticky scroll view's content where the
// view may come to rest, with the element's pivot on the sticky object's.
// It registers with the nearest StickyScrollRect above it while enabled
// (once more a frame later when the view did not exist yet).
//
// StickyElementSwapper puts a copy of a template as the first child of its
// own object for each SwapStickyElementEvent (nothing raises it yet).
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"

namespace Zidavo::Client {

class StickyScrollRect;

class ScrollStickyElement : public Engine::Component {
    ENGINE_CLASS(ScrollStickyElement, Engine::Component)
public:
    // The offset from the view's sticky object in the content's anchored
    // units: the content's anchored position minus it brings this element
    // under the sticky object. Zero when a reference is missing or the
    // content's parent is scaled to nothing on an axis.
    virtual Engine::Vec2 StickyPoint() const;
    // Whether the view can bring it under the sticky object while the
    // content still covers the viewport on every side.
    bool Reachable() const;
    void SetupStickyElement();

    StickyScrollRect* ParentScrollRect() const { return m_parentScrollRect.Get(); }
    Engine::UI::Canvas* ParentCanvas() const { return m_parentCanvas.Get(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Routine SetupNextFrame();
    // World units per anchored unit of the view's content (the scale of the
    // content's parent, the canvas's where that is exactly one); false when
    // an axis is scaled to nothing.
    bool AnchoredUnitScale(Engine::Vec2& scale) const;

    Engine::Ref<StickyScrollRect> m_parentScrollRect;
    Engine::Ref<Engine::UI::Canvas> m_parentCanvas;
};

// Orders elements by their place among their own siblings.
struct ScrollStickyElementSiblingIndexComparer {
    int Compare(const ScrollStickyElement* x, const ScrollStickyElement* y) const;
    bool operator()(const ScrollStickyElement* x, const ScrollStickyElement* y) const { return Compare(x, y) < 0; }
};

struct SwapStickyElementEvent : Duvevoze::Common::IDomainEvent {
    // The template (by name) of the object to copy.
    std::string ObjectToMakeSticky;
};

class StickyElementSwapper : public Engine::Component {
    ENGINE_CLASS(StickyElementSwapper, Engine::Component)
public:
    void Handle(const SwapStickyElementEvent& e);

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onSwap;
};

}  // namespace Zidavo::Client
