#pragma once
// The MessagePack object mapper shared by the platform copy
// (Talvion::Platform::MessagePack) and the pack-lite copy
// (talvion::packlite). An object type lists its marked properties once:
//
//   struct DeviceRegistration {
//       Text DeviceId;
//       int32_t Version = 0;
//       static constexpr auto MessagePackMembers() {
//           return std::tuple{
//               MessagePackMember(2, "Version", &DeviceRegistration::Version),
//               MessagePackMember(1, "DeviceId", &DeviceRegistration::DeviceId, NilImplication::Prohibit),
//           };
//       }
//   };
//
// In Array mode (the only one in use) an object is an array of its members
// in ascending Id; unlisted members are not written. The byte forms are this
// system's own (no negative fixint: -1 is D0 FF; an 8-bit unsigned is always
// CC xx), so the writer picks each format itself and msgpack-cxx's packer
// emits it. The reader is a streaming one: an object's array count is read
// and not used (its members are read one after the other), and no count
// from the data allocates more than the data can hold.
//
// The member list is the layout: fixed at compile time, it needs no cache
// and no lock, and dates stay in UTC both ways. [dc:msgpack-member-lists]

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include <msgpack.hpp>

#include "core/values/DateTime.h"
#include "core/values/Decimal.h"
#include "core/values/TimeSpan.h"
#include "records/model/Enum.h"
#include "records/model/Types.h"
#include "services/serialization/msgpack/InsertionOrderedMap.h"

namespace Talvion::Platform::MessagePack {

enum class SerializationMethod { Array = 0, Map = 1 };
enum class NilImplication { MemberDefault = 0, Null = 1, Prohibit = 2 };

namespace MsgPackConstants {
inline constexpr uint8_t Nil = 0xC0, False = 0xC2, True = 0xC3, Float32 = 0xCA, Float64 = 0xCB;
inline constexpr uint8_t UInt8 = 0xCC, UInt16 = 0xCD, UInt32 = 0xCE, UInt64 = 0xCF;
inline constexpr uint8_t Int8 = 0xD0, Int16 = 0xD1, Int32 = 0xD2, Int64 = 0xD3;
inline constexpr uint8_t Str8 = 0xD9, Str16 = 0xDA, Str32 = 0xDB, Array16 = 0xDC, Array32 = 0xDD;
inline constexpr uint8_t Map16 = 0xDE, Map32 = 0xDF, FixMap = 0x80, FixArray = 0x90, FixStr = 0xA0;
}  // namespace MsgPackConstants

class MsgPackException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Owner, class Value>
struct MemberMark {
    int Id;
    std::string_view Name;
    Value Owner::*Member;
    NilImplication Nil;
};

template <class Owner, class Value>
constexpr MemberMark<Owner, Value> MessagePackMember(int id, std::string_view name, Value Owner::*member,
                                                     NilImplication nil = NilImplication::MemberDefault) {
    return {id, name, member, nil};
}

template <class T>
concept MsgPackObject = requires { T::MessagePackMembers(); };

// The differences between the two copies.
struct MapperOptions {
    bool TimeSpanAsMilliseconds = false;  // pack-lite writes and reads time spans
    bool RefuseDecimals = false;          // pack-lite refuses decimals on write
    bool RawArraysOnRead = false;         // pack-lite reads raw arrays
};

namespace Detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsVector<RecordModel::ListOf<T>> : std::true_type { using Element = T; };
template <class T> struct IsVector<RecordModel::ArrayOf<T>> : std::true_type { using Element = T; static constexpr bool Raw = true; };
template <class T> struct IsMap : std::false_type {};
template <class K, class V> struct IsMap<std::map<K, V>> : std::true_type { using Key = K; using Value = V; };
template <class K, class V> struct IsMap<RecordModel::MapOf<K, V>> : std::true_type { using Key = K; using Value = V; };
template <class K, class V> struct IsMap<InsertionOrderedMap<K, V>> : std::true_type { using Key = K; using Value = V; };
template <class T> struct IsVariant : std::false_type {};
template <class... T> struct IsVariant<std::variant<T...>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Element = T; };

template <class T>
constexpr bool IsRawArray() {
    if constexpr (requires { IsVector<T>::Raw; }) return true;
    else return false;
}

