#pragma once
// Marquee: a horizontally paged carousel. Its items (MarqueeItem) are the
// children of a grid layout group, the content root; one item at a time is
// focused, and the content root slides until that item sits on the focus
// target. The player drags it (a fling of at least 200 canvas units per
// second moves one or more items on), screens call FocusNextItem /
// FocusPreviousItem / FocusItem, and an optional timer advances it. With
// infinite scrolling an item moves from one end of the row to the other
// whenever the focus comes within two items of an end, and the content
// shifts by one cell so nothing visibly jumps.
//
//   auto& m = object.AddComponent<Marquee>();
//   m._contentRoot = &grid;  m._focusTarget = &target;  m._infiniScroll = true;
//   ... items start, register, and the marquee focuses one ...
//   m.FocusNextItem(1);   // wait for m.FocusComplete()
//
// Focus runs live on the application's routine host, so a run continues while
// the marquee is inactive; it ends by itself when the marquee goes.
// MarqueePageIndicatorController keeps one page dot per item.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/Layout.h"

namespace KivoGUI {
class ClickBinding;
class RootCanvasInfoService;
}  // namespace KivoGUI

namespace Zidavo::Client {

class HorizontalPageIndicator;
class MarqueeItem;

class Marquee : public Engine::Component {
    ENGINE_CLASS(Marquee, Engine::Component)
public:
    // World units: a focus run ends this close to its goal.
    static constexpr float FocusDistanceEpsilon = 0.01f;
    // Canvas units per second: the release speed from which a drag is a fling.
    static constexpr float MinDragSpeedForceAdvance = 200.0f;

    // --- Settings ---------------------------------------------------------
    Engine::Ref<Engine::UI::GridLayoutGroup> _contentRoot;
    Engine::Ref<Engine::UI::RectTransform> _focusTarget;
    bool _infiniScroll = false;
    float _autoAdvanceSeconds = 0.0f;  // 0 or less: no automatic advance
    float _fixedImageAspectRatio = 2.663889f;
    bool _obeyGridSizing = false;
    float _marqueePageWidthPercentage = 0.9f;
    int _minDragSpeedGlide = 0;  // canvas units per second per extra item; below 1: one item

    // --- Items --------------------------------------------------------------
    void Add(MarqueeItem* item);
    // Renumbers the rest; a focused item removed hands the focus to the item
    // now in its place (or the new last one).
    void Remove(MarqueeItem* item);
    int NumberOfItems() const { return static_cast<int>(_marqueeItems.size()); }
    const std::vector<MarqueeItem*>& MarqueeItems() const { return _marqueeItems; }
    bool FocusComplete() const { return _focusComplete; }
    MarqueeItem* FocusedItem() const { return _focusedItem.Get(); }
    // Empty without a focused item; -1 when it is no longer listed.
    std::optional<int> FocusedItemIndex() const;
    float DragSpeed() const { return _dragSpeed; }

    void RefreshItems();
    void SetInitialSlide(int start);
    void FocusNextItem(int deltaIndex);
    void FocusPreviousItem(int deltaIndex);
    void FocusItem(MarqueeItem* item);
    MarqueeItem* FindFocusedItem() const;

    // Called by the items.
    void HandleDrag(MarqueeItem* item, Engine::Vec2 screenDelta);
    void HandleEndDrag(MarqueeItem* item);

    Engine::UI::Signal<>& OnItemsChanged() { return _onItemsChanged; }
    Engine::UI::Signal<>& OnItemFocused() { return _onItemFocused; }
    Engine::UI::Signal<>& OnItemsAdded() { return _onItemsAdded; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine Initialise();
    Engine::Routine SizeCells();
    Engine::Routine Rescan();
    Engine::Routine AutoAdvance();
    static Engine::Routine FocusRun(Engine::Ref<Marquee> self);
    void StartRecordedFocusRun();
    void StopRecordedFocusRun();
    void ShuffleToEnd();
    void ShuffleToStart();
    void Relayout();
    void Renumber();
    void Advance();
    // The content root's x that brings the focused item onto the target.
    float GoalX() const;

    std::vector<MarqueeItem*> _marqueeItems;
    Engine::Ref<MarqueeItem> _focusedItem;
    Engine::Ref<Engine::UI::RectTransform> _contentRootTransform;
    Engine::RoutineHandle _moveToFocusRoutine;
    Engine::RoutineHandle _itemsAddedRoutine;
    Engine::RoutineHandle _autoAdvanceRoutine;
    float _dragSpeed = 0.0f;
    float _secondsUntilAutoAdvance = 0.0f;
    bool _hasInitialized = false;
    bool _isFirstFocus = true;
    bool _focusComplete = false;
    Engine::Ref<KivoGUI::RootCanvasInfoService> _rootCanvasInfo;
    Engine::UI::Signal<> _onItemsChanged;
    Engine::UI::Signal<> _onItemFocused;
    Engine::UI::Signal<> _onItemsAdded;
};

class MarqueeItem : public Engine::Component,
                    public Engine::UI::IBeginDragHandler,
                    public Engine::UI::IDragHandler,
                    public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(MarqueeItem, Engine::Component)
public:
    int MarqueeIndex = 0;
    Engine::UI::RectTransform* Rect();
    Marquee* ParentMarquee() const { return _marquee.Get(); }

    // A drag turns the item's click bindings off until it ends, so that
    // releasing it is no tap.
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Ref<Marquee> _marquee;
    std::vector<Engine::Ref<KivoGUI::ClickBinding>> _siblingClickBindings;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
};

class MarqueePageIndicatorController : public Engine::Component {
    ENGINE_CLASS(MarqueePageIndicatorController, Engine::Component)
public:
    // The template (by name) whose root carries a HorizontalPageIndicator.
    std::string _indicatorTemplate;
    Engine::Ref<Marquee> _marquee;

    void Populate();
    void FocusIndex(std::optional<int> index);
    const std::vector<HorizontalPageIndicator*>& Indicators() const { return _indicators; }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    void FocusMarqueeIndex();

    std::vector<HorizontalPageIndicator*> _indicators;
    Engine::Subscription _onItemsChanged;
    Engine::Subscription _onItemFocused;
};

}  // namespace Zidavo::Client
