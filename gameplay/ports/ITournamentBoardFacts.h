#pragma once
// What the new board shows of a tournament or fast-play game: the
// competition's name and the score to aim at. The competition layer registers
// its implementation; without one the name is empty and the score 0.
#include <optional>
#include <string>

namespace Zidavo::Client {

class ITournamentBoardFacts {
public:
    virtual ~ITournamentBoardFacts() = default;
    // The tournament's name (a tournament game) or the tier's (a fast-play game).
    virtual std::string TournamentName(const std::optional<std::string>& tournamentId,
                                       const std::optional<int>& sitAndGoTierId) const = 0;
    // The tournament's target score, or the tier's average score.
    virtual int OpponentScore(const std::optional<std::string>& tournamentId,
                              const std::optional<int>& sitAndGoTierId) const = 0;
};

}  // namespace Zidavo::Client
