// The standing wire check's facts of the first half of the record families:
// game, user, local, game state, platform, social and progress records.

#include "records/game/GameRecordTypes.h"
#include "records/gamestate/GameStateRecordTypes.h"
#include "records/local/LocalRecordTypes.h"
#include "records/platform/PlatformRecordTypes.h"
#include "records/progress/ProgressRecordTypes.h"
#include "records/social/SocialRecordTypes.h"
#include "records/user/UserRecordTypes.h"
#include "tests/wire/WireCoverageFacts.h"

namespace WireTest::WireCoverage {

using GameUserAndPlatformRecordTypes = RecordModel::ConcatTypeListsT<
    Duvevoze::Zidavo::Common::GameRecordTypes, Duvevoze::Common::UserRecordTypes,
    ::Zidavo::Client::LocalDtos::LocalRecordTypes, RecordModel::GameStateRecordTypes,
    Duvevoze::Common::PlatformRecordTypes, Duvevoze::Common::SocialRecordTypes,
    Duvevoze::Common::ProgressRecordTypes>;

std::vector<RecordFacts> GameUserAndPlatformRecordFacts() {
    return AllFacts(GameUserAndPlatformRecordTypes{});
}

}  // namespace WireTest::WireCoverage
