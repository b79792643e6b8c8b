#pragma once
// Which enumerations travel unchecked. Every enumeration of the model is
// strict (an undeclared number fails the write and the read) except these,
// which pass any number through; a field's EnumStrict / EnumPassThrough flag
// overrides the rule for that field alone.

#include <algorithm>
#include <array>
#include <string_view>

#include "records/model/Enum.h"
#include "records/model/Fields.h"

namespace Zidavo::Client::Wire {

inline constexpr std::array<std::string_view, 15> PassThroughEnums = {
    "AchievementScope", "AchievementTrackingMethod", "AchievementType", "AvatarSize", "ClubPerkFlags",
    "GameMode", "GameOutcome", "GameStatus", "PhantomUserType", "PvPWageringUserStatus",
    "RollCategory", "StartContext", "SubscriptionFlags", "SubscriptionGrantFlags", "HttpStatusCode",
};

template <class E>
constexpr bool IsPassThroughEnum() {
    if constexpr (RecordModel::DiceEnum<E>) {
        constexpr std::string_view name = RecordModel::EnumTypeName<E>();
        return std::find(PassThroughEnums.begin(), PassThroughEnums.end(), name) != PassThroughEnums.end();
    } else {
        // An enumeration without a name table cannot be checked.
        return true;
    }
}

// Evaluated once per enumeration type, at compile time.
template <class E>
inline constexpr bool PassesThrough = IsPassThroughEnum<E>();

template <class E>
constexpr bool IsStrictFor(uint32_t fieldFlags) {
    if (fieldFlags & RecordModel::FieldFlags::EnumPassThrough) return false;
    if (fieldFlags & RecordModel::FieldFlags::EnumStrict) return true;
    return !PassesThrough<E>;
}

template <class E>
std::string_view EnumNameForErrors() {
    if constexpr (RecordModel::DiceEnum<E>) return RecordModel::EnumTypeName<E>();
    else return "enum";
}

}  // namespace Zidavo::Client::Wire
