#pragma once
// A sticky scroll view on the headless UI tree: a 400 x 200 viewport in the
// middle of a 1000 x 2000 overlay canvas, over a 2000 x 200 content whose
// centre starts under the viewport's. Elements are placed by their local
// position in the content, so at the start an element's sticky point (the
// viewport's centre is the sticky object) equals that position.
#include <functional>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"

namespace Zidavo::Client {

class StickyTest : public WidgetsTest {
public:
    StickyTest() {
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    }

    struct Setup {
        Engine::UI::MovementType movement = Engine::UI::MovementType::Unrestricted;
        bool stickiness = true;
        std::vector<Engine::Vec2> elements = {};
        Engine::Vec2 contentSize{2000, 200};
        // Settings that must be in place when the view is enabled.
        std::function<void(StickyScrollRect&)> configure = nullptr;
    };

    StickyScrollRect& Build(const Setup& s) {
        Engine::World::BuildScope scope(world);
        viewObject = &world.CreateObject("View", canvas);
        viewObject->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 200});
        view = &viewObject->AddComponent<StickyScrollRect>();
        view->m_MovementType = s.movement;
        view->m_Stickiness = s.stickiness;
        contentObject = &world.CreateObject("Content", viewObject);
        contentRect = &contentObject->AddComponent<Engine::UI::RectTransform>();
        contentRect->SetSizeDelta(s.contentSize);
        contentRect->SetAnchoredPosition({0, 0});
        view->content = contentRect;
        elements.clear();
        for (Engine::Vec2 at : s.elements) elements.push_back(&AddElement(*contentObject, at));
        if (s.configure) s.configure(*view);
        return *view;
    }

    ScrollStickyElement& AddElement(Engine::GameObject& parent, Engine::Vec2 at) {
        Engine::GameObject& g = world.CreateObject("Element", &parent);
        auto& r = g.AddComponent<Engine::UI::RectTransform>();
        r.SetSizeDelta({200, 200});
        r.SetAnchoredPosition(at);
        return g.AddComponent<ScrollStickyElement>();
    }

    Engine::Vec2 Anchored() const { return contentRect->AnchoredPosition(); }

    // Frames of 1/60 s until the content rests (at most `limit` frames).
    int Settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (view->velocity() == Engine::Vec2{} && !view->IsSmoothMoving()) return i + 1;
        }
        return limit;
    }

    Engine::UI::PointerEventData Pointer(Engine::Vec2 screen) const {
        Engine::UI::PointerEventData e;
        e.position = screen;
        e.pressPosition = screen;
        return e;
    }

    int IndexOf(const ScrollStickyElement* e) const {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == e) return static_cast<int>(i);
        return -1;
    }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* viewObject = nullptr;
    Engine::GameObject* contentObject = nullptr;
    Engine::UI::RectTransform* contentRect = nullptr;
    StickyScrollRect* view = nullptr;
    std::vector<ScrollStickyElement*> elements;
};

}  // namespace Zidavo::Client
