/*
 * Steps through a parent's direct children by index, counts the active ones, and turns a layout
 * rectangle's world corners into a screen rectangle. The enumerator keeps just the parent, the
 * next index and the current child, so each step reads the live child list, whereas the count
 * reads the number of children once before its loop.
 */
#include "ui/widgets/layout/TransformExtensions.h"

#include <stdexcept>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Zidavo::Client {

bool ChildEnumerator::MoveNext() {
    // A null parent gives an empty pass, and current_ is cleared at the end so Current() returns
    // null instead of the last child.
    if (parent_ == nullptr || next_ >= parent_->ChildCount()) {
        current_ = nullptr;
        return false;
    }
    current_ = parent_->Child(next_++);
    return true;
}

void ChildEnumerator::Reset() { throw std::logic_error("a child enumerator cannot be reset"); }

int TransformExtensions::ActiveChildCount(const Engine::Transform& transform) {
    const Engine::GameObject& parent = transform.GetGameObject();
    int count = 0;
    for (std::size_t i = 0, n = parent.ChildCount(); i < n; ++i)
        if (parent.Child(i)->ActiveInHierarchy()) ++count;
    return count;
}

Engine::Rect RectTransformExtensions::GetScreenRect(const Engine::UI::RectTransform& rect,
                                                    const Engine::UI::Canvas* canvas) {
    const auto corners = rect.GetWorldCorners();
    // The camera stays null for an overlay canvas and for no canvas at all.
    const Engine::UI::Camera* camera = nullptr;
    if (canvas && canvas->GetRenderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay)
        camera = canvas->worldCamera.Get();
    const float screenHeight = static_cast<float>(rect.GetWorld().GetScreen().Height());
    Engine::Vec2 topLeft = Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    Engine::Vec2 bottomRight = Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
    // Both y values are flipped before the subtraction, which keeps the height positive: on a 1080
    // high screen, a top at 1000 and a bottom at 900 become 80 and 180, height 100.
    topLeft.y = screenHeight - topLeft.y;
    bottomRight.y = screenHeight - bottomRight.y;
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace Zidavo::Client
