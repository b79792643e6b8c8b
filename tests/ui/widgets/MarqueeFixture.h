#pragma once
// A marquee on the headless UI tree: a 100 x 100 view holding a one-row grid
// of 100 x 100 cells whose first cell starts on the focus target (the view's
// centre). Item i is "on target" when its world x equals the target's.
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace Zidavo::Client {

class MarqueeTest : public WidgetsTest {
public:
    struct Setup {
        int items = 3;
        bool infinite = false;
        float autoAdvance = 0.0f;
        int glide = 0;
    };

    MarqueeTest() {
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    }

    Marquee& Build(const Setup& s) {
        {
            Engine::World::BuildScope scope(world);
            marqueeObject = &world.CreateObject("Marquee", canvas);
            marqueeObject->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
            Engine::GameObject& target = world.CreateObject("Target", marqueeObject);
            auto& targetRect = target.AddComponent<Engine::UI::RectTransform>();
            Engine::GameObject& content = world.CreateObject("Content", marqueeObject);
            contentRect = &content.AddComponent<Engine::UI::RectTransform>();
            contentRect->SetPivot({0, 0.5f});
            contentRect->SetSizeDelta({100.0f * static_cast<float>(s.items), 100});
            contentRect->SetAnchoredPosition({-50, 0});
            grid = &content.AddComponent<Engine::UI::GridLayoutGroup>();
            grid->cellSize = {100, 100};
            items.clear();
            for (int i = 0; i < s.items; ++i) {
                Engine::GameObject& g = world.CreateObject("Item" + std::to_string(i), &content);
                g.AddComponent<Engine::UI::RectTransform>();
                items.push_back(&g.AddComponent<MarqueeItem>());
            }
            marquee = &marqueeObject->AddComponent<Marquee>();
            marquee->_contentRoot = grid;
            marquee->_focusTarget = &targetRect;
            marquee->_obeyGridSizing = true;
            marquee->_infiniScroll = s.infinite;
            marquee->_autoAdvanceSeconds = s.autoAdvance;
            marquee->_minDragSpeedGlide = s.glide;
        }
        Settle();
        return *marquee;
    }

    // Frames of 1/8 s (exact in binary) until the focus run has ended.
    void Settle(int limit = 200) {
        Step(Dt);
        for (int i = 0; i < limit && !(marquee->FocusComplete() && marquee->FocusedItem()); ++i) Step(Dt);
        Step(Dt);
    }
    // Index (in `items`, the creation order) of the focused item.
    int Focused() const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == marquee->FocusedItem()) return static_cast<int>(i);
        return -1;
    }
    float OffTarget(const MarqueeItem* item) const {
        return item->GetTransform().Position().x - marquee->_focusTarget->GetGameObject().GetTransform().Position().x;
    }
    // A drag step of `dx` screen units during a frame of Dt, then the release.
    void Fling(float speed) {
        Step(Dt);
        marquee->HandleDrag(nullptr, {speed * Dt, 0});
        marquee->HandleEndDrag(nullptr);
        Settle();
    }

    static constexpr float Dt = 0.125f;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* marqueeObject = nullptr;
    Engine::UI::RectTransform* contentRect = nullptr;
    Engine::UI::GridLayoutGroup* grid = nullptr;
    Marquee* marquee = nullptr;
    std::vector<MarqueeItem*> items;
};

}  // namespace Zidavo::Client
