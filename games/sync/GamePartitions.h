#pragma once
// The lists the lobby and the board show, cut from the games manager's
// summaries: your turn, your-turn player-versus-player, their turn, finished,
// finished and completed wagering, and games with rewards to claim. Each is
// the summaries that pass its filter, oldest last move first (a summary
// without a last-move date before every dated one; equal dates keep the
// store's order). Evaluated anew on every call, so a list always reflects the
// store and the services as they are now.
//
//   GamePartitions lists{games.GameSummaries(), inputs};
//   for (const auto& game : lists.YourTurnGames()) ...
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/game/GameReplies.h"

namespace Zidavo::Client {

class ITreeClimbGames;

using SummaryList = std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>;

// What the filters ask of services outside the store. Each may be empty: no
// wagering data (a game with a tier is never ready), no reward inbox (nothing
// is unclaimed), no tree-climb event.
struct PartitionInputs {
    std::function<bool(const Duvevoze::Zidavo::Common::GameInfoDto&)> IsPvpWageringReady;
    std::function<bool(const std::string& gameId)> IsUnclaimedGame;
    const ITreeClimbGames* TreeClimb = nullptr;
};

class GamePartitions {
public:
    using GameInfoDto = Duvevoze::Zidavo::Common::GameInfoDto;

    GamePartitions(SummaryList summaries, PartitionInputs inputs)
        : _summaries(std::move(summaries)), _inputs(std::move(inputs)) {}

    // Ready-wagering games first, then the others, each group by last move.
    SummaryList YourTurnGames() const;
    SummaryList YourTurnPVPGames() const;
    SummaryList TheirTurnGames() const;
    SummaryList FinishedGames() const;
    SummaryList FinishedWageringGames() const;
    SummaryList CompletedWageringGames() const;
    SummaryList PendingCompletedGames() const;

private:
    template <class Filter>
    SummaryList Sorted(Filter filter) const;
    bool Ready(const GameInfoDto& game) const;
    bool Unclaimed(const GameInfoDto& game) const;

    SummaryList _summaries;
    PartitionInputs _inputs;
};

}  // namespace Zidavo::Client
