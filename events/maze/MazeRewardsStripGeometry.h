#pragma once
// Where the maze screen's strip of reward cells shows a cell, in world X: the
// clipping mask's edges, the centres of a cell that just fits at either end,
// whether a cell's icon can be seen, and how far the cell container slides to
// bring a clipped cell in. Then the text of the coin counter's change label.

#include <string>

namespace Zidavo::Client {

struct MazeMaskEdges {
    float LeftBorder = 0.0f;
    float RightBorder = 0.0f;
    float LeftMostCellX = 0.0f;
    float RightMostCellX = 0.0f;
};

struct MazeStripSlide {
    bool ToLeftEnd = false;    // the cell lands at the left-most slot
    float TargetX = 0.0f;      // where the icon ends
    float ContainerX = 0.0f;   // the container's X after the slide
};

struct MazeCoinsDeltaLabel {
    std::string Text;          // "+12", "-5"
    bool Lost = false;         // the lost colour (else the gained one)
    float Rise = 0.0f;         // 30 up for a gain, 30 down (−30) for a loss
};

struct MazeRewardsStripGeometry {
    static constexpr float CoinsDeltaTravel = 30.0f;

    // maskX is the mask's centre, maskWidth its rectangle's width.
    static MazeMaskEdges Edges(float maskX, float maskWidth, float cellWidth);
    // Within the mask, both edges included.
    static bool IsIconVisible(float iconX, float maskX, float maskWidth);
    // An icon at or left of the mask's left border goes to the left-most slot,
    // any other to the right-most.
    static MazeStripSlide SlideIntoView(float iconX, float containerX, const MazeMaskEdges& edges);
    // Nothing to show for 0 (empty text).
    static MazeCoinsDeltaLabel CoinsDelta(int delta);
};

}  // namespace Zidavo::Client
