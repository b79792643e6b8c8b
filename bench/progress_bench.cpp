// The awards manager's showable list over a reply of 2,000 achievements: the
// job of the background worker (sort, one entry per metric, the active goals;
// goal: under 20 ms) and its publish on the main thread (the list refilled;
// goal: under 0.5 ms). The metadata caches are warm, as after the first reply.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/values/DateTime.h"
#include "progress/awards/ShowableAwards.h"
#include "progress/menu/AwardSections.h"
#include "records/progress/AchievementRecords.h"

namespace {

using namespace Duvevoze::Common;
using Record = RecordModel::Ptr<AchievementWithProgress>;

std::shared_ptr<AchievementGetResponse> Reply(int count) {
    auto reply = std::make_shared<AchievementGetResponse>();
    for (int i = 0; i < count; ++i) {
        auto a = std::make_shared<AchievementWithProgress>();
        a->SetId(i + 1);
        a->SetType(i % 10 == 0 ? AchievementType::Goal : (i % 25 == 0 ? AchievementType::Level : AchievementType::TalvionAchievement));
        a->SetScope(i % 7 == 0 ? AchievementScope::Daily : AchievementScope::Default);
        a->Status = static_cast<AchievementStatus>(i % 3);
        a->SetMetric("game.metric" + std::to_string(i % 300));
        a->SetMetricQuantity(1 + i % 50);
        a->MetricProgress = i % 40;
        a->SetShowProgress(i % 2 == 0);
        a->SetOrder(i % 17);
        if (i % 4 != 0)
            a->SetMetadata("{\"AchievementGroup\":" + std::to_string(3 + i % 10) + ",\"GroupSortOrder\":" +
                           std::to_string(i % 10) + "}");
        auto& byType = (*reply->Achievements)[a->Scope()];
        if (!byType) byType = RecordModel::MakeMap<AchievementType, RecordModel::List<Record>>();
        auto& list = (*byType)[a->Type()];
        if (!list) list = RecordModel::MakeList<Record>();
        list->push_back(a);
    }
    return reply;
}

const DateTime Now(2026, 12, 29, 12, 0, 0, 0, DateTimeKind::Utc);

void BM_ShowableAwardsJob(benchmark::State& state) {
    const auto reply = Reply(static_cast<int>(state.range(0)));
    Zidavo::Client::ShowableAwards::Compute(reply.get(), Now);  // the caches warm
    for (auto _ : state) benchmark::DoNotOptimize(Zidavo::Client::ShowableAwards::Compute(reply.get(), Now));
}
BENCHMARK(BM_ShowableAwardsJob)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ShowableAwardsPublish(benchmark::State& state) {
    const auto reply = Reply(static_cast<int>(state.range(0)));
    const auto result = Zidavo::Client::ShowableAwards::Compute(reply.get(), Now);
    std::vector<Record> shown;
    for (auto _ : state) {
        result.PublishInto(shown);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_ShowableAwardsPublish)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The awards list's sections over 500 showable achievements of a dozen
// groups, some ready (goal: under 2 ms on the main thread).
void BM_AwardSectionsRebuild(benchmark::State& state) {
    std::vector<Record> showable;
    for (int i = 0; i < state.range(0); ++i) {
        auto a = std::make_shared<AchievementWithProgress>();
        a->SetId(5000 + i);
        a->Status = i % 9 == 0 ? AchievementStatus::ReadyForCompletion : AchievementStatus::Incomplete;
        a->SetMetadata("{\"AchievementGroup\":" + std::to_string(3 + i % 20) + "}");
        showable.push_back(a);
    }
    Zidavo::Client::AwardSections::Build(showable, {});  // the metadata caches warm
    for (auto _ : state) benchmark::DoNotOptimize(Zidavo::Client::AwardSections::Build(showable, {}));
}
BENCHMARK(BM_AwardSectionsRebuild)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
