// The sub-menu header (counts straight from the inventory, maze coins from
// the balance and the coins obtained, back with the banner exception, its
// handlers ending with it) and the overflow menu's outside touch.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/OverflowMenuViewModel.h"
#include "games/lobby/SubMenuHeaderView.h"
#include "games/lobby/SubMenuHeaderViewModel.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/PurchaseEvents.h"
#include "records/events/MazeRecords.h"
#include "services/economy/InventoryService.h"
#include "tests/games/lobby/GameCellFixture.h"

namespace GameCellTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using MazeCoinsObtained = Duvevoze::Zidavo::Common::Maze::MazeCurrencyObtainedEvent;

// Counts the calls a header makes to keep the banner through a back step, so a test can tell a
// plain back (0) from a keeping one (1).
class FakeBanner final : public IHeaderBannerAds {
public:
    void IgnoreNextDeactivate() override { ++ignored; }
    int ignored = 0;
};

// The header finds its services through the factory, so the inventory service is registered before
// a test can add a header. The destructor also unregisters the banner, which just some of the
// tests register, so no fake is left for the next test to find.
class SubMenuHeaderTest : public GameCellTest {
protected:
    SubMenuHeaderTest() { CommonServiceFactory::Register<InventoryService>(std::make_shared<InventoryService>()); }
    ~SubMenuHeaderTest() override {
        CommonServiceFactory::Unregister<InventoryService>();
        CommonServiceFactory::Unregister<IHeaderBannerAds>();
    }
    // Lets two frames pass before handing the header over, so it has started by the time a test
    // raises events. A second call gives a second live header beside the first, and both then hear
    // the same events.
    SubMenuHeaderViewModel& AddSubMenuHeader() {
        auto& object = world.CreateObject("SubMenuHeader");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& header = object.AddComponent<SubMenuHeaderViewModel>();
        Step(2);
        return header;
    }
    // Raises the event directly. The handlers run inside the call, so tests read the new count on
    // the next line without a frame step.
    static void Balance(int coins) {
        CurrencyBalanceChangedEvent balance;
        balance.CoinsBalance = coins;
        DomainEvents::Raise(balance);
    }
    // Raises an amount to add to the coins already shown, where Balance gives a whole new total.
    static void Obtained(int coins) {
        MazeCoinsObtained obtained;
        obtained.Quantity = coins;
        DomainEvents::Raise(obtained);
    }
};

TEST_F(SubMenuHeaderTest, CountsReadTheInventoryWithoutACache) {
    // Written before the header exists. A header that read the stored count at its start would
    // show 9 here instead of 0.
    world.GetPrefs().SetInt(HeaderViewModel::CachedBonusRollsKey, 9);
    auto& header = AddSubMenuHeader();
    EXPECT_EQ(header.BonusRolls(), 0) << "no inventory yet, and no cached count";
    auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
    // Both quantities are set before the service gets the inventory, so the announcements checked
    // below come from the hand-over and not from these writes.
    inventory->Create(HeaderViewModel::BonusRollKey)->Quantity = 3;
    inventory->Create(HeaderViewModel::DiamondKey)->Quantity = 40;
    std::vector<std::string> announced;
    auto listening = header.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        // The name can be empty, so it is tested before it is read.
        if (name) announced.emplace_back(*name);
    });
    InventoryService::Instance().SetInventory(inventory);
    EXPECT_EQ(header.BonusRolls(), 3);
    EXPECT_EQ(header.Diamonds(), 40);
    // An assert, because the next two lines index the list and would read past its end if it were
    // shorter. More than two announcements are allowed; only the first two and their order are
    // fixed.
    ASSERT_GE(announced.size(), 2u);
    EXPECT_EQ(announced[0], "BonusRolls");
    EXPECT_EQ(announced[1], "Diamonds");
}

