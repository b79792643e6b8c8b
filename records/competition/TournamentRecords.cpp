#include "records/competition/TournamentRecords.h"

namespace Duvevoze::Common {

std::optional<int64_t> TournamentModel::ScoreToBeat() const {
    if (!Standings || Standings->empty()) return std::nullopt;
    const auto highScore = PlayerData ? PlayerData->HighScore : std::nullopt;
    if (!highScore) {
        const auto& last = Standings->back();
        return last ? std::optional<int64_t>(last->RankScore) : std::nullopt;
    }
    // The tiers run from the first place down, so their scores fall along the
    // list; the nearest tier above the high score is the lowest score above it.
    std::optional<int64_t> nearest;
    for (const auto& tier : *Standings) {
        if (tier && tier->RankScore > *highScore && (!nearest || tier->RankScore < *nearest)) nearest = tier->RankScore;
    }
    return nearest;
}

}  // namespace Duvevoze::Common
