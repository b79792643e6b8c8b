/*
 * Expands one macro list into index constants, shared instances and accessors, so a position means
 * the same category in all three. The first call to an accessor or look-up builds the tables, and
 * later calls return references into them. Equals and the hash use the internal value alone, so a
 * decoded copy matches its named instance.
 */
#include "records/platform/EventCategory.h"

#include <stdexcept>

#include "records/platform/ValueObject.h"

namespace Duvevoze::Common {
namespace {

enum CategoryIndex : size_t {
#define DICE_CATEGORY_INDEX_(Name) Index_##Name,
    DICE_EVENT_CATEGORIES(DICE_CATEGORY_INDEX_)
#undef DICE_CATEGORY_INDEX_
    CategoryCount
};

// The maps hold the same pointers as List, so a look-up yields the very object that the named
// accessor returns.
struct CategoryTables {
    std::vector<Ptr<DuvevozeEventCategory>> List;
    std::map<std::string, Ptr<DuvevozeEventCategory>> ByValue;
    std::map<EventCategory, Ptr<DuvevozeEventCategory>> ByLegacyValue;

    CategoryTables() {
        List.reserve(CategoryCount);
#define DICE_CATEGORY_CREATE_(Name) List.push_back(std::make_shared<DuvevozeEventCategory>(#Name, EventCategory::Name));
        DICE_EVENT_CATEGORIES(DICE_CATEGORY_CREATE_)
#undef DICE_CATEGORY_CREATE_
        for (const auto& instance : List) {
            // The instances above are built with both values set, so they are dereferenced
            // unchecked; emplace reports false when the key is already taken.
            if (!ByValue.emplace(*instance->InternalValue, instance).second)
                throw std::logic_error("duplicate event category internal value");
            if (!ByLegacyValue.emplace(*instance->LegacyValue, instance).second)
                throw std::logic_error("duplicate event category legacy value");
        }
    }
};

// If the constructor throws, the static stays uninitialized and the next call builds the tables
// again.
const CategoryTables& Tables() {
    static const CategoryTables tables;
    return tables;
}

}  // namespace

// Tournament() returns List[1], its place in the macro list.
#define DICE_CATEGORY_DEFINE_(Name) \
    const Ptr<DuvevozeEventCategory>& DuvevozeEventCategory::Name() { return Tables().List[Index_##Name]; }
DICE_EVENT_CATEGORIES(DICE_CATEGORY_DEFINE_)
#undef DICE_CATEGORY_DEFINE_

const std::vector<Ptr<DuvevozeEventCategory>>& DuvevozeEventCategory::List() { return Tables().List; }
const std::map<std::string, Ptr<DuvevozeEventCategory>>& DuvevozeEventCategory::ValueDictionary() {
    return Tables().ByValue;
}
const std::map<EventCategory, Ptr<DuvevozeEventCategory>>& DuvevozeEventCategory::LegacyValueDictionary() {
    return Tables().ByLegacyValue;
}

bool DuvevozeEventCategory::Equals(const RecordModel::Record* other) const {
    // A null pointer or another record type casts to null and compares unequal.
    const auto* o = dynamic_cast<const DuvevozeEventCategory*>(other);
    return o && InternalValue == o->InternalValue;
}
int32_t DuvevozeEventCategory::GetHashCode() const { return ValueObjects::InternalValueHash(InternalValue); }

bool operator==(const Ptr<DuvevozeEventCategory>& a, const Ptr<DuvevozeEventCategory>& b) {
    return ValueObjects::InstancesEqual(a.get(), b.get());
}
bool operator==(const DuvevozeEventCategory& a, const DuvevozeEventCategory& b) {
    return ValueObjects::InstancesEqual(&a, &b);
}

}  // namespace Duvevoze::Common
