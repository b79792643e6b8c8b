// The analytics service's main-thread cost of one tracked event, and the
// worker's flush job (duplicate marking, storing, serializing) for a full
// batch and for a long offline backlog.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analytics/AnalyticsService.h"
#include "analytics/EventBatchRepository.h"

namespace {

using namespace Talvion;

AnalyticsPorts BenchPorts(bool runJobs) {
    AnalyticsPorts ports;
    ports.NowUnixMilliseconds = [] { return int64_t{1700000000000}; };
    ports.ScheduleBackgroundWork = [runJobs](std::function<void()> job) {
        if (runJobs) job();
    };
    ports.ExecuteInMainThread = [](std::function<void()>) {};  // no post
    ports.After = [](double, std::function<void()>) {};
    ports.InternetReachable = [] { return false; };
    return ports;
}

// Four parameters of the usual kinds; every 30th call hands a batch over
// (the worker's job itself is not run here). A Debug build also runs the
// parameter check on every call.
void BM_TrackEventFourParameters(benchmark::State& state, AnalyticsBuildType buildType) {
    AnalyticsService service(BenchPorts(false), std::make_shared<VolatileMemoryBatchRepository>(), "bench-key",
                             buildType);
    service.SetDeviceToken("bench-token");
    const RecordModel::Text name = std::string("Level_Complete");
    int64_t i = 0;
    for (auto _ : state) {
        service.TrackEvent(AnalyticsEventType::Game, name, AnalyticsEventPriority::Medium,
                           TrackArgs{"Level", int32_t(i % 40), "score", int64_t{123456} + i, "mode", "ranked",
                                     "won", (i & 1) != 0});
        ++i;
    }
}
BENCHMARK_CAPTURE(BM_TrackEventFourParameters, Production, AnalyticsBuildType::Production);
BENCHMARK_CAPTURE(BM_TrackEventFourParameters, Debug, AnalyticsBuildType::Debug);

// Flush with the job run inline: copy-and-clear, duplicate marking (ten
// names repeating with one changing value), the file store and the wire form.
void BM_FlushJob(benchmark::State& state) {
    const auto events = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("dice-analytics-bench-" + NewBatchId());
    auto repository = std::make_shared<DesktopEventBatchRepository>(dir);
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& id : repository->PersistedBatches()) repository->Delete(id);
        // Without a token the events collect (the way an offline backlog does).
        auto service = std::make_unique<AnalyticsService>(BenchPorts(true), repository, "bench-key",
                                                          AnalyticsBuildType::Production);
        for (int e = 0; e < events; ++e, ++n)
            service->TrackEvent(AnalyticsEventType::Game, std::string("event_") + std::to_string(e % 10),
                               AnalyticsEventPriority::Medium,
                               TrackArgs{"level", int32_t(e % 10), "score", int64_t(n), "mode", "ranked", "won", true});
        service->SetDeviceToken("bench-token");
        state.ResumeTiming();
        service->Flush();
    }
    state.SetItemsProcessed(state.iterations() * events);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_FlushJob)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
