// Commodities written into texts: sprite tags, tints, names, the dynamic
// slots and the small markup wrappers.
#include <gtest/gtest.h>

#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/TestLogCapture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Client::Services::LogLevel;
using DiceDto = Duvevoze::Zidavo::Common::DiceCommodityDto;
using H = CommodityStringHelper;

// Sets up five commodities whose keys and categories lead to different ways of finding a picture.
// Season7.Currency has the category VanityDice on purpose, so a test can tell a picture found
// through a dynamic slot from one found through the category.
class CommodityTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalStorage::IsFilePersistenceEnabled = false;
        // The slots are static, so content left by another test would otherwise change the tags.
        H::ResetDynamicSlots();
        auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceDto>>();
        const auto add = [&](const char* key, const char* category, const char* name, const char* plural) {
            auto c = std::make_shared<DiceDto>();
            c->Key = key;
            c->CategoryKey = category;
            c->Name = name;
            c->PluralName = plural;
            (*map)[key] = c;
        };
        add("BonusRoll", "BonusRolls", "Bonus Roll", "Bonus Rolls");
        add("ZizizevEdud", "Currency", "Diamond Die", "Diamond Dice");
        add("Paws.VanityDice", "VanityDice", "Paws", "Paws");
        add("Gold.VF.1", "VanityFrames", "Gold", "Golds");
        add("Season7.Currency", "VanityDice", "Coin", "Coins");
        // Installed for each test in the shared service instance, so a test may take the manifest
        // away without putting it back.
        CommodityService<DiceDto>::Instance().SetCommodityManifest(std::make_shared<CommodityManifest<DiceDto>>(map));
    }
    void TearDown() override {
        H::ResetDynamicSlots();
        LocalStorage::IsFilePersistenceEnabled = true;
    }
};

TEST_F(CommodityTextsTest, TheTableHasSixtyPictures) {
    EXPECT_EQ(H::Sprites().size(), 60u);
    EXPECT_EQ(H::Sprites().at("Rank_3_6"), "Rank_3_6");
    // The table maps a name to the picture that is drawn, and the two can differ. This one shares
    // its picture with the first dynamic slot.
    EXPECT_EQ(H::Sprites().at("EventCurrencyMoney"), "DynamicCommodity_1");
    EXPECT_EQ(H::Sprites().at("Stars"), "XP_Reward");
    EXPECT_EQ(H::Sprites().at("EmptyScratcher"), "Scratcher");
}

TEST_F(CommodityTextsTest, SpriteTags) {
    // Slots count from 0 and their pictures from 1, so slot 0 is drawn as DynamicCommodity_1.
    H::SetDynamicCommodityContent(0, "Season7.Currency");
    struct Row {
        const char* key;
        std::optional<int> size;
        const char* tag;
    };
    const Row rows[] = {
        {"BonusRoll", std::nullopt, "<sprite name=\"BonusRolls\">"},
        {"BonusRoll", 40, "<size=40><sprite name=\"BonusRolls\"></size>"},
        {"Paws.VanityDice", std::nullopt, "<sprite name=\"VanityDice\">"},  // by its category
        {"Gold.VF.1", std::nullopt, "<sprite name=\"VanityFrames\">"},
        {"Season7.Currency", std::nullopt, "<sprite name=\"DynamicCommodity_1\">"},  // the slot wins over the category
        {"ZizizevEdud", 12, "<size=12><sprite name=\"Diamonds_Reward\"></size>"},
    };
    for (const Row& row : rows) EXPECT_EQ(H::GetSprite(row.key, "", row.size), row.tag) << row.key;

    TestLogCapture log;
    // An unknown key gives an empty text and a warning, while an absent key gives no text at all.
    EXPECT_EQ(H::GetSprite(std::string("Nope")), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "Could not find commodity: Nope"));
    EXPECT_EQ(H::GetSprite(std::nullopt), std::nullopt);
    // Without a manifest there is nothing to say.
    CommodityService<DiceDto>::Instance().SetCommodityManifest(nullptr);
    // Even a known key now gives no value, which is not the empty text that an unknown key gets
    // while a manifest is there.
    EXPECT_EQ(H::GetSprite(std::string("BonusRoll")), std::nullopt);
}

