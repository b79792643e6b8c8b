#pragma once
// The toast of one daily achievement: the "Daily Achievement" title, the
// achievement's title and description, and the quantity and icon of its
// first reward.
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/support/LocalizedText.h"
#include "records/progress/AchievementRecords.h"
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

class DailyAchievementToast : public Toast {
public:
    explicit DailyAchievementToast(const Duvevoze::Common::AchievementWithProgress& achievement)
        : Toast(ToastType::DailyAchievement) {
        Title = GetLocalizedString("DailyAchievement", "Daily Achievement",
                                   "This is the title of the achievement toast for a Daily Achievement");
        Name = achievement.Title().value_or("");
        Description = achievement.Description().value_or("");
        const auto& rewards = achievement.AchievementRewards;
        if (!rewards || rewards->empty() || !rewards->front()) return;
        const auto& first = *rewards->front();
        PrizeCount = first.Quantity().value_or(0);
        // The first reward's commodity icon (the shared sprites answer a
        // commodity key with its small, light icon).
        if (const auto key = first.CommodityKey())
            if (auto sprite = BoardScreenPorts().Content.StaticSprite(*key)) PrizeTexture = Engine::Value::BoxShared(sprite);
    }
};

}  // namespace Zidavo::Client
