// The legacy storefront: select, then buy. The default selection on every
// show (also after a tab switch), a deselected listing never bought, no
// purchase without a selection, builds skipped for an unchanged catalogue
// and redone after a credit, and the savings texts of listings A to E. Its
// loading: the main store's preload, the maze service waited for, the
// second version of scratch cards announced when ready; the maze coin and
// the entries' maze icons from the maze's art.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "records/economy/PurchaseEvents.h"
#include "services/config/ConfigManager.h"
#include "engine/ui/controls/Assets.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "tests/store/MazeFakes.h"
#include "tests/store/StoreScreensFixture.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

class StorefrontLegacyTest : public StoreScreensFixture {
protected:
    StorefrontLegacyViewModel* screen = nullptr;
    std::vector<StorefrontEntryLegacyViewModel*> entries;

    void SetUp() override {
        StoreScreensFixture::SetUp();
        Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
        Storefront("MazeCurrencyStore", {RollsListing("M1", 10, 100)});
        Fill();
        Step();
        auto& object = world->CreateObject("Legacy");
        screen = &object.AddComponent<StorefrontLegacyViewModel>();
        screen->OnLoaded();
    }

    // One entry per listing under the screen, as its collection binding makes them.
    void MakeEntries() {
        for (auto* entry : entries) entry->GetGameObject().Destroy();
        entries.clear();
        for (const auto& listing : screen->ListingRecords()) {
            auto& entry = world->CreateObject("Entry", &screen->GetGameObject()).AddComponent<StorefrontEntryLegacyViewModel>();
            entry.SetListing(listing);
            entries.push_back(&entry);
        }
    }
};

TEST_F(StorefrontLegacyTest, EveryShowSelectsTheDefaultAgainSoATabSwitchNeverBuysTheOldStoresListing) {
    screen->Show("BonusRollStore");
    Step();
    MakeEntries();
    entries[1]->Select();
    EXPECT_EQ(screen->SelectedListing()->Name, "R150");
    screen->Show("MazeCurrencyStore");
    Step();
    ASSERT_TRUE(screen->SelectedListing());
    EXPECT_EQ(screen->SelectedListing()->Name, "M1");
    store->ScriptNext(LoopbackPlatformStore::Answer::Silent);
    screen->BuySelectedListing();
    EXPECT_TRUE(purchases->IsOverlayOpen());
}

TEST_F(StorefrontLegacyTest, TheDefaultIndexSelectsItsEntryAndADeselectedListingIsNotBought) {
    screen->Show("BonusRollStore");
    Step();
    MakeEntries();
    screen->SelectDefaultItem();
    EXPECT_TRUE(entries[0]->IsSelected());
    EXPECT_FALSE(entries[1]->IsSelected());
    EXPECT_EQ(screen->SelectedListing()->Name, "R100");
    // The view unticks the entry: "DeselectListing" reaches the screen.
    entries[0]->SetIsSelected(false);
    EXPECT_FALSE(screen->SelectedListing());
    screen->BuySelectedListing();
    EXPECT_FALSE(purchases->IsOverlayOpen()) << "nothing selected, nothing bought";
}

// The rows are one choice: ticking a row unticks the row ticked before,
// whichever way it was ticked (the default, or a tap), and the screen's
// button buys the row ticked last.
TEST_F(StorefrontLegacyTest, TickingARowUnticksTheOtherSoOneRowIsSelected) {
    screen->Show("BonusRollStore");
    Step();
    MakeEntries();
    struct Case {
        const char* name;
        std::function<void()> first;
        std::size_t then;
        const char* bought;
        const char* released;  // the row unticked, which says so
    };
    const std::vector<Case> cases{
        {"default, then a tap", [&] { screen->SelectDefaultItem(); }, 1, "R150", "R100"},
        {"a tap, then another", [&] { entries[1]->Select(); }, 0, "R100", "R150"},
        {"the same row twice", [&] { entries[0]->Select(); }, 0, "R100", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.first();
        std::vector<std::string> announced;
        std::vector<Engine::Subscription> listening;
        for (auto* entry : entries)
            listening.push_back(entry->ListenOnPropertyChanged("IsSelected", [&announced, entry](auto&&...) {
                announced.push_back(entry->Listing()->Name.value_or(""));
            }));
        entries[c.then]->Select();
        for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->IsSelected(), i == c.then) << i;
        ASSERT_TRUE(screen->SelectedListing());
        EXPECT_EQ(screen->SelectedListing()->Name, c.bought);
        if (*c.released)
            EXPECT_NE(std::find(announced.begin(), announced.end(), c.released), announced.end());
    }
}

