/*
 * Turns a commodity credit into text, by display name or by key, reading overridable accessors.
 */
#include "records/economy/CommodityRecords.h"

#include <string>

namespace Duvevoze::Common {

std::string CommodityCredit::FormatName() const {
    const Text& plural = PluralName;
    const bool usePlural = Quantity() != 1 && plural && !plural->empty();
    // Name() returns by value, so this binds to a temporary that lives until the function returns.
    const Text& name = usePlural ? plural : Name();
    return std::to_string(Quantity()) + " " + name.value_or("");
}

std::string CommodityCredit::ToString() const {
    // An absent key leaves a trailing space, as in "5 ".
    const std::string key = CommodityKey().value_or("");
    if (ItemType() == CommodityItemType::Giftable) return std::to_string(Quantity()) + " gifts of " + key;
    return std::to_string(Quantity()) + " " + key;
}

}  // namespace Duvevoze::Common
