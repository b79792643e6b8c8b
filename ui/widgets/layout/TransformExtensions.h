#pragma once
// Walking a transform's children, the screen rectangle of a layout rectangle,
// and the four-edge rectangle the sticky scroll views compare.
//
//   for (Engine::GameObject* page : TransformExtensions::Children(content.GetTransform()))
//       ...  // sees pages added or removed on the way
//   int shown = TransformExtensions::ActiveChildCount(content.GetTransform());
//   Engine::Rect onScreen = RectTransformExtensions::GetScreenRect(rect, canvas);  // y down
#include <cstddef>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

// One pass over the direct children of a transform. It asks for the child
// count at every step, so children added or removed meanwhile are seen.
// Reset is not supported (throws std::logic_error), as with any lazy sequence
// that cannot be restarted in place: ask the sequence for a new enumerator.
class ChildEnumerator {
public:
    explicit ChildEnumerator(const Engine::GameObject* parent) : parent_(parent) {}
    bool MoveNext();
    Engine::GameObject* Current() const { return current_; }
    [[noreturn]] void Reset();

private:
    const Engine::GameObject* parent_;
    std::size_t next_ = 0;
    Engine::GameObject* current_ = nullptr;
};

// The lazy sequence: every begin() (and GetEnumerator()) starts its own pass.
class ChildSequence {
public:
    explicit ChildSequence(const Engine::GameObject* parent) : parent_(parent) {}
    ChildEnumerator GetEnumerator() const { return ChildEnumerator(parent_); }

    struct End {};
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Engine::GameObject*;
        using difference_type = std::ptrdiff_t;
        explicit Iterator(ChildEnumerator e) : e_(e) { valid_ = e_.MoveNext(); }
        Engine::GameObject* operator*() const { return e_.Current(); }
        Iterator& operator++() {
            valid_ = e_.MoveNext();
            return *this;
        }
        bool operator==(End) const { return !valid_; }

    private:
        ChildEnumerator e_;
        bool valid_ = false;
    };
    Iterator begin() const { return Iterator(GetEnumerator()); }
    End end() const { return {}; }

private:
    const Engine::GameObject* parent_;
};

struct TransformExtensions {
    static ChildSequence Children(const Engine::Transform& transform) {
        return ChildSequence(&transform.GetGameObject());
    }
    // Direct children whose object is active in the hierarchy.
    static int ActiveChildCount(const Engine::Transform& transform);
};

struct RectTransformExtensions {
    // Pixels, origin at the screen's top-left corner, y growing downwards;
    // through the canvas's camera for camera-space and world-space canvases.
    static Engine::Rect GetScreenRect(const Engine::UI::RectTransform& rect, const Engine::UI::Canvas* canvas);
};

// Distances from a point (a pivot) to the four edges of a rectangle. The
// comparisons hold when they hold on all four edges: not a total order.
struct AsymmetricRect {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr AsymmetricRect() = default;
    constexpr AsymmetricRect(Engine::Vec2 pivotPosition, float width, float height)
        : left(pivotPosition.x), right(width - pivotPosition.x), top(height - pivotPosition.y), bottom(pivotPosition.y) {}

    friend constexpr bool operator<(const AsymmetricRect& a, const AsymmetricRect& b) {
        return a.left < b.left && a.right < b.right && a.top < b.top && a.bottom < b.bottom;
    }
    friend constexpr bool operator>(const AsymmetricRect& a, const AsymmetricRect& b) {
        return a.left > b.left && a.right > b.right && a.top > b.top && a.bottom > b.bottom;
    }
    friend constexpr bool operator<=(const AsymmetricRect& a, const AsymmetricRect& b) {
        return a.left <= b.left && a.right <= b.right && a.top <= b.top && a.bottom <= b.bottom;
    }
    friend constexpr bool operator>=(const AsymmetricRect& a, const AsymmetricRect& b) {
        return a.left >= b.left && a.right >= b.right && a.top >= b.top && a.bottom >= b.bottom;
    }
};

}  // namespace Zidavo::Client