// The remote setting names the listing selected at first; an index past the
// storefront's last listing selects the first.
TEST_F(StorefrontLegacyTest, TheRemoteIndexSelectsItsListingOrTheFirstWhenTheListIsShorter) {
    Storefront("ScratchersStore", {RollsListing("S1", 10, 100), RollsListing("S2", 20, 100), RollsListing("S3", 30, 100)});
    Fill();
    using Duvevoze::Client::Services::ConfigManager;
    auto& config = world->CreateObject("Config").AddComponent<ConfigManager>();
    auto settings = std::make_shared<ConfigManager::Settings>();
    (*settings->Settings)["ab_iap_selected_index"] = "2";
    config.HandleSettingsReply(ConfigManager::SettingsReply{settings});
    ASSERT_EQ(config.IapInitialSelectedIndex(), 2);
    struct Row {
        const char* storefront;
        const char* selected;
    };
    for (const Row& row : {Row{"ScratchersStore", "S3"}, Row{"BonusRollStore", "R100"}}) {
        SCOPED_TRACE(row.storefront);
        screen->Show(row.storefront);
        Step();
        MakeEntries();
        screen->SelectDefaultItem();
        ASSERT_TRUE(screen->SelectedListing());
        EXPECT_EQ(screen->SelectedListing()->Name, row.selected);
        for (auto* entry : entries) EXPECT_EQ(entry->IsSelected(), entry->Listing()->Name == row.selected);
    }
}

TEST_F(StorefrontLegacyTest, AnUnchangedCatalogueIsNotBuiltAgainButACreditForcesTheNextBuild) {
    screen->Show("BonusRollStore");
    Step();
    EXPECT_EQ(screen->BuildCount(), 1);
    screen->Show("BonusRollStore");
    Step();
    EXPECT_EQ(screen->BuildCount(), 1);
    PurchaseCreditedEvent credited;
    Duvevoze::Client::Services::DomainEvents::Raise(credited);
    screen->Show("BonusRollStore");
    Step();
    EXPECT_EQ(screen->BuildCount(), 2);
}

TEST_F(StorefrontLegacyTest, ListingsAToEShowTheirSavingsWithTheEnglishDefault) {
    Storefront("BonusRollStore", {RollsListing("A", 100, 100), RollsListing("B", 150, 100), RollsListing("C", 200, 100),
                                  RollsListing("D", 200, 200), RollsListing("E", 150, 100)});
    Fill();
    screen->Show("BonusRollStore");
    Step();
    MakeEntries();
    const std::vector<std::string> expected{"", "<size=+5>50%</size>\nMORE!", "<size=+5>100%</size>\nMORE!", "",
                                            "<size=+5>50%</size>\nMORE!"};
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->SavingsText(), expected[i]) << i;
        EXPECT_FALSE(entries[i]->Listing()->IsBestValue);
    }
}

class RecordingAds final : public IStoreAds {
public:
    bool IsIncentivizedVideoAvailable(const std::string&) const override { return true; }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowIncentivizedVideo(const std::string& context, std::function<void()> completed) override {
        videos.push_back(context);
        if (completed) ended.push_back(std::move(completed));
    }
    void ShowOfferwall() override {}
    std::vector<std::string> videos;
    std::vector<std::function<void()>> ended;
};

class FirstVersionScratchers final : public IStoreScratchers {
public:
    bool AreScratchersEnabled() const override { return true; }
    bool IsScratchersV2Enabled() const override { return false; }
    std::optional<bool> ScratchersV2Activation() const override { return activation; }
    void PresentScratcher() override { ++presented; }
    int ScratcherCount() const override { return count; }
    bool IsScratcher(const std::string&) const override { return false; }
    std::optional<std::string> FormattedScratcherCount() const override { return formatted; }
    std::optional<bool> activation = false;
    int presented = 0;
    int count = 1200;
    std::optional<std::string> formatted;  // the second version's own text while it is in use
};

