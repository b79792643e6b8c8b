#pragma once
// The consequence screens' opponent pictures: the default picture and frame,
// then the opponent's own frame and, while the screen is shown, the
// opponent's own picture (by its small picture's address).

#include "gameplay/consequence/PVPGameCompletedViewModel.h"
#include "gameplay/ports/OpponentImages.h"

namespace Zidavo::Client {

void LoadOpponentImages(PVPGameCompletedViewModel& screen, const Ptr<PlayerDto>& opponent, OpponentImages& images);

}  // namespace Zidavo::Client
