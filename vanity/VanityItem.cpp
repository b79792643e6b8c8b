/*
 * Builds items from commodity manifest records and inventory lines, and tells dice from frames by
 * their keys. An inventory line is looked up in the manifest first, so both ways share
 * FromCommodityDto and yield the same name, rank and frame metadata; a key the manifest lacks
 * gives a plain item named by the line. The domain is worked out from the key on first use and
 * kept with the item until SetCommodityKey clears it.
 */
#include "vanity/VanityItem.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "services/economy/CommodityService.h"

namespace Zidavo::Client {

namespace {

// The whole text must be a number that fits: "12" gives 12, while "12a", " 12", "+5", empty text
// and an overflowing number give 0.
int32_t DecimalOrZero(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

VanityDiceMetadata::VanityDiceMetadata(std::string_view featurePriority, std::string_view rarity)
    : FeaturePriority(DecimalOrZero(featurePriority)), Rarity(DecimalOrZero(rarity)) {}

std::shared_ptr<VanityItem> VanityItem::FromCommodityDto(const ::Duvevoze::Zidavo::Common::DiceCommodityDto& commodity) {
    auto item = std::make_shared<VanityItem>(commodity.Key.value_or(""));
    if (commodity.Name) item->SetCommodityName(*commodity.Name);
    item->FeaturePriority = commodity.FeaturePriority;
    // [dc:vanity-frame-name-empty] An empty family name is no family.
    if (commodity.FrameName && !commodity.FrameName->empty() && commodity.FrameLevel)
        item->VanityFramesMetadata = std::make_shared<const ::Zidavo::Client::VanityFramesMetadata>(*commodity.FrameName,
                                                                                                  *commodity.FrameLevel);
    return item;
}

std::shared_ptr<VanityItem> VanityItem::FromInventoryItem(const ::Duvevoze::Common::InventoryInfo& inventoryInfo) {
    using Commodities = ::Duvevoze::Client::Services::CommodityService<::Duvevoze::Zidavo::Common::DiceCommodityDto>;
    const std::string key = inventoryInfo.CommodityKey.value_or("");
    const auto manifest = Commodities::Instance().CommodityManifest();
    const auto commodity = manifest ? manifest->GetCommodity(key) : nullptr;
    std::shared_ptr<VanityItem> item;
    if (commodity) {
        item = FromCommodityDto(*commodity);
    } else {
        item = std::make_shared<VanityItem>(key);
        if (inventoryInfo.CommodityName) item->SetCommodityName(*inventoryInfo.CommodityName);
    }
    // Set after both branches, since neither way of making the item fills in the date.
    item->UnlockDate = inventoryInfo.ModifiedDate;
    return item;
}

bool VanityItem::IsFacebook() const { return _commodityKey == FacebookDiceKey || _commodityKey == FacebookFrameKey; }

VanityItemType VanityItem::VanityDomain() const {
    if (!_domainCache) {
        std::string lower = _commodityKey;
        // The characters go through unsigned char because tolower has undefined behaviour for
        // negative values other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        _domainCache = lower.find("vanityd") != std::string::npos ? VanityItemType::VanityDice : VanityItemType::VanityFrames;
    }
    return *_domainCache;
}

}  // namespace Zidavo::Client
