// The store's openers and deep links: which screen class opens under each
// display value, what it is shown, and the "store" links (the purchase link
// from outside the game confirmed first). The screens are stand-ins found by
// their class names through the scene loader, as the real ones will be.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "gameplay/support/AlertEvent.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/store/LoopbackPlatformStore.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/InAppPurchaseManager.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;
namespace Common = Duvevoze::Common;

// What the screens were asked, in order: "<class> <call>".
std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

// One template implements both view-model interfaces, so the same code can stand in for the
// storefront screens and for the insufficient-inventory ones. Which overload was called shows only
// in the recorded arguments: a storefront name first for the storefront calls, a bare number first
// for the others.
template <class Self>
class ScreenStandIn : public Engine::Component, public IStorefrontViewModel, public IInsufficientInventoryViewModel {
public:
    void Show(const std::string& storefront) override { Record(storefront); }
    // The storefront comes first here, while the four-argument overload below puts its context
    // last. A message for "Gameboard" therefore reads "Gameboard 3 BonusRoll to roll again" on
    // this path and "3 BonusRoll to roll again Gameboard" on the other.
    void Show(const std::string& storefront, const InsufficientInventoryMessage& m) override {
        Record(storefront + " " + std::to_string(m.QuantityLacking) + " " + m.CommodityKeyLacking + " " + m.ActionText);
    }
    void Show(int quantity) override { Record(std::to_string(quantity)); }
    void Show(int quantity, const std::string& key, const std::string& action, const std::string& context) override {
        Record(std::to_string(quantity) + " " + key + " " + action + " " + context);
    }

protected:
    void OnCreated() override {
        Component::OnCreated();
        CommonServiceFactory::GetService<SceneLoader>().HandleViewModelLoaded(*this);
    }

private:
    // The name comes from the object's own type at run time, not from this base, which is how six
    // classes sharing one method leave different records, such as "StorefrontLegacyViewModel
    // DiamondStore".
    void Record(const std::string& call) { Shown().push_back(GetType().Name() + " " + call); }
};

#define STAND_IN(Name)                                  \
    class Name : public ScreenStandIn<Name> {           \
        ENGINE_CLASS(Name, Engine::Component)           \
    };
STAND_IN(StorefrontViewModel)
STAND_IN(StorefrontLegacyViewModel)
STAND_IN(StorefrontPopupViewModel)
STAND_IN(StorefrontPopupLegacyViewModel)
STAND_IN(InsufficientInventoryViewModel)
STAND_IN(InsufficientInventoryLegacyViewModel)
#undef STAND_IN

class FakeMaze final : public IStoreMazeManager {
public:
    std::string Id = "maze-1";
    // Starts false and is flipped by a test while a link is still waiting, through the same shared
    // pointer that was registered.
    bool Loaded = false;
    std::string MazeId() const override { return Id; }
    bool IsMazeCurrencyLoaded() const override { return Loaded; }
};

// A listing needs just two values here: the name that a purchase link is matched against, and the
// SKU that ties it to the platform store's price table.
std::shared_ptr<Common::StoreListingSkuDto> StorefrontOpenersListing(const std::string& name, const std::string& sku) {
    auto listing = std::make_shared<Common::StoreListingSkuDto>();
    listing->Name = name;
    listing->IapSku = sku;
    return listing;
}

class StorefrontOpenersTest : public ::testing::Test {
protected:
    Engine::World world;
    // The variable source reads this member on every call, so a test changes the display simply by
    // assigning to it, with no need to rebuild the manager.
    std::string display = "list_v1";
    // The process id keeps test processes that run side by side out of each other's ledger. Tests
    // within one process share the path, so TearDown has to remove it for the next one to start
    // empty.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("openers-test-" + std::to_string(::getpid()));
    std::shared_ptr<LoopbackPlatformStore> store;
    StorefrontsManager* manager = nullptr;
    InAppPurchaseManager* purchases = nullptr;
    std::vector<AlertEvent> alerts;
    // Declared after the list it writes to. Members are destroyed in reverse order, so the
    // subscription goes first and its callback cannot reach a list that is already gone.
    Duvevoze::Client::Services::DomainEventSubscription onAlert =
        DomainEvents::Subscribe<AlertEvent>([this](const AlertEvent& e) { alerts.push_back(e); });

