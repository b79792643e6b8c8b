/*
 * Binds a record type R into the three closures of a BodyCheck, so that the endpoint driver, which
 * sees only a Request, can test the type, ask for the key and compare values. The comparison goes
 * from Record through Field to Element or Scalar, and back into Record for nested records. It
 * works in both directions: record fields are held against the message, then fields set in the
 * message without a counterpart are reported. IsRecord must succeed before ByName is called.
 * BodyCheck comes from EndpointTable.h, which includes this header at its end.
 */
#pragma once
// The body check of an endpoint row (see EndpointTable.h): the record's type,
// its key, and a comparison of its field values with a parsed message by
// field name, for records whose bytes cannot be written yet.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <set>
#include <type_traits>

#include "records/model/Model.h"
#include "tests/wire/CrossCheckDriver.h"

namespace EndpointTables {

namespace pbuf = google::protobuf;

using WireCheck::SeqOf;
using WireCheck::SharedOf;
// Only maps from string to string match; a map of other types ends in the failure for an
// unsupported kind.
template <class T> struct StringMap : std::false_type {};
template <> struct StringMap<RecordModel::MapOf<std::string, std::string>> : std::true_type {};

class ByNameComparer {
public:
    // The path names the spot in failure messages and grows with each level, for example
    // GameListRequest.ExistingGames.
    explicit ByNameComparer(std::string path) : _path(std::move(path)) {}

    template <class R>
    void Record(const R& record, const pbuf::Message& m) {
        const auto* d = m.GetDescriptor();
        std::set<std::string> matched;
        RecordModel::ForEachFieldDescriptor<R>([&](const auto& f) {
            using F = std::remove_cvref_t<decltype(f)>;
            // A property without a getter has no value to compare. It is not entered in matched
            // either, so a row that sets it fails in the check after the loop.
            if constexpr (F::IsProperty) {
                if (!f.CanGet()) return;
            }
            const auto* fd = d->FindFieldByName(std::string(f.Name));
            if (!fd) return;  // not on the wire (a computed field travels by its own name)
            // Entered before the comparison, so a differing value is reported by Field and not a
            // second time as an unknown field.
            matched.insert(std::string(f.Name));
            using Owner = typename F::OwnerType;
            // The field may be declared in a base of R, so the record is passed to the getter as
            // the type that owns the field.
            ByNameComparer(_path + "." + std::string(f.Name))
                .Field<typename F::ValueType>(f.Get(static_cast<const Owner&>(record)), m, fd);
        });
        // ListFields returns only fields that are present or, if repeated, not empty; schema
        // fields the row leaves out are therefore not reported here.
        std::vector<const pbuf::FieldDescriptor*> set;
        m.GetReflection()->ListFields(m, &set);
        for (const auto* fd : set)
            if (!matched.count(std::string(fd->name())))
                ADD_FAILURE() << _path << ": the row sets " << fd->name() << ", which the record does not have";
    }