// The scratch cards cover the screen: its bonus-roll video waits until the
// screen is the top view again; a change of the count is announced, and
// after a scratch-card video the count is announced again.
TEST_F(StorefrontLegacyTest, NoVideoAfterOpeningTheScratchCardsUntilTheScreenIsOnTopAgain) {
    auto ads = std::make_shared<RecordingAds>();
    auto scratchers = std::make_shared<FirstVersionScratchers>();
    Common::CommonServiceFactory::Register<IStoreAds>(ads);
    Common::CommonServiceFactory::Register<IStoreScratchers>(scratchers);
    auto& stack = world->CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
    screen->OpenScratchers();
    EXPECT_EQ(scratchers->presented, 1);
    screen->WatchVideo();
    EXPECT_TRUE(ads->videos.empty());
    stack.Push(screen, true, true);
    screen->WatchVideo();
    EXPECT_EQ(ads->videos, std::vector<std::string>{"BonusRoll"});

    std::vector<std::string> counts;
    Engine::Subscription listening =
        screen->ListenOnPropertyChanged("DisplayedScratchersCount", [&](auto name, const Engine::Value& value) {
            if (name) counts.push_back(value.TryAs<std::string>().value_or("?"));
        });
    scratchers->count = 1500;
    Duvevoze::Client::Services::DomainEvents::Raise(ScratcherCountChangedEvent{});
    EXPECT_EQ(counts, std::vector<std::string>{"1,500"});
    EXPECT_TRUE(screen->HasScratchers());

    // The scratch-card video: the count is announced once the video has ended.
    screen->WatchScratcherVideo();
    EXPECT_EQ(ads->videos.back(), "Scratcher");
    ASSERT_EQ(ads->ended.size(), 1u);
    scratchers->count = 1501;
    EXPECT_EQ(counts.size(), 1u) << "not before the video has ended";
    ads->ended.front()();
    EXPECT_EQ(counts, (std::vector<std::string>{"1,500", "1,501"}));

    // The second version writes its count itself: more cards than it loads are "25+".
    scratchers->formatted = "25+";
    Duvevoze::Client::Services::DomainEvents::Raise(ScratcherCountChangedEvent{});
    EXPECT_EQ(counts.back(), "25+");
    EXPECT_EQ(screen->DisplayedScratchersCount(), "25+");
    Common::CommonServiceFactory::Unregister<IStoreScratchers>();
    Common::CommonServiceFactory::Unregister<IStoreAds>();
}

// The legacy entry picks its icon by the same table as the current one.
TEST_F(StorefrontLegacyTest, ALegacyEntryShowsTheIconOfItsDisplayDetails) {
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->name = "BarrelOfRolls";
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryLegacyViewModel>();
    entry._iconSprites["BarrelOfRolls"] = Engine::Value::BoxShared(sprite);
    auto listing = std::make_shared<StoreListing>(*RollsListing("R", 100, 100));
    listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*listing->DisplayDetails)["Icon"] = "BarrelOfRolls";
    entry.SetListing(listing);
    EXPECT_EQ(Engine::UI::SpriteOf(entry.Icon()), sprite);
    (*listing->DisplayDetails)["Icon"] = "MazeSmall";
    entry.SetListing(listing);
    EXPECT_FALSE(Engine::UI::SpriteOf(entry.Icon())) << "no maze art here";
}

// A legacy entry with a maze icon asks the maze for its store art and
// shows the coin pile once the art has come.
TEST_F(StorefrontLegacyTest, ALegacyEntryShowsTheMazeCoinPileOnceTheArtHasCome) {
    HeldMazeArt::Installed maze;
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryLegacyViewModel>();
    int announced = 0;
    Engine::Subscription listening = entry.ListenOnPropertyChanged("Icon", [&](auto name, const Engine::Value&) {
        if (name) ++announced;
    });
    auto listing = std::make_shared<StoreListing>(*RollsListing("M", 100, 100));
    listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*listing->DisplayDetails)["Icon"] = "MazeExtraLarge";
    entry.SetListing(listing);
    EXPECT_EQ(SpriteName(entry.Icon()), "");
    EXPECT_EQ(maze->StoreRequests(), 1);
    maze->AnswerStore();
    EXPECT_EQ(SpriteName(entry.Icon()), "PileXL");
    EXPECT_EQ(announced, 1);
}

