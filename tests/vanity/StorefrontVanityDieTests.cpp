// A vanity die sold in the store, read from its listing: the diamond price
// and the die it credits, or an invalid die with the default key (each
// failure logged); the featured flag; owned when held; its name from the
// vanity collection, asked once.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/InventoryHoldings.h"
#include "services/economy/InventoryService.h"
#include "services/storage/LocalStorage.h"
#include "tests/store/AdjustmentLines.h"
#include "tests/store/CapturedLog.h"
#include "vanity/StorefrontVanityDie.h"

namespace {

using namespace Zidavo::Client;
namespace Common = Duvevoze::Common;
using Common::CommonServiceFactory;

using StoreTests::Lines;

// Builds the listing the tests read. Both adjustments go in as given, so a nullptr argument means
// a listing without that side. The fixed name matters: the expected log texts repeat RubyDieOffer.
std::shared_ptr<Common::StoreListingSkuDto> Listing(std::shared_ptr<Common::InventoryAdjustmentDto> debit,
                                                     std::shared_ptr<Common::InventoryAdjustmentDto> credit) {
    auto listing = std::make_shared<Common::StoreListingSkuDto>();
    listing->Name = "RubyDieOffer";
    listing->Debit = std::move(debit);
    listing->Credit = std::move(credit);
    return listing;
}

class StorefrontVanityDieTest : public ::testing::Test {
protected:
    std::shared_ptr<StoreTests::CapturedLog> log = std::make_shared<StoreTests::CapturedLog>();
    // Read while the fixture is constructed, which is before SetUp installs the capturing log, so
    // TearDown can put back the factory that was in place before the test.
    std::shared_ptr<Common::ILoggerFactory> oldFactory = Common::LogManager::Instance().Factory();

