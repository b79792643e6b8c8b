/*
 * Keeps a row of dots in step with the pages of a snap view, and sizes a row by its number of
 * active children. The controller polls the active page count in OnFrame() and has
 * UpdateNumChildren() throw away and rebuild the dots when it differs from _previousNumChildren.
 * Which dot is marked comes separately, through the view's page change event and SetPage(). The
 * list of dots is optional: until it exists, SetPage() does nothing and Indicators() gives an
 * empty list.
 */
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/widgets/layout/TransformExtensions.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

namespace Zidavo::Client {

void HorizontalPageIndicator::OnCreated() {
    Component::OnCreated();
    if (Engine::GameObject* selected = _selectedObject.Get()) selected->SetActive(false);
}

void HorizontalPageIndicator::SetPageActive(bool active) {
    _isPageActive = active;
    if (Engine::GameObject* selected = _selectedObject.Get()) selected->SetActive(active);
}

HorizontalPageIndicator* HorizontalPageIndicator::CopyDot(Engine::World& world, const std::string& templateName,
                                                          Engine::GameObject* parent) {
    Engine::GameObject* copy = world.Instantiate(templateName, parent);
    if (copy == nullptr) return nullptr;
    Engine::Transform& t = copy->GetTransform();
    // Set after parenting, so the dot does not keep a placement that came with the template.
    t.SetLocalPosition({});
    t.SetLocalRotation(0.0f);
    t.SetLocalScale(Engine::Vec2::One());
    return copy->GetComponent<HorizontalPageIndicator>();
}

const char* RegisterPageDotTemplate(Engine::World& world) {
    if (world.HasTemplate(PageDotTemplate)) return PageDotTemplate;
    world.RegisterTemplate(PageDotTemplate, [](Engine::GameObject& dot) {
        dot.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({24, 24});
        // The child is made before the indicator, which needs it as its _selectedObject.
        Engine::GameObject& selected = dot.GetWorld().CreateObject("Selected", &dot);
        selected.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({24, 24});
        dot.AddComponent<HorizontalPageIndicator>()._selectedObject = &selected;
    });
    return PageDotTemplate;
}

// --- Controller -----------------------------------------------------------------

const std::vector<HorizontalPageIndicator*>& HorizontalPageIndicatorController::Indicators() const {
    // Static, so the reference handed out stays valid although there is no list yet.
    static const std::vector<HorizontalPageIndicator*> none;
    return _activeIndicators ? *_activeIndicators : none;
}

void HorizontalPageIndicatorController::Listen() {
    // Cancelling first keeps a single connection, so repeated calls do not make one page change
    // arrive several times.
    _onPageChange.Cancel();
    if (HorizontalPageSnapScrollRect* view = _pageSnapScrollRect.Get())
        _onPageChange = view->OnPageChange().Connect([this](int page) { SetPage(page); });
}

void HorizontalPageIndicatorController::OnFirstFrame() {
    Component::OnFirstFrame();
    _pageSnapScrollRect = GetComponent<HorizontalPageSnapScrollRect>();
    Listen();  // once, however often it starts listening
    _activeIndicators.emplace();
}

void HorizontalPageIndicatorController::OnActivated() {
    Component::OnActivated();
    // Forgetting the count makes the next OnFrame() rebuild the dots as soon as the row has an
    // active page.
    _previousNumChildren = 0;
    // On the first activation the view is not looked up yet, and OnFirstFrame() connects instead.
    // Later activations restore what OnDeactivated() cancelled.
    if (_pageSnapScrollRect) Listen();
}

void HorizontalPageIndicatorController::OnDeactivated() {
    _onPageChange.Cancel();
    Component::OnDeactivated();
}

void HorizontalPageIndicatorController::OnFrame() {
    Component::OnFrame();
    HorizontalPageSnapScrollRect* view = _pageSnapScrollRect.Get();
    const Engine::UI::RectTransform* row = view ? view->content.Get() : nullptr;
    if (row == nullptr) return;
    if (TransformExtensions::ActiveChildCount(row->GetGameObject().GetTransform()) != _previousNumChildren)
        UpdateNumChildren();
}

void HorizontalPageIndicatorController::UpdateNumChildren() {
    _previousNumChildren = 0;
    if (!_activeIndicators) _activeIndicators.emplace();
    for (HorizontalPageIndicator* dot : *_activeIndicators) dot->GetGameObject().Destroy();
    _activeIndicators->clear();
    if (_pageIndicatorTemplate.empty()) return;
    HorizontalPageSnapScrollRect* view = _pageSnapScrollRect.Get();
    const Engine::UI::RectTransform* rowRect = view ? view->content.Get() : nullptr;
    if (rowRect == nullptr) return;
    const Engine::GameObject& row = rowRect->GetGameObject();
    Engine::GameObject* parent = _pageIndicatorParent ? &_pageIndicatorParent->GetGameObject() : nullptr;
    // A row with one page or none gets no dots; the else branch still stores the count, which
    // OnFrame() compares.
    if (row.ChildCount() > 1) {
        for (std::size_t i = 0, n = row.ChildCount(); i < n; ++i) {
            if (!row.Child(i)->ActiveInHierarchy()) continue;
            // Counted whether or not the copy succeeds, so an unknown template does not cause a
            // rebuild on every frame.
            ++_previousNumChildren;
            if (auto* dot = HorizontalPageIndicator::CopyDot(GetWorld(), _pageIndicatorTemplate, parent))
                _activeIndicators->push_back(dot);
        }
    } else {
        _previousNumChildren = static_cast<int>(row.ChildCount());
    }
    // Fresh dots know nothing of the current page, and no page change event need follow a rebuild.
    if (view) SetPage(view->CurrentPage());
}

void HorizontalPageIndicatorController::SetPage(int page) {
    if (!_activeIndicators) return;
    auto& dots = *_activeIndicators;
    const int n = static_cast<int>(dots.size());
    for (int i = 0; i < n; ++i) {
        // With the default offset of 1, page 1 marks dot 0. With four dots, an offset of -4 and
        // inverse set, page -1 matches i = 3 and marks dots[0]. Each dot is set either way, so the
        // old mark goes out, and a page outside the range leaves none marked.
        const bool active = page == i + pageIndicatorOffset;
        dots[inverse ? n - 1 - i : i]->SetPageActive(active);
    }
}

// --- Row width ------------------------------------------------------------------------

void HorizontalLayoutResizeForChildren::OnActivated() {
    Component::OnActivated();
    // Stored before Resize(), which multiplies by it, and compared by OnFrame() to notice later
    // changes.
    _numChildren = TransformExtensions::ActiveChildCount(GetTransform());
    Resize();
}

void HorizontalLayoutResizeForChildren::OnFrame() {
    Component::OnFrame();
    const int n = TransformExtensions::ActiveChildCount(GetTransform());
    if (n == _numChildren) return;
    _numChildren = n;
    Resize();
}

void HorizontalLayoutResizeForChildren::Resize() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    const Engine::GameObject* parent = GetGameObject().Parent();
    if (rect == nullptr || parent == nullptr) return;
    const float parentWidth = Engine::UI::RectTransform::RectOf(parent).width;
    // Three active children, a parent 400 wide and a fraction of 0.5 give a width of 600; no
    // active children give 0. The height is kept.
    rect->SetSizeDelta({_numChildren * parentWidth * _percentageWidthOfParent, rect->SizeDelta().y});
}

}  // namespace Zidavo::Client
