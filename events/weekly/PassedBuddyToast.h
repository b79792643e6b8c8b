#pragma once
// The toast of the weekly challenge lobby when the player's climb passed
// buddies: "Rank up" / "You passed 3 buddies!  Keep going!". Only its texts;
// the toaster shows it:
//
//   toaster.Enqueue({std::make_shared<PassedBuddyToast>(3)});
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

class PassedBuddyToast : public Toast {
public:
    explicit PassedBuddyToast(int passedBuddies);
};

}  // namespace Zidavo::Client
