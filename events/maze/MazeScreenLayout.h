#pragma once
// The maze screen's geometry: where the map first scrolls to, where the
// decorative border tiles stand around the laid-out tiles, and how the four
// cloud strips frame the grid content. Positions are anchored positions in
// the grid content as the hexagon layout gives them to the tiles (y grows
// upward, row 0 is the top row).

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace Zidavo::Client {

struct MazeScrollFractions {
    float Horizontal = 0.0f;  // 0 is the left end
    float Vertical = 0.0f;    // 1 is the top end
};

struct MazeBorderInput {
    Engine::Vec2 CellSize;
    float RowPitch = 0.0f;
    float ContentWidth = 0.0f;
    int Columns = 0;
    int Rows = 0;
    // The position of the tile of cell (column, row).
    std::function<Engine::Vec2(int column, int row)> TileAt;
    // The positions of the first and the last tile.
    Engine::Vec2 First;
    Engine::Vec2 Last;
};

struct MazeCloudStrip {
    Engine::Vec2 Size;         // its own width, then its length
    float Rotation = 0.0f;     // degrees, counter-clockwise
    Engine::Vec2 Position;     // relative to the grid content's centre
};

struct MazeCloudStrips {
    MazeCloudStrip Left, Right, Top, Bottom;
};

struct MazeScreenLayout {
    static constexpr float CloudMargin = 10.0f;

    // The cell the map opens on, as scroll fractions of a maze of the given size.
    static MazeScrollFractions InitialScroll(Engine::Vec2 lastPosition, int columns, int rows);

    // The top and bottom border rows (each as many tiles as the content's width
    // holds, rounded up; the bottom row half a cell right when the rows are even),
    // then one side tile per row: odd rows on the left, even rows on the right.
    static std::vector<Engine::Vec2> BorderTilePositions(const MazeBorderInput& grid);

    // The strips as they are now (size and position each) placed around a
    // content of the given size and paddings.
    static MazeCloudStrips PlaceClouds(const MazeCloudStrips& current, Engine::Vec2 contentSize, float topPadding,
                                       float bottomPadding);
};

}  // namespace Zidavo::Client