// Member indices in ascending Id.
template <class T>
constexpr auto MembersInOrder() {
    constexpr auto members = T::MessagePackMembers();
    constexpr size_t n = std::tuple_size_v<decltype(members)>;
    std::array<std::pair<int, size_t>, n> order{};
    size_t i = 0;
    std::apply([&](const auto&... m) { ((order[i] = {m.Id, i}, ++i), ...); }, members);
    std::sort(order.begin(), order.end());
    std::array<size_t, n> indices{};
    for (size_t k = 0; k < n; ++k) indices[k] = order[k].second;
    return indices;
}

template <size_t I, class T, class F>
void VisitMember(const T&, F&& f) {
    f(std::get<I>(T::MessagePackMembers()));
}

}  // namespace Detail

// ---- writing ----------------------------------------------------------------

class Writer {
public:
    explicit Writer(MapperOptions options, SerializationMethod method = SerializationMethod::Array)
        : _options(options), _method(method), _packer(_buffer) {}

    template <class T>
    void Write(const T& value);

    std::vector<uint8_t> Bytes() const {
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(_buffer.data()),
                                    reinterpret_cast<const uint8_t*>(_buffer.data()) + _buffer.size());
    }

private:
    void Raw(uint8_t byte) {
        const char c = static_cast<char>(byte);
        _buffer.write(&c, 1);
    }
    void WriteSigned(int64_t v, bool is64) {
        if (v >= 0 && v <= 127) Raw(static_cast<uint8_t>(v));
        else if (v >= 128 && v <= 255) _packer.pack_fix_uint8(static_cast<uint8_t>(v));
        else if (v >= -128 && v <= -1) _packer.pack_fix_int8(static_cast<int8_t>(v));
        else if ((v >= -32768 && v <= -129) || (v >= 256 && v <= 32767)) _packer.pack_fix_int16(static_cast<int16_t>(v));
        else if (v >= 32768 && v <= 65535) _packer.pack_fix_uint16(static_cast<uint16_t>(v));
        else if (v >= INT32_MIN && v <= INT32_MAX) _packer.pack_fix_int32(static_cast<int32_t>(v));
        else if (is64 && v >= 2147483648LL && v <= 4294967295LL) _packer.pack_fix_uint32(static_cast<uint32_t>(v));
        else _packer.pack_fix_int64(v);
    }
    void WriteUnsigned(uint64_t v) {
        if (v <= 127) Raw(static_cast<uint8_t>(v));
        else if (v <= 255) _packer.pack_fix_uint8(static_cast<uint8_t>(v));
        else if (v <= 65535) _packer.pack_fix_uint16(static_cast<uint16_t>(v));
        else if (v <= 4294967295ULL) _packer.pack_fix_uint32(static_cast<uint32_t>(v));
        else _packer.pack_fix_uint64(v);
    }
    void WriteText(std::string_view text) {
        _packer.pack_str(static_cast<uint32_t>(text.size()));
        _packer.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
    }

    MapperOptions _options;
    SerializationMethod _method;
    msgpack::sbuffer _buffer;
    msgpack::packer<msgpack::sbuffer> _packer;
};

