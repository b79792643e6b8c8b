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
using Duvevoze::Zidavo::Common::GameInfoDto;

void BM_WalkSevenLists500(benchmark::State& state) {
    SummaryList summaries;
    for (int i = 0; i < 500; ++i) summaries.push_back(DiceBench::SampleSummary(i, 1));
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
    for (int i = 0; i < 500; ++i) store.games->UpdateGameSummary(DiceBench::SampleSummary(i, 1));
    int version = 2;
    for (auto _ : state) {
        state.PauseTiming();
        Duvevoze::Zidavo::Common::GameListResponse reply;
        for (int i = 0; i < 200; ++i) reply.ShowGames->push_back(DiceBench::SampleSummary(i * 2, version));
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
