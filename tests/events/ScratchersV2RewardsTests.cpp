// The second version's rewards screen: the ranking of the rewards into the
// three slots, the top-heavy swap, the layouts, the celebration, and the
// header counting from the holdings before the redemption to the new ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/controls/Animator.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "records/economy/CommodityRecords.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "engine/ui/RectTransform.h"
#include "core/events/DomainEvents.h"

namespace Zidavo::Client {
namespace {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Commodities = Duvevoze::Client::Services::CommodityService<DiceCommodityDto>;

// The header with its transition hook in reach.
class OpenRewardsHeader final : public ScratchersV2RewardsHeaderViewModel {
    ENGINE_CLASS(OpenRewardsHeader, ScratchersV2RewardsHeaderViewModel)
public:
    // Calls the hook directly, so a test can choose the moment without a view stack running a
    // transition.
    void TransitionIn() { OnWillTransitionIn(); }
};

// Requests are not sent: the queue hook collects them, and a test replies with Answer, naming the
// path. This makes the order of replies part of each test's script.
class ScratchersV2RewardsTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    // The queue hook is installed before the manager is added, because the manager's first list
    // request is answered at the end of this method. The manifest is also ready before any screen
    // can look up a value.
    void SetUp() override {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        // Switched off so that requests are not flushed on their own during a test; TearDown
        // switches it on again for the rest of the process.
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // The lambda captures this fixture, so TearDown has to take it out before the fixture is
        // gone.
        ScratchersV2Manager::SetRequestQueue([this](auto r) { requests.push_back(std::move(r)); });
        CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceCommodityDto>>();
        // These unit values feed the top-heavy check: 50 diamonds are worth 50 · 50 = 2500, and 5
        // bonus rolls 5 · 10 = 50. Other keys have no entry here.
        for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"BonusRoll", 10}, {"ZizizevEdud", 50}}) {
            auto commodity = std::make_shared<DiceCommodityDto>();
            commodity->Key = key;
            commodity->Value = value;
            (*all)[key] = commodity;
        }
        Commodities::Instance().SetCommodityManifest(
            std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceCommodityDto>>(all));
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        manager = &world->CreateObject("Singletons").AddComponent<ScratchersV2Manager>();
        // Answers the opening request with an empty response, so each test starts without a card
        // and Redeemed supplies one.
        Answer("me/scratchers/v2/", std::make_shared<ScratchersResponse>());
    }
    // The world goes first, so its components are destroyed while the services they use are still
    // filled. After that the process-wide state is emptied, which keeps the manifest, the
    // inventory and the queue hook out of the next test.
    void TearDown() override {
        world.reset();
        ScratchersV2Manager::SetRequestQueue(nullptr);
        Commodities::Instance().SetCommodityManifest(nullptr);
        InventoryService::Instance().SetInventory(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // One card with these contents redeemed through the service.
    void Redeemed(std::vector<std::pair<std::string, int>> contents, int level) {
        auto card = std::make_shared<ScratcherDto>();
        card->Id = "card";
        card->RewardLevel = level;
        // The rewards a screen later shows come from this list on the card, since the reply to the
        // redemption below is an empty prize box.
        card->Contents = RecordModel::MakeList<std::shared_ptr<PrizeBoxContentDto>>();
        for (const auto& [key, quantity] : contents) {
            auto content = std::make_shared<PrizeBoxContentDto>();
            content->CommodityKey = key;
            content->Quantity = quantity;
            card->Contents->push_back(content);
        }
        auto page = std::make_shared<ScratchersResponse>();
        page->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>({card});
        // The sequence matters: the page must be answered before there is a current card to
        // redeem, and the redemption is answered before the inventory refresh that follows it.
        manager->GetCurrentScratchers();
        Answer("me/scratchers/v2/", page);
        manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextManualScratch);
        Answer("me/scratchers/v2/redeem/card", std::make_shared<PrizeBoxDto>());
        Answer("inventory/me/inventory", std::make_shared<Duvevoze::Common::InventoryResponse>());
    }
    // The object is made inactive, so the importances and the threshold are set before the screen
    // wakes and ranks its rewards. The caller starts it, either with SetActive or by pushing it on
    // a stack.
    ScratchersV2RewardsViewModel& Screen() {
        auto& object = world->CreateObject("Rewards");
        object.SetActive(false);
        object.AddComponent<Engine::UI::Animator>();
        auto& screen = object.AddComponent<ScratchersV2RewardsViewModel>();
        // A lower number ranks higher: vanity items, then diamonds, then bonus rolls. "Stars" gets
        // no importance here and ranks behind bonus rolls in the cases below.
        screen._rewardHierarchy._vanityFrameImportance = 1;
        screen._rewardHierarchy._vanityDiceImportance = 1;
        screen._rewardHierarchy._diamondImportance = 2;
        screen._rewardHierarchy._bonusRollImportance = 3;
        screen._topHeavyThreshold = 1000;
        return screen;
    }
    // Turns a slot into short text for comparison: "-" for an empty slot, and a trailing "*" when
    // the cell shows rays.
    static std::string Key(const ScratchersV2RewardsViewModel::CellModel& cell) {
        return cell ? cell->RewardCommodity + (cell->ShowRays ? "*" : "") : "-";
    }
    // The order is top, left, right, and the expected lists in the tests follow it.
    static std::vector<std::string> Slots(const ScratchersV2RewardsViewModel& screen) {
        return {Key(screen.TopRewardData()), Key(screen.LeftRewardData()), Key(screen.RightRewardData())};
    }

    std::unique_ptr<Engine::World> world;
    // Owned by the world, so it must not be used once the world has been reset.
    ScratchersV2Manager* manager = nullptr;
};

