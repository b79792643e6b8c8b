#pragma once
// What the end-of-game cards read of the features above gameplay: the maze
// event's currency (its card's title and body) and the awards ready to be
// claimed (the inventory strip). The assembled client registers it; without
// it the maze card has no title or body and the strip shows no awards.
#include <optional>
#include <string>

namespace Zidavo::Client {

class IEndOfGameCardFacts {
public:
    virtual ~IEndOfGameCardFacts() = default;
    // The current maze event's currency name; none without a maze event.
    virtual std::optional<std::string> MazeCurrencyName() const = 0;
    // The awards ready to be claimed; none before the awards service is there.
    virtual std::optional<int> AwardsReadyForCompletion() const = 0;
};

}  // namespace Zidavo::Client
