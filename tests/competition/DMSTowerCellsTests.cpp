// The tower screen's rows: master cells (locked, current, the one above the
// highest ever beaten; levels n..1 in a tier of n cells; difficulty 0.46 and
// the 0.95 cap; the pictures asked only once a hidden cell is shown) and tier
// rows (their masters from the top down, the prize line with a vanity frame
// without a quantity, a skin without image paths logged); the lists' rules
// for the same row.
#include "DMSTowerScreenFixture.h"

#include "competition/towers/DMSTowerCells.h"
#include "engine/ui/controls/Assets.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"

namespace CompetitionTests {
namespace TowerCells {

using namespace Duvevoze::Zidavo::Common;
using TowerScreen::Climb;
using Zidavo::Client::DMSMasterCellViewModel;
using Zidavo::Client::DMSTierViewModel;
using Zidavo::Client::DiceMasters::MasterChallenge;

class DMSTowerCellsTest : public TowerScreen::DMSTowerScreenTest {
protected:
    // One tier row's master cells in one container, as the row's list makes them.
    std::vector<DMSMasterCellViewModel*> Cells(const Ptr<TowerInfoModel>& tower, int32_t tier) {
        // A parent object for the tier's cells. Each call makes a new parent and new cells, so a
        // test that changes the tower calls this again to see the change.
        auto& list = world->CreateObject("Masters" + std::to_string(tier));
        const auto& tierModel = (*tower->Tower->Tiers)[tier];
        std::vector<DMSMasterCellViewModel*> cells;
        for (int32_t m = 0; m < static_cast<int32_t>(tierModel->MasterChallenges->size()); ++m) {
            auto& cell = world->CreateObject("Master", &list).AddComponent<DMSMasterCellViewModel>();
            // A cell takes one boxed value with the challenge, both indices, its tier and the
            // whole tower, because lock, level and difficulty depend on more than the master
            // alone.
            cell.SetData(Engine::Value::Box(MasterChallenge((*tierModel->MasterChallenges)[m], m, tier, tierModel, tower)));
            cells.push_back(&cell);
        }
        return cells;
    }
    // Both indices count from zero, like those of the tower's status.
    static Ptr<TowerPositionModel> Position(int32_t tier, int32_t master) {
        auto p = std::make_shared<TowerPositionModel>();
        p->SetTierIndex(tier);
        p->SetMasterChallengeIndex(master);
        return p;
    }
    static std::string Flags(DMSMasterCellViewModel& cell) {
        const auto row = cell.Row();
        // One letter or dash for each flag, in fixed order: "-C-" is an open cell with the current
        // master and "L--" a locked one. Whole tiers can then be compared as one text.
        return std::string(row.IsLocked ? "L" : "-") + (row.IsCurrentMaster ? "C" : "-") + (row.IsHighestReached ? "H" : "-");
    }
};

TEST_F(DMSTowerCellsTest, LevelsCountDownAndDifficultyIsScaledToTheTopMaster) {
    // Four masters in the first tier and two in the second.
    auto tower = Climb({4, 2});
    auto& first = *(*(*tower->Tower->Tiers)[0]->MasterChallenges)[0];
    first.MinScore = 150;
    first.MaxScore = 170;
    (*(*tower->Tower->Tiers)[1]->MasterChallenges)[1]->MinScore = 400;
    (*(*tower->Tower->Tiers)[1]->MasterChallenges)[1]->MaxScore = 400;
    const auto cells = Cells(tower, 0);
    const auto top = Cells(tower, 1);
    // The level is the tier's size minus the index: of four cells, index 0 reads 4 and index 3
    // reads 1.
    EXPECT_EQ(cells[0]->Row().LevelText, "Tier 1 -4");
    EXPECT_EQ(cells[3]->Row().LevelText, "Tier 1 -1");
    EXPECT_EQ(top[0]->Row().LevelText, "Tier 2 -2");
    // The middle of the two scores: (150 + 170) / 2 = 160.
    EXPECT_EQ(cells[0]->Row().AverageScore, "160");
    // The master's average of 160 is 0.4 of the top master's 400, and the row shows 0.46 for it.
    // The top master's own share of 1.0 is held at 0.95.
    EXPECT_NEAR(cells[0]->Row().Difficulty, 0.46f, 1e-5);
    EXPECT_NEAR(top[1]->Row().Difficulty, 0.95f, 1e-5) << "the top master is capped, not 1.0";
    // The screen's rows read the same.
    screen->SetTower(tower);
    const auto rows = screen->TierRows();
    ASSERT_EQ(rows.size(), 2u);
    // The screen lists tiers from the top down, so row 1 is the first tier. The masters within a
    // row keep their order, and index 3 is still level 1.
    EXPECT_EQ(rows[1].Masters[3].LevelText, "Tier 1 -1");
    EXPECT_NEAR(rows[1].Masters[0].Difficulty, 0.46f, 1e-5);
}

TEST_F(DMSTowerCellsTest, LockedCurrentAndHighestReached) {
    auto fresh = Climb({3, 3, 3, 3});
    std::string shown;
    for (int32_t t = 0; t < 2; ++t)
        for (auto* cell : Cells(fresh, t)) shown += Flags(*cell) + " ";
    // Six cells from two tiers of three. The second tier stays locked as long as nothing has been
    // beaten.
    EXPECT_EQ(shown, "-C- --- --- L-- L-- L-- ") << "nothing beaten: the first tier open, its first master current";

    auto reset = Climb({3, 3, 3, 3});
    // The highest master ever beaten and the highest of the present climb are stored apart, so
    // tiers once opened stay open after a return to the start.
    reset->Status->HighestDefeatedChallenge = Position(2, 1);
    reset->Status->CurrentHighestDefeatedChallenge = Position(0, 0);
    shown.clear();
    for (int32_t t = 0; t < 4; ++t)
        for (auto* cell : Cells(reset, t)) shown += Flags(*cell) + " ";
    // The ninth entry is tier 2, master 2, the one right after the beaten (2, 1), and it carries
    // the H. The twelve entries run tier by tier.
    EXPECT_EQ(shown, "-C- --- --- --- --- --- --- --- --H L-- L-- L-- ")
        << "beaten up to tier 2 and back at the start: tiers 0 to 2 open";
    // A locked cell does not give its master away: the score is replaced by question marks and the
    // avatar stays empty.
    auto locked = Cells(reset, 3);
    EXPECT_EQ(locked[0]->Row().AverageScore, "???");
    EXPECT_TRUE(locked[0]->MasterAvatar().IsNull()) << "no avatar loaded";
    reset->Status->StreakCount = 2;
    // The cells are built again after the streak has changed, and the one checked is the current
    // master's.
    EXPECT_TRUE(Cells(reset, 0)[0]->IsWinStreak());
}

TEST_F(DMSTowerCellsTest, AHiddenCellAsksForItsPicturesOnlyOnceShown) {
    auto tower = Climb({2});
    auto& list = world->CreateObject("Hidden");
    // The parent is switched off before the cell is created, so the cell has not been visible when
    // it receives its master.
    list.SetActive(false);
    auto& cell = world->CreateObject("Master", &list).AddComponent<DMSMasterCellViewModel>();
    const auto& tier = (*tower->Tower->Tiers)[0];
    cell.SetData(Engine::Value::Box(MasterChallenge((*tier->MasterChallenges)[1], 1, 0, tier, tower)));
    EXPECT_TRUE(cell.AreMasterImagesStale());
    list.SetActive(true);
    // Showing the parent is enough to have the pictures asked for; SetData is not called again.
    EXPECT_FALSE(cell.AreMasterImagesStale());
    cell.SetData(Engine::Value(std::string("not a master")));
    EXPECT_TRUE(log->Has("A master cell was given something other than a master"));
    EXPECT_EQ(cell.MasterIndex(), 1) << "the master kept";
}

TEST_F(DMSTowerCellsTest, TierRowsListTheirMastersFromTheTopAndThePrizeLine) {
    using DiceDto = DiceCommodityDto;
    // The prize line looks its commodities up by key, so both are described here: an ordinary one
    // with a quantity and a vanity frame.
    auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceDto>>();
    for (const auto& [key, category] : std::vector<std::pair<const char*, const char*>>{{"BonusRoll", "BonusRolls"}, {"Legendary.VF.2", "VanityFrames"}}) {
        auto c = std::make_shared<DiceDto>();
        c->Key = std::string(key);
        c->CategoryKey = std::string(category);
        (*map)[key] = c;
    }
    auto& commodities = Duvevoze::Client::Services::CommodityService<DiceDto>::Instance();
    // The service is a shared instance, and so the test sets its manifest back to null once it is
    // done with it.
    commodities.SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceDto>>(map));
    auto reward = [](const char* key, const char* category, int32_t quantity) {
        auto r = std::make_shared<Duvevoze::Common::RewardModel>();
        r->SetCommodityKey(std::string(key));
        r->CategoryKey = std::string(category);
        r->SetQuantity(quantity);
        return r;
    };
    auto tower = Climb({3, 1});
    auto& tier = *(*tower->Tower->Tiers)[0];
    tier.SetTierRewards(RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>(
        {reward("BonusRoll", "BonusRolls", 500), reward("Legendary.VF.2", "VanityFrames", 1)}));
    tier.Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
    // The skin has colour settings, though empty ones, and no image paths at all, which leads to
    // the log line checked further down.
    tier.Skin->PropertiesJson = R"({"ColorSettings":{}})";
    // The player stands in the second tier, so the first one counts as complete.
    tower->Status->SetTierIndex(1);

