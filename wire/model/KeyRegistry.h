#pragma once
// Which C++ type stands behind each key, and its two routines. The area file
// groups of the wire mapping add their types here (see KnownTypes.cpp):
//
//   AddRecord<GameDto>(registry, 508);
//   AddRecord<Response<GameGetResponse>>(registry, 510);
//   AddEnum<GameStatus>(registry, 170);
//   AddPair<int, List<Ptr<Roll>>>(registry, 748);
//   AddContainer<ListOf<Ptr<AchievementDto>>>(registry, 11);
//
// The untyped value of the dispatch is a std::any:
//   records        std::shared_ptr<RecordModel::Record> or std::shared_ptr<T>
//   lists, dicts   std::shared_ptr<the container>
//   enumerations   the enumeration value
//   pairs          std::pair<K, V>
//   none           an empty std::any

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "wire/model/KeyTable.h"
#include "wire/model/RecordCodec.h"

namespace Zidavo::Client::Wire {

enum class KeyFamily { Object, Enumeration, Pair };

struct KeyCodec {
    KeyFamily Family = KeyFamily::Object;
    std::type_index Type = typeid(void);
    void (*Write)(const std::any& value, ProtoWriter& writer) = nullptr;
    std::any (*Read)(const std::any& value, ProtoReader& reader) = nullptr;
};

class KeyRegistry {
public:
    KeyRegistry() {
        _byType.reserve(TableEntryCount);
        _byHolder.reserve(TableEntryCount);
        _quickType.reserve(TableEntryCount);
        _quickHolder.reserve(TableEntryCount);
    }

    // Registers `codec` under `key` and `type`; `holder` (the std::any type
    // that carries an object, std::shared_ptr<T>) answers the same key. A key
    // or type registered twice is a programming error and throws.
    void Add(int key, const KeyCodec& codec, std::type_index holder, std::shared_ptr<RecordModel::Record> (*toRecord)(const std::any&));
    // A type that answers `key` without routines of its own (FacebookError).
    void AddAlias(int key, std::type_index type, std::type_index holder, std::shared_ptr<RecordModel::Record> (*toRecord)(const std::any&));

    const KeyCodec* Find(int key) const {
        if (key < 0 || key >= KeyCount || !_codecs[static_cast<size_t>(key)]) return nullptr;
        return &*_codecs[static_cast<size_t>(key)];
    }
    // The key of exactly this table type, or -1.
    int KeyOf(std::type_index type) const {
        if (const TypeEntry* entry = Quick(_quickType, type)) return entry->Key;
        const auto it = _byType.find(type);
        return it == _byType.end() ? -1 : it->second.Key;
    }
    // The key of a table type or of the holder that carries it in a
    // std::any (std::shared_ptr<T> for objects), or -1.
    int KeyOfHeld(std::type_index type) const {
        if (const TypeEntry* entry = Quick(_quickHolder, type)) return entry->Key;
        // Both quick maps before either map by type: a table type asked for
        // itself (a batch reply's root, a root list's element) would else
        // hash its whole name for a holder that cannot be (holders are
        // pointers, table types never are), at every read.
        if (const TypeEntry* entry = Quick(_quickType, type)) return entry->Key;
        const auto it = _byHolder.find(type);
        return it == _byHolder.end() ? KeyOf(type) : it->second.Key;
    }
    // A record held in `value` as its base pointer, when `value` holds a
    // registered record pointer; nullptr otherwise.
    std::shared_ptr<RecordModel::Record> AsRecord(const std::any& value) const;
    // True for an empty std::any and for a null pointer of a registered
    // object type: "no object", whatever its static type.
    bool IsNone(const std::any& value) const;
    void AddNullTest(std::type_index holder, bool (*isNull)(const std::any&)) {
        _nullTests.emplace(holder, isNull);
        _quickNullTests.emplace(holder.name(), isNull);
    }

    int RegisteredCount() const { return static_cast<int>(_count); }

