// The maze service on the engine's fake clock: its requests are held and
// answered by hand, the server's time is fixed by the test, and the
// inventory, awards, art bundles and maze screen are small stand-ins.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/AssetBundleManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/MazeManager.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/ServerClock.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldRequests.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/framework/views/Views.h"

namespace MazeServiceTests {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common::Maze;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkRequest;
using Zidavo::Client::MazeManager;

// Registers itself by reference for as long as it lives, so it must outlive the users of the
// clock. Time stands still unless a test assigns now; stepping the world does not move it.
class MazeClock final : public Zidavo::Client::IServerClock {
public:
    MazeClock() { CommonServiceFactory::Register<Zidavo::Client::IServerClock>(*this); }
    ~MazeClock() override { CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>(*this); }
    DateTime ApproximateServerTime() const override { return now; }
    // A whole number of days after the epoch, far enough from it that dates set some days earlier
    // stay valid.
    DateTime now = DateTime::UnixEpoch().AddDays(20000);
};

// One object behind three ports, so that a test can compare in one place what a reward did to the
// inventory, the awards and the vanity items.
class MazeInventory final : public Zidavo::Client::IGameplayInventory, public Zidavo::Client::IStoreAwards,
                            public Zidavo::Client::IStoreVanity {
public:
    std::map<std::string, int> adjusted;
    int refreshes = 0, forcedAwards = 0, vanityUpdates = 0;
    // Answers success before returning, so whatever the service does after a refresh has already
    // happened when the test goes on.
    void UpdateInventory(std::function<void(bool)> onComplete) override {
        ++refreshes;
        if (onComplete) onComplete(true);
    }
    int OwnedQuantity(const std::string&) const override { return 0; }
    void ShowStorefrontWithMessage(int, const std::string&, const std::string&, const std::string&) override {}
    // The maze opens its stores through the catalogue itself.
    void ShowStorefrontPopup(const std::string&) override {}
    // Adds up the deltas by key, so two grants of one commodity show as their sum. The null result
    // means no error.
    std::shared_ptr<const Error> AdjustInventoryLocally(const std::string& key, int delta) override {
        adjusted[key] += delta;
        return nullptr;
    }
    // Only forced updates are counted; a plain one leaves no trace here.
    void UpdateAwards(bool forced) override { forcedAwards += forced ? 1 : 0; }
    void UpdateAllVanityItems() override { ++vanityUpdates; }
    bool IsClassicDieEquipped() const override { return false; }
    bool IsClassicFrameEquipped() const override { return false; }
    void EquipFacebookDie() override {}
    void EquipFacebookFrame() override {}
};

// The asset bundles: every load answered at once with the template of its
// asset name (or nothing while `failing`), every release counted.
class MazeBundles final : public Zidavo::Client::IAssetBundleManager {
public:
    int loads = 0, releases = 0;
    bool failing = false;
    // Keyed by bundle and asset name. A repeated load gets the same object as the first, which is
    // what lets a test check that two users share one holder.
    std::map<std::string, std::shared_ptr<Zidavo::Client::TemplateAsset>> assets;
    void ReleaseLoadedAsset(const Asset& asset) override { releases += asset ? 1 : 0; }
    std::function<void(const Asset&)>& OnDestroying() override { return _onDestroying; }

protected:
    void LoadAssetOfType(const std::string& bundle, const std::string& asset, std::string_view,
                         std::function<void(const Asset&)> handler) override {
        // A failed load is answered with null and not counted, so loads is the number of assets
        // handed out and can be compared with releases.
        if (failing) return handler(nullptr);
        // Counted before the lookup, so a load served from the map counts as well: two loads of
        // one asset need two releases.
        ++loads;
        auto& loaded = assets[bundle + ":" + asset];
        if (!loaded) loaded = std::make_shared<Zidavo::Client::TemplateAsset>(asset, asset);
        handler(loaded);
    }

private:
    std::function<void(const Asset&)> _onDestroying;
};

// A maze screen with its selected tile.
class MazeScreenStandIn : public KivoGUI::ViewModel, public Zidavo::Client::IMazeScreen {
    ENGINE_CLASS(MazeScreenStandIn, KivoGUI::ViewModel)
public:
    // Ready at once, so opening this screen needs no frame of its own.
    void PrepareToShow(std::function<void()> ready) override { ready(); }
    void OnMazeOpen() override {}
    Zidavo::Client::IMazeTileView* SelectedTile() const override { return nullptr; }
};

// Plays a tile view and counts what the service tells it. The tile it shows is a copy set by the
// test, and Tile gives null until then.
class MazeTileStandIn : public Engine::Component, public Zidavo::Client::IMazeTileView {
    ENGINE_CLASS(MazeTileStandIn, Engine::Component)
public:
    std::optional<Zidavo::Client::TileData> tile;
    int stopped = 0, animated = 0;
    const Zidavo::Client::TileData* Tile() const override { return tile ? &*tile : nullptr; }
    // Counts the call even without a tile. With one, it clears the flag in its own copy, not in
    // the service's list of tiles.
    void StopPulsing() override {
        ++stopped;
        if (tile) tile->IsPulsing = false;
    }
    void AnimateSingleRewardIcon() override { ++animated; }
    void SetIsExploreActive(bool) override {}
    Engine::Vec2 LocalPosition() const override { return {12, 34}; }
};

// Without a reward key the cell has no Reward record at all, and the quantity is ignored.
Ptr<UserMazeCellDto> Cell(MazeCellStatus status, int cost = 5, const char* reward = nullptr, int quantity = 1) {
    auto cell = std::make_shared<UserMazeCellDto>();
    cell->Status = status;
    cell->Cost = cost;
    if (reward) {
        cell->Reward = std::make_shared<LineItemAdjustmentDto>();
        cell->Reward->SetCommodityKey(std::string(reward));
        cell->Reward->SetQuantity(quantity);
    }
    return cell;
}

// A 3 × 2 maze starting at "0,0" (a bare key: explored); its neighbours "1,0"
// and "0,1" explorable, the rest hidden.
Ptr<MazeEventDto> FreshMaze(DateTime now) {
    // The dates lie around the given time: started a day ago, warning in one day, end in three. A
    // maze made with the clock's now is therefore running and not yet in its warning period.
    auto maze = std::make_shared<MazeEventDto>();
    maze->Id = "m1";
    maze->Name = "Maze One";
    maze->StartDate = now.AddDays(-1);
    maze->WarningDate = now.AddDays(1);
    maze->EndDate = now.AddDays(3);
    maze->Currency = 40;
    maze->StartingCellKey = "0,0";
    maze->Map = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeCellDto>>>();
    (*maze->Map)["0,0"] = nullptr;
    (*maze->Map)["1,0"] = Cell(MazeCellStatus::Explorable, 5, "BonusRoll", 3);
    (*maze->Map)["2,0"] = Cell(MazeCellStatus::Hidden);
    (*maze->Map)["0,1"] = Cell(MazeCellStatus::Explorable, 0, "Stars", 10);
    (*maze->Map)["1,1"] = Cell(MazeCellStatus::Hidden);
    (*maze->Map)["2,1"] = Cell(MazeCellStatus::Hidden);
    return maze;
}

// Keeps the order given, which matters because the service looks at the first entry only.
Ptr<MazeEventDetailsResponse> List(std::vector<std::pair<std::string, bool>> entries) {
    auto list = std::make_shared<MazeEventDetailsResponse>();
    for (const auto& [id, shown] : entries) {
        auto entry = std::make_shared<MazeEventDetailsDto>();
        entry->Id = id;
        entry->ShowMainMenuEntry = shown;
        list->MazeEvents->push_back(entry);
    }
    return list;
}

// Wraps the record without copying it, so the caller's pointer and the reply refer to the same
// maze.
Ptr<MazeEventResponse> Reply(Ptr<MazeEventDto> maze) {
    auto reply = std::make_shared<MazeEventResponse>();
    reply->MazeEvent = std::move(maze);
    return reply;
}

// Holds a whole service with its surroundings. Requests collect in the inherited list instead of
// being sent, and Answer or Fail settles them by route. Events are written by name into raised, in
// the order they come. The service itself is not made in SetUp: a test calls Create, or Launch to
// get past the first two replies too.
class MazeService : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    std::shared_ptr<DiceTests::CapturedLog> log = std::make_shared<DiceTests::CapturedLog>();
    // Read when the fixture is built, before SetUp puts the captured log in its place, so TearDown
    // can put it back.
    std::shared_ptr<ILoggerFactory> oldFactory = LogManager::Instance().Factory();
    MazeClock clock;
    std::shared_ptr<MazeInventory> inventory = std::make_shared<MazeInventory>();
    std::shared_ptr<MazeBundles> bundles = std::make_shared<MazeBundles>();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    MazeManager* maze = nullptr;
    std::vector<std::string> raised;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> subs;

