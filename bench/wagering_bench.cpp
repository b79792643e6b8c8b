// The wagering lobby's completed games on a change of the games manager: the
// lobby, on top, gives its list the first five completed wagering games of
// 500 summaries, and the list brings its five bound game cells up to date
// (one frame). Goal: under 0.5 ms; about 15 us on the record (gcc release
// build, a loaded machine).
#include <benchmark/benchmark.h>

#include "bench/GamesStore.h"
#include "competition/wagering/PvpWageringLobbyGameCellViewModel.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using namespace Zidavo::Client;

struct WageringStore : DiceBench::GamesStore {
    WageringStore() : GamesStore("dice-wagering-bench-") {}
};

void BM_LobbyCompletedGames500WithFiveCells(benchmark::State& state) {
    WageringStore store;
    Engine::World& world = *store.world;
    for (int i = 0; i < 500; ++i) {
        auto summary = DiceBench::SampleSummary(i, 1);
        // Every tenth a finished wagering game: fifty of them, won or tied.
        if (i % 10 == 0) {
            summary->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
            summary->PvPWageringTier->TierKey = std::string("silver");
            summary->Status = i % 20 == 0 ? Duvevoze::Common::GameStatus::Won : Duvevoze::Common::GameStatus::Tied;
        }
        store.games->UpdateGameSummary(summary);
    }
    store.worker.Drain();
    world.RegisterTemplate("BenchWageringGameCell", [](Engine::GameObject& cell) {
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<PvpWageringLobbyGameCellViewModel>();
    });
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& screen = world.CreateObject("Lobby");
    screen.AddComponent<Engine::UI::RectTransform>();
    auto& lobby = screen.AddComponent<WageringLobbyViewModel>();
    auto& list = world.CreateObject("CompletedGames", &screen);
    list.AddComponent<Engine::UI::RectTransform>();
    auto& binding = list.AddComponent<KivoGUI::CollectionBinding>();
    binding.propertyName = "CompletedGames";
    binding.itemTemplate = "BenchWageringGameCell";
    lobby.OnLoaded();
    stack.Push(&lobby, /*isIsolated=*/false, /*allowBack=*/true);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    if (screen.GetComponentsInChildren<PvpWageringLobbyGameCellViewModel>().size() != 5) state.SkipWithError("not five cells");
    for (auto _ : state) {
        store.games->RaisePropertyChanged("GameSummaries");
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LobbyCompletedGames500WithFiveCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
