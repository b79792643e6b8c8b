// The wagering opponent picker's rows rebuilt on one keystroke: 1,000
// buddies filtered by a search term (any case) and put in the seven-key
// stable sort (goal: under 2 ms). Three terms: none, one letter that many
// names hold, and two that few do. 41 us, 55 us and 41 us on the record
// (clang release build on a loaded machine).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "core/values/DateTime.h"
#include "records/competition/WageringRecords.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;

// A thousand buddies whose keys vary enough that every one of the seven is reached.
std::vector<std::shared_ptr<PvPWageringBuddy>> ThousandBuddies() {
    static const char* names[] = {"Ann", "Bob", "Carla", "Dmitri", "Eve", "Farah", "Gus", "Hana", "Ivo", "Jun"};
    std::vector<std::shared_ptr<PvPWageringBuddy>> buddies;
    const DateTime start(2026, 1, 1);
    for (int i = 0; i < 1000; ++i) {
        auto buddy = std::make_shared<PvPWageringBuddy>();
        buddy->Id = 1000 + i;
        buddy->Name = std::string(names[i % 10]) + std::to_string(i);
        buddy->DisplayName = buddy->Name;
        buddy->TierUnlocked = i % 17 != 0;
        buddy->PvPWageringInvitesEnabled = i % 11 != 0;
        buddy->BonusRollCount = (i * 7) % 30;
        buddy->PvPWageringGamesPlayed = i % 3 == 0 ? 0 : i % 9;
        if (i % 4 != 0) buddy->LastPvPWageringPlayed = start.AddHours((i * 37) % 5000);
        buddy->LastPlayedTogether = start.AddHours((i * 53) % 7000);
        buddy->IsFacebookFriend = i % 5 == 0;
        buddy->LastPlayed = start.AddHours((i * 71) % 8000);
        buddies.push_back(std::move(buddy));
    }
    return buddies;
}

void BM_PickerRowsOneKeystroke(benchmark::State& state, const char* term) {
    const auto buddies = ThousandBuddies();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto built = Zidavo::Client::WageringPickerRows(buddies, term, 10);
        rows = built.size();
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(BM_PickerRowsOneKeystroke, no_term, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickerRowsOneKeystroke, one_letter, "a")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickerRowsOneKeystroke, two_letters, "Ev")->Unit(benchmark::kMicrosecond);

}  // namespace
