#pragma once
// The page dots of a page-snap view:
//   HorizontalPageIndicator            one dot; its "selected" object shows while active
//   HorizontalPageIndicatorController  one dot per active page, the current one marked
//   HorizontalLayoutResizeForChildren  a row as wide as (active children) x
//                                      (parent width) x a fraction
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Subscription.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

class HorizontalPageSnapScrollRect;

// The client's page dot, copied by every row of page dots: a small rectangle
// whose "Selected" child shows while its page is the current one. Registers
// the template once per world and returns its name.
inline constexpr const char* PageDotTemplate = "PageDot";
const char* RegisterPageDotTemplate(Engine::World& world);

class HorizontalPageIndicator : public Engine::Component {
    ENGINE_CLASS(HorizontalPageIndicator, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> _selectedObject;
    bool IsPageActive() const { return _isPageActive; }
    void SetPageActive(bool active);
    // A copy of the dot template under `parent`, at local position 0, no
    // rotation, scale 1; none when the template is unknown or has no dot.
    static HorizontalPageIndicator* CopyDot(Engine::World& world, const std::string& templateName,
                                            Engine::GameObject* parent);

protected:
    void OnCreated() override;

private:
    bool _isPageActive = false;
};

class HorizontalPageIndicatorController : public Engine::Component {
    ENGINE_CLASS(HorizontalPageIndicatorController, Engine::Component)
public:
    Engine::Ref<Engine::UI::RectTransform> _pageIndicatorParent;
    // The template (by name) whose root carries a HorizontalPageIndicator.
    std::string _pageIndicatorTemplate;
    int pageIndicatorOffset = 1;
    bool inverse = false;

    void SetPage(int page);
    void UpdateNumChildren();
    const std::vector<HorizontalPageIndicator*>& Indicators() const;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

private:
    void Listen();

    Engine::Ref<HorizontalPageSnapScrollRect> _pageSnapScrollRect;
    int _previousNumChildren = 0;
    std::optional<std::vector<HorizontalPageIndicator*>> _activeIndicators;
    Engine::Subscription _onPageChange;
};

class HorizontalLayoutResizeForChildren : public Engine::Component {
    ENGINE_CLASS(HorizontalLayoutResizeForChildren, Engine::Component)
public:
    float _percentageWidthOfParent = 0.0f;
    int NumChildren() const { return _numChildren; }

protected:
    void OnActivated() override;
    void OnFrame() override;

private:
    void Resize();
    int _numChildren = 0;
};

}  // namespace Zidavo::Client