// The maze coin of the legacy screen needs no active maze: the first
// reading asks for the maze's art, later readings wait for it, and its
// arrival is announced once.
TEST_F(StorefrontLegacyTest, TheMazeCoinIsAskedForOnceOnTheFirstReadingAndAnnouncedWhenItComes) {
    HeldMazeArt::Installed maze;
    std::vector<std::string> coins;
    Engine::Subscription listening = screen->ListenOnPropertyChanged("MazeCoin", [&](auto name, const Engine::Value& value) {
        if (name) coins.push_back(SpriteName(value));
    });
    EXPECT_FALSE(screen->IsMazeActive());
    EXPECT_EQ(SpriteName(screen->MazeCoin()), "");
    EXPECT_EQ(SpriteName(screen->MazeCoin()), "");
    EXPECT_EQ(maze->SharedRequests(), 1);
    Step();
    maze->AnswerShared();
    EXPECT_EQ(coins, std::vector<std::string>{"MazeCurrencyIcon"});
    EXPECT_EQ(SpriteName(screen->MazeCoin()), "MazeCurrencyIcon");
    EXPECT_EQ(maze->SharedRequests(), 1);
}

// The second version of scratch cards comes ready: its label and picture
// are announced.
TEST_F(StorefrontLegacyTest, TheScratchCardsBeingReadyAnnounceTheirLabelAndPicture) {
    std::vector<std::string> announced;
    std::vector<Engine::Subscription> listening;
    for (const char* property : {"EarnScratchersText", "ScratcherSprite"})
        listening.push_back(screen->ListenOnPropertyChanged(property, [&](auto name, const Engine::Value&) {
            if (name) announced.emplace_back(*name);
        }));
    Duvevoze::Client::Services::DomainEvents::Raise(ScratchersV2ReadyEvent{});
    EXPECT_EQ(announced, (std::vector<std::string>{"EarnScratchersText", "ScratcherSprite"}));
}

// The legacy screen waits for the maze service whatever the feature, and
// asks only that the maze be ready (not its coin store).
TEST_F(StorefrontLegacyTest, TheMazeIsActiveOnceItsServiceHasComeAndTheMazeIsReady) {
    auto maze = std::make_shared<FakeMaze>();
    maze->coinStore = false;
    maze->endingSoon = true;
    Step();
    Common::CommonServiceFactory::Register<IStoreMaze>(maze);
    EXPECT_FALSE(screen->IsMazeActive()) << "not seen before the next frame";
    EXPECT_EQ(screen->CoinsText(), "");
    Step();
    EXPECT_TRUE(screen->IsMazeActive());
    EXPECT_EQ(screen->CoinsText(), "Maze Coins");
    EXPECT_TRUE(screen->IsCountdownSale());
    maze->ready = false;
    EXPECT_FALSE(screen->IsMazeActive());
    EXPECT_FALSE(screen->IsCountdownSale());
    Common::CommonServiceFactory::Unregister<IStoreMaze>();
}

// The main legacy store with "DiceUXV5" on is built before it is first
// opened: the bonus-roll store is set and announced at once, and built once
// the purchase manager is initialised. A popup, or the feature off, waits
// for a show.
class StorefrontLegacyLoadingTest : public StoreScreensFixture {};

TEST_F(StorefrontLegacyLoadingTest, TheMainStoreIsPreloadedWhenTheFeatureIsOn) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
    struct Row {
        bool main;
        bool featureOn;
        bool preloaded;
    };
    for (const Row& row : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false}}) {
        if (row.featureOn)
            Common::CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(
                std::make_shared<FeaturesOn>(std::set<std::string>{"DiceUXV5"}));
        auto& screen = world->CreateObject("Legacy").AddComponent<StorefrontLegacyViewModel>();
        screen._isMainStorefront = row.main;
        int all = 0;
        const int id = screen.AddOnPropertyChangedListener([&](auto name, const Engine::Value&) {
            if (!name) ++all;
        });
        screen.OnLoaded();
        Step();
        EXPECT_EQ(screen.Storefront(), row.preloaded ? "BonusRollStore" : "") << row.main << row.featureOn;
        EXPECT_EQ(all, row.preloaded ? 1 : 0) << row.main << row.featureOn;
        EXPECT_EQ(screen.BuildCount(), 0);
        if (!purchases->IsInitialized()) Fill();
        Step();
        ASSERT_TRUE(purchases->IsInitialized());
        EXPECT_EQ(screen.BuildCount(), row.preloaded ? 1 : 0) << row.main << row.featureOn;
        EXPECT_EQ(screen.ListingRecords().size(), row.preloaded ? 2u : 0u);
        EXPECT_EQ(all, row.preloaded ? 2 : 0) << row.main << row.featureOn;
        screen.RemoveOnPropertyChangedListener(id);
        screen.GetGameObject().Destroy();
        Step(1);
        Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
    }
}

