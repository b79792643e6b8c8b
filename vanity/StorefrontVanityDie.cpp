/*
 * Reads a store listing into a die with a diamond price. The constructor looks for the price among
 * the debit lines and for a vanity die among the credit lines; it takes the cost and keys only
 * when both are there, and otherwise logs a warning and calls Invalid. The other methods look up
 * the resulting _commodityKey in the inventory or the vanity items' manager, or read the listing's
 * display details.
 */
#include "vanity/StorefrontVanityDie.h"

#include <algorithm>
#include <cctype>

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StoreListing.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

void Warn(const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("StorefrontVanityDie")->Log(Duvevoze::Common::LogLevel::Warn, line);
}

// The sizes must match before std::equal runs, since it reads as many characters of True as text
// has. "TRUE" passes; "true " with a trailing space does not.
bool IsWordTrue(const std::string& text) {
    static constexpr std::string_view True = "true";
    return text.size() == True.size() && std::equal(text.begin(), text.end(), True.begin(), [](char a, char b) {
               // tolower is undefined for most negative values, which a plain char can hold, hence
               // the cast.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

StorefrontVanityDie::StorefrontVanityDie(std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto> listing)
    : VanityItem(listing && listing->Name ? *listing->Name : ""), _storeListing(std::move(listing)) {
    // Read now for the warnings, because _commodityKey is replaced further down.
    const std::string name = _commodityKey;
    if (!_storeListing || !_storeListing->Debit || !_storeListing->Debit->Adjustments) {
        Warn("Null data can't be handled - the storefront config is bad for " + name);
        Invalid(-1);
        return;
    }
    const std::string diamonds(StorefrontConstants::PricePoint::ZizizevEdudKey);
    std::shared_ptr<Duvevoze::Common::LineItemAdjustmentDto> price;
    for (const auto& line : *_storeListing->Debit->Adjustments)
        if (line && line->CommodityKey() == diamonds) {
            price = line;
            break;
        }
    if (!price) {
        Warn("Store listing sku " + name + " has nothing for Diamond Varo");
        // Cost 0 marks a listing without a diamond price, -1 one that could not be read. Neither
        // is a real price, as Invalid also clears _valid.
        Invalid(0);
        return;
    }
    // A diamond price must credit a die: anything else is a listing this
    // type cannot read.
    const auto& credit = _storeListing->Credit;
    std::string problem = "the listing has no credit list";
    if (credit && credit->Adjustments) {
        problem = "the listing credits no vanity die";
        for (const auto& line : *credit->Adjustments) {
            const auto key = line ? line->CommodityKey() : std::nullopt;
            if (!key || !StorefrontConstants::Credits::IsVanityDie(*key)) continue;
            // The first die credited wins. A diamond line with quantity 250 gives a cost of 250,
            // and the die's key becomes the item's own.
            _cost = price->Quantity();
            _costCommodityKey = diamonds;
            _commodityKey = *key;
            return;
        }
    }
    Warn("An exception has occured while parsing a StoreListingSkuDto into a StorefrontVanityDie. This will cause "
         "problems: " + problem);
    Invalid(-1);
}

void StorefrontVanityDie::Invalid(int32_t cost) {
    _cost = cost;
    _costCommodityKey.clear();
    _commodityKey = DefaultKey;
    _valid = false;
}

bool StorefrontVanityDie::Purchased() const {
    const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
    return inventory && inventory->GetQuantity(_commodityKey) != 0;
}

bool StorefrontVanityDie::IsFeaturedItem() const {
    if (!_storeListing || !_storeListing->DisplayDetails) return false;
    const auto& details = *_storeListing->DisplayDetails;
    const auto found = details.find(std::string(StorefrontConstants::DisplayDetails::IsFeaturedItem));
    return found != details.end() && found->second && IsWordTrue(*found->second);
}

std::string StorefrontVanityDie::CommodityName() const {
    if (!_commodityName && CommonServiceFactory::ServiceExists<IVanityItemManager>()) {
        const auto item =
            CommonServiceFactory::GetService<IVanityItemManager>().GetVanityItem(VanityDomains::Dice, _commodityKey);
        // An item that is not found leaves the cache unset, so a later call asks again; until then
        // the name is empty.
        if (item) _commodityName = item->CommodityName();
    }
    return _commodityName.value_or("");
}

}  // namespace Zidavo::Client
