/*
 * Fills a community event's colour set from one table that ties each metadata key to a colour
 * member and its default. SetDefaultColors and SetEventColors both walk that table and write
 * through its member pointers, so a row added there is covered by both. Call the defaults first,
 * because run afterwards they would overwrite most of the event's own colours. Metadata has to be
 * filled before SetEventColors reads it.
 */
#include "events/community/CommunityEventContent.h"

#include "engine/HtmlColor.h"

namespace Zidavo::Client {

const std::array<CommunityEventColors::Entry, 29>& CommunityEventColors::Entries() {
    using C = CommunityEventColors;
    // Keys are matched exactly, case included, and a few differ from their members:
    // "CommunityBubbleSubTextColor" fills _communityBubbleSubtextColor, and
    // "LeaderboardButtonPressStrokeColor" fills the member spelled with "Pressed". The size 29 is
    // part of the type, so a new row means changing it here and in the header.
    static const std::array<Entry, 29> entries = {{
        {"HeaderTextColor", &C::_headerTextColor, DefaultHeaderTextColor, true},
        {"TimerBackgroundColor", &C::_timerBackgroundColor, DefaultTimerBackgroundColor, true},
        {"TimerTextColor", &C::_timerTextColor, DefaultTimerTextColor, true},
        {"TopBannerBackgroundColor", &C::_topBannerBackgroundColor, DefaultTopBannerBackgroundColor, true},
        {"BarColor", &C::_barColor, DefaultBarColor, true},
        {"BarFillColor", &C::_barFillColor, DefaultBarFillColor, true},
        {"ProgressEnabledColor", &C::_progressEnabledColor, DefaultProgressEnabledColor, true},
        {"ProgressDisabledColor", &C::_progressDisabledColor, DefaultProgressDisabledColor, true},
        {"TextColor", &C::_textColor, DefaultTextColor, true},
        {"CommodityInlineColor", &C::_commodityInlineColor, DefaultCommodityInlineColor, true},
        {"CommunityBubbleTextColor", &C::_communityBubbleTextColor, DefaultCommunityBubbleTextColor, true},
        {"CommunityBubbleSubTextColor", &C::_communityBubbleSubtextColor, DefaultCommunityBubbleSubtextColor, true},
        {"BubbleFillColor", &C::_bubbleFillColor, DefaultBubbleFillColor, true},
        {"BubbleOutlineColor", &C::_bubbleOutlineColor, DefaultBubbleOutlineColor, true},
        {"LeaderboardButtonStrokeColor", &C::_leaderboardButtonStrokeColor, DefaultLeaderboardButtonStrokeColor, true},
        {"LeaderboardButtonPressStrokeColor", &C::_leaderboardButtonPressedStrokeColor, DefaultLeaderboardButtonPressedStrokeColor, false},
        {"ButtonFillColor", &C::_buttonFillColor, DefaultButtonFillColor, true},
        {"ButtonTextColor", &C::_buttonTextColor, DefaultButtonTextColor, true},
        {"LeaderboardButtonPressFillColor", &C::_leaderboardButtonPressedFillColor, DefaultLeaderboardButtonPressedFillColor, false},
        {"LeaderboardButtonPressTextColor", &C::_leaderboardButtonPressedTextColor, DefaultLeaderboardButtonPressedTextColor, false},
        {"BackgroundColor", &C::_backgroundColor, DefaultBackgroundColor, true},
        {"CellBackgroundColor", &C::_cellBackgroundColor, DefaultCellBackgroundColor, true},
        {"DividerColor", &C::_dividerColor, DefaultDividerColor, true},
        {"CommunityDisabledTextColor", &C::_communityDisabledTextColor, DefaultCommunityDisabledTextColor, true},
        {"RewardBlockColor", &C::_rewardBlockColor, DefaultRewardBlockColor, true},
        {"RewardBlockTextColor", &C::_rewardBlockTextColor, DefaultRewardBlockTextColor, true},
        {"SectionHeaderTextColor", &C::_sectionHeaderTextColor, DefaultSectionHeaderTextColor, true},
        {"EventLobbyFillColor", &C::_eventLobbyFillColor, DefaultEventLobbyFillColor, true},
        {"EventLobbyStrokeColor", &C::_eventLobbyStrokeColor, DefaultEventLobbyStrokeColor, true},
    }};
    return entries;
}

// The pressed-state rows carry false and are skipped. On a new object they stay all zero until
// SetEventColors finds their keys; on a reused object they keep the value they had.
void CommunityEventColors::SetDefaultColors() {
    for (const Entry& entry : Entries())
        if (entry.AppliedByDefaults) this->*entry.Member = entry.Default;
}

void CommunityEventColors::SetEventColors() {
    for (const Entry& entry : Entries()) {
        const auto found = Metadata.find(entry.Key);
        if (found == Metadata.end() || !found->second) continue;
        // Works on a copy, so Metadata keeps the text as given. For "#80FF0000", nine characters,
        // substr(3) is "FF0000" and substr(1, 2) is "80", which makes "#FF000080". "#FF0000" has
        // seven characters and passes unchanged.
        std::string text = *found->second;
        // "#AARRGGBB" becomes "#RRGGBBAA".
        if (text.size() >= 9) text = "#" + text.substr(3) + text.substr(1, 2);
        Engine::TryParseHtmlColor(text, this->*entry.Member);
    }
}

}  // namespace Zidavo::Client
