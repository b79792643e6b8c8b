// The work of one lobby refresh: "raise all properties" on 200 game cells
// made from the cell template, each bound to its Text, Image, flag, colour
// and alpha components (the texts built anew on every read, as the cells do;
// the shared images hold the client's placeholder sprites).
//
// And the main menu's answer to one games change: a visible menu with its
// five sections bound to the cell templates re-announces its seven lists and
// flags, and the sections rebind their 100 rows, within one frame. A sync
// copies what it receives into the summaries the games manager holds, so the
// rows keep their objects and are rebound; summaries that are new objects
// (a first load) make new rows, measured apart.
#include <benchmark/benchmark.h>

#include "app/ContentWiring.h"
#include "bench/AllocationCount.h"
#include "content/images/StaticImages.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "engine/World.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/MainMenuScene.h"
#include "games/store/GamesManager.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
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

    explicit Lobby(int count = 200) {
        KivoGUI::KivoApplication::ResetForNewWorld();
        auto& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
        AssignPlaceholderSprites(images);
        PackEnglishTable(world.GetResources());
        Modules::Localization::LocalizationManager::Initialize("en");
        RegisterGameCellTemplate(world);
        list = &AddGameCellList(world, "Lobby");
        world.Step(0.01f);
        SummaryList games;
        for (int i = 0; i < count; ++i) {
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

// The same work on 10 cells, whose memory stays in the core's caches: what a
// refresh costs without waiting for memory (per cell, items_per_second).
void BM_RaiseAllOn10CellsInCache(benchmark::State& state) {
    Lobby lobby(10);
    const auto cells = lobby.list->Cells();
    if (cells.size() != 10) state.SkipWithError("the list did not make 10 cells");
    for (auto _ : state)
        for (GameCellViewModel* cell : cells) cell->RaiseAllProperties();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_RaiseAllOn10CellsInCache)->Unit(benchmark::kMicrosecond);

// A games manager whose summaries the benchmark sets, announcing "Games".
class HeldGames : public GamesManager {
    ENGINE_CLASS(HeldGames, GamesManager)
public:
    void Hold(const SummaryList& summaries) {
        _gameSummariesById.clear();
        for (const auto& s : summaries) _gameSummariesById[s->GameId.value_or("")] = s;
        RaisePropertyChanged("Games");
    }
    // A sync's answer: every held summary updated in place, then "Games".
    void SyncInPlace(int round) {
        for (auto& [id, summary] : _gameSummariesById) summary->LastMove = round % 2 ? "scored" : "rolled";
        RaisePropertyChanged("Games");
    }
};

// 100 summaries as a sync brings them: 40 waiting for the player, 30 for the
// opponent, 30 finished (half of them won by the player).
SummaryList HundredSummaries() {
    using Duvevoze::Common::GameStatus;
    SummaryList games;
    for (int i = 0; i < 100; ++i) {
        auto game = std::make_shared<GameInfoDto>();
        game->GameId = "g" + std::to_string(i);
        const bool finished = i >= 70;
        game->Status = finished ? GameStatus::Won : GameStatus::Playing;
        game->IsYourTurn = i < 40;
        game->OpponentUserId = 1000 + i;
        game->OpponentName = "Opponent " + std::to_string(i);
        game->LastMove = "rolled";
        game->LastMoveDate = Duvevoze::Common::DateTime(2026, 12, 28, 10, i % 60, 0);
        game->Expiration = Duvevoze::Common::DateTime(2027, 1, 2, 10, 0, 0);
        game->Player1 = std::make_shared<PlayerInfoDto>();
        game->Player1->UserId = 100;
        game->Player1->Score = 100 + i;
        game->Player2 = std::make_shared<PlayerInfoDto>();
        game->Player2->UserId = 1000 + i;
        game->Player2->Score = 90 + i;
        if (finished && i % 2 == 0) game->WinningPlayerId = 100;
        games.push_back(game);
    }
    return games;
}

struct Menu {
    Engine::World world{Quiet()};
    HeldGames* games = nullptr;
    MainMenuViewModel* menu = nullptr;

    Menu() {
        using Duvevoze::Client::Services::UserService;
        using Duvevoze::Common::CommonServiceFactory;
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        auto& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
        AssignPlaceholderSprites(images);
        PackEnglishTable(world.GetResources());
        Modules::Localization::LocalizationManager::Initialize("en");
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 100;
        CommonServiceFactory::GetService<UserService>().SetUser(user);
        games = &world.CreateObject("Games").AddComponent<HeldGames>();
        RegisterGameCellTemplate(world);
        RegisterGameListCellTemplates(world);
        menu = &AddMainMenu(world);
        menu->SetIsVisible(true);
        world.Step(0.01f);
        games->Hold(HundredSummaries());
        for (int i = 0; i < 3; ++i) world.Step(0.01f);
    }
    ~Menu() {
        world.Shutdown();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::UserService>();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    std::size_t Rows() const {
        std::size_t rows = 0;
        for (const MainMenuSection& section : MainMenuSections()) rows += MainMenuRows(*menu, section.property).size();
        return rows;
    }
};

// The menu's rows in its five sections, or an error text when they are not the 100.
std::string RowsError(const Menu& lobby) {
    if (lobby.Rows() == 100) return {};
    std::string counts = "the menu does not show 100 rows:";
    for (const MainMenuSection& section : MainMenuSections())
        counts += std::string(" ") + section.property + "=" + std::to_string(MainMenuRows(*lobby.menu, section.property).size());
    return counts;
}

void BM_MainMenuAnswersGamesWith100Summaries(benchmark::State& state) {
    Menu lobby;
    if (const auto error = RowsError(lobby); !error.empty()) state.SkipWithError(error.c_str());
    int round = 0;
    for (auto _ : state) {
        lobby.games->SyncInPlace(++round);
        lobby.world.Step(0.01f);
    }
    if (const auto error = RowsError(lobby); !error.empty()) state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_MainMenuAnswersGamesWith100Summaries)->Unit(benchmark::kMillisecond);

void BM_MainMenuRemakesRowsFor100NewSummaries(benchmark::State& state) {
    Menu lobby;
    // Two sets of new objects for the same games: every frame makes every row anew.
    const SummaryList generations[2] = {HundredSummaries(), HundredSummaries()};
    int next = 0;
    for (auto _ : state) {
        lobby.games->Hold(generations[next]);
        lobby.world.Step(0.01f);
        next ^= 1;
    }
    if (const auto error = RowsError(lobby); !error.empty()) state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_MainMenuRemakesRowsFor100NewSummaries)->Unit(benchmark::kMillisecond);

}  // namespace
