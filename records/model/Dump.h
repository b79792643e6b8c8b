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
#include "records/model/FieldTable.h"
#include "records/model/Fields.h"

namespace RecordModel {

inline constexpr std::string_view RedactedText = "<redacted>";

template <class V>
void DumpValue(std::ostream& out, const V& value, int depth);

// The dump's walker: one printing routine per value type.
struct DumpWalker {
    struct Ops {
        void (*Value)(std::ostream& out, const void* value, int depth);
        void (*Property)(std::ostream& out, const FieldSlot& slot, const Record& record, int depth);
    };
    template <class V>
    static void DumpAt(std::ostream& out, const void* value, int depth) {
        DumpValue(out, *static_cast<const V*>(value), depth);
    }
    template <class V>
    static void DumpProperty(std::ostream& out, const FieldSlot& slot, const Record& record, int depth) {
        DumpValue(out, PropertyValue<V>(slot, record), depth);
    }
    template <class V>
    static constexpr Ops For(uint32_t) {
        return {&DumpAt<V>, nullptr};
    }
    template <class V>
    static constexpr Ops ForProperty(uint32_t) {
        return {nullptr, &DumpProperty<V>};
    }
};

using DumpTable = FieldTable<DumpWalker::Ops>;

// "{Name=value, ...}" over the table's levels, root first (records/model/Dump.cpp).
void DumpFields(std::ostream& out, const Record& record, const DumpTable& table, int depth);

template <RecordType T>
void DumpRecordFields(std::ostream& out, const T& record, int depth) {
    DumpFields(out, record, TableFor<DumpWalker, T>(), depth);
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

// The text of `record` (its exact type's name) with the fields of `table`.
std::string Dump(const Record& record, const DumpTable& table);

template <RecordType T>
std::string Dump(const T& record) {
    return Dump(record, TableFor<DumpWalker, T>());
}

}  // namespace RecordModel
