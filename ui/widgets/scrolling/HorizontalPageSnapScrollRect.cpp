/*
 * Scrolls a row sideways and brings it to rest on whole pages. The content rests at x = page *
 * pageWidth + pageWidth / 2, so moving on through the row means going down: -1, -2, -3. After a
 * drag or scroll clears _hasSnappedPosition, OnLateFrame() waits for the content to slow down and
 * calls SnapToPage(), whose routine glides to the page and reports it. InstantlySnapToPage() jumps
 * instead and counts pages upwards from 0. _isSnapping keeps the settling logic out while a snap
 * moves the content, and _disableScrollRect stops input and settling when there are fewer than two
 * pages.
 */
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/registry/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/widgets/BannerDuration.h"
#include "ui/widgets/layout/TransformExtensions.h"

namespace Zidavo::Client {

namespace {

// What the rounding yields for a page beyond the int range is stored as 0.
int StoredPage(int page) { return (page == INT_MAX || page == INT_MIN) ? 0 : page; }

}  // namespace

float HorizontalPageSnapScrollRect::ContentX() const {
    const Engine::UI::RectTransform* c = content.Get();
    return c ? c->AnchoredPosition().x : 0.0f;
}

void HorizontalPageSnapScrollRect::SetContentX(float x) {
    if (Engine::UI::RectTransform* c = content.Get()) c->SetAnchoredPosition({x, c->AnchoredPosition().y});
}

void HorizontalPageSnapScrollRect::RaisePageChange(int page) {
    // Only the reported number loses its sign: page -2 is told as 2, while _currentPage stays -2.
    onPageChange_.Invoke(_absoluteValuePageChange ? std::abs(page) : page);
}

int HorizontalPageSnapScrollRect::PageAt(float x) const {
    // A page width of 0 has no page number: dividing would give infinity,
    // which no int holds.
    if (pageWidth == 0.0f) return 0;
    // This inverts the resting position. With a width of 400, x = -200 gives -1, x = -390 gives
    // -1.475 and so -1, and x = -410 gives -1.525 and so -2.
    const double q = std::nearbyint((static_cast<double>(x) - pageWidth / 2.0) / pageWidth);  // halves to even
    // Written as a negated comparison so that a NaN is caught here too; converting it to int would
    // be undefined. StoredPage() later turns both limits into 0.
    if (!(q > INT_MIN)) return INT_MIN;
    if (!(q < INT_MAX)) return INT_MAX;
    return static_cast<int>(q);
}

// --- Lifecycle ------------------------------------------------------------------

void HorizontalPageSnapScrollRect::OnFirstFrame() {
    ScrollRect::OnFirstFrame();
    _hasFinishedInitialization = true;
    // Starting from the real position keeps the initial offset from counting as movement in the
    // first speed reading.
    _previousContentPosition = ContentX();
    ReassertParameters();
}

void HorizontalPageSnapScrollRect::ReassertParameters() {
    if (_fullComponentWidthScrolling)
        if (const Engine::UI::RectTransform* r = _scaleWidthToRect.Get()) pageWidth = r->Size().x;
}

void HorizontalPageSnapScrollRect::OnActivated() {
    ScrollRect::OnActivated();
    // Makes CountPages() treat the pages as new, so it sets their minimum widths and
    // _disableScrollRect again.
    _previousNumChildren = 0;
    // Comes before the page reset because snap targets are worked out from pageWidth.
    if (_scalePagesOnEnableDelay) {
        if (resetOnEnableDelay > 0.0f) StartRoutine(AfterDelay(resetOnEnableDelay, &HorizontalPageSnapScrollRect::ReassertParameters));
        else ReassertParameters();
    }
    if (resetPageOnEnable) {
        if (_overrideDefaultStartPage) {
            if (resetOnEnableDelay > 0.0f && GetGameObject().ActiveInHierarchy())
                StartRoutine(DelayedSnap(resetOnEnableDelay, _defaultStartPage));
            else
                SnapToPage(_defaultStartPage, true);
        } else if (resetOnEnableDelay > 0.0f) {
            StartRoutine(AfterDelay(resetOnEnableDelay, &HorizontalPageSnapScrollRect::FirstPage));
        } else {
            SnapToPage(0, true);
        }
    }
    // Puts the left edge of the first page's slot in place: with a width of 400, x = -200, which
    // is where SnapToPage(-1) rests. The y position is cleared as well.
    if (_hardSetContentPositionOnEnable)
        if (Engine::UI::RectTransform* c = content.Get()) c->SetAnchoredPosition({-pageWidth / 2, 0});
    if (_enableMarqueeAutoScroll)
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _marqueeScrollRoutine, AutoAdvance());
}

