// The MessagePack byte forms of both mappers.

#include <gtest/gtest.h>

#include "records/model/Model.h"
#include "services/serialization/EngineMsgPackSerializer.h"
#include "services/serialization/msgpack/MsgPackSerializer.h"

namespace {

using namespace Talvion::Platform::MessagePack;
using Bytes = std::vector<uint8_t>;

DICE_ENUM(Colour, int32_t, (Red, 1), (Green, 2))

struct Sample {
    RecordModel::Text Name;
    int32_t Count = 0;
    bool Hidden = false;  // not marked: never written
    std::optional<Colour> Tint;
    static constexpr auto MessagePackMembers() {
        return std::tuple{MessagePackMember(2, "Count", &Sample::Count), MessagePackMember(1, "Name", &Sample::Name),
                          MessagePackMember(3, "Tint", &Sample::Tint)};
    }
};

struct Strict {
    RecordModel::Text Name;
    static constexpr auto MessagePackMembers() {
        return std::tuple{MessagePackMember(1, "Name", &Strict::Name, NilImplication::Prohibit)};
    }
};

struct TimedPacket {
    Duvevoze::Common::TimeSpan Span;
    static constexpr auto MessagePackMembers() { return std::tuple{MessagePackMember(1, "Span", &TimedPacket::Span)}; }
};

template <class T>
Bytes Pack(const T& v) {
    return MsgPackSerializer::SerializeObject(v);
}

TEST(MsgPack, IntegerAndValueForms) {
    EXPECT_EQ(Pack(int32_t{0}), Bytes({0x00}));
    EXPECT_EQ(Pack(int32_t{127}), Bytes({0x7F}));
    EXPECT_EQ(Pack(int32_t{200}), Bytes({0xCC, 0xC8}));
    EXPECT_EQ(Pack(int32_t{-1}), Bytes({0xD0, 0xFF}));
    EXPECT_EQ(Pack(int32_t{300}), Bytes({0xD1, 0x01, 0x2C}));
    EXPECT_EQ(Pack(int32_t{-200}), Bytes({0xD1, 0xFF, 0x38}));
    EXPECT_EQ(Pack(int32_t{40000}), Bytes({0xCD, 0x9C, 0x40}));
    EXPECT_EQ(Pack(int32_t{70000}), Bytes({0xD2, 0x00, 0x01, 0x11, 0x70}));
    EXPECT_EQ(Pack(int64_t{3000000000}), Bytes({0xCE, 0xB2, 0xD0, 0x5E, 0x00}));
    EXPECT_EQ(Pack(int64_t{-3000000000}), Bytes({0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0x4D, 0x2F, 0xA2, 0x00}));
    EXPECT_EQ(Pack(uint8_t{5}), Bytes({0xCC, 0x05}));
    EXPECT_EQ(Pack(int8_t{5}), Bytes({0xD0, 0x05}));
    EXPECT_EQ(Pack(uint64_t{5000000000}), Bytes({0xCF, 0, 0, 0, 0x01, 0x2A, 0x05, 0xF2, 0x00}));
    EXPECT_EQ(Pack(true), Bytes({0xC3}));
    EXPECT_EQ(Pack(std::string()), Bytes({0xA0}));
    const Bytes text = Pack(std::string(40, 'a'));
    EXPECT_EQ(Bytes(text.begin(), text.begin() + 2), Bytes({0xD9, 40}));
    EXPECT_EQ(Pack(Colour::Green), Bytes({0xA5, 'G', 'r', 'e', 'e', 'n'}));
    EXPECT_EQ(Pack(static_cast<Colour>(9)), Bytes({0xA0}));
    EXPECT_EQ(RecordModel::EnumTypeName<Colour>(), "Colour");
    EXPECT_EQ(Pack(RecordModel::Text()), Bytes({0xC0}));
    EXPECT_EQ(Pack(1.5f), Bytes({0xCA, 0x3F, 0xC0, 0x00, 0x00}));
    EXPECT_EQ(Pack(Duvevoze::Common::DateTime(1970, 1, 1, 0, 0, 1, 0, Duvevoze::Common::DateTimeKind::Utc)),
              Bytes({0xD1, 0x03, 0xE8}));
}

TEST(MsgPack, ObjectsAsArraysInIdOrder) {
    Sample s;
    s.Name = "n";
    s.Count = 2;
    s.Hidden = true;
    s.Tint = Colour::Red;
    const Bytes bytes = Pack(s);
    EXPECT_EQ(bytes, Bytes({0x93, 0xA1, 'n', 0x02, 0xA3, 'R', 'e', 'd'}));
    const auto back = MsgPackSerializer::Deserialize<Sample>(bytes);
    EXPECT_EQ(back.Name, "n");
    EXPECT_EQ(back.Count, 2);
    EXPECT_EQ(back.Tint, Colour::Red);
    EXPECT_FALSE(back.Hidden);
    // Nil under MemberDefault is the default; under Prohibit it fails.
    EXPECT_EQ(MsgPackSerializer::Deserialize<Sample>(Bytes({0x93, 0xC0, 0xC0, 0xC0})).Count, 0);
    EXPECT_THROW(MsgPackSerializer::Deserialize<Strict>(Bytes({0x91, 0xC0})), MsgPackException);
    // The count is not used: too few elements fail at the end of the data.
    EXPECT_THROW(MsgPackSerializer::Deserialize<Sample>(Bytes({0x91, 0xA1, 'n'})), MsgPackException);
    try {
        MsgPackSerializer::Deserialize<Sample>(Bytes({0x81}));
        FAIL();
    } catch (const MsgPackException& e) {
        EXPECT_EQ(std::string(e.what()), "The serialized array format isn't valid for header [129]");
    }
    // A count far beyond the data never allocates for it.
    EXPECT_THROW(MsgPackSerializer::Deserialize<std::vector<int32_t>>(Bytes({0xDD, 0xFF, 0xFF, 0xFF, 0xFF})),
                 MsgPackException);
}

TEST(MsgPack, PackLiteDifferences) {
    uint8_t buffer[8] = {};
    TimedPacket p;
    p.Span = Duvevoze::Common::TimeSpan::FromSeconds(1);
    EXPECT_EQ(talvion::packlite::MsgPackSerializer::SerializeObject(p, buffer, sizeof buffer, 2), 6);
    EXPECT_EQ(Bytes(buffer + 2, buffer + 6), Bytes({0x91, 0xD1, 0x03, 0xE8}));
    TimedPacket back;
    EXPECT_EQ(talvion::packlite::MsgPackSerializer::DeserializeObject(back, buffer, sizeof buffer, 2), 6);
    EXPECT_EQ(back.Span, p.Span);
    EXPECT_THROW(talvion::packlite::MsgPackSerializer::SerializeObject(p, buffer, sizeof buffer, 6), MsgPackException);
    EXPECT_THROW(Pack(p), MsgPackException);  // the platform copy has no time-span form
    try {
        talvion::packlite::MsgPackSerializer::SerializeObject(Duvevoze::Common::Decimal(1), buffer, sizeof buffer, 0);
        FAIL();
    } catch (const MsgPackException& e) {
        EXPECT_EQ(std::string(e.what()), "The Decimal Type isn't supported");
    }
}

TEST(MsgPack, EngineSerializer) {
    Duvevoze::Common::EngineMsgPackSerializer serializer;
    Duvevoze::Common::EngineMsgPackSerializer::Register<Sample>();
    EXPECT_EQ(serializer.MimeType(), "application/x-msgpack");
    Sample s;
    s.Count = 200;
    const auto bytes = serializer.Serialize(s);
    EXPECT_EQ(bytes, Bytes({0x93, 0xC0, 0xCC, 0xC8, 0xC0}));
    EXPECT_EQ(serializer.Deserialize<Sample>(bytes).Count, 200);
}

}  // namespace