TEST_F(SubMenuHeaderTest, MazeCoinsFollowTheBalanceAndAddWhatIsObtained) {
    auto& header = AddSubMenuHeader();
    int announced = 0;
    auto listening = header.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && *name == "MazeCoins") ++announced;
    });
    // The coins go 0, 20, 25, 7. Each of the three changes is announced once, and the last set, 7
    // to 7, adds nothing to the three.
    EXPECT_EQ(header.MazeCoins(), 0);
    Balance(20);
    Obtained(5);
    EXPECT_EQ(header.MazeCoins(), 25);
    Balance(7);
    EXPECT_EQ(header.MazeCoins(), 7) << "the server's balance replaces the sum";
    header.SetMazeCoins(7);
    EXPECT_EQ(announced, 3) << "a set to the same value announces nothing";
}

TEST_F(SubMenuHeaderTest, BackKeepsTheBannerOnlyWhenAskedAndTheHandlersEndWithTheHeader) {
    auto banner = std::make_shared<FakeBanner>();
    CommonServiceFactory::Register<IHeaderBannerAds>(banner);
    // This header keeps the flag's default, and its back leaves the banner's count at 0. It stays
    // alive beside the second header, so both have handlers to lose in the teardown below.
    auto& plain = AddSubMenuHeader();
    plain.NavigateBack();
    EXPECT_EQ(banner->ignored, 0);
    auto& keeping = AddSubMenuHeader();
    keeping._keepBannerAdsOnBack = true;
    keeping.NavigateBack();
    EXPECT_EQ(banner->ignored, 1);

    plain.GetGameObject().Destroy();
    keeping.GetGameObject().Destroy();
    // Gives the destruction its frames before the events are raised. Both references are dead from
    // here on and must not be used.
    Step(2);
    Balance(3);  // would reach a destroyed header (AddressSanitizer)
    Obtained(1);
    Duvevoze::Client::Services::InventoryItemUpdatedEvent update;
    // Nothing is expected after the raises: the test passes by getting through all three of them
    // with no header left.
    DomainEvents::Raise(update);
}

TEST_F(SubMenuHeaderTest, ThePlacedHeaderShowsItsCountsAndItsButtonsCallItsCommands) {
    auto banner = std::make_shared<FakeBanner>();
    CommonServiceFactory::Register<IHeaderBannerAds>(banner);
    auto& screen = world.CreateObject("Maze");
    screen.AddComponent<Engine::UI::RectTransform>();
    // Built by the view's own builder rather than by the fixture's helper, so there are labels to
    // read and buttons to tap.
    auto& header = AddSubMenuHeaderView(world, screen, true);
    Step(2);
    // With no inventory and no balance yet, each label already reads "0" rather than being blank.
    for (const char* count : {"BonusRolls", "Diamonds", "MazeCoins"}) EXPECT_EQ(SubMenuHeaderCount(header, count), "0") << count;
    auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
    inventory->Create(HeaderViewModel::BonusRollKey)->Quantity = 3;
    inventory->Create(HeaderViewModel::DiamondKey)->Quantity = 40;
    InventoryService::Instance().SetInventory(inventory);
    // The balance has to come first: 20 and then 5 gives 25, while the other order would end at
    // 20, since a balance replaces the sum.
    Balance(20);
    Obtained(5);
    EXPECT_EQ(SubMenuHeaderCount(header, "BonusRolls"), "3");
    EXPECT_EQ(SubMenuHeaderCount(header, "Diamonds"), "40");
    EXPECT_EQ(SubMenuHeaderCount(header, "MazeCoins"), "25");
    EXPECT_TRUE(TapSubMenuHeaderButton(header, "BackButton"));
    EXPECT_EQ(banner->ignored, 1) << "the back button reached the header's back";
    // Without a store or the awards screen the two do nothing, but they are there to tap.
    EXPECT_TRUE(TapSubMenuHeaderButton(header, "StoreButton"));
    EXPECT_TRUE(TapSubMenuHeaderButton(header, "AwardsDiceButton"));
    EXPECT_FALSE(TapSubMenuHeaderButton(header, "OverflowMenuButton")) << "the sub-menu header has no overflow menu";
}

