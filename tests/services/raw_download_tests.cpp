// Raw content fetched by its full URL, outside the API road: only a 2xx body
// is content; a stall is retried after the heartbeat; the handler runs once.
#include "tests/services/NetTestSupport.h"
// (the services headers first: see services/net/NetworkRequestFactory.h)
#include "engine/Component.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"

using namespace ServicesTests;
using Dice::Testing::ScriptedReply;

namespace {

// Carries no behaviour of its own. The fixture needs a component in the world on which to start
// the download routines, and this is the smallest one that will do.
class DownloadHost : public Engine::Component {
    ENGINE_CLASS(DownloadHost, Engine::Component)
};

// Joins the loopback server of the base fixture to a small world. Download only starts a routine
// and returns; the work goes on while Run steps the world, until the handler fills the test's
// Result.
class RawDownloadTest : public LoopbackTest {
protected:
    struct Result {
        // A count rather than a flag, so that a second call of the handler would show.
        int Calls = 0;
        // Empty both before the handler runs and when it reports no content, so check Calls first
        // to tell the two apart.
        std::optional<std::vector<std::uint8_t>> Content;
    };

    void SetUp() override {
        LoopbackTest::SetUp();
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        // Stays in force to the end of SetUp, so the object and its component are created inside
        // it.
        Engine::World::BuildScope scope(*world);
        host = &world->CreateObject("Downloads").AddComponent<DownloadHost>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the world goes while the base fixture still stands. After the
        // reset, host no longer points at a live component.
        world->Shutdown();
        world.reset();
        LoopbackTest::TearDown();
    }

    // The handler writes through a reference, so result must outlive the routine's call to it.
    void Download(const std::string& route, Result& result) {
        host->StartRoutine(NetworkService::DownloadRawContent(
            server.BaseUrl() + "/" + route, [&result](std::optional<std::vector<std::uint8_t>> content) {
                ++result.Calls;
                result.Content = std::move(content);
            }));
    }
    // Frames of the world and of the network service, in real time.
    bool Run(const std::function<bool()>& done, double limitSeconds = 20.0) {
        return Pump(
            [&] {
                // One frame is stepped before done is asked, so the condition sees what that frame
                // did.
                world->Step(1.0f / 60);
                return done();
            },
            limitSeconds);
    }

    std::unique_ptr<Engine::World> world;
    // Borrowed: the object it belongs to lives in world.
    DownloadHost* host = nullptr;
};

// Seven bytes, with a zero in the middle and values above 0x7F, so a body handled as text would
// not compare equal.
const Dice::Testing::Bytes FileBytes = {0x89, 'P', 'N', 'G', 0x00, 0xFF, 0x10};

ScriptedReply File(int status) {
    ScriptedReply reply = ScriptedReply::Envelope(FileBytes, status);
    reply.ContentType = "application/octet-stream";
    return reply;
}

TEST_F(RawDownloadTest, OnlyASuccessfulBodyIsContent) {
    struct Case {
        const char* route;
        int status;
        bool content;
    } cases[] = {{"files/ok.bin", 200, true}, {"files/gone.bin", 404, false}, {"files/busy.bin", 503, false}};
    for (const auto& c : cases) {
        server.PushReply(c.route, File(c.status));
        Result result;
        Download(c.route, result);
        ASSERT_TRUE(Run([&] { return result.Calls > 0; })) << c.route;
        // The condition is never true, so this just runs frames for 0.05 s, giving a second call
        // of the handler time to show.
        Run([] { return false; }, 0.05);
        EXPECT_EQ(result.Calls, 1) << c.route;
        EXPECT_EQ(result.Content.has_value(), c.content) << c.route;
        if (c.content) {
            EXPECT_EQ(*result.Content, FileBytes);
        }
        EXPECT_EQ(server.RequestsTo(c.route).size(), 1u) << c.route << ": an answered status is not retried";
    }
    EXPECT_TRUE(server.RequestsTo("heartbeat").empty());
}

TEST_F(RawDownloadTest, ABodyOverTheLimitIsNoneAndNotRetried) {
    struct Case {
        const char* route;
        bool sendLength;
        std::size_t limit;
        // The body is 7 bytes: a limit of 6 is one too few, and a limit of 7 shows that the limit
        // itself is still allowed. The chunked case announces no length, so its excess can only be
        // found while the body arrives.
        bool content;
    } cases[] = {{"files/told.bin", true, 6, false},
                 {"files/chunked.bin", false, 6, false},
                 {"files/exact.bin", true, FileBytes.size(), true}};
    for (const auto& c : cases) {
        ScriptedReply reply = File(200);
        reply.SendContentLength = c.sendLength;
        server.PushReply(c.route, reply);
        Result result;
        // Started directly rather than through Download, which has no way to pass a limit.
        host->StartRoutine(NetworkService::DownloadRawContent(
            server.BaseUrl() + "/" + c.route,
            [&result](std::optional<std::vector<std::uint8_t>> content) {
                ++result.Calls;
                result.Content = std::move(content);
            },
            c.limit));
        ASSERT_TRUE(Run([&] { return result.Calls > 0; })) << c.route;
        Run([] { return false; }, 0.05);
        EXPECT_EQ(result.Calls, 1) << c.route;
        EXPECT_EQ(result.Content.has_value(), c.content) << c.route;
        EXPECT_EQ(server.RequestsTo(c.route).size(), 1u) << c.route;
    }
    EXPECT_TRUE(server.RequestsTo("heartbeat").empty());
}

TEST_F(RawDownloadTest, AStallIsRetriedAfterTheHeartbeatAndAnsweredOnce) {
    // Shorter than the 4 s stall below, so the first attempt times out before its reply could
    // come.
    NetworkService::NetworkTimeoutSeconds = 1.0f;
    server.PushReply("files/slow.bin", ScriptedReply::Stalled(std::chrono::milliseconds(4000)));
    // Replies queued for one route are used in order: the first request meets the stall, the retry
    // gets the file.
    server.PushReply("files/slow.bin", File(200));
    Result result;
    Download("files/slow.bin", result);
    ASSERT_TRUE(Run([&] { return result.Calls > 0; }, 30.0));
    Run([] { return false; }, 0.05);
    EXPECT_EQ(result.Calls, 1);
    ASSERT_TRUE(result.Content.has_value());
    EXPECT_EQ(*result.Content, FileBytes);
    auto all = server.Requests();
    std::vector<std::string> routes;
    for (const auto& r : all) routes.push_back(r.Route());
    // At least download, heartbeat, download. More than one heartbeat is allowed, so only the two
    // ends are fixed and the heartbeat is looked for anywhere between them.
    ASSERT_GE(routes.size(), 3u);
    EXPECT_EQ(routes.front(), "files/slow.bin");
    EXPECT_EQ(routes.back(), "files/slow.bin");
    EXPECT_NE(std::find(routes.begin(), routes.end(), "heartbeat"), routes.end()) << "retried without the heartbeat";
}

}  // namespace
