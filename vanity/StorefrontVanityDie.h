#pragma once
// StorefrontVanityDie: a vanity die the store sells for diamond dice, read
// from its store listing: the price in diamond dice and the die it credits.
// A listing without a diamond price, or one that credits no die, gives an
// invalid die with the default key (a cost of 0 without a diamond price, -1
// for a listing that cannot be read); each such case is logged.
#include <cstdint>
#include <memory>
#include <string>

#include "records/economy/StoreRecords.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class StorefrontVanityDie : public VanityItem {
public:
    static constexpr const char* DefaultKey = "Default.VanityDice";

    explicit StorefrontVanityDie(std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto> listing);

    int32_t Cost() const { return _cost; }
    const std::string& CostCommodityKey() const { return _costCommodityKey; }
    const std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto>& StoreListing() const { return _storeListing; }
    bool Valid() const { return _valid; }
    // The player holds the die.
    bool Purchased() const;
    // The listing's display detail "IsFeaturedItem" reads "true" (any case);
    // any other value, or none, is false.
    bool IsFeaturedItem() const;
    // Taken once from the vanity collection when not set.
    std::string CommodityName() const override;

private:
    void Invalid(int32_t cost);

    std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto> _storeListing;
    int32_t _cost = 0;
    std::string _costCommodityKey;
    bool _valid = true;
};

}  // namespace Zidavo::Client
