/*
 * Expands the one list of reference types three times: into vector positions, into the shared
 * instances, and into accessors that return an instance by its position. All three follow the
 * list's order, which keeps position and instance in step. The first call of an accessor or
 * dictionary builds the vector and both maps together, and the maps share the vector's objects.
 */
#include "records/platform/ReferenceType.h"

#include <stdexcept>
#include <vector>

#include "records/platform/ValueObject.h"

namespace Duvevoze::Common {
namespace {

enum ReferenceIndex : size_t {
#define DICE_REFERENCE_INDEX_(Name, GameType, Legacy) Reference_##Name,
    DICE_REFERENCE_TYPES(DICE_REFERENCE_INDEX_)
#undef DICE_REFERENCE_INDEX_
    ReferenceCount
};

struct ReferenceTables {
    std::vector<Ptr<ReferenceType>> Instances;
    std::map<int32_t, Ptr<ReferenceType>> ByLegacyValue;
    std::map<std::string, Ptr<ReferenceType>> ByValue;

    ReferenceTables() {
        Instances.reserve(ReferenceCount);
#define DICE_REFERENCE_CREATE_(Name, GameType, Legacy)                                         \
    Instances.push_back(std::make_shared<ReferenceType>(#Name, ValueObjects::OptionalText(GameType), \
                                                        std::optional<int32_t>(Legacy)));
        DICE_REFERENCE_TYPES(DICE_REFERENCE_CREATE_)
#undef DICE_REFERENCE_CREATE_
        for (const auto& instance : Instances) {
            // The test asks for presence, not for a nonzero number, so Game is entered under 0
            // while DmsSeason gets no entry here.
            if (instance->LegacyValue && !ByLegacyValue.emplace(*instance->LegacyValue, instance).second)
                throw std::logic_error("duplicate reference type legacy value");
            if (!ByValue.emplace(*instance->InternalValue, instance).second)
                throw std::logic_error("duplicate reference type internal value");
        }
    }
};

// If a duplicate makes the constructor throw, the static stays unbuilt and the next call tries
// again.
const ReferenceTables& ReferenceTable() {
    static const ReferenceTables tables;
    return tables;
}

}  // namespace

#define DICE_REFERENCE_DEFINE_(Name, GameType, Legacy) \
    const Ptr<ReferenceType>& ReferenceType::Name() { return ReferenceTable().Instances[Reference_##Name]; }
DICE_REFERENCE_TYPES(DICE_REFERENCE_DEFINE_)
#undef DICE_REFERENCE_DEFINE_

const std::map<int32_t, Ptr<ReferenceType>>& ReferenceType::LegacyValueDictionary() { return ReferenceTable().ByLegacyValue; }
const std::map<std::string, Ptr<ReferenceType>>& ReferenceType::ValueDictionary() { return ReferenceTable().ByValue; }

}  // namespace Duvevoze::Common
