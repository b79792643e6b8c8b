/*
 * Looks up the commodity key a player has equipped in a domain, and fills in a placeholder for
 * frames and dice when there is none.
 */
#include "vanity/EquippedVanityItemsExtensions.h"

#include "records/user/UserRecords.h"

namespace Zidavo::Client {

RecordModel::Text EquippedVanityItemsExtensions::GetCommodityKeyForDomain(
    const ::Duvevoze::Common::EquippedVanityItems* equippedItems, const std::string& domain) {
    if (!equippedItems || !equippedItems->Items) return std::nullopt;
    const auto found = equippedItems->Items->find(domain);
    // An entry can itself hold no key, so a domain that is in the map may still give nullopt.
    return found == equippedItems->Items->end() ? std::nullopt : found->second;
}

std::string EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(
    const ::Duvevoze::Common::EquippedVanityItems* equippedItems) {
    // The value_or covers a missing record, map, entry and key alike.
    return GetCommodityKeyForDomain(equippedItems, ::Duvevoze::Common::EquippedVanityItems::FramesDomain)
        .value_or(DefaultVanityFrameKey);
}

std::string EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(
    const ::Duvevoze::Common::EquippedVanityItems* equippedItems) {
    return GetCommodityKeyForDomain(equippedItems, ::Duvevoze::Common::EquippedVanityItems::DiceDomain)
        .value_or(DefaultVanityDiceKey);
}

}  // namespace Zidavo::Client
