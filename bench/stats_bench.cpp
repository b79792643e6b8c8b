// The XP leaderboard and the claim particles: applying a page of twenty rows
// with the placeholders recomputed (goal: under 1 ms), and one frame of a
// 36-particle linear burst in flight (goal: under 50 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "progress/effects/XPClaimAnimations.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "records/user/UserRecords.h"

namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::StatsLeaderboardViewModel;

// Ranks run from `from` to from + count - 1, and the score falls by one with each rank. Page(6,
// 20) gives ranks 6 to 25, user ids 1006 to 1025 and scores 4994 down to 4975, so the rows are
// already in leaderboard order.
RecordModel::Ptr<LeaderboardUserInfoResponse> Page(int64_t from, int count) {
    auto page = std::make_shared<LeaderboardUserInfoResponse>();
    page->Leaderboard = RecordModel::MakeList<RecordModel::Ptr<LeaderboardUserInfoEntry>>();
    for (int64_t rank = from; rank < from + count; ++rank) {
        auto entry = std::make_shared<LeaderboardUserInfoEntry>();
        entry->Rank = rank;
        entry->UserId = static_cast<int32_t>(1000 + rank);
        entry->Score = 5000 - rank;
        entry->Player = std::make_shared<UserInfo>();
        entry->Player->Name = "Player" + std::to_string(rank);
        page->Leaderboard->push_back(entry);
    }
    return page;
}

void BM_LeaderboardPageApplied(benchmark::State& state) {
    Engine::World world;
    auto& screen = world.CreateObject("Leaderboard").AddComponent<StatsLeaderboardViewModel>();
    const auto page = Page(6, 20);
    // Ranks 40 to 44 do not overlap the top page's 6 to 25, so the two replies share no player.
    const auto nearby = Page(40, 5);
    for (auto _ : state) {
        // Both pages are built once and applied again in each iteration, so the time covers
        // applying rows and not creating records. The replies are handed directly to the handlers,
        // with no request behind them.
        screen.OnTopReply(nullptr, page);
        screen.OnNearbyReply(nullptr, nearby);
        benchmark::DoNotOptimize(screen.EmptyGlobalCells().size());
    }
}
BENCHMARK(BM_LeaderboardPageApplied)->Unit(benchmark::kMicrosecond);

void BM_ParticleBurstFrame(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::GameObject& imageObject = world.CreateObject("Star", &canvas);
    imageObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({10, 10});
    auto& image = imageObject.AddComponent<Engine::UI::Image>();
    Engine::GameObject& bar = world.CreateObject("Bar", &canvas);
    bar.AddComponent<Engine::UI::RectTransform>();
    auto& burst = bar.AddComponent<Zidavo::Client::XPLinearAnimation>();
    burst._particleImages = {&image};
    // 21600 particles per second for 1/600 second makes 36. That duration is a tenth of a 1/60
    // second frame, so the emission fits inside a single step.
    burst._animationDuration = 1.0f / 600;  // all 36 leave at once...
    burst._particlesPerSecond = 21600;
    burst._speed = 1.0f;                    // ...and fly for a long time
    world.Step(1.0f / 60);
    // The two points lie 200,000 units apart along x. Together with the low speed set above, that
    // keeps the particles from arriving while frames are being timed; arrived particles would
    // leave the loop measuring an emptier burst.
    Duvevoze::Client::Services::DomainEvents::Raise(
        Zidavo::Client::Modules::UI::ClaimXPEvent({-100000, 0, 0}, Engine::UI::Vec3{100000, 0, 0}));
    // The step that follows the claim stays outside the loop, so launching the burst is not
    // counted as a frame in flight.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_ParticleBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
