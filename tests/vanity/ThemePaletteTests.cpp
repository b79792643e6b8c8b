// Palettes: entries sorted by key and indexed once built, keys compared
// exactly, duplicates refused; the active palette packed as a resource and
// indexed once; the themes list and where each theme lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Value.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"
#include "vanity/themes/ActiveColorDatabase.h"
#include "vanity/themes/ColorDatabase.h"
#include "vanity/themes/ThemesDatabase.h"

namespace {

using namespace Zidavo::Client;

constexpr Engine::Color Red{1, 0, 0, 1};
constexpr Engine::Color Green{0, 1, 0, 1};
constexpr Engine::Color Blue{0, 0, 1, 1};

// Constructing a palette does not index it; RecreateDictionary does, and returns false if it
// cannot. The palette is returned by value, so its index has to stay valid when the object is
// moved.
ColorDatabase Built(std::vector<ColorDatabaseEntry> entries) {
    ColorDatabase palette(std::move(entries));
    EXPECT_TRUE(palette.RecreateDictionary());
    return palette;
}

// Lists the keys in library order without sorting them here, so comparing the result also checks
// the palette's own order.
std::vector<std::string> Keys(const ColorDatabase& palette) {
    std::vector<std::string> keys;
    for (const auto& entry : palette.GetColorLibrary()) keys.push_back(entry.entryKey);
    return keys;
}

// The other keys differ by letter case throughout, by a single letter's case, by a trailing space,
// or by being empty. None may match, so lookups neither fold case nor trim.
TEST(ColorDatabaseTest, KeysCompareExactlyLetterCaseIncluded) {
    const ColorDatabase palette = Built({{"BVThemeColorOffWhite", Red}});
    // Stops the test if there is no entry, since the next line dereferences the result.
    ASSERT_TRUE(palette.GetEntry("BVThemeColorOffWhite"));
    EXPECT_EQ(palette.GetEntry("BVThemeColorOffWhite")->colorValue, Red);
    EXPECT_TRUE(palette.EntryExists("BVThemeColorOffWhite"));
    for (const char* other : {"bvthemecoloroffwhite", "BVThemeColorOffwhite", "BVThemeColorOffWhite ", ""}) {
        EXPECT_FALSE(palette.GetEntry(other)) << other;
        EXPECT_FALSE(palette.EntryExists(other)) << other;
    }
}

// The order holds after the first index and after an addition. Adding "Apple" in front moves
// "Middle" from position 1 to 2, so an index that still held the old positions would return the
// wrong colour.
TEST(ColorDatabaseTest, TheLibraryIsSortedByKeyAtEveryRebuildAndOnAdd) {
    ColorDatabase palette = Built({{"Middle", Green}, {"Zebra", Blue}, {"Banana", Red}});
    EXPECT_EQ(Keys(palette), (std::vector<std::string>{"Banana", "Middle", "Zebra"}));
    ASSERT_TRUE(palette.AddEntry({"Apple", Blue}));
    EXPECT_EQ(palette.GetColorLibrary().at(0).entryKey, "Apple");
    EXPECT_EQ(Keys(palette), (std::vector<std::string>{"Apple", "Banana", "Middle", "Zebra"}));
    // The dictionary follows the new order.
    EXPECT_EQ(palette.GetEntry("Middle")->colorValue, Green);
    EXPECT_EQ(palette.GetEntry("Apple")->colorValue, Blue);
}

// A repeated key is refused in both ways it can arrive: through AddEntry, where the first colour
// stays, and within the entries a palette is constructed from.
TEST(ColorDatabaseTest, ADuplicateKeyIsRefusedAndLeavesTheLibraryAsItWas) {
    ColorDatabase palette = Built({{"Key", Red}});
    EXPECT_FALSE(palette.AddEntry({"Key", Blue}));
    ASSERT_EQ(palette.GetColorLibrary().size(), 1u);
    EXPECT_EQ(palette.GetEntry("Key")->colorValue, Red);

    // A stored palette that repeats a key cannot be indexed: it answers nothing.
    ColorDatabase repeated({{"Key", Red}, {"Other", Green}, {"Key", Blue}});
    // The refusal covers the whole palette: even "Other", which occurs once, cannot be found,
    // because no partial index is kept.
    EXPECT_FALSE(repeated.RecreateDictionary());
    EXPECT_FALSE(repeated.HasDictionary());
    EXPECT_FALSE(repeated.GetEntry("Other"));
}

// Taking out "B" moves "C" from position 2 to 1, so the final lookup shows that the index was
// brought up to date. The key "b" removes nothing, as removal respects letter case too.
TEST(ColorDatabaseTest, RemovingTakesTheEntryOutAndAnAbsentKeyChangesNothing) {
    ColorDatabase palette = Built({{"A", Red}, {"B", Green}, {"C", Blue}});
    EXPECT_FALSE(palette.RemoveEntry("D"));
    EXPECT_FALSE(palette.RemoveEntry("b"));
    EXPECT_EQ(Keys(palette), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(palette.RemoveEntry("B"));
    EXPECT_EQ(Keys(palette), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(palette.EntryExists("B"));
    EXPECT_EQ(palette.GetEntry("C")->colorValue, Blue);
}

// Lookups and changes do not build the index on demand. Until RecreateDictionary has succeeded,
// each of them reports false or no entry.
TEST(ColorDatabaseTest, BeforeItsFirstRebuildAPaletteAnswersNothingAndRefusesChanges) {
    ColorDatabase palette({{"A", Red}});
    EXPECT_FALSE(palette.HasDictionary());
    EXPECT_FALSE(palette.EntryExists("A"));
    EXPECT_FALSE(palette.GetEntry("A"));
    EXPECT_FALSE(palette.AddEntry({"B", Green}));
    EXPECT_FALSE(palette.RemoveEntry("A"));
    // The library itself can be read without an index, and it shows that neither refused change
    // touched it.
    EXPECT_EQ(Keys(palette), std::vector<std::string>{"A"});
}

class ActiveColorDatabaseTest : public ::testing::Test {
protected:
    // Replaces whatever is stored under the resource name. A null palette is accepted and gives an
    // ActiveColorDatabase that holds none, which one test needs.
    void Pack(std::shared_ptr<ColorDatabase> palette) {
        world.GetResources().SetAsset(ActiveColorDatabase::ResourceName,
                                      Engine::Value::BoxShared(std::make_shared<ActiveColorDatabase>(std::move(palette))));
    }
    // Counts over the whole test, because these tests never clear the console.
    std::size_t Errors() { return world.GetConsole().Count(Engine::LogChannel::Error); }
    Engine::World world{DiceTests::QuietWorld()};
};

// The palette is packed in the order Z, A and never indexed by the test. Finding "Z" and seeing
// "A" in front shows that Instance did both the indexing and the sorting.
TEST_F(ActiveColorDatabaseTest, TheResourceIsIndexedOnFirstUseAndTheSameInstanceFromThenOn) {
    Pack(std::make_shared<ColorDatabase>(std::vector<ColorDatabaseEntry>{{"Z", Red}, {"A", Green}}));
    const auto first = ActiveColorDatabase::Instance(world);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ColorDatabase->GetEntry("Z")->colorValue, Red);
    EXPECT_EQ(first->ColorDatabase->GetColorLibrary().front().entryKey, "A");
    // Compares pointers: later calls return the same object and do not build another.
    EXPECT_EQ(ActiveColorDatabase::Instance(world), first);
    EXPECT_EQ(ActiveColorDatabase::Instance(world)->ColorDatabase, first->ColorDatabase);
}

TEST_F(ActiveColorDatabaseTest, WithoutTheResourceThereIsNoneAndNoErrorIsLogged) {
    EXPECT_FALSE(ActiveColorDatabase::Instance(world));
    // A resource of the wrong type, here a plain number, is treated like a missing one: no
    // instance and no error.
    world.GetResources().SetAsset(ActiveColorDatabase::ResourceName, Engine::Value(3));
    EXPECT_FALSE(ActiveColorDatabase::Instance(world));
    EXPECT_EQ(Errors(), 0u);
}

// A resource that exists but cannot be used is an error, unlike a missing one. The refusal is
// remembered, so asking twice logs once.
TEST_F(ActiveColorDatabaseTest, APaletteThatRepeatsAKeyIsRefusedWithOneError) {
    Pack(std::make_shared<ColorDatabase>(std::vector<ColorDatabaseEntry>{{"A", Red}, {"A", Green}}));
    EXPECT_FALSE(ActiveColorDatabase::Instance(world));
    EXPECT_FALSE(ActiveColorDatabase::Instance(world));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "repeats a key"));