    void SetUp() override {
        // The log gets its own shared pointer before it becomes the factory; TearDown resets it
        // last, once the old factory is back.
        log->self = log;
        LogManager::Instance().SetFactory(log);
        // Set before a service exists, so that even its first request lands in the list. The
        // function captures the fixture, which is why TearDown removes it.
        MazeManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        // This and the next two registrations share ownership of one inventory object, each
        // through a pointer to a different interface of it.
        CommonServiceFactory::Register<Zidavo::Client::IGameplayInventory>(
            std::shared_ptr<Zidavo::Client::IGameplayInventory>(inventory, inventory.get()));
        CommonServiceFactory::Register<Zidavo::Client::IStoreAwards>(
            std::shared_ptr<Zidavo::Client::IStoreAwards>(inventory, inventory.get()));
        CommonServiceFactory::Register<Zidavo::Client::IStoreVanity>(
            std::shared_ptr<Zidavo::Client::IStoreVanity>(inventory, inventory.get()));
        CommonServiceFactory::Register<Zidavo::Client::IAssetBundleManager>(
            std::shared_ptr<Zidavo::Client::IAssetBundleManager>(bundles, bundles.get()));
        Zidavo::Client::RegisterMazeArtTemplates(*world);
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        // Subscribed before the service is made, so nothing it raises goes unrecorded.
        Listen<Zidavo::Client::MazeReadyEvent>("ready");
        Listen<Zidavo::Client::MazeEndedEvent>("ended");
        Listen<Zidavo::Client::ExploreMazeResponseReadyEvent>("explored");
        Listen<Zidavo::Client::GetMazeResponseReadyEvent>("refetched");
        Listen<Zidavo::Client::MazeRewardPurchasedEvent>("purchased");
        Listen<Zidavo::Client::GetMazeRewardResponseReadyEvent>("rewarded");
        Listen<Zidavo::Client::MazeDialogShowEvent>("dialog");
        Listen<Zidavo::Client::MazeCoinsEarnedEvent>("coins");
    }
    void TearDown() override {
        // Listening stops first: events raised while the world is taken down are not recorded.
        subs.clear();
        // The components go while the services they were given are still registered; the
        // unregistering below must stay after this.
        world.reset();
        MazeManager::SetRequestQueue(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        CommonServiceFactory::Unregister<Zidavo::Client::IGameplayInventory>();
        CommonServiceFactory::Unregister<Zidavo::Client::IStoreAwards>();
        CommonServiceFactory::Unregister<Zidavo::Client::IStoreVanity>();
        CommonServiceFactory::Unregister<Zidavo::Client::IAssetBundleManager>();
        LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
    }
    template <class E>
    void Listen(std::string name) {
        // Keeps the name and drops the event's content, so raised tells the order and number of
        // events and nothing about their values. The subscription lives in subs until TearDown.
        subs.push_back(DomainEvents::Subscribe<E>([this, name](const E&) { raised.push_back(name); }));
    }
    int Raised(const std::string& name) const { return static_cast<int>(std::count(raised.begin(), raised.end(), name)); }
    // Four frames at the default 0.25 s make one second, which is the countdown's interval.
    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    // The service created and its first frame run: it waits for the content.
    void Create() {
        // The frame comes before the event on purpose: the service listens for the content only
        // once its first frame has run, and an event raised earlier would pass unheard.
        maze = &world->CreateObject("Singletons").AddComponent<MazeManager>();
        Step();
        DomainEvents::Raise(Zidavo::Client::DownloadableContentReadyEvent{});
    }
    // Created and launched with the maze given.
    void Launch(Ptr<MazeEventDto> record) {
        Create();
        // The order is fixed, as the request for the maze itself is made only after the list has
        // been answered with a shown entry.
        Answer("maze-event", List({{"m1", true}}));
        Answer(MazeRoute(""), Reply(std::move(record)));
    }
    // The id m1 is the one FreshMaze sets and Launch lists; a record with another id would need
    // another route.
    static std::string MazeRoute(const std::string& tail) { return "me/maze-event/m1" + tail; }
    // Finds the tile at x + y * columns, so (2,1) with three columns is tile 5. An index past the
    // end throws; a tile without a cell reads as "none".
    std::string Status(int x, int y) const {
        const auto& tile = maze->MazeTiles().at(static_cast<size_t>(x + y * maze->MazeNbrOfColumns()));
        if (!tile.UserMazeCellDto) return "none";
        return RecordModel::EnumToString(tile.UserMazeCellDto->Status);
    }
};

TEST_F(MazeService, TheFirstListedMazeIsFetchedOnlyWhenItsEntryIsShown) {
    Create();
    // The second entry is shown, yet no request follows: the service does not search on for one
    // that is enabled.
    Answer("maze-event", List({{"m0", false}, {"m1", true}}));
    EXPECT_TRUE(requests.empty()) << "the first entry decides";
    EXPECT_TRUE(log->Has("Maze entry is not shown in the main menu because it is disabled"));
    EXPECT_FALSE(maze->IsMazeReady());

    // A second content-ready event asks again; an empty list stops silently.
    DomainEvents::Raise(Zidavo::Client::DownloadableContentReadyEvent{});
    Answer("maze-event", List({}));
    EXPECT_TRUE(requests.empty());

    DomainEvents::Raise(Zidavo::Client::DownloadableContentReadyEvent{});
    // The list request itself fails here; the server's message ends up in the log line.
    Fail("maze-event");
    EXPECT_TRUE(log->Has("Maze feature cannot start properly : Server error."));
}

TEST_F(MazeService, AnEndedMazeIsStoredButNeitherParsedNorLaunched) {
    auto record = FreshMaze(clock.now);
    // One second in the past is enough. The record can still be read afterwards, but no tiles are
    // made from it.
    record->EndDate = clock.now.AddSeconds(-1);
    Launch(record);
    ASSERT_NE(maze->MazeEventDto(), nullptr);
    EXPECT_FALSE(maze->IsMazeReady());
    EXPECT_TRUE(maze->MazeTiles().empty());
    EXPECT_EQ(Raised("ready"), 0);
    // A maze that never ran does not end: a sign-in or the end command announces nothing.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    maze->EndMaze();
    EXPECT_EQ(Raised("ended"), 0);
}

TEST_F(MazeService, BareKeysAreExploredAndAFreshMazePulsesUntilTheFirstExplore) {
    Launch(FreshMaze(clock.now));
    ASSERT_TRUE(maze->IsMazeReady());
    EXPECT_EQ(Raised("ready"), 1);
    EXPECT_EQ(maze->MazeNbrOfColumns(), 3);
    EXPECT_EQ(maze->MazeNbrOfRows(), 2);
    ASSERT_EQ(maze->MazeTiles().size(), 6u);
    EXPECT_EQ(Status(0, 0), "Explored");
    EXPECT_EQ(Status(1, 0), "Explorable");
    EXPECT_EQ(Status(2, 1), "Hidden");
    for (const auto& tile : maze->MazeTiles()) EXPECT_TRUE(tile.IsPulsing) << tile.ToString();
    // Tile 4 of a grid three wide is column 4 % 3 = 1 and row 4 / 3 = 1.
    EXPECT_EQ(maze->MazeTiles()[4].Coord.x, 1);
    EXPECT_EQ(maze->MazeTiles()[4].Coord.y, 1);

    // A tile view model bound at its index is told to stop pulsing by the first answer.
    auto& tile = world->CreateObject("Tile").AddComponent<MazeTileStandIn>();
    // The view takes a copy of the tile, so its own pulsing ends only if the service calls
    // StopPulsing on it.
    tile.tile = maze->MazeTiles()[2];
    EXPECT_TRUE(maze->BindTileViewModel({2, 0}, Engine::Ref<Zidavo::Client::IMazeTileView>(&tile)));
    // Column 3 is refused although 3 + 0 * 3 is a valid index, that of "0,1": the coordinates are
    // checked, not just the index.
    EXPECT_FALSE(maze->BindTileViewModel({3, 0}, Engine::Ref<Zidavo::Client::IMazeTileView>(&tile))) << "outside the grid";

    maze->ExploreMaze(1, 0, false, false);
    // The copy is shallow and still shares its map with the service's record. The new map on the
    // next line keeps the changes written here out of the service until the reply arrives.
    auto changed = std::make_shared<MazeEventDto>(*maze->MazeEventDto());
    changed->Map = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeCellDto>>>();
    (*changed->Map)["1,0"] = nullptr;
    (*changed->Map)["2,0"] = Cell(MazeCellStatus::Explorable, 10);
    Answer(MazeRoute("/explore"), Reply(changed));
    EXPECT_EQ(tile.stopped, 1);
    // The reply names two cells, but pulsing ends on all six tiles.
    for (const auto& t : maze->MazeTiles()) EXPECT_FALSE(t.IsPulsing) << t.ToString();
    EXPECT_EQ(Raised("explored"), 1);
}

TEST_F(MazeService, AMazeAlreadyUnderwayDoesNotPulse) {
    auto record = FreshMaze(clock.now);
    (*record->Map)["1,0"] = nullptr;  // explored: its neighbours open
    (*record->Map)["2,0"]->Status = MazeCellStatus::Explorable;
    (*record->Map)["1,1"]->Status = MazeCellStatus::Explorable;
    // A second explored cell beside the start is what tells this maze from a fresh one; the rest
    // of the record is the same.
    Launch(record);
    for (const auto& tile : maze->MazeTiles()) EXPECT_FALSE(tile.IsPulsing);
}

TEST_F(MazeService, TheCountdownFillsItsTextsEverySecondAndEndsTheMazeOnce) {
    auto record = FreshMaze(clock.now);
    // 2 * 3600 + 3 * 60 + 4 is 7384 seconds on top of one day, which reads as 1d 2h 3m 4s.
    record->EndDate = clock.now.AddDays(1).AddSeconds(2 * 3600 + 3 * 60 + 4);
    Launch(record);
    EXPECT_EQ(maze->MazeSceneTimeLeft(), "1d 2h 3m 4s");
    EXPECT_EQ(maze->CurrentMazeTimeLeft(), "1d 2h 3m 4s");

    int updates = 0;
    // Other properties may change as well, so only this name is counted.
    auto listen = maze->ListenOnPropertyChanged([&](const std::string& name) { updates += name == "MazeTimeLeftUpdate"; });
    // Moving the clock changes no text by itself; the next tick does. With no whole day left the
    // day part is dropped, while zero hours and minutes stay.
    clock.now = record->EndDate.AddSeconds(-59);
    Step(4);  // one second of frames
    EXPECT_EQ(maze->MazeSceneTimeLeft(), "0h 0m 59s");
    EXPECT_EQ(updates, 1);

    // One second past the end. This tick ends the maze and sets only the current text to "Ended".
    clock.now = record->EndDate.AddSeconds(1);
    Step(4);
    EXPECT_EQ(Raised("ended"), 1);
    EXPECT_FALSE(maze->IsMazeReady());
    EXPECT_EQ(maze->CurrentMazeTimeLeft(), "Ended");
    EXPECT_EQ(maze->MazeSceneTimeLeft(), "0h 0m 59s") << "the scene text stays as it was";
    // Three more seconds past the end: a countdown still running would raise the event again.
    Step(12);
    EXPECT_EQ(Raised("ended"), 1) << "the countdown stopped";
    EXPECT_NE(maze->MazeEventDto(), nullptr) << "the record stays";
}

TEST_F(MazeService, PeriodsAreStrictAndTheCoinsShownLeaveTheEarnedOut) {
    auto record = FreshMaze(clock.now);
    Launch(record);
    const DateTime start = record->StartDate, warning = record->WarningDate, end = record->EndDate;
    struct Case {
        DateTime now;
        bool normal, warn;
    };
    // The bounds themselves are outside: at the start nothing holds yet, at the warning date the
    // warning has not begun, and at the end both are over. The normal period goes on through the
    // warning, so both hold one second after it begins.
    for (const Case& c : {Case{start, false, false}, Case{start.AddSeconds(1), true, false}, Case{warning, true, false},
                          Case{warning.AddSeconds(1), true, true}, Case{end, false, false}}) {
        // No frame is stepped in this loop, so the countdown does not run and setting the clock to
        // the end does not end the maze.
        clock.now = c.now;
        EXPECT_EQ(maze->IsInNormalPeriod(), c.normal);
        EXPECT_EQ(maze->IsInWarningPeriod(), c.warn);
        EXPECT_EQ(maze->IsCountdownSale(), c.warn);
    }
    clock.now = start.AddSeconds(1);
    // Written straight into the record the service holds. With 20 of the 120 marked as earned, 100
    // are shown.
    maze->MazeEventDto()->Currency = 120;
    maze->SetCoinsEarned(20);
    maze->SetCoinsEarned(20);
    EXPECT_EQ(Raised("coins"), 1) << "the same value raises nothing";
    EXPECT_EQ(maze->CoinsToDisplay(), 100);
    EXPECT_TRUE(maze->IsCoinStoreActive()) << "a run without experiments takes the switch's default";
}

TEST_F(MazeService, AnExploreGrantsItsRewardsMergesTheChangedCellsAndRemembersThePosition) {
    auto record = FreshMaze(clock.now);
    record->RewardProgress = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeRewardProgressDto>>>();
    Launch(record);
    // Tile 5 is "2,1", which the reply does not name. Keeping its pointer allows a check that the
    // merge left the very same cell in place, not an equal one.
    const auto untouched = maze->MazeTiles()[5].UserMazeCellDto;

    maze->ExploreMaze(1, 0, false, false);
    // Starts from the service's current record, so whatever is not set below comes back unchanged.
    auto changed = std::make_shared<MazeEventDto>(*maze->MazeEventDto());
    changed->Currency = 35;
    changed->Map = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeCellDto>>>();
    (*changed->Map)["1,0"] = Cell(MazeCellStatus::Explored, 0);
    (*changed->Map)["2,0"] = Cell(MazeCellStatus::Explorable, 10);
    (*changed->Map)["7,7"] = Cell(MazeCellStatus::Explorable, 10);  // no such cell
    changed->EarnedRewards = RecordModel::MakeList<Ptr<GrantedLineItemAdjustmentDto>>({});
    // Bonus rolls, diamonds and stars are granted locally; coins, shards,
    // scratchers and prize boxes come with the inventory refresh.
    const std::vector<std::pair<std::string, int>> earned = {
        {"BonusRoll", 3}, {"Maze.Paws.VanityDice.Shard", 1}, {"ZizizevEdud", 2}, {"Stars", 10},
        {"Maze.Currency", 4}, {"Scratcher.CommonScratcher", 1}, {"PrizeBox.Small", 1}};
    for (const auto& [key, quantity] : earned) {
        auto grant = std::make_shared<GrantedLineItemAdjustmentDto>();
        grant->SetCommodityKey(key);
        grant->SetQuantity(quantity);
        changed->EarnedRewards->push_back(grant);
    }
    Answer(MazeRoute("/explore"), Reply(changed));

    // Seven grants arrive and three are applied here. A second local grant of one key would show
    // as a larger number, not as a further entry.
    EXPECT_EQ(inventory->adjusted, (std::map<std::string, int>{{"BonusRoll", 3}, {"Stars", 10}, {"ZizizevEdud", 2}}))
        << "the shard adds nothing locally";
    EXPECT_EQ(inventory->forcedAwards, 3) << "one forced awards update per local grant";
    // A single refresh covers the grants that are not applied locally, however many there are.
    EXPECT_EQ(inventory->refreshes, 1);
    EXPECT_EQ(inventory->vanityUpdates, 1);
    EXPECT_FALSE(maze->HasDelayedRewardAnimation());
    EXPECT_FALSE(maze->IsExploreActive()) << "with earned rewards the screen's animation gives exploring back";

    // The cell outside the grid is not listed, so the screen is not asked to redraw a tile that
    // does not exist.
    EXPECT_EQ(maze->ModifiedTilesKeys(), (std::vector<std::string>{"1,0", "2,0"}));
    EXPECT_TRUE(log->Has("outside the grid, skipped - 7,7"));
    EXPECT_EQ(Status(1, 0), "Explored");
    EXPECT_EQ(Status(2, 0), "Explorable");
    // Compares pointers: a merge that rebuilt the whole list from the reply would fail here.
    EXPECT_EQ(maze->MazeTiles()[5].UserMazeCellDto, untouched);
    ASSERT_TRUE(maze->MazeEventDto()->Map);
    // The reply carried only three cells, one of them skipped. The record must still end up with
    // the full six, or the next merge would start from a partial map.
    EXPECT_EQ(maze->MazeEventDto()->Map->size(), 6u) << "the merged map is the record's";
    EXPECT_EQ(maze->MazeEventDto()->Map->at("2,0")->Cost, 10);
    EXPECT_EQ(maze->MazeEventDto()->Currency, 35);
    // The position is that of the explored cell, (1,0), as passed to ExploreMaze.
    EXPECT_EQ(maze->LastPosition().x, 1);
    EXPECT_EQ(maze->LastPosition().y, 0);
    EXPECT_EQ(Raised("explored"), 1);
}

TEST_F(MazeService, FailedOrUnsendableMovesChangeNothingAndAnswerTheirCaller) {
    Launch(FreshMaze(clock.now));
    int answers = 0;
    ErrorPtr lastError;
    // The second parameter is generic so that one counter fits the explore, reward and fetch
    // callbacks. Only the last error is kept.
    const auto count = [&](const ErrorPtr& error, const auto&) {
        ++answers;
        lastError = error;
    };
    // Column 9 is beyond the three columns. The caller is answered during the call itself, with
    // nothing queued.
    maze->ExploreMaze(9, 0, false, false, count);
    EXPECT_EQ(answers, 1) << "outside the grid: not sent";
    EXPECT_TRUE(requests.empty());
    maze->GetMazeReward("", count);
    EXPECT_EQ(answers, 2) << "no reward id: not sent";
    EXPECT_TRUE(requests.empty());

    maze->ExploreMaze(1, 0, false, false, count);
    // After a failure the cell keeps its status and no event is raised, so a screen sees the maze
    // as it was before the move.
    Fail(MazeRoute("/explore"));
    EXPECT_EQ(answers, 3);
    ASSERT_TRUE(lastError);
    EXPECT_EQ(Status(1, 0), "Explorable");
    EXPECT_EQ(Raised("explored"), 0);

    maze->GetMazeReward("r1", count);
    // The unlock sets the purchase flag only when it succeeds; here it must be off again so that
    // the next purchase is possible.
    Fail(MazeRoute("/reward"));
    EXPECT_EQ(Raised("purchased") + Raised("rewarded"), 0);
    EXPECT_FALSE(maze->IsPurchaseActive());

    // A reply to a request of the previous player is dropped.
    maze->GetMaze(count);
    // The sign-in comes while the fetch is still held. This maze had been launched, so it ends
    // with an event, unlike one that never ran.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_EQ(Raised("ended"), 1);
    Answer(MazeRoute(""), Reply(FreshMaze(clock.now)));
    // Two refused calls, two failed requests and this dropped reply make five: a caller is
    // answered even when its reply is of no use.
    EXPECT_EQ(answers, 5);
    EXPECT_TRUE(lastError) << "answered with an error";
    EXPECT_EQ(Raised("refetched"), 0);
}

TEST_F(MazeService, ARewardUnlockMergesAndAnnouncesItself) {
    Launch(FreshMaze(clock.now));
    maze->GetMazeReward("r1");
    auto changed = std::make_shared<MazeEventDto>(*maze->MazeEventDto());
    // The reply's map is empty, not null: nothing changed on the grid, which must not be read as a
    // grid without cells.
    changed->Map = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeCellDto>>>();
    Answer(MazeRoute("/reward"), Reply(changed));
    EXPECT_TRUE(maze->IsPurchaseActive());
    // Being last, "rewarded" comes after "purchased", so a listener to it finds the purchase
    // already announced.
    EXPECT_EQ(raised.back(), "rewarded");
    EXPECT_EQ(Raised("purchased"), 1);
    EXPECT_EQ(inventory->refreshes, 1);
    EXPECT_EQ(maze->MazeEventDto()->Map->size(), 6u) << "an empty reply map keeps every cell";
}

TEST_F(MazeService, AcknowledgedCoinsShowOnlyOverTheMazeScreen) {
    Launch(FreshMaze(clock.now));
    // Builds the reply with the number of coins earned since the last acknowledgement, the one
    // field the service reads in this test.
    auto ack = [](int coins) {
        auto reply = std::make_shared<MazeAcknowledgeResponse>();
        reply->CurrencyEarnedSinceLastAcknowledged = coins;
        return reply;
    };
    // Another screen on top: nothing changes.
    maze->AcknowledgeCoins(true);
    // The 25 coins are answered but not shown, as the maze screen is not the current view.
    Answer(MazeRoute("/acknowledge"), ack(25));
    EXPECT_EQ(maze->CoinsEarned(), 0);

    auto& screenObject = world->CreateObject("MazeScreen");
    screenObject.AddComponent<Engine::UI::RectTransform>();
    auto& screen = screenObject.AddComponent<MazeScreenStandIn>();
    CommonServiceFactory::GetService<KivoGUI::Views>().SetNamed(Zidavo::Client::MazeScreenViewName, &screen);
    CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Push(&screen, false, true);
    // One second of frames lets the push finish. The check below guards the rest of the test,
    // which means nothing unless this screen is on top.
    Step(4);
    ASSERT_EQ(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current(), &screen);

    maze->AcknowledgeCoins(true);
    // With the screen on top, zero coins still open no dialog.
    Answer(MazeRoute("/acknowledge"), ack(0));
    EXPECT_EQ(Raised("dialog"), 0);
    // Passing false sends the request all the same, but its coins are left alone.
    maze->AcknowledgeCoins(false);
    Answer(MazeRoute("/acknowledge"), ack(25));
    EXPECT_EQ(maze->CoinsEarned(), 0) << "not handled when not asked";
    maze->AcknowledgeCoins(true);
    Answer(MazeRoute("/acknowledge"), ack(25));
    EXPECT_EQ(maze->CoinsEarned(), 25);
    EXPECT_EQ(Raised("dialog"), 1);
}

TEST_F(MazeService, MalformedKeysAreSkippedAndLogged) {
    auto record = FreshMaze(clock.now);
    (*record->Map)["1,2,3"] = Cell(MazeCellStatus::Hidden);
    (*record->Map)["a,b"] = Cell(MazeCellStatus::Hidden);
    (*record->Map)["1000,0"] = Cell(MazeCellStatus::Hidden);
    // The three added keys fail in different ways: too many parts, parts that are not numbers, and
    // a column too large. The launch must go on with the six good cells.
    Launch(record);
    ASSERT_TRUE(maze->IsMazeReady());
    // The width comes from the largest column accepted. If 1000 counted, the grid would have 1001
    // columns and the other tiles would move to wrong indexes.
    EXPECT_EQ(maze->MazeNbrOfColumns(), 3) << "a column beyond the largest maze does not widen the grid";
    EXPECT_EQ(maze->MazeTiles().size(), 6u);
    EXPECT_TRUE(log->Has("Maze Cell key invalid - 1,2,3"));
    EXPECT_TRUE(log->Has("not a decimal integer - a,b"));
    EXPECT_TRUE(log->Has("outside the grid skipped - 1000,0"));

    // A map missing a cell leaves that tile without a cell rather than out of place.
    auto gappy = FreshMaze(clock.now);
    gappy->Map->erase("1,1");
    // Signing in drops the running maze and makes the service ask for the list again, so the
    // second record goes through the same launch as the first.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    Answer("maze-event", List({{"m1", true}}));
    Answer(MazeRoute(""), Reply(gappy));
    // Five cells still give six tiles. Dividing the count by the columns would give 5 / 3 = 1 row
    // and lose the second one.
    EXPECT_EQ(maze->MazeTiles().size(), 6u);
    EXPECT_EQ(Status(1, 1), "none");
    // The cell after the gap keeps its own place, tile 5, and does not slide into tile 4.
    EXPECT_EQ(Status(2, 1), "Hidden");
}

TEST_F(MazeService, CommodityKeysAreToldApart) {
    // A shard key needs both the leading "Maze." and the trailing ".Shard"; the two keys below
    // have only one of them each.
    EXPECT_TRUE(MazeManager::IsShardKey("Maze.Paws.VanityDice.Shard"));
    EXPECT_FALSE(MazeManager::IsShardKey("Paws.VanityDice.Shard"));
    EXPECT_FALSE(MazeManager::IsShardKey("Maze.Currency"));
    // Taking off the first and the last part leaves the key of the item the shard belongs to.
    EXPECT_EQ(MazeManager::GetRegularVanityKeyFromShardKey("Maze.Paws.VanityDice.Shard"), "Paws.VanityDice");
    EXPECT_TRUE(MazeManager::IsScratcherCommodityKey("Scratcher.MegaScratcher"));
    // The dot after "Scratcher" is part of the test, so a key that merely starts with the word
    // does not pass.
    EXPECT_FALSE(MazeManager::IsScratcherCommodityKey("ScratcherV2"));
    EXPECT_TRUE(MazeManager::IsVanityItemKey("Paws.VanityDice"));
    EXPECT_TRUE(MazeManager::IsVanityItemKey("Gold.VanityFrame"));
    // The shard's key contains "VanityDice" too, but a shard is not the item itself.
    EXPECT_FALSE(MazeManager::IsVanityItemKey("Maze.Paws.VanityDice.Shard"));
    EXPECT_FALSE(MazeManager::IsVanityItemKey("BonusRoll"));
}

TEST_F(MazeService, EveryHolderLoadIsPairedWithItsReleaseAndAFailedLoadAnswersNone) {
    Engine::Ref<Zidavo::Client::MazeAssetsManager> first, second;
    // The bundles answer during the call, so first is set when the next line runs.
    MazeManager::GetMazeAssets([&](auto holder) { first = holder; });
    MazeManager::GetMazeAssets([&](auto holder) { second = holder; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get()) << "one holder per loaded template";
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::MazeAssetsManager>());
    EXPECT_FALSE(first->ScratcherSprite().IsNull()) << "the template carries placeholder art";
    EXPECT_EQ(Zidavo::Client::MazeDefaultBasicPopupExtraCoinsColor().a, first->BasicPopupExtraCoinsColor().a);
    // Takes the reference by way of the caller's own variable and empties it, so releasing the
    // same variable twice cannot give back a load that belongs to another user.
    MazeManager::ReleaseMazeAssets(first);
    EXPECT_FALSE(first) << "the caller's reference is cleared";
    EXPECT_TRUE(second) << "another user still holds it";
    MazeManager::ReleaseMazeAssets(second);
    MazeManager::ReleaseMazeAssets(second);  // an empty reference: nothing
    // Two loads and two releases after three calls to release: the one on the empty reference did
    // not reach the bundles.
    EXPECT_EQ(bundles->loads, 2);
    EXPECT_EQ(bundles->releases, 2);
    // The holder's object goes with the next frame, not within the release, so the service is
    // looked up only after a step.
    Step();
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::MazeAssetsManager>()) << "the last release destroyed it";

