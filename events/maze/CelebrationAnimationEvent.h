#pragma once
// Starts the celebration of a completed maze reward: the maze dialog raises
// it with VanityItem when a reward is bought at once, a reward cell when its
// progress completes a reward (PrizeBox after a prize-box cell); the
// completed-reward view plays the matching celebration.

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

struct CelebrationAnimationEvent : Duvevoze::Common::IDomainEvent {
    enum class Anims { VanityItem = 0, PrizeBox = 1 };
    Anims Anim = Anims::VanityItem;
};

}  // namespace Zidavo::Client
