#pragma once
// The content tests' server side: a loopback server that serves packages by
// route (as raw files), the network service pointed at it, and frames that
// pump the world, the worker and the network together in real time.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/content/ContentStorageFixture.h"
#include "devserver/LoopbackGameServer.h"

namespace ContentTests {

using Dice::Testing::RecordedRequest;
using Dice::Testing::ScriptedReply;

class ContentServerTest : public ContentStorageTest {
protected:
    Dice::Testing::LoopbackGameServer server;

    void SetUp() override {
        ContentStorageTest::SetUp();
        NetworkService::Reset();
        Duvevoze::Client::Services::NetworkService::Settings settings;
        settings.BaseUrl = server.BaseUrl();
        settings.NetworkTimeoutSeconds = 180.0f;
        settings.Worker = &worker;
        NetworkService::Initialize(settings);
        NetworkService::OfflineIsError = false;
        server.SetHandler([this](const RecordedRequest& request) { return Serve(request); });
    }
    void TearDown() override {
        NetworkService::Reset();
        ContentStorageTest::TearDown();
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }

    // A file the server answers at "/<route>".
    void Publish(const std::string& route, std::vector<uint8_t> bytes) {
        std::lock_guard<std::mutex> guard(_lock);
        _files[route] = std::move(bytes);
    }
    std::string UrlOf(const std::string& route) const { return server.BaseUrl() + "/" + route; }

    // Frames with the world, the worker and the network until `done`.
    bool Pump(const std::function<bool()>& done, double limitSeconds = 20.0) {
        auto last = std::chrono::steady_clock::now();
        const auto deadline = last + std::chrono::duration<double>(limitSeconds);
        while (!done()) {
            const auto now = std::chrono::steady_clock::now();
            if (now > deadline) return false;
            worker.Update();
            NetworkService::Update(std::chrono::duration<float>(now - last).count());
            last = now;
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    void PumpFor(double seconds) { Pump([] { return false; }, seconds); }

private:
    ScriptedReply Serve(const RecordedRequest& request) {
        std::lock_guard<std::mutex> guard(_lock);
        auto found = _files.find(request.Route());
        if (found == _files.end()) return ScriptedReply::Empty(404);
        ScriptedReply reply = ScriptedReply::Envelope(found->second);
        reply.ContentType = "application/octet-stream";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }

    std::mutex _lock;
    std::map<std::string, std::vector<uint8_t>> _files;
};

}  // namespace ContentTests
