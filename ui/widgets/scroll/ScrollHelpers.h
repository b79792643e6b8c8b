#pragma once
// Small helpers that each add one behaviour to a scroll view:
//   ResetScrollOnEnable            - a vertical list back at its top when enabled
//   VisibleEndOfScroll             - shows a view while the list is at its bottom
//   ScrollToNewContentVertical     - jumps to the new end when the children change
//   ScrollRectBooster              - doubles a fast fling at the moment of release
//   PageSnapCustomContentSizeFitter - its width is the sum of its pages' widths
//   StickyCloudParallaxEffect      - slides clouds by a lobby's list position
// The scroll-to-element component and its finished event are in the
// framework (ui/framework/bindings/scroll/).
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/bindings/scroll/ScrollToMeFinishedEvent.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class ResetScrollOnEnable : public Engine::Component {
    ENGINE_CLASS(ResetScrollOnEnable, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<ResetScrollOnEnable>& c) {
        c.Method("HandleViewOpened", &ResetScrollOnEnable::HandleViewOpened);
    }
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    void HandleViewOpened() { ResetScroll(); }
    void ResetScroll();

protected:
    void OnActivated() override;
};

class VisibleEndOfScroll : public Engine::Component {
    ENGINE_CLASS(VisibleEndOfScroll, Engine::Component)
public:
    Engine::Ref<KivoGUI::ViewModel> _targetItem;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
};

class ScrollToNewContentVertical : public Engine::Component {
    ENGINE_CLASS(ScrollToNewContentVertical, Engine::Component)
public:
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    bool _newContentAtTop = false;

protected:
    void OnLateFrame() override;

private:
    Engine::Routine JumpNextFrame();
    std::size_t _previousNumChildren = 0;
};

class ScrollRectBooster : public Engine::Component {
    ENGINE_CLASS(ScrollRectBooster, Engine::Component)
public:
    float _minSpeedForBoost = 1000.0f;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    bool _wasTouchDown = false;
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
};

class PageSnapCustomContentSizeFitter : public Engine::Component {
    ENGINE_CLASS(PageSnapCustomContentSizeFitter, Engine::Component)
public:
    std::vector<Engine::Ref<Engine::UI::RectTransform>> pages;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
};

// The weekly-challenge lobby calls ApplyParallaxEffect with its list's
// vertical position; that screen installs the subscription through
// SubscribeToLobbySlider when it exists (the hook is empty until then).
class StickyCloudParallaxEffect : public Engine::Component {
    ENGINE_CLASS(StickyCloudParallaxEffect, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> _parallaxTransform;
    Engine::Ref<Engine::GameObject> _cloudVisiblePosition;
    Engine::Ref<Engine::GameObject> _cloudHiddenPosition;
    float _minShowCloudsSliderPosition = 0.0f;
    float _maxShowCloudsSliderPosition = 1.0f;

    void ApplyParallaxEffect(float v);
    void SetCloudVisibility(float p);
    static std::function<void(std::function<void(float)>)> SubscribeToLobbySlider;

protected:
    void OnFirstFrame() override;

private:
    float _normalizedSliderDifference = 0.0f;
};

// One cell of a scrollable event lobby.
struct ScrollableLobbyCellModel {
    int Score = 0;
    int Index = 0;
    float CaretPosition = 0.0f;
    bool AnchorLeft = false;
};

class ScrollableLobbyCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScrollableLobbyCellViewModel, KivoGUI::ViewModel)
public:
    virtual int Index() const = 0;
    virtual bool IsMe() const = 0;
};

}  // namespace Zidavo::Client
