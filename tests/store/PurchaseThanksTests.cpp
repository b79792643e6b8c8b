// The purchase thanks: sums per picture, nothing for zero or negative
// quantities or unknown keys, no popup without adjustments or when the maze
// currency never loads, and one dismiss event per dismissal.
#include <gtest/gtest.h>

#include "records/economy/PurchaseEvents.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "tests/store/StoreScreensFixture.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;
using Duvevoze::Client::Services::DomainEvents;

// Reports its currency as unloaded however often it is asked, so a thanks that waits for the maze
// currency can end only by running out of time.
class NeverLoadedMaze final : public IStoreMazeManager {
public:
    std::string MazeId() const override { return "maze"; }
    bool IsMazeCurrencyLoaded() const override { return false; }
};

// The first version's scratch cards, as its manager names them.
class ScratchCardsNamed final : public IStoreScratchers {
public:
    explicit ScratchCardsNamed(std::string key) : _key(std::move(key)) {}
    bool AreScratchersEnabled() const override { return true; }
    bool IsScratchersV2Enabled() const override { return false; }
    // An engaged optional holding false: the activation is known and is off, which differs from an
    // empty optional, where no answer is known yet.
    std::optional<bool> ScratchersV2Activation() const override { return false; }
    void PresentScratcher() override {}
    int ScratcherCount() const override { return 0; }
    // Counts exactly one key, compared whole. With "Ticket.Lucky" held, "Ticket.Other" is refused
    // although both lie in the same category.
    bool IsScratcher(const std::string& commodityKey) const override { return commodityKey == _key; }

private:
    std::string _key;
};

class PurchaseThanksTest : public StoreScreensFixture {
protected:
    // Set anew in SetUp for each test. The component sits on an object of the fixture's world, so
    // the pointer is not deleted here.
    PurchaseThanksViewModel* thanks = nullptr;
    int dismissed = 0;
    // The handler captures this and writes to dismissed. Declared after the counter, the
    // subscription is destroyed before it.
    Duvevoze::Client::Services::DomainEventSubscription onDismiss =
        DomainEvents::Subscribe<PurchaseThanksPromptDismissEvent>([this](const auto&) { ++dismissed; });

    // The base SetUp runs first because the lines below use the world. In the manifest each key is
    // paired with its category: "BonusRoll+Rewards" falls under "BonusRoll", which is why the two
    // share a picture.
    void SetUp() override {
        StoreScreensFixture::SetUp();
        Manifest({{"BonusRoll", ""}, {"BonusRoll+Rewards", "BonusRoll"}, {"ZizizevEdud", ""}, {"Maze.Currency", ""}});
        thanks = &world->CreateObject("Thanks").AddComponent<PurchaseThanksViewModel>();
    }

    // Goes through the domain event rather than calling the view model, so the tests cover its
    // subscription too. The tests read the result straight after this call, without a Step, except
    // where the maze currency is waited for.
    void Credit(std::shared_ptr<Common::InventoryAdjustmentDto> adjustments) {
        PurchaseCreditedEvent credited;
        credited.Adjustments = std::move(adjustments);
        DomainEvents::Raise(credited);
    }
};

TEST_F(PurchaseThanksTest, QuantitiesAddUpPerPictureAndOnlyWhatWasAddedIsListed) {
    const std::string rolls = Duvevoze::Client::Services::CommodityStringHelper::GetSprite("BonusRoll").value_or("?");
    Credit(Lines({{"BonusRoll", 10}, {"ZizizevEdud", 0}, {"Unknown.Thing", 3}, {"BonusRoll+Rewards", 5}, {"ZizizevEdud", -2}}));
    EXPECT_TRUE(thanks->IsShowing());
    // 10 and 5 share the bonus-roll picture and make 15. The lines with 0 and -2 and the unknown
    // key leave no text behind, not even an empty row.
    EXPECT_EQ(thanks->ItemsAddedText(), "15 <size=-10>" + rolls + "</size>");
    bool warned = false;
    // The log may hold other lines, so the whole of it is searched, and the match is on the full
    // text.
    for (const auto& line : log->Lines) warned |= line == "Commodity not found for [Unknown.Thing]";
    EXPECT_TRUE(warned);
    // A second credit while the popup still shows replaces the list: the rolls read 1,500, not
    // 1,515. The pictures come one to a row, in the order of the credited lines.
    Credit(Lines({{"BonusRoll", 1500}, {"ZizizevEdud", 2}}));
    const std::string diamonds = Duvevoze::Client::Services::CommodityStringHelper::GetSprite("ZizizevEdud").value_or("?");
    EXPECT_EQ(thanks->ItemsAddedText(), "1,500 <size=-10>" + rolls + "</size>\n2 <size=-10>" + diamonds + "</size>");
}

