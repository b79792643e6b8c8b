/*
 * Sorts vanity items into the sections of the collection screens with functions that keep no
 * state: owned quantities, art lookups and store listings all come in as arguments. Each call that
 * reads listings wraps them in new die objects, so the same die has another pointer next time and
 * must be compared by value.
 */
#include "vanity/collection/VanityCollectionLists.h"

#include <algorithm>

#include "vanity/StorefrontVanityDie.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

bool VanityCollectionLists::IsPlaceholderKey(const std::string& key) {
    return key == VanityItemManager::ClassicVanityDiceCommodityKey || key == VanityItemManager::ClassicVanityFrameCommodityKey;
}

bool VanityCollectionLists::PassesManifest(const VanityItem& item, const HasArt& hasArt) {
    // A placeholder passes without a lookup. An empty hasArt counts as no art, since calling it
    // would throw.
    return IsPlaceholderKey(item.CommodityKey()) || (hasArt && hasArt(item.CommodityKey()));
}

VanityCollectionLists::Items VanityCollectionLists::Collected(const Items& unlocked, const Held& held, const HasArt& hasArt) {
    Items kept;
    for (const auto& item : unlocked) {
        if (!item) continue;
        const bool owned = item->IsAlwaysAvailable || (held && held(item->CommodityKey()) != 0);
        if (owned && PassesManifest(*item, hasArt)) kept.push_back(item);
    }
    return kept;
}

VanityCollectionLists::Items VanityCollectionLists::LockedFrames(const Items& locked) {
    Items ordered = locked;
    // With F for social items, [A, F1, B, F2] becomes [F1, F2, A, B]; a null entry stays among the
    // rest.
    std::stable_partition(ordered.begin(), ordered.end(), [](const ItemPtr& item) { return item && item->IsFacebook(); });
    return ordered;
}

VanityCollectionLists::Items VanityCollectionLists::LockedDice(const ItemPtr& lockedSocialDie, const Listings& listings,
                                                               const HasArt& hasArt) {
    Items locked;
    if (lockedSocialDie) locked.push_back(lockedSocialDie);
    for (const auto& listing : listings) {
        auto die = std::make_shared<StorefrontVanityDie>(listing);
        if (!die->Purchased() && die->Valid() && PassesManifest(*die, hasArt)) locked.push_back(die);
    }
    return locked;
}

VanityCollectionLists::Items VanityCollectionLists::FeaturedDice(const Listings& listings, const HasArt& hasArt) {
    Items featured;
    for (const auto& listing : listings) {
        auto die = std::make_shared<StorefrontVanityDie>(listing);
        if (die->IsFeaturedItem() && die->Valid() && PassesManifest(*die, hasArt)) featured.push_back(die);
    }
    return featured;
}

void VanityCollectionLists::Purchased(Items& collected, Items& locked, const ItemPtr& item) {
    if (!item) return;
    // Buying X with [A, B, C] collected gives [A, B, X, C]. The empty list is handled apart
    // because end() - 1 is undefined there.
    if (collected.empty()) collected.push_back(item);
    else collected.insert(collected.end() - 1, item);
    const auto at = std::find_if(locked.begin(), locked.end(), [&](const ItemPtr& other) { return other && *other == *item; });
    if (at != locked.end()) locked.erase(at);
}

}  // namespace Zidavo::Client
