// The assembled client's economy: the inventory manager is a registered
// singleton offering its commands, and gameplay's inventory port is the
// inventory service (a board's bonus-roll debit changes the service's count).
#include <gtest/gtest.h>

#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/StorePromotions.h"
#include "store/screens/StorefrontLegacyViewModel.h"

#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/economy/InventoryManager.h"
#include "store/ports/EconomyPorts.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "tests/app/WokenClient.h"
#include "analytics/AnalyticsServiceAndroid.h"
#include "app/StoreWiring.h"
#include "app/terminal/ConsoleSupport.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/economy/CommoditySpritesheetBuilder.h"
#include "gameplay/ports/Registry.h"
#include "core/events/DomainEvents.h"
#include "engine/NativeBridge.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/store/LoopbackPlatformStore.h"
#include "platform/talvion/TalvionPlatform.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::InventoryService;
using StoreWiring = DiceTests::WokenClient;

// Fills the running catalogue with one storefront of one listing.
std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> FillOneListing(const std::string& storefront,
                                                                     const std::string& name, const std::string& sku) {
    auto listing = std::make_shared<Duvevoze::Common::StoreListingSkuDto>();
    listing->Name = name;
    listing->IapSku = sku;
    Duvevoze::Common::StoreDto store;
    store.StoreFronts = RecordModel::MakeMap<std::string, std::shared_ptr<Duvevoze::Common::StoreFrontMappingDto>>();
    auto mapping = std::make_shared<Duvevoze::Common::StoreFrontMappingDto>();
    mapping->StoreFront = std::make_shared<Duvevoze::Common::StoreFrontDto>();
    mapping->StoreFront->Listings = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::StoreFrontStoreListingDto>>();
    auto entry = std::make_shared<Duvevoze::Common::StoreFrontStoreListingDto>();
    entry->Name = listing->Name;
    entry->StoreListing = listing;
    mapping->StoreFront->Listings->push_back(entry);
    (*store.StoreFronts)[storefront] = mapping;
    CommonServiceFactory::GetService<Zidavo::Client::StorefrontsManager>().Fill(store);
    return listing;
}

TEST_F(StoreWiring, TheInventoryManagerAndGameplaysPortAreInstalled) {
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::InventoryManager>());
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("inventory"));
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("credit")) << "a developer build";
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IGameplayInventory>());
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IGameplayInventory>();

    // Nothing known yet: nothing owned, a debit refused.
    EXPECT_EQ(port.OwnedQuantity("BonusRoll"), 0);
    const auto refused = port.AdjustInventoryLocally("BonusRoll", -1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->ErrorCode, 15011);

    auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
    inventory->Create("BonusRoll")->Quantity = 2;
    InventoryService::Instance().UpdateInventory(inventory);
    EXPECT_EQ(port.OwnedQuantity("BonusRoll"), 2);
    EXPECT_EQ(port.AdjustInventoryLocally("BonusRoll", -1), nullptr);
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("BonusRoll"), 1);

    // The catalogue is the store's opener: the legacy display (no experiments
    // service) opens the legacy insufficient-inventory screen of the store
    // screens' scene, found by its class name.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IStorefrontOpener>());
    port.ShowStorefrontWithMessage(2, "BonusRoll", "Roll", "board");
    Zidavo::Client::InsufficientInventoryLegacyViewModel* shortage = nullptr;
    for (int i = 0; i < 60 && !(shortage && shortage->ShowCount() == 1); ++i) {
        World().Step(1.0f / 30);
        shortage = World().FindObjectOfType<Zidavo::Client::InsufficientInventoryLegacyViewModel>(true);
    }
    ASSERT_TRUE(shortage && shortage->ShowCount() == 1);
    EXPECT_EQ(shortage->Storefront(), "board");
    EXPECT_NE(shortage->YourNeedsText().find("You need an additional 2 "), std::string::npos) << shortage->YourNeedsText();
    EXPECT_NE(shortage->YourNeedsText().find(" to Roll. Get some now!"), std::string::npos) << shortage->YourNeedsText();
    EXPECT_TRUE(shortage->ShowBuy());
    EXPECT_FALSE(World().GetConsole().Contains(Engine::LogChannel::Warning, "No store to open"));
    // The same scene holds the current storefront's promotions and card columns.
    EXPECT_TRUE(World().FindObjectOfType<Zidavo::Client::StorePromoMarqueeViewModel>(true));
    EXPECT_TRUE(World().FindObjectOfType<Zidavo::Client::StoreCardViewCollectionBinding>(true));
    EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::StorefrontsManager>().GetContext(), "board");
}

