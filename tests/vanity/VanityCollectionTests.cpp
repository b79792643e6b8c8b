// The collection screens' lists (the manifest and quantity filters, the
// social items first, the store dice, a purchase's place), the collection
// cell (its name, thumbnail addresses and load count, the buy flow up to the
// request) and the featured dice cell (late thumbnails, unlock texts).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "records/economy/StoreRecords.h"
#include "tests/store/AdjustmentLines.h"
#include "tests/vanity/VanityTestWorld.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "vanity/StorefrontVanityDie.h"
#include "vanity/collection/FeaturedDiceCellViewModel.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"
#include "vanity/collection/VanityCollectionLists.h"

namespace VanityTests {
namespace {

using Zidavo::Client::FeaturedDiceCellViewModel;
using Zidavo::Client::StorefrontVanityDie;
using Zidavo::Client::VanityCollectionCellViewModel;
using Zidavo::Client::VanityCollectionLists;
using Zidavo::Client::VanityItem;
using Items = VanityCollectionLists::Items;

std::shared_ptr<VanityItem> Item(const std::string& key) { return std::make_shared<VanityItem>(key); }

std::vector<std::string> KeysOf(const Items& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item->CommodityKey());
    return keys;
}

std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> Listing(const std::string& name, const char* die, int cost,
                                                              bool featured = false) {
    auto listing = std::make_shared<Duvevoze::Common::StoreListingSkuDto>();
    listing->Name = name;
    listing->Debit = StoreTests::Lines({{"ZizizevEdud", cost}});
    listing->Credit = StoreTests::Lines({{die, 1}});
    if (featured) {
        listing->DisplayDetails = RecordModel::MakeMap<std::string, std::string>();
        (*listing->DisplayDetails)["IsFeaturedItem"] = "true";
    }
    return listing;
}

const VanityCollectionLists::HasArt AllButMissing = [](const std::string& key) { return key.find("Missing") == std::string::npos; };

TEST(VanityCollectionLists, CollectedItemsAreHeldOrAlwaysThereAndHaveArt) {
    auto classic = Item("Classic.FakeVanityDice");
    classic->IsAlwaysAvailable = true;
    const Items unlocked{classic, Item("Paws.VanityDice"), Item("Gone.VanityDice"), Item("Missing.VanityDice")};
    const auto held = [](const std::string& key) { return key == "Gone.VanityDice" ? 0 : 1; };
    EXPECT_EQ(KeysOf(VanityCollectionLists::Collected(unlocked, held, AllButMissing)),
              (std::vector<std::string>{"Classic.FakeVanityDice", "Paws.VanityDice"}));
    // The placeholders need no art.
    EXPECT_EQ(KeysOf(VanityCollectionLists::Collected({classic}, held, [](const std::string&) { return false; })),
              (std::vector<std::string>{"Classic.FakeVanityDice"}));
}

TEST(VanityCollectionLists, SocialItemsComeFirstAndAPurchaseGoesBeforeTheLastCollected) {
    EXPECT_EQ(KeysOf(VanityCollectionLists::LockedFrames({Item("A.VF.1"), Item(VanityItem::FacebookFrameKey), Item("B.VF.1")})),
              (std::vector<std::string>{VanityItem::FacebookFrameKey, "A.VF.1", "B.VF.1"}));
    Items collected{Item("A"), Item("B")};
    Items locked{Item("C"), Item("D")};
    VanityCollectionLists::Purchased(collected, locked, Item("C"));
    EXPECT_EQ(KeysOf(collected), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(KeysOf(locked), (std::vector<std::string>{"D"}));
    Items none;
    VanityCollectionLists::Purchased(none, locked, Item("D"));
    EXPECT_EQ(KeysOf(none), (std::vector<std::string>{"D"}));
}

class CollectionWorld : public VanityWorld {};

TEST_F(CollectionWorld, StoreDiceAreLockedUntilBoughtAndStayFeatured) {
    Own({"Bought.VanityDice"});
    const VanityCollectionLists::Listings listings{
        Listing("BoughtDie", "Bought.VanityDice", 5, true), Listing("NewDie", "New.VanityDice", 5, true),
        Listing("ArtlessDie", "Missing.VanityDice", 5, true), Listing("PlainDie", "Plain.VanityDice", 5)};
    const auto social = Item(VanityItem::FacebookDiceKey);
    EXPECT_EQ(KeysOf(VanityCollectionLists::LockedDice(social, listings, AllButMissing)),
              (std::vector<std::string>{VanityItem::FacebookDiceKey, "New.VanityDice", "Plain.VanityDice"}));
    EXPECT_EQ(KeysOf(VanityCollectionLists::FeaturedDice(listings, AllButMissing)),
              (std::vector<std::string>{"Bought.VanityDice", "New.VanityDice"}));
}

TEST(VanityCollectionCell, TheSocialFramesNameDropsEveryOneAndThumbnailsAskForLowResolution) {
    VanityCollectionCellViewModel cell;
    auto frame = Item(VanityItem::FacebookFrameKey);
    frame->SetCommodityName("Social 1 Frame 1");
    cell.SetItem(frame);
    EXPECT_EQ(cell.ItemName(), "Social  Frame ");
    EXPECT_EQ(VanityCollectionCellViewModel::LowResolutionUrl("https://cdn/High/dice/High/a.png"), "https://cdn/Low/dice/Low/a.png");
    EXPECT_EQ(VanityCollectionCellViewModel::LowResolutionUrl("https://cdn/a.png"), "https://cdn/a.png");
}

TEST(VanityCollectionCell, TheFortiethThumbnailLoadFlushesAndPlaceholdersDoNotCount) {
    while (VanityCollectionCellViewModel::NumLoadedSinceFlush() != 0) VanityCollectionCellViewModel::CountThumbnailLoad("x");
    int flushes = 0;
    for (int i = 0; i < 39; ++i) flushes += VanityCollectionCellViewModel::CountThumbnailLoad("Paws.VanityDice");
    flushes += VanityCollectionCellViewModel::CountThumbnailLoad("Classic.FakeVanityDice");
    EXPECT_EQ(flushes, 0);
    EXPECT_TRUE(VanityCollectionCellViewModel::CountThumbnailLoad("Paws.VanityDice"));
    EXPECT_EQ(VanityCollectionCellViewModel::NumLoadedSinceFlush(), 0);
}

TEST_F(CollectionWorld, BuyingWithTheCostHeldAsksOnceAndOneShortAsksNothing) {
    std::vector<KivoGUI::AlertEvent> alerts;
    auto heard = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&alerts](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });
    auto& cell = world->CreateObject("Cell").AddComponent<VanityCollectionCellViewModel>();
    cell.SetItem(std::make_shared<StorefrontVanityDie>(Listing("PawsDie", "Paws.VanityDice", 5)));
    const auto hold = [](int diamonds) {
        auto inventory = std::make_shared<Services::Inventory>();
        inventory->Create("ZizizevEdud")->Quantity = diamonds;
        Services::InventoryService::Instance().SetInventory(inventory);
    };
    hold(4);
    cell.OnBuy();
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(cell.PendingPurchaseDialog());
    hold(5);
    cell.OnBuy();
    cell.OnBuy();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_NE(alerts[0].Message.find("Spend 5"), std::string::npos) << alerts[0].Message;
    alerts[0].OnDismiss();
    EXPECT_FALSE(cell.PendingPurchaseDialog());
}

