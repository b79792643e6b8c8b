// A storefront entry: discounts and savings, quantities of scratch cards, the
// no-ads card with and without a bonus die, the extra-credit text, card
// heights, the banner on the best value, the display-name split, the sale
// countdown ending, and buying with the catalogue's context.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/images/StaticImages.h"
#include "core/config/FeatureGate.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Layout.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "tests/store/MazeFakes.h"
#include "tests/store/StoreScreensFixture.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

// Gives store listings to a StorefrontEntryViewModel and checks what it derives from them: texts,
// sprites, heights, announcements and the purchase. Most tests follow one path: build a listing,
// change its credit lines or display details, hand it over with SetListing, then read the entry's
// getters. The world, clock, log, catalogue and purchase manager come from the base fixture and
// are shared within a test. Tests that depend on the sale's end set up the storefront and call
// Fill before making the entry. Tests that register a service themselves unregister it at their
// end.
class StorefrontEntryTest : public StoreScreensFixture {
protected:
    // Builds an entry that is ready to read. percentBonus is a fraction, so 0.5 stands for 50%.
    // Calling it twice in a test gives two separate entries, and the reference stays usable
    // because the world owns the object.
    StorefrontEntryViewModel& Entry(const ListingPtr& record, float percentBonus = 0, bool best = false) {
        // The bonus and the best-value flag are set on a new listing made from the record, so one
        // record can serve several calls with different values.
        auto listing = std::make_shared<StoreListing>(*record);
        listing->PercentBonus = percentBonus;
        listing->IsBestValue = best;
        auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
        Engine::GameObject& zone = world->CreateObject("BonusZone");
        zone.SetParent(&entry.GetGameObject());
        // The zone has to be wired before SetListing, because handing over the listing also writes
        // the zone's flexible height, which the no-ads test reads back.
        entry._bonusZone = Engine::Ref<Engine::UI::LayoutElement>(&zone.AddComponent<Engine::UI::LayoutElement>());
        entry.SetListing(listing);
        return entry;
    }

    // A sale is a listing that carries an OriginalListing; the discount compares the two prices.
    // Both are in cents: OnSale(75, 100) sells for 75 what costs 100 regularly.
    static ListingPtr OnSale(int cents, int originalCents) {
        auto sale = RollsListing("Sale", 100, cents);
        sale->OriginalListing = RollsListing("Regular", 100, originalCents);
        return sale;
    }
};

TEST_F(StorefrontEntryTest, ADiscountIsTheShareOffTheOriginalPriceRoundedDown) {
    struct Row {
        int cents, original;
        float discount;
        const char* text;
    };
    // The original at 0 has no discount (no division by 0).
    for (const Row& row : {Row{75, 100, 25, "25% Discount"}, Row{299, 499, 40, "40% Discount"}, Row{99, 0, 0, "0% Discount"}}) {
        // Worked through: (100 - 75) / 100 gives 25, and (499 - 299) / 499 is about 40.08, which
        // drops to 40.
        auto& entry = Entry(OnSale(row.cents, row.original));
        EXPECT_EQ(entry.DiscountedValue(), row.discount) << row.cents;
        EXPECT_EQ(entry.DiscountedTextValue(), row.text);
        // This holds for the 0% row too: being on sale follows from having an original listing,
        // not from a discount above zero.
        EXPECT_TRUE(entry.IsOnSale());
    }
}

TEST_F(StorefrontEntryTest, SavingsShowAboveOnePercent) {
    // The limit itself is excluded: a bonus of exactly 0.01 gives an empty text.
    EXPECT_EQ(Entry(RollsListing("R", 100, 100), 0.01f).SavingsText(), "");
    EXPECT_EQ(Entry(RollsListing("R", 100, 100), 0.5f).SavingsText(), "50%");
    EXPECT_EQ(Entry(RollsListing("R", 100, 100), 1.0f).SavingsText(), "100%");
}

