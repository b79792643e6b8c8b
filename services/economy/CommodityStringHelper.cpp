/*
 * Turns commodity keys into inline sprite tags and display names, and wraps text in colour and
 * style tags. A key is first resolved to a lookup name through the dynamic slots, the tower suffix
 * or the manifest's category; that name is then looked up in a fixed table, which gives the
 * picture written into the tag. The slots are process-wide state, so a key put in one affects
 * later sprite calls until the slot is overwritten or reset. Commodity sprites also need a loaded
 * manifest, even for a key that a slot already resolves.
 */
#include "services/economy/CommodityStringHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/ServicesLog.h"
#include "services/economy/CommodityService.h"

namespace Duvevoze::Client::Services {

namespace {

using CommodityManifestService = CommodityService<Zidavo::Common::DiceCommodityDto>;

// Built on first use and returned by reference, so writes last for the life of the process. An
// unused slot holds an empty string, which is why the lookups turn away an empty key before they
// compare.
std::array<std::string, CommodityStringHelper::DynamicSlotCount>& Slots() {
    static std::array<std::string, CommodityStringHelper::DynamicSlotCount> slots;
    return slots;
}

std::shared_ptr<CommodityManifest<Zidavo::Common::DiceCommodityDto>> CurrentManifest() {
    return CommodityManifestService::Instance().CommodityManifest();
}

// A missing category compares unequal to all three names, so a true result also means that the
// optional holds a value, which LookupName relies on when it dereferences it.
bool IsCategoryPicture(const std::optional<std::string>& category) {
    return category == "VanityFrames" || category == "VanityDice" || category == "Scratchers";
}

// Expects the picture name from the table, not the commodity key: "BonusRoll" must be mapped to
// "BonusRolls" before it matches.
bool IsFullColour(const std::string& picture) {
    return picture == "BonusRolls" || picture == "Diamonds_Reward" || picture == "Diamonds" ||
           picture == "VanityFrames" || picture == "VanityDice";
}

std::string Sized(std::string tag, std::optional<int> size) {
    if (!size) return tag;
    return "<size=" + std::to_string(*size) + ">" + tag + "</size>";
}

// Clamping first keeps the result within 0 to 255, so a channel prints as exactly two digits in
// HexRgba. A value of 0.5 gives 127.5, which rounds to 128, or "80".
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

const std::map<std::string, std::string>& CommodityStringHelper::Sprites() {
    static const std::map<std::string, std::string> sprites = [] {
        std::map<std::string, std::string> table;
        for (const char* own : {"EMPTY_DEPRECATED", "VanityDice", "BonusRolls", "Maze.Currency", "VanityFrames",
                                "RankMaster", "Scratcher", "MisteryDice", "Snowflake", "TimeClock", "DieFace",
                                "ScratcherV2"})
            table[own] = own;
        // The names count from 1 to 10 while the slot array counts from 0 to 9; TryGetDynamicKey
        // adds the 1 and must stay in step with these names.
        for (int slot = 1; slot <= DynamicSlotCount; ++slot) {
            const std::string name = DynamicSpritePrefix + std::to_string(slot);
            table[name] = name;
        }
        for (int rank = 0; rank <= 3; ++rank)
            for (int step = 1; step <= 6; ++step) {
                const std::string name = "Rank_" + std::to_string(rank) + "_" + std::to_string(step);
                table[name] = name;
            }
        for (const char* roll :
             {"BonusRoll", "BonusRoll+Rewards", "BonusRoll_MatchOfTheDay", "BonusRoll_White", "BonusRolls_White"})
            table[roll] = "BonusRolls";
        for (const char* xp : {"Achievements", "XP", "Stars"}) table[xp] = "XP_Reward";
        table["ZizizevEdud"] = "Diamonds_Reward";
        for (const char* ticket : {"Scratchers", "UnknownScratcher", "EmptyScratcher"}) table[ticket] = "Scratcher";
        // Borrows the picture of the first dynamic slot, whatever key that slot holds. If this key
        // sits in a slot itself, LookupName picks that slot's picture instead.
        table["EventCurrencyMoney"] = "DynamicCommodity_1";
        table["Redeem.VanityDice"] = "VanityDice";
        return table;
    }();
    return sprites;
}

// The first rule that applies wins: a slot beats a tower, and a tower beats the category. Key
// "Rank_2_" with tower "3" gives "Rank_2_3" without asking the manifest. The name may still be
// absent from the table, so callers must check.
std::string CommodityStringHelper::LookupName(const std::string& commodityKey, const std::string& tower) {
    std::string dynamic;
    if (TryGetDynamicKey(commodityKey, dynamic)) return dynamic;
    if (!tower.empty()) return commodityKey + tower;
    if (const auto manifest = CurrentManifest()) {
        const auto category = manifest->GetCategoryKey(commodityKey);
        if (IsCategoryPicture(category)) return *category;
    }
    return commodityKey;
}

std::optional<std::string> CommodityStringHelper::GetSprite(const std::optional<std::string>& commodityKey,
                                                            const std::string& tower, std::optional<int> size) {
    if (!commodityKey || !CurrentManifest()) return std::nullopt;
    const std::string name = LookupName(*commodityKey, tower);
    const auto found = Sprites().find(name);
    if (found == Sprites().end()) {
        ServicesLog::Warn("Could not find commodity: " + name);
        return std::string();
    }
    return Sized("<sprite name=\"" + found->second + "\">", size);
}

std::optional<std::string> CommodityStringHelper::GetColoredSprite(const std::optional<std::string>& commodityKey,
                                                                   Engine::Color color, std::optional<int> size) {
    if (!commodityKey || !CurrentManifest()) return std::nullopt;
    const auto found = Sprites().find(LookupName(*commodityKey, ""));
    if (found == Sprites().end()) {
        ServicesLog::Warn("Could not find commodity sprite for [" + *commodityKey + "]");
        return std::string();
    }
    // The test is on the mapped picture, so an alias such as "ZizizevEdud", drawn as
    // "Diamonds_Reward", goes untinted too.
    if (IsFullColour(found->second)) return Sized("<sprite name=\"" + found->second + "\">", size);
    return Sized("<sprite name=\"" + found->second + "\" color=#" + HexRgba(color) + ">", size);
}

std::string CommodityStringHelper::GetCommodityName(const std::string& key, int quantity) {
    const auto manifest = CurrentManifest();
    const auto commodity = manifest ? manifest->GetCommodity(key) : nullptr;
    if (!commodity) return "";
    // Only this key switches to a plural; a quantity of 1 or less takes Name. A name the manifest
    // leaves out becomes empty text.
    if (key == "BonusRoll" && quantity >= 2) return commodity->PluralName.value_or("");
    return commodity->Name.value_or("");
}

std::string CommodityStringHelper::GetPresenceSprite(Common::Presence::PresenceStatus status) {
    using Common::Presence::PresenceStatus;
    // These picture names go straight into the tag and are not looked up in Sprites(). Other
    // statuses give empty text.
    if (status == PresenceStatus::Yellow) return "<sprite name=\"PresenceYellow\">";
    if (status == PresenceStatus::Green) return "<sprite name=\"PresenceGreen\">";
    return "";
}

std::string CommodityStringHelper::HexRgba(Engine::Color color) {
    // Eight digits and the terminating null.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                  Channel(color.a));
    return digits;
}

std::string CommodityStringHelper::ColorString(const std::string& s, Engine::Color color) {
    return "<#" + HexRgba(color) + ">" + s + "</color>";
}

std::string CommodityStringHelper::FormatString(const std::string& s, bool bold, bool italics, bool underline) {
    std::string text = s;
    // Each step wraps the result of the one before, so the tags nest correctly with bold innermost
    // and underline outermost.
    if (bold) text = "<b>" + text + "</b>";
    if (italics) text = "<i>" + text + "</i>";
    if (underline) text = "<u>" + text + "</u>";
    return text;
}

bool CommodityStringHelper::HasDynamicCommodityKey(const std::optional<std::string>& commodityKey) {
    if (!commodityKey || commodityKey->empty()) return false;
    return std::find(Slots().begin(), Slots().end(), *commodityKey) != Slots().end();
}

bool CommodityStringHelper::TryGetDynamicKey(const std::optional<std::string>& commodityKey,
                                             std::string& dynamicSpriteKey) {
    // Cleared before the tests, so a false result never leaves an old name with the caller.
    dynamicSpriteKey.clear();
    if (!commodityKey || commodityKey->empty()) return false;
    // When two slots hold the same key, the lower one wins.
    for (int i = 0; i < DynamicSlotCount; ++i) {
        if (Slots()[static_cast<std::size_t>(i)] != *commodityKey) continue;
        dynamicSpriteKey = DynamicSpritePrefix + std::to_string(i + 1);
        return true;
    }
    return false;
}

// A slot outside the ten is ignored, below as above [dc:dynamic-commodity-slot-negative].
void CommodityStringHelper::SetDynamicCommodityContent(int numDynamicCommoditySprite, const std::string& commodityKey) {
    // Must come before the cast below, which would turn a negative index into a huge one. Index 9
    // is the last accepted and fills "DynamicCommodity_10"; an empty key frees the slot.
    if (numDynamicCommoditySprite < 0 || numDynamicCommoditySprite >= DynamicSlotCount) return;
    Slots()[static_cast<std::size_t>(numDynamicCommoditySprite)] = commodityKey;
}

void CommodityStringHelper::ResetDynamicSlots() { Slots().fill(std::string()); }

}  // namespace Duvevoze::Client::Services
