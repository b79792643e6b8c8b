#pragma once
// A world over a scratch data folder of the test's own, with local storage on
// a started worker over the wire model: the fixture of the disk cache, the
// texture manager and the content manager tests.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "services/net/NetworkService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/TestFolder.h"
#include "wire/model/Serializers.h"

namespace ContentTests {

using Duvevoze::Client::Services::BackgroundWork;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}
inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ContentStorageTest : public ContentTest {
protected:
    BackgroundWork worker;
    std::filesystem::path dir;  // the data folder; the sandbox's parent holds sentinels

    void SetUp() override {
        sandbox = folder.Create("dice-content");
        dir = sandbox / "data";
        std::filesystem::create_directories(dir);
        IOUtility::SetPaths(dir.string(), (sandbox / "cache").string());
        worker.Start();
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<const Zidavo::Client::Serializers>()));
    }
    void TearDown() override {
        worker.Drain();
        LocalStorage::Shutdown();
        IOUtility::SetPaths("", "");
        NetworkService::ClientUtcNow = nullptr;
        folder.Remove();
    }

    // Frames of the world (dt each) with the worker's completions, until
    // `done` or about 10 s of real time.
    bool RunUntil(const std::function<bool()>& done, float dt = 1.0f / 60, double limitSeconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            worker.Update();
            world.Step(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Every job scheduled so far has run, with its completion.
    void Settle() { worker.Drain(); }

    DiceTests::TestFolder folder;
    std::filesystem::path sandbox;
};

}  // namespace ContentTests