    // Packing a new resource is judged afresh despite the earlier refusal, and it gets a message
    // of its own.
    Pack(nullptr);
    EXPECT_FALSE(ActiveColorDatabase::Instance(world));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "holds no palette"));
}

// The asset lists only Varo, and CurrentTheme takes no world, so the stored themes have no
// influence on the answer. ThemeNames is indexed by the enum's value, so its order must follow the
// enum.
TEST(ThemesDatabaseTest, TheCurrentThemeIsVuzezuvWhateverTheAssetHolds) {
    Engine::World world{DiceTests::QuietWorld()};
    auto database = std::make_shared<ThemesDatabase>();
    auto varo = std::make_shared<Theme>();
    varo->theme = ThemesDatabase::Themes::Varo;
    database->themes = {varo};
    world.GetResources().SetAsset(ThemesDatabase::ResourceName, Engine::Value::BoxShared(database));
    EXPECT_EQ(ThemesDatabase::CurrentTheme(), ThemesDatabase::Themes::Vuzezuv);
    EXPECT_STREQ(ThemeNames[static_cast<int>(ThemesDatabase::CurrentTheme())], "Vuzezuv");
}

// Two path segments are cut off the data path, the data folder and the project:
// "/home/dev/Proj/Assets" gives "/home/dev". When nothing remains, or the path is too short, the
// result is empty.
TEST(ThemesDatabaseTest, TheThemesLiveBesideTheProjectFolder) {
    struct Case {
        const char* dataPath;
        const char* root;
    };
    for (const Case& c : {Case{"/home/dev/Proj/Assets", "/home/dev"}, Case{"/work/P/Assets", "/work"},
                          Case{"/Proj/Assets", ""}, Case{"Assets", ""}, Case{"", ""}})
        EXPECT_EQ(ThemesDatabase::ThemesRoot(c.dataPath), c.root) << c.dataPath;
}

