/*
 * Slides a row of items so that the focused one lines up with a target, by drag, by timer or by
 * request, and keeps a row of page dots in step. Items report themselves on their first frame; a
 * scan then rebuilds the list in child order and numbers it. Focus changes mostly pass through
 * FocusItem, which in infinite mode first moves an end item round to the other side and then
 * starts a run that eases the content into place. The list order, each item's MarqueeIndex and the
 * sibling order must agree, so whatever changes the list renumbers it. Signals for changed items
 * and a new focus drive the dots.
 */
#include "ui/widgets/scrolling/Marquee.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using KivoGUI::KivoApplication;

namespace {
// Passed to SmoothDamp as its smoothing time in seconds: a smaller value brings the content to its
// goal sooner.
constexpr float FocusSmoothTime = 0.1f;
}

// Keeps the content's transform for later moves. Without a content root it stays unset, and drags,
// shuffles and focus runs then leave the content where it is.
void Marquee::OnCreated() {
    Component::OnCreated();
    if (Engine::UI::GridLayoutGroup* grid = _contentRoot.Get())
        _contentRootTransform = grid->GetComponent<Engine::UI::RectTransform>();
}

void Marquee::OnActivated() {
    Component::OnActivated();
    // Initialise sets the flag at its very end, so an activation before that starts the set-up
    // again.
    if (!_hasInitialized) StartRoutine(Initialise());
    if (_autoAdvanceSeconds > 0.0f) {
        StopRoutine(_autoAdvanceRoutine);  // one countdown, however often enabled
        _autoAdvanceRoutine = StartRoutine(AutoAdvance());
    }
}

void Marquee::OnTeardown() {
    // The focus run belongs to the application, not to this component, so it has to be stopped by
    // hand. With the list emptied as well, an item that is torn down later finds no entry in
    // Remove and starts no new run.
    StopRecordedFocusRun();
    _marqueeItems.clear();
    Component::OnTeardown();
}

// --- Items ------------------------------------------------------------------------

void Marquee::Add(MarqueeItem*) {
    // One scan serves a whole batch: items that report while it is pending are picked up when it
    // collects the children, which is why the argument is not needed.
    if (_itemsAddedRoutine.IsRunning() || !IsActiveAndEnabled()) return;
    _itemsAddedRoutine = StartRoutine(Rescan());
}

void Marquee::Remove(MarqueeItem* item) {
    const auto it = std::find(_marqueeItems.begin(), _marqueeItems.end(), item);
    if (it == _marqueeItems.end()) return;
    const std::size_t at = static_cast<std::size_t>(it - _marqueeItems.begin());
    _marqueeItems.erase(it);
    Renumber();
    // Losing an item that is not focused needs only the new numbers. If the focused B of A, B, C
    // goes, index 1 is now C; if C was focused and goes, the index is limited to 1, which is B.
    if (_focusedItem.Get() != item) return;
    // The nearest neighbour takes the focus; no shuffle while items go away
    // [dc:marquee-remove-renumbers].
    _focusedItem = _marqueeItems.empty() ? nullptr : _marqueeItems[std::min(at, _marqueeItems.size() - 1)];
    StartRecordedFocusRun();
}

// FocusItem and the next and previous steps do their sums on MarqueeIndex, so this must follow
// each change of the list's order or length.
void Marquee::Renumber() {
    for (std::size_t i = 0; i < _marqueeItems.size(); ++i) _marqueeItems[i]->MarqueeIndex = static_cast<int>(i);
}

// No value means nothing is focused; -1 means the focused item is not in the list. Neither matches
// a dot.
std::optional<int> Marquee::FocusedItemIndex() const {
    const MarqueeItem* focused = _focusedItem.Get();
    if (focused == nullptr) return std::nullopt;
    const auto it = std::find(_marqueeItems.begin(), _marqueeItems.end(), focused);
    return it == _marqueeItems.end() ? -1 : static_cast<int>(it - _marqueeItems.begin());
}

void Marquee::RefreshItems() {
    if (IsActiveAndEnabled()) StartRoutine(Initialise());
}

