// The store's purchase counts: the record's operations and its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "services/storage/ObfuscatedFileStream.h"
#include "store/economy/PurchaseStateFile.h"
#include "tests/services/TestLogCapture.h"
#include "wire/model/Serializers.h"

namespace {

namespace fs = std::filesystem;
using namespace Duvevoze::Client::Services;
using Zidavo::Client::PurchaseState;
using Zidavo::Client::PurchaseStateFile;

TEST(PurchaseStateTest, CountsByListingName) {
    PurchaseState state;
    state.IncrementListingPurchased(std::string("Gold"));
    state.IncrementListingPurchased(std::string("Gold"));
    // A missing name must leave the map untouched: after these three calls it holds the single
    // entry Gold = 2, which the size check below confirms.
    state.IncrementListingPurchased(std::nullopt);
    EXPECT_EQ(state.GetNumPurchased(std::string("Gold")), 2);
    EXPECT_EQ(state.GetNumPurchased(std::string("Silver")), 0);
    EXPECT_EQ(state.GetNumPurchased(std::nullopt), 0);
    EXPECT_EQ(state.StoreListingsPurchasedCounts->size(), 1u);
}

// LocalStorage and IOUtility are process-wide state, so each test points them at a directory named
// after the process id and puts them back afterwards.
class PurchaseStateFileTest : public ::testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("dice-pstates-" + std::to_string(::getpid()));
    // Member initialisers run before SetUp, so these capture the old paths before SetPaths
    // replaces them.
    std::string previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();
    BackgroundWork worker;

    void SetUp() override {
        // Clears what an earlier run with the same process id may have left, since the first Load
        // relies on there being no file.
        fs::remove_all(data);
        fs::create_directories(data);
        IOUtility::SetPaths(data.string(), data.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        worker.Start();
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<Zidavo::Client::Serializers>()));
    }
    void TearDown() override {
        // Drain comes first so that queued work is done before the storage is reset, the paths
        // change and the directory goes.
        worker.Drain();
        LocalStorage::ResetForTests();
        IOUtility::SetPaths(previousData, previousTemp);
        fs::remove_all(data);
    }
    std::vector<std::uint8_t> PlainFile() {
        auto stream = ObfuscatedFileStream::Read(PurchaseStateFile::Path());
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Length()));
        stream->Read(bytes.data(), 0, bytes.size());
        return bytes;
    }
};

TEST_F(PurchaseStateFileTest, TheFileHoldsTheCountsAndSurvivesARestart) {
    auto state = PurchaseStateFile::Load();
    EXPECT_TRUE(state->StoreListingsPurchasedCounts->empty()) << "no file: an empty record";
    state->IncrementListingPurchased(std::string("Gold"));
    state->IncrementListingPurchased(std::string("Gold"));
    state->IncrementListingPurchased(std::string("A"));
    PurchaseStateFile::Save(state);
    // Both the byte check and the second Load read the file, so the write has to be finished by
    // here.
    LocalStorage::WaitForAllPendingWrites();
    EXPECT_EQ(fs::path(PurchaseStateFile::Path()).filename(), "PStates-v1.dat");
    // Field 1 per entry, each entry key (1) and count (2), in key order.
    const std::vector<std::uint8_t> expected = {0x0a, 0x05, 0x0a, 0x01, 'A', 0x10, 0x01,
                                                0x0a, 0x08, 0x0a, 0x04, 'G', 'o', 'l', 'd', 0x10, 0x02};
    // For "A" the entry length is 5: two bytes of key header, one letter, two bytes of count.
    // "Gold" has three more letters, giving 8. "A" comes first although it was added last.
    EXPECT_EQ(PlainFile(), expected);
    const auto again = PurchaseStateFile::Load();
    EXPECT_EQ(again->GetNumPurchased(std::string("Gold")), 2);
    EXPECT_EQ(again->GetNumPurchased(std::string("A")), 1);
}

TEST_F(PurchaseStateFileTest, AnUnreadableFileGivesTheEmptyRecordAndOneError) {
    {
        auto stream = ObfuscatedFileStream::Write(PurchaseStateFile::Path());
        // 0x7f announces 127 bytes but one follows. Writing through the same stream class makes
        // the parsing fail, not the decoding.
        std::uint8_t junk[] = {0x0a, 0x7f, 0x01};  // an entry longer than the file
        stream->Write(junk, 0, sizeof junk);
        stream->Close();
    }
    // Must exist before Load so that it sees the error logged there.
    TestLogCapture log;
    const auto state = PurchaseStateFile::Load();
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->StoreListingsPurchasedCounts->empty());
    EXPECT_EQ(log.Count(Duvevoze::Client::Services::LogLevel::Error, "PStates-v1.dat"), 1u);
}

}  // namespace
