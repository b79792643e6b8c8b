#pragma once
// ScrollIndicator: two arrow buttons beside a vertical scroll view. The top
// arrow fades in while there is content above the visible part, the bottom
// arrow while there is content below; an arrow is clickable only when fully
// visible, and Scroll(side) moves the list a step per frame toward that end.
// Each arrow's object carries a CanvasGroup whose alpha is the fade.
//
// ScrollIndicatorRefreshBinding, on the indicator's object, re-evaluates the
// arrows a frame after any value of its bound property.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace Zidavo::Client {

class ScrollIndicator : public Engine::Component {
    ENGINE_CLASS(ScrollIndicator, Engine::Component)
public:
    static constexpr float MinScrollingValue = 0.01f;
    static constexpr float MaxScrollingValue = 0.99f;

    // Settings; the references must be set before the component is created.
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    Engine::Ref<Engine::UI::Button> _topScrollIndicatorButton;
    Engine::Ref<Engine::UI::Button> _bottomScrollIndicatorButton;
    float scrollSpeed = 0.1f;           // normalized position per frame
    float heightPercentageFade = 0.2f;  // fade length, share of the range; 0: no fade

    // +1 toward the top, -1 toward the bottom.
    void Scroll(int scrollSide);
    void ToggleScroll();
    void RefreshScrollIndicatorVisual();
    bool ShouldShowScrollIndicator() const;
    bool IsScrolling() const { return _isScrolling; }

    // The arrow's alpha for its distance d (normalized) from its end of the
    // list: clamp01(d / fade - 0.4); fade 0 shows it whenever d > 0.
    static float ArrowAlpha(float distanceFromEnd, float fade);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Routine ToggleNextFrame();
    void Show(Engine::UI::CanvasGroup* group, Engine::UI::Button* button, float alpha, bool clickable);

    Engine::Ref<Engine::UI::RectTransform> _scrollRectTransform;
    Engine::Ref<Engine::UI::RectTransform> _contentTransform;
    Engine::Ref<Engine::UI::CanvasGroup> _topGroup;
    Engine::Ref<Engine::UI::CanvasGroup> _bottomGroup;
    bool _isScrolling = false;
    int _scrollSide = 1;
    bool _refreshedVisibility = false;
};

class ScrollIndicatorRefreshBinding : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(ScrollIndicatorRefreshBinding, KivoGUI::PropertyBinding)
protected:
    void OnCreated() override;
    void ReceiveValue(const Engine::Value& value) override;

private:
    Engine::Ref<ScrollIndicator> _scrollIndicator;
};

}  // namespace Zidavo::Client