    void SetUp() override {
        Shown().clear();
        std::filesystem::create_directories(folder);
        // The lambda captures this fixture but is stored in static state, so TearDown has to reset
        // it. Any variable other than the display one reads as unset.
        StorefrontsManager::SetVariableSource([this](const std::string& name) -> std::optional<std::string> {
            if (name == StorefrontsManager::DisplayVariable) return display;
            return std::nullopt;
        });
        world.RegisterScene("StoreScreens", [](Engine::Scene& scene) {
            auto& screens = scene.CreateObject("StoreScreens");
            screens.AddComponent<StorefrontViewModel>();
            screens.AddComponent<StorefrontLegacyViewModel>();
            screens.AddComponent<StorefrontPopupViewModel>();
            screens.AddComponent<StorefrontPopupLegacyViewModel>();
            screens.AddComponent<InsufficientInventoryViewModel>();
            screens.AddComponent<InsufficientInventoryLegacyViewModel>();
        });
        auto& singletons = world.CreateObject("Singletons");
        auto& loader = singletons.AddComponent<SceneLoader>();
        SceneLoadingOptions screens;
        screens.sceneName = "StoreScreens";
        screens.lazyLoadViewModels = {"StorefrontViewModel",         "StorefrontLegacyViewModel",
                                      "StorefrontPopupViewModel",    "StorefrontPopupLegacyViewModel",
                                      "InsufficientInventoryViewModel", "InsufficientInventoryLegacyViewModel"};
        loader.scenesToLoad.push_back(screens);
        loader.SortSceneLoadList();
        // The ledger lives in this test's own folder. The price of 999 is what the confirmation
        // later shows as "$9.99"; the sale listing's SKU is the only one in the map.
        store = std::make_shared<LoopbackPlatformStore>(folder / "ledger.json",
                                                        std::map<std::string, int32_t>{{"dice.rolls120", 999}});
        // Registered before the two managers are created, so that a lookup made while they start
        // up would already find it.
        CommonServiceFactory::Register<IPlatformStore>(store);
        purchases = &singletons.AddComponent<InAppPurchaseManager>();
        manager = &singletons.AddComponent<StorefrontsManager>();
        // A catalogue with a sale storefront.
        Common::StoreDto catalogue;
        catalogue.StoreFronts = RecordModel::MakeMap<std::string, std::shared_ptr<Common::StoreFrontMappingDto>>();
        // Each call puts one listing in a new storefront, and a second call with the same
        // storefront name would replace the first. The two calls below matter as a pair: one
        // listing is in the sale storefront and the other is not, which lets the link tests tell
        // them apart.
        auto add = [&](const std::string& storefront, const std::shared_ptr<Common::StoreListingSkuDto>& listing) {
            auto mapping = std::make_shared<Common::StoreFrontMappingDto>();
            mapping->StoreFront = std::make_shared<Common::StoreFrontDto>();
            mapping->StoreFront->Listings = RecordModel::MakeList<std::shared_ptr<Common::StoreFrontStoreListingDto>>();
            auto entry = std::make_shared<Common::StoreFrontStoreListingDto>();
            entry->Name = listing->Name;
            entry->StoreListing = listing;
            mapping->StoreFront->Listings->push_back(entry);
            (*catalogue.StoreFronts)[storefront] = mapping;
        };
        add("DirectSaleOffers", StorefrontOpenersListing("BonusRolls120", "dice.rolls120"));
        add("BonusRollStore", StorefrontOpenersListing("BonusRolls50", "dice.rolls50"));
        manager->Fill(catalogue);
        // Scripted before any link is raised. The tests take an open overlay as the sign that a
        // purchase has begun.
        store->ScriptNext(LoopbackPlatformStore::Answer::Silent);
    }
    // Runs while the world and its components still exist. The variable source and the registry
    // are shared beyond this fixture, so whatever SetUp placed there is taken out again.
    void TearDown() override {
        StorefrontsManager::SetVariableSource(nullptr);
        CommonServiceFactory::Unregister<IPlatformStore>();
        std::filesystem::remove_all(folder);
    }
    // The defaults advance 0.25 s. Tests of longer waits count in the same frames: 240 of them are
    // 12 s.
    void Step(int frames = 5, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    void Link(const std::string& host, const std::string& path, const std::string& query = "",
              DeepLinkOrigin origin = DeepLinkOrigin::Internal) {
        DeepLinkRequestedEvent link;
        link.Host = host;
        link.AbsolutePath = path;
        link.Query = query;
        link.Origin = origin;
        link.Uri = "dice://" + host + path + query;
        DomainEvents::Raise(link);
        Step();
    }
};

// Display and commodity together pick the class. Under "cards" ZizizevEdud gets the screen that
// takes only the number, while BonusRoll gets the popup with the context as its storefront. Under
// "list_v1" both commodities go to the same legacy screen, which takes all four values.
TEST_F(StorefrontOpenersTest, EachDisplayOpensItsScreenClassWithTheMessageItTakes) {
    struct Row {
        const char* display;
        const char* commodity;
        const char* shown;
    };
    const Row rows[] = {
        {"cards", "ZizizevEdud", "InsufficientInventoryViewModel 3"},
        {"cards", "BonusRoll", "StorefrontPopupViewModel Gameboard 3 BonusRoll to roll again"},
        {"list_v2", "BonusRoll", "StorefrontPopupViewModel Gameboard 3 BonusRoll to roll again"},
        {"list_v1", "ZizizevEdud", "InsufficientInventoryLegacyViewModel 3 ZizizevEdud to roll again Gameboard"},
        {"list_v1", "BonusRoll", "InsufficientInventoryLegacyViewModel 3 BonusRoll to roll again Gameboard"},
    };
    for (const Row& row : rows) {
        Shown().clear();
        display = row.display;
        // Through the port that gameplay calls.
        CommonServiceFactory::GetService<IStorefrontOpener>().ShowStorefrontWithMessage(3, row.commodity, "to roll again",
                                                                                        "Gameboard");
        Step();
        ASSERT_EQ(Shown().size(), 1u) << row.display << " " << row.commodity;
        EXPECT_EQ(Shown()[0], row.shown);
        EXPECT_EQ(manager->GetContext(), "Gameboard");
    }

    const std::pair<const char*, const char*> mains[] = {{"list_v1", "StorefrontLegacyViewModel DiamondStore"},
                                                         {"cards", "StorefrontViewModel DiamondStore"}};
    for (const auto& [value, shown] : mains) {
        Shown().clear();
        display = value;
        manager->ShowMainStorefront("DiamondStore");
        Step();
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0], shown);
    }
    // The display is still "cards" from the last turn of the loop above, hence the popup class
    // without "Legacy". With no message given, the storefront's own name becomes the context.
    Shown().clear();
    manager->ShowStorefrontPopup("ScratchersStore");
    Step();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "StorefrontPopupViewModel ScratchersStore");
    EXPECT_EQ(manager->GetContext(), "ScratchersStore");
}

