#pragma once
// The common base of every record, and the CRTP layer that gives each record
// its exact run-time type, its shallow clone and its field table.
//
//   struct Roll : RecordModel::RecordOf<Roll> {
//       int32_t Die = 0;
//       bool Kept = false;
//       static constexpr auto Fields() {
//           return RecordModel::FieldList{ DICE_FIELD(Die, 0), DICE_FIELD(Kept, 0) };
//       }
//   };
//   struct GameChallengerModel : RecordModel::RecordOf<GameChallengerModel, GamePlayerModel> { ... };

#include <memory>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include "records/model/FieldList.h"
#include "records/model/TypeName.h"
#include "records/model/Types.h"

namespace RecordModel {

class Record;

// What the program knows of one record type at run time.
struct RecordTypeInfo {
    const std::string& Name;              // full dotted name
    std::type_index Type;                 // exact C++ type
    const RecordTypeInfo* BaseType;       // the record it derives from, nullptr for a root record
    Ptr<Record> (*Create)();              // new default instance; nullptr when the record cannot be made (abstract)

    bool IsSameOrDerivedFrom(const RecordTypeInfo& other) const {
        for (const RecordTypeInfo* t = this; t; t = t->BaseType)
            if (t->Type == other.Type) return true;
        return false;
    }
};

class Record {
public:
    virtual ~Record() = default;
    // The exact type of this instance (a derived record answers its own).
    virtual const RecordTypeInfo& GetRecordType() const = 0;
    // A shallow copy of the exact type: nested records and collections are shared.
    virtual Ptr<Record> CloneRecord() const = 0;

    // True when this instance's exact type is T (not a type derived from T).
    template <class T>
    bool IsExactly() const {
        return std::type_index(typeid(*this)) == std::type_index(typeid(T));
    }

protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    Record(Record&&) = default;
    Record& operator=(Record&&) = default;
};

// Exact-type tag for the ADL hooks (enum tables, sub-type lists): a Tag<Derived>
// never converts to a Tag<Base>, so nothing is inherited by accident.
template <class T>
struct Tag {
    using Type = T;
};

template <class T>
const RecordTypeInfo& TypeInfoOf();

namespace Detail {
// Every record's clone and default instance is owned through its Record base
// (the destructor is virtual): one shared-pointer control block type for all
// records, instead of one per record in every unit that names it.
Ptr<Record> Own(Record* record);
}  // namespace Detail

template <class Self_, class Base_ = Record>
class RecordOf : public Base_ {
public:
    using Self = Self_;
    using Base = Base_;

    // A record without fields of its own (or before it names them) has none;
    // a record's own Fields() hides this one, and never the base's.
    static constexpr auto Fields() { return FieldList<>{}; }

    const RecordTypeInfo& GetRecordType() const override { return TypeInfoOf<Self>(); }
    Ptr<Record> CloneRecord() const override {
        if constexpr (std::is_copy_constructible_v<Self>) {
            return Detail::Own(new Self(static_cast<const Self&>(*this)));
        } else {
            return nullptr;
        }
    }
    Ptr<Self> Clone() const { return std::static_pointer_cast<Self>(CloneRecord()); }

protected:
    RecordOf() = default;
};

template <class T>
concept RecordType = std::is_base_of_v<Record, T>;

template <class T>
const RecordTypeInfo& TypeInfoOf() {
    static_assert(RecordType<T>);
    static const RecordTypeInfo info{
        TypeNameOf<T>(),
        std::type_index(typeid(T)),
        [] {
            if constexpr (std::is_same_v<typename T::Base, Record>) {
                return static_cast<const RecordTypeInfo*>(nullptr);
            } else {
                return &TypeInfoOf<typename T::Base>();
            }
        }(),
        [] {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                return +[]() -> Ptr<Record> { return Detail::Own(new T()); };
            } else {
                return static_cast<Ptr<Record> (*)()>(nullptr);
            }
        }(),
    };
    return info;
}

// Casts a record pointer to T when its exact type is T or derives from T.
template <class T>
Ptr<T> As(const Ptr<Record>& record) {
    return std::dynamic_pointer_cast<T>(record);
}

}  // namespace RecordModel