TEST_F(StorefrontEntryTest, ScratchCardsOfTheThreeKindsAreCountedTogether) {
    auto listing = RollsListing("S", 0, 100);
    // The quantity is the sum over the three kinds, 3 + 2 + 1 = 6, and not the count of the first
    // line.
    listing->Credit = Lines({{"Scratcher.CommonScratcher", 3}, {"Scratcher.SuperScratcher", 2}, {"Scratcher.MegaScratcher", 1}});
    auto& entry = Entry(listing);
    EXPECT_EQ(entry.Quantity(), "6");
    EXPECT_TRUE(entry.IsCommodityFromScratchersV2());
    // Scratch cards already counted in the quantity must not turn up again as bonus items or as
    // extra credits.
    EXPECT_EQ(entry.NumberOfBonusItems(), 0);
    EXPECT_EQ(entry.ExtraCredits(), "");
}

TEST_F(StorefrontEntryTest, ANoAdsListingSaysIncludesWithABonusDieAndPlusWithout) {
    auto withDie = RollsListing("N", 500, 100);
    // Three lines with three roles: the rolls give the quantity of 500, "NoAds" makes this a
    // remove-ads card, and the die is left as the single bonus item.
    withDie->Credit = Lines({{"BonusRoll", 500}, {"NoAds", 1}, {"Dice.VanityDice42", 1}});
    auto& includes = Entry(withDie);
    EXPECT_TRUE(includes.IsRemoveAds());
    EXPECT_TRUE(includes.HaveNoAdsAndMoreBonus());
    EXPECT_EQ(includes.NumberOfBonusItems(), 1);
    EXPECT_EQ(includes.BonusSprite(0), "Dice.VanityDice42");
    EXPECT_EQ(includes.BonusZoneFlexibleHeight(), 3);
    // The same height is checked twice, as the entry's own value and as written into the zone's
    // layout element, since the layout works from the latter.
    EXPECT_EQ(includes._bonusZone->flexibleHeight, 3.0f);
    EXPECT_EQ(includes.NoAdsPrefixText(), "Includes Text in the store");
    EXPECT_EQ(includes.Quantity(), "500");

    auto withoutDie = RollsListing("N", 500, 100);
    withoutDie->Credit = Lines({{"BonusRoll", 500}, {"NoAds", 1}});
    auto& plus = Entry(withoutDie);
    EXPECT_FALSE(plus.HaveNoAdsAndMoreBonus());
    // Without a die the zone falls back to a share of 1, and the prefix changes from "Includes" to
    // "Plus".
    EXPECT_EQ(plus.BonusZoneFlexibleHeight(), 1);
    EXPECT_EQ(plus._bonusZone->flexibleHeight, 1.0f);
    EXPECT_EQ(plus.NoAdsPrefixText(), "Plus Text in the store");
    EXPECT_TRUE(plus.IsAnyBonus());  // no "NoAds" held yet
}

TEST_F(StorefrontEntryTest, ExtraCreditsNameEachFurtherLineAndSkipUnknownCommodities) {
    auto listing = RollsListing("X", 100, 100);
    // "Missing" stands between two known commodities, so the text shows that a skipped line leaves
    // no gap or stray separator behind.
    listing->Credit = Lines({{"BonusRoll", 100}, {"A", 1}, {"Missing", 7}, {"B", 2500}});
    auto& entry = Entry(listing);
    // The main roll line is left out. A single unit is written without a count, as in "+ A", while
    // 2500 gets its thousands separator and an "x".
    EXPECT_EQ(entry.ExtraCredits(), "+ A\n + 2,500 x B");
    EXPECT_TRUE(entry.HasExtraCreditsInfo());
    // The commodity the manifest lacks is no bonus item either.
    ASSERT_EQ(entry.NumberOfBonusItems(), 2);
    // Bonus indices run over the recognised commodities, not over the credit lines: "B" is the
    // fourth line but bonus item 1. Count, sprite and number must keep to the same numbering.
    EXPECT_EQ(entry.BonusSprite(1), "B");
    EXPECT_EQ(entry.BonusNumber(1), 2500);
    bool warned = false;
    // The whole log is searched because other messages may have been written before or after this
    // one.
    for (const auto& line : log->Lines) warned |= line == "Item provides credit for unrecognized CommodityKey [Missing]";
    EXPECT_TRUE(warned);
}