    auto& row = world->CreateObject("Tier").AddComponent<DMSTierViewModel>();
    row.SetData(Engine::Value::Box(Zidavo::Client::DiceMasters::Tier((*tower->Tower->Tiers)[0], 0, tower)));
    std::vector<int32_t> order;
    // The row hands its masters out as boxed shared pointers, which is why that type is asked for
    // and not the plain MasterChallenge.
    for (const auto& value : row.Masters()) order.push_back(value.As<std::shared_ptr<MasterChallenge>>()->IndexInTier);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_TRUE(row.TierComplete());
    EXPECT_TRUE(row.HasRewards());
    // The icons are coloured by the tower's skin, so the expected texts are made with the same
    // colour and size as the row's.
    const auto color = Zidavo::Client::DiceMasters::TowerSkinColorSettings::Get(tower)->HighestReachedTextColor;
    using Duvevoze::Client::Services::CommodityStringHelper;
    const std::string rolls = CommodityStringHelper::GetColoredSprite("BonusRoll", color, -3).value_or("");
    const std::string frame = CommodityStringHelper::GetColoredSprite("Legendary.VF.2", color, -3).value_or("");
    // With an empty icon text the comparison below could match a prize line that shows no icons,
    // so the test stops here first.
    ASSERT_FALSE(rolls.empty());
    ASSERT_NE(rolls.find("<size=-3>"), std::string::npos) << rolls;
    // The line joins its rewards with " + ". The first is "500" followed by its icon, and the
    // frame is its icon alone, though its quantity is 1.
    EXPECT_EQ(row.TierPrizes(), "Prizes: 500" + rolls + " + " + frame) << "no quantity before the frame";
    EXPECT_EQ(screen->TierRows().size(), 0u);
    screen->SetTower(tower);
    EXPECT_EQ(screen->TierRows()[1].Prizes, row.TierPrizes()) << "the screen's rows carry the same line";
    EXPECT_TRUE(log->Has("Did not set Images for Tier 1 properly")) << "a skin without image paths";
    commodities.SetCommodityManifest(nullptr);

