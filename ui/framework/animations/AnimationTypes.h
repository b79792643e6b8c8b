#pragma once
// The enumerations that animations and segues share.
#include <cstdint>
#include <optional>

namespace KivoGUI {

enum class AnimationDirection : std::int32_t {
    In = 0,   // the incoming view: brought to its resting state
    Out = 1,  // the outgoing view: taken away from its resting state
};

enum class TransitionEdge : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

constexpr TransitionEdge Opposite(TransitionEdge edge) {
    switch (edge) {
        case TransitionEdge::Top: return TransitionEdge::Bottom;
        case TransitionEdge::Bottom: return TransitionEdge::Top;
        case TransitionEdge::Left: return TransitionEdge::Right;
        case TransitionEdge::Right: return TransitionEdge::Left;
    }
    return edge;
}

// The animations a segue can be configured to add to either end; each value
// stands for one animation class (see AnimationFactory).
enum class Animations : std::int32_t {
    Fold = 0,
    Flip = 1,
    Bounce = 2,
    Fade = 3,
    Pop = 4,
    Screech = 5,
    Swing = 6,
    Shake = 7,
    Stretch = 8,
    Wipe = 9,
    Slide = 10,
    Animator = 11,
    LayoutHeight = 12,
};

constexpr bool IsKnownAnimation(std::int32_t value) { return value >= 0 && value <= 12; }

}  // namespace KivoGUI