TEST_F(StorefrontEntryTest, CardHeightsFollowSaleFooterAndBonus) {
    auto noAds = RollsListing("N", 100, 100);
    noAds->Credit = Lines({{"BonusRoll", 100}, {"NoAds", 1}});
    auto saleWithBonus = OnSale(50, 100);
    saleWithBonus->Credit = Lines({{"BonusRoll", 100}, {"A", 1}});
    // The storefront gets an hour to run, so the sale cards below have a footer; once the time is
    // up a plain sale card has height 100 instead of 300.
    Storefront("BonusRollStore", {RollsListing("R", 100, 100)}, clock->Now.AddSeconds(3600));
    Fill();
    struct Row {
        ListingPtr listing;
        int height;
    };
    auto& normal = Entry(noAds);
    normal._normalEntryHeight = 90;
    // Entry has already handed over the listing, before the height setting was changed. Handing
    // over the same listing again lays the card out with the 90.
    normal.SetListing(normal.Listing());
    for (const Row& row : {Row{RollsListing("R", 100, 100), 100}, Row{saleWithBonus, 130}, Row{OnSale(50, 100), 300}})
        EXPECT_EQ(Entry(row.listing).PreferredHeight(), row.height);
    EXPECT_EQ(normal.PreferredHeight(), 90);
}

TEST_F(StorefrontEntryTest, TheSaleCountdownStopsWithinASecondOfTheEndAndTheCardShrinks) {
    // The end is fixed relative to the fixture's clock, two seconds ahead, so the remaining time
    // is exact and does not depend on how fast the test runs.
    Storefront("BonusRollStore", {RollsListing("R", 100, 100)}, clock->Now.AddSeconds(2));
    Fill();
    auto& entry = Entry(OnSale(50, 100));
    EXPECT_TRUE(entry.ShouldShowTimer());
    EXPECT_EQ(entry.RemainingTime(), "2s");
    EXPECT_EQ(entry.PreferredHeight(), 300);
    EXPECT_TRUE(entry.ShouldShowLimitedTime());
    std::vector<std::string> times;
    // The listener is added after the first layout, so the list holds only what the running
    // countdown announces.
    auto listening = entry.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (name == "RemainingTime") times.push_back(value.As<std::string>());
    });
    // Two times are at work: the clock says how much of the sale is left, while the steps let the
    // countdown run. Moving just one of them would not show a tick.
    clock->Now = clock->Now.AddSeconds(1);
    Step(21);  // a little over one second of game time
    // The clock now stands exactly at the end of the sale, so nothing remains and the timer, its
    // text and the tall layout must all go.
    clock->Now = clock->Now.AddSeconds(1);
    Step(21);
    EXPECT_FALSE(entry.ShouldShowTimer());
    EXPECT_EQ(entry.RemainingTime(), "");
    EXPECT_EQ(entry.PreferredHeight(), 100);
    ASSERT_FALSE(times.empty());
    // The number is kept rather than fixed in advance; what matters is that it no longer grows. A
    // countdown still running would announce again during the 60 further frames.
    const std::size_t announced = times.size();
    Step(60);
    EXPECT_EQ(times.size(), announced);
}

// The countdown stops with the entry's object; a sale that ends meanwhile is
// laid out anew when the entry is back.
TEST_F(StorefrontEntryTest, ASaleThatEndedWhileTheEntryWasHiddenShrinksWhenItShowsAgain) {
    Storefront("BonusRollStore", {RollsListing("R", 100, 100)}, clock->Now.AddSeconds(2));
    Fill();
    auto& entry = Entry(OnSale(50, 100));
    ASSERT_EQ(entry.PreferredHeight(), 300);
    entry.GetGameObject().SetActive(false);
    // Five seconds on a two-second sale: the end passes while the object is inactive, so no tick
    // can notice it.
    clock->Now = clock->Now.AddSeconds(5);
    Step(60);
    EXPECT_EQ(entry.PreferredHeight(), 300) << "nothing runs while hidden";
    entry.GetGameObject().SetActive(true);
    // One frame after the object is shown again is enough for the entry to compare the clock with
    // the sale's end and drop the footer.
    Step();
    EXPECT_FALSE(entry.ShouldFooterExist());
    EXPECT_EQ(entry.PreferredHeight(), 100);
}