// A scratch card of a kind without a picture of its own (its category has
// none) is thanked for with the scratch-card picture once the scratch-card
// feature counts its key as a card; a key it does not count stays out.
TEST_F(PurchaseThanksTest, AScratchCardTheFeatureCountsShowsTheScratchCardPicture) {
    Manifest({{"BonusRoll", ""}, {"Ticket.Lucky", "Tickets"}, {"Ticket.Other", "Tickets"}});
    const std::string rolls = Duvevoze::Client::Services::CommodityStringHelper::GetSprite("BonusRoll").value_or("?");
    const std::string card = Duvevoze::Client::Services::CommodityStringHelper::GetSprite("Scratcher").value_or("?");
    ASSERT_FALSE(card.empty());
    Credit(Lines({{"BonusRoll", 5}, {"Ticket.Lucky", 2}}));
    EXPECT_EQ(thanks->ItemsAddedText(), "5 <size=-10>" + rolls + "</size>") << "no feature: the card has no picture";
    // Registered only after the first credit, so the same "Ticket.Lucky" line is seen both without
    // and with the feature. The factory is shared by the whole process, hence the Unregister at
    // the end.
    Duvevoze::Common::CommonServiceFactory::Register<IStoreScratchers>(std::make_shared<ScratchCardsNamed>("Ticket.Lucky"));
    Credit(Lines({{"BonusRoll", 5}, {"Ticket.Lucky", 2}, {"Ticket.Other", 4}}));
    EXPECT_EQ(thanks->ItemsAddedText(), "5 <size=-10>" + rolls + "</size>\n2 <size=-10>" + card + "</size>");
    Duvevoze::Common::CommonServiceFactory::Unregister<IStoreScratchers>();
}

TEST_F(PurchaseThanksTest, NoAdjustmentsShowNothing) {
    Credit(nullptr);
    // A null list and an empty one are treated alike. Each raises its own warning, which makes the
    // count of two below.
    Credit(Lines({}));
    EXPECT_FALSE(thanks->IsShowing());
    EXPECT_EQ(thanks->Presentations(), 0);
    int warnings = 0;
    for (const auto& line : log->Lines) warnings += line == "PurchaseCreditedEvent had no adjustments to show";
    EXPECT_EQ(warnings, 2);
}

TEST_F(PurchaseThanksTest, AMazeCurrencyThatNeverLoadsShowsNothingAfterTenSeconds) {
    Duvevoze::Common::CommonServiceFactory::Register<IStoreMazeManager>(std::make_shared<NeverLoadedMaze>());
    Credit(Lines({{"Maze.Currency", 100}}));
    // 220 steps make 11 s, so one step is 0.05 s and the wait runs one second past the limit of
    // ten.
    Step(220);  // 11 s
    EXPECT_FALSE(thanks->IsShowing());
    Duvevoze::Common::CommonServiceFactory::Unregister<IStoreMazeManager>();
}

TEST_F(PurchaseThanksTest, EachDismissalRaisesOneEvent) {
    Credit(Lines({{"BonusRoll", 10}}));
    thanks->Dismiss();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(thanks->IsShowing());
    // Brings the popup back without a credited event, so the second dismissal starts from a shown
    // popup and takes the count from 1 to 2.
    thanks->SimulateIAP("BonusRoll", 3);
    EXPECT_TRUE(thanks->IsShowing());
    thanks->Dismiss();
    EXPECT_EQ(dismissed, 2);
}

}  // namespace
