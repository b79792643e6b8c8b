/*
 * Finds the themes asset by its resource name and fills in the file paths derived from the
 * application's data path. The first successful Asset call computes them and marks the database as
 * loaded; later calls return it as it is, while ReloadDatabase computes them again. Paths of the
 * active theme lie under the data folder, and those of the stored themes under a Themes folder two
 * levels above it.
 */
#include "vanity/themes/ThemesDatabase.h"

#include <iterator>

#include "engine/World.h"

namespace Zidavo::Client {

const std::map<ThemesDatabase::Themes, std::string>& ThemesDatabase::ColorDatabasePathMap() {
    // Built once, on the first call, and shared by reference. A theme without a row has no path,
    // so look it up with find.
    static const std::map<Themes, std::string> paths = {
        {Themes::Swapped, "Assets/Art/ColorDatabases/SwappedColorDatabase.asset"},
        {Themes::Varo, "Assets/Art/ColorDatabases/DiceColorDatabase.asset"},
        {Themes::Vuzezuv, "Assets/Art/ColorDatabases/VuzezuvColorDatabase.asset"},
    };
    return paths;
}

std::shared_ptr<ThemesDatabase> ThemesDatabase::Asset(Engine::World& world) {
    const Engine::Value asset = world.GetResources().LoadAsset(ResourceName);
    // An asset that is absent or of another type comes out as null.
    auto database = asset.TryAs<std::shared_ptr<ThemesDatabase>>().value_or(nullptr);
    if (database && !database->_loaded) return ReloadDatabase(world);
    return database;
}

std::shared_ptr<ThemesDatabase> ThemesDatabase::ReloadDatabase(Engine::World& world) {
    const Engine::Value asset = world.GetResources().LoadAsset(ResourceName);
    auto database = asset.TryAs<std::shared_ptr<ThemesDatabase>>().value_or(nullptr);
    if (!database) return nullptr;
    database->SetDefaultPaths(world.GetApplication().DataPath());
    database->_loaded = true;
    return database;
}

std::string ThemesDatabase::ThemesRoot(std::string_view dataPath) {
    // Up to the character before the data folder's last "/", then cut at the
    // last "/" of what remains: ".../Root/Proj/Assets" gives ".../Root".
    // Without a "/" there is nothing above the data folder.
    const auto last = dataPath.rfind('/');
    // A slash at 0 must be caught as well, because last - 1 would wrap around to the largest size
    // and keep the whole string.
    if (last == std::string_view::npos || last == 0) return {};
    // For "/work/Root/Proj/Assets" last is 15, head is "/work/Root/Pro", cut is 10 and the result
    // is "/work/Root".
    const std::string_view head = dataPath.substr(0, last - 1);
    const auto cut = head.rfind('/');
    return cut == std::string_view::npos ? std::string() : std::string(head.substr(0, cut));
}

void ThemesDatabase::SetDefaultPaths(std::string_view dataPath) {
    const std::string data(dataPath);
    activeArtFolderPath = data + ActiveArtRelativePath;
    activeCommodityItemSpritesheetPath = data + ActiveCommodityItemSpritesheetRelativePath;
    activeAppIconPath = data + ActiveAppIconRelativePath;
    activeColorDatabasePath = data + ActiveColorDatabaseRelativePath;
    activeSplashScreenListPath = data + ActiveSplashScreenListRelativePath;
    const std::string root = ThemesRoot(dataPath);
    for (const auto& theme : themes) {
        if (!theme) continue;
        const auto index = static_cast<std::size_t>(theme->theme);
        // ThemeNames is indexed by the enum's value, so their orders must match. A value past its
        // end uses the number as folder name, such as "7".
        const std::string name = index < std::size(ThemeNames) ? ThemeNames[index] : std::to_string(index);
        const std::string base = root + "/Themes/" + name;
        theme->artFolderPath = base + ThemeArtRelativePath;
        theme->commodityItemSpritesheetPath = base + ThemeCommodityItemSpritesheetRelativePath;
        theme->appIconFolderPath = base + ThemeAppIconRelativePath;
        theme->splashScreenListPath = base + ThemeSplashScreenListRelativePath;
    }
}

}  // namespace Zidavo::Client