template <class T>
void Writer::Write(const T& value) {
    using Duvevoze::Common::DateTime;
    if constexpr (std::is_same_v<T, bool>) {
        value ? _packer.pack_true() : _packer.pack_false();
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        _packer.pack_fix_uint8(value);
    } else if constexpr (std::is_same_v<T, int8_t>) {
        _packer.pack_fix_int8(value);
    } else if constexpr (std::is_same_v<T, int16_t>) {
        if (value >= 0 && value <= 127) Raw(static_cast<uint8_t>(value));
        else if (value >= 128 && value <= 255) _packer.pack_fix_uint8(static_cast<uint8_t>(value));
        else if (value >= -128 && value <= -1) _packer.pack_fix_int8(static_cast<int8_t>(value));
        else _packer.pack_fix_int16(value);
    } else if constexpr (std::is_same_v<T, uint16_t> || std::is_same_v<T, char16_t>) {
        WriteUnsigned(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        WriteSigned(value, false);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        WriteSigned(value, true);
    } else if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, uint64_t>) {
        WriteUnsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        _packer.pack_float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        _packer.pack_double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteText(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // Milliseconds from the epoch; the headless client keeps every date
        // in UTC, so the kind converts nothing.
        WriteSigned((value.Ticks() - DateTime::UnixEpochTicks) / Duvevoze::Common::TimeSpan::TicksPerMillisecond, true);
    } else if constexpr (std::is_same_v<T, Duvevoze::Common::TimeSpan>) {
        if (!_options.TimeSpanAsMilliseconds) throw MsgPackException("Time spans have no MessagePack form");
        WriteSigned(value.Ticks() / Duvevoze::Common::TimeSpan::TicksPerMillisecond, true);
    } else if constexpr (std::is_same_v<T, Duvevoze::Common::Decimal>) {
        if (_options.RefuseDecimals) throw MsgPackException("The Decimal Type isn't supported");
        throw MsgPackException("Decimals have no MessagePack form");
    } else if constexpr (std::is_enum_v<T>) {
        // The member's name; an undefined value has none and is the empty text.
        if constexpr (RecordModel::DiceEnum<T>) WriteText(RecordModel::EnumName(value).value_or(""));
        else WriteText("");
    } else if constexpr (std::is_same_v<T, std::monostate>) {
        _packer.pack_nil();
    } else if constexpr (Detail::IsVariant<T>::value) {
        // A dynamically typed value: written in the form of the type it holds.
        std::visit([&](const auto& held) { Write(held); }, value);
    } else if constexpr (requires { value.MessagePackText(); }) {
        // A value that stands for a text (an enumeration's name).
        WriteText(value.MessagePackText());
    } else if constexpr (RecordModel::IsOptional<T>::value) {
        if (value) Write(*value);
        else _packer.pack_nil();
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        if (value) Write(*value);
        else _packer.pack_nil();
    } else if constexpr (Detail::IsVector<T>::value) {
        _packer.pack_array(static_cast<uint32_t>(value.size()));
        for (const auto& e : value) Write(e);
    } else if constexpr (Detail::IsMap<T>::value) {
        _packer.pack_map(static_cast<uint32_t>(value.size()));
        for (const auto& entry : value) {
            Write(entry.first);
            Write(entry.second);
        }
    } else if constexpr (MsgPackObject<T>) {
        constexpr auto order = Detail::MembersInOrder<T>();
        constexpr auto members = T::MessagePackMembers();
        if (_method == SerializationMethod::Array) _packer.pack_array(static_cast<uint32_t>(order.size()));
        else _packer.pack_map(static_cast<uint32_t>(order.size()));
        [&]<size_t... K>(std::index_sequence<K...>) {
            auto one = [&](const auto& m) {
                if (_method == SerializationMethod::Map) WriteText(m.Name);
                Write(value.*(m.Member));
            };
            (void)one;
            (one(std::get<order[K]>(members)), ...);
        }(std::make_index_sequence<order.size()>{});
    } else {
        static_assert(sizeof(T) == 0, "no MessagePack form for this type");
    }
}

// ---- reading ----------------------------------------------------------------

class Reader {
public:
    Reader(const uint8_t* data, size_t size, MapperOptions options,
           SerializationMethod method = SerializationMethod::Array)
        : _data(data), _size(size), _options(options), _method(method) {}

    template <class T>
    void Read(T& into);

    size_t Position() const { return _position; }

    static constexpr int MaxDepth = 64;

private:
    [[noreturn]] void Fail(const std::string& what) const { throw MsgPackException(what); }
    uint8_t Byte() {
        if (_position >= _size) Fail("The data ended inside a value");
        return _data[_position++];
    }
    uint8_t Peek() const {
        if (_position >= _size) Fail("The data ended inside a value");
        return _data[_position];
    }
    uint64_t BigEndian(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | Byte();
        return v;
    }
    // A count from the data: never more items than bytes left.
    size_t Count(uint64_t count, size_t minItemSize) {
        if (count > (_size - _position) / minItemSize) Fail("A count runs past the end of the data");
        return static_cast<size_t>(count);
    }
    bool TryNil() {
        if (Peek() == MsgPackConstants::Nil) {
            ++_position;
            return true;
        }
        return false;
    }

    // Any integer format, as a signed or unsigned 64-bit value.
    struct Integer {
        bool Negative;
        uint64_t Magnitude;  // the two's complement bits when negative
    };
    Integer ReadInteger();
    template <class N>
    N ReadNumber();
    std::string ReadText();
    size_t ReadArrayHeader();
    size_t ReadMapHeader();

    template <class T>
    void ReadObject(T& into);

    const uint8_t* _data;
    size_t _size;
    size_t _position = 0;
    MapperOptions _options;
    SerializationMethod _method;
    int _depth = 0;
};

inline Reader::Integer Reader::ReadInteger() {
    const uint8_t h = Byte();
    if (h <= 0x7F) return {false, h};
    if (h >= 0xE0) return {true, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(h)))};
    switch (h) {
        case MsgPackConstants::UInt8: return {false, BigEndian(1)};
        case MsgPackConstants::UInt16: return {false, BigEndian(2)};
        case MsgPackConstants::UInt32: return {false, BigEndian(4)};
        case MsgPackConstants::UInt64: return {false, BigEndian(8)};
        case MsgPackConstants::Int8: {
            const auto v = static_cast<int8_t>(BigEndian(1));
            return {v < 0, static_cast<uint64_t>(static_cast<int64_t>(v))};
        }
        case MsgPackConstants::Int16: {
            const auto v = static_cast<int16_t>(BigEndian(2));
            return {v < 0, static_cast<uint64_t>(static_cast<int64_t>(v))};
        }
        case MsgPackConstants::Int32: {
            const auto v = static_cast<int32_t>(BigEndian(4));
            return {v < 0, static_cast<uint64_t>(static_cast<int64_t>(v))};
        }
        case MsgPackConstants::Int64: {
            const auto v = static_cast<int64_t>(BigEndian(8));
            return {v < 0, static_cast<uint64_t>(v)};
        }
        default: Fail("Expected an integer, found header " + std::to_string(h));
    }
}

