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
#include "vanity/collection/VanityCollectionViewModel.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "gameplay/ports/ServerClock.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityPorts.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace VanityTests {
namespace {

using Zidavo::Client::FeaturedDiceCellViewModel;
using Zidavo::Client::StorefrontVanityDie;
using Zidavo::Client::VanityCollectionCellViewModel;
using Zidavo::Client::VanityCollectionLists;
using Zidavo::Client::VanityItem;
using Items = VanityCollectionLists::Items;

// Makes a bare item that carries just its key. Each call returns a new object, so the tests
// compare keys and not pointers, and a test that needs a name, an unlock date or the
// always-available mark sets it afterwards.
std::shared_ptr<VanityItem> Item(const std::string& key) { return std::make_shared<VanityItem>(key); }

// Turns a list into its keys in list order, so one EXPECT_EQ checks both which items are there and
// how they are sorted. The items must not be null, as each pointer is followed unchecked.
std::vector<std::string> KeysOf(const Items& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item->CommodityKey());
    return keys;
}

// Builds a store listing that sells one die for the given cost. The debit side holds the price and
// the credit side the die, so the die's key and its cost reach the code under test the same way a
// real listing would bring them.
std::shared_ptr<Duvevoze::Common::StoreListingSkuDto> VanityCollectionListing(const std::string& name, const char* die, int cost,
                                                              bool featured = false) {
    auto listing = std::make_shared<Duvevoze::Common::StoreListingSkuDto>();
    listing->Name = name;
    // The currency key must match the one the buying test puts in the inventory, or the held
    // amount and the price would never be compared.
    listing->Debit = StoreTests::Lines({{"ZizizevEdud", cost}});
    listing->Credit = StoreTests::Lines({{die, 1}});
    if (featured) {
        // The map is made just for a featured listing, before the next line writes into it. A
        // plain listing keeps DisplayDetails as the record was constructed, which the featured
        // list must cope with.
        listing->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
        (*listing->DisplayDetails)["IsFeaturedItem"] = "true";
    }
    return listing;
}

// The art test the list builders are given: a key has art unless "Missing" occurs somewhere in it.
// "Missing.VanityDice" is turned away, "Paws.VanityDice" passes.
const VanityCollectionLists::HasArt AllButMissing = [](const std::string& key) { return key.find("Missing") == std::string::npos; };

// Gone drops out because its held quantity is 0, and Missing because it has no art although 1 is
// held. Classic and Paws stay in the order they came in. The second call refuses art to every key,
// and Classic is still kept.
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