// "Buy more rolls" on the boards, their bonus-roll counter and the prompts
// reach the store through gameplay's port: the catalogue opens its popup
// (the legacy one without an experiments service) with the context the
// board gave, as the purchase's context too.
TEST_F(StoreWiring, TheBoardsStorePopupOpensThroughGameplaysPort) {
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IGameplayInventory>();
    for (const std::string context : {"Gameboard", "BonusRollStore"}) {
        SCOPED_TRACE(context);
        port.ShowStorefrontPopup(context);
        Zidavo::Client::StorefrontPopupLegacyViewModel* popup = nullptr;
        for (int i = 0; i < 60 && !(popup && popup->Storefront() == context); ++i) {
            World().Step(1.0f / 30);
            popup = World().FindObjectOfType<Zidavo::Client::StorefrontPopupLegacyViewModel>(true);
        }
        ASSERT_TRUE(popup && popup->Storefront() == context);
        EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::StorefrontsManager>().GetContext(), context);
    }
    EXPECT_FALSE(World().GetConsole().Contains(Engine::LogChannel::Warning, "No store to open"));
}

// The boards follow inventory changes through gameplay's event, raised for
// each item the inventory service announces (a whole refresh and a local change).
TEST_F(StoreWiring, AnInventoryChangeReachesTheBoardsAsGameplaysEvent) {
    std::vector<std::string> changed;
    const auto listening = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::InventoryItemUpdatedEvent>(
        [&](const Zidavo::Client::InventoryItemUpdatedEvent& e) { changed.push_back(e.CommodityKey); });
    auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
    inventory->Create("BonusRoll")->Quantity = 2;
    InventoryService::Instance().UpdateInventory(inventory);
    EXPECT_EQ(changed, std::vector<std::string>{"BonusRoll"});
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IGameplayInventory>();
    EXPECT_EQ(port.AdjustInventoryLocally("BonusRoll", -1), nullptr);
    EXPECT_EQ(changed, (std::vector<std::string>{"BonusRoll", "BonusRoll"}));
}

// The economy's pictures come from the content managers: a vanity item the
// content manifest does not list keeps its fallback, answered once.
TEST_F(StoreWiring, CommodityPicturesComeFromTheContentManagers) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ICommodityPictures>());
    auto& pictures = CommonServiceFactory::GetService<Zidavo::Client::ICommodityPictures>();
    const auto fallback = Engine::Value::BoxShared(std::make_shared<Engine::UI::Sprite>());
    int answers = 0;
    Engine::Value shown;
    pictures.GetVanityItemThumbnailSprite("Dice.NotInTheManifest", fallback, [&](const Engine::Value& picture) {
        ++answers;
        shown = picture;
    });
    for (int i = 0; i < 5; ++i) World().Step(1.0f / 30);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Engine::UI::SpriteOf(shown), Engine::UI::SpriteOf(fallback));
}

// A season's currency picture, downloaded during the run, goes into the
// texts' atlas: its key is then written with the first dynamic picture, and
// the terminal reads that picture as the commodity's name.
TEST_F(StoreWiring, ADownloadedCurrencyPictureBecomesTheTextsPictureOfItsKey) {
    using Duvevoze::Client::Services::CommodityStringHelper;
    using Dice = Duvevoze::Zidavo::Common::DiceCommodityDto;
    auto* sheet = Zidavo::Client::FindService<Zidavo::Client::CommoditySpritesheetBuilder>();
    ASSERT_TRUE(sheet) << "no atlas builder in the assembled client";
    auto all = RecordModel::MakeMap<std::string, std::shared_ptr<Dice>>();
    auto leaves = std::make_shared<Dice>();
    leaves->Key = "Season.Leaves";
    leaves->Name = "Leaf";
    leaves->PluralName = "Leaves";
    (*all)["Season.Leaves"] = leaves;
    auto& commodities = Duvevoze::Client::Services::CommodityService<Dice>::Instance();
    commodities.SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<Dice>>(all));
    EXPECT_EQ(CommodityStringHelper::GetSprite(std::string("Season.Leaves")), "") << "no picture before the download";
    sheet->AddSprite(Engine::UI::Texture2D::CreateWritable(60, 40), "Season.Leaves");
    EXPECT_EQ(sheet->DynamicSpritesAdded(), 1);
    const auto tag = CommodityStringHelper::GetSprite(std::string("Season.Leaves"));
    EXPECT_EQ(tag, "<sprite name=\"DynamicCommodity_1\">");
    EXPECT_EQ(Zidavo::Client::Console::TerminalText("12 " + tag.value_or("")), "12 Leaves");
    commodities.SetCommodityManifest(nullptr);
}

