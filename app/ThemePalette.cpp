/*
 * Builds the theme's colour table in code and serves it to two unrelated colour interfaces.
 * Installing has two stages: the table is packed as a world resource if none is there, then the
 * active resource is read back and wrapped in one adapter registered under both interfaces. A
 * screen's lookup then goes from the service registry to the adapter and on to the shared table.
 * Registration comes last because the adapter needs a usable active palette.
 */
#include "app/ThemePalette.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/lobby/GameCellServices.h"
#include "store/ports/StoreScreenPorts.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// 0xRRGGBB, opaque.
ColorDatabaseEntry Entry(const char* key, std::uint32_t rgb) {
    // Shifts the wanted byte down, masks it and scales it to 0..1. For 0x2E5C8A, shift 16 gives
    // 0x2E = 46, so red is 46 / 255, about 0.18; green is 92 / 255 and blue 138 / 255. Bits above
    // the low 24 are ignored.
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return {key, {channel(16), channel(8), channel(0), 1.0f}};
}

// The screens' colour ports, read from one palette.
class PaletteColors : public IStoreColors, public ICellColorDatabase {
public:
    // Needs a non-null palette, since Lookup dereferences it directly.
    explicit PaletteColors(std::shared_ptr<const ColorDatabase> palette) : _palette(std::move(palette)) {}

    std::optional<Engine::Color> GetColor(const std::string& key) const override { return Lookup(key); }
    std::optional<Engine::Color> GetEntry(const std::string& key) const override { return Lookup(key); }

private:
    // Both interfaces answer through here, so they cannot disagree on a key. An unknown key gives
    // nullopt rather than a default colour, which leaves the fallback to the caller.
    std::optional<Engine::Color> Lookup(const std::string& key) const {
        const auto entry = _palette->GetEntry(key);
        return entry ? std::optional<Engine::Color>(entry->colorValue) : std::nullopt;
    }

    std::shared_ptr<const ColorDatabase> _palette;
};

}  // namespace

// Keys are matched as text, so renaming one here also means changing the code that asks for it.
// Some entries share a colour, such as 0xD64545 for a wagering loss and an on-sale rebate
// percentage, yet each can be changed alone.
std::vector<ColorDatabaseEntry> ShippedPaletteEntries() {
    return {
        Entry("BVThemeColorAwardBackground", 0x2E5C8A),
        Entry("BVThemeColorDMSMasterCellNextMatchText", 0xFFD54F),
        Entry("BVThemeColorDarkText", 0x1F2A36),
        Entry("BVThemeColorDarkTextOnLightCell", 0x24415E),
        Entry("BVThemeColorDarkTextOnLightModal", 0x2B3A4A),
        Entry("BVThemeColorLightTextOnLightBackgroundContrast", 0x0D7FBF),
        Entry("BVThemeColorOffWhite", 0xF5F2EA),
        Entry("BVThemeColorProgressEmbeddedOnTitle", 0x7CD35A),
        Entry("BVThemeColorXpQuantity", 0xFFC233),
        Entry("BVThemeGameboardSubHeaderAlternateBackground", 0x8E3B5E),
        Entry("BVThemeGameboardSubHeaderBackground", 0x1B5E8C),
        Entry("BVThemeGameboardSubHeaderInventoryBackground", 0x2F8A4C),
        Entry("BVThemeMazeWarningTimer", 0xE5484D),
        Entry("BVThemeNewGameboardPvpWageringScore", 0xF2B705),
        Entry("BVThemePvpWageringLoss", 0xD64545),
        Entry("BVThemePvpWageringTie", 0xA0A7B4),
        Entry("BVThemePvpWageringWin", 0x3CB371),
        Entry("BVThemeStoreV2ItemDefaultBackgroundColor", 0xFFFFFF),
        Entry("BVThemeStoreV2ItemDefaultQuantityText", 0x1F2A36),
        Entry("BVThemeStoreV2ItemDefaultRebatePercentageText", 0x0D7FBF),
        Entry("BVThemeStoreV2ItemDefaultRebateText", 0x5A6B7D),
        Entry("BVThemeStoreV2ItemOnSaleBackgroundColor", 0xFFF3C4),
        Entry("BVThemeStoreV2ItemOnSaleQuantityText", 0x8A4B00),
        Entry("BVThemeStoreV2ItemOnSaleRebatePercentageText", 0xD64545),
        Entry("BVThemeStoreV2ItemOnSaleRebateText", 0xB35C00),
        Entry("BVThemeStoreV2ListGlowDefault", 0x6EC6FF),
        Entry("BVThemeStoreV2ListGlowOnSale", 0xFFB300),
        Entry("BVThemeStoreV3NoAdsGlowColor", 0xB388FF),
        Entry("BVThemeStoreV3NormalExtraValueColor", 0x2F8A4C),
        Entry("BVThemeStoreV3NormalInfosColor", 0x5A6B7D),
        Entry("BVThemeStoreV3OnSaleExtraValueColor", 0xFF6F00),
        Entry("BVThemeStoreV3OnSaleInfosColor", 0x8A4B00),
        Entry("BVThemeTournamentStandingPlayerScoreText", 0xFFD54F),
        Entry("BVThemeTournamentStandingScoreToBeatText", 0xF5F2EA),
    };
}

void InstallThemePalette(Engine::World& world) {
    auto& resources = world.GetResources();
    if (resources.LoadAsset(ActiveColorDatabase::ResourceName).IsNull()) {
        auto palette = std::make_shared<ColorDatabase>(ShippedPaletteEntries());
        resources.SetAsset(ActiveColorDatabase::ResourceName,
                           Engine::Value::BoxShared(std::make_shared<ActiveColorDatabase>(std::move(palette))));
    }
    // Read back instead of using the table built above, so a palette that was already in the world
    // serves the ports too.
    const auto active = ActiveColorDatabase::Instance(world);
    if (!active) return;
    // The adapter keeps the palette it is given here. Replacing the resource later does not change
    // the ports' answers until they are registered again.
    auto colors = std::make_shared<PaletteColors>(active->ColorDatabase);
    CommonServiceFactory::Register<IStoreColors>(colors);
    CommonServiceFactory::Register<ICellColorDatabase>(colors);
}

// Each port is tested before removal, so this also works when the install returned early and
// registered nothing. The packed resource stays in the world, and a later install finds it there.
void ResetThemePaletteForTests() {
    if (CommonServiceFactory::ServiceExists<IStoreColors>()) CommonServiceFactory::Unregister<IStoreColors>();
    if (CommonServiceFactory::ServiceExists<ICellColorDatabase>()) CommonServiceFactory::Unregister<ICellColorDatabase>();
}

}  // namespace Zidavo::Client
