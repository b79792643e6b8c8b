#pragma once
// The aid between friends as the awards menu's rewards page reads it: the
// number of gifts received (announced as "GiftCount") and the refresh of the
// inbox when the page is shown. Registered by the aid manager; without it the
// page shows no gifts.
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

class IAwardsAid {
public:
    virtual ~IAwardsAid() = default;
    virtual int GiftCount() const = 0;
    virtual void RefreshGiftList() = 0;
    virtual INotifyPropertyChanged& Notifier() = 0;
};

}  // namespace Zidavo::Client
