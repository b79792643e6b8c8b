#pragma once
// One community event's art and colours: the twelve pictures of its content
// package by file name (`CommunityEventContentStrings`, content/commodity/), and its colour set
// with the defaults of the community screens, read from the package's
// metadata (`CommunityEventColors`).
//
//   CommunityEventColors colors;
//   colors.Metadata = item->Metadata;          // "HeaderTextColor" -> "#80FF0000" (ARGB)
//   colors.SetDefaultColors();
//   colors.SetEventColors();                    // a key present wins over the default
//
// Main thread.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/commodity/CommunityEventContentStrings.h"
#include "engine/Math.h"

namespace Engine::UI {
class Sprite;
}

namespace Zidavo::Client {

// A colour of 8-bit channels.
constexpr Engine::Color Rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

class CommunityEventColors {
public:
    using Color = Engine::Color;
    // One colour of the set: its metadata key, the member, its default, and
    // whether SetDefaultColors applies that default.
    struct Entry {
        const char* Key;
        Color CommunityEventColors::*Member;
        Color Default;
        bool AppliedByDefaults;
    };
    // The 29 colours in the order they are read.
    static const std::array<Entry, 29>& Entries();

    static constexpr Color DefaultHeaderTextColor = Rgba(0x2B, 0x4E, 0x65, 0xFF);
    static constexpr Color DefaultTimerBackgroundColor = Rgba(0x2B, 0x4E, 0x65, 0xFF);
    static constexpr Color DefaultTimerTextColor = Rgba(0x0E, 0x93, 0x00, 0xFF);
    static constexpr Color DefaultTopBannerBackgroundColor = Rgba(0xF3, 0xFA, 0xFF, 0xFF);
    static constexpr Color DefaultBarColor = Rgba(0, 0, 0, 0);
    static constexpr Color DefaultBarFillColor = Rgba(0x00, 0x59, 0x93, 0xFF);
    static constexpr Color DefaultProgressEnabledColor = Rgba(0x00, 0x9D, 0xDE, 0xFF);
    static constexpr Color DefaultProgressDisabledColor = Rgba(0, 0, 0, 0);
    static constexpr Color DefaultTextColor = Rgba(0xE6, 0xF5, 0xFF, 0xFF);
    static constexpr Color DefaultCommodityInlineColor = Rgba(0xFF, 0xFF, 0xFF, 0xFF);
    static constexpr Color DefaultCommunityBubbleTextColor = Rgba(0x00, 0x9D, 0xDE, 0x7A);
    static constexpr Color DefaultCommunityBubbleSubtextColor = Rgba(0xE6, 0xF5, 0xFF, 0xFF);
    static constexpr Color DefaultBubbleFillColor = Rgba(0x70, 0x58, 0x04, 0xFF);
    static constexpr Color DefaultBubbleOutlineColor = Rgba(0xFF, 0xFF, 0xFF, 0x00);
    static constexpr Color DefaultLeaderboardButtonStrokeColor = Rgba(0x29, 0x38, 0x4B, 0xFF);
    static constexpr Color DefaultLeaderboardButtonPressedStrokeColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultButtonFillColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultButtonTextColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultLeaderboardButtonPressedFillColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultLeaderboardButtonPressedTextColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultBackgroundColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultCellBackgroundColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultDividerColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultCommunityDisabledTextColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultRewardBlockColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultRewardBlockTextColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultSectionHeaderTextColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultEventLobbyFillColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultEventLobbyStrokeColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);

    // The content item's metadata (a value may be absent).
    std::map<std::string, std::optional<std::string>> Metadata;

    // 26 colours to their defaults; the three pressed-state colours stay.
    void SetDefaultColors();
    // Each colour whose key the metadata holds: "#AARRGGBB" (nine characters
    // or more) is read as ARGB, anything shorter as it stands; a text that is
    // not an HTML colour gives all channels 0. A key without a value is a
    // missing key.
    void SetEventColors();

