// The standing wire check's facts of the first half of the record families:
// game, user, local, game state, platform, social and progress records.

#include "tests/wire/WireCoverageFacts.h"
#include "tests/wire/WireCoverageFirstHalf.h"

namespace WireTest::WireCoverage {

std::vector<RecordFacts> GameUserAndPlatformRecordFacts() {
    return AllFacts(GameUserAndPlatformRecordTypes{});
}

}  // namespace WireTest::WireCoverage
