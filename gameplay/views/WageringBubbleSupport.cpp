/*
 * Computes the countdown and recognises the dismissing swipe. The touch and mouse handlers both
 * feed BeginSwipe and EndSwipe, which share one start point, start time and in-progress flag.
 */
#include "gameplay/views/WageringBubbleSupport.h"

#include "engine/Input.h"

namespace Zidavo::Client {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

TimeSpan WageringBubbleTimeLeft(const std::optional<DateTime>& lastMove, DateTime created, TimeSpan span, DateTime now) {
    const DateTime start = lastMove ? *lastMove : created;
    // With a last move at 10:00:00, a span of 23:59:59 and now at 12:00:00, 21:59:59 is left.
    return TimeSpan(start.Ticks() + span.Ticks() - now.Ticks());
}

void WageringBubbleSwipe::BeginSwipe(Engine::Vec2 position, double now) {
    _fingerStartPos = position;
    _fingerStartTime = now;
    _isSwipe = true;
}

bool WageringBubbleSwipe::EndSwipe(Engine::Vec2 position, double now) {
    _swipeVec = {position.x - _fingerStartPos.x, position.y - _fingerStartPos.y};
    _isSwipe = false;
    // Both limits are strict, and only the vertical part counts. With the default settings, 60
    // units up in 0.3 s passes; exactly 50 units, or exactly 0.5 s, does not.
    return now - _fingerStartTime < maxSwipeTime && _swipeVec.y > minSwipeDistance;
}

bool WageringBubbleSwipe::HandleTouchSwipe(const Engine::Input& input, double now) {
    if (input.TouchCount() == 0) return false;
    const Engine::Touch touch = input.GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) BeginSwipe(touch.position, now);
    else if (touch.phase == Engine::TouchPhase::Ended && _isSwipe) return EndSwipe(touch.position, now);
    return false;
}

bool WageringBubbleSwipe::HandleMouseSwipe(const Engine::Input& input, double now) {
    if (input.GetMouseButtonDown(0) && !_isSwipe) BeginSwipe(input.MousePosition(), now);
    else if (input.GetMouseButtonUp(0) && _isSwipe) return EndSwipe(input.MousePosition(), now);
    return false;
}

}  // namespace Zidavo::Client
