#pragma once
// Local storage on a worker of the test's own, over the wire model, in a
// scratch folder of its own: the fixture of the tests of stored record files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/TestFolder.h"
#include "wire/model/Serializers.h"

namespace Dice::Testing {

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

class ModelStorageTestBase : public ::testing::Test {
protected:
    Duvevoze::Client::Services::BackgroundWork worker;
    DiceTests::TestFolder folder;
    std::filesystem::path dir;

    void SetUp() override {
        using Duvevoze::Client::Services::LocalStorage;
        dir = folder.Create("dice-storage");
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<const Zidavo::Client::Serializers>()));
    }
    void TearDown() override {
        worker.Drain();
        Duvevoze::Client::Services::LocalStorage::Shutdown();
        folder.Remove();
    }
    std::string PathOf(std::string_view name) const { return (dir / std::string(name)).string(); }

    // Runs the worker's completions until `done`, for at most 10 s.
    void WaitFor(const bool& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            worker.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
    template <class T>
    void SaveAndWait(const std::string& path, const RecordModel::List<RecordModel::Ptr<T>>& list) {
        bool saved = false;
        Duvevoze::Client::Services::LocalStorage::SaveListAsync<T>(path, list, [&] { saved = true; });
        WaitFor(saved);
    }
    // Saves `record` as the root of the file at `path` and reads it back.
    template <class T>
    RecordModel::Ptr<T> SaveAndReadBack(const std::string& path, const RecordModel::Ptr<T>& record) {
        bool saved = false;
        Duvevoze::Client::Services::LocalStorage::SaveObjectAsync(path, record, [&] { saved = true; });
        WaitFor(saved);
        return Duvevoze::Client::Services::LocalStorage::GetObject<T>(path);
    }
};

}  // namespace Dice::Testing
