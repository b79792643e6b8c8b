#pragma once
// A debug text of any record from its field table:
//   Dump(roll) -> "Duvevoze.Zidavo.Common.Roll{Die=3, Kept=true}"
// Absent values print as "null"; fields flagged Secret print "<redacted>"
// whatever they hold, so records can be logged safely. Nested records print
// with their static type's fields (and their exact type's name). For logs
// and test failure messages only: the format is not stable.

#include <sstream>
#include <string>
#include <type_traits>

#include "records/model/Enum.h"
#include "records/model/Fields.h"

namespace RecordModel {

inline constexpr std::string_view RedactedText = "<redacted>";

template <class V>
void DumpValue(std::ostream& out, const V& value, int depth);

template <RecordType T>
void DumpRecordFields(std::ostream& out, const T& record, int depth) {
    out << '{';
    bool first = true;
    ForEachFieldDescriptor<T>([&](const auto& field) {
        if (field.Has(FieldFlags::Computed) || !field.CanGet()) return;
        if (!first) out << ", ";
        first = false;
        out << field.Name << '=';
        using Owner = typename std::remove_cvref_t<decltype(field)>::OwnerType;
        if (field.Has(FieldFlags::Secret)) out << RedactedText;
        else DumpValue(out, field.Get(static_cast<const Owner&>(record)), depth + 1);
    });
    out << '}';
}

template <class V>
void DumpValue(std::ostream& out, const V& value, int depth) {
    if constexpr (std::is_same_v<V, bool>) {
        out << (value ? "true" : "false");
    } else if constexpr (std::is_same_v<V, std::string>) {
        out << '"' << value << '"';
    } else if constexpr (IsOptional<V>::value) {
        if (value) DumpValue(out, *value, depth);
        else out << "null";
    } else if constexpr (IsPtr<V>::value) {
        if (!value) {
            out << "null";
        } else if (depth > 8) {
            out << "...";
        } else {
            using E = typename V::element_type;
            if constexpr (RecordType<E>) {
                out << value->GetRecordType().Name;
                DumpRecordFields<E>(out, *value, depth);
            } else {
                DumpValue(out, *value, depth);
            }
        }
    } else if constexpr (IsListOf<V>::value || IsArrayOf<V>::value || IsSetOf<V>::value) {
        out << '[';
        bool first = true;
        for (const auto& e : value) {
            if (!first) out << ", ";
            first = false;
            DumpValue(out, e, depth);
        }
        out << ']';
    } else if constexpr (IsMapOf<V>::value) {
        out << '{';
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out << ", ";
            first = false;
            DumpValue(out, k, depth);
            out << ": ";
            DumpValue(out, v, depth);
        }
        out << '}';
    } else if constexpr (DiceEnum<V>) {
        out << EnumToString(value);
    } else if constexpr (std::is_enum_v<V>) {
        out << EnumNumber(value);
    } else if constexpr (std::is_same_v<V, DateTime>) {
        out << value.ToIsoString();
    } else if constexpr (std::is_same_v<V, TimeSpan> || std::is_same_v<V, Decimal>) {
        out << value.ToString();
    } else if constexpr (std::is_same_v<V, int8_t> || std::is_same_v<V, uint8_t>) {
        out << static_cast<int>(value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        out << value;
    } else if constexpr (RecordType<V>) {
        DumpRecordFields<V>(out, value, depth);
    } else {
        out << "<?>";
    }
}

template <RecordType T>
std::string Dump(const T& record) {
    std::ostringstream out;
    out << record.GetRecordType().Name;
    DumpRecordFields<T>(out, record, 0);
    return out.str();
}

}  // namespace RecordModel