Engine::Routine Marquee::Initialise() {
    _rootCanvasInfo = CommonServiceFactory::FindService<KivoGUI::RootCanvasInfoService>();
    co_await SizeCells();
    co_await Rescan();
    // An empty marquee waits here until a later scan finds items.
    co_await Engine::WaitUntil([this] { return !_marqueeItems.empty(); });
    // Starting at index 2 leaves two items on either side of the focus in a list of five, so a
    // step in either direction has a neighbour to show.
    if (_marqueeItems.size() > 4 && _infiniScroll)
        FocusItem(_marqueeItems[2]);
    else if (MarqueeItem* nearest = FindFocusedItem())
        FocusItem(nearest);
    _hasInitialized = true;
}

Engine::Routine Marquee::SizeCells() {
    if (!_obeyGridSizing) {
        // The component's own size is read only after two frames have passed.
        co_await Engine::WaitFrame();
        co_await Engine::WaitFrame();
        const auto* own = GetComponent<Engine::UI::RectTransform>();
        Engine::UI::GridLayoutGroup* grid = _contentRoot.Get();
        if (own != nullptr && grid != nullptr) {
            const Engine::Vec2 size = own->Size();
            // A positive aspect ratio sets the width from the height: 1.5 at height 200 gives 300
            // by 200. Otherwise the width is a fraction of the marquee's own, so 0.8 of 400 gives
            // 320.
            grid->cellSize = _fixedImageAspectRatio > std::numeric_limits<float>::min()
                                 ? Engine::Vec2{_fixedImageAspectRatio * size.y, size.y}
                                 : Engine::Vec2{size.x * _marqueePageWidthPercentage, size.y};
        }
    }
    if (MarqueeItem* nearest = FindFocusedItem()) FocusItem(nearest);
}

// Waits a frame so that items reporting together share one scan. The changed signal goes out as
// soon as the list is numbered, the added signal one frame later.
Engine::Routine Marquee::Rescan() {
    co_await Engine::WaitFrame();
    _marqueeItems = GetComponentsInChildren<MarqueeItem>();
    Renumber();
    // Cleared before the listeners run, so an item added from here on can start a fresh scan.
    _itemsAddedRoutine = {};
    _onItemsChanged.Invoke();
    co_await Engine::WaitFrame();
    _onItemsAdded.Invoke();
}