// Normally the first rank goes on top, the second left and the third right. When two of the three
// rewards are heavy, the order turns round: third on top, second left, first right. With the
// frame, the diamonds and the stars ranked in that order, the stars end up on top and the frame on
// the right with the rays.
TEST_F(ScratchersV2RewardsTest, RewardsTakeTheirSlotsByImportanceAndTheTopHeavySwap) {
    struct Case {
        std::vector<std::pair<std::string, int>> contents;
        std::vector<std::string> slots;
        bool swapped;
        // Expected widths of the single top row and of the row with two slots. A swap gives the
        // wider layout to the pair: 200 and 300 where an unswapped trio has 300 and 200.
        float soloWidth, dualWidth;
    };
    // Layout widths: small 200, medium 300, big 400.
    const Case cases[] = {
        // Only the frame is heavy (5 × 10 and 2 × 50 stay below 1000).
        {{{"BonusRoll", 5}, {"ZizizevEdud", 2}, {"Flames.VanityFrame.1", 1}},
         {"Flames.VanityFrame.1*", "ZizizevEdud", "BonusRoll"}, false, 300, 200},
        // Two vanity items: the first-ranked goes right with the rays, the rows swap.
        {{{"BonusRoll", 5}, {"Paws.VanityDice", 1}, {"Flames.VanityFrame.1", 1}},
         {"BonusRoll", "Flames.VanityFrame.1", "Paws.VanityDice*"}, true, 200, 300},
        // Diamonds worth 2500 are heavy too.
        {{{"ZizizevEdud", 50}, {"Stars", 3}, {"Flames.VanityFrame.1", 1}},
         {"Stars", "ZizizevEdud", "Flames.VanityFrame.1*"}, true, 200, 300},
        {{{"BonusRoll", 5}}, {"BonusRoll*", "-", "-"}, false, 400, 300},
        {{{"Stars", 4}, {"BonusRoll", 5}}, {"BonusRoll*", "Stars*", "-"}, false, 400, 200},
    };
    for (const auto& c : cases) {
        // Level 2 is the one that becomes Medium in the cell models checked below.
        Redeemed(c.contents, 2);
        auto& screen = Screen();
        // Activation makes the screen read the redeemed card, so the card must have been redeemed
        // before this line.
        screen.GetGameObject().SetActive(true);
        EXPECT_EQ(Slots(screen), c.slots) << c.slots[0];
        EXPECT_EQ(screen.Swapped(), c.swapped) << c.slots[0];
        EXPECT_FLOAT_EQ(screen.SoloRewardLayout().PreferredWidth, c.soloWidth) << c.slots[0];
        EXPECT_FLOAT_EQ(screen.DualRewardLayout().PreferredWidth, c.dualWidth) << c.slots[0];
        EXPECT_TRUE(screen.TopRewardData()->BeginInAnimation);
        EXPECT_EQ(screen.TopRewardData()->PositionType, RewardCellPositionType::Fixed);
        EXPECT_EQ(screen.TopRewardData()->CelebrationLevel, ScratchersV2CelebrationLevel::Medium);
        // Each round drops its screen and runs a frame before the next card is redeemed, so the
        // rounds do not pile up screens.
        screen.GetGameObject().Destroy();
        world->Step(0.1f);
    }
}

