// The lobby's cost of the online games: walking all seven lists over 500
// summaries (a visible lobby re-reads them on every change), and merging a
// sync reply of 200 changed games into 500 held ones (copy into the held
// objects, the summaries file encoded and queued, the announcements). The
// worker's disk time is not counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/GamesStore.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "games/sync/GamePartitions.h"
#include "records/competition/WageringRecords.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameInfoDto;

Ptr<GameInfoDto> Summary(int i, int version) {
    auto s = RecordModel::Make<GameInfoDto>();
    s->GameId = std::to_string(700000 + i);
    s->LastMoveDate = Duvevoze::Common::DateTime(2026, 12, 1, 10, 0, 0) + Duvevoze::Common::TimeSpan::FromMinutes((i * 37) % 500);
    s->OpponentName = "opponent" + std::to_string(i);
    s->OpponentDisplayName = "Opponent " + std::to_string(i);
    s->LastMove = "25 on Chance";
    s->Version = static_cast<uint64_t>(version);
    static constexpr GameStatus statuses[] = {GameStatus::Playing, GameStatus::Playing, GameStatus::Requested,
                                              GameStatus::Won, GameStatus::Tied, GameStatus::Resigned};
    s->Status = statuses[i % 6];
    s->IsYourTurn = i % 3 == 0;
    if (i % 25 == 0) s->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    if (i % 40 == 0) s->TournamentId = "t" + std::to_string(i);
    for (auto* player : {&s->Player1, &s->Player2}) {
        *player = RecordModel::Make<Duvevoze::Zidavo::Common::PlayerInfoDto>();
        (*player)->UserId = i;
        (*player)->DisplayName = "Player";
        (*player)->TurnCount = 6;
    }
    return s;
}

void BM_WalkSevenLists500(benchmark::State& state) {
    SummaryList summaries;
    for (int i = 0; i < 500; ++i) summaries.push_back(Summary(i, 1));
    PartitionInputs inputs;
    inputs.IsPvpWageringReady = [](const GameInfoDto&) { return true; };
    inputs.IsUnclaimedGame = [](const std::string& id) { return id.back() == '7'; };
    for (auto _ : state) {
        const GamePartitions lists(summaries, inputs);
        std::size_t n = lists.YourTurnGames().size() + lists.YourTurnPVPGames().size() + lists.TheirTurnGames().size() +
                        lists.FinishedGames().size() + lists.FinishedWageringGames().size() +
                        lists.CompletedWageringGames().size() + lists.PendingCompletedGames().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkSevenLists500)->Unit(benchmark::kMicrosecond);

struct Store : DiceBench::GamesStore {
    Store() : GamesStore("dice-games-online-bench-") {}
};

void BM_MergeSyncReplyOf200Into500(benchmark::State& state) {
    Store store;
    for (int i = 0; i < 500; ++i) store.games->UpdateGameSummary(Summary(i, 1));
    int version = 2;
    for (auto _ : state) {
        state.PauseTiming();
        Duvevoze::Zidavo::Common::GameListResponse reply;
        for (int i = 0; i < 200; ++i) reply.ShowGames->push_back(Summary(i * 2, version));
        ++version;
        state.ResumeTiming();
        store.games->MergeGamesList(reply);
        state.PauseTiming();
        store.worker.Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeSyncReplyOf200Into500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
