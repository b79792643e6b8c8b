#pragma once
// Commodities written into texts: the inline sprite tag of a commodity's
// picture in the game's text-sprite atlas (optionally tinted and sized), its
// display name from the commodity manifest, and small colour and style
// wrappers. Ten dynamic slots map commodity keys whose pictures are
// downloaded at run time to the fixed picture names "DynamicCommodity_1" to
// "DynamicCommodity_10".
//
//   CommodityStringHelper::GetSprite("BonusRoll", "", 40)
//       // <size=40><sprite name="BonusRolls"></size>
//   CommodityStringHelper::ColorString("x", Engine::Color::White())  // <#FFFFFFFF>x</color>
//
// Main thread.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "records/social/PresenceRecords.h"

namespace Duvevoze::Client::Services {

class CommodityStringHelper {
public:
    static constexpr int DynamicSlotCount = 10;
    static constexpr const char* DynamicSpritePrefix = "DynamicCommodity_";

    // Commodity key to picture name (60 entries, fixed).
    static const std::map<std::string, std::string>& Sprites();

    // The sprite tag, or null without a key or manifest, or empty text (and a
    // warning) when no picture stands for the key.
    static std::optional<std::string> GetSprite(const std::optional<std::string>& commodityKey,
                                                const std::string& tower = "", std::optional<int> size = std::nullopt);
    // Tinted, except the full-colour pictures.
    static std::optional<std::string> GetColoredSprite(const std::optional<std::string>& commodityKey,
                                                       Engine::Color color, std::optional<int> size = std::nullopt);
    // The manifest's plural name for two or more "BonusRoll", else its name;
    // empty without a manifest or commodity.
    static std::string GetCommodityName(const std::string& key, int quantity);
    static std::string GetPresenceSprite(Common::Presence::PresenceStatus status);
    static std::string ColorString(const std::string& s, Engine::Color color);
    static std::string FormatString(const std::string& s, bool bold, bool italics, bool underline);

    static bool HasDynamicCommodityKey(const std::optional<std::string>& commodityKey);
    static bool TryGetDynamicKey(const std::optional<std::string>& commodityKey, std::string& dynamicSpriteKey);
    // An index of 10 or more is ignored.
    static void SetDynamicCommodityContent(int numDynamicCommoditySprite, const std::string& commodityKey);
    // Empties the slots (a new run; tests).
    static void ResetDynamicSlots();

    // The colour as eight upper-case hexadecimal digits, RGBA.
    static std::string HexRgba(Engine::Color color);

private:
    // The picture name to look up for a key (dynamic slot, tower suffix,
    // manifest category, or the key itself).
    static std::string LookupName(const std::string& commodityKey, const std::string& tower);
};

}  // namespace Duvevoze::Client::Services
