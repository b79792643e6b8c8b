// The lobby header: the counts from the cached preferences until the first
// inventory update, the back button by the stack's depth, the overflow
// button, the scratchers switch, and handlers that end with the header.
#include <gtest/gtest.h>

#include "core/config/AppConfig.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/HeaderViewModel.h"
#include "records/economy/InventoryHoldings.h"
#include "services/economy/InventoryService.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/NavigationEvents.h"

namespace GameCellTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;

class HeaderTest : public GameCellTest {
protected:
    // Both cached counts are deleted here, so a test starts without any; one that needs a cached
    // count writes it before it calls AddHeader.
    HeaderTest() {
        world.GetPrefs().DeleteKey(HeaderViewModel::CachedBonusRollsKey);
        world.GetPrefs().DeleteKey(HeaderViewModel::CachedDiamondsKey);
        CommonServiceFactory::Register<InventoryService>(std::make_shared<InventoryService>());
    }
    // The registry and AppConfig are reached through static calls, so what a test leaves there
    // outlives the fixture. The service is taken out, and scratchers go back on because one test
    // switches them off.
    ~HeaderTest() override {
        CommonServiceFactory::Unregister<InventoryService>();
        AppConfig::SetAreScratchersEnabled(true);
    }
    // Two frames run before the header is returned, so callers see it already started. Whatever it
    // should find at its start, such as a cached count or a loaded inventory, has to be set before
    // this call.
    HeaderViewModel& AddHeader() {
        auto& object = world.CreateObject("Header");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& header = object.AddComponent<HeaderViewModel>();
        Step(2);
        return header;
    }
    // The quantities are filled in before anyone calls SetInventory, so the counts are complete by
    // the time the inventory is announced.
    static std::shared_ptr<Duvevoze::Client::Services::Inventory> Holding(int rolls, int diamonds) {
        auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
        inventory->Create(HeaderViewModel::BonusRollKey)->Quantity = rolls;
        inventory->Create(HeaderViewModel::DiamondKey)->Quantity = diamonds;
        return inventory;
    }
};

TEST_F(HeaderTest, CountsComeFromTheCacheUntilTheFirstInventoryUpdate) {
    world.GetPrefs().SetInt(HeaderViewModel::CachedBonusRollsKey, 4);
    auto& header = AddHeader();
    EXPECT_EQ(header.BonusRolls(), 4);
    EXPECT_EQ(header.Diamonds(), 0) << "missing: 0";

    // The inventory arrives, announcing its items: from now on the inventory.
    InventoryService::Instance().SetInventory(Holding(7, 25));
    EXPECT_EQ(header.BonusRolls(), 7);
    EXPECT_EQ(header.Diamonds(), 25);
    // The fallback of -1 tells a missing key from a stored count: reading 7 and 25 here means the
    // header wrote the new counts back to the cache.
    EXPECT_EQ(world.GetPrefs().GetInt(HeaderViewModel::CachedBonusRollsKey, -1), 7);
    EXPECT_EQ(world.GetPrefs().GetInt(HeaderViewModel::CachedDiamondsKey, -1), 25);
}

TEST_F(HeaderTest, FirstStartWithEmptyPreferencesShowsZeroEvenWithTheInventoryLoaded) {
    InventoryService::Instance().SetInventory(Holding(3, 10));  // announced before the header starts
    auto& header = AddHeader();
    Step(3);
    // The announcement of 3 and 10 came before there was a header to hear it, and the cache is
    // empty. The header does not read the inventory by itself when it starts, so both counts stay
    // 0.
    EXPECT_EQ(header.BonusRolls(), 0);
    EXPECT_EQ(header.Diamonds(), 0);
}

TEST_F(HeaderTest, BackIsLiveFromDepthTwo) {
    auto& header = AddHeader();
    std::vector<bool> announced;
    auto listening = header.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& v) {
        if (name && *name == "CanNavigateBack") announced.push_back(v.As<bool>());
    });
    // Depths 2, 1 and 3 must announce true, false, true: at depth 1 there is no view underneath to
    // go back to.
    for (int depth : {2, 1, 3}) {
        KivoGUI::RootViewChangedEvent changed;
        changed.NewDepth = depth;
        DomainEvents::Raise(changed);
    }
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(header.CanNavigateBack());
}

TEST_F(HeaderTest, TheOverflowButtonOpensAndCloses) {
    auto& header = AddHeader();
    int announced = 0;
    auto listening = header.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && *name == "IsOverflowMenuVisible") ++announced;
    });
    header.ShowOverflowMenu();
    EXPECT_TRUE(header.IsOverflowMenuVisible());
    header.ShowOverflowMenu();
    EXPECT_FALSE(header.IsOverflowMenuVisible());
    // The menu is already closed here. Two toggles and this set make 3 announcements, so the
    // setter does not compare with the old value, and a listener must not take an announcement for
    // a change.
    header.SetIsOverflowMenuVisible(false);
    EXPECT_EQ(announced, 3) << "announced on every set, also when unchanged";
    header.ShowOverflowMenu();
    header.ShowHelp();
    EXPECT_FALSE(header.IsOverflowMenuVisible()) << "help closes the menu";
}

TEST_F(HeaderTest, ScratchersSwitchedOffSayHowToTurnThemOn) {
    auto& header = AddHeader();
    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([&](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
    AppConfig::SetAreScratchersEnabled(false);
    header.ShowOverflowMenu();
    header.OpenScratchers();
    EXPECT_FALSE(header.IsOverflowMenuVisible());
    // ASSERT rather than EXPECT, since the lines below index alerts[0] and an empty vector would
    // be read out of bounds.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Scratchers Disabled");
    EXPECT_EQ(alerts[0].Message, "Scratchers are disabled, they can be reenabled from the settings menu.");
    AppConfig::SetAreScratchersEnabled(true);
    header.OpenScratchers();
    EXPECT_EQ(alerts.size(), 1u) << "no scratchers service: nothing more";
}

TEST_F(HeaderTest, TheHandlersEndWithTheHeader) {
    auto& header = AddHeader();
    EXPECT_EQ(&CommonServiceFactory::GetService<HeaderViewModel>(), &header);
    header.GetGameObject().Destroy();
    Step(2);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<HeaderViewModel>());
    KivoGUI::RootViewChangedEvent changed;
    changed.NewDepth = 2;
    DomainEvents::Raise(changed);  // would reach a destroyed header (AddressSanitizer)
    Duvevoze::Client::Services::InventoryItemUpdatedEvent update;
    DomainEvents::Raise(update);
}

}  // namespace
}  // namespace GameCellTests