// The legacy credit text of a further line: name and the category's
// picture, "{0:n0} x" from 2 on; a commodity of no category has no picture
// and is not warned about.
TEST_F(StorefrontLegacyTest, ALegacyEntryWritesItsFurtherCreditsWithTheirCategorysPicture) {
    auto record = RollsListing("R", 100, 100);
    record->Credit = Lines({{"BonusRoll", 100}, {"A", 1}, {"ZizizevEdud", 2500}});
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryLegacyViewModel>();
    entry.SetListing(std::make_shared<StoreListing>(*record));
    EXPECT_EQ(entry.ExtraCredits(), "+ A \n + 2,500 x ZizizevEdud <sprite name=\"Diamonds_Reward\">");
    for (const auto& line : log->Lines) EXPECT_EQ(line.find("Could not find commodity"), std::string::npos) << line;
}

// The legacy entry binds the current entry's sale, further-credit and
// scratch-card flags and its listing, read by name as the view reads them.
TEST_F(StorefrontLegacyTest, ALegacyEntryBindsItsSaleAndCreditFlags) {
    auto read = [](StorefrontEntryLegacyViewModel& entry, const char* name) {
        const Engine::PropertyInfo* info = entry.GetType().FindProperty(name);
        EXPECT_TRUE(info) << name;
        return info ? info->Get(entry).TryAs<bool>().value_or(false) : false;
    };
    auto plain = RollsListing("Plain", 100, 100);
    auto sale = RollsListing("Sale", 100, 150);
    sale->OriginalListing = RollsListing("Plain", 100, 100);
    sale->Credit = Lines({{"BonusRoll", 150}, {"ZizizevEdud", 5}});
    auto& entry = world->CreateObject("Entry").AddComponent<StorefrontEntryLegacyViewModel>();
    struct Row {
        ListingPtr record;
        bool onSale, extraCredits;
    };
    for (const Row& row : {Row{plain, false, false}, Row{sale, true, true}}) {
        entry.SetListing(std::make_shared<StoreListing>(*row.record));
        EXPECT_EQ(read(entry, "IsOnSale"), row.onSale) << *row.record->Name;
        EXPECT_EQ(read(entry, "HasExtraCreditsInfo"), row.extraCredits) << *row.record->Name;
        EXPECT_FALSE(read(entry, "IsCommodityFromScratchersV2")) << *row.record->Name;
        const Engine::PropertyInfo* listing = entry.GetType().FindProperty("Listing");
        ASSERT_TRUE(listing);
        EXPECT_EQ(listing->Get(entry).TryAs<StoreListingPtr>().value_or(nullptr), entry.Listing());
    }
}

// Opening the scratch cards waits until the remote switch of the second
// version has a value: off, a first-version card; on, the scratch-card store.
TEST_F(StorefrontLegacyTest, OpeningTheScratchCardsWaitsForTheSwitchOfTheSecondVersion) {
    auto scratchers = std::make_shared<FirstVersionScratchers>();
    scratchers->activation.reset();
    Common::CommonServiceFactory::Register<IStoreScratchers>(scratchers);
    Storefront("ScratchersStore", {RollsListing("S1", 10, 100)});
    Fill();
    screen->OpenScratchers();
    Step();
    EXPECT_EQ(scratchers->presented, 0);
    scratchers->activation = false;
    Step();
    EXPECT_EQ(scratchers->presented, 1);
    scratchers->activation = true;
    screen->OpenScratchers();
    Step();
    EXPECT_EQ(scratchers->presented, 1);
    EXPECT_EQ(screen->Storefront(), "ScratchersStore");
    EXPECT_TRUE(screen->IsScratchersOpen());
    Common::CommonServiceFactory::Unregister<IStoreScratchers>();
}

}  // namespace
