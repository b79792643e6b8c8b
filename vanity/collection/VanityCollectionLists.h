#pragma once
// How the collection screens fill their three sections: collected items
// (owned and usable), locked items and, for dice, the featured store dice.
// Items whose art is not in the content manifest (other than the two
// placeholders) are left out, so no cell ever asks for missing art.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/economy/StoreRecords.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

struct VanityCollectionLists {
    using ItemPtr = std::shared_ptr<VanityItem>;
    using Items = std::vector<ItemPtr>;
    // The inventory's quantity of a commodity key.
    using Held = std::function<int(const std::string&)>;
    // The content manifest has art of that name.
    using HasArt = std::function<bool(const std::string&)>;
    using Listings = std::vector<std::shared_ptr<Duvevoze::Common::StoreListingSkuDto>>;

    static bool IsPlaceholderKey(const std::string& key);
    static bool PassesManifest(const VanityItem& item, const HasArt& hasArt);

    // The manager's sorted unlocked list, keeping the always-available items
    // and the ones held, with art.
    static Items Collected(const Items& unlocked, const Held& held, const HasArt& hasArt);
    // The frames' locked list, the social-connect items first (stable).
    static Items LockedFrames(const Items& locked);
    // The dice's locked list: the social die when locked, then the store
    // dice not yet bought, valid, with art, in listing order.
    static Items LockedDice(const ItemPtr& lockedSocialDie, const Listings& listings, const HasArt& hasArt);
    // The featured store dice (bought ones too), valid, with art.
    static Items FeaturedDice(const Listings& listings, const HasArt& hasArt);
    // A purchase: the item before the last collected one (or alone), and out
    // of the locked list.
    static void Purchased(Items& collected, Items& locked, const ItemPtr& item);
};

}  // namespace Zidavo::Client
