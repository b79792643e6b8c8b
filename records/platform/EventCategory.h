#pragma once
// The lobby categories of events and marquees: the older numeric enumeration
// and the value-object enumeration that replaces it (six instances that carry
// the names of the older members as internal values).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The older numbering of lobby categories: shown in the event lobby, a
// tournament entry, shown in the main lobby, an arena promotion, shown in the
// main lobby while the event lobby is locked, a card-collection entry.
DICE_ENUM(EventCategory, int32_t,
    (EventLobby, 0), (Tournament, 1), (MainLobby, 2), (ArenaPromotions, 3), (MainLobbyLockedEventLobby, 4), (DMC, 5))

#define DICE_EVENT_CATEGORIES(X) \
    X(EventLobby)                \
    X(Tournament)                \
    X(MainLobby)                 \
    X(ArenaPromotions)           \
    X(MainLobbyLockedEventLobby) \
    X(DMC)

// A lobby category, compared by internal value.
struct DuvevozeEventCategory : RecordOf<DuvevozeEventCategory> {
    // Name of the category on the server.
    Text InternalValue;
    // The same category in the older numeric enumeration.
    std::optional<EventCategory> LegacyValue;

    DuvevozeEventCategory() = default;  // for the decoder
    DuvevozeEventCategory(Text internalValue, std::optional<EventCategory> legacyValue)
        : InternalValue(std::move(internalValue)), LegacyValue(legacyValue) {}

    // The fixed instances, created together once on first use and never changed.
#define DICE_EVENT_CATEGORY_ACCESSOR_(Name) static const Ptr<DuvevozeEventCategory>& Name();
    DICE_EVENT_CATEGORIES(DICE_EVENT_CATEGORY_ACCESSOR_)
#undef DICE_EVENT_CATEGORY_ACCESSOR_

    // Every instance once, in declaration order.
    static const std::vector<Ptr<DuvevozeEventCategory>>& List();
    // Instances by internal value.
    static const std::map<std::string, Ptr<DuvevozeEventCategory>>& ValueDictionary();
    // Instances by legacy value.
    static const std::map<EventCategory, Ptr<DuvevozeEventCategory>>& LegacyValueDictionary();

    bool Equals(const RecordModel::Record* other) const;
    int32_t GetHashCode() const;

    // Records share the named instances: a read from the wire always makes a
    // new instance instead of filling the one that a field holds, so that no
    // message can rewrite a named instance for everyone (see RecordCodec.h).
    static constexpr bool ReadsAsNewInstance = true;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(InternalValue, 1),
            DICE_FIELD(LegacyValue, 0),
        };
    }
};

bool operator==(const Ptr<DuvevozeEventCategory>& a, const Ptr<DuvevozeEventCategory>& b);
bool operator==(const DuvevozeEventCategory& a, const DuvevozeEventCategory& b);

}  // namespace Duvevoze::Common
