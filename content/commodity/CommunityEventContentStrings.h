/*
 * Holds the picture file names of two kinds of package as compile-time text and gathers them into
 * two ordered arrays. Each spelling stands once, in its own constant; ImageStrings takes twelve of
 * them for an event and CurrencyImageStrings the other five for a currency. Code that goes through
 * an array knows a picture only by its place, so the order there matters as much as the names.
 */
#pragma once
// The file names inside a community event's package and a currency's icon package.
#include <array>
#include <string_view>

namespace Zidavo::Client {

// The array sizes are written out: a thirteenth name in ImageStrings would not compile, while a
// removed one would leave an empty view in the last place.
struct CommunityEventContentStrings {
    static constexpr std::string_view TopBannerTextImage = "top_banner_text_image.png";
    static constexpr std::string_view TopBannerBackgroundImage = "top_banner_background_image.png";
    static constexpr std::string_view CommunityEnabledImage = "community_enabled_image.png";
    static constexpr std::string_view CommunityDisabledImage = "community_disabled_image.png";
    static constexpr std::string_view HeaderBackgroundTitleImage = "header_background_tile.png";
    static constexpr std::string_view SectionHeaderBackgroundImage = "section_header_background_image.png";
    static constexpr std::string_view EventLobbyIcon = "event_lobby_icon.png";
    // The three ftue pictures take places 7, 8 and 9 of ImageStrings.
    static constexpr std::string_view FtueImage1 = "ftue_1.png";
    static constexpr std::string_view FtueImage2 = "ftue_2.png";
    static constexpr std::string_view FtueImage3 = "ftue_3.png";
    static constexpr std::string_view CommunityEventBubble = "community_event_bubble.png";
    static constexpr std::string_view CommunityEventHollowBubble = "community_event_hollow_bubble.png";
    // From here on the names belong to a currency's package: places 0 to 4 of CurrencyImageStrings
    // run from xs to xl.
    static constexpr std::string_view CurrencyImageExtraSmall = "flat_icon_xs.png";
    static constexpr std::string_view CurrencyImageSmall = "flat_icon_s.png";
    static constexpr std::string_view CurrencyImageMedium = "flat_icon_m.png";
    static constexpr std::string_view CurrencyImageLarge = "flat_icon_l.png";
    static constexpr std::string_view CurrencyImageExtraLarge = "flat_icon_xl.png";

    // The package's pictures in the order the content loader hands them over.
    static constexpr std::array<std::string_view, 12> ImageStrings{
        TopBannerTextImage,         TopBannerBackgroundImage,     CommunityEnabledImage, CommunityDisabledImage,
        HeaderBackgroundTitleImage, SectionHeaderBackgroundImage, EventLobbyIcon,        FtueImage1,
        FtueImage2,                 FtueImage3,                   CommunityEventBubble,  CommunityEventHollowBubble};
    // Smallest first.
    static constexpr std::array<std::string_view, 5> CurrencyImageStrings{
        CurrencyImageExtraSmall, CurrencyImageSmall, CurrencyImageMedium, CurrencyImageLarge, CurrencyImageExtraLarge};
};

}  // namespace Zidavo::Client
