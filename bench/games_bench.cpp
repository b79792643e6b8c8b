// The games store's main-thread cost of a change: the turn file rewritten
// after one roll (20 games with a turn in progress) and the summaries file
// written with 200 games. Each call encodes the whole list on the calling
// thread and queues the write; the worker's disk time is not counted (the
// queue is drained outside the timing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/GamesStore.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::LocalStorage;

// A world with a games manager that has read its (empty) files.
struct Store : DiceBench::GamesStore {
    Store() : GamesStore("dice-games-bench-") { ReadFiles(); }
};

// A turn in progress: three rolls of five dice and the dealt dice left.
Ptr<LocalDtos::GameTurnDto> TurnOf(const std::string& gameId, int seed)
{
    using namespace LocalDtos;
    auto rolls = RecordModel::MakeList<Ptr<RollDataDto>>();
    for (int r = 0; r < 3; ++r) {
        auto dice = RecordModel::MakeArray<Ptr<DieDto>>();
        for (int d = 0; d < 5; ++d) dice->push_back(RecordModel::Make<DieDto>(1 + (seed + r + d) % 6, d % 2 == 0));
        rolls->push_back(RecordModel::Make<RollDataDto>(dice));
    }
    auto left = RecordModel::MakeArray<int32_t>();
    for (int i = 0; i < 10; ++i) left->push_back(1 + (seed * 7 + i) % 6);
    return RecordModel::Make<GameTurnDto>(gameId, RecordModel::Make<TurnDataDto>(rolls, false), left);
}

Ptr<Duvevoze::Zidavo::Common::GameInfoDto> SummaryOf(int i)
{
    using namespace Duvevoze::Zidavo::Common;
    auto s = RecordModel::Make<GameInfoDto>();
    s->GameId = std::to_string(900000 + i);
    s->CreatedDate = Duvevoze::Common::DateTime(2026, 12, 1, 10, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    s->LastMoveDate = s->CreatedDate;
    s->OpponentUserId = 5000 + i;
    s->OpponentName = "opponent" + std::to_string(i);
    s->OpponentDisplayName = "Opponent " + std::to_string(i);
    s->OpponentPictureUrlSmall = "https://pictures.example/" + std::to_string(i) + "/small.png";
    s->OpponentPictureUrlMedium = "https://pictures.example/" + std::to_string(i) + "/medium.png";
    s->IsYourTurn = i % 2 == 0;
    s->LastMove = "25 on Chance";
    s->LastRoll = RecordModel::Make<LastRollDto>();
    s->LastRoll->Points = 25;
    s->LastRoll->Varo = RecordModel::MakeArray<int32_t>({1, 2, 3, 4, 5});
    s->Version = 40 + i;
    s->Status = Duvevoze::Common::GameStatus::Playing;
    for (auto* player : {&s->Player1, &s->Player2}) {
        *player = RecordModel::Make<PlayerInfoDto>();
        (*player)->UserId = i;
        (*player)->DisplayName = "Player";
        (*player)->Score = 120 + i;
        (*player)->Level = 12;
        (*player)->TurnCount = 6;
    }
    return s;
}

void BM_SaveOneRollWith20TurnsHeld(benchmark::State& state)
{
    Store store;
    for (int g = 0; g < 20; ++g) store.games->UpdateCachedGameTurnDtos(TurnOf(std::to_string(1000 + g), g));
    store.worker.Drain();
    int roll = 0;
    for (auto _ : state) {
        // The board's save after a roll: the whole file, encoded here, queued.
        store.games->UpdateCachedGameTurnDtos(TurnOf("1007", ++roll));
        if (roll % 256 == 0) {
            state.PauseTiming();
            store.worker.Drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SaveOneRollWith20TurnsHeld)->Unit(benchmark::kMicrosecond);

void BM_WriteSummariesOf200Games(benchmark::State& state)
{
    Store store;
    for (int i = 0; i < 200; ++i) store.games->UpdateGameSummary(SummaryOf(i));
    int writes = 0;
    for (auto _ : state) {
        store.games->SaveGameSummaries();
        if (++writes % 64 == 0) {
            state.PauseTiming();
            store.worker.Drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WriteSummariesOf200Games)->Unit(benchmark::kMicrosecond);

}  // namespace
