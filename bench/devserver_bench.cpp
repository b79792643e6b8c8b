// The developer server's turn road as dice-dev-server serves it: players
// signed in once, then games against the house bot turn by turn, each
// request answered after its changes are committed to the database (a file
// in a scratch folder, as the server keeps it), over loopback HTTP with one
// connection per player. One iteration: every player plays a whole game (a
// new game and its thirteen turns) at once; items are requests.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

namespace fs = std::filesystem;
using namespace Dice::Testing;

struct Served {
    fs::path folder = fs::temp_directory_path() / ("dice-devserver-bench-" + std::to_string(std::random_device{}()));
    std::unique_ptr<DevServerDatabase> database = DevServerDatabase::OpenFolder(folder, true);
    LoopbackGameServer server;
    AccountServerFake accounts;
    GameServerFake games{server, accounts};
    EconomyServerFake economy{server, accounts, &games};

    Served() {
        economy.UseDeveloperDefaults();
        accounts.UseDatabase(*database);
        games.UseDatabase(*database);
        economy.UseDatabase(*database);
    }
    ~Served() {
        server.Stop();
        database.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void BM_DevServerTurnRoad(benchmark::State& state) {
    Served served;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<ScriptedTurnPlayer>> players;
    for (std::size_t i = 0; i < count; ++i) {
        players.push_back(std::make_unique<ScriptedTurnPlayer>(served.server.Port()));
        players.back()->SignUp();
    }
    std::int64_t requests = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        std::vector<int> sent(count, 0);
        std::atomic<bool> failed = false;
        for (std::size_t i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                ScriptedTurnPlayer& player = *players[i];
                try {
                    player.NewGame();
                    ++sent[i];
                    while (!player.GameOver()) {
                        player.PlayTurn();
                        ++sent[i];
                    }
                } catch (const std::exception&) {
                    failed = true;
                }
            });
        for (auto& thread : threads) thread.join();
        for (const int n : sent) requests += n;
        if (failed) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(requests);
    state.counters["players"] = static_cast<double>(count);
}
BENCHMARK(BM_DevServerTurnRoad)->Arg(1)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
