// A signed-in guest changes the profile picture against the account fake
// over the loopback server (what the developer server runs): the upload's
// bytes go out as the picture body, the reply carries the new picture's
// addresses, the profile names them, and the server goes on serving.
#include "tests/services/NetTestSupport.h"

#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "devserver/AccountServerFake.h"
#include "devserver/ProtoBytes.h"

namespace {

using namespace ServicesTests;
using Duvevoze::Common::CommonServiceFactory;
namespace Common = ::Duvevoze::Common;

// Adds to the loopback fixture the account fake, the real codec and an Upload helper that exposes
// the reply envelope, which the user service's own picture call does not pass to its callback.
class PictureUploadLoopbackTest : public LoopbackTest {
protected:
    Dice::Testing::AccountServerFake accounts{server};
    bool persistence = LocalStorage::IsFilePersistenceEnabled;

    void SetUp() override {
        LoopbackTest::SetUp();
        // Must follow the base SetUp, whose test encoder would refuse the picture record.
        SetRecordEncoderForTests(nullptr);
        NetworkService::DefaultQueryString =
            std::make_shared<const std::string>("c_app_data_id=install-1&c_device=linux");
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        CommonServiceFactory::Unregister<UserService>();
    }
    void TearDown() override {
        // Stopped first, so the fake's handlers no longer run while the client side is taken
        // apart. The base TearDown calls Stop again, so a repeated call has to be harmless.
        server.Stop();
        CommonServiceFactory::Unregister<UserService>();
        LoopbackTest::TearDown();
        CommonServiceFactory::Unregister<Common::ISerializer>();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = persistence;
    }

    // The picture request itself, to see the reply's data.
    std::shared_ptr<Common::Response<Common::UserPicture>> Upload(std::vector<std::uint8_t> bytes, ErrorPtr& error) {
        // Sends one upload and steps frames until it is answered and nothing is in progress. The
        // callback writes to this function's locals, so it must have run before the return. The
        // caller's error is overwritten, with null on success.
        auto upload = std::make_shared<Common::ImageUpload>();
        upload->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(bytes.begin(), bytes.end());
        int calls = 0;
        std::shared_ptr<Common::Response<Common::UserPicture>> reply;
        NetworkService::QueueNetworkRequest(NetworkRequestFactory::UpdatePicture(
            upload, [&](const ErrorPtr& e, const auto& envelope) {
                ++calls;
                error = e;
                reply = envelope;
            }));
        // EXPECT rather than ASSERT, because a fatal check returns without a value and does not
        // compile in a function that has a result.
        EXPECT_TRUE(Pump([&] { return calls > 0 && Idle(); }));
        EXPECT_EQ(calls, 1);
        return reply;
    }
};

TEST_F(PictureUploadLoopbackTest, AGuestsUploadIsAnsweredWithTheNewPictureAndServingGoesOn) {
    auto& users = UserService::Instance();
    int calls = 0;
    ErrorPtr error;
    users.Create([&](const ErrorPtr& e) {
        ++calls;
        error = e;
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_EQ(error, nullptr) << error->ToString();
    ASSERT_TRUE(users.User()->IsGuest);
    // The fake builds picture addresses from the user's id, so it is kept for the expected values
    // below.
    const std::string id = std::to_string(users.User()->Id);

    // Through the user service: the JPEG's bytes as field 1, a reply that reads.
    users.UpdatePicture({0xFF, 0xD8, 0xFF, 0xD9}, [&](const ErrorPtr& e) {
        ++calls;
        error = e;
    });
    // Idle is part of the condition so that the request count below is taken when nothing more is
    // on its way.
    ASSERT_TRUE(Pump([&] { return calls > 1 && Idle(); }));
    EXPECT_EQ(error, nullptr) << error->ToString();
    const auto sent = server.RequestsTo("me/picture");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "PUT");
    // The expected body is one length-delimited protobuf field: tag 0A (field 1, wire type 2),
    // length 04, then the four bytes.
    EXPECT_EQ(sent[0].PlainBody, Dice::Testing::ProtoWriter().Bytes(1, {0xFF, 0xD8, 0xFF, 0xD9}).Data());

    // The next upload gets addresses of its own.
    const auto second = Upload({1, 2, 3}, error);
    EXPECT_EQ(error, nullptr);
    ASSERT_TRUE(second && second->Data);
    // The last number counts this user's uploads. The one through the user service was the first,
    // so for id 7 the path ends in pictures/7/2/.
    const std::string base = "http://127.0.0.1/pictures/" + id + "/2/";
    EXPECT_EQ(second->Data->Small, base + "small.jpg");
    EXPECT_EQ(second->Data->Medium, base + "medium.jpg");
    EXPECT_EQ(second->Data->Large, base + "large.jpg");
    EXPECT_EQ(second->Data->XLarge, base + "xlarge.jpg");
    EXPECT_EQ(second->Data->XXLarge, base + "xxlarge.jpg");

    // An upload without a picture is refused; the server still answers after it.
    Upload({}, error);
    // The upload before left error null, so a value here comes from the empty one.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorCode, -14);
    Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory f;
    std::shared_ptr<Common::Response<Common::UserGetResponse>> profile;
    NetworkService::QueueNetworkRequest(f.LoadProfileSettings([&](const ErrorPtr& e, const auto& envelope) {
        error = e;
        profile = envelope;
    }));
    // Waits for the envelope, not for a call count: an answer without one would run into the limit
    // and fail here, before profile is dereferenced.
    ASSERT_TRUE(Pump([&] { return profile && Idle(); }));
    EXPECT_EQ(error, nullptr);
    ASSERT_NE(profile->Data, nullptr);
    // Still the addresses of upload 2, so the refused upload did not replace the picture.
    EXPECT_EQ(profile->Data->PictureUrlSmall, base + "small.jpg");
    EXPECT_EQ(profile->Data->PictureUrlLarge, base + "large.jpg");
}

}  // namespace
