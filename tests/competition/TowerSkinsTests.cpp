// The tower skins against colours worked out by hand: the tower screens'
// colours with both default columns, the ARGB rewrite and the info cell's
// half alpha; image paths and texts with their pages; the lobby entry's
// colours read as they stand; hostile sections; the caches by tower id; the
// master's and the tier's holders.
#include "CompetitionFixture.h"

#include "competition/towers/skins/TowerSkins.h"

namespace CompetitionTests {
namespace {

using namespace Duvevoze::Zidavo::Common;
using namespace Zidavo::Client::DiceMasters;

// Builds a tower that holds just an id and, when json is given, a skin. Without json the Skin
// pointer stays null, which is the "no section" state of the tests below. Callers pass get() of a
// temporary, which dies once the settings object is constructed, so the values checked later must
// have been taken during construction.
Ptr<TowerInfoModel> Skinned(const std::optional<std::string>& id, const std::optional<std::string>& json) {
    auto tower = std::make_shared<TowerInfoModel>();
    tower->Tower = std::make_shared<TowerModel>();
    tower->Tower->Id = id;
    if (json) {
        tower->Tower->Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
        tower->Tower->Skin->PropertiesJson = json;
    }
    return tower;
}

class TowerSkinsTest : public CompetitionTest {};

// Takes the channels as bytes in r, g, b, a order, whatever order the skin's text used, and
// compares them as fractions of 255. 0x80 therefore means 128 / 255, about 0.502, and not one
// half.
void ExpectColor(const Color& c, unsigned r, unsigned g, unsigned b, unsigned a, const std::string& what) {
    EXPECT_FLOAT_EQ(c.r, r / 255.0f) << what;
    EXPECT_FLOAT_EQ(c.g, g / 255.0f) << what;
    EXPECT_FLOAT_EQ(c.b, b / 255.0f) << what;
    EXPECT_FLOAT_EQ(c.a, a / 255.0f) << what;
}

TEST_F(TowerSkinsTest, TowerColorsTakeTheirTwoDefaultColumnsAndReadArgb) {
    // The first default column: the tower has no skin at all. The default belongs to each colour,
    // so the background is opaque while the secondary background and the empty bar are fully
    // transparent.
    const TowerSkinColorSettings none(Skinned("1", std::nullopt).get());
    ExpectColor(none.TowerBackgroundColor, 0x2B, 0x4E, 0x65, 0xFF, "no section: background");
    ExpectColor(none.TowerBackgroundSecondaryColor, 0, 0, 0, 0, "no section: secondary");
    ExpectColor(none.ProgressBarEmptyColor, 0, 0, 0, 0, "no section: empty bar");
    ExpectColor(none.TowerCellTimerColor, 0xFF, 0xC4, 0x00, 0xFF, "no section: cell timer");

    // The adjacent literals join into one JSON text. Each key brings another form of value, and
    // the keys left out show the second default column, used when the section exists but lacks the
    // colour.
    const TowerSkinColorSettings some(Skinned("1", std::string(R"({"ColorSettings":{"TimerTextColor":"#80FF0000",)"
                                                               R"("PrimaryTextColor":"#FF0000","SecondaryTextColor":"FF0000",)"
                                                               R"("AvgScoreTextColor":"#F00","TowerCellInfoBackgroundColor":"#FF112233",)"
                                                               R"("WinStreakTextColor":"not a colour","StreakStrokeColor":null}})"))
                                          .get());
    // Eight digits are read alpha first: 80 is the alpha and FF the red. Read as red, green, blue,
    // alpha, the same text would give red 0x80, green 0xFF and alpha 0.
    ExpectColor(some.TimerTextColor, 0xFF, 0, 0, 0x80, "ARGB rewritten");
    ExpectColor(some.PrimaryTextColor, 0xFF, 0, 0, 0xFF, "#RRGGBB opaque");
    ExpectColor(some.SecondaryTextColor, 0xFF, 0, 0, 0xFF, "RRGGBB opaque");
    ExpectColor(some.AvgScoreTextColor, 0xFF, 0, 0, 0xFF, "short form unchanged");
    // Compared by hand because the alpha is exactly 0.5, which no byte divided by 255 gives. The
    // FF alpha in the text is dropped and only its 112233 is kept.
    EXPECT_FLOAT_EQ(some.TowerCellInfoBackgroundColor.r, 0x11 / 255.0f);
    EXPECT_FLOAT_EQ(some.TowerCellInfoBackgroundColor.g, 0x22 / 255.0f);
    EXPECT_FLOAT_EQ(some.TowerCellInfoBackgroundColor.b, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(some.TowerCellInfoBackgroundColor.a, 0.5f);
    // Text that is present but unreadable gives zeros, not a default. Only a missing or null key
    // takes the second column, as the next checks show.
    ExpectColor(some.WinStreakTextColor, 0, 0, 0, 0, "unreadable");
    ExpectColor(some.StreakStrokeColor, 0xFF, 0xFF, 0xFF, 0xFF, "null is a missing key");
    // Here the two columns differ: the empty bar is transparent for a tower without a section, but
    // opaque black when a section is there and does not name it.
    ExpectColor(some.ProgressBarEmptyColor, 0, 0, 0, 0xFF, "missing key: black");
    ExpectColor(some.TowerBackgroundSecondaryColor, 0x2B, 0x4E, 0x65, 0xFF, "missing key: the background default");

    // A section that is present but null is a third state. It takes neither default column: the
    // background becomes zeros instead of 2B4E65, and a log line tells of it.
    const TowerSkinColorSettings empty(Skinned("1", std::string(R"({"ColorSettings":null})")).get());
    ExpectColor(empty.TowerBackgroundColor, 0, 0, 0, 0, "a null section: all zeros");
    EXPECT_TRUE(log->Has("Tower has no color settings"));
}

TEST_F(TowerSkinsTest, HostileSkinsGiveTheValuesOfNoSection) {
    // An array, a text that is broken JSON, a colour that is a number, a skin that is an array or
    // a bare text, and a section that is a number. Construction must get through all of them, and
    // the expected 2B4E65 background tells them apart from a null section, which gives zeros.
    for (const char* json : {R"({"ColorSettings":[1,2]})", R"({"ColorSettings":"[1"})", R"({"ColorSettings":{"TimerTextColor":5}})",
                             R"([1,2,3])", R"("ColorSettings")", R"({"ColorSettings":42})"}) {
        const TowerSkinColorSettings colors(Skinned("1", std::string(json)).get());
        ExpectColor(colors.TowerBackgroundColor, 0x2B, 0x4E, 0x65, 0xFF, json);
        const TowerSkinImagePaths paths(Skinned("1", std::string(json)).get());
        EXPECT_FALSE(paths.HasImages) << json;
        const TowerSkinTextSettings texts(Skinned("1", std::string(json)).get());
        EXPECT_EQ(texts.PagesInFtue(), 0) << json;
    }
}

TEST_F(TowerSkinsTest, ImagePathsAndTextsWithTheirPages) {
    const TowerSkinImagePaths none(Skinned("1", std::nullopt).get());
    EXPECT_FALSE(none.HasImages);
    EXPECT_FALSE(none.HeaderTitleImagePath);
    // HasImages tells that the section exists, not that it names an image: an empty object gives
    // true while its paths stay unset.
    TowerSkinImagePaths empty(Skinned("1", std::string(R"({"ImagePaths":{}})")).get());
    EXPECT_TRUE(empty.HasImages);
    EXPECT_FALSE(empty.FtuePage1ImagePath);
    // The section's value is itself a JSON text with escaped quotes, so it has to be decoded a
    // second time. Note that the key FtueV2Page1ImagePath fills the member FtuePage1ImagePath.
    TowerSkinImagePaths some(Skinned("1", std::string(R"({"ImagePaths":"{\"FtueV2Page1ImagePath\":\"p1\",\"TowerCellParticleImagePath\":\"spark\"}"})")).get());
    EXPECT_EQ(some.FtuePage1ImagePath, std::optional<std::string>("p1")) << "a section given as JSON text";
    // The reset clears the page path but not every path: the particle image stays, and so does
    // HasImages.
    some.ResetImagePaths();
    EXPECT_FALSE(some.FtuePage1ImagePath);
    EXPECT_EQ(some.TowerCellParticleImagePath, std::optional<std::string>("spark"));
    EXPECT_TRUE(some.HasImages);

    // The page count goes by the title keys present, not by the highest page or by usable texts.
    // Pages 1 and 3 are named and page 2 is not, so the answer is 2, even though page 3's title is
    // null.
    const TowerSkinTextSettings texts(
        Skinned("1", std::string(R"({"TextSettings":{"FtueV2Page3TitleText":null,"FtueV2Page1TitleText":"One","TowerTimerText":"Ends in"}})")).get());
    EXPECT_EQ(texts.PagesInFtue(), 2) << "a null title still counts";
    EXPECT_FALSE(texts.FtuePage3TitleText);
    EXPECT_EQ(texts.FtuePage1TitleText, std::optional<std::string>("One"));
    EXPECT_EQ(texts.TowerTimerText, std::optional<std::string>("Ends in"));
}

TEST_F(TowerSkinsTest, SkinsAreCachedByTowerIdAndATowerWithoutOneGetsTheDefaults) {
    // No other test here uses this id, so the first Get builds its entry from the skin given on
    // this line.
    auto tower = Skinned("cache-7", std::string(R"({"ColorSettings":{"TimerTextColor":"#FF00FF00"}})"));
    const auto first = TowerSkinColorSettings::Get(tower);
    // The same tower now asks for red. Getting the same object back, still green, shows that an
    // entry is found by the id alone and that the skin is not compared.
    tower->Tower->Skin->PropertiesJson = std::string(R"({"ColorSettings":{"TimerTextColor":"#FFFF0000"}})");
    EXPECT_EQ(TowerSkinColorSettings::Get(tower), first) << "the skin's change is not seen";
    ExpectColor(first->TimerTextColor, 0, 0xFF, 0, 0xFF, "the first skin");
    // This tower has a readable skin with a green timer, yet gets the default timer colour:
    // without an id the skin is not used. Each Get then makes a new object, since there is no key
    // to store it under.
    const auto unnamed = Skinned(std::nullopt, std::string(R"({"ColorSettings":{"TimerTextColor":"#FF00FF00"}})"));
    const auto defaults = TowerSkinColorSettings::Get(unnamed);
    ExpectColor(defaults->TimerTextColor, 0xF3, 0xFA, 0xFF, 0xFF, "no id: the defaults");
    EXPECT_NE(TowerSkinColorSettings::Get(unnamed), defaults) << "not cached";
}

TEST_F(TowerSkinsTest, TheLobbyEntryReadsItsColoursAsTheyStand) {
    const TowerMainMenuSettings none(Skinned("1", std::nullopt).get());
    ExpectColor(none.MainMenuTitleColor, 0x38, 0x70, 0x8B, 0xFF, "title");
    ExpectColor(none.MainMenuSubtitleColor, 0x38, 0x70, 0x8B, 0xA0, "subtitle");
    ExpectColor(none.MainMenuBackgroundColor, 0xFA, 0xEB, 0xD7, 0xFF, "background");
    ExpectColor(none.DmsLobbySubtitleTextColor, 0xFF, 0xFF, 0xFF, 0xFF, "lobby subtitle: white");
    int called = 0;
    // A call with a sprite adds 10 and one without adds 1, so a total of 1 means exactly one call,
    // with no sprite, made before the function returned.
    none.GetDmsButtonTexture([&](SpritePtr sprite) { called += sprite ? 10 : 1; });
    EXPECT_EQ(called, 1) << "no address: at once, with none";

    const TowerMainMenuSettings some(
        Skinned("1", std::string(R"({"ColorSettings":{"MainMenuTitleColor":"#80FF0000"},"ImagePaths":"{\"MainMenuButtonImagePath\":\"b.png\"}",)"
                                 R"("TextSettings":{"DmsLobbySubtitleText":"Climb"}})"))
            .get());
    // The same text gives half transparent red in the tower colours above. Here its bytes are
    // taken in order as red, green, blue, alpha, which leaves the alpha at 0.
    ExpectColor(some.MainMenuTitleColor, 0x80, 0xFF, 0x00, 0x00, "no reordering");
    // This colour is white when there is no section, but takes the subtitle's default when a
    // section lacks the key.
    ExpectColor(some.DmsLobbySubtitleTextColor, 0x38, 0x70, 0x8B, 0xA0, "missing key: the subtitle default");
    EXPECT_EQ(some.ButtonImagePath, std::optional<std::string>("b.png"));
    EXPECT_EQ(some.DmsLobbySubtitleText, std::optional<std::string>("Climb"));
    const TowerMainMenuSettings broken(Skinned("1", std::string(R"({"ColorSettings":"not json"})")).get());
    ExpectColor(broken.MainMenuTitleColor, 0x38, 0x70, 0x8B, 0xFF, "kept at creation");
    EXPECT_TRUE(log->Has("Failed to parse DMS ColorSettings because we received not json"));
}

// A section that is no map of texts leaves the entry's values as created, and
// both the coercion and the entry say so.
TEST_F(TowerSkinsTest, TheLobbyEntryRefusesASectionThatIsNoMap) {
    // Section is raw JSON pasted into the skin, so a text value must bring its own quotes, as the
    // last case does.
    struct Case {
        const char* Section;
        const char* Coercion;  // the coercion's line, naming what it refused
    };
    const Case cases[] = {
        {"7", "Couldn't coerce Int64"},
        {"2.5", "Couldn't coerce Double"},
        {"true", "Couldn't coerce Boolean"},
        {"[1,2]", "Couldn't coerce nlohmann::json (array)"},
        {"\"[]\"", "Couldn't coerce text that is not a JSON object"},
    };
    for (const Case& c : cases) {
        // Without clearing, a line from an earlier round could satisfy the console check of this
        // one.
        world->GetConsole().Clear();
        // Both sections get the same value: 7 gives {"ColorSettings":7,"ImagePaths":7}. Each is
        // refused on its own, hence the two log lines expected below.
        const std::string skin = std::string(R"({"ColorSettings":)") + c.Section + R"(,"ImagePaths":)" + c.Section + "}";
        const TowerMainMenuSettings refused(Skinned("1", skin).get());
        ExpectColor(refused.MainMenuTitleColor, 0x38, 0x70, 0x8B, 0xFF, std::string("title kept: ") + c.Section);
        // White is the value from creation. A section that was accepted but lacked the key would
        // have given 38708BA0, so this shows that the section was refused as a whole.
        ExpectColor(refused.DmsLobbySubtitleTextColor, 0xFF, 0xFF, 0xFF, 0xFF, std::string("lobby subtitle kept: ") + c.Section);
        EXPECT_EQ(refused.ButtonImagePath, std::nullopt) << c.Section;
        EXPECT_TRUE(world->GetConsole().Contains(Engine::LogChannel::Plain, c.Coercion)) << c.Section;
        EXPECT_TRUE(log->Has("Failed to parse DMS ColorSettings because we received ")) << c.Section;
        EXPECT_TRUE(log->Has("Failed to parse DMS ImagePaths because we received ")) << c.Section;
    }
}

TEST_F(TowerSkinsTest, MasterAndTierHolders) {
    auto tower = Skinned("1", std::nullopt);
    // One tier with one challenge. The test keeps the challenge and edits its theme in place, so
    // every change below reaches the images only through another SetTower.
    tower->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({std::make_shared<TierModel>()});
    auto challenge = std::make_shared<MasterChallengeModel>();
    challenge->Master = std::make_shared<MasterModel>();
    tower->Tower->Tiers->front()->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({challenge});
    tower->Status = std::make_shared<TowerStatusModel>();

    TowerMasterImages images;
    images.SetTower(tower);
    ExpectColor(images.MasterStrokeColor(), 0, 0, 0, 0, "no theme: unchanged");
    challenge->Master->ThemeSettings = std::make_shared<MasterThemeModel>();
    challenge->Master->ThemeSettings->BackgroundStrokeColor = std::string("#FF0000");
    challenge->Master->ThemeSettings->BackgroundBottomColor = std::string("bad");
    // The theme's colours are read in the written order, so the last byte is the alpha. Read alpha
    // first, this text would be fully transparent.
    challenge->Master->ThemeSettings->BackgroundTopColor = std::string("#00FF0080");
    images.SetTower(tower);
    ExpectColor(images.MasterStrokeColor(), 0xFF, 0, 0, 0xFF, "stroke");
    ExpectColor(images.MasterBottomColor(), 0, 0, 0, 0, "unreadable");
    ExpectColor(images.MasterTopColor(), 0, 0xFF, 0, 0x80, "top, no reordering");
    // Index 4 lies past the only tier, so there is no current master to read. SetTower must not
    // index the array with it, and the stroke stays red although the theme now says blue.
    tower->Status->SetTierIndex(4);
    challenge->Master->ThemeSettings->BackgroundStrokeColor = std::string("#0000FF");
    images.SetTower(tower);
    ExpectColor(images.MasterStrokeColor(), 0xFF, 0, 0, 0xFF, "off the tower: kept");

    EXPECT_EQ(images.LockedMasterAvatar(), images.MasterAvatar);
    TowerTierImages tier;
    // The map is searched by key: an entry under another name leaves the path unset instead of
    // being taken as the background.
    tier.SetTierBackgroundPath({{"Other", "x"}});
    EXPECT_FALSE(tier.MasterTierBackgroundImagePath());
    tier.SetTierBackgroundPath({{"MasterTowerBackgroundImagePath", "bg.png"}});
    EXPECT_EQ(tier.MasterTierBackgroundImagePath(), std::optional<std::string>("bg.png"));
}

}  // namespace
}  // namespace CompetitionTests
