// The error tables as data, the protocol-buffer serializer, and scrambling.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/common/Exceptions.h"
#include "records/envelope/Response.h"
#include "services/serialization/Errors.h"
#include "services/serialization/ObfuscatedStream.h"
#include "services/serialization/ProtobufSerializer.h"

namespace Duvevoze::Common {
namespace {

TEST(ErrorTables, EntriesAsData) {
    size_t count = 0;
    std::set<int32_t> codes;
    for (auto table : Errors::Tables()) {
        for (const auto& entry : table) {
            ++count;
            EXPECT_TRUE(codes.insert(entry->ErrorCode).second) << entry->ErrorCode;
            EXPECT_TRUE(entry->Message.has_value());
            EXPECT_FALSE(entry->StackTrace.has_value());
        }
    }
    EXPECT_EQ(count, 140u);
    EXPECT_EQ(Errors::Tables().size(), 11u);
    EXPECT_EQ(Errors::General::Maintenance()->ErrorCode, -10);
    EXPECT_EQ(static_cast<int>(Errors::General::Maintenance()->StatusCode), 503);
    EXPECT_EQ(Errors::General::SerializationError()->ToString(), "-14: Error serializing data");
    EXPECT_EQ(Errors::Turns::NotYourTurn()->ErrorCode, 6001);
    EXPECT_EQ(Errors::Sessions::GameCenterUnableToVerifyIdentity()->Message,
              Errors::Sessions::GameCenterIdentityInvalid()->Message);
    EXPECT_NE(Errors::Sessions::GameCenterUnableToVerifyIdentity(), Errors::Sessions::GameCenterIdentityInvalid());
    for (const auto& entry : Errors::Autologin::All()) EXPECT_EQ(static_cast<int>(entry->StatusCode), 200);
    EXPECT_EQ(Errors::PvPWagering::OpponentCheater()->ErrorCode, 54118);
    // Entries are made once: the same object every time.
    EXPECT_EQ(Errors::Games::UserHasBlockedYou().get(), Errors::Games::UserHasBlockedYou().get());
}

TEST(ProtobufSerializer, RoundTripAndEdges) {
    ProtobufSerializer serializer(std::make_shared<::Zidavo::Client::Serializers>());
    EXPECT_EQ(serializer.MimeType(), "application/x-protobuf");
    EXPECT_EQ(serializer.ToString(), "[ProtobufSerializer Zidavo.Client.Serializers]");
    try {
        serializer.Serialize(std::any());
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "obj");
    }
    EXPECT_THROW(serializer.Serialize(std::shared_ptr<Response<>>()), ArgumentNullException);
    auto failed = Response<>::Failure(Errors::Turns::NotYourTurn());
    const ByteBuffer bytes = serializer.Serialize(failed);
    auto back = serializer.Deserialize<std::shared_ptr<Response<>>>(bytes);
    ASSERT_NE(back->Error, nullptr);
    EXPECT_EQ(back->Error->ErrorCode, 6001);
    EXPECT_FALSE(back->IsSuccess);
    // An empty body is a default record.
    auto empty = serializer.Deserialize<std::shared_ptr<Response<>>>(ByteBuffer{});
    EXPECT_TRUE(empty->IsSuccess);
    // Only the first `length` bytes are read: 10 00 then garbage.
    const ByteBuffer partial = {0x10, 0x00, 0xFF};
    EXPECT_FALSE(serializer.Deserialize<std::shared_ptr<Response<>>>(partial, 2)->IsSuccess);
    EXPECT_THROW(serializer.Deserialize<std::shared_ptr<Response<>>>(partial), ::Zidavo::Client::Wire::SerializationException);
    std::stringstream stream;
    serializer.Serialize(stream, failed);
    EXPECT_EQ(serializer.Deserialize<std::shared_ptr<Response<>>>(stream)->Error->ErrorCode, 6001);
}

TEST(ObfuscatedStream, ScramblesWritesAndUnscramblesReads) {
    ObfuscatedStream out;
    std::vector<uint8_t> body = {1, 2, 3};
    out.Write(body.data(), body.size(), 0, body.size());
    const auto stored = out.ToArray();
    EXPECT_EQ(stored, body);  // the caller's buffer now holds the scrambled bytes
    EXPECT_NE(stored, (std::vector<uint8_t>{1, 2, 3}));
    std::vector<uint8_t> copy = stored;
    ObfuscatedStream in(copy, 0, copy.size());
    EXPECT_EQ(in.ReadByte(), 1);
    EXPECT_EQ(in.ReadByte(), 2);
    EXPECT_EQ(in.ReadByte(), 3);
    EXPECT_EQ(in.ReadByte(), -1);
    EXPECT_EQ(copy, stored);  // reading leaves the array alone
    std::vector<uint8_t> small(2);
    ObfuscatedStream fixed(small, 0, 2);
    fixed.WriteByte(1);
    fixed.WriteByte(2);
    EXPECT_THROW(fixed.WriteByte(3), std::out_of_range);
    EXPECT_THROW(ObfuscatedStream(small, 1, 2), std::out_of_range);
}

}  // namespace
}  // namespace Duvevoze::Common
