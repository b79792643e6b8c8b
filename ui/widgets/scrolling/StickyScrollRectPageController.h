#pragma once
// StickyScrollRectPageController: page dots for a sticky scroll view whose
// content's direct children are pages, each carrying a ScrollStickyElement.
// One HorizontalPageIndicator per active page; the dot of the page the view
// rests on is marked one frame after the view reaches it.
//
//   auto& dots = viewObject.AddComponent<StickyScrollRectPageController>();
//   dots._pageIndicatorParent = &dotRow;
//   dots._pageIndicatorTemplate = "PageDot";   // a registered template
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Subscription.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

class HorizontalPageIndicator;
class ScrollStickyElement;
class StickyScrollRect;

class StickyScrollRectPageController : public Engine::Component {
    ENGINE_CLASS(StickyScrollRectPageController, Engine::Component)
public:
    Engine::Ref<Engine::UI::RectTransform> _pageIndicatorParent;
    // The template (by name) whose root carries a HorizontalPageIndicator;
    // empty: no dots are made.
    std::string _pageIndicatorTemplate;

    // Listener of the view's onStickyReached.
    void SetPage(ScrollStickyElement* previous, ScrollStickyElement* current);
    void UpdateNumChildren();

    const std::vector<HorizontalPageIndicator*>& Indicators() const;
    int CurrentPageNumber() const { return _currentPageNumber; }

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    Engine::GameObject* Content() const;

    Engine::Ref<StickyScrollRect> _stickySnapScrollRect;
    std::vector<ScrollStickyElement*> _pages;  // rebuilt every frame
    Engine::Ref<ScrollStickyElement> _currentPageElement;
    int _currentPageNumber = 0;
    int _previousNumChildren = 0;
    bool _pageChanged = false;
    std::optional<std::vector<HorizontalPageIndicator*>> _activeIndicators;
    Engine::Subscription _onStickyReached;
};

}  // namespace Zidavo::Client