// The social frame is put in the middle of the input on purpose: moving it to the front must leave
// A before B as they were.
TEST(VanityCollectionLists, SocialItemsComeFirstAndAPurchaseGoesBeforeTheLastCollected) {
    EXPECT_EQ(KeysOf(VanityCollectionLists::LockedFrames({Item("A.VF.1"), Item(VanityItem::FacebookFrameKey), Item("B.VF.1")})),
              (std::vector<std::string>{VanityItem::FacebookFrameKey, "A.VF.1", "B.VF.1"}));
    Items collected{Item("A"), Item("B")};
    Items locked{Item("C"), Item("D")};
    // C leaves the locked list and goes in before the last collected item, so A, B becomes A, C,
    // B, and D stays behind as the one item still locked.
    VanityCollectionLists::Purchased(collected, locked, Item("C"));
    EXPECT_EQ(KeysOf(collected), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(KeysOf(locked), (std::vector<std::string>{"D"}));
    // An empty collected list has no last item to go before, so the purchase must become its first
    // entry.
    Items none;
    VanityCollectionLists::Purchased(none, locked, Item("D"));
    EXPECT_EQ(KeysOf(none), (std::vector<std::string>{"D"}));
}

// Adds nothing to its base. TEST_F uses the fixture's class name as the suite name, so a class of
// its own groups these tests apart from others built on VanityWorld.
class CollectionWorld : public VanityWorld {};

// The four listings differ in one point each: bought, featured and free to buy, without art, and
// not featured. The locked list drops the bought and the artless die. The featured list drops the
// artless and the plain one but keeps the bought die, as owning it does not matter there.
TEST_F(CollectionWorld, StoreDiceAreLockedUntilBoughtAndStayFeatured) {
    // LockedDice is handed no quantities, unlike Collected, so what the player owns has to be in
    // place before the list is built.
    Own({"Bought.VanityDice"});
    const VanityCollectionLists::Listings listings{
        VanityCollectionListing("BoughtDie", "Bought.VanityDice", 5, true), VanityCollectionListing("NewDie", "New.VanityDice", 5, true),
        VanityCollectionListing("ArtlessDie", "Missing.VanityDice", 5, true), VanityCollectionListing("PlainDie", "Plain.VanityDice", 5)};
    // The social die is passed separately from the listings and must head the locked list, though
    // no listing sells it.
    const auto social = Item(VanityItem::FacebookDiceKey);
    EXPECT_EQ(KeysOf(VanityCollectionLists::LockedDice(social, listings, AllButMissing)),
              (std::vector<std::string>{VanityItem::FacebookDiceKey, "New.VanityDice", "Plain.VanityDice"}));
    EXPECT_EQ(KeysOf(VanityCollectionLists::FeaturedDice(listings, AllButMissing)),
              (std::vector<std::string>{"Bought.VanityDice", "New.VanityDice"}));
}

// Both digits go from "Social 1 Frame 1" but the spaces around them stay, which is why the
// expected name has two spaces in the middle and one before the closing tag.
TEST(VanityCollectionCell, TheSocialFramesNameDropsEveryOneAndThumbnailsAskForLowResolution) {
    VanityCollectionCellViewModel cell;
    auto frame = Item(VanityItem::FacebookFrameKey);
    frame->SetCommodityName("Social 1 Frame 1");
    cell.SetItem(frame);
    EXPECT_EQ(cell.ItemName(), "<#000000FF>Social  Frame </color>") << "in the main text colour, black without a palette";
    // Both High parts of the address are changed, not just the first. An address without one comes
    // back as it was.
    EXPECT_EQ(VanityCollectionCellViewModel::LowResolutionUrl("https://cdn/High/dice/High/a.png"), "https://cdn/Low/dice/Low/a.png");
    EXPECT_EQ(VanityCollectionCellViewModel::LowResolutionUrl("https://cdn/a.png"), "https://cdn/a.png");
}

// The load count is static and shared by all cells of the process, so earlier tests may have left
// it anywhere. Loads are counted until it wraps to 0, and from there the numbers below are exact.
TEST(VanityCollectionCell, TheFortiethThumbnailLoadFlushesAndPlaceholdersDoNotCount) {
    while (VanityCollectionCellViewModel::NumLoadedSinceFlush() != 0) VanityCollectionCellViewModel::CountThumbnailLoad("x");
    // CountThumbnailLoad returns true on the load that flushes, so adding up its results counts
    // the flushes.
    int flushes = 0;
    // Leaves the count at 39, one short of a flush.
    for (int i = 0; i < 39; ++i) flushes += VanityCollectionCellViewModel::CountThumbnailLoad("Paws.VanityDice");
    // Were the placeholder counted, this would be the fortieth load and flushes would become 1.
    flushes += VanityCollectionCellViewModel::CountThumbnailLoad("Classic.FakeVanityDice");
    EXPECT_EQ(flushes, 0);
    // The real fortieth load: it reports the flush and sets the count back to 0.
    EXPECT_TRUE(VanityCollectionCellViewModel::CountThumbnailLoad("Paws.VanityDice"));
    EXPECT_EQ(VanityCollectionCellViewModel::NumLoadedSinceFlush(), 0);
}

// The die costs 5. With 4 held, OnBuy raises no alert and leaves no dialog pending; with 5 held it
// raises one confirmation, and a second press while that is open adds nothing.
TEST_F(CollectionWorld, BuyingWithTheCostHeldAsksOnceAndOneShortAsksNothing) {
    std::vector<KivoGUI::AlertEvent> alerts;
    // The handler writes to alerts by reference. Locals are destroyed in reverse order, so
    // declaring the subscription after the vector keeps the vector alive for as long as the
    // handler can use it.
    auto heard = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&alerts](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });
    auto& cell = world->CreateObject("Cell").AddComponent<VanityCollectionCellViewModel>();
    cell.SetItem(std::make_shared<StorefrontVanityDie>(VanityCollectionListing("PawsDie", "Paws.VanityDice", 5)));
    // Puts a whole new inventory in place on each call, so amounts do not add up: hold(4) followed
    // by hold(5) leaves 5 held, not 9.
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
    // Pressed again before the first dialog is answered; the pending dialog is what holds back a
    // second alert.
    cell.OnBuy();
    // ASSERT and not EXPECT, since the lines below index alerts[0] and must not run on an empty
    // vector.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_NE(alerts[0].Message.find("Spend 5"), std::string::npos) << alerts[0].Message;
    // Dismissing the alert has to clear the pending state, or the cell would refuse every later
    // purchase as if the dialog were still open.
    alerts[0].OnDismiss();
    EXPECT_FALSE(cell.PendingPurchaseDialog());
}

