/*
 * Turns the ledger macro table into shared instances, held in list order and indexed by legacy
 * number and by internal value. Named accessors and look-ups all go through one lazily built table
 * object, so they hand out the same pointers. Records compare and hash by internal value, while
 * ToDto detaches a copy for sending.
 */
#include "records/platform/LedgerEntryType.h"

#include <stdexcept>

#include "records/platform/ValueObject.h"

namespace Duvevoze::Common {
namespace {

// Positions in the list, not legacy numbers: JoinGameIncentive sits at index 17 but has legacy
// number 20.
enum LedgerIndex : size_t {
#define DICE_LEDGER_INDEX_(Name, Internal, Type, Legacy) Ledger_##Name,
    DICE_LEDGER_ENTRY_TYPES(DICE_LEDGER_INDEX_)
#undef DICE_LEDGER_INDEX_
    LedgerCount
};

struct LedgerTables {
    std::vector<Ptr<LedgerEntryType>> List;
    std::map<int32_t, Ptr<LedgerEntryType>> ByLegacyValue;
    std::map<std::string, Ptr<LedgerEntryType>> ByValue;

    LedgerTables() {
        List.reserve(LedgerCount);
// Wrapping Legacy in an optional lets one macro accept both a number and std::nullopt.
#define DICE_LEDGER_CREATE_(Name, Internal, Type, Legacy)                                                    \
    List.push_back(std::make_shared<LedgerEntryType>(Internal, ValueObjects::OptionalText(Type), \
                                                     std::optional<int32_t>(Legacy)));
        DICE_LEDGER_ENTRY_TYPES(DICE_LEDGER_CREATE_)
#undef DICE_LEDGER_CREATE_
        // A key that a table already holds would mean two instances share a name
        // or a number: a broken table, refused before anything can use it.
        for (const auto& instance : List) {
            // The presence test must come before the dereference: EventAchievement has no legacy
            // number, so it is in List and ByValue but gets no entry here.
            if (instance->LegacyValue && !ByLegacyValue.emplace(*instance->LegacyValue, instance).second)
                throw std::logic_error("duplicate ledger entry type legacy value");
            if (instance->InternalValue && !ByValue.emplace(*instance->InternalValue, instance).second)
                throw std::logic_error("duplicate ledger entry type internal value");
        }
    }
};

const LedgerTables& LedgerTable() {
    static const LedgerTables tables;  // built once, thread-safe, on first use
    return tables;
}

}  // namespace

#define DICE_LEDGER_DEFINE_(Name, Internal, Type, Legacy) \
    const Ptr<LedgerEntryType>& LedgerEntryType::Name() { return LedgerTable().List[Ledger_##Name]; }
DICE_LEDGER_ENTRY_TYPES(DICE_LEDGER_DEFINE_)
#undef DICE_LEDGER_DEFINE_

const std::vector<Ptr<LedgerEntryType>>& LedgerEntryType::List() { return LedgerTable().List; }
const std::map<int32_t, Ptr<LedgerEntryType>>& LedgerEntryType::LegacyValueDictionary() { return LedgerTable().ByLegacyValue; }
// Keyed by internal value, so PvPWageringChallenge is found under "WagerPlaced", not under its
// member name.
const std::map<std::string, Ptr<LedgerEntryType>>& LedgerEntryType::ValueDictionary() { return LedgerTable().ByValue; }

// The transaction type and legacy number are ignored, so records that differ only in those are
// equal.
bool LedgerEntryType::Equals(const RecordModel::Record* other) const {
    const auto* o = dynamic_cast<const LedgerEntryType*>(other);
    return o && InternalValue == o->InternalValue;
}

// Hashes the same single field that Equals compares, so equal records get equal hashes.
int32_t LedgerEntryType::GetHashCode() const { return ValueObjects::InternalValueHash(InternalValue); }

Ptr<LedgerEntryTypeDto> LedgerEntryType::ToDto(const Ptr<LedgerEntryType>& type) {
    if (!type) return nullptr;
    // A separate object with copied values: changing it leaves the shared instance untouched.
    auto dto = std::make_shared<LedgerEntryTypeDto>();
    dto->InternalValue = type->InternalValue;
    dto->VarnexTransactionType = type->VarnexTransactionType;
    dto->LegacyValue = type->LegacyValue;
    return dto;
}

bool operator==(const Ptr<LedgerEntryType>& a, const Ptr<LedgerEntryType>& b) {
    return ValueObjects::InstancesEqual(a.get(), b.get());
}
bool operator==(const LedgerEntryType& a, const LedgerEntryType& b) { return ValueObjects::InstancesEqual(&a, &b); }

}  // namespace Duvevoze::Common
