// The work of one lobby refresh: "raise all properties" on 200 game cells
// made from the cell template, each bound to its Text, Image, flag, colour
// and alpha components (the texts built anew on every read, as the cells do).
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "content/images/StaticImages.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "engine/World.h"
#include "games/lobby/GameCellTemplate.h"
#include "records/game/GameReplies.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::PlayerInfoDto;

Engine::WorldOptions Quiet() {
    Engine::WorldOptions o;
    o.echoConsole = false;
    return o;
}

struct Lobby {
    Engine::World world{Quiet()};
    GameCellList* list = nullptr;

    Lobby() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        auto& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
        images.ForEachSlot([](const std::string& name, StaticImages::Sprite& slot) { slot = Engine::Value(name); });
        PackEnglishTable(world.GetResources());
        Modules::Localization::LocalizationManager::Initialize("en");
        RegisterGameCellTemplate(world);
        list = &AddGameCellList(world, "Lobby");
        world.Step(0.01f);
        SummaryList games;
        for (int i = 0; i < 200; ++i) {
            auto game = std::make_shared<GameInfoDto>();
            game->GameId = "g" + std::to_string(i);
            game->Status = i % 3 == 0 ? Duvevoze::Common::GameStatus::Won : Duvevoze::Common::GameStatus::Playing;
            game->IsYourTurn = i % 2 == 0;
            game->OpponentUserId = 1000 + i;
            game->OpponentName = "Opponent " + std::to_string(i);
            game->LastMove = "rolled";
            game->LastMoveDate = Duvevoze::Common::DateTime(2026, 12, 28, 10, 0, 0);
            game->Expiration = Duvevoze::Common::DateTime(2027, 1, 2, 10, 0, 0);
            game->Player1 = std::make_shared<PlayerInfoDto>();
            game->Player1->Score = 100 + i;
            game->Player2 = std::make_shared<PlayerInfoDto>();
            game->Player2->UserId = 1000 + i;
            game->Player2->Score = 90 + i;
            games.push_back(game);
        }
        list->SetGames(games);
        for (int i = 0; i < 3; ++i) world.Step(0.01f);
    }
    ~Lobby() {
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
};

void BM_RaiseAllOn200Cells(benchmark::State& state) {
    Lobby lobby;
    const auto cells = lobby.list->Cells();
    if (cells.size() != 200) state.SkipWithError("the list did not make 200 cells");
    DiceBench::AllocationCounter allocations(state);
    for (auto _ : state)
        for (GameCellViewModel* cell : cells) cell->RaiseAllProperties();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_RaiseAllOn200Cells)->Unit(benchmark::kMillisecond);

}  // namespace
