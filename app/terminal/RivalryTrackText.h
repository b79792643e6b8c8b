#pragma once
// The rivalry track as the terminal prints it, on the head-to-head page and
// on the end-of-game overlay: one mark per node ("[x]" completed, "[ ]" not),
// then the win streak and the next rank.
#include <string>

namespace Zidavo::Client {

class RivalryTrackViewModel;

// "[x][x][ ][ ][ ] win streak 2, next rank 1"; "none" without a track.
std::string RivalryTrackText(const RivalryTrackViewModel& track);

}  // namespace Zidavo::Client
