// The replies of the profile, settings, vanity, product-list and friends
// requests through the whole road: the loopback server answers each with a
// sample filled in every field (the cross-check's filler), written by the
// server fakes' codec, and the record the callback receives equals it field by
// field. The user service's picture upload and Game Center link send their
// bodies as libprotobuf-independent bytes and take their replies.
#include "tests/services/NetTestSupport.h"
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/model/Dump.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/serialization/Errors.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "devserver/FakeCodec.h"
#include "devserver/ProtoBytes.h"
#include "tests/wire/CrossCheckDriver.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
namespace Common = ::Duvevoze::Common;
using Dice::Testing::RecordedRequest;
using Dice::Testing::ScriptedReply;

// A record of T with every field that travels set to a value of its own.
template <class T>
std::shared_ptr<T> Sample() {
    // Built without DICE_WIRE_PROTO, the filler step drops out and the sample keeps its default
    // values. The tests still compile and compare, but between records in which nothing was set.
    auto record = std::make_shared<T>();
#ifdef DICE_WIRE_PROTO
    WireCheck::Filler().FillRecord(*record, 0);
#endif
    return record;
}

// What the callback of a typed request saw.
template <class T>
struct Seen {
    // Counts the calls instead of noting just the first, so a callback that fires twice shows up
    // as 2.
    int Calls = 0;
    ErrorPtr Error;
    std::shared_ptr<Common::Response<T>> Envelope;
    ResponseCallback<T> Callback() {
        // The lambda keeps the address of this Seen and writes into it later. The object must
        // therefore stay in place, neither copied for the purpose nor destroyed, until the request
        // has been answered.
        return [this](const ErrorPtr& error, const std::shared_ptr<Common::Response<T>>& envelope) {
            ++Calls;
            // A later call overwrites the error and envelope of an earlier one, so these two
            // fields describe the last call.
            Error = error;
            Envelope = envelope;
        };
    }
};

// The road with the real codec and a signed-in user (id 31); the server
// answers each route from `answers`, anything else as by default.
class ProfileAndStoreRepliesTest : public ServicesTests::LoopbackTest {
protected:
    // Holds the file persistence flag found at SetUp until TearDown puts it back. The flag is
    // static, so it outlives the single test.
    bool persistence = true;

    // The answer to requests whose route begins with `prefix`.
    void Answer(const std::string& prefix, std::function<ScriptedReply(const RecordedRequest&)> answer) {
        std::lock_guard<std::mutex> hold(answersLock);
        // A second answer for the same prefix replaces the first. Answers may be set while the
        // server is already running, because the handler looks them up anew for each request.
        answers[prefix] = std::move(answer);
    }