    void SetUp() override {
        // The log receives its own pointer before it is installed, so self is already set when
        // anything first asks the new factory for a logger.
        log->self = log;
        Common::LogManager::Instance().SetFactory(log);
        // A static flag that outlives the fixture. TearDown sets it to true outright instead of
        // restoring a remembered value.
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
    }
    void TearDown() override {
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true;
        // The old factory goes back before self is cleared, so the manager no longer points at
        // this log when it loses its own pointer.
        Common::LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
    }
};

// Each row is read by the constructor alone, and the getters then show what it kept. Two kinds of
// failure differ in price: debit lines without a diamond line give 0, while a listing that cannot
// be read gives -1. A bad credit discards a good debit too: 150 diamonds for no die ends as -1
// with an empty cost key.
TEST_F(StorefrontVanityDieTest, TheListingGivesTheDiamondPriceAndTheDieOrAnInvalidDefaultDie) {
    struct Case {
        const char* name;
        std::shared_ptr<Common::StoreListingSkuDto> listing;
        int cost;
        std::string costKey;
        std::string key;
        bool valid;
        std::string logged;  // empty: nothing
    };
    // This credit is an adjustment made without Lines, so it is reported as having no credit list.
    // That is a different case from a credit whose lines merely name no die.
    auto noCreditList = Listing(Lines({{"ZizizevEdud", 150}}), std::make_shared<Common::InventoryAdjustmentDto>());
    // In the first row a zero USP line stands before the diamonds and a BonusRoll line before the
    // die, so price and die must be found by key and not taken from the first line written.
    const std::vector<Case> cases{
        {"150 diamonds for a die", Listing(Lines({{"USP", 0}, {"ZizizevEdud", 150}}), Lines({{"BonusRoll", 5}, {"Dice.VanityDice42", 1}})),
         150, "ZizizevEdud", "Dice.VanityDice42", true, ""},
        {"coins only", Listing(Lines({{"Coins", 500}}), Lines({{"Dice.VanityDice42", 1}})), 0, "", "Default.VanityDice",
         false, "Store listing sku RubyDieOffer has nothing for Diamond Varo"},
        {"no debit", Listing(nullptr, Lines({{"Dice.VanityDice42", 1}})), -1, "", "Default.VanityDice", false,
         "Null data can't be handled - the storefront config is bad for RubyDieOffer"},
        {"no debit lines", Listing(std::make_shared<Common::InventoryAdjustmentDto>(), nullptr), -1, "",
         "Default.VanityDice", false, "Null data can't be handled - the storefront config is bad for RubyDieOffer"},
        {"diamonds for no die", Listing(Lines({{"ZizizevEdud", 150}}), Lines({{"BonusRoll", 5}})), -1, "",
         "Default.VanityDice", false,
         "An exception has occured while parsing a StoreListingSkuDto into a StorefrontVanityDie. This will cause "
         "problems: the listing credits no vanity die"},
        {"diamonds without credit lines", noCreditList, -1, "", "Default.VanityDice", false,
         "This will cause problems: the listing has no credit list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One log serves all rows, so it is emptied before each construction. Otherwise the check
        // for exactly one line would count messages from earlier rows.
        log->Lines.clear();
        const StorefrontVanityDie die(c.listing);
        EXPECT_EQ(die.Cost(), c.cost);
        EXPECT_EQ(die.CostCommodityKey(), c.costKey);
        EXPECT_EQ(die.CommodityKey(), c.key);
        EXPECT_EQ(die.Valid(), c.valid);
        // Compares pointers: the die hands back the very listing it was given, even when it could
        // not read it.
        EXPECT_EQ(die.StoreListing(), c.listing);
        if (c.logged.empty()) {
            EXPECT_TRUE(log->Lines.empty());
        } else {
            // Stops the test here when the count is wrong, because the next line indexes the first
            // entry. The expected text only has to occur within the message, which lets the last
            // row give just its ending.
            ASSERT_EQ(log->Lines.size(), 1u);
            EXPECT_NE(log->Lines[0].find(c.logged), std::string::npos) << log->Lines[0];
        }
    }
    // A missing listing must not be dereferenced. It yields an invalid die priced -1, like a
    // listing that cannot be read.
    const StorefrontVanityDie none(nullptr);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.Cost(), -1);
}

// The flag is compared without regard to letter case but is otherwise exact: "TRUE" counts, while
// " true" with its leading space, "1" and "yes" do not. Absent, empty or unknown values all mean
// not featured.
TEST_F(StorefrontVanityDieTest, OnlyTheWordTrueMakesAFeaturedItem) {
    const std::vector<std::pair<std::optional<std::string>, bool>> cases{
        {"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"yes", false},
        {"1", false},   {"", false},    {" true", false}, {std::nullopt, false},
    };
    for (const auto& [value, featured] : cases) {
        auto listing = Listing(Lines({{"ZizizevEdud", 150}}), Lines({{"Dice.VanityDice42", 1}}));
        listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
        // Without a value the map exists but lacks the key, which is a separate case from the null
        // map tested below.
        if (value) (*listing->DisplayDetails)["IsFeaturedItem"] = *value;
        EXPECT_EQ(StorefrontVanityDie(listing).IsFeaturedItem(), featured) << value.value_or("(none)");
    }
    auto withoutMap = Listing(Lines({{"ZizizevEdud", 150}}), Lines({{"Dice.VanityDice42", 1}}));
    withoutMap->DisplayDetails = nullptr;
    EXPECT_FALSE(StorefrontVanityDie(withoutMap).IsFeaturedItem());
}

// Stands in for the vanity collection and counts how often it is asked. It answers a single domain
// and key pair and returns nullptr for others, so getting "Ruby Die" also proves that the die asks
// with exactly that pair.
class FakeVanityItems final : public IVanityItemManager {
public:
    // Mutable because the lookup that counts is const.
    mutable int asked = 0;
    std::shared_ptr<VanityItem> GetVanityItem(const std::string& domain, const std::string& key) const override {
        ++asked;
        if (domain != "VanityDice" || key != "Dice.VanityDice42") return nullptr;
        auto item = std::make_shared<VanityItem>(key);
        item->SetCommodityName("Ruby Die");
        return item;
    }
};

// One die object is kept while the services around it change. Ownership has to be read afresh at
// each call, whereas the name is kept once it has been found.
TEST_F(StorefrontVanityDieTest, PurchasedWhenHeldAndNamedByTheVanityCollectionOnce) {
    const StorefrontVanityDie die(Listing(Lines({{"ZizizevEdud", 150}}), Lines({{"Dice.VanityDice42", 1}})));
    // InventoryService is a singleton, so this relies on no inventory holding the die having been
    // given to it earlier in the process.
    EXPECT_FALSE(die.Purchased()) << "nothing known yet";
    // A held record with quantity 0 exists but is not ownership; quantity 1 is. The same die
    // answers false and then true, so the result cannot have been fixed at construction.
    for (const int quantity : {0, 1}) {
        auto held = std::make_shared<Duvevoze::Client::Services::Inventory>();
        held->Create("Dice.VanityDice42")->Quantity = quantity;
        Duvevoze::Client::Services::InventoryService::Instance().UpdateInventory(held);
        EXPECT_EQ(die.Purchased(), quantity == 1) << quantity;
    }

    // The empty name given without a collection must not be remembered, or the same die could not
    // answer "Ruby Die" after the registration below.
    EXPECT_EQ(die.CommodityName(), "") << "no vanity collection";
    auto items = std::make_shared<FakeVanityItems>();
    CommonServiceFactory::Register<IVanityItemManager>(items);
    EXPECT_EQ(die.CommodityName(), "Ruby Die");
    EXPECT_EQ(die.CommodityName(), "Ruby Die");
    // Two successful calls made one lookup, so the second was answered from the name the die kept.
    // The call made before registration never reached this fake.
    EXPECT_EQ(items->asked, 1);
    // The registration is global and would otherwise stay for later tests. The checks above are
    // EXPECTs, which do not leave the test early, so this line is reached even when one fails.
    CommonServiceFactory::Unregister<IVanityItemManager>();
}

}  // namespace
