#pragma once
// The first half of the record families the standing wire check gathers its
// facts in (game, user, local, game state, platform, social and progress
// records), named once: its own unit walks them, and the second half's unit
// checks that both halves are every record.
#include "records/game/GameRecordTypes.h"
#include "records/gamestate/GameStateRecordTypes.h"
#include "records/local/LocalRecordTypes.h"
#include "records/platform/PlatformRecordTypes.h"
#include "records/progress/ProgressRecordTypes.h"
#include "records/social/SocialRecordTypes.h"
#include "records/user/UserRecordTypes.h"

namespace WireTest::WireCoverage {

using GameUserAndPlatformRecordTypes = RecordModel::ConcatTypeListsT<
    Duvevoze::Zidavo::Common::GameRecordTypes, Duvevoze::Common::UserRecordTypes,
    ::Zidavo::Client::LocalDtos::LocalRecordTypes, RecordModel::GameStateRecordTypes,
    Duvevoze::Common::PlatformRecordTypes, Duvevoze::Common::SocialRecordTypes,
    Duvevoze::Common::ProgressRecordTypes>;

}  // namespace WireTest::WireCoverage