    const Color& HeaderTextColor() const { return _headerTextColor; }
    const Color& TimerBackgroundColor() const { return _timerBackgroundColor; }
    const Color& TimerTextColor() const { return _timerTextColor; }
    const Color& TopBannerBackgroundColor() const { return _topBannerBackgroundColor; }
    const Color& BarColor() const { return _barColor; }
    const Color& BarFillColor() const { return _barFillColor; }
    const Color& ProgressEnabledColor() const { return _progressEnabledColor; }
    const Color& ProgressDisabledColor() const { return _progressDisabledColor; }
    const Color& TextColor() const { return _textColor; }
    const Color& CommodityInlineColor() const { return _commodityInlineColor; }
    const Color& CommunityBubbleTextColor() const { return _communityBubbleTextColor; }
    const Color& CommunityBubbleSubtextColor() const { return _communityBubbleSubtextColor; }
    const Color& BubbleFillColor() const { return _bubbleFillColor; }
    const Color& BubbleOutlineColor() const { return _bubbleOutlineColor; }
    const Color& LeaderboardButtonStrokeColor() const { return _leaderboardButtonStrokeColor; }
    const Color& LeaderboardButtonPressedStrokeColor() const { return _leaderboardButtonPressedStrokeColor; }
    const Color& ButtonFillColor() const { return _buttonFillColor; }
    const Color& ButtonTextColor() const { return _buttonTextColor; }
    const Color& LeaderboardButtonPressedFillColor() const { return _leaderboardButtonPressedFillColor; }
    const Color& LeaderboardButtonPressedTextColor() const { return _leaderboardButtonPressedTextColor; }
    const Color& BackgroundColor() const { return _backgroundColor; }
    const Color& CellBackgroundColor() const { return _cellBackgroundColor; }
    const Color& DividerColor() const { return _dividerColor; }
    const Color& CommunityDisabledTextColor() const { return _communityDisabledTextColor; }
    const Color& RewardBlockColor() const { return _rewardBlockColor; }
    const Color& RewardBlockTextColor() const { return _rewardBlockTextColor; }
    const Color& SectionHeaderTextColor() const { return _sectionHeaderTextColor; }
    const Color& EventLobbyFillColor() const { return _eventLobbyFillColor; }
    const Color& EventLobbyStrokeColor() const { return _eventLobbyStrokeColor; }

    // The colour of an entry of the table.
    const Color& Get(const Entry& entry) const { return this->*entry.Member; }

private:
    static constexpr Color Zero{0, 0, 0, 0};
    Color _headerTextColor = Zero, _timerBackgroundColor = Zero, _timerTextColor = Zero, _topBannerBackgroundColor = Zero,
          _barColor = Zero, _barFillColor = Zero, _progressEnabledColor = Zero, _progressDisabledColor = Zero,
          _textColor = Zero, _commodityInlineColor = Zero, _communityBubbleTextColor = Zero,
          _communityBubbleSubtextColor = Zero, _bubbleFillColor = Zero, _bubbleOutlineColor = Zero,
          _leaderboardButtonStrokeColor = Zero, _leaderboardButtonPressedStrokeColor = Zero, _buttonFillColor = Zero,
          _buttonTextColor = Zero, _leaderboardButtonPressedFillColor = Zero, _leaderboardButtonPressedTextColor = Zero,
          _backgroundColor = Zero, _cellBackgroundColor = Zero, _dividerColor = Zero, _communityDisabledTextColor = Zero,
          _rewardBlockColor = Zero, _rewardBlockTextColor = Zero, _sectionHeaderTextColor = Zero,
          _eventLobbyFillColor = Zero, _eventLobbyStrokeColor = Zero;
};

// One event's loaded pictures by file name (a picture may be absent) and its colours.
struct CommunityEventContent {
    std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> Content;
    CommunityEventColors EventColors;
};

}  // namespace Zidavo::Client
