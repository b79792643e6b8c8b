#pragma once
// Lays the maze's tiles out as hexagons in offset rows: every odd row sits
// half a cell further right, and rows overlap by a quarter of a cell's height
// (row pitch 0.75 × the cell height). The preferred size it reports is what a
// content size fitter gives the scroll view's content. Listeners hear when the
// grid's rectangle changes size (the avatar marker, the screen's borders).

#include <vector>

#include "engine/Object.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/LayoutPasses.h"

namespace Zidavo::Client {

class HexagonGridLayoutGroup : public Engine::UI::LayoutGroup,
                               public Engine::UI::ILayoutElement,
                               public Engine::UI::ILayoutController {
    ENGINE_CLASS(HexagonGridLayoutGroup, Engine::UI::LayoutGroup)
public:
    class Listener : public Engine::Component {
        ENGINE_CLASS(Listener, Engine::Component)
    public:
        virtual void OnHexagonGridLayoutDimensionsChange() = 0;
    };

    static constexpr float VerticalOffsetCoefficient = 0.75f;

    Engine::Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Engine::Vec2 size) { cellSize_ = size; }
    // Enters the reported size only, not the cells' places.
    Engine::Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Engine::Vec2 spacing) { spacing_ = spacing; }
    int NbrOfColumns() const { return nbrOfColumns_; }
    void SetNbrOfColumns(int columns) { nbrOfColumns_ = columns; }
    // Left minus right and top minus bottom: a padding on both sides shifts
    // the cells by the difference.
    float HorizontalPadding() const { return padding.left - padding.right; }
    float VerticalPadding() const { return padding.top - padding.bottom; }

    // Told in this order when the grid's rectangle changes size.
    std::vector<Engine::Ref<Listener>> listeners;

    // The four layout passes; SetLayout runs them in this order.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    float MinWidth() const override { return width_; }
    float PreferredWidth() const override { return width_; }
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return height_; }
    float PreferredHeight() const override { return height_; }
    float FlexibleHeight() const override { return -1.0f; }
    void SetLayout() override;

private:
    void NotifyWhenResized();

    // A hexagon standing on a vertex: its width is about √3/2 of its height.
    Engine::Vec2 cellSize_{90.0f, 103.5f};
    Engine::Vec2 spacing_;
    int nbrOfColumns_ = 0;
    float width_ = 0.0f;
    float height_ = 0.0f;
    bool laidOut_ = false;
    Engine::Vec2 lastSize_;
};

// Keeps its object drawn over every tile: on each change of the grid's size it
// moves itself to the last place among its siblings.
class AvatarMazeGridListener : public HexagonGridLayoutGroup::Listener {
    ENGINE_CLASS(AvatarMazeGridListener, HexagonGridLayoutGroup::Listener)
public:
    void OnHexagonGridLayoutDimensionsChange() override;
};

}  // namespace Zidavo::Client