void HorizontalPageSnapScrollRect::OnDeactivated() {
    ScrollRect::OnDeactivated();
    if (_resetPageOnDisable) {
        // Uses the same formula as SnapToPage() but without a glide or a page change event, so
        // listeners are not told.
        SetContentX(_defaultStartPage * pageWidth + pageWidth / 2);
        _currentPage = _defaultStartPage;
    }
}

// --- Frame steps ----------------------------------------------------------------------

void HorizontalPageSnapScrollRect::CountPages() {
    const Engine::UI::RectTransform* c = content.Get();
    if (c == nullptr) return;
    const int n = TransformExtensions::ActiveChildCount(c->GetGameObject().GetTransform());
    // The rest runs only when the number of active pages changes, not on each frame.
    if (n == _previousNumChildren) return;
    _previousNumChildren = n;
    _disableScrollRect = n < 2;
    const Engine::GameObject& row = c->GetGameObject();
    for (std::size_t i = 0, count = row.ChildCount(); i < count; ++i) {
        Engine::GameObject* page = row.Child(i);
        if (!page->ActiveInHierarchy()) continue;
        // Gives each active page at least the full page width, which the position formula counts
        // on.
        for (Engine::UI::LayoutElement* e : page->GetComponents<Engine::UI::LayoutElement>()) e->minWidth = pageWidth;
    }
}

void HorizontalPageSnapScrollRect::OnFrame() {
    ScrollRect::OnFrame();
    if (_fullComponentWidthScrolling)
        if (const Engine::UI::RectTransform* r = _scaleWidthToRect.Get())
            if (!Engine::Mathf::Approximately(pageWidth, r->Size().x)) pageWidth = r->Size().x;
    CountPages();
}

void HorizontalPageSnapScrollRect::OnLateFrame() {
    // With fewer than two pages the base class step is skipped too, not only the snapping.
    if (_disableScrollRect) return;
    ScrollRect::OnLateFrame();
    if (!content) return;
    const float x = ContentX();
    const float dt = GetWorld().GetTime().DeltaTime();
    // A frame of no length moves nothing: speed 0 rather than a division
    // [dc:page-snap-zero-frame-speed].
    _contentMovementSpeed = dt > 0.0f ? (x - _previousContentPosition) / dt : 0.0f;
    if (!_isSnapping) {
        const float speed = std::abs(_contentMovementSpeed);
        // Settles once per gesture. The flag stays set during a drag until OnEndDrag() or
        // OnScroll() clears it, so a pause in mid-drag starts no snap.
        if (!_hasSnappedPosition && speed <= minSpeed) {
            const int page = PageAt(x);
            _previousNumChildren = TransformExtensions::ActiveChildCount(content->GetGameObject().GetTransform());
            _disableScrollRect = _previousNumChildren < 2;
            SnapToPage(page, true);
            _hasSnappedPosition = true;
            StopMovement();
            _currentDistance = 0.0f;
        } else if (speed > minSpeed) {
            // The sum is signed, so moving back takes distance off again. With a width of 400,
            // steps of -250 and -160 add up to -410 and stop the movement; a slow frame after that
            // does the snap.
            _currentDistance += x - _previousContentPosition;
            // A fling carries the content at most one page past the last snap.
            if (std::abs(_currentDistance) >= pageWidth) StopMovement();
        }
    }
    // Read again rather than reusing x, since the snap or the stop above may have changed the
    // position.
    _previousContentPosition = ContentX();
}

// --- Input ------------------------------------------------------------------------------

void HorizontalPageSnapScrollRect::OnBeginDrag(Engine::UI::PointerEventData& e) {
    if (_disableScrollRect) return;
    ScrollRect::OnBeginDrag(e);
    onBeginDrag_.Invoke(e);
}

void HorizontalPageSnapScrollRect::OnDrag(Engine::UI::PointerEventData& e) {
    if (_disableScrollRect) return;
    ScrollRect::OnDrag(e);
    onDrag_.Invoke(e);
}