// The reply handler of a purchase, reached as the request's callback would.
class ReplyingCell : public VanityCollectionCellViewModel {
public:
    using VanityCollectionCellViewModel::OnPurchaseReply;
};

// A cell made before the inventory and the equipped items are known waits
// for both, frame by frame, and then reads its item's state; a store die not
// bought is never equipped.
TEST_F(CollectionWorld, ACellMadeBeforeTheEquippedItemsAreKnownReadsThemOnceTheyCome) {
    // The cells get their items before Start and before any inventory or equipped reply, so none
    // of them can read its state while it is being bound.
    Manifest(Catalogue());
    auto& paws = world->CreateObject("Paws").AddComponent<VanityCollectionCellViewModel>();
    paws.SetItem(Item("Paws.VanityDice"));
    auto& frame = world->CreateObject("Frame").AddComponent<VanityCollectionCellViewModel>();
    frame.SetItem(Item("Legendary.VF.1"));
    auto& store = world->CreateObject("Store").AddComponent<VanityCollectionCellViewModel>();
    store.SetItem(std::make_shared<StorefrontVanityDie>(VanityCollectionListing("StarsDie", "Stars.VanityDice", 5)));
    Start();
    EXPECT_FALSE(paws.IsEquipped());
    EXPECT_FALSE(paws.IsDiceCell()) << "nothing read before the inventory";
    // The first of the two things the cells wait for. The inventory alone must not be enough, as
    // the worn items are still unanswered after three more steps.
    Own({"Paws.VanityDice", "Legendary.VF.1"});
    Step(3);
    EXPECT_FALSE(paws.IsEquipped()) << "the equipped items are not known yet";
    // The reply holds one worn key for each domain. Two steps later the waiting cells must have
    // picked it up without being bound again.
    AnswerEquipped(std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}, {"VanityFrames", "Legendary.VF.1"}});
    Step(2);
    EXPECT_TRUE(paws.IsEquipped());
    EXPECT_TRUE(paws.IsDiceCell());
    EXPECT_TRUE(frame.IsEquipped());
    // The frame cell shows that IsDiceCell follows the item's own domain: by now its state has
    // been read, and it is still false.
    EXPECT_FALSE(frame.IsDiceCell());
    EXPECT_FALSE(store.IsEquipped()) << "a store die not bought";

    // Re-bound to another die: that die's state at once.
    paws.SetItem(Item("Stars.VanityDice"));
    // Checked without a step in between. Once inventory and worn items are known, SetItem reads
    // the new die's state directly, and Paws is the worn one, not Stars.
    EXPECT_FALSE(paws.IsEquipped());
}

TEST_F(CollectionWorld, APurchaseRefusedForFundsOrOtherwiseTellsWhyAndChangesNothing) {
    std::vector<KivoGUI::AlertEvent> alerts;
    auto heard = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&alerts](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });
    auto& cell = world->CreateObject("Cell").AddComponent<ReplyingCell>();
    cell.SetItem(std::make_shared<StorefrontVanityDie>(VanityCollectionListing("PawsDie", "Paws.VanityDice", 5)));
    // The two codes take the two branches: 15011 gives the text about too few Diamonds, 500 the
    // general one. The alerts arrive in the same order as the codes.
    for (int code : {15011, 500}) {
        auto error = std::make_shared<Common::Error>();
        error->ErrorCode = code;
        // The response is null here, so on an error the handler must not touch it.
        cell.OnPurchaseReply(error, nullptr, 1);
    }
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].Message, "You do not have enough Diamonds to make this purchase.");
    EXPECT_EQ(alerts[1].Message, "We are unable to complete your purchase right now. Please try again soon.");
    // Neither refusal may leave a trace: the die stays locked and is not marked as new.
    EXPECT_FALSE(cell.IsUnlocked());
    EXPECT_FALSE(cell.IsNewItem());
}