// Sets up a header, which holds the menu's visible flag, and a menu, which watches the touches.
// The tests open the menu through the header and read the result there too, so a close counts only
// once it has reached the header.
class OverflowMenuTest : public GameCellTest {
protected:
    OverflowMenuTest() {
        auto& headerObject = world.CreateObject("Header");
        headerObject.AddComponent<Engine::UI::RectTransform>();
        header = &headerObject.AddComponent<HeaderViewModel>();
        // The menu: 100 x 50 around the origin; the button: 20 x 20 around (0, 100).
        auto& menuObject = world.CreateObject("OverflowMenu");
        menuObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 50});
        menuObject.AddComponent<Engine::UI::CanvasGroup>();
        menu = &menuObject.AddComponent<OverflowMenuViewModel>();
        auto& button = world.CreateObject("OverflowButton");
        button.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({20, 20});
        button.GetTransform().SetLocalPosition({0, 100});
        // The menu learns of its button only through this reference, so it is set before the first
        // frames run. The button's rectangle is what spares a touch on it from counting as
        // outside.
        menu->_overflowMenuButton = Engine::Ref<Engine::GameObject>(&button);
        Step(2);
    }
    // A touch in `phase` at `where` for one frame.
    void Touch(Engine::Vec2 where, Engine::TouchPhase phase = Engine::TouchPhase::Began) {
        // The first frame shows the touch to the menu, and the second runs with none, so every
        // call starts from a clean input and touches don't carry over into the next case.
        Engine::Touch touch;
        touch.position = where;
        touch.phase = phase;
        world.GetInput().SetTouches({touch});
        Step();
        world.GetInput().ClearTouches();
        Step();
    }

    HeaderViewModel* header = nullptr;
    OverflowMenuViewModel* menu = nullptr;
};

TEST_F(OverflowMenuTest, OnlyATouchBeginningOutsideTheMenuAndItsButtonClosesIt) {
    struct Case {
        const char* What;
        Engine::Vec2 Where;
        Engine::TouchPhase Phase;
        bool StaysOpen;
    };
    for (const Case& c : {
             // The menu spans x -50 to 50 and y -25 to 25, so (40, 20) is inside and (51, 0) is
             // one unit past its right edge. The button spans x -10 to 10 and y 90 to 110, so (5,
             // 105) lies on it.
             Case{"inside the menu", {40, 20}, Engine::TouchPhase::Began, true},
             Case{"on the button", {5, 105}, Engine::TouchPhase::Began, true},
             Case{"outside, already under way", {300, 300}, Engine::TouchPhase::Moved, true},
             Case{"outside, held still", {300, 300}, Engine::TouchPhase::Stationary, true},
             Case{"outside both", {300, 300}, Engine::TouchPhase::Began, false},
             Case{"just beside the menu", {51, 0}, Engine::TouchPhase::Began, false},
         }) {
        SCOPED_TRACE(c.What);
        // Opened anew for each case, since the case before may have closed it.
        header->SetIsOverflowMenuVisible(true);
        Touch(c.Where, c.Phase);
        EXPECT_EQ(header->IsOverflowMenuVisible(), c.StaysOpen);
    }
}

TEST_F(OverflowMenuTest, NoTouchClosesTheMenuWhileItMoves) {
    header->SetIsOverflowMenuVisible(true);
    // The two segue handlers are called by hand, so no real transition has to run. The same touch
    // at (300, 300) is passed over between them and closes the menu after the second, so the
    // difference comes from the segue alone.
    menu->HandleSegueBegin();
    EXPECT_FALSE(menu->GetComponent<Engine::UI::CanvasGroup>()->Interactable());
    Touch({300, 300});
    EXPECT_TRUE(header->IsOverflowMenuVisible());
    menu->HandleSegueComplete();
    EXPECT_TRUE(menu->GetComponent<Engine::UI::CanvasGroup>()->Interactable());
    Touch({300, 300});
    EXPECT_FALSE(header->IsOverflowMenuVisible());
}

}  // namespace
}  // namespace GameCellTests
