#pragma once
// The toasts of community-event gains: event currency won, and a personal
// reward of a community event collected. They only fill the toast's texts
// when built; the toaster shows them one at a time:
//
//   toaster.QueueToast(std::make_shared<EventCurrencyEarnedToast>(*event, *reward));
#include "records/events/CommunityEventRecords.h"
#include "records/rewards/RewardRecords.h"
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

// Title: the event's name followed directly by "you won "; Name: the
// quantity, a blank and the prize's commodity sprite tag.
class EventCurrencyEarnedToast : public Toast {
public:
    EventCurrencyEarnedToast(const Duvevoze::Common::CommunityEventModel& event,
                             const Duvevoze::Common::RewardModel& reward);
};

// As above with " Prize"; Description: "You collected " followed by the
// player's event currency and the event currency's sprite tag.
class EventRewardToast : public Toast {
public:
    EventRewardToast(const Duvevoze::Common::CommunityEventModel& event, const Duvevoze::Common::RewardModel& reward);
};

}  // namespace Zidavo::Client