TEST_F(StorefrontEntryTest, TheBannerHidesOnTheBestValueAndTheDisplayNameSplitsAtTheFirstBlank) {
    auto listing = RollsListing("R", 100, 100);
    listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*listing->DisplayDetails)["BannerText"] = "Popular";
    (*listing->DisplayDetails)["DisplayName"] = "Pile of  Rolls";
    // The same listing is used with and without the best-value flag. The banner text stays
    // readable on the best value; just its display is suppressed.
    auto& best = Entry(listing, 0.5f, true);
    EXPECT_EQ(best.BannerTextShown(), "Popular");
    EXPECT_FALSE(best.ShouldBannerTextShow());
    EXPECT_TRUE(Entry(listing, 0.5f, false).ShouldBannerTextShow());
    EXPECT_EQ(best.ListingName(), "Pile");
    EXPECT_EQ(best.ListingNameType(), "of  Rolls");  // two blanks make an empty word

    auto plain = RollsListing("Handful", 100, 100);
    // With no display details the listing's own name is split instead, and a name without a blank
    // leaves the second part empty.
    EXPECT_EQ(Entry(plain).ListingName(), "Handful");
    EXPECT_EQ(Entry(plain).ListingNameType(), "");
    // Two kinds of absence are kept apart: with no display details at all the banner text is an
    // empty string, but with details that lack "BannerText" it is no value.
    EXPECT_EQ(Entry(plain).BannerText(), std::optional<std::string>(""));
    plain->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    EXPECT_EQ(Entry(plain).BannerText(), std::nullopt);

    // A sale shows the original's name.
    auto sale = OnSale(50, 100);
    // The name is put on the original listing alone, so "Basket" can come from nowhere else: the
    // sale's own name is "Sale".
    sale->OriginalListing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*sale->OriginalListing->DisplayDetails)["DisplayName"] = "Basket Deal";
    EXPECT_EQ(Entry(sale).ListingName(), "Basket");
}

TEST_F(StorefrontEntryTest, BuyingTellsTheScreenAndPurchasesWithTheCataloguesContext) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    // The platform store gives no answer to the next purchase, so the purchase is still under way
    // and its overlay still open when it is checked.
    store->ScriptNext(LoopbackPlatformStore::Answer::Silent);
    auto& screenObject = world->CreateObject("Screen");
    auto& screen = screenObject.AddComponent<StorefrontViewModel>();
    // The entry is created beneath the screen's object. That parentage is its sole link to the
    // screen here, and the attempt to purchase reaches the screen through it.
    auto& entry = world->CreateObject("Entry", &screenObject).AddComponent<StorefrontEntryViewModel>();
    entry.SetListing(std::make_shared<StoreListing>(*catalogue->GetSkusForStorefront("BonusRollStore").front()));
    // The context must be set before BuyListing, as the entry passes none itself.
    catalogue->SetContext(std::string("BonusRollStore"));
    entry.BuyListing();
    EXPECT_TRUE(screen.HasAttemptedToPurchase());
    EXPECT_TRUE(purchases->IsOverlayOpen());
    EXPECT_EQ(entry.LocalizedPrice(), "$1.00");
}

