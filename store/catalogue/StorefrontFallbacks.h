#pragma once
// The fallback walk over one storefront's listings: a listing the player has
// bought as often as its limit allows, or whose vanity item the player
// already owns, gives way to its fallback listing (or leaves the storefront
// when it has none). Fallbacks are tested in turn, up to ten steps deep.
#include <memory>
#include <string>

#include "records/economy/PurchaseState.h"
#include "records/economy/StoreRecords.h"
#include "services/economy/InventoryService.h"

namespace Zidavo::Client {

using StoreListings = RecordModel::ListOf<std::shared_ptr<Duvevoze::Common::StoreListingSkuDto>>;

struct StorefrontFallbacks {
    static constexpr int MaxDepth = 10;
    // Replaces the list's listings in place; answers the passes made. Without
    // an inventory only the purchase limits apply.
    static int Walk(const std::string& storefront, StoreListings& listings, const PurchaseState& purchases,
                    const Duvevoze::Client::Services::InventoryPtr& inventory);
    // A credit key naming a vanity die or frame for the ownership test
    // ("VanityDice", "VanityFrame" or "VF" anywhere; case matters).
    static bool IsOwnableVanityKey(const std::string& commodityKey);
};

}  // namespace Zidavo::Client
