#pragma once
// The app's art themes: which themes exist, where each theme's art, palette,
// rich-text sprite sheets, app icons and splash screens live in the project,
// and the current theme, which localization and the theme-specific screens
// read. The packaged resource "ThemesDatabase" (a boxed
// std::shared_ptr<ThemesDatabase>) holds the list.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Zidavo::Client {

struct Theme;

class ThemesDatabase {
public:
    // The names are used as text: localization's theme key suffixes and the
    // themes' folders (ThemeNames).
    enum class Themes : int32_t { Varo = 0, Vuzezuv = 1, Orvik = 2, Swapped = 3 };

    static constexpr const char* ResourceName = "ThemesDatabase";

    // Below the application's data folder: the active theme's places.
    static constexpr const char* ActiveArtRelativePath = "/Art";
    static constexpr const char* ActiveCommodityItemSpritesheetRelativePath = "/TextRenderer/Resources/SpriteAssets";
    static constexpr const char* ActiveAppIconRelativePath = "/Plugins";
    static constexpr const char* ActiveColorDatabaseRelativePath = "/Resources/ActiveColorDatabase.asset";
    static constexpr const char* ActiveSplashScreenListRelativePath = "/Art/SplashScreen/SplashScreenLists.asset";
    // Below each theme's own folder.
    static constexpr const char* ThemeArtRelativePath = "/Art";
    static constexpr const char* ThemeCommodityItemSpritesheetRelativePath = "/Art/RichTextSprites";
    static constexpr const char* ThemeAppIconRelativePath = "/Plugins";
    static constexpr const char* ThemeSplashScreenListRelativePath = "/Art/SplashScreen/SplashScreenLists.asset";

    // The palette asset of each theme that has one (Orvik has none).
    static const std::map<Themes, std::string>& ColorDatabasePathMap();

    // The theme the app shows: always Vuzezuv, whatever the asset holds.
    static Themes CurrentTheme() { return Themes::Vuzezuv; }

    // The loaded asset of the world, loaded through ReloadDatabase when none
    // is held yet; none when the resource is missing.
    static std::shared_ptr<ThemesDatabase> Asset(Engine::World& world);
    // Loads the resource "ThemesDatabase", keeps it as the world's loaded
    // asset and fills its paths from the application's data folder.
    static std::shared_ptr<ThemesDatabase> ReloadDatabase(Engine::World& world);

    // Fills the active paths and every theme's paths from the data folder
    // `dataPath` (the project's "Assets" folder); the themes live in
    // "Themes/<name>" of the folder that holds the project folder.
    void SetDefaultPaths(std::string_view dataPath);
    // The folder two levels above the data folder.
    static std::string ThemesRoot(std::string_view dataPath);

    std::string activeArtFolderPath;
    std::string activeCommodityItemSpritesheetPath;
    std::string activeAppIconPath;
    std::string activeColorDatabasePath;
    std::string activeSplashScreenListPath;
    // The known themes; null entries are skipped.
    std::vector<std::shared_ptr<Theme>> themes;

private:
    bool _loaded = false;
};

// The themes' names, by value.
inline constexpr const char* ThemeNames[] = {"Varo", "Vuzezuv", "Orvik", "Swapped"};

// One theme of the themes asset.
struct Theme {
    ThemesDatabase::Themes theme = ThemesDatabase::Themes::Varo;
    std::string artFolderPath;
    // Stored only: never computed.
    std::string fontsFolderPath;
    std::string commodityItemSpritesheetPath;
    std::string appIconFolderPath;
    std::string splashScreenListPath;
};

}  // namespace Zidavo::Client
