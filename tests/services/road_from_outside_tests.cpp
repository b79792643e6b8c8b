// The request road driven from outside: what a real server (the loopback one,
// written apart from the client) sees and answers, for inputs that once went
// wrong on the way out or on the way back.
#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "services/DeviceInfo.h"
#include "services/net/UriEscaping.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/NetTestSupport.h"
#include "tests/services/TestLogCapture.h"

using namespace ServicesTests;
using Dice::Testing::ScriptedReply;

namespace {

std::size_t IndexOfFirst(const std::vector<Dice::Testing::RecordedRequest>& all, const std::string& route,
                         std::size_t from = 0) {
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i].Route() == route) return i;
    return all.size();
}

}  // namespace

TEST_F(LoopbackTest, UrlsThatCannotGoOutAnswerAtOnceAndFreeTheirSlot) {
    // A blank, a tab or a "#" written into a route: nothing can be sent as
    // signed, so each request ends at once with a transport error, and the
    // queue moves on (two of them once held both slots for ever).
    TestLogCapture log;
    Outcome blank, tab, hash, good;
    NetworkService::QueueNetworkRequest(MakeRequest("games/a b", blank, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("games/a\tb", tab, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("games/a#b", hash, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("games/fine", good, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return blank.Calls && tab.Calls && hash.Calls && good.Calls && Idle(); }));
    PumpFor(0.05);
    for (Outcome* o : {&blank, &tab, &hash}) {
        EXPECT_EQ(o->Calls, 1);
        EXPECT_EQ(o->Error, GeneralErrors::NetworkingError());
    }
    EXPECT_EQ(good.Error, nullptr);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);  // no heartbeat poll, no half URL
    EXPECT_EQ(seen[0].Route(), "games/fine");
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "cannot be sent"));
}

TEST_F(LoopbackTest, RefusedRouteIsLoggedByItsTemplateOnly) {
    TestLogCapture log;
    Outcome out;
    auto request = MakeRequest("account-recovery-info/s3cr3t code", out, NetworkRequestPriority::Alone);
    request->RouteTemplate = "account-recovery-info/{0}";
    NetworkService::QueueNetworkRequest(request);
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    EXPECT_TRUE(log.AnyContains("account-recovery-info/{0}"));
    EXPECT_FALSE(log.AnyContains("s3cr3t"));
}

TEST_F(LoopbackTest, PathGoesOutExactlyAsSigned) {
    struct Case {
        std::string route;
        std::string path;
    } cases[] = {
        // ".." as a value stays a name; it does not climb to "/messages".
        {FormatRoute("games/{0}/messages", ".."), "/games/%2E%2E/messages"},
        {FormatRoute("games/{0}/messages", "."), "/games/%2E/messages"},
        {FormatRoute("me/towers/{0}", "a/b c"), "/me/towers/a%2Fb%20c"},
        {FormatRoute("games/{0}", "\xC3\xA9t\xC3\xA9"), "/games/%C3%A9t%C3%A9"},
        // Dot segments written into a route are sent, and signed, as written.
        {"games/../x", "/games/../x"},
        // A route with its own leading "/" signs as "/games/turn" and the
        // server, reading "//games/turn", agrees.
        {"/games/turn", "//games/turn"},
    };
    for (const auto& c : cases) {
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest(c.route, out, NetworkRequestPriority::Alone));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); })) << c.route;
        EXPECT_EQ(out.Error, nullptr) << c.route;
    }
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].Path, cases[i].path);
        EXPECT_TRUE(seen[i].SignatureValid) << cases[i].path;
    }
}

TEST_F(LoopbackTest, TheBaseAddressMeetsTheRouteWithOneSlashWhateverItEndsWith) {
    // The build settings write the server's address with a trailing "/"; it
    // once went out as "…//games/turn", signed as "/games/turn".
    const std::string bare = server.BaseUrl();
    for (const std::string& base : {bare, bare + "/", bare + "//"}) {
        NetworkService::BaseUrl = base;
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out, NetworkRequestPriority::Alone));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); })) << base;
        EXPECT_EQ(out.Error, nullptr) << base;
    }
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& request : seen) {
        EXPECT_EQ(request.Path, "/games/turn");
        EXPECT_TRUE(request.SignatureValid);
    }
    NetworkService::BaseUrl = bare + "/";
    EXPECT_EQ(NetworkService::UrlOf("heartbeat"), bare + "/heartbeat");
}

TEST_F(LoopbackTest, DeviceValuesAreEscapedOnceAndSignedAsSent) {
    auto device = std::make_shared<DeviceInfo>();
    device->Platform = Duvevoze::Common::Platform::Android;
    device->Device = "Pixel 7 & Co #2";
    device->Locale = "pt-BR=x";
    LocalStorage::IsFilePersistenceEnabled = false;  // the install id stays in memory
    DeviceInfo::Initialize(device);
    LocalStorage::IsFilePersistenceEnabled = true;
    NetworkService::UpdateDefaultQueryString();
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    DeviceInfo::ResetForTests();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].QueryValue("c_device"), "Pixel 7 & Co #2");
    EXPECT_EQ(seen[0].QueryValue("c_locale"), "pt-BR=x");
    EXPECT_EQ(seen[0].QueryValue("c_nonce")->size(), 36u);  // the "#" no longer cuts the URL
    EXPECT_TRUE(seen[0].SignatureValid);
}