// Each of the fifteen icon settings answers to its own icon name, and
// setting one leaves the others as they were.
TEST_F(StorefrontEntryTest, EachIconSettingIsTheSpriteOfItsOwnIconName) {
    struct Row {
        const char* icon;
        // A pointer to member lets one table both fill a setting and check it, so name and setting
        // are paired in a single place.
        Engine::Value StorefrontEntryViewModel::* setting;
    };
    using E = StorefrontEntryViewModel;
    const Row rows[] = {
        {"HandfulOfRolls", &E::_handfulOfRollsSprite},       {"PileOfRolls", &E::_pileOfRollsSprite},
        {"ScoopOfRolls", &E::_scoopOfRollsSprite},           {"BasketOfRolls", &E::_basketOfRollsSprite},
        {"BarrelOfRolls", &E::_barrelOfRollsSprite},         {"DumptruckOfRolls", &E::_dumptruckOfRollsSprite},
        {"HandfulOfDiamonds", &E::_handfulOfDiamondsSprite}, {"PileOfDiamonds", &E::_pileOfDiamondsSprite},
        {"ScoopOfDiamonds", &E::_scoopOfDiamondsSprite},     {"BasketOfDiamonds", &E::_basketOfDiamondsSprite},
        {"BarrelOfDiamonds", &E::_barrelOfDiamondsSprite},   {"DumptruckOfDiamonds", &E::_dumptruckOfDiamondsSprite},
        {"ScratchersSmall", &E::_scratchersSmallSprite},     {"ScratchersMedium", &E::_scratchersMediumSprite},
        {"ScratchersLarge", &E::_scratchersLargeSprite}};
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    // Every setting is filled before the first is checked. If two names shared a setting, the
    // later sprite would have replaced the earlier one and the second loop would read the wrong
    // name.
    for (const Row& row : rows) {
        auto sprite = std::make_shared<Engine::UI::Sprite>();
        sprite->name = std::string("set ") + row.icon;
        entry.*row.setting = Engine::Value::BoxShared(sprite);
    }
    for (const Row& row : rows) {
        // The address is compared, not the content: IconSprite returns a pointer to the setting
        // itself, and other tests here assign sprites through it.
        ASSERT_EQ(entry.IconSprite(row.icon), &(entry.*row.setting)) << row.icon;
        entry.UpdateIcon(row.icon, false);
        const auto shown = Engine::UI::SpriteOf(entry.Icon());
        EXPECT_EQ(shown ? shown->name : std::string(), std::string("set ") + row.icon);
    }
    // Maze icons have no setting of their own, so they give null just as unknown names do; callers
    // have to check before dereferencing.
    EXPECT_EQ(entry.IconSprite("MazeLarge"), nullptr);
    EXPECT_EQ(entry.IconSprite("Sparkles"), nullptr);
}

// The card's icon by the listing's display detail "Icon": the scene's sprite
// of that name; a maze icon is none without the maze store's art; an unknown
// name leaves the icon as it is.
TEST_F(StorefrontEntryTest, TheIconIsTheScenesSpriteOfTheDisplayDetailsName) {
    auto named = [](const std::string& name) {
        auto sprite = std::make_shared<Engine::UI::Sprite>();
        sprite->name = name;
        return Engine::Value::BoxShared(sprite);
    };
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    for (const char* name : {"PileOfRolls", "PileOfDiamonds", "ScratchersSmall"}) *entry.IconSprite(name) = named(name);
    struct Row {
        const char* icon;
        const char* sprite;  // empty: none
    };
    // The order of the rows matters, because one entry serves them all. "MazeLarge" clears the
    // icon, and "Sparkles", being unknown, leaves it cleared; placed after "ScratchersSmall" it
    // would still show that sprite.
    for (const Row& row : {Row{"PileOfRolls", "PileOfRolls"}, Row{"PileOfDiamonds", "PileOfDiamonds"},
                           Row{"ScratchersSmall", "ScratchersSmall"}, Row{"MazeLarge", ""}, Row{"Sparkles", ""}}) {
        auto listing = std::make_shared<StoreListing>(*RollsListing("R", 100, 100));
        listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
        (*listing->DisplayDetails)["Icon"] = row.icon;
        entry.SetListing(listing);
        const auto sprite = Engine::UI::SpriteOf(entry.Icon());
        EXPECT_EQ(sprite ? sprite->name : std::string(), row.sprite) << row.icon;
    }
    std::vector<std::string> announced;
    Engine::Subscription listening = entry.ListenOnPropertyChanged("Icon", [&](auto name, const Engine::Value& value) {
        // A call without a name announces the properties as a whole; only announcements made for
        // this property by name are recorded.
        if (name) announced.push_back(Engine::UI::SpriteOf(value) ? Engine::UI::SpriteOf(value)->name : "");
    });
    entry.UpdateIcon("PileOfDiamonds", true);
    // The unknown name is announced as well, but with the icon that was kept, which is why
    // "PileOfDiamonds" is expected twice.
    entry.UpdateIcon("Sparkles", true);
    EXPECT_EQ(announced, (std::vector<std::string>{"PileOfDiamonds", "PileOfDiamonds"})) << "an unknown name keeps it";
}