// The reply handler of a purchase, reached as the request's callback would.
class ReplyingCell : public VanityCollectionCellViewModel {
public:
    using VanityCollectionCellViewModel::OnPurchaseReply;
};

TEST_F(CollectionWorld, APurchaseRefusedForFundsOrOtherwiseTellsWhyAndChangesNothing) {
    std::vector<KivoGUI::AlertEvent> alerts;
    auto heard = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&alerts](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });
    auto& cell = world->CreateObject("Cell").AddComponent<ReplyingCell>();
    cell.SetItem(std::make_shared<StorefrontVanityDie>(Listing("PawsDie", "Paws.VanityDice", 5)));
    for (int code : {15011, 500}) {
        auto error = std::make_shared<Common::Error>();
        error->ErrorCode = code;
        cell.OnPurchaseReply(error, nullptr, 1);
    }
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].Message, "You do not have enough Diamonds to make this purchase.");
    EXPECT_EQ(alerts[1].Message, "We are unable to complete your purchase right now. Please try again soon.");
    EXPECT_FALSE(cell.IsUnlocked());
    EXPECT_FALSE(cell.IsNewItem());
}

TEST_F(CollectionWorld, AFeaturedCellDropsTheLatePictureOfAnEarlierDie) {
    std::vector<std::pair<std::string, std::function<void(Engine::Value)>>> asked;
    FeaturedDiceCellViewModel::SetThumbnailLoader(
        [&asked](const std::string& key, std::function<void(Engine::Value)> done) { asked.emplace_back(key, std::move(done)); });
    auto& cell = world->CreateObject("Featured").AddComponent<FeaturedDiceCellViewModel>();
    cell.SetDie(Item("First.VanityDice"));
    cell.SetDie(Item("Second.VanityDice"));
    ASSERT_EQ(asked.size(), 2u);
    asked[0].second(Engine::Value(std::string("first picture")));
    EXPECT_TRUE(cell.Image().IsNull());
    asked[1].second(Engine::Value(std::string("second picture")));
    EXPECT_EQ(cell.Image().ToString(), "second picture");
    // A store die without an achievement names no way to unlock it.
    cell.SetDie(std::make_shared<StorefrontVanityDie>(Listing("PawsDie", "Paws.VanityDice", 5)));
    EXPECT_FALSE(cell.UnlockCondition());
    EXPECT_FALSE(cell.EndTimer());
    FeaturedDiceCellViewModel::SetThumbnailLoader(nullptr);
}

}  // namespace
}  // namespace VanityTests
