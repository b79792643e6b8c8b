#pragma once
// Every record and every enumeration of the record folders, one list each:
// what the defaults tests and the wire key table walk. A topic folder adds
// its list here once it publishes one.

#include "records/clubs/ClubRecordTypes.h"
#include "records/competition/CompetitionRecordTypes.h"
#include "records/economy/EconomyRecordTypes.h"
#include "records/envelope/EnvelopeRecordTypes.h"
#include "records/events/EventRecordTypes.h"
#include "records/game/GameRecordTypes.h"
#include "records/gamestate/GameStateRecordTypes.h"
#include "records/local/LocalRecordTypes.h"
#include "records/model/TypeList.h"
#include "records/platform/PlatformRecordTypes.h"
#include "records/progress/ProgressRecordTypes.h"
#include "records/rewards/RewardRecordTypes.h"
#include "records/settings/SettingsRecordTypes.h"
#include "records/social/SocialRecordTypes.h"
#include "records/user/UserRecordTypes.h"

namespace RecordModel {

using AllRecordTypes = ConcatTypeListsT<
    Duvevoze::Zidavo::Common::GameRecordTypes, Duvevoze::Common::UserRecordTypes,
    Zidavo::Client::LocalDtos::LocalRecordTypes, RecordModel::GameStateRecordTypes,
    Duvevoze::Common::PlatformRecordTypes, Duvevoze::Common::SocialRecordTypes,
    Duvevoze::Common::ProgressRecordTypes, Duvevoze::Common::RewardRecordTypes,
    Duvevoze::Common::EconomyRecordTypes, Duvevoze::Common::EventRecordTypes,
    Duvevoze::Common::SettingsRecordTypes, Duvevoze::Common::CompetitionRecordTypes,
    Duvevoze::Common::ClubRecordTypes, Duvevoze::Common::EnvelopeRecordTypes>;

using AllEnumTypes = ConcatTypeListsT<
    Duvevoze::Zidavo::Common::GameEnumTypes, Duvevoze::Common::UserEnumTypes, Duvevoze::Common::PlatformEnumTypes,
    Duvevoze::Common::SocialEnumTypes, Duvevoze::Common::ProgressEnumTypes, Duvevoze::Common::EconomyEnumTypes,
    Duvevoze::Common::EventEnumTypes, Duvevoze::Common::CompetitionEnumTypes, Duvevoze::Common::ClubEnumTypes>;

}  // namespace RecordModel
