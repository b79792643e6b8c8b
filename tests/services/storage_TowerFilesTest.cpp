// The device's copy of the DMS tower list ("Towers-v3.dat") through
// LocalStorage and the protocol-buffer serializer.

#include <gtest/gtest.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/competition/TowerRecords.h"
#include "records/model/Dump.h"
#include "records/rewards/RewardRecords.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Zidavo::Common;

namespace {

using Dice::Testing::FileBytes;

// Builds a tower whose values follow from its id and the tier index. TowerFilesTower("b", 2) has
// tier0 with master m0 and a top score of 200, then tier1 with m1 and 201, so tiers in the wrong
// order would show in the dumps.
RecordModel::Ptr<TowerInfoModel> TowerFilesTower(const std::string& id, int tiers) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = id;
    // Starts from a new array because the loop appends to it; with tiers at 0 it would stay empty.
    info->Tower->Tiers = RecordModel::MakeArray<RecordModel::Ptr<TierModel>>();
    for (int t = 0; t < tiers; ++t) {
        auto tier = std::make_shared<TierModel>();
        tier->Name = "tier" + std::to_string(t);
        auto challenge = std::make_shared<MasterChallengeModel>();
        challenge->Master = std::make_shared<MasterModel>();
        challenge->Master->Id = "m" + std::to_string(t);
        challenge->MaxScore = 200 + t;
        tier->MasterChallenges = RecordModel::MakeArray<RecordModel::Ptr<MasterChallengeModel>>({challenge});
        info->Tower->Tiers->push_back(tier);
    }
    info->Status = std::make_shared<TowerStatusModel>();
    info->Status->SetTierIndex(1);
    info->Status->MasterChallengeStatus = MasterChallengeStatus::InProgress;
    info->Status->GameId = "game-" + id;
    // Set to zero explicitly, so that the read has to return a zero and not a missing value.
    info->Status->PayAheadCost = 0;
    return info;
}

class TowerFilesTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(TowerFilesTest, TwoTowersAreTheRootListScrambledAndReadBackEqual) {
    EXPECT_EQ(TowerInfoModel::StorageFileName, "Towers-v3.dat");
    const auto path = PathOf(TowerInfoModel::StorageFileName);
    // The towers have one and two tiers, so the two elements differ in shape as well as in their
    // ids.
    auto towers = RecordModel::MakeList<RecordModel::Ptr<TowerInfoModel>>({TowerFilesTower("a", 1), TowerFilesTower("b", 2)});
    bool saved = false;
    LocalStorage::SaveListAsync<TowerInfoModel>(path, towers, [&] { saved = true; });
    WaitFor(saved);

    // The first tower's bytes, written field by field outside the model.
    using Dice::Testing::ProtoWriter;
    // The helper sets no date on the status, yet the file holds one in field 110. An untouched
    // date is stored with these two numbers, unlike the epoch, whose message is empty.
    const auto minDate = ProtoWriter().Varint(1, 1).Varint(2, 15);
    const auto master = ProtoWriter().String(1, "m0").Int32(9, 0);
    const auto challenge = ProtoWriter().Message(1, master).Int32(2, 0).Int32(3, 200);
    const auto tier = ProtoWriter().String(1, "tier0").Message(6, challenge);
    const auto tower = ProtoWriter().String(1, "a").Message(4, tier);
    // The fields stand in rising order, and the order matters because the bytes are compared by
    // position. Several are zeros or false that the helper did not set; they are still expected in
    // the file.
    const auto status = ProtoWriter()
                            .Int32(1, 1).Int32(2, 0).Int32(101, 1).Int32(102, 0).Bool(104, false)
                            .Message(110, minDate).String(111, "game-a").Int32(112, 0).Int32(116, 0).Int32(118, 0);
    const auto first = ProtoWriter().Message(1, tower).Message(2, status);
    const auto root = ProtoWriter().Message(1, first);
    const auto onDisk = FileBytes(path);
    const auto& expected = root.Data();
    // Strictly greater, because the expected bytes cover only the first tower and the second must
    // follow it in the file.
    ASSERT_GT(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(expected[i])) << i;

    const auto back = LocalStorage::GetList<TowerInfoModel>(path);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(RecordModel::Dump(*back->at(i)), RecordModel::Dump(*towers->at(i)));
    // The second tower's bytes are not compared above, so its content is checked here, after the
    // read.
    EXPECT_EQ(back->at(1)->Tower->Tiers->size(), 2u);
    EXPECT_EQ(back->at(0)->Status->PayAheadCost, 0);
    // The read gave the challenges arrays of their own, never the shared empty one.
    EXPECT_TRUE(MasterChallengeModel::EmptyRewards()->empty());
}