// The path is matched whole and without regard to case, so "/OPEN" opens and "/opened" does not,
// whereas the host has to match exactly, so "Store" fails. The legacy class follows from the
// fixture's default display, "list_v1".
TEST_F(StorefrontOpenersTest, StoreLinksOpenOnlyUnderTheirOwnHost) {
    struct Row {
        const char* host;
        const char* path;
        bool opens;
    };
    for (const Row& row : {Row{"store", "/open", true}, Row{"store", "/OPEN", true}, Row{"Store", "/open", false},
                           Row{"game", "/open", false}, Row{"store", "/opened", false}}) {
        Shown().clear();
        Link(row.host, row.path);
        EXPECT_EQ(Shown().size(), row.opens ? 1u : 0u) << row.host << row.path;
        // A failed EXPECT does not end the test, so the emptiness check keeps the next line from
        // indexing an empty list.
        if (row.opens && !Shown().empty()) {
            EXPECT_EQ(Shown()[0], "StorefrontLegacyViewModel BonusRollStore");
        }
    }
}

TEST_F(StorefrontOpenersTest, APurchaseLinkBuysTheSaleListingAndOneFromOutsideAsksFirst) {
    // Other storefronts, a missing parameter or no query buy nothing.
    for (const char* query : {"?storelistingname=BonusRolls50", "?listing=BonusRolls120", "", "?storelistingname="}) {
        // BonusRolls50 is a real listing in the catalogue, but it is in BonusRollStore and not in
        // DirectSaleOffers, so its link buys nothing.
        Link("store", "/purchase", query);
        EXPECT_FALSE(purchases->IsOverlayOpen()) << query;
    }
    EXPECT_TRUE(alerts.empty());

    // From inside the game, in another case and escaped: bought at once.
    Link("store", "/Purchase", "?StoreListingName=bonus%52olls120");
    // "%52" is an escaped "R", so the value decodes to "bonusRolls120" and then matches
    // BonusRolls120 without regard to case. The path and the parameter name are in another case as
    // well.
    EXPECT_TRUE(purchases->IsOverlayOpen());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(StorefrontOpenersTest, APurchaseLinkBuysByTheFirstListingNameInTheLinksOwnOrder) {
    // The first name in the link counts, whatever its case; a piece that is
    // not one name and one value is no name.
    for (const char* query : {"?StoreListingName=BonusRolls50&storelistingname=BonusRolls120",
                              "?storelistingname=BonusRolls120=x&StoreListingName=BonusRolls50"}) {
        Link("store", "/purchase", query);
        // In the first query the leading name is BonusRolls50, and the sale listing after it is
        // not tried. In the second, "storelistingname=BonusRolls120=x" has two equals signs and is
        // passed over, which again leaves BonusRolls50.
        EXPECT_FALSE(purchases->IsOverlayOpen()) << query;
    }
    Link("store", "/purchase", "?storelistingname=BonusRolls120&StoreListingName=BonusRolls50");
    EXPECT_TRUE(purchases->IsOverlayOpen()) << "the sale listing the link names first";
}

TEST_F(StorefrontOpenersTest, APurchaseLinkFromOutsideBuysOnlyOnceThePlayerAccepts) {
    Link("store", "/purchase", "?storelistingname=BonusRolls120", DeepLinkOrigin::External);
    EXPECT_FALSE(purchases->IsOverlayOpen()) << "nothing is bought before the player agrees";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_NE(alerts[0].Title.find("BonusRolls120"), std::string::npos);
    EXPECT_NE(alerts[0].Message.find("$9.99"), std::string::npos);
    // The handler is called below, so the test stops here if there is none. OnDismiss may be left
    // empty, which is why it is checked before its call.
    ASSERT_TRUE(alerts[0].OnAccept);
    if (alerts[0].OnDismiss) alerts[0].OnDismiss();
    EXPECT_FALSE(purchases->IsOverlayOpen()) << "declined";
    // The test kept a copy of the event and calls its handlers directly, with no dialog involved.
    // Calling accept after dismiss shows that the purchase hangs on this handler alone.
    alerts[0].OnAccept();
    EXPECT_TRUE(purchases->IsOverlayOpen());
}

TEST_F(StorefrontOpenersTest, TheMazeStoreOpensOnlyOnceTheMazeCurrencyIsKnown) {
    // No maze manager: the wait gives up after 10 s.
    Link("store", "/maze/open");
    // 240 frames of 0.05 s are 12 s, which outlasts the 10 s wait.
    Step(240);
    EXPECT_TRUE(Shown().empty());

    // A currency that never loads within the second wait.
    auto maze = std::make_shared<FakeMaze>();
    CommonServiceFactory::Register<IStoreMazeManager>(maze);
    Link("store", "/maze/open");
    // 24 s this time: the manager is now registered, but its currency stays unloaded throughout.
    Step(480);
    EXPECT_TRUE(Shown().empty());

    // One that loads.
    Link("store", "/maze/open");
    Step(20);
    // About 1.25 s into the wait, counting the frames stepped inside Link, so the pending link has
    // to notice the change by itself.
    maze->Loaded = true;
    Step(240);
    // The list was not cleared between the three links, so a single entry also proves that the two
    // links that gave up did not open a screen late.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "StorefrontLegacyViewModel MazeCurrencyStore");
    CommonServiceFactory::Unregister<IStoreMazeManager>();
}

}  // namespace