void HorizontalPageSnapScrollRect::OnEndDrag(Engine::UI::PointerEventData& e) {
    if (_disableScrollRect) return;
    ScrollRect::OnEndDrag(e);
    // Lets OnLateFrame() settle on a page once the fling has slowed to minSpeed.
    _hasSnappedPosition = false;
    onEndDrag_.Invoke(e);
}

void HorizontalPageSnapScrollRect::OnScroll(Engine::UI::PointerEventData& e) {
    if (_disableScrollRect) return;
    ScrollRect::OnScroll(e);
    // A scroll event has no end event here, so each one asks for settling again.
    _hasSnappedPosition = false;
    onScroll_.Invoke(e);
}

// --- Snapping ------------------------------------------------------------------------------

void HorizontalPageSnapScrollRect::SnapToPage(int page, bool fireEvent) {
    // The running glide must stop first, or two routines would set the content position against
    // each other.
    if (_isSnapping && snapRoutine.IsRunning()) {
        StopRoutine(snapRoutine);
        snapRoutine = {};
    }
    _isSnapping = true;
    if (GetGameObject().ActiveInHierarchy()) {
        snapRoutine = StartRoutine(SnapRoutine(page, fireEvent));
    } else {
        // An inactive object gets no glide; the content goes straight to the page.
        SetContentX(page * pageWidth + pageWidth / 2);
        StopMovement();
        _isSnapping = false;
    }
    // Set when the snap starts, not when it arrives, so a second NextPage() during the glide
    // counts on from the new page: -1, -2, then -3.
    _currentPage = StoredPage(page);
    if (fireEvent) RaisePageChange(_currentPage);
}

Engine::Routine HorizontalPageSnapScrollRect::SnapRoutine(int page, bool fireEvent) {
    Engine::UI::RectTransform* c = content.Get();
    const Engine::Vec2 origin = c ? c->AnchoredPosition() : Engine::Vec2{};
    const Engine::Vec2 target{page * pageWidth + pageWidth / 2, origin.y};
    if (_updateIndicatorsEarly && fireEvent) RaisePageChange(StoredPage(page));
    float t = 0.0f;
    for (;;) {
        const float dt = GetWorld().GetTime().DeltaTime();
        // No duration: there at once.
        t += snapTransitionDuration > 0.0f ? dt / snapTransitionDuration : INFINITY;
        // The content is looked up again on each pass because it may be gone after a wait. The
        // fraction is capped at 1, so a long frame cannot overshoot.
        if (Engine::UI::RectTransform* live = content.Get())
            live->SetAnchoredPosition(origin + (target - origin) * std::min(t, 1.0f));
        co_await Engine::WaitEndOfFrame();
        // Strictly greater: with a duration of 0.5 and frames of 0.125 seconds, t reaches exactly
        // 1 on the fourth pass, and a fifth holds the target before the loop ends.
        if (t > 1.0f) break;
    }
    StopMovement();
    _isSnapping = false;
    _currentPage = StoredPage(page);
    // The arrival is told whatever fireEvent says, so a listener can hear of the same page more
    // than once during one snap.
    RaisePageChange(_currentPage);
    snapRoutine = {};
}

// The page is an index from 0 here: with a width of 400, index 2 goes to x = -1000, the place
// SnapToPage(-3) reaches. _currentPage becomes 3, positive, which is why NextPage() and
// PreviousPage() take its absolute value in their default mode.
void HorizontalPageSnapScrollRect::InstantlySnapToPage(int page, bool fireEvent, bool ignoreChildNumbers) {
    _snapToPage = page;
    _currentPage = page + 1;
    // Before the first frame the content is not moved; the request is kept in _snapToPage and a
    // step is started one second later if the object is active.
    if (!_hasFinishedInitialization) {
        if (GetGameObject().ActiveInHierarchy())
            StartRoutine(AfterDelay(1.0f, &HorizontalPageSnapScrollRect::ReassertPageSnapAfterLoad));
        return;
    }
    if (_isSnapping) {
        StopMovement();
        _isSnapping = false;
    }
    _isSnapping = true;
    const int n = _previousNumChildren;
    _contentMovementSpeed = 0.0f;
    _currentDistance = 0.0f;
    // Marks the content as settled, so OnLateFrame() does not start a snap of its own after the
    // jump.
    _hasSnappedPosition = true;
    if (!ignoreChildNumbers) page = std::clamp(page, -n, n);
    SetContentX(-(page * pageWidth + pageWidth / 2));
    // Without this, the next OnLateFrame() would read the jump as a very fast movement.
    _previousContentPosition = ContentX();
    StopMovement();
    _isSnapping = false;
    if (fireEvent) RaisePageChange(_currentPage);
}