// Level 4 fires the jackpot trigger and level 0 fires none. The celebration does not depend on the
// slots: with four rewards it still plays although all three slots stay empty.
TEST_F(ScratchersV2RewardsTest, TheCelebrationFollowsTheLevelAndFourRewardsFillNoSlot) {
    Redeemed({{"BonusRoll", 1}, {"Stars", 1}, {"ZizizevEdud", 1}, {"Other", 1}}, 4);
    auto& jackpot = Screen();
    jackpot.GetGameObject().SetActive(true);
    EXPECT_EQ(jackpot.GetComponent<Engine::UI::Animator>()->Triggers(), (std::vector<std::string>{"CelebrationJackpot"}));
    EXPECT_EQ(Slots(jackpot), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_FALSE(jackpot.ShowLeftOrRightRewards());

    Redeemed({{"BonusRoll", 1}}, 0);
    auto& none = Screen();
    none.GetGameObject().SetActive(true);
    EXPECT_TRUE(none.GetComponent<Engine::UI::Animator>()->Triggers().empty());
    // The mapping is static and needs no screen; a key without a target of its own falls back to
    // the reward header.
    EXPECT_EQ(ScratchersV2RewardsViewModel::TargetTypeOf("Stars"), TweenTargetType::Stats);
    EXPECT_EQ(ScratchersV2RewardsViewModel::TargetTypeOf("Other"), TweenTargetType::RewardHeader);
}

// The start value is the current holding less the reward: 25 - 5 = 20 bonus rolls and 12 - 2 = 10
// diamonds.
TEST_F(ScratchersV2RewardsTest, TheHeaderCountsFromTheHoldingsBeforeTheRedemption) {
    Redeemed({{"BonusRoll", 5}, {"ZizizevEdud", 2}}, 1);
    // Set after Redeemed, whose last step answers an inventory request with an empty response, so
    // these quantities are the ones the header reads.
    auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
    inventory->Create("BonusRoll")->Quantity = 25;
    inventory->Create("ZizizevEdud")->Quantity = 12;
    InventoryService::Instance().SetInventory(inventory);
    auto& object = world->CreateObject("Header");
    object.SetActive(false);
    auto& header = object.AddComponent<OpenRewardsHeader>();
    // The hook runs while the object is still inactive, and the counts are read after activation.
    header.TransitionIn();
    object.SetActive(true);
    EXPECT_EQ(header.BonusRollCount(), 20);
    EXPECT_EQ(header.DiamondCount(), 10);
    EXPECT_FALSE(header.ShowAwardCount()) << "no awards manager";
    // Fourteen frames make 1.4 s and three more make 1.7 s. Staying clear of 1.5 s on both sides
    // keeps rounding in the summed frame times from deciding the result.
    for (int i = 0; i < 14; ++i) world->Step(0.1f);
    EXPECT_EQ(header.BonusRollCount(), 20) << "until 1.5 s have passed";
    for (int i = 0; i < 3; ++i) world->Step(0.1f);
    EXPECT_EQ(header.BonusRollCount(), 25);
    EXPECT_EQ(header.DiamondCount(), 12);
}

TEST_F(ScratchersV2RewardsTest, CollectFliesTheSlotsOnceThenClosesTheScreen) {
    using Duvevoze::Client::Services::DomainEvents;
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    // Gives the stack a view to return to. The header view model serves here as a plain view at
    // the bottom.
    auto& below = world->CreateObject("Lobby");
    below.AddComponent<Engine::UI::RectTransform>();
    stack.Push(&below.AddComponent<ScratchersV2RewardsHeaderViewModel>(), false, true);
    Redeemed({{"BonusRoll", 5}, {"Stars", 3}}, 1);
    auto& screen = Screen();
    screen.GetGameObject().AddComponent<Engine::UI::RectTransform>();
    for (int i = 0; i < 3; ++i) world->Step(0.1f);
    stack.Push(&screen, true, true);
    // One second of frames lets the push finish, so collecting starts from a settled stack.
    for (int i = 0; i < 10; ++i) world->Step(0.1f);
    ASSERT_EQ(stack.Current(), &screen);

    std::vector<std::map<int, TweenTargetAnimationData>> starts;
    // The subscription is held in a local variable, so it lasts until the end of the test.
    auto onStart = DomainEvents::Subscribe<ScratcherCollectRewardsStartEvent>(
        [&](const ScratcherCollectRewardsStartEvent& e) { starts.push_back(e.AnimationDataCollection); });
    // Both calls come before any frame runs, so the second one meets a collection that has just
    // begun.
    screen.PlayRedeemAnimationAndHidePopup();
    screen.PlayRedeemAnimationAndHidePopup();
    EXPECT_TRUE(screen.ShowHeader()) << "the header comes down first";
    for (int i = 0; i < 10; ++i) world->Step(0.1f);
    ASSERT_EQ(starts.size(), 1u) << "a second press while collecting is ignored";
    // The map is keyed by slot: 0 is the top with the bonus rolls, 1 the left with the stars. The
    // empty right slot adds no entry.
    EXPECT_EQ(starts[0].size(), 2u);
    EXPECT_EQ(starts[0].at(0).Type, TweenTargetType::BonusRoll);
    EXPECT_EQ(starts[0].at(0).Quantity, 5);
    EXPECT_EQ(starts[0].at(1).Type, TweenTargetType::Stats);
    EXPECT_EQ(starts[0].at(1).Context, TweenTargetContext::Scratchers);

    // Subscribed after the screen has come in, so the single entry expected below is the way out,
    // with HasSeguedIn false.
    std::vector<bool> segues;
    auto onSegue = DomainEvents::Subscribe<ScratchersV2RewardsViewSegueCompleteEvent>(
        [&](const ScratchersV2RewardsViewSegueCompleteEvent& e) { segues.push_back(e.HasSeguedIn); });
    // Nothing in this test flies the rewards, so the test itself reports that they have landed.
    // The screen waits for this event before it sends the header up and closes.
    DomainEvents::Raise(ScratcherCollectRewardsCompleteEvent{});
    EXPECT_FALSE(screen.ShowHeader());
    for (int i = 0; i < 20; ++i) world->Step(0.1f);
    EXPECT_NE(stack.Current(), &screen) << "closed once the header went up";
    EXPECT_EQ(segues, (std::vector<bool>{false}));
    EXPECT_FALSE(screen.ShowTopReward()) << "gone out, its slots are emptied";
}

}  // namespace
}  // namespace Zidavo::Client
