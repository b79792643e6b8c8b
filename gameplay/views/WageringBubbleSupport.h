#pragma once
// What the two wagering chat bubbles (the legacy PvP board's and the new
// board's) share: the settings of the layout, the countdown's arithmetic and
// the swipe that sends a bubble away.
//
//   WageringBubbleSwipe swipe;                        // the layout may change its settings
//   if (swipe.HandleTouches(input, clock.Time())) SlideOut();
//   TimeSpan left = WageringBubbleTimeLeft(lastMove, created, WageringBubbleOneDay, now);
//
// Main thread.
#include <optional>

#include "core/values/DateTime.h"
#include "core/values/TimeSpan.h"
#include "engine/Math.h"

namespace Engine {
class Input;
}

namespace Zidavo::Client {

// One second short of a day: how long a player has to answer, as counted down.
inline constexpr Duvevoze::Common::TimeSpan WageringBubbleOneDay = Duvevoze::Common::TimeSpan::FromSeconds(24 * 3600 - 1);
inline constexpr Duvevoze::Common::TimeSpan WageringBubbleOneSecond = Duvevoze::Common::TimeSpan::FromSeconds(1);

// The time left at `now` of a span that starts at the last move, or at the
// game's creation without one (negative once it is over).
Duvevoze::Common::TimeSpan WageringBubbleTimeLeft(const std::optional<Duvevoze::Common::DateTime>& lastMove,
                                                  Duvevoze::Common::DateTime created, Duvevoze::Common::TimeSpan span,
                                                  Duvevoze::Common::DateTime now);

// The swipe of one finger (or the primary mouse button) over the bubble.
struct WageringBubbleSwipe {
    // The layout's settings: the upward distance a dismissing swipe must
    // exceed (screen units), the time it must stay under (seconds), and the
    // time after which a bubble hides itself (seconds).
    float minSwipeDistance = 50.0f;
    float maxSwipeTime = 0.5f;
    float chatBubbleTime = 1.5f;

    void BeginSwipe(Engine::Vec2 position, double now);
    // Ends the swipe in progress; true when it sends the bubble away (quick
    // enough and far enough upwards).
    bool EndSwipe(Engine::Vec2 position, double now);
    // This frame's touches (the first one) and mouse button; true when a swipe sends the bubble away.
    bool HandleTouchSwipe(const Engine::Input& input, double now);
    bool HandleMouseSwipe(const Engine::Input& input, double now);

    bool IsSwipe() const { return _isSwipe; }
    Engine::Vec2 SwipeVec() const { return _swipeVec; }

private:
    double _fingerStartTime = 0;
    Engine::Vec2 _fingerStartPos{};
    Engine::Vec2 _swipeVec{};
    bool _isSwipe = false;
};

}  // namespace Zidavo::Client
