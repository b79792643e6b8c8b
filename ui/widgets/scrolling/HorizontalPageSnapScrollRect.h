#pragma once
// HorizontalPageSnapScrollRect: the engine's scroll view over a row of pages
// of equal width W that snaps to the nearest page once the content slows to
// minSpeed, moves at most one page per fling, and can step through its pages
// by itself (banner carousels).
//
// Page numbers: page p rests with the content at p W + W/2, so the snap
// yields -1 for the first page, -2 for the second, ... InstantlySnapToPage
// takes a 0-based index q instead (content at -(q W + W/2)) and stores q + 1.
// With _absoluteValuePageChange (the default) both report the first page as 1.
//
//   auto& pages = view.AddComponent<HorizontalPageSnapScrollRect>();
//   pages.content = &row;  pages.pageWidth = 500;  pages.minSpeed = 50;
//   pages.snapTransitionDuration = 0.25f;
//   auto sub = pages.OnPageChange().Connect([](int page) { ... });
//   pages.NextPage();
#include <climits>

#include "engine/Routine.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/ScrollRect.h"

namespace Zidavo::Client {

class HorizontalPageSnapScrollRect : public Engine::UI::ScrollRect {
    ENGINE_CLASS(HorizontalPageSnapScrollRect, Engine::UI::ScrollRect)
public:
    using PointerSignal = Engine::UI::Signal<Engine::UI::PointerEventData&>;

    // --- Settings ---------------------------------------------------------
    float pageWidth = 0.0f;
    float minSpeed = 0.0f;
    float snapTransitionDuration = 0.0f;
    bool _resetPageOnDisable = false;
    bool resetPageOnEnable = false;
    float resetOnEnableDelay = 0.0f;
    bool _fullComponentWidthScrolling = false;
    Engine::Ref<Engine::UI::RectTransform> _scaleWidthToRect;
    bool _hardSetContentPositionOnEnable = false;
    bool _absoluteValuePageChange = true;
    bool _updateIndicatorsEarly = false;
    bool _scalePagesOnEnableDelay = false;
    bool _enableMarqueeAutoScroll = false;
    float _marqueeAutoScrollInterval = 10.0f;
    int _marqueeAutoScrollStartPage = 0;
    int _marqueeAutoScrollEndPage = 0;
    bool _marqueeAutoScrollInverse = false;
    bool _marqueeAllowChildControl = false;
    bool _overrideDefaultStartPage = false;
    int _defaultStartPage = 0;
    bool _simpleNextAndPreviousPage = false;
    bool _inverseNextAndPreviousPage = false;

    int CurrentPage() const { return _currentPage; }
    // The number of active pages when last counted.
    int PageCount() const { return _previousNumChildren; }
    bool InputDisabled() const { return _disableScrollRect; }
    bool IsSnapping() const { return _isSnapping; }

    // An animated move to signed page `page` over snapTransitionDuration.
    virtual void SnapToPage(int page, bool fireEvent);
    // At once to 0-based page `page`, limited to the counted pages unless
    // ignoreChildNumbers; before the view has started, carried out 1 s later.
    virtual void InstantlySnapToPage(int page, bool fireEvent, bool ignoreChildNumbers);
    void FirstPage();
    // One page on / back; in the default mode kept within the pages.
    void NextPage();
    void PreviousPage();
    void ReassertParameters();
    void ReassertPageSnapAfterLoad() { InstantlySnapToPage(_snapToPage, true, false); }

    Engine::UI::Signal<int>& OnPageChange() { return onPageChange_; }
    PointerSignal& OnBeginDragEvent() { return onBeginDrag_; }
    PointerSignal& OnDragEvent() { return onDrag_; }
    PointerSignal& OnEndDragEvent() { return onEndDrag_; }
    PointerSignal& OnScrollEvent() { return onScroll_; }

    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    void OnScroll(Engine::UI::PointerEventData& e) override;

    // The signed page nearest to content position x (halves to the even
    // page); 0 for a page width of 0.
    int PageAt(float x) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    float ContentX() const;
    void SetContentX(float x);
    void RaisePageChange(int page);
    void CountPages();
    Engine::Routine SnapRoutine(int page, bool fireEvent);
    Engine::Routine DelayedSnap(float seconds, int page);
    Engine::Routine AfterDelay(float seconds, void (HorizontalPageSnapScrollRect::*step)());
    Engine::Routine AutoAdvance();
    float NextInterval();

    int _currentPage = 0;
    int _snapToPage = 0;
    int _previousNumChildren = 0;
    bool _disableScrollRect = false;
    float _contentMovementSpeed = 0.0f;
    float _previousContentPosition = 0.0f;
    float _currentDistance = 0.0f;
    bool _hasSnappedPosition = false;
    bool _isSnapping = false;
    bool _hasFinishedInitialization = false;
    Engine::RoutineHandle snapRoutine;
    Engine::RoutineHandle _marqueeScrollRoutine;
    Engine::UI::Signal<int> onPageChange_;
    PointerSignal onBeginDrag_;
    PointerSignal onDrag_;
    PointerSignal onEndDrag_;
    PointerSignal onScroll_;
};

}  // namespace Zidavo::Client
