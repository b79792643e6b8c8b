// The shared sprites: every lookup with named placeholder sprites in the slots.
#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "tests/content/ContentFixture.h"

namespace ContentTests {
namespace {

using namespace Zidavo::Client;
using Duvevoze::Common::AchievementScope;

// Each slot holds its own name, so a test reads which slot a lookup picked.
class StaticImagesTest : public ContentTest {
protected:
    // The component is added by a member initialiser, which runs after the base fixture and its
    // world are constructed and before SetUp, so SetUp can already write to the slots.
    StaticImages& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
    void SetUp() override {
        // Array slots carry their index in the name, as in "_defaultProfilePictureSprite[5]", and
        // the expectations compare against exactly that text. A test that empties or replaces a
        // slot does so after this step, on a fixture of its own.
        images.ForEachSlot([](const std::string& name, StaticImages::Sprite& slot) { slot = Engine::Value(name); });
    }
    // A null sprite becomes "none", so a lookup that finds nothing fits in the same tables as one
    // that picks a slot.
    static std::string Name(const StaticImages::Sprite& sprite) { return sprite.IsNull() ? "none" : sprite.ToString(); }
};

TEST_F(StaticImagesTest, CommodityIcons) {
    struct Case {
        const char* key;
        bool large;
        bool dark;
        const char* slot;
    };
    // Large is decided before dark: "ZizizevEdud" with both flags set gives the large slot, and
    // the dark slot appears only when large is false. "Stars" with dark set still gives its plain
    // banner.
    const Case cases[] = {
        {"ZizizevEdud", true, true, "_diamondsLargeImageSprite"},
        {"ZizizevEdud", true, false, "_diamondsLargeImageSprite"},
        {"ZizizevEdud", false, true, "_diamondsImageDarkSprite"},
        {"ZizizevEdud", false, false, "_diamondsImageSprite"},
        {"BonusRoll", true, true, "_bonusRollsLargeImageSprite"},
        {"BonusRoll", false, true, "_bonusRollsImageDarkSprite"},
        {"BonusRoll", false, false, "_bonusRollsImageSprite"},
        {"Stars", false, true, "_XPBannerSprite"},
        {"Stars", true, false, "_XPBannerLargeSprite"},
        {"Scratcher.MegaScratcher", false, false, "_scratchersV2MediumSprite"},
        {"Scratcher.CommonScratcher", true, false, "_scratchersV2LargeSprite"},
        {"Redeem.VanityDice", false, false, "_mysteryVanityDiceSprite"},
        {"Dice.VanityDice.VanityFrame", false, false, "_defaultVanityDiceSprite"},  // dice before frames
        {"Frame.VF.Gold", false, false, "_defaultVanityFrameSprite"},
        {"bonusroll", false, false, "none"},  // keys compare exactly
        {"Unknown", true, true, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name(images.CommodityImageSprite(std::string_view(c.key), c.large, c.dark)), c.slot) << c.key;
    // A null key is an accepted argument and gives the same result as an unknown one.
    EXPECT_EQ(Name(images.CommodityImageSprite(nullptr, false, false)), "none");
}

TEST_F(StaticImagesTest, DefaultAvatars) {
    // A number picks by remainder over the 12 pictures: 25 % 12 = 1.
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(25)), "_defaultProfilePictureSprite[1]");
    // A negative number goes to slot 0. In C++ -3 % 12 is -3, which could not be used as an index.
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(-3)), "_defaultProfilePictureSprite[0]");
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(std::string("Ann"))), "_defaultProfilePictureSprite[5]");  // 65 % 12
    // An empty name has no first character to take a remainder of, so it gets slot 0.
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(std::string(""))), "_defaultProfilePictureSprite[0]");
    // "é" is 233 as one UTF-16 unit: 233 % 12 = 5; a character beyond the basic plane uses its first unit.
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(std::string("\xC3\xA9mile"))), "_defaultProfilePictureSprite[5]");
    // These bytes encode U+1F3B2, whose first UTF-16 unit is 0xD83C, or 55356. As 55356 % 12 = 0,
    // the expected slot is 0.
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(std::string("\xF0\x9F\x8E\xB2"))),
              "_defaultProfilePictureSprite[" + std::to_string(0xD83C % 12) + "]");
    EXPECT_EQ(Name(images.DefaultProfilePictureSprite()), "_defaultProfilePictureSprite[0]");
    // With no pictures there is nothing to divide by and no slot 0 to fall back on, so the number,
    // name and plain lookups must all give a null sprite.
    images._defaultProfilePictureSprite.clear();
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(25)), "none");
    EXPECT_EQ(Name(images.GetDefaultProfilePicture(std::string("Ann"))), "none");
    EXPECT_EQ(Name(images.DefaultProfilePictureSprite()), "none");
}

