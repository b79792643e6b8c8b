// The registry's hit path and one raise on the event bus.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"

namespace {

// Times three hot paths apart from their setup: a service lookup that hits, an event raised to ten
// handlers, and a countdown text written into a string that is reused.
struct BenchService {
    int Value = 1;
};

void BM_GetServiceHit(benchmark::State& state) {
    using Duvevoze::Common::CommonServiceFactory;
    CommonServiceFactory::Register<BenchService>(std::make_shared<BenchService>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(&CommonServiceFactory::GetService<BenchService>());
    }
}
BENCHMARK(BM_GetServiceHit);
BENCHMARK(BM_GetServiceHit)->Threads(4);

struct BenchEvent : Duvevoze::Common::IDomainEvent {
    int Value = 0;
};

void BM_RaiseTenHandlers(benchmark::State& state) {
    using Duvevoze::Client::Services::DomainEvents;
    int sum = 0;
    std::vector<std::shared_ptr<Duvevoze::Common::IDomainEventHandler<BenchEvent>>> handlers;
    for (int i = 0; i < 10; ++i) {
        // Each handler adds the event's 1, so one raise adds 10 to sum.
        handlers.push_back(DomainEvents::RegisterDomainEventHandler<BenchEvent>([&sum](const BenchEvent& e) { sum += e.Value; }));
    }
    BenchEvent event;
    event.Value = 1;
    for (auto _ : state) {
        DomainEvents::Raise(event);
    }
    benchmark::DoNotOptimize(sum);
    // The handlers hold a reference to the local sum, so they must leave the shared bus before
    // this function returns; a later raise would otherwise write to a dead variable.
    for (auto& h : handlers) DomainEvents::UnregisterDomainEventHandler(h);
}
BENCHMARK(BM_RaiseTenHandlers);

void BM_LeanFormatInPlaceCountdown(benchmark::State& state) {
    std::string label;
    int seconds = 0;
    for (auto _ : state) {
        // At 125 seconds the arguments are 2 and 5.
        StringExtensions::LeanFormat(label, "~:~ left", {seconds / 60, seconds % 60});
        benchmark::DoNotOptimize(label.data());
        ++seconds;
    }
}
BENCHMARK(BM_LeanFormatInPlaceCountdown);

}  // namespace
