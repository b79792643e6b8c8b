#pragma once
// The defaults check of the record families: each listed record is made by its
// own default constructor, and every field must hold the empty value of its
// kind unless a table of named defaults says otherwise ("Record.Field" to a
// short text of what the field holds, "*" for a value that depends on the
// clock and is checked by its own test, or "write-only" for a property with no
// getter, checked through the record's own accessor by its test).

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "records/model/Model.h"

namespace {

// "empty" for the empty value of the field's kind; otherwise a short text of
// what the field holds ("true", "\"x\"", "[]" for a present empty collection,
// "[n]" for one with n elements, "new" for a present record).
template <class V>
std::string DescribeDefault(const V& v) {
    using namespace RecordModel;
    if constexpr (std::is_same_v<V, bool>) {
        return v ? "true" : "empty";
    } else if constexpr (std::is_same_v<V, Text>) {
        return v ? "\"" + *v + "\"" : "empty";
    } else if constexpr (IsOptional<V>::value) {
        return v ? "some" : "empty";
    } else if constexpr (IsPtr<V>::value) {
        if (!v) return "empty";
        using E = typename V::element_type;
        if constexpr (IsListOf<E>::value || IsArrayOf<E>::value || IsMapOf<E>::value || IsSetOf<E>::value)
            return v->empty() ? "[]" : "[" + std::to_string(v->size()) + "]";
        else
            return "new";
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<int64_t>(v) == 0 ? "empty" : std::to_string(static_cast<int64_t>(v));
    } else if constexpr (std::is_arithmetic_v<V>) {
        return v == V{} ? "empty" : std::to_string(v);
    } else if constexpr (std::is_same_v<V, DateTime>) {
        return v == DateTime::MinValue() ? "empty" : v.ToIsoString();
    } else if constexpr (std::is_same_v<V, TimeSpan> || std::is_same_v<V, Decimal>) {
        return v == V{} ? "empty" : v.ToString();
    } else {
        return "?";
    }
}

// The defaults check's walker: one describing routine per value type.
struct DefaultsWalker {
    struct Ops {
        std::string (*Value)(const void* value);
        std::string (*Property)(const RecordModel::FieldSlot& slot, const RecordModel::Record& record);
    };
    template <class V>
    static std::string DescribeAt(const void* value) {
        return DescribeDefault(*static_cast<const V*>(value));
    }
    template <class V>
    static std::string DescribeProperty(const RecordModel::FieldSlot& slot, const RecordModel::Record& record) {
        return DescribeDefault(RecordModel::PropertyValue<V>(slot, record));
    }
    template <class V>
    static constexpr Ops For(uint32_t) {
        return {&DescribeAt<V>, nullptr};
    }
    template <class V>
    static constexpr Ops ForProperty(uint32_t) {
        return {nullptr, &DescribeProperty<V>};
    }
};

class RecordDefaultsCheck {
public:
    explicit RecordDefaultsCheck(std::map<std::string, std::string> named) : named_(std::move(named)) {}

    // Per record only the table is made; the check itself is one loop for all.
    template <class T>
    void One() {
        using namespace RecordModel;
        const RecordTypeInfo& info = TypeInfoOf<T>();
        if (!info.Create) return;  // cannot be made by itself
        CheckMade(info, std::string(ShortTypeNameOf<T>()), TableFor<DefaultsWalker, T>());
    }

    template <class... T>
    void All(RecordModel::TypeList<T...>) {
        (One<T>(), ...);
    }

    // Every named default belongs to a field that exists (no stale entries).
    void ExpectEveryNamedDefaultSeen() const {
        for (const auto& [key, value] : named_) EXPECT_TRUE(seen_.count(key)) << "no such field: " << key;
    }

private:
    void CheckMade(const RecordModel::RecordTypeInfo& info, const std::string& shortName,
                   const RecordModel::FieldTable<DefaultsWalker::Ops>& table) {
        using namespace RecordModel;
        const Ptr<Record> made = info.Create();
        ASSERT_TRUE(made);
        const Record& record = *made;
        ASSERT_TRUE(std::type_index(typeid(record)) == info.Type) << info.Name;
        table.ForEachRow([&](const FieldRow<DefaultsWalker::Ops>& row) {
            const FieldSlot& field = row.Field;
            if (field.Has(FieldFlags::Computed)) return;
            const std::string key = shortName + "." + std::string(field.Name);
            const auto found = named_.find(key);
            const std::string expected = found == named_.end() ? "empty" : found->second;
            if (!field.CanGet) {
                EXPECT_EQ(expected, "write-only") << key << " cannot be read";
                seen_[key] = "write-only";
                return;
            }
            const std::string actual =
                field.IsProperty ? row.Value.Property(field, record) : row.Value.Value(field.ValueIn(record));
            if (expected != "*") {
                EXPECT_EQ(actual, expected) << key;
            }
            seen_[key] = actual;
        });
    }

    std::map<std::string, std::string> named_;
    std::map<std::string, std::string> seen_;
};

// One record made by its default constructor prints under its own dotted name.
inline void ExpectDumps(const RecordModel::RecordTypeInfo& info, const RecordModel::DumpTable& table) {
    if (!info.Create) return;  // cannot be made by itself
    const auto made = info.Create();
    const std::string text = RecordModel::Dump(*made, table);
    EXPECT_EQ(text.rfind(info.Name, 0), 0u) << text;
}

// Every listed record can be printed (its nested records are complete types)
// and prints under its own dotted name.
template <class... T>
void ExpectEveryRecordDumps(RecordModel::TypeList<T...>) {
    (ExpectDumps(RecordModel::TypeInfoOf<T>(), RecordModel::TableFor<RecordModel::DumpWalker, T>()), ...);
}

template <class... E>
void ExpectEnumTablesConsistent(RecordModel::TypeList<E...>) {
    using namespace RecordModel;
    (
        [&] {
            std::map<std::string, int> seenNames;
            for (const auto& entry : EnumEntries<E>()) {
                EXPECT_EQ(++seenNames[std::string(entry.Name)], 1) << EnumTypeName<E>() << "." << entry.Name;
                EXPECT_EQ(EnumParse<E>(entry.Name), entry.Value);
                EXPECT_EQ(EnumToString(entry.Value), entry.Name);
            }
        }(),
        ...);
}

}  // namespace
