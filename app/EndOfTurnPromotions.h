#pragma once
// The end-of-turn overlay's promotion switches in the assembled client, read
// from the feature managers above gameplay (towers, ranked play, tournaments,
// suggested users) at each read, and their managers' notices passed on to the
// overlay. A manager that is not up yet reads as its promotion off.

#include <memory>

namespace Zidavo::Client {

class IEndOfTurnPromotions;

std::shared_ptr<IEndOfTurnPromotions> MakeEndOfTurnPromotions();

}  // namespace Zidavo::Client