// The card's background follows the sale, and the views read the listing
// and the background by name.
TEST_F(StorefrontEntryTest, TheBackgroundIsTheSaleOneOnSaleAndTheListingIsPublished) {
    auto named = [](const std::string& name) {
        auto sprite = std::make_shared<Engine::UI::Sprite>();
        sprite->name = name;
        return Engine::Value::BoxShared(sprite);
    };
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    entry._normalBackground = named("Normal");
    entry._onSaleBackground = named("OnSale");
    // The properties are looked up by name through the type information, as a view binding does,
    // so a renamed or unregistered property fails here even if the getter still works.
    const Engine::TypeInfo& type = entry.GetType();
    ASSERT_NE(type.FindProperty("EntryBackground"), nullptr);
    ASSERT_NE(type.FindProperty("Listing"), nullptr);
    for (const bool sale : {false, true}) {
        auto listing = std::make_shared<StoreListing>(sale ? *OnSale(75, 100) : *RollsListing("R", 100, 100));
        entry.SetListing(listing);
        const auto background = Engine::UI::SpriteOf(type.FindProperty("EntryBackground")->Get(entry));
        ASSERT_TRUE(background) << sale;
        EXPECT_EQ(background->name, sale ? "OnSale" : "Normal");
        // Pointers are compared: the view must get the very listing that was handed over, not an
        // equal copy.
        EXPECT_EQ(type.FindProperty("Listing")->Get(entry).As<std::shared_ptr<StoreListing>>(), listing);
    }
}

// The item picture: a mystery die at once; a commodity outside the manifest
// logged and skipped.
TEST_F(StorefrontEntryTest, AMysteryDieShowsItsPictureAndAnUnknownCommodityIsLogged) {
    // "Mystery.Die" is in the manifest while "Unknown.Thing" is left out on purpose, so the lookup
    // fails for one line only.
    Manifest({{"USP", ""}, {"BonusRoll", ""}, {"Mystery.Die", "Redeemables"}});
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    auto mystery = std::make_shared<Engine::UI::Sprite>();
    entry._misteryDiceSprite = Engine::Value::BoxShared(mystery);
    auto listing = RollsListing("M", 100, 100);
    // The unknown commodity comes first, so the die's picture can appear only if the search goes
    // on after the failed lookup.
    listing->Credit = Lines({{"Unknown.Thing", 1}, {"Mystery.Die", 1}});
    entry.SetListing(std::make_shared<StoreListing>(*listing));
    // No frame is run between SetListing and this reading, so the picture has to be there without
    // waiting for a load.
    EXPECT_EQ(Engine::UI::SpriteOf(entry.ItemSprite()), mystery);
    EXPECT_EQ(entry.ItemName(), "Mystery Vanity Varo");
    EXPECT_NE(std::find(log->Lines.begin(), log->Lines.end(),
                        "Commodity not found for [Unknown.Thing] in StorefrontEntryViewModel.LoadItemTexture"),
              log->Lines.end());
    // A reused entry with a plain listing shows no picture.
    entry.SetListing(std::make_shared<StoreListing>(*RollsListing("R", 100, 100)));
    EXPECT_FALSE(Engine::UI::SpriteOf(entry.ItemSprite()));
    EXPECT_EQ(entry.ItemName(), "");
}

// A scratch-card service with one switch: enabled drives both the second-version query and its
// activation, which therefore has a value at any time. The test flips it midway; the other answers
// are constant.
class SecondVersionScratchers final : public IStoreScratchers {
public:
    bool AreScratchersEnabled() const override { return true; }
    bool IsScratchersV2Enabled() const override { return enabled; }
    std::optional<bool> ScratchersV2Activation() const override { return enabled; }
    void PresentScratcher() override {}
    int ScratcherCount() const override { return 0; }
    bool IsScratcher(const std::string&) const override { return false; }
    bool enabled = true;
};

