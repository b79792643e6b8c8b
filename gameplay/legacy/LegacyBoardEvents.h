#pragma once
// The records the legacy board hands its dice rows: the roll message and the
// two bus events its per-die helpers follow.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

class Game;
struct DieSkinHolder;

// The message "PlayerRolled" to the board's child view models.
struct PlayerRolledEvent {
    bool IsDevicePlayer = false;
    std::shared_ptr<Zidavo::Client::Game> Game;
    std::shared_ptr<const DieSkinHolder> DieSkin;
    std::array<int, 5> Rolls{};
    bool SkipAnimation = false;
};

struct PlayerRollsSkipAnimEvent : Duvevoze::Common::IDomainEvent {
    bool SkipRollAnimation = false;
    std::vector<int> HeldDice;  // per die, non-zero when held
    std::string GameID;
};

struct PlayerHeldDiceChangedEvent : Duvevoze::Common::IDomainEvent {
    std::array<bool, 5> DiceHeld{};
    bool isTutorial = false;
};

}  // namespace Zidavo::Client
