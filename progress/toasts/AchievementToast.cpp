/*
 * Copies what the toast shows out of the achievement record during construction, finding the
 * reward icon through the service registry.
 */
#include "progress/toasts/AchievementToast.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {

AchievementToast::AchievementToast(const Duvevoze::Common::AchievementWithProgress* achievement)
    : Toast(ToastType::Achievement) {
    Title = GetLocalizedString("AchievementToastTitle", "Achievement Unlocked!",
                               "This is the title of the achievement toast for an achievement unlock");
    if (!achievement) return;
    Name = achievement->Title().value_or("");
    const auto& rewards = achievement->AchievementRewards;
    // Only the first reward counts: if that entry is null, later ones are not tried and no prize
    // is set.
    if (rewards && !rewards->empty() && rewards->front()) {
        const auto& first = *rewards->front();
        PrizeCount = first.Quantity().value_or(0);
        const auto key = first.CommodityKey();
        // Without the image service or a key, the quantity set above stays and only the icon is
        // left out.
        if (const auto* images = FindService<StaticImages>(); images && key)
            PrizeTexture = images->CommodityImageSprite(std::string_view(*key), false, false);
    }
    Description = achievement->Description().value_or("");
}

}  // namespace Zidavo::Client