// Two dice are bound one after the other while both pictures are still on their way. The cell must
// take a picture only if it belongs to the die it shows now, whichever order they arrive in.
TEST_F(CollectionWorld, AFeaturedCellDropsTheLatePictureOfAnEarlierDie) {
    // Keeps each request's key and callback, so the test decides when, and in what order, the
    // pictures come.
    std::vector<std::pair<std::string, std::function<void(Engine::Value)>>> asked;
    // The loader is static, so it serves each featured cell until it is replaced. This one refers
    // to the local vector and therefore must be taken away before the test ends.
    FeaturedDiceCellViewModel::SetThumbnailLoader(
        [&asked](const std::string& key, std::function<void(Engine::Value)> done) { asked.emplace_back(key, std::move(done)); });
    auto& cell = world->CreateObject("Featured").AddComponent<FeaturedDiceCellViewModel>();
    cell.SetDie(Item("First.VanityDice"));
    cell.SetDie(Item("Second.VanityDice"));
    ASSERT_EQ(asked.size(), 2u);
    // The first die's picture comes after the second die was bound, so the image must stay null.
    // Without that check the cell would show First's picture under Second's name.
    asked[0].second(Engine::Value(std::string("first picture")));
    EXPECT_TRUE(cell.Image().IsNull());
    asked[1].second(Engine::Value(std::string("second picture")));
    EXPECT_EQ(cell.Image().ToString(), "second picture");
    // A store die without an achievement names no way to unlock it.
    cell.SetDie(std::make_shared<StorefrontVanityDie>(VanityCollectionListing("PawsDie", "Paws.VanityDice", 5)));
    EXPECT_FALSE(cell.UnlockCondition());
    EXPECT_FALSE(cell.EndTimer());
    // Removes the loader while the vector it refers to still exists; a later cell would otherwise
    // write to a dead local.
    FeaturedDiceCellViewModel::SetThumbnailLoader(nullptr);
}

// The server's clock, set by the test.
class FixedClock final : public Zidavo::Client::IServerClock {
public:
    // Read anew on every call, so a test moves the time by assigning this field and need not wait.
    // It has to be set before a cell asks for the time.
    Common::DateTime now;
    Common::DateTime ApproximateServerTime() const override { return now; }
};

// The achievement began a day ago and ends in two hours. The same cell is asked twice, with the
// clock moved in between, and has to change its text from the countdown to the call to play.
TEST_F(CollectionWorld, AFeaturedDieOfATimedAchievementEndsInUntilItsEndAndThenPlaysNow) {
    auto clock = std::make_shared<FixedClock>();
    clock->now = now;
    CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
    const auto end = now + Common::TimeSpan::FromHours(2);
    // The award's start is the same moment as the unlock date given to the die below; its end is
    // the one the timer counts down to.
    awards->Progress = {Awarding("Paws.VanityDice", 0, now - Common::TimeSpan::FromDays(1), end)};
    Manifest(Catalogue());
    Own({});
    Start();
    auto die = Item("Paws.VanityDice");
    die->UnlockDate = now - Common::TimeSpan::FromDays(1);
    // A loader that never answers: this test is about texts, so no picture needs to come.
    FeaturedDiceCellViewModel::SetThumbnailLoader([](const std::string&, std::function<void(Engine::Value)>) {});
    auto& cell = world->CreateObject("Featured").AddComponent<FeaturedDiceCellViewModel>();
    cell.SetDie(die);
    ASSERT_TRUE(cell.EndTimer());
    // rfind with position 0 is a test for a prefix. Just the two hours are pinned, so whatever
    // follows them in the text may change freely.
    EXPECT_EQ(cell.EndTimer()->rfind("Ends in: 2h", 0), 0u) << *cell.EndTimer();
    // No new SetDie and no step follows, so EndTimer must work out its text from the clock each
    // time it is called.
    clock->now = end;
    // GetString gives null when the text is not loaded. The expected value then is nullopt, so the
    // test holds with and without the localized texts.
    const std::string* playNow = Zidavo::Client::Modules::Localization::LocalizationManager::GetString("PlayNow");
    EXPECT_EQ(cell.EndTimer(), playNow ? std::optional<std::string>(*playNow) : std::nullopt) << "exactly at the end";
    EXPECT_EQ(cell.EndTimer().value_or("").find("Ends in"), std::string::npos);
    FeaturedDiceCellViewModel::SetThumbnailLoader(nullptr);
    // The service registry outlives the test; left in, the fixed clock would be found by tests
    // that run later.
    CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
}