template <class N>
N Reader::ReadNumber() {
    const uint8_t h = Peek();
    if constexpr (std::is_floating_point_v<N>) {
        if (h == MsgPackConstants::Float32) {
            ++_position;
            const auto bits = static_cast<uint32_t>(BigEndian(4));
            float f;
            std::memcpy(&f, &bits, 4);
            return static_cast<N>(f);
        }
        if (h == MsgPackConstants::Float64) {
            ++_position;
            const uint64_t bits = BigEndian(8);
            double d;
            std::memcpy(&d, &bits, 8);
            return static_cast<N>(d);
        }
    }
    const Integer i = ReadInteger();
    if constexpr (std::is_floating_point_v<N>) {
        return i.Negative ? static_cast<N>(static_cast<int64_t>(i.Magnitude)) : static_cast<N>(i.Magnitude);
    } else {
        // Out of the wanted type's range fails, as a checked conversion would.
        if (i.Negative) {
            const auto v = static_cast<int64_t>(i.Magnitude);
            if constexpr (std::is_unsigned_v<N>) Fail("A negative number cannot be unsigned");
            else if (v < static_cast<int64_t>(std::numeric_limits<N>::min())) Fail("Number out of range");
            return static_cast<N>(v);
        }
        if (i.Magnitude > static_cast<uint64_t>(std::numeric_limits<N>::max())) Fail("Number out of range");
        return static_cast<N>(i.Magnitude);
    }
}

inline std::string Reader::ReadText() {
    const uint8_t h = Byte();
    uint64_t length;
    if (h >= MsgPackConstants::FixStr && h <= 0xBF) length = h - MsgPackConstants::FixStr;
    else if (h == MsgPackConstants::Str8) length = BigEndian(1);
    else if (h == MsgPackConstants::Str16) length = BigEndian(2);
    else if (h == MsgPackConstants::Str32) length = BigEndian(4);
    else Fail("Expected a text, found header " + std::to_string(h));
    const size_t n = Count(length, 1);
    std::string text(reinterpret_cast<const char*>(_data + _position), n);
    _position += n;
    return text;
}

inline size_t Reader::ReadArrayHeader() {
    const uint8_t h = Byte();
    if (h >= MsgPackConstants::FixArray && h <= 0x9F) return h - MsgPackConstants::FixArray;
    if (h == MsgPackConstants::Array16) return static_cast<size_t>(BigEndian(2));
    if (h == MsgPackConstants::Array32) return static_cast<size_t>(BigEndian(4));
    Fail("The serialized array format isn't valid for header [" + std::to_string(h) + "]");
}

inline size_t Reader::ReadMapHeader() {
    const uint8_t h = Byte();
    if (h >= MsgPackConstants::FixMap && h <= 0x8F) return h - MsgPackConstants::FixMap;
    if (h == MsgPackConstants::Map16) return static_cast<size_t>(BigEndian(2));
    if (h == MsgPackConstants::Map32) return static_cast<size_t>(BigEndian(4));
    Fail("The serialized map format isn't valid");
}