void HorizontalPageSnapScrollRect::FirstPage() {
    InstantlySnapToPage(_overrideDefaultStartPage ? _defaultStartPage : 0, true, false);
}

void HorizontalPageSnapScrollRect::NextPage() {
    const int c = _currentPage;
    // Simple mode steps the signed page by one and has no limit at either end; the inverse flag
    // swaps the direction.
    if (_simpleNextAndPreviousPage) {
        SnapToPage(_inverseNextAndPreviousPage ? c - 1 : c + 1, true);
        return;
    }
    // Page numbers fall as the row moves on: from -2 this gives -3. With three pages, -3 gives -4,
    // which the limit below turns back into -3.
    int page = -(std::abs(c) + 1);
    // Not past the last page (-N).
    if (_previousNumChildren > 0) page = std::max(page, -_previousNumChildren);
    SnapToPage(page, true);
}

void HorizontalPageSnapScrollRect::PreviousPage() {
    const int c = _currentPage;
    if (_simpleNextAndPreviousPage) {
        SnapToPage(_inverseNextAndPreviousPage ? c + 1 : c - 1, true);
        return;
    }
    // From -3 this gives -2. From -1 it gives 0, which the limit below turns back into -1.
    int page = 1 - std::abs(c);
    // Not before the first page (-1).
    if (_previousNumChildren > 0) page = std::min(page, -1);
    SnapToPage(page, true);
}

// --- Routines -----------------------------------------------------------------------------

Engine::Routine HorizontalPageSnapScrollRect::DelayedSnap(float seconds, int page) {
    co_await Engine::WaitSeconds(seconds);
    SnapToPage(page, true);
}

Engine::Routine HorizontalPageSnapScrollRect::AfterDelay(float seconds, void (HorizontalPageSnapScrollRect::*step)()) {
    co_await Engine::WaitSeconds(seconds);
    (this->*step)();
}

float HorizontalPageSnapScrollRect::NextInterval() {
    float interval = _marqueeAutoScrollInterval;
    if (!_marqueeAllowChildControl) return interval;
    const std::vector<IBannerDuration*> banners = GetComponentsInChildren<IBannerDuration>();
    if (banners.empty()) return interval;
    // Counts from the start page: with a start of -1 and the current page at -3, k is 2 and picks
    // the third banner. An index outside the list keeps the general interval.
    const int k = std::abs(_currentPage) - std::abs(_marqueeAutoScrollStartPage);
    if (k >= 0 && k < static_cast<int>(banners.size()) && banners[k] != nullptr) {
        interval = static_cast<float>(banners[k]->DurationSeconds());
        // A banner asking for less than one second gets the general interval instead.
        if (interval < 1.0f) interval = _marqueeAutoScrollInterval;
    }
    return interval;
}

Engine::Routine HorizontalPageSnapScrollRect::AutoAdvance() {
    for (;;) {
        // The interval is worked out anew on each pass, so the page now showing decides how long
        // it stays. Waiting before the activity check also keeps an inactive view from looping
        // without a pause.
        co_await Engine::WaitSeconds(NextInterval());
        if (!GetGameObject().ActiveInHierarchy()) continue;
        const int c = _currentPage;
        if (_marqueeAllowChildControl) {
            // With four pages the bound is -3: page -3 still moves on to -4, and -4 goes back to
            // the start page.
            if (c < 1 - _previousNumChildren) SnapToPage(_marqueeAutoScrollStartPage, true);
            else SnapToPage(-(std::abs(c) + 1), true);
        } else if (c == _marqueeAutoScrollEndPage) {
            SnapToPage(_marqueeAutoScrollStartPage, true);
        } else {
            // Goes one page up or, with the inverse flag, down. Only an exact match with the end
            // page above leads back to the start.
            SnapToPage(_marqueeAutoScrollInverse ? c - 1 : c + 1, true);
        }
    }
}

}  // namespace Zidavo::Client