// The shared pictures (placeholders named after their slots) and a palette.
class PicturedWorld : public CollectionWorld {
protected:
    void SetUp() override {
        CollectionWorld::SetUp();
        auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
        // Each slot gets a sprite named after itself, so a test can tell from the name which slot
        // a cell took its picture from.
        images.ForEachSlot([](const std::string& name, Engine::Value& slot) {
            slot = Engine::Value::From(Zidavo::Client::PlaceholderSprite(name));
        });
        Step();
    }
    // UserService is a singleton, so a user signed in by one test would still be there in the
    // next. Signing out here covers tests that sign in and do not sign out themselves.
    void TearDown() override {
        Services::UserService::Instance().Logout();
        CollectionWorld::TearDown();
    }
    // Installs a colour palette as the asset the texts look up. A test that does not call it sees
    // the default colours, black for main text and green for highlights.
    void Palette(std::vector<Zidavo::Client::ColorDatabaseEntry> entries) {
        using Zidavo::Client::ActiveColorDatabase;
        world->GetResources().SetAsset(ActiveColorDatabase::ResourceName,
                                       Engine::Value::BoxShared(std::make_shared<ActiveColorDatabase>(
                                           std::make_shared<Zidavo::Client::ColorDatabase>(std::move(entries)))));
    }
    // Follows the boxed value to its sprite, the texture and the name. A gap at any of these gives
    // "none", so a missing picture fails with a readable difference and not a crash.
    static std::string Name(const Engine::Value& sprite) {
        const auto s = Engine::UI::SpriteOf(sprite);
        return s && s->texture ? s->texture->name : std::string("none");
    }
    // The same for a plain sprite pointer, so the tests can write Name(...) whichever form a
    // getter returns.
    static std::string Name(const std::shared_ptr<Engine::UI::Sprite>& sprite) {
        return sprite && sprite->texture ? sprite->texture->name : std::string("none");
    }
};

// The three cells are siblings under one row, and their place among the siblings decides the
// arrows: the first has no previous, the last no next, the middle one has both.
TEST_F(PicturedWorld, AnArrowShowsTowardsEachNeighbourOnceTheCellHasItsPlace) {
    auto& row = world->CreateObject("Row");
    std::vector<VanityCollectionCellViewModel*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&world->CreateObject("Cell" + std::to_string(i), &row).AddComponent<VanityCollectionCellViewModel>());
    Step();
    std::vector<std::string> heard;
    // A notice may come without a property name, so the name is checked before it is read. The
    // rest is filtered down to the arrows, as binding an item announces other properties too.
    auto listening = cells[1]->ListenOnPropertyChanged([&heard](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && name->find("Arrow") != std::string_view::npos) heard.emplace_back(*name);
    });
    cells[1]->SetItem(Item("Paws.VanityDice"));
    // One step is too short for the 0.3 s delay, and the three further steps below carry it past.
    // Announced at once, the arrows could be worked out before the cell has its place.
    Step();
    EXPECT_TRUE(heard.empty()) << "0.3 s after the data";
    Step(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"ShowPreviousArrow", "ShowNextArrow"}));
    // Cells 0 and 2 never got an item; their arrows still answer from their place in the row.
    EXPECT_FALSE(cells[0]->ShowPreviousArrow());
    EXPECT_TRUE(cells[0]->ShowNextArrow());
    EXPECT_TRUE(cells[1]->ShowPreviousArrow());
    EXPECT_TRUE(cells[1]->ShowNextArrow());
    EXPECT_TRUE(cells[2]->ShowPreviousArrow());
    EXPECT_FALSE(cells[2]->ShowNextArrow());
}