    // A row that was never given a tier answers with an empty list and an empty text.
    auto& none = world->CreateObject("None").AddComponent<DMSTierViewModel>();
    EXPECT_TRUE(none.Masters().empty());
    EXPECT_EQ(none.TierPrizes(), "");
}

// The background runs from the master's bottom colour at row 0 toward its top colour.
TEST_F(DMSTowerCellsTest, TheBackgroundGradientOfTheMastersColours) {
    auto tower = Climb({1});
    const auto& tier = (*tower->Tower->Tiers)[0];
    auto& master = *(*tier->MasterChallenges)[0]->Master;
    master.ThemeSettings = std::make_shared<MasterThemeModel>();
    master.ThemeSettings->BackgroundTopColor = std::string("#FF0000");
    master.ThemeSettings->BackgroundBottomColor = std::string("#0000FF");
    auto& cell = world->CreateObject("Master").AddComponent<DMSMasterCellViewModel>();
    cell.SetData(Engine::Value::Box(MasterChallenge((*tier->MasterChallenges)[0], 0, 0, tier, tower)));
    const auto sprite = Engine::UI::SpriteOf(cell.BackgroundTexture());
    // The texture is used directly below, so the test stops here if either the sprite or its
    // texture is missing.
    ASSERT_TRUE(sprite && sprite->texture);
    const auto& texture = *sprite->texture;
    EXPECT_EQ(texture.width, 1);
    EXPECT_EQ(texture.height, 256);
    using Rgba = Engine::UI::Texture2D::Rgba;
    EXPECT_EQ(texture.GetPixel(0, 0), (Rgba{0, 0, 255, 255}));
    // Row 128 of 256 is a share of 0.5, and 255 * 0.5 = 127.5 is rounded up to 128 for red and
    // blue alike.
    EXPECT_EQ(texture.GetPixel(0, 128), (Rgba{128, 0, 128, 255})) << "half way";
    // The share is 255 / 256, which gives red 254.004, rounded to 254, and blue 0.996, rounded to
    // 1.
    EXPECT_EQ(texture.GetPixel(0, 255), (Rgba{254, 0, 1, 255})) << "row 255 of 256: not quite the top colour";
    // Asking twice returns the same sprite object, so a cell does not paint a new texture on every
    // read.
    EXPECT_EQ(Engine::UI::SpriteOf(cell.BackgroundTexture()), sprite) << "held until the colours change";
}

// The lists keep a row when its new element is the same row: masters by
// their ids, tiers by their tower's id and index.
TEST_F(DMSTowerCellsTest, TheListsTellTheirRowsApart) {
    auto tower = Climb({2, 2});
    auto again = Climb({2, 2});  // a newer copy of tower "1"
    const auto& tier = (*tower->Tower->Tiers)[0];
    // Writes the id into the tower's own model before boxing it, so each copy of the tower can be
    // given the same or another master.
    auto master = [&](const Ptr<TowerInfoModel>& t, int32_t index, const char* id) {
        const auto& model = (*t->Tower->Tiers)[0];
        (*model->MasterChallenges)[index]->Master->Id = std::string(id);
        return Engine::Value::Box(MasterChallenge((*model->MasterChallenges)[index], index, 0, model, t));
    };
    const auto masters = DMSTierViewModel::MastersComparer();
    const auto a = master(tower, 0, "m-a");
    const auto sameMaster = master(again, 0, "m-a");
    const auto other = master(tower, 1, "m-b");
    // The two rows come from separate tower objects, so they can only be equal by id and not by
    // address.
    EXPECT_TRUE(masters.Equals(a, sameMaster)) << "the same master in two rows: the cell is kept";
    // Rows that are equal must also have equal hashes, or a lookup by hash would miss the match.
    EXPECT_EQ(masters.Hash(a), masters.Hash(sameMaster));
    EXPECT_FALSE(masters.Equals(a, other));
    EXPECT_FALSE(masters.Equals(a, Engine::Value()));
    // Two empty values are equal, but an empty one never matches a master, and values of another
    // type are not equal even with the same text.
    EXPECT_TRUE(masters.Equals(Engine::Value(), Engine::Value()));
    EXPECT_FALSE(masters.Equals(Engine::Value(std::string("x")), Engine::Value(std::string("x")))) << "not a master row";

    const auto tiers = Zidavo::Client::DMSTowerViewModel::TiersComparer();
    using Zidavo::Client::DiceMasters::Tier;
    const auto first = Engine::Value::Box(Tier(tier, 0, tower));
    const auto firstAgain = Engine::Value::Box(Tier((*again->Tower->Tiers)[0], 0, again));
    const auto second = Engine::Value::Box(Tier((*tower->Tower->Tiers)[1], 1, tower));
    // The tower objects differ, but tower id and index are the same, so the newer copy keeps its
    // row.
    EXPECT_TRUE(tiers.Equals(first, firstAgain));
    EXPECT_EQ(tiers.Hash(first), tiers.Hash(firstAgain));
    // The same tower with index 1 in place of 0 is another row.
    EXPECT_FALSE(tiers.Equals(first, second));
    EXPECT_TRUE(tiers.Equals(Engine::Value(), Engine::Value()));
    EXPECT_FALSE(tiers.Equals(first, Engine::Value()));
}

}  // namespace TowerCells
}  // namespace CompetitionTests
