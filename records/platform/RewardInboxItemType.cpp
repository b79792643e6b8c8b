/*
 * Builds the reward-inbox kinds once, on the first call that needs them, and serves the accessors,
 * the list and both maps from that one table. The item macro supplies positions, instances and
 * accessors in the same order. Equality and hash both rest on the internal value alone, so a
 * decoded copy matches its fixed instance and hashes alike.
 */
#include "records/platform/RewardInboxItemType.h"

#include <stdexcept>

#include "records/platform/ValueObject.h"

namespace Duvevoze::Common {
namespace {

// Positions are not legacy numbers: PvPWageringGameEndPayout sits at 15 but has legacy value 18,
// because three older kinds before it have no instance.
enum InboxIndex : size_t {
#define DICE_INBOX_INDEX_(Name, Legacy) Inbox_##Name,
    DICE_REWARD_INBOX_ITEM_TYPES(DICE_INBOX_INDEX_)
#undef DICE_INBOX_INDEX_
    InboxCount
};

struct InboxTables {
    std::vector<Ptr<RewardInboxItemTypeV2>> List;
    std::map<std::string, Ptr<RewardInboxItemTypeV2>> ByValue;
    std::map<RewardInboxItemType, Ptr<RewardInboxItemTypeV2>> ByLegacyValue;

    InboxTables() {
        List.reserve(InboxCount);
#define DICE_INBOX_CREATE_(Name, Legacy) \
    List.push_back(std::make_shared<RewardInboxItemTypeV2>(#Name, std::optional<RewardInboxItemType>(Legacy)));
        DICE_REWARD_INBOX_ITEM_TYPES(DICE_INBOX_CREATE_)
#undef DICE_INBOX_CREATE_
        for (const auto& instance : List) {
            if (!ByValue.emplace(*instance->InternalValue, instance).second)
                throw std::logic_error("duplicate reward inbox item type internal value");
            // Kinds without a legacy value are skipped, and a look-up of RankedPlaySeason (15)
            // finds nothing.
            if (instance->LegacyValue && !ByLegacyValue.emplace(*instance->LegacyValue, instance).second)
                throw std::logic_error("duplicate reward inbox item type legacy value");
        }
    }
};

const InboxTables& InboxTable() {
    static const InboxTables tables;
    return tables;
}

}  // namespace

#define DICE_INBOX_DEFINE_(Name, Legacy) \
    const Ptr<RewardInboxItemTypeV2>& RewardInboxItemTypeV2::Name() { return InboxTable().List[Inbox_##Name]; }
DICE_REWARD_INBOX_ITEM_TYPES(DICE_INBOX_DEFINE_)
#undef DICE_INBOX_DEFINE_

const std::vector<Ptr<RewardInboxItemTypeV2>>& RewardInboxItemTypeV2::List() { return InboxTable().List; }
const std::map<std::string, Ptr<RewardInboxItemTypeV2>>& RewardInboxItemTypeV2::ValueDictionary() {
    return InboxTable().ByValue;
}
const std::map<RewardInboxItemType, Ptr<RewardInboxItemTypeV2>>& RewardInboxItemTypeV2::LegacyValueDictionary() {
    return InboxTable().ByLegacyValue;
}

// The cast gives null both for a null argument and for a record of another class, so one test
// covers both.
bool RewardInboxItemTypeV2::Equals(const RecordModel::Record* other) const {
    const auto* o = dynamic_cast<const RewardInboxItemTypeV2*>(other);
    return o && InternalValue == o->InternalValue;
}
int32_t RewardInboxItemTypeV2::GetHashCode() const { return ValueObjects::InternalValueHash(InternalValue); }

// As a non-template match this is preferred to the shared pointer's own address comparison, so
// separate objects with one internal value are equal.
bool operator==(const Ptr<RewardInboxItemTypeV2>& a, const Ptr<RewardInboxItemTypeV2>& b) {
    return ValueObjects::InstancesEqual(a.get(), b.get());
}
bool operator==(const RewardInboxItemTypeV2& a, const RewardInboxItemTypeV2& b) {
    return ValueObjects::InstancesEqual(&a, &b);
}

}  // namespace Duvevoze::Common
