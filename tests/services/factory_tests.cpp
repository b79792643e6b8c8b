/*
 * Checks how requests are built and how their replies reach typed callbacks, without a server. The
 * typed tests create a request, hand reply bytes straight to its finishing method and read what
 * the callback stored; a fake serializer, registered for the length of each such test, does the
 * decoding. The remaining tests look at the finished requests, the route table and the parsing of
 * query strings.
 */
#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/net/UriEscaping.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::HttpMethod;
using Duvevoze::Common::Response;

namespace {

struct Pictureish : RecordModel::RecordOf<Pictureish> {
    std::string Url;
};

// Decodes Response<Pictureish> only: field 101 must hold a nested field 1.
class TypedFakeSerializer : public Duvevoze::Common::ISerializer {
public:
    // Reads field 2 as the success flag and field 101 as the data, and skips other fields,
    // including the error in field 1. Throwing is how it reports an unknown type or unreadable
    // data, and the tests of broken replies depend on that.
    std::any Deserialize(const Duvevoze::Common::ByteBuffer& bytes, size_t length, std::type_index type) const override {
        if (type != typeid(std::shared_ptr<Response<Pictureish>>)) throw std::runtime_error("unknown type");
        auto response = std::make_shared<Response<Pictureish>>();
        for (const auto& f : Dice::Testing::ReadProtoFields(bytes.data(), length)) {
            if (f.Number == 2) response->IsSuccess = f.Value != 0;
            if (f.Number == 101) {
                auto inner = Dice::Testing::ReadProtoFields(f.Data);
                if (inner.empty() || inner[0].Number != 1) throw std::runtime_error("malformed Pictureish");
                response->Data = std::make_shared<Pictureish>();
                response->Data->Url = inner[0].Text();
            }
        }
        return response;
    }
    Duvevoze::Common::ByteBuffer Serialize(const std::any&) const override { return {}; }
    std::string MimeType() const override { return "application/x-protobuf"; }
};

// Calls counts the callbacks, so a reply delivered twice shows up as well as one that never came.
struct TypedOutcome {
    int Calls = 0;
    ErrorPtr Error;
    std::shared_ptr<Duvevoze::Common::Response<Pictureish>> Envelope;
};

// The callback keeps a reference to the outcome, which must therefore outlive the request. The
// method and route chosen here also appear in the log text that a later test looks for.
std::shared_ptr<NetworkRequest> TypedRequest(TypedOutcome& out) {
    return NetworkRequestFactory::CreateNetworkRequest<Pictureish>(
        "me/picture", HttpMethod::Get, nullptr,
        ResponseCallback<Pictureish>([&out](const ErrorPtr& e, const std::shared_ptr<Response<Pictureish>>& r) {
            ++out.Calls;
            out.Error = e;
            out.Envelope = r;
        }));
}

// The registry is shared by the whole process, so the fake is removed after each test and cannot
// leak into others.
class TypedRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<TypedFakeSerializer>());
    }
    void TearDown() override { Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>(); }
    // Plays the part of the transport: empty bytes are passed as a null pointer with length 0. The
    // callback has run by the time this returns, so the tests check the outcome directly
    // afterwards.
    static void Finish(const std::shared_ptr<NetworkRequest>& r, const Dice::Testing::Bytes& bytes, int status = 200,
                       ErrorPtr error = nullptr) {
        r->NetworkRequestFinished(status, false, 0, bytes.empty() ? nullptr : bytes.data(), bytes.size(), error, nullptr);
    }
};

}  // namespace

TEST_F(TypedRequestTest, TypedReplyCarriesItsData) {
    TypedOutcome out;
    auto data = Dice::Testing::ProtoWriter().String(1, "https://pic").Data();
    Finish(TypedRequest(out), Dice::Testing::DataEnvelope(data));
    ASSERT_EQ(out.Calls, 1);
    EXPECT_EQ(out.Error, nullptr);
    ASSERT_TRUE(out.Envelope && out.Envelope->Data);
    EXPECT_EQ(out.Envelope->Data->Url, "https://pic");
}

// Whatever the outcome, the callback must receive an envelope that is not null: for a tiny reply
// without data, for no bytes at all and for a failure. Callers can then read IsSuccess without a
// null check.
TEST_F(TypedRequestTest, PlainOutcomesBecomeTypedEnvelopes) {
    TypedOutcome twoBytes, noBytes, failure;
    Finish(TypedRequest(twoBytes), {0x0A, 0x00});
    ASSERT_TRUE(twoBytes.Envelope);
    EXPECT_TRUE(twoBytes.Envelope->IsSuccess);
    EXPECT_EQ(twoBytes.Envelope->Data, nullptr);

    Finish(TypedRequest(noBytes), {});
    ASSERT_TRUE(noBytes.Envelope);
    EXPECT_EQ(noBytes.Error, nullptr);

    Finish(TypedRequest(failure), {}, 569, Duvevoze::Common::Errors::General::Maintenance());
    ASSERT_TRUE(failure.Envelope);
    EXPECT_EQ(failure.Error, Duvevoze::Common::Errors::General::Maintenance());  // the entry itself
    EXPECT_FALSE(failure.Envelope->IsSuccess);
}