// With the second version of scratch cards on, the scratch-card pictures are
// the shared second-version ones: the entry's icon and the screen's sprite;
// a scratch-card entry takes them when the second version becomes ready.
TEST_F(StorefrontEntryTest, TheSecondVersionOfScratchCardsUsesTheSharedPictures) {
    auto& images = world->CreateObject("Images").AddComponent<StaticImages>();
    auto picture = [](const char* name) {
        auto sprite = std::make_shared<Engine::UI::Sprite>();
        sprite->name = name;
        return Engine::Value::BoxShared(sprite);
    };
    // Shared, first-version and editor sprites carry different names, so each check tells which
    // source the picture came from.
    images._scratchersV2MediumSprite = picture("SharedMedium");
    images._scratchersV2LargeSprite = picture("SharedLarge");
    images._scratcherSprite = picture("FirstVersion");
    Step(1);
    auto scratchers = std::make_shared<SecondVersionScratchers>();
    Common::CommonServiceFactory::Register<IStoreScratchers>(scratchers);
    auto name = [](const Engine::Value& value) {
        const auto sprite = Engine::UI::SpriteOf(value);
        return sprite ? sprite->name : std::string();
    };

    Common::CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(
        std::make_shared<FeaturesOn>(std::set<std::string>{"ScratchersV2"}));
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    *entry.IconSprite("ScratchersMedium") = picture("EditorMedium");
    Step(1);
    auto listing = std::make_shared<StoreListing>(*RollsListing("S", 0, 100));
    listing->Credit = Lines({{"Scratcher.CommonScratcher", 3}});
    listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*listing->DisplayDetails)["Icon"] = "ScratchersMedium";
    entry.SetListing(listing);
    EXPECT_EQ(name(entry.Icon()), "SharedMedium");
    auto& screen = world->CreateObject("Screen").AddComponent<StorefrontViewModel>();
    EXPECT_EQ(name(screen.ScratcherSprite()), "SharedLarge");

    // The screen's sprite follows the switch when it is read next, whereas the entry is given its
    // listing again to choose its icon anew.
    scratchers->enabled = false;
    entry.SetListing(listing);
    EXPECT_EQ(name(entry.Icon()), "EditorMedium");
    EXPECT_EQ(name(screen.ScratcherSprite()), "FirstVersion");

    std::vector<std::string> announced;
    Engine::Subscription listening = entry.ListenOnPropertyChanged("Icon", [&](auto property, const Engine::Value& value) {
        if (property) announced.push_back(name(value));
    });
    // The legacy entry likewise, announcing its icon and its info column.
    auto& legacy = world->CreateObject("Legacy").AddComponent<StorefrontEntryLegacyViewModel>();
    legacy._iconSprites["ScratchersMedium"] = picture("EditorMedium");
    Step(1);
    legacy.SetListing(listing);
    EXPECT_EQ(name(legacy.Icon()), "EditorMedium");
    std::vector<std::string> legacyAnnounced;
    std::vector<Engine::Subscription> legacyListening;
    for (const char* property : {"Icon", "InfoColumn"})
        legacyListening.push_back(legacy.ListenOnPropertyChanged(property, [&](auto changed, const Engine::Value&) {
            if (changed) legacyAnnounced.emplace_back(*changed);
        }));
    // The switch has to be on before the event is raised, because the entries ask the service for
    // its version while handling it.
    scratchers->enabled = true;
    Duvevoze::Client::Services::DomainEvents::Raise(ScratchersV2ReadyEvent{});
    EXPECT_EQ(announced, std::vector<std::string>{"SharedMedium"});
    EXPECT_EQ(name(legacy.Icon()), "SharedMedium");
    // The order is checked too: the legacy entry announces its icon before its info column.
    EXPECT_EQ(legacyAnnounced, (std::vector<std::string>{"Icon", "InfoColumn"}));
    // Registrations are global to the factory, so both services are removed lest a later test find
    // them.
    Common::CommonServiceFactory::Unregister<IStoreScratchers>();
    Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
}

// Returns a fresh listing on each call whose display details hold nothing but the icon name.
StoreListingPtr WithIcon(const std::string& name, const std::string& icon) {
    auto listing = std::make_shared<StoreListing>(*RollsListing(name, 100, 100));
    listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*listing->DisplayDetails)["Icon"] = icon;
    return listing;
}

