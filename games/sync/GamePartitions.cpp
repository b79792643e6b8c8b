/*
 * Cuts the held summaries into lists by running one filter per list through Sorted, which drops
 * null entries and orders what is left by last move. Two helpers put the outside services' answers
 * into the filters: Ready for games with a wagering tier, Unclaimed for games with a waiting
 * reward. A tiered game that is not ready stays out of the your-turn lists. The lists are not a
 * strict partition, since one summary may pass several filters.
 */
#include "games/sync/GamePartitions.h"

#include <algorithm>

#include "games/ports/GamesFeaturePorts.h"

namespace Zidavo::Client {

using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameInfoDto;

namespace {

bool NoTier(const GameInfoDto& game) { return game.PvPWageringTier == nullptr; }

// Undated first, then oldest first; stable, so equal keys keep store order.
bool MovedEarlier(const std::shared_ptr<GameInfoDto>& a, const std::shared_ptr<GameInfoDto>& b) {
    // Two undated games compare as equal, which keeps this the strict ordering std::stable_sort
    // needs. Undated against dated gives true one way round and false the other.
    if (!a->LastMoveDate || !b->LastMoveDate) return !a->LastMoveDate && b->LastMoveDate;
    return a->LastMoveDate->Ticks() < b->LastMoveDate->Ticks();
}

}  // namespace

bool GamePartitions::Ready(const GameInfoDto& game) const {
    // The function is tested before the call because calling an empty std::function throws.
    return game.PvPWageringTier && _inputs.IsPvpWageringReady && _inputs.IsPvpWageringReady(game);
}

bool GamePartitions::Unclaimed(const GameInfoDto& game) const {
    return _inputs.IsUnclaimedGame && game.GameId && _inputs.IsUnclaimedGame(*game.GameId);
}

template <class Filter>
SummaryList GamePartitions::Sorted(Filter filter) const {
    SummaryList out;
    for (const auto& game : _summaries)
        if (game && filter(*game)) out.push_back(game);
    std::stable_sort(out.begin(), out.end(), MovedEarlier);
    return out;
}

SummaryList GamePartitions::YourTurnGames() const {
    const auto yourTurn = [this](const GameInfoDto& g) {
        return !g.IsGameOver() && g.IsYourTurn && (NoTier(g) || Ready(g));
    };
    // Sorting the two groups apart puts a ready tiered game last moved at tick 500 ahead of an
    // untiered one from tick 100.
    SummaryList out = Sorted([&](const GameInfoDto& g) { return yourTurn(g) && !NoTier(g); });
    const SummaryList rest = Sorted([&](const GameInfoDto& g) { return yourTurn(g) && NoTier(g); });
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

SummaryList GamePartitions::YourTurnPVPGames() const {
    return Sorted([this](const GameInfoDto& g) {
        const bool pvp = !g.IsGameOver() && !g.IsTreeClimb() && g.IsYourTurn && !g.TournamentId &&
                         !g.SitAndGoTierId && NoTier(g);
        // The tree-climb, tournament and sit-and-go exclusions apply to untiered games only; a
        // ready tiered game gets in by this second condition.
        return pvp || (!g.IsGameOver() && g.IsYourTurn && Ready(g));
    });
}

SummaryList GamePartitions::TheirTurnGames() const {
    return Sorted([this](const GameInfoDto& g) {
        return (!g.IsGameOver() && !g.IsYourTurn && !g.IsTreeClimb() && NoTier(g)) ||
               (_inputs.TreeClimb && _inputs.TreeClimb->IsUnfinalizedTreeClimbGame(g)) ||
               (!g.IsGameOver() && !g.IsYourTurn && Ready(g));
    });
}

SummaryList GamePartitions::FinishedGames() const {
    return Sorted([this](const GameInfoDto& g) {
        return (g.IsGameOver() && !Unclaimed(g) && !g.IsTreeClimb() && NoTier(g)) ||
               (_inputs.TreeClimb && _inputs.TreeClimb->IsFinishedTreeClimbGame(g)) ||
               (g.IsGameOver() && !Unclaimed(g) && Ready(g));
    });
}

SummaryList GamePartitions::FinishedWageringGames() const {
    return Sorted([this](const GameInfoDto& g) { return g.IsGameOver() && Unclaimed(g) && !NoTier(g); });
}

SummaryList GamePartitions::CompletedWageringGames() const {
    return Sorted([this](const GameInfoDto& g) {
        // Goes by status and not by IsGameOver, and does not ask whether wagering is ready.
        return (g.Status == GameStatus::Won || g.Status == GameStatus::Tied) && !Unclaimed(g) && !NoTier(g);
    });
}

SummaryList GamePartitions::PendingCompletedGames() const {
    return Sorted([this](const GameInfoDto& g) { return Unclaimed(g) && (NoTier(g) || Ready(g)); });
}

}  // namespace Zidavo::Client
