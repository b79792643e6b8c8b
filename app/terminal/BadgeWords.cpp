/*
 * Turns what bound interface parts show into short words and hex codes for the terminal. The
 * functions that take a part accept null, look up its image or graphic component and read the
 * sprite or colour set on it at that moment. A missing part or component gives "none" or an empty
 * string, so callers need no checks of their own. Nothing is kept between calls.
 */
#include "app/terminal/BadgeWords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/terminal/ConsoleSupport.h"
#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

std::string LevelBadgeColourWord(const Engine::GameObject* colourPart) {
    using Duvevoze::Common::CommonServiceFactory;
    const auto* image = colourPart ? colourPart->GetComponent<Engine::UI::Image>() : nullptr;
    if (!image || !CommonServiceFactory::ServiceExists<StaticImages>()) return {};
    const StaticImages& images = CommonServiceFactory::GetService<StaticImages>();
    // The first level of each band.
    static constexpr std::array<std::pair<int, const char*>, 3> bands{{{1, "bronze"}, {11, "silver"}, {21, "amethyst"}}};
    // Needs an exact colour match with what the images give for level 1, 11 or 21; the first match
    // wins, and a colour between bands gets no word.
    for (const auto& [level, word] : bands)
        if (images.GetBadgeTitleColorForLevel(level) == image->GetColor()) return word;
    return {};
}

std::string ShownPictureName(const Engine::GameObject* imagePart) {
    const auto* image = imagePart ? imagePart->GetComponent<Engine::UI::Image>() : nullptr;
    const auto picture = image ? Engine::UI::SpriteOf(image->Sprite()) : nullptr;
    if (!picture) return "none";
    // The sprite's own name wins, then its texture's. A sprite with neither reads "unnamed", which
    // keeps it apart from "none", no sprite at all.
    const std::string name = !picture->name.empty() ? picture->name : picture->texture ? picture->texture->name : "";
    return name.empty() ? std::string("unnamed") : Console::TerminalText(name);
}

std::string PictureValueName(const Engine::Value& picture) {
    const auto sprite = Engine::UI::SpriteOf(picture);
    if (!sprite) return "none";
    const std::string name = !sprite->name.empty() ? sprite->name : sprite->texture ? sprite->texture->name : "";
    return name.empty() ? std::string("unnamed") : Console::TerminalText(name);
}

std::string ColourHex(const Engine::Color& colour) {
    // Clamping before scaling keeps each channel to two hex digits: 0.5 gives 127.5, rounds to 128
    // and prints 80, while 1.7 prints FF.
    const auto byte = [](float channel) { return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    // "#", six digits and the terminating zero fill the eight bytes exactly.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return hex;
}

std::string ShownColourHex(const Engine::GameObject* part) {
    const auto* graphic = part ? part->GetComponent<Engine::UI::Graphic>() : nullptr;
    return graphic ? ColourHex(graphic->GetColor()) : std::string();
}

std::string ShownTintHex(const Engine::GameObject* part) {
    std::string hex = ShownColourHex(part);
    // Compares the rounded text, so 0.999 in each channel (254.7, rounded to 255) counts as white
    // too.
    if (hex == "#FFFFFF") hex.clear();
    return hex;
}

}  // namespace Zidavo::Client
