// The assembled client ships a palette with every colour key the screens look
// up by name, packs it as the active palette, and answers the store's and the
// lobby cells' colour ports from it: a store card shows the palette's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ClientSeams.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/lobby/GameCellServices.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "tests/app/WokenClient.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

// The keys the screens ask for by name.
constexpr const char* ScreenKeys[] = {
    "BVThemeColorAwardBackground", "BVThemeColorDMSMasterCellNextMatchText", "BVThemeColorDarkText",
    "BVThemeColorDarkTextOnLightCell", "BVThemeColorDarkTextOnLightModal", "BVThemeColorLightTextOnLightBackgroundContrast",
    "BVThemeColorOffWhite", "BVThemeColorProgressEmbeddedOnTitle", "BVThemeColorXpQuantity",
    "BVThemeGameboardSubHeaderAlternateBackground", "BVThemeGameboardSubHeaderBackground",
    "BVThemeGameboardSubHeaderInventoryBackground", "BVThemeMazeWarningTimer", "BVThemeNewGameboardPvpWageringScore",
    "BVThemePvpWageringLoss", "BVThemePvpWageringTie", "BVThemePvpWageringWin", "BVThemeStoreV2ItemDefaultBackgroundColor",
    "BVThemeStoreV2ItemDefaultQuantityText", "BVThemeStoreV2ItemDefaultRebatePercentageText",
    "BVThemeStoreV2ItemDefaultRebateText", "BVThemeStoreV2ItemOnSaleBackgroundColor", "BVThemeStoreV2ItemOnSaleQuantityText",
    "BVThemeStoreV2ItemOnSaleRebatePercentageText", "BVThemeStoreV2ItemOnSaleRebateText", "BVThemeStoreV2ListGlowDefault",
    "BVThemeStoreV2ListGlowOnSale", "BVThemeStoreV3NoAdsGlowColor", "BVThemeStoreV3NormalExtraValueColor",
    "BVThemeStoreV3NormalInfosColor", "BVThemeStoreV3OnSaleExtraValueColor", "BVThemeStoreV3OnSaleInfosColor",
    "BVThemeTournamentStandingPlayerScoreText", "BVThemeTournamentStandingScoreToBeatText",
};

using ThemePaletteWiring = DiceTests::WokenClient;

// Works from the wiring inwards: first each port's row in the seam table, then the active palette,
// then both ports key by key against that palette. A failure in the first loop therefore points at
// installation, one in the second at the colours themselves.
TEST_F(ThemePaletteWiring, TheColourPortsAreInstalledFromTheShippedPalette) {
    for (const char* name : {"IStoreColors", "ICellColorDatabase"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        // Fatal, because the row is dereferenced next and the end iterator must not be.
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        // Having an installer is not enough: the measured state must also be Installed in the
        // woken client.
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }
    const auto active = ActiveColorDatabase::Instance(World());
    ASSERT_TRUE(active);
    const auto& store = CommonServiceFactory::GetService<IStoreColors>();
    const auto& cells = CommonServiceFactory::GetService<ICellColorDatabase>();
    for (const char* key : ScreenKeys) {
        // The palette's own entry is the reference for both ports, so a missing key ends the test
        // here, named in the message, before the entry is read.
        const auto entry = active->ColorDatabase->GetEntry(key);
        ASSERT_TRUE(entry) << key;
        // Exactly opaque: a key whose alpha is 0.5, say, fails even when both ports agree with the
        // palette.
        EXPECT_EQ(entry->colorValue.a, 1.0f) << key;
        EXPECT_EQ(store.GetColor(key), entry->colorValue) << key;
        EXPECT_EQ(cells.GetEntry(key), entry->colorValue) << key;
    }
    // An unknown key gives no colour rather than a default one, so a misspelt name can be told
    // from a real entry.
    EXPECT_FALSE(store.GetColor("NoSuchColourKey"));
    // The same letters as "BVThemeColorOffWhite" in ScreenKeys, but in lower case: the lookup is
    // case-sensitive.
    EXPECT_FALSE(store.GetColor("bvthemecoloroffwhite"));
    EXPECT_FALSE(cells.GetEntry(""));
}

TEST_F(ThemePaletteWiring, AStoreCardShowsThePalettesColoursInsteadOfWhite) {
    const auto& store = CommonServiceFactory::GetService<IStoreColors>();
    auto& entry = World().CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    EXPECT_EQ(entry.NoAdsGlowColor(), *store.GetColor("BVThemeStoreV3NoAdsGlowColor"));
    // Equality with the port alone would also hold if the palette's glow were white; this rules
    // that out.
    EXPECT_NE(entry.NoAdsGlowColor(), Engine::Color::White());
    // The on-sale key goes first and the default key second; this entry has been given no item,
    // and the default key's colour comes back.
    EXPECT_EQ(entry.Colour("BVThemeStoreV2ListGlowOnSale", "BVThemeStoreV2ListGlowDefault"),
              *store.GetColor("BVThemeStoreV2ListGlowDefault"));
}

}  // namespace