// Placeholder pictures belong to the app and not to the cell. They are there at once without a
// load, and culling must leave them alone, since the cell has nothing of its own to give back.
TEST_F(PicturedWorld, PlaceholdersShowTheAppsPicturesWhichCullingNeverGivesBack) {
    auto& cell = world->CreateObject("Cell").AddComponent<VanityCollectionCellViewModel>();
    cell.SetItem(Item("Classic.FakeVanityDice"));
    EXPECT_EQ(Name(cell.ItemTexture()), "_defaultDieSprite");
    EXPECT_FALSE(cell.IsLoading());
    cell.SetIsCulled(true);
    EXPECT_EQ(Name(cell.ItemTexture()), "_defaultDieSprite");
    cell.SetItem(Item("VanityFrame.default"));
    EXPECT_EQ(Name(cell.ItemTexture()), "_defaultVanityFrameSprite");
    // Reads the picture through the property table by name as well, since a lookup by name has to
    // find the same sprite as the getter.
    EXPECT_EQ(Name(cell.GetType().FindProperty("ItemTexture")->Get(cell)), "_defaultVanityFrameSprite");
}

// NumLoadedSinceFlush serves as the measure of loads here. It is static, so it is first brought to
// 0 to make the exact counts 1 and 2 below meaningful.
TEST_F(PicturedWorld, ACulledCellLoadsItsThumbnailAgainWhenShownUnlessAPoolHandlesIt) {
    while (VanityCollectionCellViewModel::NumLoadedSinceFlush() != 0) VanityCollectionCellViewModel::CountThumbnailLoad("x");
    auto& cell = world->CreateObject("Cell").AddComponent<VanityCollectionCellViewModel>();
    cell.SetItem(Item("Paws.VanityDice"));
    EXPECT_EQ(VanityCollectionCellViewModel::NumLoadedSinceFlush(), 1) << "a cell that does not cull loads at once";
    cell.SetIsCulled(true);
    // Hiding the cell loads nothing, so the count stays at 1; the next load must come from showing
    // it.
    EXPECT_EQ(VanityCollectionCellViewModel::NumLoadedSinceFlush(), 1);
    cell.SetIsCulled(false);
    EXPECT_EQ(VanityCollectionCellViewModel::NumLoadedSinceFlush(), 2) << "loaded again when shown";
    // With a pool name set, culling and showing must no longer start loads from the cell. The same
    // pair of calls that raised the count before now leaves it at 2.
    cell.visiblePoolName = "Pool";
    cell.SetIsCulled(true);
    cell.SetIsCulled(false);
    EXPECT_EQ(VanityCollectionCellViewModel::NumLoadedSinceFlush(), 2) << "the pool handles it";
}

// The week's challenge, featuring one die.
class Weekly final : public Zidavo::Client::IVanityWeeklyChallenge {
public:
    // The die the challenge gives. The test changes it between cells, and an empty key means there
    // is no goal reward.
    std::string key;
    std::string FeaturedRewardKey() const override { return key; }
};