TEST_F(LoopbackTest, ARepliesCutShortIsATransportFailureAndIsRetried) {
    const auto body = Dice::Testing::DataEnvelope({1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        const char* name;
        std::size_t cutAfter;
    } cases[] = {{"inside the head", 12}, {"inside the body", 0}};
    for (const auto& c : cases) {
        ScriptedReply cut = ScriptedReply::Cut(body, c.cutAfter);
        if (c.cutAfter == 0) {
            // Everything but the last three bytes of the announced body.
            cut.SendDate = false;
            std::string head = "HTTP/1.1 200 Scripted\r\nContent-Type: application/x-protobuf\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n";
            cut.CutAfter = head.size() + body.size() - 3;
        }
        const std::string route = std::string("cut/") + (c.cutAfter ? "head" : "body");
        server.PushReply(route, cut);
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest(route, out, NetworkRequestPriority::Alone));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); })) << c.name;
        EXPECT_EQ(out.Calls, 1) << c.name;
        EXPECT_EQ(out.Error, nullptr) << c.name;  // the retry's full reply
        auto all = server.Requests();
        const std::size_t first = IndexOfFirst(all, route);
        const std::size_t second = IndexOfFirst(all, route, first + 1);
        ASSERT_LT(second, all.size()) << c.name << ": never retried";
        EXPECT_LT(IndexOfFirst(all, "heartbeat", first), second) << c.name << ": retried without the heartbeat";
    }
}

TEST_F(LoopbackTest, AHeadThatTricklesInIsActivityAndDoesNotTimeOut) {
    // One byte every 0.1 s, head included, with a 1 s limit: the status line
    // alone takes over 2 s, so counting only body bytes times out.
    NetworkService::OfflineIsError = true;
    NetworkService::NetworkTimeoutSeconds = 1.0f;
    ScriptedReply slow = ScriptedReply::TrickledWhole(Dice::Testing::SuccessEnvelope(), std::chrono::milliseconds(100));
    slow.SendDate = false;
    slow.ContentType.clear();
    server.PushReply(slow);
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("slow", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }, 30.0));
    EXPECT_EQ(out.Error, nullptr);
}

TEST_F(LoopbackTest, EachAttemptReachesTheServerOnce) {
    // The connection of an attempt closes without an answer. The road's own
    // retry (after the heartbeat) is the only re-send: the server sees the
    // request twice, with the heartbeat between, each on a connection of its own.
    Outcome first, second;
    NetworkService::QueueNetworkRequest(MakeRequest("games/a", first));
    ASSERT_TRUE(Pump([&] { return first.Calls > 0 && Idle(); }));
    server.PushReply("games/b", ScriptedReply::Closed());
    NetworkService::QueueNetworkRequest(MakeRequest("games/b", second));
    ASSERT_TRUE(Pump([&] { return second.Calls > 0 && Idle(); }));
    EXPECT_EQ(second.Error, nullptr);
    auto all = server.Requests();
    auto sent = server.RequestsTo("games/b");
    ASSERT_EQ(sent.size(), 2u);
    const std::size_t a = IndexOfFirst(all, "games/b");
    EXPECT_LT(IndexOfFirst(all, "heartbeat", a), IndexOfFirst(all, "games/b", a + 1));
    EXPECT_EQ(sent[0].QueryValue("c_nonce"), sent[1].QueryValue("c_nonce"));
    EXPECT_NE(sent[0].Connection, sent[1].Connection);
    EXPECT_NE(server.RequestsTo("games/a")[0].Connection, sent[0].Connection);
}

TEST(ServerClock, DateHeadersWithTheirZones) {
    using std::chrono::system_clock;
    const auto base = system_clock::from_time_t(784111777);  // Sun, 06 Nov 1994 08:49:37 UTC
    struct Case {
        const char* header;
        std::optional<long> offsetSeconds;  // from base; none: unusable
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 0},
        {"Sun, 06 Nov 1994 08:49:37 UTC", 0},
        {"Sun, 06 Nov 1994 10:49:37 +0200", 0},
        {"Sun, 06 Nov 1994 07:19:37 -0130", 0},
        {"Sun, 06 Nov 1994 08:49:37 +0000", 0},
        {"Sun, 06 Nov 1994 08:49:37 +2500", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 CEST", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = NetworkService::ParseHttpDate(c.header);
        ASSERT_EQ(parsed.has_value(), c.offsetSeconds.has_value()) << c.header;
        if (parsed) {
            EXPECT_EQ(*parsed, base + std::chrono::seconds(*c.offsetSeconds)) << c.header;
        }
    }
}

namespace {

struct Undecodable : RecordModel::RecordOf<Undecodable> {};

// Reads no typed reply at all: every reply goes to the second attempt.
class RefusingSerializer : public Duvevoze::Common::ISerializer {
public:
    std::any Deserialize(const Duvevoze::Common::ByteBuffer&, size_t, std::type_index) const override {
        throw std::runtime_error("not this type");
    }
    Duvevoze::Common::ByteBuffer Serialize(const std::any&) const override { return {}; }
    std::string MimeType() const override { return "application/x-protobuf"; }
};

}  // namespace

TEST(TypedReply, AServerErrorToAScrambledRequestIsReadAsItArrived) {
    // The server answers a scrambled request's failure with a plain error
    // envelope: the second decode attempt reads those bytes unchanged.
    Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
        std::make_shared<RefusingSerializer>());
    ErrorPtr seen;
    auto request = std::make_shared<TypedNetworkRequest<Undecodable>>(
        "games/turn", [&](const ResponsePtr& r) { seen = r->Error; }, HttpMethod::Post, nullptr,
        NetworkRequestPriority::High, nullptr, nullptr, true);
    const auto plain = Dice::Testing::ErrorEnvelope(-7001, 400, "turn out of order");
    request->NetworkRequestFinished(400, false, 0, plain.data(), plain.size(), nullptr, nullptr);
    Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->ErrorCode, -7001);
}