TEST_F(StaticImagesTest, AchievementsSeasonsBadgesAndRanks) {
    // The daily scope outranks the group: Maze has art of its own, as the next check shows, yet
    // the daily goal slot is picked.
    EXPECT_EQ(Name(images.AchievementImageSprite(AchievementGroup::Maze, false, AchievementScope::Daily)),
              "_dailyGoalAchievementSprite");
    EXPECT_EQ(Name(images.AchievementImageSprite(AchievementGroup::Maze, true)), "_claimedMazeAchievementSprite");
    EXPECT_EQ(Name(images.AchievementImageSprite(AchievementGroup::Tournament, false)), "_winnerAchievementSprite");
    EXPECT_EQ(Name(images.AchievementImageSprite(AchievementGroup::Tournament, true)), "_claimedWinnerAchievementSprite");

    // Level 6 stands for the step into the next tier, so tier 0 level 6 shows icon 0 of tier 1,
    // and tier 3 level 6 shows the master icon. Tier 4 is the master tier whatever the level, here
    // 99. Level 7, level -1 and tier 5 lie outside the ranges and give none.
    struct Season {
        int tier, level;
        const char* slot;
    };
    for (const Season& c : {Season{0, 5, "_seasonTier0IconsSprite[5]"}, Season{0, 6, "_seasonTier1IconsSprite[0]"},
                            Season{3, 6, "_seasonMasterTierIconSprite"}, Season{4, 99, "_seasonMasterTierIconSprite"},
                            Season{0, 7, "none"}, Season{5, 0, "none"}, Season{1, -1, "none"}})
        EXPECT_EQ(Name(images.GetSeasonIconSprite(c.tier, c.level)), c.slot) << c.tier << "," << c.level;
    // Tier 1 level 6 borrows its icon from tier 2, so emptying the tier 2 list must turn that
    // lookup into none.
    images._seasonTier2IconsSprite.clear();
    EXPECT_EQ(Name(images.GetSeasonIconSprite(1, 6)), "none");

    // Three distinct colours let the colour check tell which band a level fell into.
    images._bronzeBadgeTitleColor = {1, 0, 0, 1};
    images._silverBadgeTitleColor = {0, 1, 0, 1};
    images._amethystBadgeTitleColor = {0, 0, 1, 1};
    struct Badge {
        int level, index;
        Engine::Color colour;
    };
    // The indexes match integer division by 10, held to 0..20: 21 / 10 = 2, 250 / 10 = 25 becomes
    // 20, and -15 becomes 0. Title colours change at other levels than the badge does: 10 and 11
    // share badge 1, but 10 is bronze and 11 silver.
    for (const Badge& c : {Badge{10, 1, images._bronzeBadgeTitleColor}, Badge{11, 1, images._silverBadgeTitleColor},
                           Badge{21, 2, images._amethystBadgeTitleColor}, Badge{250, 20, images._amethystBadgeTitleColor},
                           Badge{-15, 0, images._bronzeBadgeTitleColor}}) {
        EXPECT_EQ(images.GetLevelBadgeImageIndexForLevel(c.level), c.index) << c.level;
        EXPECT_EQ(Name(images.LevelBadgeImageSprite(c.level)), "_levelBadgesIconsSprite[" + std::to_string(c.index) + "]");
        EXPECT_EQ(images.GetBadgeTitleColorForLevel(c.level), c.colour) << c.level;
    }

    EXPECT_EQ(Name(images.LeaderboardTopFiveRankSprite(0)), "_leaderboardTopFiveRankSprite[0]");
    // Ranks past the end are held to the last of the five slots, so 9 gives slot 4, unlike the
    // prize tiers below.
    EXPECT_EQ(Name(images.LeaderboardTopFiveRankSprite(9)), "_leaderboardTopFiveRankSprite[4]");
    EXPECT_EQ(Name(images.TournamentLeaderboardPrizeTierSprite(4)), "_tournamentPrizeTierSprite[4]");
    EXPECT_EQ(Name(images.TournamentLeaderboardPrizeTierSprite(5)), "none");  // not clamped
    EXPECT_EQ(Name(images.GetDmsChestSprite(3)), "none");                      // no chests assigned
    // With two chests the index is held to 0..1 at both ends: 7 gives chest 1 and -2 gives chest
    // 0.
    images._dmsChestsSprite = {Engine::Value("chest0"), Engine::Value("chest1")};
    EXPECT_EQ(Name(images.GetDmsChestSprite(7)), "chest1");
    EXPECT_EQ(Name(images.GetDmsChestSprite(-2)), "chest0");
    // A band width of 0 in the scene counts one level per band instead of dividing by zero.
    images.NumLevelsPerTier = 0;
    EXPECT_EQ(images.GetLevelBadgeImageIndexForLevel(7), 7);
    EXPECT_EQ(images.GetLevelBadgeImageIndexForLevel(99), 20);
    // The lookups above that gave none, such as prize tier 5 or a chest from an empty list, log no
    // error. An out-of-range request is kept apart from missing art, which does log one.
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Error), 0u);
}

