/*
 * Runs the network queue and the local storage inside an engine world that the tests step by hand,
 * frame by frame. A ServicesFrameDriver component supplies the background worker for both
 * services, and a loopback server records what is sent. Replies need further frames to arrive, so
 * the network tests keep stepping until the callbacks have run or a deadline passes. The service
 * state is static and shared between tests, so each network test resets it before and after use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/World.h"
#include "services/serialization/ISerializer.h"
#include "services/storage/LocalStorage.h"

#include <atomic>
#include <filesystem>
#include "services/ServicesFrameDriver.h"
#include "services/net/NetworkServiceFlusher.h"
#include "tests/services/NetTestSupport.h"

using namespace ServicesTests;

// The whole road driven by the engine's frame loop: completions come back
// through the engine's main-thread queue, and reachability is the platform's.
TEST(ServicesFrameDriverTest, RequestsRunFromTheEngineFrameLoop) {
    Engine::World world;
    Dice::Testing::LoopbackGameServer server;
    NetworkService::Reset();
    auto& driver = world.CreateObject("Services").AddComponent<ServicesFrameDriver>();
    NetworkService::Settings settings;
    settings.BaseUrl = server.BaseUrl();
    settings.DefaultQueryString = "device_id=d";
    // The service holds a pointer to the driver's worker, so the component has to exist before
    // Initialize and the service must be reset before the world goes away.
    settings.Worker = &driver.Worker();
    NetworkService::Initialize(settings);
    // With this off, a request queued while offline is expected to wait and succeed later instead
    // of failing at once.
    NetworkService::OfflineIsError = false;
    NetworkService::DisableResponseSignatures = true;
    SetRecordEncoderForTests(EncodeTestBody);

    // Offline: nothing is sent until the platform reports the network back.
    world.GetApplication().SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Fifty steps with 2 ms pauses give a wrongly sent request at least 100 ms to show up before
    // the server's count is compared with zero.
    for (int i = 0; i < 50; ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(NetworkService::IsOnline());
    world.GetApplication().SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    while (out.Calls == 0 && std::chrono::steady_clock::now() < deadline) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(out.Calls, 1);
    EXPECT_EQ(out.Error, nullptr);
    // The count was zero while offline, so the heartbeat too went out after the network came back,
    // and the waiting request was sent once.
    EXPECT_EQ(server.RequestsTo("heartbeat").size(), 1u);
    EXPECT_EQ(server.RequestsTo("games/turn").size(), 1u);
    driver.Worker().Drain();
    NetworkService::Reset();
    SetRecordEncoderForTests(nullptr);
}

namespace {
struct Note : RecordModel::RecordOf<Note> {
    std::string Text;
};
class NoteSerializer : public Duvevoze::Common::ISerializer {
public:
    std::any Deserialize(const Duvevoze::Common::ByteBuffer& b, size_t n, std::type_index) const override {
        auto note = std::make_shared<Note>();
        // The length argument decides how much is read, not the size of the buffer, so it must not
        // exceed that size.
        note->Text.assign(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
        return note;
    }
    // any_cast matches the exact type: the value must hold a shared_ptr to the base Record, and
    // one holding shared_ptr<Note> would throw.
    Duvevoze::Common::ByteBuffer Serialize(const std::any& o) const override {
        auto& note = dynamic_cast<Note&>(*std::any_cast<std::shared_ptr<RecordModel::Record>>(o));
        return Duvevoze::Common::ByteBuffer(note.Text.begin(), note.Text.end());
    }
    std::string MimeType() const override { return "application/x-protobuf"; }
};
}  // namespace

// A write still queued when the app is paused reaches the disk before the
// pause returns: a kill in the background loses nothing.
TEST(ServicesFrameDriverTest, PauseWaitsForQueuedWrites) {
    Engine::World world;
    auto& driver = world.CreateObject("Services").AddComponent<ServicesFrameDriver>();
    LocalStorage::Initialize(driver.Worker(), std::make_shared<NoteSerializer>());
    world.Step(1.0f / 60);
    std::atomic<bool> release{false};
    // Keeps the worker busy so that the save scheduled after it is still waiting when the pause
    // begins.
    driver.Worker().ScheduleBackgroundWork([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto path = (world.GetApplication().PersistentDataPath() / "Settings-v2.dat").string();
    auto note = std::make_shared<Note>();
    note->Text = "keep me";
    LocalStorage::SaveObjectAsync(path, note);
    // The release has to come from another thread, because SetAppPaused is expected to block this
    // one until the write is done.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    world.SetAppPaused(true);
    releaser.join();
    EXPECT_TRUE(std::filesystem::exists(path));
    world.SetAppPaused(false);
    LocalStorage::Shutdown();
}

TEST(NetworkServiceFlusherTest, HighRequestsQueuedInOneFrameLeaveAtItsEnd) {
    Engine::World world;
    Dice::Testing::LoopbackGameServer server;
    NetworkService::Reset();
    auto& driver = world.CreateObject("Services").AddComponent<ServicesFrameDriver>();
    world.CreateObject("Flusher").AddComponent<NetworkServiceFlusher>();
    NetworkService::Settings settings;
    settings.BaseUrl = server.BaseUrl();
    settings.Worker = &driver.Worker();
    NetworkService::Initialize(settings);
    NetworkService::DisableResponseSignatures = true;
    SetRecordEncoderForTests(EncodeTestBody);
    world.Step(1.0f / 60);
    EXPECT_FALSE(NetworkService::AutoFlush);
    Outcome outs[3];
    for (auto& o : outs) NetworkService::QueueNetworkRequest(MakeRequest("h", o));
    // All three are still pending right after queueing, which shows that queueing alone sends
    // nothing once AutoFlush is off.
    EXPECT_EQ(NetworkService::PendingRequestCount(), 3u);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (outs[0].Calls + outs[1].Calls + outs[2].Calls < 3 && std::chrono::steady_clock::now() < deadline) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto requests = server.Requests();
    // The batch request comes first in the server's list, and the three queued requests make up
    // the rest of the four.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Path, "/$batchparallel");
    driver.Worker().Drain();
    NetworkService::Reset();
    SetRecordEncoderForTests(nullptr);
}
