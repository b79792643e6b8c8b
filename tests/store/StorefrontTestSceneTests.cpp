// The developers' storefront test scene without a screen: a storefront takes
// another's listings (and a storefront with none makes the target empty),
// the purchase counts are forgotten once the file is written, and nothing
// runs without a catalogue. Also what a fill hands the purchase manager.
#include <gtest/gtest.h>

#include "core/commands/CommandRegistry.h"
#include "store/devtools/StorefrontTestScene.h"
#include "tests/store/StoreScreensFixture.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

class StorefrontTestSceneTest : public StoreScreensFixture {
protected:
    StorefrontTestScene scene;

    std::vector<std::string> Names(const std::string& storefront) {
        std::vector<std::string> names;
        for (const auto& listing : catalogue->GetSkusForStorefront(storefront)) names.push_back(listing->Name.value_or("?"));
        return names;
    }
};

TEST_F(StorefrontTestSceneTest, AStorefrontTakesAnothersListingsAndAnEmptySourceEmptiesIt) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
    Storefront("ScratchersStore", {RollsListing("S1", 1, 100)});
    Fill();
    int announced = 0;
    auto listening = catalogue->ListenOnPropertyChanged([&](const std::string& name) {
        if (name == StorefrontsManager::StoreFrontProperty) ++announced;
    });
    struct Row {
        const char* storefront;
        const char* from;
        std::vector<std::string> listed;
    };
    const Row rows[] = {
        {"ScratchersStore", "BonusRollStore", {"R100", "R150"}},
        {"MazeCurrencyStore", "ScratchersStore", {"R100", "R150"}},
        {"BonusRollStore", "NoSuchStore", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.storefront) + " from " + row.from);
        const std::vector<std::string> from = Names(row.from);
        EXPECT_EQ(scene.Override(row.storefront, row.from), std::optional<std::size_t>(from.size()));
        EXPECT_EQ(Names(row.storefront), row.listed);
    }
    EXPECT_EQ(announced, 3) << "each override is announced, so an open screen rebuilds";
}

// The files are kept in memory here, so each write is done at once.
TEST_F(StorefrontTestSceneTest, APurgeForgetsThePurchaseCountsAndSaysSoOnceWritten) {
    for (int purge = 1; purge <= 2; ++purge) {
        SCOPED_TRACE(purge);
        catalogue->Purchases().IncrementListingPurchased(std::string("R100"));
        ASSERT_EQ(catalogue->Purchases().GetNumPurchased("R100"), 1);
        int done = 0;
        ASSERT_TRUE(scene.Purge([&] { ++done; }));
        for (int frame = 0; frame < 200 && scene.IsPurging(); ++frame) Step(1);
        EXPECT_FALSE(scene.IsPurging());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(scene.PurgesDone(), purge);
        EXPECT_EQ(catalogue->Purchases().GetNumPurchased("R100"), 0);
    }
}

TEST_F(StorefrontTestSceneTest, TheCommandSaysItsUsageAndNothingRunsWithoutACatalogue) {
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&scene);
    std::vector<std::string> said;
    const int listener = world->GetConsole().AddListener([&](const Engine::ConsoleLine& line) { said.push_back(line.text); });
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("storetest override OnlyOne"));
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("storetest show A B"));
    world->GetConsole().RemoveListener(listener);
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&scene);
    const std::string usage = "Usage: storetest [show] [STOREFRONT] | override STOREFRONT FROM | purge | counts";
    EXPECT_EQ(said, (std::vector<std::string>{usage, usage}));

    world.reset();
    EXPECT_FALSE(scene.Show("BonusRollStore"));
    EXPECT_EQ(scene.Override("BonusRollStore", "ScratchersStore"), std::nullopt);
    EXPECT_FALSE(scene.Purge(nullptr));
    EXPECT_EQ(scene.Counts(), std::nullopt);
}

// Each fill hands the purchase manager that catalogue's listings, a listing
// once for every storefront that holds it; one gone from the catalogue is
// not handed again.
TEST_F(StorefrontTestSceneTest, EachFillHandsThePurchaseManagerItsOwnListings) {
    const auto r100 = RollsListing("R100", 100, 100), r150 = RollsListing("R150", 150, 100);
    Storefront("BonusRollStore", {r100, r150});
    Storefront("Gameboard", {r100});
    Fill();
    filled.StoreFronts->clear();
    Storefront("BonusRollStore", {r150});
    Fill();
    std::vector<std::string> handed;
    for (const auto& line : log->Lines)
        if (line.starts_with("InAppPurchaseManager initializing with ")) handed.push_back(line);
    EXPECT_EQ(handed, (std::vector<std::string>{"InAppPurchaseManager initializing with 3",
                                                "InAppPurchaseManager initializing with 1"}));
    EXPECT_TRUE(catalogue->GetListing("R100")) << "still found by name";
}

}  // namespace
