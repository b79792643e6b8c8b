/*
 * Swaps out the listings of one storefront that the player has used up or already owns, pass by
 * pass, until a pass changes nothing or the depth limit is reached. Each pass notes its
 * replacements first and then builds a new list from them, so a fallback put in by one pass is
 * tested by the next.
 */
#include "store/catalogue/StorefrontFallbacks.h"

#include <map>

#include "core/logging/LogManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::StoreListingSkuDto;
using ListingPtr = std::shared_ptr<StoreListingSkuDto>;

bool OwnsAVanityCredit(const StoreListingSkuDto& listing, const Duvevoze::Client::Services::Inventory& inventory) {
    if (!listing.Credit || !listing.Credit->Adjustments) return false;
    const auto held = inventory.ToDictionary();
    for (const auto& line : *listing.Credit->Adjustments) {
        if (!line || !line->CommodityKey() || !StorefrontFallbacks::IsOwnableVanityKey(*line->CommodityKey())) continue;
        if (held && held->contains(*line->CommodityKey())) return true;
    }
    return false;
}

}  // namespace

bool StorefrontFallbacks::IsOwnableVanityKey(const std::string& commodityKey) {
    return commodityKey.find("VanityDice") != std::string::npos || commodityKey.find("VanityFrame") != std::string::npos ||
           commodityKey.find("VF") != std::string::npos;
}

// If A falls back to B, B has no fallback and both are bought up to their limits, pass 1 puts B
// for A, pass 2 drops B, pass 3 finds nothing, and the answer is 3.
int StorefrontFallbacks::Walk(const std::string& storefront, StoreListings& listings, const PurchaseState& purchases,
                              const Duvevoze::Client::Services::InventoryPtr& inventory) {
    int passes = 0;
    bool replaced = true;
    while (replaced) {
        // Keyed by the listing object: the same record may stand twice.
        std::map<const StoreListingSkuDto*, ListingPtr> replacements;
        for (const auto& listing : listings) {
            if (!listing || !listing->PurchaseLimitPerCustomer) continue;
            if (purchases.GetNumPurchased(listing->Name) >= *listing->PurchaseLimitPerCustomer) {
                // A null fallback is noted too: the entry marks the listing for removal, and the
                // rebuild below then adds nothing in its place.
                replacements[listing.get()] = listing->FallbackListing;
                continue;
            }
            if (!inventory) continue;
            if (OwnsAVanityCredit(*listing, *inventory)) replacements[listing.get()] = listing->FallbackListing;
        }
        replaced = !replacements.empty();
        if (replaced) {
            StoreListings next;
            next.reserve(listings.size());
            for (const auto& listing : listings) {
                const auto found = replacements.find(listing.get());
                if (found == replacements.end()) next.push_back(listing);
                else if (found->second) next.push_back(found->second);
            }
            listings = std::move(next);
        }
        // This also ends a circle of fallbacks, such as A to B and back to A with both limits
        // reached, which would otherwise never settle.
        if (++passes == MaxDepth) {
            Duvevoze::Common::LogManager::GetLogger("StorefrontsManager")
                ->Log(Duvevoze::Common::LogLevel::Warn,
                      "Storefront " + storefront + " has fallback depths exceeding limit of " + std::to_string(MaxDepth) +
                          " - giving up and settling for this depth");
            break;
        }
    }
    return passes;
}

}  // namespace Zidavo::Client