// Picks the item closest to the focus target. Squared distances are enough for comparing, and on a
// tie the earlier item stays; without a target or items the result is null.
MarqueeItem* Marquee::FindFocusedItem() const {
    const Engine::UI::RectTransform* target = _focusTarget.Get();
    if (target == nullptr) return nullptr;
    const Engine::Vec2 at = target->GetGameObject().GetTransform().Position();
    MarqueeItem* best = nullptr;
    float bestDistance = 0.0f;
    for (MarqueeItem* item : _marqueeItems) {
        if (item == nullptr) continue;
        const Engine::Vec2 d = item->GetTransform().Position() - at;
        const float distance = d.x * d.x + d.y * d.y;
        if (best == nullptr || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

// --- Focus ------------------------------------------------------------------------

void Marquee::FocusNextItem(int deltaIndex) {
    if (!_focusedItem || _marqueeItems.empty()) return;
    const int n = NumberOfItems();
    int j = _focusedItem->MarqueeIndex + deltaIndex;
    // Past the end, infinite mode goes on at the first item and the plain mode stays on the last.
    // The clamp below also covers a negative delta.
    if (j >= n) j = _infiniScroll ? 0 : n - 1;
    FocusItem(_marqueeItems[static_cast<std::size_t>(std::clamp(j, 0, n - 1))]);
}

void Marquee::FocusPreviousItem(int deltaIndex) {
    if (!_focusedItem || _marqueeItems.empty()) return;
    const int n = NumberOfItems();
    int j = _focusedItem->MarqueeIndex - deltaIndex;
    if (j < 0) j = _infiniScroll ? n - 1 : 0;
    FocusItem(_marqueeItems[static_cast<std::size_t>(std::clamp(j, 0, n - 1))]);
}

// Sets the focus and starts the slide, after making room in infinite mode. With five items and the
// focus at 2, a step to 3 reaches n - 2, so the first item goes to the end and the new focus is
// numbered 2 again. A step back to 1 does the reverse.
void Marquee::FocusItem(MarqueeItem* item) {
    if (_infiniScroll && _focusedItem && item != nullptr) {
        const int f = _focusedItem->MarqueeIndex;
        const int k = item->MarqueeIndex;
        const int n = NumberOfItems();
        if (k > f && k >= n - 2)
            ShuffleToEnd();
        else if (k <= f && k < 2)
            ShuffleToStart();
    }
    // Set after the shuffle, which needs the old focus to tell the direction.
    _focusedItem = item;
    StartRecordedFocusRun();
}

void Marquee::StopRecordedFocusRun() {
    // The run was started through the application and must be stopped there too.
    if (_moveToFocusRoutine.IsRunning()) KivoApplication::StopApplicationRoutine(_moveToFocusRoutine);
    _moveToFocusRoutine = {};
}

// Stopping the earlier run first keeps two recorded runs from pulling the content towards
// different goals.
void Marquee::StartRecordedFocusRun() {
    StopRecordedFocusRun();
    _moveToFocusRoutine = KivoApplication::StartApplicationRoutine(FocusRun(Engine::Ref<Marquee>(this)));
}

// Focuses an item by its index without shuffling the list; an index outside 0 to n - 1 is ignored.
void Marquee::SetInitialSlide(int start) {
    if (start < 0 || start >= NumberOfItems()) return;
    _focusedItem = _marqueeItems[static_cast<std::size_t>(start)];
    // Not the recorded run: a later focus change does not stop it.
    KivoApplication::StartApplicationRoutine(FocusRun(Engine::Ref<Marquee>(this)));
}

// Gives the content x that puts the focused item on the target: content at 100, item at 340 and
// target at 240 give 0. Without a target the goal is the present place. Callers must check the
// focused item and the content transform first.
float Marquee::GoalX() const {
    const Engine::Vec2 item = _focusedItem->GetTransform().Position();
    const Engine::Vec2 target = _focusTarget ? _focusTarget->GetGameObject().GetTransform().Position() : item;
    return _contentRootTransform->GetGameObject().GetTransform().Position().x - (item.x - target.x);
}

// Static, with a weak reference to the marquee, because the application can keep the run going
// after the marquee is destroyed. The reference is therefore tested after each wait, before any
// member is used.
Engine::Routine Marquee::FocusRun(Engine::Ref<Marquee> self) {
    self->_focusComplete = false;
    self->_onItemFocused.Invoke();
    co_await Engine::WaitFrame();
    if (!self) co_return;
    if (self->_focusedItem && self->_contentRootTransform) {
        Engine::Transform* root = &self->_contentRootTransform->GetGameObject().GetTransform();
        float goal = self->GoalX();
        // The very first focus skips the easing and jumps straight to its goal.
        if (!self->_isFirstFocus) {
            float velocity = 0.0f;
            while (std::abs(goal - root->Position().x) > FocusDistanceEpsilon) {
                const Engine::Vec2 at = root->Position();
                const float dt = self->GetWorld().GetTime().DeltaTime();
                root->SetPosition({Engine::Mathf::SmoothDamp(at.x, goal, velocity, FocusSmoothTime, dt), at.y});
                co_await Engine::WaitFrame();
                if (!self) co_return;
                // The item or the content may have gone during the wait; leaving the loop still
                // lets the run finish and mark itself complete.
                if (!self->_focusedItem || !self->_contentRootTransform) break;
                root = &self->_contentRootTransform->GetGameObject().GetTransform();
                // Measured again each frame, since a layout change or a different focused item
                // moves the goal.
                goal = self->GoalX();
            }
        }
        if (self->_focusedItem && self->_contentRootTransform) {
            self->_isFirstFocus = false;
            const Engine::Vec2 at = root->Position();
            // Easing stops within a small distance of the goal; this sets the exact place.
            root->SetPosition({goal, at.y});
        }
    }
    self->_focusComplete = true;
    self->_moveToFocusRoutine = {};
}

// --- Shuffles ---------------------------------------------------------------------

void Marquee::Relayout() {
    Engine::UI::GridLayoutGroup* grid = _contentRoot.Get();
    if (grid == nullptr) return;
    grid->SetEnabled(false);
    grid->SetEnabled(true);
    if (_contentRootTransform) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*_contentRootTransform);
    Engine::UI::LayoutRebuilder::ForceUpdateCanvases(GetWorld());
}

// Moves the first item behind the last. The others each slide one cell to the left, so the content
// is shifted one cell to the right and they seem to stay still: a cell of 300 with spacing 20
// gives a shift of 320.
void Marquee::ShuffleToEnd() {
    if (_marqueeItems.empty() || _marqueeItems.front() == nullptr || !_contentRootTransform || !_contentRoot) return;
    MarqueeItem* first = _marqueeItems.front();
    first->GetGameObject().SetSiblingIndex(_marqueeItems.size() - 1);
    _marqueeItems.erase(_marqueeItems.begin());
    _marqueeItems.push_back(first);
    Renumber();
    const float cell = _contentRoot->cellSize.x + _contentRoot->spacing.x;
    _contentRootTransform->SetAnchoredPosition(_contentRootTransform->AnchoredPosition() + Engine::Vec2{cell, 0});
    Relayout();
}

// The mirror of ShuffleToEnd: the last item goes to the front, and the content moves one cell to
// the left to hide the jump.
void Marquee::ShuffleToStart() {
    if (_marqueeItems.empty() || _marqueeItems.back() == nullptr || !_contentRootTransform || !_contentRoot) return;
    MarqueeItem* last = _marqueeItems.back();
    last->GetGameObject().SetSiblingIndex(0);
    _marqueeItems.pop_back();
    _marqueeItems.insert(_marqueeItems.begin(), last);
    Renumber();
    const float cell = _contentRoot->cellSize.x + _contentRoot->spacing.x;
    _contentRootTransform->SetAnchoredPosition(_contentRootTransform->AnchoredPosition() - Engine::Vec2{cell, 0});
    Relayout();
}

// --- Drags and the timer ------------------------------------------------------------

void Marquee::HandleDrag(MarqueeItem*, Engine::Vec2 screenDelta) {
    // A running slide would pull the content away from the pointer.
    StopRecordedFocusRun();
    const Engine::Vec2 canvasDelta =
        _rootCanvasInfo ? _rootCanvasInfo->TransformScreenDeltaToCanvas(screenDelta) : screenDelta;
    const float dx = canvasDelta.x;
    if (_contentRootTransform)
        _contentRootTransform->SetAnchoredPosition(_contentRootTransform->AnchoredPosition() + Engine::Vec2{dx, 0});
    // A frame of no length keeps the last speed instead of dividing by zero
    // [dc:marquee-zero-frame-speed].
    const float dt = GetWorld().GetTime().DeltaTime();
    // Speed in canvas units per second, positive to the right: 12 units in 0.02 s give 600.
    if (dt > 0.0f) _dragSpeed = dx / dt;
    // Each drag event gives the timer its full interval again.
    _secondsUntilAutoAdvance = _autoAdvanceSeconds;
}

void Marquee::HandleEndDrag(MarqueeItem*) {
    const float s = _dragSpeed;
    if (std::abs(s) >= MinDragSpeedForceAdvance) {
        // A fast release can cross several items: speed 2500 with a glide step of 1000 gives 2 + 1
        // = 3. Infinite mode goes one at a time, as FocusItem shuffles a single item per call.
        const int n = (_infiniScroll || _minDragSpeedGlide < 1)
                          ? 1
                          : static_cast<int>(std::abs(s) / static_cast<float>(_minDragSpeedGlide)) + 1;
        // Dragging to the right brings in the items on the left, hence the previous one.
        if (s > 0.0f)
            FocusPreviousItem(n);
        else
            FocusNextItem(n);
    } else if (MarqueeItem* nearest = FindFocusedItem()) {
        FocusItem(nearest);
    }
}

// FocusNextItem would stay on the last item outside infinite mode, so the timer's return to the
// first is handled here.
void Marquee::Advance() {
    if (!_infiniScroll && _focusedItem && !_marqueeItems.empty() && _focusedItem.Get() == _marqueeItems.back())
        FocusItem(_marqueeItems.front());
    else
        FocusNextItem(1);
}

Engine::Routine Marquee::AutoAdvance() {
    _secondsUntilAutoAdvance = _autoAdvanceSeconds;
    for (;;) {
        if (_secondsUntilAutoAdvance <= 0.0f) {
            Advance();
            // Time beyond the interval is dropped; the next countdown starts from the full value.
            _secondsUntilAutoAdvance = _autoAdvanceSeconds;
        }
        _secondsUntilAutoAdvance -= GetWorld().GetTime().DeltaTime();
        co_await Engine::WaitFrame();
    }
}

// --- Item -------------------------------------------------------------------------

Engine::UI::RectTransform* MarqueeItem::Rect() {
    if (!_rectTransform) _rectTransform = GetComponent<Engine::UI::RectTransform>();
    return _rectTransform.Get();
}

void MarqueeItem::OnFirstFrame() {
    Component::OnFirstFrame();
    _siblingClickBindings.clear();
    for (KivoGUI::ClickBinding* b : GetComponents<KivoGUI::ClickBinding>()) _siblingClickBindings.emplace_back(b);
    _marquee = GetComponentInParent<Marquee>();
    // Reports only once the parent marquee is known; an item without one just stays on its own.
    if (Marquee* m = _marquee.Get()) m->Add(this);
}

void MarqueeItem::OnTeardown() {
    if (Marquee* m = _marquee.Get()) m->Remove(this);
    Component::OnTeardown();
}

// The engine's pointer events carry no used mark to set: each handler gets
// only its own event [dc:marquee-item-events-unmarked].
void MarqueeItem::OnBeginDrag(Engine::UI::PointerEventData&) {
    // The click bindings beside the item are off during a drag, so that letting go does not count
    // as a click.
    for (auto& b : _siblingClickBindings)
        if (b) b->SetEnabled(false);
}

void MarqueeItem::OnDrag(Engine::UI::PointerEventData& e) {
    // The delta is in screen units; HandleDrag converts it for the canvas.
    if (Marquee* m = _marquee.Get()) m->HandleDrag(this, e.delta);
}

void MarqueeItem::OnEndDrag(Engine::UI::PointerEventData&) {
    if (Marquee* m = _marquee.Get()) m->HandleEndDrag(this);
    for (auto& b : _siblingClickBindings)
        if (b) b->SetEnabled(true);
}

// --- Page dots --------------------------------------------------------------------

void MarqueePageIndicatorController::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(StartUp());
}

void MarqueePageIndicatorController::OnTeardown() {
    // The marquee may outlive this controller: withdraw both listeners.
    _onItemsChanged.Cancel();
    _onItemFocused.Cancel();
    Component::OnTeardown();
}

void MarqueePageIndicatorController::FocusMarqueeIndex() {
    FocusIndex(_marquee ? _marquee->FocusedItemIndex() : std::nullopt);
}

Engine::Routine MarqueePageIndicatorController::StartUp() {
    if (Marquee* m = _marquee.Get()) {
        // Connected before the wait, so a change during that frame is not missed; the calls after
        // it cover items that were already there. New dots need the focus set again, since
        // Populate replaces them all.
        _onItemsChanged = m->OnItemsChanged().Connect([this] {
            Populate();
            FocusMarqueeIndex();
        });
        _onItemFocused = m->OnItemFocused().Connect([this] { FocusMarqueeIndex(); });
    }
    co_await Engine::WaitFrame();
    Populate();
    FocusMarqueeIndex();
}

void MarqueePageIndicatorController::Populate() {
    for (HorizontalPageIndicator* dot : _indicators) dot->GetGameObject().Destroy();
    _indicators.clear();
    const Marquee* m = _marquee.Get();
    // A single page needs no dots, so any old ones are gone and none are made.
    if (m == nullptr || m->NumberOfItems() < 2 || _indicatorTemplate.empty()) return;
    for (int i = 0; i < m->NumberOfItems(); ++i) {
        Engine::GameObject* copy = GetWorld().Instantiate(_indicatorTemplate, &GetGameObject());
        if (copy == nullptr) continue;
        if (auto* dot = copy->GetComponent<HorizontalPageIndicator>()) _indicators.push_back(dot);
    }
}

// Lights the dot at the index and turns the others off; with no value or -1 all are off.
void MarqueePageIndicatorController::FocusIndex(std::optional<int> index) {
    for (std::size_t i = 0; i < _indicators.size(); ++i)
        _indicators[i]->SetPageActive(index.has_value() && *index == static_cast<int>(i));
}

}  // namespace Zidavo::Client
