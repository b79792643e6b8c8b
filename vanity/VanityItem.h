#pragma once
// A vanity item (a die or an avatar frame) as the store and the lobby see it:
// its commodity key and its display name. The vanity collection's manager
// answers items by domain and key (IVanityItemManager), when the vanity
// feature registers one.
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Zidavo::Client {

class VanityItem {
public:
    explicit VanityItem(std::string commodityKey) : _commodityKey(std::move(commodityKey)) {}
    virtual ~VanityItem() = default;

    const std::string& CommodityKey() const { return _commodityKey; }
    void SetCommodityKey(std::string key) { _commodityKey = std::move(key); }
    virtual std::string CommodityName() const { return _commodityName.value_or(""); }
    void SetCommodityName(std::string name) { _commodityName = std::move(name); }

protected:
    std::string _commodityKey;
    // None until known.
    mutable std::optional<std::string> _commodityName;
};

struct VanityDomains {
    static constexpr const char* Dice = "VanityDice";
    static constexpr const char* Frames = "VanityFrames";
};

// The vanity collection's known items.
class IVanityItemManager {
public:
    virtual ~IVanityItemManager() = default;
    // The item of the domain with that key, or null.
    virtual std::shared_ptr<VanityItem> GetVanityItem(const std::string& domain, const std::string& commodityKey) const = 0;
};

}  // namespace Zidavo::Client
