#pragma once
// A vanity item (a die skin or an avatar frame) as the store, the lobby and
// the collection screens see it: its commodity key (its identity), its
// display name, when the player got it, a frame's family and level, and its
// rank for featuring. The vanity collection's manager answers items by domain
// and key (IVanityItemManager), when the vanity feature registers one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/values/DateTime.h"

namespace Duvevoze::Common {
struct InventoryInfo;
}
namespace Duvevoze::Zidavo::Common {
struct DiceCommodityDto;
}

namespace Zidavo::Client {

// The two domains; the names are the domain texts (VanityDomains).
enum class VanityItemType : int32_t { VanityDice = 0, VanityFrames = 1 };

struct VanityDomains {
    static constexpr const char* Dice = "VanityDice";
    static constexpr const char* Frames = "VanityFrames";
};

// "VanityDice" or "VanityFrames".
constexpr const char* VanityDomainText(VanityItemType type) {
    return type == VanityItemType::VanityDice ? VanityDomains::Dice : VanityDomains::Frames;
}

// A leveled frame: its family, shared by every level ("Legendary"), and its
// level, 1 for the first.
struct VanityFramesMetadata {
    VanityFramesMetadata(std::string frameName, int32_t frameLevel) : FrameName(std::move(frameName)), FrameLevel(frameLevel) {}
    std::string FrameName;
    int32_t FrameLevel = 1;
};

// A die's featuring rank and rarity, each read from decimal text (0 when
// the text is not an integer).
struct VanityDiceMetadata {
    VanityDiceMetadata(std::string_view featurePriority, std::string_view rarity);
    int32_t FeaturePriority = 0;
    int32_t Rarity = 0;
};

class VanityItem {
public:
    // The social-connect items.
    static constexpr const char* FacebookDiceKey = "Social.VanityDice";
    static constexpr const char* FacebookFrameKey = "Social.VanityFrame.1";

    explicit VanityItem(std::string commodityKey) : _commodityKey(std::move(commodityKey)) {}
    virtual ~VanityItem() = default;

    const std::string& CommodityKey() const { return _commodityKey; }
    // A new key is a new identity: the domain is worked out again.
    void SetCommodityKey(std::string key) {
        _commodityKey = std::move(key);
        _domainCache.reset();
    }
    virtual std::string CommodityName() const { return _commodityName.value_or(""); }
    void SetCommodityName(std::string name) { _commodityName = std::move(name); }
    // Sets the name; the same item.
    VanityItem& WithName(std::string name) {
        SetCommodityName(std::move(name));
        return *this;
    }

    // An item from a commodity manifest record: key, name and featuring rank,
    // and the frame metadata when the record names a frame and its level.
    static std::shared_ptr<VanityItem> FromCommodityDto(const ::Duvevoze::Zidavo::Common::DiceCommodityDto& commodity);
    // An item from an inventory line: the manifest's item of that key when the
    // commodity manifest knows it, else one named by the line; either way
    // unlocked at the line's modification date.
    static std::shared_ptr<VanityItem> FromInventoryItem(const ::Duvevoze::Common::InventoryInfo& inventoryInfo);

    // One of the social-connect items.
    bool IsFacebook() const;
    // VanityDice when the key, in lower case, holds "vanityd"; every other
    // key is a frame. Worked out once per key.
    VanityItemType VanityDomain() const;

    // Equal commodity keys (exact text).
    friend bool operator==(const VanityItem& a, const VanityItem& b) { return a._commodityKey == b._commodityKey; }
    // The key's hash, an empty key's too, so equal items hash alike. [dc:vanity-item-hash-by-key]
    std::size_t HashCode() const { return std::hash<std::string>{}(_commodityKey); }

    // When the player got it: set only for items made from inventory lines.
    std::optional<::Duvevoze::Common::DateTime> UnlockDate;
    // Null for items that are not leveled frames.
    std::shared_ptr<const ::Zidavo::Client::VanityFramesMetadata> VanityFramesMetadata;
    // Rank for featuring, lower first.
    std::optional<int32_t> FeaturePriority;
    // Only the two placeholders ("Classic.FakeVanityDice", "VanityFrame.default").
    bool IsAlwaysAvailable = false;

protected:
    std::string _commodityKey;
    // None until known.
    mutable std::optional<std::string> _commodityName;

private:
    mutable std::optional<VanityItemType> _domainCache;
};

// Hash and equality of shared items by commodity key, for sets and maps of
// items (a null item equals only another null).
struct VanityItemKeyHash {
    std::size_t operator()(const std::shared_ptr<const VanityItem>& item) const { return item ? item->HashCode() : 0; }
};
struct VanityItemKeyEqual {
    bool operator()(const std::shared_ptr<const VanityItem>& a, const std::shared_ptr<const VanityItem>& b) const {
        return a && b ? *a == *b : a == b;
    }
};

// The vanity collection's known items.
class IVanityItemManager {
public:
    virtual ~IVanityItemManager() = default;
    // The item of the domain with that key, or null.
    virtual std::shared_ptr<VanityItem> GetVanityItem(const std::string& domain, const std::string& commodityKey) const = 0;
};

}  // namespace Zidavo::Client