    // A root record held as its own pointer (std::shared_ptr<T>) is written
    // straight through its table: the holder's one look-up replaces the
    // dispatch's (none test, record, key, routines).
    struct RootRecord {
        int Key = -1;
        const Codec::WireTable* Table = nullptr;
        // The record when the value holds a non-null record of exactly T,
        // else nullptr (the dispatch then takes its usual way).
        const RecordModel::Record* (*Exact)(const std::any& value) = nullptr;
    };
    void AddRootRecord(std::type_index holder, const RootRecord& root) { _quickRoot.emplace(holder.name(), root); }
    const RootRecord* RootRecordOf(std::type_index holder) const {
        const auto it = _quickRoot.find(holder.name());
        return it == _quickRoot.end() ? nullptr : &it->second;
    }

private:
    struct TypeEntry {
        int Key;
        std::shared_ptr<RecordModel::Record> (*ToRecord)(const std::any&);
    };
    // The type's name is the same string for every type_info object of that
    // type, so the address of the registered type's name finds it without
    // hashing the whole name (what std::hash<std::type_index> does, and the
    // bulk of a small message's dispatch); another copy of the type's
    // information falls back to the maps by type.
    using QuickMap = std::unordered_map<const char*, TypeEntry>;
    static const TypeEntry* Quick(const QuickMap& map, std::type_index type) {
        const auto it = map.find(type.name());
        return it == map.end() ? nullptr : &it->second;
    }
    std::unordered_map<const char*, RootRecord> _quickRoot;
    QuickMap _quickType;
    QuickMap _quickHolder;
    std::unordered_map<const char*, bool (*)(const std::any&)> _quickNullTests;
    // The holders of object types (std::shared_ptr<T>) whose null is "none".
    std::unordered_map<std::type_index, bool (*)(const std::any&)> _nullTests;
    std::array<std::optional<KeyCodec>, KeyCount> _codecs{};
    std::unordered_map<std::type_index, TypeEntry> _byType;
    std::unordered_map<std::type_index, TypeEntry> _byHolder;
    size_t _count = 0;
};

// The registry of every type this client has routines for (KnownTypes.cpp).
const KeyRegistry& KnownTypes();

namespace Dispatch {

std::string DescribeHeld(const std::any& value);

template <RecordModel::RecordType T>
std::shared_ptr<RecordModel::Record> HeldRecord(const std::any& value) {
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(&value)) return *p;
    if (const auto* p = std::any_cast<std::shared_ptr<const T>>(&value)) return std::const_pointer_cast<T>(*p);
    return nullptr;
}

// The record of an object key's value: none stays none, another type fails.
template <RecordModel::RecordType T>
std::shared_ptr<T> RecordOfKey(const std::any& value) {
    if (!value.has_value()) return nullptr;
    // The usual holder, the record's own pointer: no cast to check.
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(&value)) return *p;
    std::shared_ptr<RecordModel::Record> record;
    if (const auto* p = std::any_cast<std::shared_ptr<RecordModel::Record>>(&value)) record = *p;
    else if (auto held = HeldRecord<T>(value)) record = held;
    else record = KnownTypes().AsRecord(value);
    if (!record) {
        // A null pointer of a record type is "none", not a cast failure.
        if (value.type() == typeid(std::shared_ptr<T>) || value.type() == typeid(std::shared_ptr<RecordModel::Record>))
            return nullptr;
        throw InvalidCastException("Unable to cast " + DescribeHeld(value) + " to " + RecordModel::TypeNameOf<T>());
    }
    auto typed = std::dynamic_pointer_cast<T>(record);
    if (!typed)
        throw InvalidCastException("Unable to cast " + record->GetRecordType().Name + " to " +
                                   RecordModel::TypeNameOf<T>());
    return typed;
}

template <RecordModel::RecordType T>
void WriteRecordKey(const std::any& value, ProtoWriter& writer) {
    const auto record = RecordOfKey<T>(value);
    if (!record) throw NullReferenceException("A missing " + RecordModel::TypeNameOf<T>() + " cannot be written");
    WriteRecord<T>(*record, writer);
}

template <RecordModel::RecordType T>
std::any ReadRecordKey(const std::any& value, ProtoReader& reader) {
    auto instance = RecordOfKey<T>(value);
    ReadRecord(instance, reader);
    return instance;
}

// Lists and dictionaries with a key of their own: field 1 once per element.
template <class C>
std::shared_ptr<C> ContainerOfKey(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (const auto* p = std::any_cast<std::shared_ptr<C>>(&value)) return *p;
    throw InvalidCastException("Unable to cast " + DescribeHeld(value) + " to " + RecordModel::TypeNameOf<C>());
}

template <class C>
void WriteContainerKey(const std::any& value, ProtoWriter& writer) {
    const auto container = ContainerOfKey<C>(value);
    if (!container) throw NullReferenceException("A missing " + RecordModel::TypeNameOf<C>() + " cannot be written");
    Codec::WriteRootField(writer, 1, container, 0);
}

template <class C>
std::any ReadContainerKey(const std::any& value, ProtoReader& reader) {
    auto container = ContainerOfKey<C>(value);
    bool fresh = false;
    while (uint32_t field = reader.ReadFieldHeader()) {
        if (field == 1) Codec::ReadField(reader, container, 0, fresh);
        else reader.SkipField();
    }
    if (!container) container = std::make_shared<C>();
    return container;
}

// Enumerations: field 1 holds the number.
template <class E>
void WriteEnumKey(const std::any& value, ProtoWriter& writer) {
    if (!value.has_value()) throw NullReferenceException("A missing enumeration value cannot be written");
    const auto* e = std::any_cast<E>(&value);
    if (!e) throw InvalidCastException("Unable to cast " + DescribeHeld(value) + " to " + RecordModel::TypeNameOf<E>());
    Codec::WriteRootField(writer, 1, *e, 0);
}

