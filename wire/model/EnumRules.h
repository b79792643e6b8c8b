#pragma once
// Which enumerations travel unchecked. Every enumeration of the model is
// strict (an undeclared number fails the write and the read) except these,
// which pass any number through; a field's EnumStrict / EnumPassThrough flag
// overrides the rule for that field alone. A strict one's check is a look-up
// in a constant set of its declared numbers (DeclaredNumbers).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

// Whether a value is a declared member of its enumeration, from a constant
// set of the declared numbers (a bit per number over their range, or a
// sorted list when the range is wide) instead of a search of the names.
template <class E>
struct DeclaredNumbers {
    static constexpr auto Entries = RecordModel::EnumEntries<E>();
    static constexpr int64_t NumberOf(E value) { return static_cast<int64_t>(RecordModel::EnumNumber(value)); }
    static constexpr int64_t Low() {
        int64_t low = Entries.empty() ? 0 : NumberOf(Entries[0].Value);
        for (const auto& e : Entries) low = std::min(low, NumberOf(e.Value));
        return low;
    }
    static constexpr int64_t High() {
        int64_t high = Entries.empty() ? 0 : NumberOf(Entries[0].Value);
        for (const auto& e : Entries) high = std::max(high, NumberOf(e.Value));
        return high;
    }
    static constexpr int64_t Range = High() - Low() + 1;
    static constexpr bool AsBits = Range <= 4096;
    static constexpr size_t Words = AsBits ? static_cast<size_t>(Range + 63) / 64 : 1;
    static constexpr std::array<uint64_t, Words> MakeBits() {
        std::array<uint64_t, Words> bits{};
        if constexpr (AsBits) {
            for (const auto& e : Entries) {
                const auto at = static_cast<uint64_t>(NumberOf(e.Value) - Low());
                bits[at / 64] |= uint64_t{1} << (at % 64);
            }
        }
        return bits;
    }
    static constexpr std::array<uint64_t, Words> Bits = MakeBits();
    // Only a wide range keeps the sorted list.
    static constexpr size_t SortedCount = AsBits ? 0 : Entries.size();
    static constexpr std::array<int64_t, SortedCount> MakeSorted() {
        std::array<int64_t, SortedCount> sorted{};
        for (size_t i = 0; i < SortedCount; ++i) sorted[i] = NumberOf(Entries[i].Value);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    static constexpr std::array<int64_t, SortedCount> Sorted = MakeSorted();

    static bool Has(E value) {
        const int64_t number = NumberOf(value);
        if constexpr (AsBits) {
            if (number < Low() || number > High()) return false;
            const auto at = static_cast<uint64_t>(number - Low());
            return (Bits[at / 64] >> (at % 64)) & 1;
        } else {
            return std::binary_search(Sorted.begin(), Sorted.end(), number);
        }
    }
};

template <class E>
std::string_view EnumNameForErrors() {
    if constexpr (RecordModel::DiceEnum<E>) return RecordModel::EnumTypeName<E>();
    else return "enum";
}

}  // namespace Zidavo::Client::Wire