    // Chooses the comparison by the field's C++ type, and with it the meaning of absence: an empty
    // optional, null bytes or a null record must be unset in the message. An ASSERT leaves only
    // this call, so Record goes on with the next field.
    template <class V>
    void Field(const V& value, const pbuf::Message& m, const pbuf::FieldDescriptor* fd) {
        const auto& r = *m.GetReflection();
        if constexpr (RecordModel::IsOptional<V>::value) {
            ASSERT_EQ(value.has_value(), r.HasField(m, fd)) << _path << ": presence differs";
            if (value) Scalar(*value, m, fd, -1);
        } else if constexpr (std::is_same_v<V, RecordModel::Bytes>) {
            ASSERT_EQ(value != nullptr, r.HasField(m, fd)) << _path;
            if (value) {
                EXPECT_EQ(std::string(value->begin(), value->end()), r.GetString(m, fd)) << _path;
            }
        } else if constexpr (SharedOf<V>::value) {
            using E = typename SharedOf<V>::Element;
            if constexpr (RecordModel::RecordType<E>) {
                ASSERT_EQ(value != nullptr, r.HasField(m, fd)) << _path;
                if (value) Record<E>(*value, r.GetMessage(m, fd));
            } else if constexpr (SeqOf<E>::value) {
                // Repeated fields have no presence, so a null list and an empty one both match a
                // count of 0. The loop then does not run, and a null value is not dereferenced.
                const int count = r.FieldSize(m, fd);
                ASSERT_EQ(value ? static_cast<int>(value->size()) : 0, count) << _path;
                for (int i = 0; i < count; ++i) Element((*value)[static_cast<std::size_t>(i)], m, fd, i);
            } else if constexpr (StringMap<E>::value) {
                const int count = r.FieldSize(m, fd);
                ASSERT_EQ(value ? static_cast<int>(value->size()) : 0, count) << _path;
                for (int i = 0; i < count; ++i) {
                    // A protobuf map is a repeated entry message with the key as field 1 and the
                    // value as field 2. Looking entries up by key makes their order irrelevant.
                    const auto& entry = r.GetRepeatedMessage(m, fd, i);
                    const auto& er = *entry.GetReflection();
                    const std::string key = er.GetString(entry, entry.GetDescriptor()->FindFieldByNumber(1));
                    ASSERT_TRUE(value->count(key)) << _path << ": no key " << key;
                    EXPECT_EQ(value->at(key), er.GetString(entry, entry.GetDescriptor()->FindFieldByNumber(2))) << _path;
                }
            } else {
                ADD_FAILURE() << _path << ": no by-name comparison for this kind";
            }
        } else {
            // A plain value is always written.
            EXPECT_TRUE(r.HasField(m, fd)) << _path << ": the row leaves out a field that is always written";
            // Presence is required even for 0 or false, so the row must spell such a field out;
            // the index -1 marks a singular field.
            Scalar(value, m, fd, -1);
        }
    }

private:
    template <class E>
    void Element(const E& value, const pbuf::Message& m, const pbuf::FieldDescriptor* fd, int index) {
        if constexpr (SharedOf<E>::value) {
            using R = typename SharedOf<E>::Element;
            if constexpr (RecordModel::RecordType<R>) {
                // A list of records may not hold a null element, since a repeated field cannot
                // express one.
                ASSERT_NE(value, nullptr) << _path;
                Record<R>(*value, m.GetReflection()->GetRepeatedMessage(m, fd, index));
            } else {
                ADD_FAILURE() << _path << ": no by-name comparison for this element kind";
            }
        } else {
            Scalar(value, m, fd, index);
        }
    }

    // A negative index reads the singular field, any other reads that element of the repeated
    // field.
    template <class E>
    void Scalar(const E& value, const pbuf::Message& m, const pbuf::FieldDescriptor* fd, int i) {
        const auto& r = *m.GetReflection();
        if constexpr (std::is_same_v<E, std::string>) {
            EXPECT_EQ(value, i < 0 ? r.GetString(m, fd) : r.GetRepeatedString(m, fd, i)) << _path;
        } else if constexpr (std::is_same_v<E, bool>) {
            EXPECT_EQ(value, i < 0 ? r.GetBool(m, fd) : r.GetRepeatedBool(m, fd, i)) << _path;
        } else if constexpr (std::is_enum_v<E> || std::is_integral_v<E>) {
            int64_t theirs = 0;
            // Enumerations are compared by number and so need an int32 or int64 field in the
            // schema; a field of another type, even a protobuf enum, is a failure. Both sides are
            // widened to 64 bits, so nothing is cut off.
            switch (fd->cpp_type()) {
                case pbuf::FieldDescriptor::CPPTYPE_INT32:
                    theirs = i < 0 ? r.GetInt32(m, fd) : r.GetRepeatedInt32(m, fd, i);
                    break;
                case pbuf::FieldDescriptor::CPPTYPE_INT64:
                    theirs = i < 0 ? r.GetInt64(m, fd) : r.GetRepeatedInt64(m, fd, i);
                    break;
                default: ADD_FAILURE() << _path << ": not an integer field in the schema"; return;
            }
            EXPECT_EQ(static_cast<int64_t>(value), theirs) << _path;
        } else {
            ADD_FAILURE() << _path << ": no by-name comparison for this value kind";
        }
    }

    std::string _path;
};

// The default for awaits stands in the declaration in EndpointTable.h and must not be repeated
// here.
template <class R>
BodyCheck BodyOf(std::string record, std::string schema, std::string fields, std::string awaits) {
    BodyCheck b;
    b.Record = std::move(record);
    b.Schema = std::move(schema);
    b.Fields = std::move(fields);
    b.Awaits = std::move(awaits);
    // typeid compares the exact dynamic type, so a record derived from R is refused.
    b.IsRecord = [](const Duvevoze::Common::Request& r) { return typeid(r) == typeid(R); };
    // The key is asked for when the driver runs the row, not when the row is built.
    b.Key = [] { return Zidavo::Client::Serializers().GetKey<R>(); };
    b.ByName = [](const Duvevoze::Common::Request& r, const pbuf::Message& m, const std::string& path) {
        ByNameComparer(path).Record<R>(static_cast<const R&>(r), m);
    };
    return b;
}

}  // namespace EndpointTables
