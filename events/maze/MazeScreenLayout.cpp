/*
 * Computes three independent pieces of maze screen geometry from plain numbers: the opening
 * scroll, the border tile positions and the cloud strip frames. The functions share no state and
 * change none of their inputs, and the first two answer degenerate sizes with a default or empty
 * result.
 */
#include "events/maze/MazeScreenLayout.h"

#include <algorithm>

namespace Zidavo::Client {

MazeScrollFractions MazeScreenLayout::InitialScroll(Engine::Vec2 lastPosition, int columns, int rows) {
    MazeScrollFractions scroll;
    if (columns < 1 || rows < 1) return scroll;
    const float c = static_cast<float>(columns);
    const float r = static_cast<float>(rows);
    // Adding one cell and taking it off again cancels out, so column 5 of 10 gives 0.5. The
    // vertical fraction is inverted, since 1 is the top: row 0 of 10 gives 1 - 0 - 0.025 = 0.975.
    scroll.Horizontal = std::clamp((lastPosition.x + 1.0f) / c - 1.0f / c, 0.0f, 1.0f);
    scroll.Vertical = std::clamp(1.0f - lastPosition.y / r - 0.25f / r, 0.0f, 1.0f);
    return scroll;
}

std::vector<Engine::Vec2> MazeScreenLayout::BorderTilePositions(const MazeBorderInput& grid) {
    std::vector<Engine::Vec2> positions;
    const float w = grid.CellSize.x;
    if (w <= 0.0f || grid.Columns < 1 || grid.Rows < 1 || !grid.TileAt) return positions;
    const float shift = grid.Rows % 2 == 0 ? w / 2 : 0.0f;
    // With w = 100 and a content width of 250, i runs over 0, 1 and 2, so the last tile may reach
    // past the content's edge.
    for (int i = 0; static_cast<float>(i) * w < grid.ContentWidth; ++i) {
        const float x = static_cast<float>(i) * w;
        positions.push_back({x, grid.First.y + grid.RowPitch});
        positions.push_back({x + shift, grid.Last.y - grid.RowPitch});
    }
    for (int row = 0; row < grid.Rows; ++row) {
        if (row % 2 == 1) {
            const Engine::Vec2 tile = grid.TileAt(0, row);
            positions.push_back({tile.x - w, tile.y});
        } else {
            const Engine::Vec2 tile = grid.TileAt(grid.Columns - 1, row);
            positions.push_back({tile.x + w, tile.y});
        }
    }
    return positions;
}

MazeCloudStrips MazeScreenLayout::PlaceClouds(const MazeCloudStrips& current, Engine::Vec2 contentSize,
                                              float topPadding, float bottomPadding) {
    const float width = contentSize.x;
    const float height = contentSize.y;
    MazeCloudStrips placed;
    placed.Left = {{current.Left.Size.x, height}, 0.0f, {-width / 2 - CloudMargin, current.Left.Position.y}};
    placed.Right = {{current.Right.Size.x, height}, 180.0f, {width / 2 + CloudMargin, current.Right.Position.y}};
    // The strip's length is set to the content's width because the quarter turn lays it along the
    // horizontal edge.
    placed.Top = {{current.Top.Size.x, width}, -90.0f, {0.0f, height / 2 - topPadding / 2}};
    placed.Bottom = {{current.Bottom.Size.x, width}, 90.0f,
                     {0.0f, current.Bottom.Size.x / 2 - height / 2 - bottomPadding / 2}};
    return placed;
}

}  // namespace Zidavo::Client
