#pragma once
// What the awards menu (above the games) reads of the event manager: the
// reward inbox's unclaimed entries, its rewards page, announced as "Rewards"
// when they change. The events library registers its manager under it; until
// then the awards menu shows no event rewards.
#include <memory>

#include "records/rewards/RewardRecords.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

class IAwardsEventRewards {
public:
    virtual ~IAwardsEventRewards() = default;
    // The unclaimed reward-inbox entries, in the inbox's order (empty, not null, when none are held).
    virtual Duvevoze::Common::List<Duvevoze::Common::Ptr<Duvevoze::Common::RewardInboxEntryModel>>
    UnclaimedRewards() const = 0;
    // Where "Rewards" is announced.
    virtual INotifyPropertyChanged& Notifier() = 0;
};

}  // namespace Zidavo::Client
