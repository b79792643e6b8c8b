#pragma once
// The heap allocations of this process, counted by the replacement of the
// global operator new in bench/AllocationCount.cpp (linked into the
// benchmarks that report allocations, see bench/CMakeLists.txt).
#include <benchmark/benchmark.h>

#include <cstdint>

namespace DiceBench {

// Every operator new of the process so far.
std::uint64_t HeapAllocations();

// Reports the allocations made during its lifetime, per iteration, as the
// counter `name`.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state, const char* name = "allocs_per_iter")
        : _state(state), _name(name), _start(HeapAllocations()) {}
    ~AllocationCounter() {
        _state.counters[_name] = benchmark::Counter(static_cast<double>(HeapAllocations() - _start),
                                                    benchmark::Counter::kAvgIterations);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& _state;
    const char* _name;
    std::uint64_t _start;
};

}  // namespace DiceBench
