// A games-list sync of 500 games on the client, every one changed since the
// held copy: the reply decoded from its wire bytes (the request road does
// this on its worker), merged into the 500 held summaries (copied into the
// held objects, the announcements raised) and the summaries file encoded and
// queued (on the main thread; the worker's disk time is not counted, the
// queue is drained outside the timing). BM_SyncOf500Games is the whole sync,
// BM_SyncOf500GamesMainThread the main thread's part of it: the merge and
// the file (goal: under 5 ms), BM_DecodeGamesListOf500 the worker's part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GamesStore.h"
#include "games/store/GamesManager.h"
#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "services/serialization/ProtobufSerializer.h"
#include "wire/model/Serializers.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Zidavo::Common::GameListResponse;
using Envelope = Duvevoze::Common::Response<GameListResponse>;

constexpr int Games = 500;


const Duvevoze::Common::ProtobufSerializer& Codec() {
    static const Duvevoze::Common::ProtobufSerializer codec(std::make_shared<const Serializers>());
    return codec;
}

// The reply's bytes: an envelope holding all the games at `version`.
Duvevoze::Common::ByteBuffer ReplyBytes(int version) {
    auto envelope = std::make_shared<Envelope>();
    envelope->Data = std::make_shared<GameListResponse>();
    for (int i = 0; i < Games; ++i) envelope->Data->ShowGames->push_back(DiceBench::SampleSummary(i, version));
    return Codec().Serialize(envelope);
}

std::shared_ptr<Envelope> Decode(const Duvevoze::Common::ByteBuffer& bytes) {
    return Codec().Deserialize<std::shared_ptr<Envelope>>(bytes);
}

struct Store : DiceBench::GamesStore {
    Store() : GamesStore("dice-games-sync-bench-") {
        for (int i = 0; i < Games; ++i) games->UpdateGameSummary(DiceBench::SampleSummary(i, 1));
        worker.Drain();
    }
};

void BM_DecodeGamesListOf500(benchmark::State& state) {
    const auto bytes = ReplyBytes(2);
    for (auto _ : state) {
        auto envelope = Decode(bytes);
        benchmark::DoNotOptimize(envelope);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeGamesListOf500)->Unit(benchmark::kMicrosecond);

void BM_SyncOf500Games(benchmark::State& state) {
    Store store;
    int version = 2;
    for (auto _ : state) {
        state.PauseTiming();
        const auto bytes = ReplyBytes(version++);
        state.ResumeTiming();
        const auto envelope = Decode(bytes);
        store.games->MergeGamesList(*envelope->Data);
        state.PauseTiming();
        store.worker.Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SyncOf500Games)->Unit(benchmark::kMicrosecond);

void BM_SyncOf500GamesMainThread(benchmark::State& state) {
    Store store;
    int version = 2;
    for (auto _ : state) {
        state.PauseTiming();
        const auto envelope = Decode(ReplyBytes(version++));
        state.ResumeTiming();
        store.games->MergeGamesList(*envelope->Data);
        state.PauseTiming();
        store.worker.Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SyncOf500GamesMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
