#pragma once
// The toast of one completed achievement (not a daily one): the
// "Achievement Unlocked!" title, the achievement's title and description, and
// the quantity and icon of its first reward. Without an achievement only the
// type and the title are set.
#include "records/progress/AchievementRecords.h"
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

class AchievementToast : public Toast {
public:
    explicit AchievementToast(const Duvevoze::Common::AchievementWithProgress* achievement);
};

}  // namespace Zidavo::Client
