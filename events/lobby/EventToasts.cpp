/*
 * Builds the texts of two toasts about a community event, one for currency earned and one for a
 * reward won. Both constructors pass their toast type to the base, then fill the fields from the
 * event, the reward and localized phrases. The texts are composed once, at construction, so later
 * changes to the event or reward don't reach them.
 */
#include "events/lobby/EventToasts.h"

#include <string>

#include "content/localization/LocalizationManager.h"
#include "services/economy/CommodityStringHelper.h"

namespace Zidavo::Client {

namespace {

// Falls back to the English text when the look-up yields null, and returns a copy either way.
std::string ToastLocalized(std::string_view key, std::string_view english, std::string_view context) {
    if (const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, context)) return *text;
    return std::string(english);
}

// "{0} {1}": a count in plain decimal and a commodity's sprite tag.
std::string Amount(int32_t quantity, const std::optional<std::string>& commodityKey) {
    using Duvevoze::Client::Services::CommodityStringHelper;
    // A commodity without a sprite leaves the count and a trailing space: 5 gives "5 ".
    return std::to_string(quantity) + " " + CommodityStringHelper::GetSprite(commodityKey).value_or("");
}

}  // namespace

EventCurrencyEarnedToast::EventCurrencyEarnedToast(const Duvevoze::Common::CommunityEventModel& event,
                                                   const Duvevoze::Common::RewardModel& reward)
    : Toast(ToastType::EventCurrencyEarned) {
    Title = event.Name.value_or("") +
            ToastLocalized("EventCurrencyEarnedToastTitle", "you won ", "Title shown when event currency is won");
    Name = Amount(reward.Quantity(), reward.CommodityKey());
}

EventRewardToast::EventRewardToast(const Duvevoze::Common::CommunityEventModel& event,
                                   const Duvevoze::Common::RewardModel& reward)
    : Toast(ToastType::EventReward) {
    Title = event.Name.value_or("") + ToastLocalized("EventRewardToastTitle", " Prize", "Title shown when event reward is won");
    Name = Amount(reward.Quantity(), reward.CommodityKey());
    // The amount here is the event's own currency count and commodity, whereas Name above shows
    // the reward's.
    Description = ToastLocalized("EventRewardCollectToastMessage", "You collected ",
                            "The message that follows collecting a community event reward.") +
                  Amount(event.PlayerEventCurrency, event.CommodityKey);
}

}  // namespace Zidavo::Client