TEST_F(StoreWiring, TheCatalogueThePurchaseManagerAndThePlatformStoreAreInstalled) {
    using namespace Zidavo::Client;
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StorefrontsManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<InAppPurchaseManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IPlatformStore>());
    auto& commands = Duvevoze::Common::CommandRegistry::Instance();
    for (const char* name : {"logpurchasing", "StorefrontsDisplay", "AnalyticsVerbose", "storetest"})
        EXPECT_TRUE(commands.Find(name)) << name;
    // No experiments service: the display keeps its default.
    EXPECT_TRUE(CommonServiceFactory::GetService<StorefrontsManager>().IsLegacy());

    // A fill hands its products to the purchase manager, which initialises
    // the platform store (the stand-in answers at once) and shows its prices.
    const auto listing = FillOneListing("BonusRollStore", "BonusRolls50", "dice.bonusrolls.50");
    auto& purchases = CommonServiceFactory::GetService<InAppPurchaseManager>();
    EXPECT_TRUE(purchases.IsInitialized());
    EXPECT_EQ(purchases.GetLocalizedPrice(listing), "$4.99");
}

// The catalogue's ports and the links: the variables (none delivered here),
// the analytics switch and the purchase tracker reach the analytics service;
// "store" links from native code open the store, and a purchase link from
// outside asks first.
TEST_F(StoreWiring, TheStoreAnswersItsLinksAndReachesTheAnalyticsService) {
    using namespace Zidavo::Client;
    EXPECT_TRUE(AreStorePortsInstalled());
    auto& commands = Duvevoze::Common::CommandRegistry::Instance();
    EXPECT_TRUE(commands.Find("iap"));
    auto& catalogue = CommonServiceFactory::GetService<StorefrontsManager>();
    EXPECT_EQ(catalogue.StorefrontDisplayVariableValue(), "list_v1") << "no experiments service: the default";

    Talvion::AnalyticsServiceAndroid* analytics = Talvion::AnalyticsServiceAndroid::Instance();
    ASSERT_NE(analytics, nullptr);
    const bool verbose = analytics->Service().IsVerbose;
    catalogue.AnalyticsVerbose();
    EXPECT_NE(analytics->Service().IsVerbose.load(), verbose) << "the developer command flips the service's switch";

    // A sale listing in the catalogue.
    FillOneListing("DirectSaleOffers", "BonusRolls120", "dice.bonusrolls.120");
    dynamic_cast<LoopbackPlatformStore&>(CommonServiceFactory::GetService<IPlatformStore>())
        .ScriptNext(LoopbackPlatformStore::Answer::Silent);

    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& e) { alerts.push_back(e); });
    auto& bridge = World().GetNativeBridge();
    ASSERT_TRUE(bridge.SendMessage(Talvion::TalvionPlatform::ObjectName, "HandleNativeOpenUrl", "game://store/open"));
    // The default display opens the legacy storefront, loaded with the store's scene.
    const auto opened = [&] {
        const auto* screen = World().FindObjectOfType<StorefrontLegacyViewModel>(true);
        return screen && screen->Storefront() == "BonusRollStore";
    };
    for (int i = 0; i < 60 && !opened(); ++i) World().Step(1.0f / 30);
    EXPECT_TRUE(opened());

    auto& purchases = CommonServiceFactory::GetService<InAppPurchaseManager>();
    ASSERT_TRUE(bridge.SendMessage(Talvion::TalvionPlatform::ObjectName, "HandleNativeOpenUrl",
                                   "game://store/purchase?StoreListingName=bonusrolls120"));
    World().Step(1.0f / 30);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_NE(alerts[0].Message.find("$9.99"), std::string::npos) << alerts[0].Message;
    EXPECT_FALSE(purchases.IsOverlayOpen()) << "nothing bought before the player agrees";
    const int events = analytics->Service().NumPendingEvents();
    ASSERT_TRUE(alerts[0].OnAccept);
    alerts[0].OnAccept();
    EXPECT_TRUE(purchases.IsOverlayOpen());
    EXPECT_EQ(analytics->Service().NumPendingEvents(), events + 1) << "purchase_initiated is tracked";
}

}  // namespace
