// The rules' hot path (every roll in every category) and one complete local
// game through the board model.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/board/RollScores.h"
#include "app/terminal/InMemoryGamesManager.h"
#include "gameplay/rules/DefaultRulesService.h"

namespace {

using namespace Zidavo::Client;

std::vector<RollData> AllRolls()
{
    std::vector<RollData> rolls;
    rolls.reserve(7776);
    for (int code = 0; code < 7776; ++code) {
        RollData roll;
        int c = code;
        for (int die = 0; die < 5; ++die, c /= 6) roll.Varo.emplace_back(c % 6 + 1);
        rolls.push_back(std::move(roll));
    }
    return rolls;
}

// 7,776 rolls x 13 categories per iteration, one category per call.
template <class Rules>
void ScoreOneCategoryPerCall(benchmark::State& state, const Rules& rules)
{
    const std::vector<RollData> rolls = AllRolls();
    for (auto _ : state) {
        int total = 0;
        for (const RollData& roll : rolls)
            for (RollCategory category : rules.RollCategories()) total += rules.ScoreRollForCategory(roll, category);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 7776 * 13);
}

void BM_ScoreEveryRollInEveryCategory(benchmark::State& state)
{
    const DefaultRulesService rules;
    ScoreOneCategoryPerCall(state, rules);
}
BENCHMARK(BM_ScoreEveryRollInEveryCategory);

// The same through the interface the board holds.
void BM_ScoreEachCategoryThroughTheInterface(benchmark::State& state)
{
    const DefaultRulesService service;
    ScoreOneCategoryPerCall<IRulesService>(state, service);
}
BENCHMARK(BM_ScoreEachCategoryThroughTheInterface);

// The same 7,776 x 13 scores, every category of a roll from one face count,
// through the interface callers hold.
void BM_ScoreEveryCategoryOfEachRollAtOnce(benchmark::State& state)
{
    const DefaultRulesService service;
    const IRulesService& rules = service;
    const std::vector<RollData> rolls = AllRolls();
    std::array<int, RollCategoryCount> scores{};
    for (auto _ : state) {
        int total = 0;
        for (const RollData& roll : rolls) {
            rules.ScoreRollForEveryCategory(roll, scores);
            for (int score : scores) total += score;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 7776 * 13);
}
BENCHMARK(BM_ScoreEveryCategoryOfEachRollAtOnce);

// The board's path: each roll's scores counted at its first ask and kept for
// the other twelve (RollScores, as Gameboard holds them), 7,776 x 13 scores.
void BM_ScoreEachCategoryFromTheKeptRollScores(benchmark::State& state)
{
    const DefaultRulesService service;
    const IRulesService& rules = service;
    const std::vector<RollData> rolls = AllRolls();
    RollScores kept;
    for (auto _ : state) {
        int total = 0;
        for (const RollData& roll : rolls) {
            kept.Drop();  // what every roll, hold and load does on the board
            for (RollCategory category : rules.RollCategories()) total += kept.Of(rules, roll, category);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 7776 * 13);
}
BENCHMARK(BM_ScoreEachCategoryFromTheKeptRollScores);

// A score card's 13 cells asked of the board for its current roll.
void BM_ScoreEachCategoryThroughTheBoard(benchmark::State& state)
{
    Duvevoze::Common::CommonServiceFactory::Register<IGamesManager>(std::make_shared<InMemoryGamesManager>());
    {
        GameboardCache cache(std::make_shared<GameboardFactory>());
        cache.PrepareGameboard(std::make_shared<PassAndPlayGameData>(PrepareLocalGame()));
        Gameboard& board = *cache.CurrentGameboard();
        board.TryToRoll(true);
        const DefaultRulesService rules;
        const std::vector<RollCategory> cells(rules.RollCategories().begin(), rules.RollCategories().end());
        for (auto _ : state) {
            int total = 0;
            for (RollCategory category : cells) total += board.ScoreCurrentRollForCategory(category);
            benchmark::DoNotOptimize(total);
        }
        state.SetItemsProcessed(state.iterations() * 13);
    }
    Duvevoze::Common::CommonServiceFactory::Unregister<IGamesManager>();
}
BENCHMARK(BM_ScoreEachCategoryThroughTheBoard);

// Two seats, 13 turns each, three rolls a turn with holds, through the board,
// the local submitter and the turn cache, as the terminal game plays it.
void BM_CompleteLocalGame(benchmark::State& state)
{
    Duvevoze::Common::CommonServiceFactory::Register<IGamesManager>(std::make_shared<InMemoryGamesManager>());
    for (auto _ : state) {
        GameboardCache cache(std::make_shared<GameboardFactory>());
        cache.PrepareGameboard(std::make_shared<PassAndPlayGameData>(PrepareLocalGame()));
        for (int turn = 0; turn < 26; ++turn) {
            Gameboard& board = *cache.CurrentGameboard();
            board.TryToRoll(true);
            board.ToggleDieHeld(0);
            board.TryToRoll(true);
            board.ToggleDieHeld(1);
            board.TryToRoll(true);
            board.SetSelectedRollCategory(static_cast<RollCategory>(turn / 2));
            board.TrySubmitTurn(true);
        }
        benchmark::DoNotOptimize(cache.CurrentGameboard()->IsGameOver());
    }
    Duvevoze::Common::CommonServiceFactory::Unregister<IGamesManager>();
}
BENCHMARK(BM_CompleteLocalGame)->Unit(benchmark::kMicrosecond);

}  // namespace
