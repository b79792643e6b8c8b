// Every record of the platform, social, progress, economy, event, reward,
// settings, competition and club families prints through the generic dump.
// (A file of its own: instantiating Dump for every record is the heaviest
// compile of the record tests, and it builds beside the defaults check.)

#include <gtest/gtest.h>

#include <string>

#include "records/clubs/ClubRecordTypes.h"
#include "records/competition/CompetitionRecordTypes.h"
#include "records/economy/EconomyRecordTypes.h"
#include "records/events/EventRecordTypes.h"
#include "records/model/Model.h"
#include "records/platform/PlatformRecordTypes.h"
#include "records/progress/ProgressRecordTypes.h"
#include "records/rewards/RewardRecordTypes.h"
#include "records/settings/SettingsRecordTypes.h"
#include "records/social/SocialRecordTypes.h"
#include "records/social/SuggestedUsersCacheClock.h"

namespace {

using namespace RecordModel;
using Duvevoze::Common::DateTimeKind;

const DateTime FixedServerTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc);

// Every listed record can be printed (its nested records are complete types)
// and prints under its own dotted name.
TEST(Records2Defaults, EveryNewRecordDumps) {
    auto dumpAll = [&]<class... T>(TypeList<T...>) {
        (
            [&] {
                const RecordTypeInfo& info = TypeInfoOf<T>();
                if (!info.Create) return;
                const auto made = info.Create();
                const std::string text = Dump(static_cast<const T&>(*made));
                EXPECT_EQ(text.rfind(info.Name, 0), 0u) << text;
            }(),
            ...);
    };
    Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource([] { return FixedServerTime; });
    dumpAll(Duvevoze::Common::PlatformRecordTypes{});
    dumpAll(Duvevoze::Common::SocialRecordTypes{});
    dumpAll(Duvevoze::Common::ProgressRecordTypes{});
    dumpAll(Duvevoze::Common::EconomyRecordTypes{});
    dumpAll(Duvevoze::Common::EventRecordTypes{});
    dumpAll(Duvevoze::Common::RewardRecordTypes{});
    dumpAll(Duvevoze::Common::SettingsRecordTypes{});
    dumpAll(Duvevoze::Common::CompetitionRecordTypes{});
    dumpAll(Duvevoze::Common::ClubRecordTypes{});
    Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource(nullptr);
}

}  // namespace