// A maze icon is the maze store art's coin pile of its size: none until the
// art has come (asked for once), then the pile, announced; an entry that has
// the art picks the next maze icon at once.
TEST_F(StorefrontEntryTest, AMazeIconIsTheCoinPileOfItsSizeOnceTheMazeStoreArtHasCome) {
    // The art service holds its answers until the test calls AnswerStore and counts the requests,
    // so the state before the art arrives can be examined.
    HeldMazeArt::Installed maze;
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    std::vector<std::string> announced;
    Engine::Subscription listening = entry.ListenOnPropertyChanged("Icon", [&](auto name, const Engine::Value& value) {
        if (name) announced.push_back(SpriteName(value));
    });
    entry.SetListing(WithIcon("M", "MazeSmall"));
    EXPECT_EQ(SpriteName(entry.Icon()), "");
    entry.SetListing(WithIcon("M2", "MazeSmall"));
    EXPECT_EQ(maze->StoreRequests(), 1) << "asked for once while it is on its way";
    Step();
    maze->AnswerStore();
    EXPECT_EQ(SpriteName(entry.Icon()), "PileS");
    // One announcement in total: the two SetListing calls made none by name, and the arrival made
    // a single one although two listings had wanted the art.
    EXPECT_EQ(announced, std::vector<std::string>{"PileS"});

    const std::pair<const char*, const char*> sizes[] = {{"MazeExtraExtraSmall", "PileXXS"}, {"MazeExtraSmall", "PileXS"},
                                                         {"MazeSmall", "PileS"},             {"MazeMedium", "PileM"},
                                                         {"MazeLarge", "PileL"},             {"MazeExtraLarge", "PileXL"}};
    for (const auto& [icon, pile] : sizes) {
        entry.SetListing(WithIcon("M", icon));
        EXPECT_EQ(SpriteName(entry.Icon()), pile) << icon;
    }
    EXPECT_EQ(maze->StoreRequests(), 1);
}

// An entry reused for another listing while the art is on its way shows
// that listing's icon when the art comes, not the earlier listing's pile;
// art that could not be loaded leaves the icon none and is asked for again.
TEST_F(StorefrontEntryTest, AReusedEntryDoesNotTakeTheEarlierListingsMazeArt) {
    HeldMazeArt::Installed maze;
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    *entry.IconSprite("PileOfRolls") = NamedSprite("PileOfRolls");
    entry.SetListing(WithIcon("M", "MazeLarge"));
    entry.SetListing(WithIcon("R", "PileOfRolls"));
    // The answer belongs to the request of the earlier maze listing, but the entry now shows
    // rolls, so the arrival must leave that icon alone.
    maze->AnswerStore();
    EXPECT_EQ(SpriteName(entry.Icon()), "PileOfRolls");
    entry.SetListing(WithIcon("M", "MazeLarge"));
    EXPECT_EQ(SpriteName(entry.Icon()), "PileL") << "the art it kept";

    auto& other = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    other.SetListing(WithIcon("M", "MazeMedium"));
    maze->AnswerStore(false);
    EXPECT_EQ(SpriteName(other.Icon()), "");
    other.SetListing(WithIcon("M", "MazeMedium"));
    // The first entry asked once, this one asked once and failed, and setting the listing again
    // made the third request. A failure must not be remembered as art on its way.
    EXPECT_EQ(maze->StoreRequests(), 3);
    maze->AnswerStore();
    EXPECT_EQ(SpriteName(other.Icon()), "PileM");
}

// The art arriving after the entry has gone reaches nothing (the sanitizer
// sees any use).
TEST_F(StorefrontEntryTest, MazeArtArrivingAfterTheEntryHasGoneIsDropped) {
    HeldMazeArt::Installed maze;
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryViewModel>();
    entry.SetListing(WithIcon("M", "MazeLarge"));
    entry.GetGameObject().Destroy();
    // The frames let the destruction complete before the answer is given, so the answer meets an
    // entry that is really gone.
    Step(2);
    maze->AnswerStore();
    // Confirms that a request had been made, without which the late answer would have had nothing
    // to reach and the test would prove nothing.
    EXPECT_EQ(maze->StoreRequests(), 1);
}

}  // namespace