    // The base fixture is set up first, and the serializer and the user are put on top of it. The
    // handler comes last, when the state it serves is in place.
    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        // Read before it is overwritten. The other way round, `persistence` would hold false and
        // TearDown would leave persistence off for the tests that follow.
        persistence = LocalStorage::IsFilePersistenceEnabled;
        LocalStorage::IsFilePersistenceEnabled = false;
        auto user = std::make_shared<Common::DeviceUserDto>();
        user->Id = 31;
        user->SecretKey = "secret-31";
        // The tests that go through UserService act on this user, and the Game Center test reads
        // the linked identity back from it.
        UserService::Instance().SetUser(user);
        server.SetHandler([this](const RecordedRequest& r) {
            std::function<ScriptedReply(const RecordedRequest&)> found;
            {
                // The lock covers the lookup alone. The answer is copied out and runs after the
                // lock is released, so building a reply does not hold up a test that is adding an
                // answer.
                std::lock_guard<std::mutex> hold(answersLock);
                // The loop runs on after a match, so the last match wins. A map walks its keys in
                // sorted order and a prefix sorts before its own extensions, so the longest one is
                // used: given "me/" and "me/picture", a request to "me/picture" gets the second.
                for (const auto& [prefix, answer] : answers)
                    if (r.Route().rfind(prefix, 0) == 0) found = answer;
            }
            return found ? found(r) : Dice::Testing::LoopbackGameServer::DefaultReply(r);
        });
    }
    // The order matters. The server goes first because its handler reads this fixture's map and
    // lock. The serializer stays registered until the base fixture is down, and the cache is
    // flushed while file persistence is still off.
    void TearDown() override {
        server.Stop();
        CommonServiceFactory::Unregister<UserService>();
        LoopbackTest::TearDown();
        CommonServiceFactory::Unregister<Common::ISerializer>();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = persistence;
    }

    // Sends the request and waits for its one callback.
    template <class T>
    void Send(const std::shared_ptr<NetworkRequest>& request, const Seen<T>& seen) {
        NetworkService::QueueNetworkRequest(request);
        // Waiting for Idle as well as for the first call gives a second, unwanted call time to
        // arrive before the count is checked. A failed ASSERT leaves Send alone, not its caller;
        // ExpectReply then stops at its own check of the envelope.
        ASSERT_TRUE(Pump([&] { return seen.Calls > 0 && Idle(); })) << "never answered";
        EXPECT_EQ(seen.Calls, 1);
    }

    // The server answers `route` with `sample`; the callback's data equals it.
    template <class T>
    void ExpectReply(const std::string& route, const std::shared_ptr<T>& sample,
                     const std::function<std::shared_ptr<NetworkRequest>(ResponseCallback<T>)>& make) {
        SCOPED_TRACE(route);
        // The lambda shares ownership of the sample, which therefore lives as long as the answer
        // stays in the map.
        Answer(route, [sample](const RecordedRequest&) { return Dice::Testing::DataReply(sample); });
        Seen<T> seen;
        Send(make(seen.Callback()), seen);
        EXPECT_EQ(seen.Error, nullptr);
        // These are ASSERTs because the lines after them dereference the pointers.
        ASSERT_NE(seen.Envelope, nullptr);
        EXPECT_TRUE(seen.Envelope->IsSuccess);
        ASSERT_NE(seen.Envelope->Data, nullptr);
        // Comparing the dumps as text covers nested records too, and a failure prints both sides.
        EXPECT_EQ(RecordModel::Dump(*seen.Envelope->Data), RecordModel::Dump(*sample));
    }

private:
    std::mutex answersLock;  // the server's thread reads the answers
    std::map<std::string, std::function<ScriptedReply(const RecordedRequest&)>> answers;
};

TEST_F(ProfileAndStoreRepliesTest, EachReplyArrivesAsTheServerWroteIt) {
    DiceNetworkRequestFactory f;
    // The record type is written out in each call because it cannot be deduced from a lambda
    // passed where a std::function is expected.
    ExpectReply<Common::SettingGetResponse>("config", Sample<Common::SettingGetResponse>(),
                                            [&](auto callback) { return f.GetSettings(std::move(callback)); });
    ExpectReply<Common::EquippedVanityItems>("me/vanity-items", Sample<Common::EquippedVanityItems>(),
                                             [&](auto callback) { return f.GetEquippedItems(std::move(callback)); });
    const auto variables = std::make_shared<Common::StorefrontVariablesRequest>();
    // Filled by hand and not by the filler, because the body sent is compared byte for byte
    // further down.
    variables->StorefrontVariableValues = RecordModel::MakeMap<std::string, std::string>({{"Mapping", "B 2"}});
    ExpectReply<Common::CommodityListAllResponse>(
        "iap/all", Sample<Common::CommodityListAllResponse>(),
        [&](auto callback) { return f.GetProducts(variables, std::move(callback)); });
    ExpectReply<Common::FriendListResponse>(
        "me/facebook-friends/", Sample<Common::FriendListResponse>(),
        [&](auto callback) { return f.GetFacebookFriends("fb-token", std::move(callback)); });
    // The picture upload's own reply: the new addresses.
    const auto upload = std::make_shared<Common::ImageUpload>();
    upload->ImageStream = RecordModel::MakeArray<std::uint8_t>({0xFF, 0xD8});
    ExpectReply<Common::UserPicture>("me/picture", Sample<Common::UserPicture>(), [&](auto callback) {
        return NetworkRequestFactory::UpdatePicture(upload, std::move(callback));
    });

    // The product list's body carries the variables as one map entry.
    const auto products = server.RequestsTo("iap/all");
    // Guards products[0], which would read past the end of an empty list.
    ASSERT_EQ(products.size(), 1u);
    using Dice::Testing::ProtoWriter;
    // On the wire a protobuf map is a repeated message with the key in field 1 and the value in
    // field 2. Here the entry takes 2 + 7 bytes for "Mapping" and 2 + 3 for "B 2", 14 in all, and
    // is wrapped as field 1 of the request.
    EXPECT_EQ(products[0].PlainBody,
              ProtoWriter().Message(1, ProtoWriter().String(1, "Mapping").String(2, "B 2")).Data());
    // The answer above was matched by the prefix alone, so this is the check that the token ends
    // the route.
    EXPECT_EQ(server.RequestsTo("me/facebook-friends/fb-token").size(), 1u);
}

