// The record markers of the settings records.

#include <gtest/gtest.h>

#include "records/settings/RecordMarkers.h"

namespace {

TEST(RecordMarkers, JsonNumericSkipsTheListedEnumerations) {
    using namespace Duvevoze::Common;
    static_assert(IsJsonNumeric<AchievementStatus>);
    static_assert(IsJsonNumeric<PlatformStore>);
    static_assert(!IsJsonNumeric<FidelityType>);
    static_assert(!IsJsonNumeric<HttpMethod>);
    static_assert(!IsJsonNumeric<EventCategory>);
    static_assert(!IsJsonNumeric<Enums::SubscriptionGrantFlags>);
    EXPECT_EQ(GenericEnvelopeDataTypes::Size, 53u);
}

}  // namespace