TEST_F(PicturedWorld, TheWeeksDieIsMarkedNewAndTheTextsTakeThePalettesColours) {
    auto weekly = std::make_shared<Weekly>();
    weekly->key = "Paws.VanityDice";
    CommonServiceFactory::Register<Zidavo::Client::IVanityWeeklyChallenge>(weekly);
    auto& paws = world->CreateObject("Paws").AddComponent<VanityCollectionCellViewModel>();
    // The item goes in boxed through SetData, where most tests here call SetItem. The weekly mark
    // is checked on this path.
    paws.SetData(Engine::Value::BoxShared(Item("Paws.VanityDice")));
    EXPECT_TRUE(paws.IsNewItem());
    auto& stars = world->CreateObject("Stars").AddComponent<VanityCollectionCellViewModel>();
    stars.SetData(Engine::Value::BoxShared(Item("Stars.VanityDice")));
    EXPECT_FALSE(stars.IsNewItem());
    // A new cell is then bound to the same die that was marked before, so the missing key alone
    // explains the different result.
    weekly->key.clear();
    auto& again = world->CreateObject("Again").AddComponent<VanityCollectionCellViewModel>();
    again.SetData(Engine::Value::BoxShared(Item("Paws.VanityDice")));
    EXPECT_FALSE(again.IsNewItem()) << "a challenge without a goal reward marks nothing";
    CommonServiceFactory::Unregister<Zidavo::Client::IVanityWeeklyChallenge>();

    EXPECT_NE(paws.FormattedDescriptionString().find("<#000000FF>"), std::string::npos) << "black without a palette";
    EXPECT_NE(paws.FormattedDescriptionString().find("<#00FF00FF>"), std::string::npos) << "green without a palette";
    // The tags spell the colour as hex for red, green, blue and alpha: {1, 0, 0, 1} becomes
    // FF0000FF and {0, 0, 1, 1} becomes 0000FFFF. Two different colours show that the description
    // uses both keys.
    Palette({{VanityCollectionCellViewModel::MainTextColorKey, Engine::Color{1, 0, 0, 1}},
             {VanityCollectionCellViewModel::HighlightTextColorKey, Engine::Color{0, 0, 1, 1}}});
    auto& themed = world->CreateObject("Themed").AddComponent<VanityCollectionCellViewModel>();
    themed.SetItem(Item("Paws.VanityDice"));
    EXPECT_NE(themed.FormattedDescriptionString().find("<#FF0000FF>"), std::string::npos) << themed.FormattedDescriptionString();
    EXPECT_NE(themed.FormattedDescriptionString().find("<#0000FFFF>"), std::string::npos) << themed.FormattedDescriptionString();
}

// The names as the cell shows them, in the palette's main text colour.
TEST_F(PicturedWorld, TheItemNameIsTheLocalizedClassicOrTheItemsOwnInTheMainColour) {
    Palette({{VanityCollectionCellViewModel::MainTextColorKey, Engine::Color{1, 0, 0, 1}}});
    struct Case {
        const char* key;
        const char* name;
        const char* shown;
    };
    // The two classic keys show the localized "Classic" and not their raw name "classic". In other
    // names each "<" becomes U+2039, so markup inside a name is shown as text and cannot act as a
    // tag; ">" stays. "Friends 1" loses its digit and keeps the space before the closing tag.
    for (const Case& c : {Case{"Classic.FakeVanityDice", "classic", "<#FF0000FF>Classic</color>"},
                          Case{"VanityFrame.default", "classic", "<#FF0000FF>Classic</color>"},
                          Case{"Paws.VanityDice", "Paws", "<#FF0000FF>Paws</color>"},
                          Case{"Odd.VanityDice", "<b>Bold</b>", "<#FF0000FF>\u2039b>Bold\u2039/b></color>"},
                          Case{VanityItem::FacebookFrameKey, "Friends 1", "<#FF0000FF>Friends </color>"}}) {
        // Adds the key to a failure's output, as all cases share the same EXPECT line.
        SCOPED_TRACE(c.key);
        auto item = Item(c.key);
        item->SetCommodityName(c.name);
        auto& cell = world->CreateObject("Named").AddComponent<VanityCollectionCellViewModel>();
        cell.SetItem(item);
        EXPECT_EQ(cell.ItemName(), c.shown);
    }
    auto& empty = world->CreateObject("Empty").AddComponent<VanityCollectionCellViewModel>();
    EXPECT_EQ(empty.ItemName(), "") << "no item, no name";
}