// On a failure the callback gets both an error and an envelope, and the envelope's Data is null.
// Callers have to look at the error before they touch Data.
TEST_F(ProfileAndStoreRepliesTest, AFailedReplyCarriesTheServersErrorAndNoData) {
    DiceNetworkRequestFactory f;
    Answer("config", [](const RecordedRequest&) { return Dice::Testing::ErrorReply(1234, "no settings"); });
    Seen<Common::SettingGetResponse> seen;
    Send(f.GetSettings(seen.Callback()), seen);
    ASSERT_NE(seen.Error, nullptr);
    EXPECT_EQ(seen.Error->ErrorCode, 1234);
    ASSERT_NE(seen.Envelope, nullptr);
    EXPECT_EQ(seen.Envelope->Data, nullptr);
}

TEST_F(ProfileAndStoreRepliesTest, TheUserServiceUploadsThePictureAndReadsTheNewAddresses) {
    Answer("me/picture", [](const RecordedRequest&) {
        auto picture = std::make_shared<Common::UserPicture>();
        picture->Small = "http://pictures/31/s";
        return Dice::Testing::DataReply(picture);
    });
    int calls = 0;
    // Starts as a real error so that the null expected below can come from nowhere but the
    // callback. Starting from null, the check would prove nothing.
    ErrorPtr error = Common::Errors::General::Maintenance();
    // The zero byte in the middle shows that the picture travels by its length and is not cut off
    // as a C string would be.
    UserService::Instance().UpdatePicture({0xFF, 0xD8, 0x00, 0x07}, [&](const ErrorPtr& e) {
        ++calls;
        error = e;
    });
    ASSERT_TRUE(Pump([&] { return calls > 0 && Idle(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, nullptr);
    const auto sent = server.RequestsTo("me/picture");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "PUT");
    // The whole picture is one bytes field: tag, length 4, then the four bytes unchanged.
    EXPECT_EQ(sent[0].PlainBody, Dice::Testing::ProtoWriter().Bytes(1, {0xFF, 0xD8, 0x00, 0x07}).Data());
}

// The sessions route is scripted to report that the identity has no account, which is the case
// where linking it to the current user is in order. The link must then go out as a POST with the
// identity in its body.
TEST_F(ProfileAndStoreRepliesTest, AFreeGameCenterIdentityIsLinkedThroughItsBody) {
    Answer("me/sessions", [](const RecordedRequest&) {
        return Dice::Testing::ErrorReply(4010, "The Game Center player ID supplied has no account.");
    });
    Answer("me/profile/gamecenter", [](const RecordedRequest&) {
        return ScriptedReply::Envelope(Dice::Testing::SuccessEnvelope());
    });
    auto identity = std::make_shared<Common::GameCenterAuthRequest>();
    identity->PlayerId = "G:1";
    identity->PlayerName = "Gee";
    int calls = 0;
    ErrorPtr error = Common::Errors::General::Maintenance();
    // Two callbacks go in. The first is for an identity that another account holds and fails the
    // test if it runs; the second reports the outcome.
    UserService::Instance().AttachGameCenter(
        identity, [](auto, auto) { ADD_FAILURE() << "no other account holds the identity"; },
        [&](const ErrorPtr& e) {
            ++calls;
            error = e;
        });
    ASSERT_TRUE(Pump([&] { return calls > 0 && Idle(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, nullptr);
    const auto sent = server.RequestsTo("me/profile/gamecenter");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(sent[0].PlainBody, Dice::Testing::ProtoWriter().String(1, "G:1").String(2, "Gee").Data());
    // The link must also show in the client's own user, not just at the server: PlayerId "G:1"
    // becomes its GameCenterUserId.
    EXPECT_EQ(UserService::Instance().User()->GameCenterUserId, std::optional<std::string>("G:1"));
}

}  // namespace