TEST(ThemesDatabaseTest, LoadingFillsTheActivePathsAndEveryThemesPathsFromTheDataFolder) {
    Engine::World world{DiceTests::QuietWorld()};
    world.GetApplication().SetDataPath("/home/dev/Proj/Assets");
    auto database = std::make_shared<ThemesDatabase>();
    auto varo = std::make_shared<Theme>();
    varo->theme = ThemesDatabase::Themes::Varo;
    // Set beforehand to show that loading leaves this path alone while it fills the others.
    varo->fontsFolderPath = "Fonts/Kept";
    auto swapped = std::make_shared<Theme>();
    swapped->theme = ThemesDatabase::Themes::Swapped;
    // The empty slot stands between two themes on purpose: loading has to step over it and still
    // fill the theme that follows.
    database->themes = {varo, nullptr, swapped};
    world.GetResources().SetAsset(ThemesDatabase::ResourceName, Engine::Value::BoxShared(database));

    const auto loaded = ThemesDatabase::Asset(world);
    // Loading fills in the stored object itself and not a copy, which is why the paths can be read
    // through varo and swapped below.
    ASSERT_EQ(loaded, database);
    // Active paths are the data folder plus a fixed ending. A theme's paths start from the themes
    // root instead, so "/home/dev", "/Themes/", the theme's name and "/Art" give
    // "/home/dev/Themes/Varo/Art".
    EXPECT_EQ(loaded->activeArtFolderPath, "/home/dev/Proj/Assets/Art");
    EXPECT_EQ(loaded->activeAppIconPath, "/home/dev/Proj/Assets/Plugins");
    EXPECT_EQ(loaded->activeColorDatabasePath, "/home/dev/Proj/Assets/Resources/ActiveColorDatabase.asset");
    EXPECT_EQ(loaded->activeSplashScreenListPath, "/home/dev/Proj/Assets/Art/SplashScreen/SplashScreenLists.asset");
    EXPECT_EQ(varo->artFolderPath, "/home/dev/Themes/Varo/Art");
    EXPECT_EQ(varo->appIconFolderPath, "/home/dev/Themes/Varo/Plugins");
    EXPECT_EQ(varo->splashScreenListPath, "/home/dev/Themes/Varo/Art/SplashScreen/SplashScreenLists.asset");
    EXPECT_EQ(varo->fontsFolderPath, "Fonts/Kept");
    EXPECT_EQ(swapped->artFolderPath, "/home/dev/Themes/Swapped/Art");

    // Loaded once: a later data folder shows only through a reload.
    world.GetApplication().SetDataPath("/other/Proj/Assets");
    EXPECT_EQ(ThemesDatabase::Asset(world)->activeArtFolderPath, "/home/dev/Proj/Assets/Art");
    // The reload works the paths out again and overwrites those from the first load, so the filled
    // values do not count as already set.
    EXPECT_EQ(ThemesDatabase::ReloadDatabase(world)->activeArtFolderPath, "/other/Proj/Assets/Art");
}

// Neither the first load nor a reload creates a database of its own; without the resource both
// come back empty.
TEST(ThemesDatabaseTest, WithoutTheResourceThereIsNoAsset) {
    Engine::World world{DiceTests::QuietWorld()};
    EXPECT_FALSE(ThemesDatabase::Asset(world));
    EXPECT_FALSE(ThemesDatabase::ReloadDatabase(world));
}

// These paths begin at Assets and do not depend on the data folder. They cannot be composed from
// the theme's name, since Varo's file is DiceColorDatabase.
TEST(ThemesDatabaseTest, EveryThemeButOrvikHasAPaletteAsset) {
    const auto& paths = ThemesDatabase::ColorDatabasePathMap();
    EXPECT_EQ(paths.at(ThemesDatabase::Themes::Varo), "Assets/Art/ColorDatabases/DiceColorDatabase.asset");
    EXPECT_EQ(paths.at(ThemesDatabase::Themes::Vuzezuv), "Assets/Art/ColorDatabases/VuzezuvColorDatabase.asset");
    EXPECT_EQ(paths.at(ThemesDatabase::Themes::Swapped), "Assets/Art/ColorDatabases/SwappedColorDatabase.asset");
    // Orvik has no entry at all, so looking it up with at() would throw; code that handles any
    // theme has to check for the key first.
    EXPECT_EQ(paths.count(ThemesDatabase::Themes::Orvik), 0u);
}

}  // namespace