// Every setter announces its property: "CanShow" false when enabled and true
// on the overlay's notice (the way out clears it without a word), "IsLoading"
// on each change of a thumbnail load, and a purchase's "IsUnlocked" also
// "IsUnlockedAndNotEquipped".
TEST_F(PicturedWorld, EachSetterAnnouncesItsPropertyAndTheWayOutHidesSilently) {
    auto& object = world->CreateObject("Cell");
    // The object stays inactive until the listener is attached. An active object would enable the
    // cell as it is added, and the first "CanShow" notice would be missed.
    object.SetActive(false);
    auto& cell = object.AddComponent<ReplyingCell>();
    std::vector<std::string> heard;
    auto listening = cell.ListenOnPropertyChanged([&heard](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (!name) return;
        // Boolean values are recorded with the name, as in "CanShow=false"; a value of another
        // type leaves just the name.
        const auto flag = value.AsBoolExact();
        heard.push_back(std::string(*name) + (flag ? (*flag ? "=true" : "=false") : ""));
    });
    // Filters by prefix, so asking for "IsUnlocked" also returns "IsUnlockedAndNotEquipped". The
    // last check of this test relies on that.
    const auto heardOf = [&heard](const std::string& prefix) {
        std::vector<std::string> of;
        for (const auto& h : heard)
            if (h.rfind(prefix, 0) == 0) of.push_back(h);
        return of;
    };
    object.SetActive(true);
    EXPECT_EQ(heardOf("CanShow"), (std::vector<std::string>{"CanShow=false"}));
    Services::DomainEvents::Raise(Zidavo::Client::VanityOverlayReadyEvent{});
    EXPECT_TRUE(cell.CanShow());
    EXPECT_EQ(heardOf("CanShow"), (std::vector<std::string>{"CanShow=false", "CanShow=true"}));
    cell.OnWillTransitionOut();
    // The value does change here; the unchanged count of two notices is what shows that it
    // happened silently.
    EXPECT_FALSE(cell.CanShow());
    EXPECT_EQ(heardOf("CanShow").size(), 2u) << "the way out says nothing";

    // No manifest entry for the key: loading, then not.
    cell.SetItem(Item("Unlisted.VanityDice"));
    EXPECT_EQ(heardOf("IsLoading"), (std::vector<std::string>{"IsLoading=true", "IsLoading=false"}));
    EXPECT_FALSE(cell.IsLoading());

    heard.clear();
    cell.SetItem(std::make_shared<StorefrontVanityDie>(VanityCollectionListing("PawsDie", "Paws.VanityDice", 5)));
    // Drops what binding the die announced, so just the notices of the purchase reply are left to
    // compare.
    heard.clear();
    // A null error means the purchase went through. An empty response is enough for the cell to
    // unlock its item.
    cell.OnPurchaseReply(nullptr, std::make_shared<Duvevoze::Common::PurchaseResponse>(), 1);
    EXPECT_EQ(heardOf("IsUnlocked"), (std::vector<std::string>{"IsUnlocked=true", "IsUnlockedAndNotEquipped=true"}));
}

TEST_F(PicturedWorld, AFailedPurchaseLogsTheErrorsMessage) {
    auto& cell = world->CreateObject("Cell").AddComponent<ReplyingCell>();
    cell.SetItem(std::make_shared<StorefrontVanityDie>(VanityCollectionListing("PawsDie", "Paws.VanityDice", 5)));
    auto error = std::make_shared<Common::Error>();
    error->ErrorCode = 15011;
    error->Message = "Insufficient funds.";
    cell.OnPurchaseReply(error, nullptr, 1);
    // The log carries the error's own message, while the player is shown a fixed text for the same
    // code, as the refusal test above checks.
    EXPECT_TRUE(world->GetConsole().Contains(Engine::LogChannel::Error, "Insufficient funds."));
}

TEST_F(PicturedWorld, TheFramesScreenShowsTheDefaultAvatarFrameAndBadgeUntilItsOwnLoad) {
    auto user = std::make_shared<Common::DeviceUserDto>();
    // The id picks the default profile picture: user 5 gets the sprite of slot 5, as the bracketed
    // index below shows.
    user->Id = 5;
    Services::UserService::Instance().SetUser(user);
    auto& frames = world->CreateObject("Frames").AddComponent<Zidavo::Client::VanityFrameCollectionViewModel>();
    Step(2);
    EXPECT_EQ(Name(frames.ProfilePicture()), "_defaultProfilePictureSprite[5]");
    EXPECT_EQ(Name(frames.EquippedVanityFrame()), "_defaultVanityFrameSprite");
    // Just the slot group is pinned, as the index of the badge is not what this test is about.
    EXPECT_EQ(Name(frames.PlayerBadgeRank()).rfind("_levelBadgesIconsSprite[", 0), 0u);
    EXPECT_EQ(frames.Level(), "1");
}

}  // namespace
}  // namespace VanityTests
