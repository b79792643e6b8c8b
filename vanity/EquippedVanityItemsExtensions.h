#pragma once
// What a player's equipped-items record says per domain. An empty slot reads
// as its placeholder key, never as nothing.
#include <string>

#include "records/model/Types.h"

namespace Duvevoze::Common {
struct EquippedVanityItems;
}

namespace Zidavo::Client {

struct EquippedVanityItemsExtensions {
    static constexpr const char* DefaultVanityFrameKey = "VanityFrame.default";
    static constexpr const char* DefaultVanityDiceKey = "Classic.FakeVanityDice";

    // The key equipped in the domain; none when the record or its map is
    // absent or the domain is not in it.
    static RecordModel::Text GetCommodityKeyForDomain(const ::Duvevoze::Common::EquippedVanityItems* equippedItems,
                                                      const std::string& domain);
    // The frames key, else "VanityFrame.default".
    static std::string GetCommodityKeyForVanityFrame(const ::Duvevoze::Common::EquippedVanityItems* equippedItems);
    // The dice key, else "Classic.FakeVanityDice".
    static std::string GetCommodityKeyForVanityDice(const ::Duvevoze::Common::EquippedVanityItems* equippedItems);
};

}  // namespace Zidavo::Client
