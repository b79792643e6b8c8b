#pragma once
// Byte tables for the game's records through the model's dispatch (the
// registered routines, by key): each row's record is written and compared
// with bytes worked out by hand from the layouts, then those bytes are read
// back and written again, which must give the same bytes.
//
//   CheckGolden({
//       Golden<Roll>("default", [](Roll&) {}, "08 00 10 00"),
//   });

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "tests/wire/WireTestRecords.h"
#include "wire/model/Serializers.h"

namespace WireTest {

// Raw bytes (as the writer gives them) for the readers.
inline ByteVector Raw(const std::string& bytes) { return ByteVector(bytes.begin(), bytes.end()); }

inline std::string RootWrite(const std::any& object) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(object, writer);
    return writer.Release();
}

template <class T>
std::string RootWrite(const T& record) {
    return RootWrite(std::any(std::make_shared<T>(record)));
}

// Reads a root message of T through its key; `into` is merged into when given.
template <class T>
Ptr<T> RootRead(const ByteVector& bytes, Ptr<T> into = nullptr) {
    const Zidavo::Client::Serializers model;
    Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
    const int key = model.GetKey<T>();
    EXPECT_GE(key, 0) << "no key for " << RecordModel::TypeNameOf<T>();
    std::any given;
    if (into) given = into;
    return std::any_cast<Ptr<T>>(model.Deserialize(key, given, reader));
}

template <class T>
Ptr<T> RootRead(const std::string& hex, Ptr<T> into = nullptr) {
    return RootRead<T>(Hex(hex), std::move(into));
}

struct GoldenRow {
    std::string Name;
    std::function<std::string()> Write;
    std::function<std::string(const ByteVector&)> ReadAndRewrite;
    std::string Bytes;
};

template <class T>
GoldenRow Golden(std::string name, std::function<void(T&)> fill, std::string hex) {
    return GoldenRow{std::move(name),
                     [fill] {
                         T record;
                         fill(record);
                         return RootWrite(record);
                     },
                     [](const ByteVector& bytes) { return RootWrite(std::any(RootRead<T>(bytes))); }, std::move(hex)};
}

inline void CheckGolden(const std::vector<GoldenRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ToHex(row.Write()), row.Bytes);
        EXPECT_EQ(ToHex(row.ReadAndRewrite(Hex(row.Bytes))), row.Bytes);
    }
}

template <class T>
Ptr<T> Made(std::function<void(T&)> fill) {
    auto record = std::make_shared<T>();
    fill(*record);
    return record;
}

}  // namespace WireTest
