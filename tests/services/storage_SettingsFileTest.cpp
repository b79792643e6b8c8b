// The device's copy of the remote settings ("Settings-v2.dat", one
// SettingGetResponse as the root) through LocalStorage and the
// protocol-buffer serializer: written as the settings manager saves it, read
// back equal, and a file without the help desk's data read with the
// constructor's empty map.

#include <gtest/gtest.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/model/Dump.h"
#include "records/settings/SettingsRecords.h"
#include "services/config/ConfigManager.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;

namespace {

using Dice::Testing::FileBytes;
using Dice::Testing::ProtoWriter;

ProtoWriter Entry(const std::string& key, const std::string& value) {
    return ProtoWriter().String(1, key).String(2, value);
}

class SettingsFileTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(SettingsFileTest, TheSettingsAreWrittenAsTheirRootAndReadBackEqual) {
    EXPECT_EQ(SettingGetResponse::StorageFileName, "Settings-v2.dat");
    EXPECT_EQ(ConfigManager::CachedSettingsName, SettingGetResponse::StorageFileName);
    const auto path = PathOf(SettingGetResponse::StorageFileName);
    auto settings = std::make_shared<SettingGetResponse>();
    settings->Settings->emplace("ab_iap_selected_index", "2");
    settings->Settings->emplace("ranked-play", "True");
    settings->HelpShiftMetadata = std::make_shared<HelpShiftUserMetadata>();
    settings->HelpShiftMetadata->Tags->insert("payer");
    settings->HelpShiftMetadata->Metadata->emplace("level", "12");
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, settings, [&] { saved = true; });
    WaitFor(saved);

    // The map in its order, then the help desk's tags and values.
    const auto root = ProtoWriter()
                          .Message(1, Entry("ab_iap_selected_index", "2"))
                          .Message(1, Entry("ranked-play", "True"))
                          .Message(2, ProtoWriter().String(1, "payer").Message(2, Entry("level", "12")));
    const auto expected = root.Data();
    const auto onDisk = FileBytes(path);
    ASSERT_GE(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], ObfuscatorUtility::Obfuscate(expected[i])) << i;

    const auto back = LocalStorage::GetObject<SettingGetResponse>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*settings));

    // The settings manager reads it back the same way, off the main thread.
    std::shared_ptr<SettingGetResponse> cached;
    bool read = false;
    LocalStorage::GetObjectAsync<SettingGetResponse>(path, [&](std::shared_ptr<SettingGetResponse> s) {
        cached = std::move(s);
        read = true;
    });
    WaitFor(read);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(RecordModel::Dump(*cached), RecordModel::Dump(*settings));
}

TEST_F(SettingsFileTest, EmptySettingsReadBackWithTheirEmptyMapAndNoHelpDeskData) {
    const auto path = PathOf(SettingGetResponse::StorageFileName);
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, std::make_shared<SettingGetResponse>(), [&] { saved = true; });
    WaitFor(saved);
    const auto back = LocalStorage::GetObject<SettingGetResponse>(path);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Settings, nullptr);
    EXPECT_TRUE(back->Settings->empty());
    EXPECT_EQ(back->HelpShiftMetadata, nullptr);
}