TEST_F(CommodityTextsTest, TintedSprites) {
    const Engine::Color white = Engine::Color::White();
    // These two come out without a color attribute although a color is passed; the next two carry
    // it.
    EXPECT_EQ(H::GetColoredSprite(std::string("ZizizevEdud"), white), "<sprite name=\"Diamonds_Reward\">");
    EXPECT_EQ(H::GetColoredSprite(std::string("Paws.VanityDice"), white), "<sprite name=\"VanityDice\">");
    // Snowflake is not in the manifest above, so a tinted picture can be found without a commodity
    // behind it.
    EXPECT_EQ(H::GetColoredSprite(std::string("Snowflake"), white), "<sprite name=\"Snowflake\" color=#FFFFFFFF>");
    // Each channel becomes two hex digits, alpha last: 1 gives FF, 0 gives 00, and 0.5 is 127.5,
    // rounded up to 128 or 80. The size wraps the finished tag.
    EXPECT_EQ(H::GetColoredSprite(std::string("Stars"), Engine::Color{1, 0, 0.5f, 0}, 20),
              "<size=20><sprite name=\"XP_Reward\" color=#FF008000></size>");
    TestLogCapture log;
    EXPECT_EQ(H::GetColoredSprite(std::string("Nope"), white), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "Could not find commodity sprite for [Nope]"));
}

TEST_F(CommodityTextsTest, NamesAndMarkup) {
    EXPECT_EQ(H::GetCommodityName("BonusRoll", 1), "Bonus Roll");
    EXPECT_EQ(H::GetCommodityName("BonusRoll", 2), "Bonus Rolls");
    // The manifest does hold the plural "Diamond Dice", but the amount of 5 does not select it.
    EXPECT_EQ(H::GetCommodityName("ZizizevEdud", 5), "Diamond Die") << "only bonus rolls take the plural";
    EXPECT_EQ(H::GetCommodityName("Nope", 2), "");
    // Bold is innermost and underline outermost, so the closing tags mirror the opening ones. The
    // second flag on its own gives italics.
    EXPECT_EQ(H::FormatString("x", true, true, true), "<u><i><b>x</b></i></u>");
    EXPECT_EQ(H::FormatString("x", false, true, false), "<i>x</i>");
    EXPECT_EQ(H::ColorString("Hi", Engine::Color{0, 0, 0, 1}), "<#000000FF>Hi</color>");
    using Duvevoze::Common::Presence::PresenceStatus;
    EXPECT_EQ(H::GetPresenceSprite(PresenceStatus::Green), "<sprite name=\"PresenceGreen\">");
    EXPECT_EQ(H::GetPresenceSprite(PresenceStatus::Yellow), "<sprite name=\"PresenceYellow\">");
    EXPECT_EQ(H::GetPresenceSprite(PresenceStatus::None), "");
}

TEST_F(CommodityTextsTest, DynamicSlots) {
    // Starts with text in it to show that a failed lookup clears the output.
    std::string name = "left over";
    EXPECT_FALSE(H::TryGetDynamicKey(std::string("K"), name));
    EXPECT_EQ(name, "");
    H::SetDynamicCommodityContent(3, "K");
    // Indexes 10 and -1 lie outside the slots and are dropped without an exception.
    H::SetDynamicCommodityContent(10, "Ignored");
    H::SetDynamicCommodityContent(-1, "Ignored");
    EXPECT_TRUE(H::HasDynamicCommodityKey(std::string("K")));
    EXPECT_FALSE(H::HasDynamicCommodityKey(std::string("Ignored")));
    // Other slots are still unfilled here, and an empty or absent key must not count as found in
    // one of them.
    EXPECT_FALSE(H::HasDynamicCommodityKey(std::string("")));
    EXPECT_FALSE(H::HasDynamicCommodityKey(std::nullopt));
    EXPECT_TRUE(H::TryGetDynamicKey(std::string("K"), name));
    EXPECT_EQ(name, "DynamicCommodity_4");
    EXPECT_FALSE(H::TryGetDynamicKey(std::string(""), name));
}

}  // namespace