template <class T>
void Reader::ReadObject(T& into) {
    constexpr auto order = Detail::MembersInOrder<T>();
    constexpr auto members = T::MessagePackMembers();
    auto readMember = [&](const auto& m) {
        using V = std::remove_cvref_t<decltype(into.*(m.Member))>;
        if (Peek() == MsgPackConstants::Nil) {
            ++_position;
            if (m.Nil == NilImplication::Prohibit) Fail("Null value encountered but is prohibited");
            into.*(m.Member) = V{};  // none, or the value type's default
            return;
        }
        Read(into.*(m.Member));
    };
    if (_method == SerializationMethod::Array) {
        (void)ReadArrayHeader();  // the count is not compared with the layout
        [&]<size_t... K>(std::index_sequence<K...>) {
            (readMember(std::get<order[K]>(members)), ...);
        }(std::make_index_sequence<order.size()>{});
    } else {
        const size_t n = Count(ReadMapHeader(), 2);
        for (size_t i = 0; i < n; ++i) {
            const std::string name = ReadText();
            bool matched = false;
            std::apply([&](const auto&... m) { ((!matched && m.Name == name ? (readMember(m), matched = true) : false), ...); },
                       members);
            if (!matched) Fail("No property named " + name);
        }
    }
}

template <class T>
void Reader::Read(T& into) {
    using Duvevoze::Common::DateTime;
    if (++_depth > MaxDepth) Fail("Values are nested too deeply");
    struct DepthGuard {
        int& Depth;
        ~DepthGuard() { --Depth; }
    } guard{_depth};
    if constexpr (std::is_same_v<T, bool>) {
        const uint8_t h = Byte();
        if (h == MsgPackConstants::True) into = true;
        else if (h == MsgPackConstants::False) into = false;
        else Fail("Expected a boolean");
    } else if constexpr (std::is_arithmetic_v<T>) {
        into = ReadNumber<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        into = ReadText();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto ms = ReadNumber<int64_t>();
        int64_t ticks;
        if (__builtin_mul_overflow(ms, Duvevoze::Common::TimeSpan::TicksPerMillisecond, &ticks) ||
            __builtin_add_overflow(ticks, DateTime::UnixEpochTicks, &ticks) || ticks < 0 || ticks > DateTime::MaxTicks)
            Fail("Date out of range");
        into = DateTime(ticks, Duvevoze::Common::DateTimeKind::Utc);
    } else if constexpr (std::is_same_v<T, Duvevoze::Common::TimeSpan>) {
        if (!_options.TimeSpanAsMilliseconds) Fail("Time spans have no MessagePack form");
        const auto ms = ReadNumber<int64_t>();
        int64_t ticks;
        if (__builtin_mul_overflow(ms, Duvevoze::Common::TimeSpan::TicksPerMillisecond, &ticks)) Fail("Time span out of range");
        into = Duvevoze::Common::TimeSpan(ticks);
    } else if constexpr (std::is_enum_v<T>) {
        const std::string name = ReadText();
        std::optional<T> value;
        if constexpr (RecordModel::DiceEnum<T>) {
            for (const auto& e : RecordModel::EnumEntries<T>())
                if (e.Name == name) value = e.Value;
        }
        if (!value) Fail("No enumeration member named " + name);
        into = *value;
    } else if constexpr (RecordModel::IsOptional<T>::value) {
        if (TryNil()) {
            into.reset();
        } else {
            typename T::value_type v{};
            Read(v);
            into = std::move(v);
        }
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        using E = typename Detail::IsSharedPtr<T>::Element;
        if (TryNil()) {
            into = nullptr;
        } else {
            if constexpr (std::is_default_constructible_v<E> && !std::is_abstract_v<E>) {
                if (!into) into = std::make_shared<E>();
                Read(*into);
            } else {
                Fail("Can't deserialize Type [" + RecordModel::TypeNameOf<E>() + "] because it has no default constructor");
            }
        }
    } else if constexpr (Detail::IsVector<T>::value) {
        if (Detail::IsRawArray<T>() && !_options.RawArraysOnRead) Fail("Raw arrays are not supported by pack-lite");
        const size_t n = Count(ReadArrayHeader(), 1);
        into.clear();
        into.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            typename Detail::IsVector<T>::Element e{};
            Read(e);
            into.push_back(std::move(e));
        }
    } else if constexpr (Detail::IsMap<T>::value) {
        const size_t n = Count(ReadMapHeader(), 2);
        into.clear();
        for (size_t i = 0; i < n; ++i) {
            typename Detail::IsMap<T>::Key k{};
            typename Detail::IsMap<T>::Value v{};
            Read(k);
            Read(v);
            into.insert_or_assign(std::move(k), std::move(v));
        }
    } else if constexpr (MsgPackObject<T>) {
        ReadObject(into);
    } else {
        static_assert(sizeof(T) == 0, "no MessagePack form for this type");
    }
}

}  // namespace Talvion::Platform::MessagePack
