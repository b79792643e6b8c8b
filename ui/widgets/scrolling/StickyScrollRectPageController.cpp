/*
 * Keeps a row of dots in step with the active pages of a scroll view. Every frame first paints a
 * pending page change onto the dots, then collects the pages afresh and rebuilds the dots when the
 * number of pages differs from the last count. SetPage only records the page and raises a flag,
 * and it finds the page in the list from the latest collection, so an element that is not listed
 * there is ignored.
 */
#include "ui/widgets/scrolling/StickyScrollRectPageController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"

namespace Zidavo::Client {

const std::vector<HorizontalPageIndicator*>& StickyScrollRectPageController::Indicators() const {
    static const std::vector<HorizontalPageIndicator*> none;
    return _activeIndicators ? *_activeIndicators : none;
}

Engine::GameObject* StickyScrollRectPageController::Content() const {
    const StickyScrollRect* view = _stickySnapScrollRect.Get();
    const Engine::UI::RectTransform* content = view ? view->content.Get() : nullptr;
    return content ? &content->GetGameObject() : nullptr;
}

void StickyScrollRectPageController::OnFirstFrame() {
    Component::OnFirstFrame();
    _stickySnapScrollRect = GetComponent<StickyScrollRect>();
    _onStickyReached.Cancel();  // there once, however often it starts
    if (StickyScrollRect* view = _stickySnapScrollRect.Get())
        _onStickyReached = view->onStickyReached().Connect(
            [this](ScrollStickyElement* was, ScrollStickyElement* now) { SetPage(was, now); });
    _activeIndicators.emplace();
}

void StickyScrollRectPageController::OnActivated() {
    Component::OnActivated();
    if (const StickyScrollRect* view = _stickySnapScrollRect.Get();
        view != nullptr && view->resetToFirstStickyElementOnEnable()) {
        _currentPageElement = nullptr;
        _currentPageNumber = 0;
    }
    _previousNumChildren = 0;  // the next frame rebuilds the dots
}

void StickyScrollRectPageController::OnTeardown() {
    // The connected lambda holds a raw this, so the subscription has to end before the component
    // is gone.
    _onStickyReached.Cancel();
    Component::OnTeardown();
}

void StickyScrollRectPageController::OnFrame() {
    Component::OnFrame();
    // Runs before the pages are collected, so a change recorded by the rebuild below shows on the
    // next frame. With three dots and page 1 the loop passes false, true, false.
    if (_pageChanged && _activeIndicators) {
        for (std::size_t i = 0; i < _activeIndicators->size(); ++i)
            (*_activeIndicators)[i]->SetPageActive(static_cast<int>(i) == _currentPageNumber);
        _pageChanged = false;
    }
    _pages.clear();
    const Engine::GameObject* content = Content();
    if (content == nullptr) return;
    if (!_currentPageElement && content->ChildCount() > 0)
        _currentPageElement = content->Child(0)->GetComponent<ScrollStickyElement>();
    for (std::size_t i = 0, n = content->ChildCount(); i < n; ++i) {
        const Engine::GameObject* child = content->Child(i);
        if (!child->ActiveInHierarchy()) continue;
        if (auto* element = child->GetComponent<ScrollStickyElement>()) _pages.push_back(element);
    }
    if (static_cast<int>(_pages.size()) != _previousNumChildren) UpdateNumChildren();
}

void StickyScrollRectPageController::UpdateNumChildren() {
    // Stays zero on the early returns below, so a later frame that finds pages tries the rebuild
    // again.
    _previousNumChildren = 0;
    if (!_activeIndicators) _activeIndicators.emplace();
    for (HorizontalPageIndicator* dot : *_activeIndicators) dot->GetGameObject().Destroy();
    _activeIndicators->clear();
    if (_pageIndicatorTemplate.empty()) return;
    const Engine::GameObject* content = Content();
    if (content == nullptr) return;
    Engine::GameObject* parent = _pageIndicatorParent ? &_pageIndicatorParent->GetGameObject() : nullptr;
    // The test counts inactive children too: a lone child gets no dot, while two children with one
    // inactive still give one.
    if (content->ChildCount() > 1) {
        for (std::size_t i = 0, n = content->ChildCount(); i < n; ++i) {
            const Engine::GameObject* child = content->Child(i);
            if (!child->ActiveInHierarchy() || child->GetComponent<ScrollStickyElement>() == nullptr) continue;
            // Counted before the copy, so a failed copy still counts as a page and the next frame
            // sees no difference.
            const int page = _previousNumChildren++;
            HorizontalPageIndicator* dot = HorizontalPageIndicator::CopyDot(GetWorld(), _pageIndicatorTemplate, parent);
            if (dot == nullptr) continue;
            if (page == _currentPageNumber) dot->SetPageActive(true);
            _activeIndicators->push_back(dot);
        }
    } else {
        _previousNumChildren = static_cast<int>(content->ChildCount());
    }
    // Looks the current page up again, since its number may have moved: when page 0 is
    // deactivated, the page that was number 2 becomes number 1.
    SetPage(nullptr, _currentPageElement.Get());
}

void StickyScrollRectPageController::SetPage(ScrollStickyElement*, ScrollStickyElement* current) {
    if (!_activeIndicators) return;
    const auto it = std::find(_pages.begin(), _pages.end(), current);
    if (it == _pages.end() || current == nullptr) return;
    _currentPageElement = current;
    // The number is the position among active pages, not the child index: with child 0 inactive,
    // child 1 is page 0.
    _currentPageNumber = static_cast<int>(it - _pages.begin());
    _pageChanged = true;
}

}  // namespace Zidavo::Client