    Engine::Ref<Zidavo::Client::MazeStoreAssetsManager> store;
    MazeManager::GetMazeStoreAssets([&](auto holder) { store = holder; });
    ASSERT_TRUE(store);
    EXPECT_EQ(store->PileForIcon("MazeSmall").TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr),
              store->PileofCoinsSmall().TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr));
    // A name the store does not know gives a null value and no fallback picture.
    EXPECT_TRUE(store->PileForIcon("MazeHuge").IsNull());
    MazeManager::ReleaseMazeStoreAssets(store);

    // From here loads are answered with null. The callbacks must still run, with an empty holder,
    // or a caller waiting for its art would never go on.
    bundles->failing = true;
    int answers = 0;
    MazeManager::GetMazeAssets([&](auto holder) {
        ++answers;
        EXPECT_FALSE(holder);
    });
    MazeManager::GetMazePervasiveAssets([&](auto holder) {
        ++answers;
        EXPECT_FALSE(holder);
    });
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(log->Has("Failed to load maze assets from DLC asset bundle"));
}

TEST_F(MazeService, TheStorePortsReadTheMaze) {
    Launch(FreshMaze(clock.now));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IStoreMaze>());
    // Store code reaches the maze through these small ports and never names MazeManager; the
    // service answers them while it lives.
    auto& store = CommonServiceFactory::GetService<Zidavo::Client::IStoreMaze>();
    EXPECT_TRUE(store.IsMazeReady());
    EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::IStoreMazeManager>().MazeId(), "m1");
    std::shared_ptr<const Zidavo::Client::MazeStoreArt> art;
    CommonServiceFactory::GetService<Zidavo::Client::IMazeStoreAssets>().GetMazeStoreAssets([&](auto a) { art = a; });
    ASSERT_TRUE(art);
    EXPECT_FALSE(art->PileofCoinsLarge.IsNull());
    // The port has already given its holder back when the callback returns, yet the art can still
    // be read, so the caller has nothing to release.
    EXPECT_EQ(bundles->loads, bundles->releases);
    maze->GetGameObject().Destroy();
    // The object is taken down in this frame, and the port must go with it so that the store does
    // not reach a destroyed service.
    Step();
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::IStoreMaze>());
}

}  // namespace MazeServiceTests
