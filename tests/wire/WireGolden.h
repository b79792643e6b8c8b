#pragma once
// Golden rows over the game's records: bytes given as hex, each row written,
// read back and written again; roots through the model's dispatch by key.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <typeindex>

#include "core/values/DateTime.h"
#include "tests/wire/WireTestRecords.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

namespace WireTest {

// `record` writes exactly `hex`; those bytes read into a new record write the
// same bytes again. Returns the record read back.
template <class T>
Ptr<T> ExpectGolden(const T& record, const std::string& hex) {
    EXPECT_EQ(ToHex(Encode(record)), hex);
    auto back = Decode<T>(Hex(hex));
    EXPECT_NE(back, nullptr);
    if (back) {
        EXPECT_EQ(ToHex(Encode(*back)), hex);
    }
    return back;
}

inline std::string EncodeRoot(const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(value, writer);
    return writer.Release();
}

template <class Holder>
Holder DecodeRoot(const std::string& hex) {
    const ByteVector bytes = Hex(hex);
    return std::any_cast<Holder>(Zidavo::Client::Serializers().ReadRoot(typeid(Holder), bytes.data(), bytes.size()));
}

// The Unix epoch, `ticksAfter` later: the dates of the golden rows.
inline Duvevoze::Common::DateTime Epoch(int64_t ticksAfter = 0) {
    return Duvevoze::Common::DateTime(Duvevoze::Common::DateTime::UnixEpochTicks + ticksAfter);
}

}  // namespace WireTest
