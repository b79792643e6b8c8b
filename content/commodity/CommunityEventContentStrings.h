#pragma once
// The file names inside a community event's package and a currency's icon package.
#include <array>
#include <string_view>

namespace Zidavo::Client {

struct CommunityEventContentStrings {
    static constexpr std::array<std::string_view, 12> ImageStrings{
        "top_banner_text_image.png",  "top_banner_background_image.png",     "community_enabled_image.png",
        "community_disabled_image.png", "header_background_tile.png",        "section_header_background_image.png",
        "event_lobby_icon.png",       "ftue_1.png",                          "ftue_2.png",
        "ftue_3.png",                 "community_event_bubble.png",          "community_event_hollow_bubble.png"};
    // Smallest first.
    static constexpr std::array<std::string_view, 5> CurrencyImageStrings{
        "flat_icon_xs.png", "flat_icon_s.png", "flat_icon_m.png", "flat_icon_l.png", "flat_icon_xl.png"};
};

}  // namespace Zidavo::Client