// The same unreadable data gives two results. Alone, with the success flag set, it becomes error
// -14 and a warning in the log. Next to a server error, the server's own code 5001 must survive
// and not be replaced by -14.
TEST_F(TypedRequestTest, UnreadableDataIsAnErrorButAServerErrorPassesThrough) {
    TestLogCapture log;
    TypedOutcome broken, serverError;
    // The data field does not decode; the plain envelope would read as success.
    auto bad = Dice::Testing::ProtoWriter().Bool(2, true).Bytes(101, {0x10, 0x01}).Data();
    Finish(TypedRequest(broken), bad);
    ASSERT_NE(broken.Error, nullptr);
    EXPECT_EQ(broken.Error->ErrorCode, -14);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "Failed to deserialize for request Get to me/picture for type"));

    auto withError = Dice::Testing::ProtoWriter()
                         .Bytes(1, Dice::Testing::ErrorMessage(5001, 400, "gone"))
                         .Bytes(101, {0x10, 0x01})
                         .Data();
    Finish(TypedRequest(serverError), withError, 400);
    ASSERT_NE(serverError.Error, nullptr);
    EXPECT_EQ(serverError.Error->ErrorCode, 5001);
}

TEST(RequestFactory, RoutesAndPaths) {
    EXPECT_EQ(NetworkRequestFactory::RecoveryInfoPath("a b/c"), "account-recovery-info/a%20b%2Fc");
    // Each argument is escaped before it fills its placeholder, so a "/" inside it cannot add a
    // path segment, and "?" or "#" cannot end the path. Dots stay as they are.
    EXPECT_EQ(FormatRoute("games/{0}/messages/{1}", std::string("../x?y#z"), std::string("7")),
              "games/..%2Fx%3Fy%23z/messages/7");
    EXPECT_EQ(NetworkRequestFactory::SessionTokenUserIdValue(std::nullopt), "-1");
    EXPECT_EQ(NetworkRequestFactory::SessionTokenUserIdValue(12345), "12345");

    auto without = NetworkRequestFactory::TestServerEvent(nullptr, std::nullopt, NetworkRequestPriority::Low);
    // Without a channel there is no parameter map at all, not an empty one.
    EXPECT_EQ(without->QueryParams, nullptr);
    EXPECT_EQ(without->MethodName, "debug-menu/test-server-event");
    auto with = NetworkRequestFactory::TestServerEvent(nullptr, std::string("private-1"), NetworkRequestPriority::Low);
    ASSERT_TRUE(with->QueryParams);
    EXPECT_EQ(with->QueryParams->Size(), 1u);
    EXPECT_EQ(*with->QueryParams->Get("channel"), "private-1");

    auto remove = NetworkRequestFactory::RemovePicture(nullptr);
    EXPECT_EQ(remove->Method, HttpMethod::Delete);
    EXPECT_EQ(remove->MethodName, "me/picture");
    EXPECT_EQ(remove->Priority, NetworkRequestPriority::High);
}

TEST(RequestFactory, RouteOverridesMoveSharedNames) {
    // Overrides are keyed by the default route text, not by the constant's name. AutoLogin and
    // Login share "me/sessions", so a single entry moves both. A key that is not among the
    // defaults is added, and a route without an override keeps its default.
    NetworkingRoutes routes({{"me/sessions", "v2/sessions"}, {"brand/new", "somewhere"}});
    EXPECT_EQ(routes[NetworkingRoutes::AutoLogin], "v2/sessions");
    EXPECT_EQ(routes[NetworkingRoutes::Login], "v2/sessions");
    EXPECT_EQ(routes["brand/new"], "somewhere");
    EXPECT_EQ(routes[NetworkingRoutes::Batching], "$batch");
    EXPECT_EQ(NetworkingRoutes::DefaultRoutes().Size(), 17u);
    EXPECT_THROW(routes["unknown"], std::out_of_range);
}

TEST(RequestFactory, QueryParametersOfAUri) {
    // Covers four shapes of a pair: "a=1" is ordinary, "b" has no "=" and so no value, "c=x%3Dy"
    // is split first and unescaped afterwards to "x=y", and "=z" is kept with an empty name.
    auto pairs = UriExtensions::GetQueryParameters("app://recover?a=1&b&c=x%3Dy&=z");
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::optional<std::string>>{"a", "1"}));
    EXPECT_EQ(pairs[1].first, "b");
    EXPECT_FALSE(pairs[1].second.has_value());
    EXPECT_EQ(pairs[2].second, "x=y");
    EXPECT_EQ(pairs[3].first, "");
    EXPECT_EQ(pairs[3].second, "z");
    EXPECT_TRUE(UriExtensions::GetQueryParameters("app://recover").empty());
}
