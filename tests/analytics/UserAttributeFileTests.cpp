// The experiments service's user attributes on the device: written by the
// persister on each change, given back by the retriever at the next start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "analytics/UserAttributeStore.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "services/storage/ObfuscatedFileStream.h"
#include "tests/analytics/PlatformServicesFixture.h"
#include "wire/model/Serializers.h"

namespace Talvion::Testing {
namespace {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::BackgroundWork;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::ObfuscatedFileStream;

// Runs the real file storage on a real worker, in a folder emptied for each test.
class UserAttributeFileTest : public PlatformServicesFixture {
protected:
    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
        // Both folders are redirected before storage starts, so nothing is written to the real
        // ones.
        IOUtility::SetPaths(data.string(), data.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        StartStorage();
    }
    void TearDown() override {
        // Storage stops first, so pending writes finish while the folder still exists and the
        // paths still point to it.
        StopStorage();
        IOUtility::SetPaths(previousData, previousTemp);
        fs::remove_all(data);
    }
    void StartStorage() {
        worker = std::make_unique<BackgroundWork>();
        worker->Start();
        // LocalStorage is handed a reference to the worker, so the worker has to outlive its use
        // there.
        LocalStorage::Initialize(*worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                              std::make_shared<Zidavo::Client::Serializers>()));
    }
    void StopStorage() {
        // Makes a second call harmless, since the worker is null after the first.
        if (!worker) return;
        // The order matters: queued jobs finish, then LocalStorage is reset, and only then is the
        // worker destroyed.
        worker->Drain();
        LocalStorage::ResetForTests();
        worker.reset();
    }
    fs::path FilePath() const { return data / UserAttributesFileName; }
    std::vector<std::uint8_t> PlainFile() {
        auto stream = ObfuscatedFileStream::Read(FilePath().string());
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Length()));
        stream->Read(bytes.data(), 0, bytes.size());
        return bytes;
    }

    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path data = fs::temp_directory_path() / ("dice-userattributes-" + std::to_string(::getpid()));
    // Captured while the fixture is being constructed, before SetUp redirects the folders, so
    // TearDown can put them back.
    std::string previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();
    std::unique_ptr<BackgroundWork> worker;
};

TEST_F(UserAttributeFileTest, AttributesWrittenOnChangeComeBackAtTheNextStart) {
    Start();
    InstallUserAttributeStore(*experiments);
    // One value of each kind, so all three maps of the message are exercised.
    experiments->UserAttributesPersister(AnyValue{{"level", 12}, {"ratio", 0.5f}, {"store", "google"}});
    LocalStorage::WaitForAllPendingWrites();
    // protoc --encode of {IntAttributes: level=12, FloatAttributes: ratio=0.5, StringAttributes: store="google"}
    // with map<string,int32> = 1, map<string,float> = 2, map<string,string> = 3.
    const std::vector<std::uint8_t> expected = {
        0x0a, 0x09, 0x0a, 0x05, 'l', 'e', 'v', 'e', 'l', 0x10, 0x0c,                          //
        0x12, 0x0c, 0x0a, 0x05, 'r', 'a', 't', 'i', 'o', 0x15, 0x00, 0x00, 0x00, 0x3f,        //
        0x1a, 0x0f, 0x0a, 0x05, 's', 't', 'o', 'r', 'e', 0x12, 0x06, 'g', 'o', 'o', 'g', 'l', 'e'};
    // Comparing the whole file pins the stored format: a changed field number or type fails here
    // even if writer and reader still agree with each other.
    EXPECT_EQ(PlainFile(), expected);

    // A run of the service: the token is set before the saved attributes are read; they come back beside it.
    platform->ReceiveDeviceToken("tok-0");
    experiments->SetProfileUserId("user-1");  // the start asks the retriever first
    worker->Drain();                          // the read, then its completion here
    ASSERT_EQ(sdk->CallsOf("Start").size(), 1u) << "the retriever's completion goes on with the start";
    // The null default makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(sdk->CallsOf("Start")[0].Args[1].value("level", AnyValue()), 12) << sdk->CallsOf("Start")[0].Args[1].dump();
    // This change has to reach the file, since the second run below expects 13 and not the 12
    // written first.
    experiments->SetProfileCustom("level", 13);
    LocalStorage::WaitForAllPendingWrites();

    // A restart: a new platform object, experiments service and storage worker.
    StopStorage();
    // The world lives on through the simulated restart, so the old platform object has to be taken
    // out of it by hand. The platform and experiments pointers are not valid again until Start.
    world.DestroyImmediate(platform->GetGameObject());
    ResetAll();
    IOUtility::SetPaths(data.string(), data.string());  // the platform's reset forgets the folders
    Sdk::ExperimentsSdk::Install(sdk = std::make_shared<Sdk::ExperimentsSdk>());
    StartStorage();
    Start();
    InstallUserAttributeStore(*experiments);
    // Installing the store reads nothing yet. The file is read once the user id has been set and
    // the worker has run.
    EXPECT_TRUE(experiments->UserAttributes().empty()) << experiments->UserAttributes().dump();
    ASSERT_TRUE(sdk->CallsOf("Start").empty());
    platform->ReceiveDeviceToken("tok-1");  // held back from the file until the read has answered
    experiments->SetProfileUserId("user-1");
    worker->Drain();
    const AnyValue& attributes = experiments->UserAttributes();
    EXPECT_EQ(attributes.value("level", AnyValue()), 13) << attributes.dump();
    // 0.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(attributes.value("ratio", AnyValue()), 0.5f);
    EXPECT_EQ(attributes.value("store", AnyValue()), "google");
    EXPECT_EQ(attributes.value("varnex_token", AnyValue()), "tok-1") << "set in this run before the read: kept";
    LocalStorage::WaitForAllPendingWrites();
    // Read back from the file to show that the merged map was stored as well, the new token beside
    // the older values, and not just held in memory.
    const auto stored = LocalStorage::GetObject<Zidavo::Client::LocalDtos::UserAttributes>(FilePath().string());
    ASSERT_NE(stored, nullptr);
    const AnyValue saved = AttributesAsJson(*stored);
    EXPECT_EQ(saved.value("varnex_token", AnyValue()), "tok-1") << saved.dump();
    EXPECT_EQ(saved.value("level", AnyValue()), 13);
    EXPECT_EQ(saved.value("store", AnyValue()), "google");
}

TEST_F(UserAttributeFileTest, WithoutAFileTheRetrieverLeavesTheMapAndStillCompletes) {
    Start();
    InstallUserAttributeStore(*experiments);
    AnyValue attributes = {{"kept", 1}};
    bool completed = false;
    // The map and the flag are captured by reference, so Drain below has to run the completion
    // before they go out of scope.
    experiments->UserAttributesRetriever(attributes, [&] { completed = true; });
    worker->Drain();
    EXPECT_TRUE(completed);
    EXPECT_EQ(attributes, (AnyValue{{"kept", 1}}));
    // Looking for saved attributes must not create the file.
    EXPECT_FALSE(fs::exists(FilePath()));
}

}  // namespace
}  // namespace Talvion::Testing
