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

class RecordDefaultsCheck {
public:
    explicit RecordDefaultsCheck(std::map<std::string, std::string> named) : named_(std::move(named)) {}

    template <class T>
    void One() {
        using namespace RecordModel;
        const RecordTypeInfo& info = TypeInfoOf<T>();
        if (!info.Create) return;  // cannot be made by itself
        const Ptr<Record> made = info.Create();
        ASSERT_TRUE(made);
        ASSERT_TRUE(made->IsExactly<T>()) << info.Name;
        const T& record = static_cast<const T&>(*made);
        const std::string shortName(ShortTypeNameOf<T>());
        ForEachFieldDescriptor<T>([&](const auto& field) {
            if (field.Has(FieldFlags::Computed)) return;
            const std::string key = shortName + "." + std::string(field.Name);
            const auto found = named_.find(key);
            const std::string expected = found == named_.end() ? "empty" : found->second;
            if (!field.CanGet()) {
                EXPECT_EQ(expected, "write-only") << key << " cannot be read";
                seen_[key] = "write-only";
                return;
            }
            using Owner = typename std::remove_cvref_t<decltype(field)>::OwnerType;
            const std::string actual = DescribeDefault(field.Get(static_cast<const Owner&>(record)));
            if (expected != "*") {
                EXPECT_EQ(actual, expected) << key;
            }
            seen_[key] = actual;
        });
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
    std::map<std::string, std::string> named_;
    std::map<std::string, std::string> seen_;
};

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
