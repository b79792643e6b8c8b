/*
 * Does the strip's and the coin label's arithmetic without touching any view: mask edges and end
 * slots are derived from centre and width, a slide is derived from those edges, and nothing is
 * kept between calls.
 */
#include "events/maze/MazeRewardsStripGeometry.h"

#include <string>

namespace Zidavo::Client {

// A mask centred at 0, 400 wide, with cells 100 wide has borders at -200 and 200 and slots at -150
// and 150.
MazeMaskEdges MazeRewardsStripGeometry::Edges(float maskX, float maskWidth, float cellWidth) {
    MazeMaskEdges edges;
    edges.LeftBorder = maskX - maskWidth / 2;
    edges.RightBorder = maskX + maskWidth / 2;
    edges.LeftMostCellX = maskX - maskWidth / 2 + cellWidth / 2;
    edges.RightMostCellX = maskX + maskWidth / 2 - cellWidth / 2;
    return edges;
}

bool MazeRewardsStripGeometry::IsIconVisible(float iconX, float maskX, float maskWidth) {
    return iconX >= maskX - maskWidth / 2 && iconX <= maskX + maskWidth / 2;
}

MazeStripSlide MazeRewardsStripGeometry::SlideIntoView(float iconX, float containerX, const MazeMaskEdges& edges) {
    MazeStripSlide slide;
    slide.ToLeftEnd = iconX <= edges.LeftBorder;
    slide.TargetX = slide.ToLeftEnd ? edges.LeftMostCellX : edges.RightMostCellX;
    // The container travels as far as the icon must. With those edges, an icon at -230 and a
    // container at 10 give -150 as target and 90 for the container.
    slide.ContainerX = containerX + slide.TargetX - iconX;
    return slide;
}

MazeCoinsDeltaLabel MazeRewardsStripGeometry::CoinsDelta(int delta) {
    MazeCoinsDeltaLabel label;
    if (delta == 0) return label;
    label.Lost = delta < 0;
    // A negative number already carries its sign.
    label.Text = label.Lost ? std::to_string(delta) : "+" + std::to_string(delta);
    label.Rise = label.Lost ? -CoinsDeltaTravel : CoinsDeltaTravel;
    return label;
}

}  // namespace Zidavo::Client