// The boxed reader: the reader stands at the value of the field whose header
// was read; the given value plays no part beyond its type check.
template <class E>
std::any ReadEnumKey(const std::any& value, ProtoReader& reader) {
    if (value.has_value() && !std::any_cast<E>(&value))
        throw InvalidCastException("Unable to cast " + DescribeHeld(value) + " to " + RecordModel::TypeNameOf<E>());
    return Codec::ReadScalar<E>(reader, 0);
}

// Key-value pairs: field 1 the key, field 2 the value.
template <class K, class V>
void WritePairKey(const std::any& value, ProtoWriter& writer) {
    if (!value.has_value()) throw NullReferenceException("A missing pair cannot be written");
    const auto* pair = std::any_cast<std::pair<K, V>>(&value);
    if (!pair)
        throw InvalidCastException("Unable to cast " + DescribeHeld(value) + " to " +
                                   RecordModel::TypeNameOf<std::pair<K, V>>());
    Codec::WriteRootField(writer, 1, pair->first, 0);
    Codec::WriteRootField(writer, 2, pair->second, 0);
}

template <class K, class V>
std::any ReadPairKey(const std::any& value, ProtoReader& reader) {
    K key{};
    V mapped{};
    if (value.has_value()) {
        const auto* pair = std::any_cast<std::pair<K, V>>(&value);
        if (!pair)
            throw InvalidCastException("Unable to cast " + DescribeHeld(value) + " to " +
                                       RecordModel::TypeNameOf<std::pair<K, V>>());
        key = pair->first;
        mapped = pair->second;
        // Collections are appended to: on a copy, so the given pair stays as it was.
        if constexpr (Codec::IsShared<V>::value) {
            using Held = typename Codec::IsShared<V>::Element;
            if constexpr (!RecordModel::RecordType<Held>) {
                if (mapped) mapped = std::make_shared<Held>(*mapped);
            }
        }
    }
    bool freshKey = false, freshValue = false;
    while (uint32_t field = reader.ReadFieldHeader()) {
        if (field == 1) Codec::ReadField(reader, key, 0, freshKey);
        else if (field == 2) Codec::ReadField(reader, mapped, 0, freshValue);
        else reader.SkipField();
    }
    return std::pair<K, V>(std::move(key), std::move(mapped));
}

template <RecordModel::RecordType T>
const RecordModel::Record* ExactRecord(const std::any& value) {
    const auto* held = std::any_cast<std::shared_ptr<T>>(&value);
    if (!held || !*held || typeid(**held) != typeid(T)) return nullptr;
    return held->get();
}

template <RecordModel::RecordType T>
std::shared_ptr<RecordModel::Record> ToRecord(const std::any& value) {
    return HeldRecord<T>(value);
}

template <class Holder>
bool HolderIsNull(const std::any& value) {
    const auto* held = std::any_cast<Holder>(&value);
    return held && !*held;
}

}  // namespace Dispatch

template <RecordModel::RecordType T>
void AddRecord(KeyRegistry& registry, int key) {
    registry.Add(key, KeyCodec{KeyFamily::Object, typeid(T), &Dispatch::WriteRecordKey<T>, &Dispatch::ReadRecordKey<T>},
                 typeid(std::shared_ptr<T>), &Dispatch::ToRecord<T>);
    registry.AddNullTest(typeid(std::shared_ptr<T>), &Dispatch::HolderIsNull<std::shared_ptr<T>>);
    registry.AddRootRecord(typeid(std::shared_ptr<T>), {key, &Codec::WireTableOf<T>(), &Dispatch::ExactRecord<T>});
}

// A sub-type that answers its base's key and is written by the base's routines.
template <RecordModel::RecordType D>
void AddSubTypeAlias(KeyRegistry& registry, int key) {
    registry.AddAlias(key, typeid(D), typeid(std::shared_ptr<D>), &Dispatch::ToRecord<D>);
    registry.AddNullTest(typeid(std::shared_ptr<D>), &Dispatch::HolderIsNull<std::shared_ptr<D>>);
}

template <class C>
void AddContainer(KeyRegistry& registry, int key) {
    registry.Add(key,
                 KeyCodec{KeyFamily::Object, typeid(C), &Dispatch::WriteContainerKey<C>, &Dispatch::ReadContainerKey<C>},
                 typeid(std::shared_ptr<C>), nullptr);
    registry.AddNullTest(typeid(std::shared_ptr<C>), &Dispatch::HolderIsNull<std::shared_ptr<C>>);
}

template <class E>
void AddEnum(KeyRegistry& registry, int key) {
    registry.Add(key, KeyCodec{KeyFamily::Enumeration, typeid(E), &Dispatch::WriteEnumKey<E>, &Dispatch::ReadEnumKey<E>},
                 typeid(E), nullptr);
}

template <class K, class V>
void AddPair(KeyRegistry& registry, int key) {
    using P = std::pair<K, V>;
    registry.Add(key, KeyCodec{KeyFamily::Pair, typeid(P), &Dispatch::WritePairKey<K, V>, &Dispatch::ReadPairKey<K, V>},
                 typeid(P), nullptr);
}

}  // namespace Zidavo::Client::Wire