TEST_F(StaticImagesTest, MissingArtIsNoneWithAnError) {
    // Level 30 maps to badge 3, so the lookup below reaches the one emptied slot.
    images._levelBadgesIconsSprite[3] = {};
    EXPECT_EQ(Name(images.LevelBadgeImageSprite(30)), "none");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error,
                                            "Level badge image for index 3 is missing and should be fixed"));
    // An empty list is reported with a different message from a single empty slot. The index
    // lookup still answers without a list, here with 1, so the sprite lookup has to check the list
    // itself.
    images._levelBadgesIconsSprite.clear();
    EXPECT_EQ(images.GetLevelBadgeImageIndexForLevel(30), 1);
    EXPECT_EQ(Name(images.LevelBadgeImageSprite(30)), "none");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "Level badges aren't assigned on StaticImages"));
    images._leaderboardTopFiveRankSprite.clear();
    // The rank list is emptied as a whole and the prize list loses one slot, so each of the two
    // messages is provoked once.
    images._tournamentPrizeTierSprite[2] = {};
    EXPECT_EQ(Name(images.LeaderboardTopFiveRankSprite(1)), "none");
    EXPECT_EQ(Name(images.TournamentLeaderboardPrizeTierSprite(2)), "none");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "Rank images aren't assigned on StaticImages"));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error,
                                            "Tournament Prize Tier image for index 2 is missing and should be fixed"));
}

TEST_F(StaticImagesTest, RegistersWhenItStartsAndLeavesWithItsObject) {
    // Adding the component does not register it; the service appears during the first world step.
    EXPECT_FALSE(Duvevoze::Common::CommonServiceFactory::ServiceExists<StaticImages>());
    world.Step(1.0f / 60);
    ASSERT_TRUE(Duvevoze::Common::CommonServiceFactory::ServiceExists<StaticImages>());
    // Comparing addresses shows that the factory hands out this very component and not a second
    // one.
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<StaticImages>(), &images);
    EXPECT_EQ(Name(images.Robot()), "_robot");
    EXPECT_EQ(Name(images.DefaultTournamentDeatilGoldSprite()), "_tournamentDetailGoldSprite");
    // The service is expected to be gone after the next step. The images reference must not be
    // used from here on.
    images.GetGameObject().Destroy();
    world.Step(1.0f / 60);
    EXPECT_FALSE(Duvevoze::Common::CommonServiceFactory::ServiceExists<StaticImages>());
}

}  // namespace
}  // namespace ContentTests
