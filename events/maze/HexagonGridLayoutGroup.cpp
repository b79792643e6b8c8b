/*
 * Works out the grid's size and places its children from the column count, cell size and padding.
 * SetLayout runs the passes, stores the preferred size and then tells the listeners if the
 * rectangle has changed. The horizontal input pass comes first because it starts with
 * LayoutChildren, and the other passes work on children_.
 */
#include "events/maze/HexagonGridLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

void HexagonGridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutChildren();
    // The extra half cell is the room for the shifted odd rows. Five columns of 90 without spacing
    // or padding give 45 + 450 = 495.
    width_ = cellSize_.x / 2 + HorizontalPadding() + nbrOfColumns_ * (cellSize_.x + spacing_.x) - spacing_.x;
}

void HexagonGridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(children_.size());
    // Rounds up: 11 children in 5 columns make (11 + 4) / 5 = 3 rows.
    const int rows = nbrOfColumns_ >= 1 ? (count + nbrOfColumns_ - 1) / nbrOfColumns_ : 0;
    height_ = VerticalPadding() + rows * (cellSize_.y + spacing_.y) - cellSize_.y / 2;
}

void HexagonGridLayoutGroup::SetLayoutHorizontal() {
    for (Engine::GameObject* child : children_) {
        auto& rect = *child->GetComponent<Engine::UI::RectTransform>();
        // With both anchors on the same point, the size delta is the cell's full size, whatever
        // the parent measures.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta(cellSize_);
    }
}

void HexagonGridLayoutGroup::SetLayoutVertical() {
    if (nbrOfColumns_ < 1) return;
    const float w = cellSize_.x;
    const float h = cellSize_.y;
    for (size_t i = 0; i < children_.size(); ++i) {
        // Index 7 in 5 columns is row 1, column 2; with 90 by 103.5 cells and no padding, x = 45 +
        // 180 = 225 and y = 77.625.
        const int row = static_cast<int>(i) / nbrOfColumns_;
        const int column = static_cast<int>(i) % nbrOfColumns_;
        // Spacing takes no part in the places, only in the reported size.
        const float x = (row % 2 == 1 ? w / 2 : 0.0f) + HorizontalPadding() + column * w;
        const float y = VerticalOffsetCoefficient * h * row + VerticalPadding();
        PlaceChild(*children_[i], x, y, w, h);
    }
}

void HexagonGridLayoutGroup::SetLayout() {
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutHorizontal();
    SetLayoutVertical();
    preferred_ = {width_, height_};
    NotifyWhenResized();
}

void HexagonGridLayoutGroup::NotifyWhenResized() {
    const auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect) return;
    const Engine::Vec2 size = rect->Size();
    // The first layout notifies whatever the size. The new size is stored before the calls, so a
    // listener that causes another layout at that size sets off no second round.
    if (laidOut_ && size == lastSize_) return;
    laidOut_ = true;
    lastSize_ = size;
    // A listener may be destroyed by another's answer: each is looked at when
    // its turn comes.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (Listener* listener = listeners[i].Get()) listener->OnHexagonGridLayoutDimensionsChange();
}

void AvatarMazeGridListener::OnHexagonGridLayoutDimensionsChange() {
    if (!IsAlive()) return;
    GetGameObject().SetAsLastSibling();
}

}  // namespace Zidavo::Client
