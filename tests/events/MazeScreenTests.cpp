// The maze screen on the engine's fake clock, over the real maze service
// (its requests held and answered by hand) and a small scene of its own: the
// grid with its tiles' collection, the border tile, the strip's container and
// the coin label. What it shows after a visit, a fetch, a tap and an
// exploration; the reward card's bar; the coin label.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/DiceAnalytics.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "engine/ui/controls/Layout.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeRewardCell.h"
#include "events/maze/MazeScreen.h"
#include "events/maze/MazeTileViewModel.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/ScreenManager.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "store/ports/EconomyPorts.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"
#include "tests/ui/widgets/DooberTemplate.h"
#include "core/random/EngineRandomImpl.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"

namespace MazeScreenTests {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common::Maze;
using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkRequest;

// Templates are looked up by name: SetUp registers these three, and BuildScreen gives the same
// names to the collections and to the screen.
constexpr const char* ScreenTestTile = "MazeScreenTestTile";
constexpr const char* ScreenTestBorder = "MazeScreenTestBorder";
constexpr const char* ScreenTestCell = "MazeScreenTestCell";

// A clock that stands still until a test changes it. It registers itself by reference, so it has
// to outlive whatever asks for the time; as the fixture's first member it is destroyed after the
// others.
class ScreenClock final : public IServerClock {
public:
    ScreenClock() { CommonServiceFactory::Register<IServerClock>(*this); }
    ~ScreenClock() override { CommonServiceFactory::Unregister<IServerClock>(*this); }
    DateTime ApproximateServerTime() const override { return now; }
    // A fixed day, so the maze's start, warning and end dates, which are reckoned from it, don't
    // depend on the machine's date.
    DateTime now = DateTime::UnixEpoch().AddDays(20000);
};

// One object answers for three ports, with nothing owned and nothing equipped. The coins the maze
// spends are not taken from here but from the Currency of the maze record.
class ScreenInventory final : public IGameplayInventory, public IStoreAwards, public IStoreVanity {
public:
    int refreshes = 0;
    void UpdateInventory(std::function<void(bool)> onComplete) override {
        ++refreshes;
        // Completes inside the call, so a caller waiting for the inventory goes on without another
        // frame.
        if (onComplete) onComplete(true);
    }
    int OwnedQuantity(const std::string&) const override { return 0; }
    void ShowStorefrontWithMessage(int, const std::string&, const std::string&, const std::string&) override {}
    // The maze opens its stores through the catalogue itself.
    void ShowStorefrontPopup(const std::string&) override {}
    std::shared_ptr<const Error> AdjustInventoryLocally(const std::string&, int) override { return nullptr; }
    void UpdateAwards(bool) override {}
    void UpdateAllVanityItems() override {}
    bool IsClassicDieEquipped() const override { return false; }
    bool IsClassicFrameEquipped() const override { return false; }
    void EquipFacebookDie() override {}
    void EquipFacebookFrame() override {}
};

// Serves any asset at once from memory and counts the loads and releases.
class ScreenBundles final : public IAssetBundleManager {
public:
    int loads = 0, releases = 0;
    std::map<std::string, std::shared_ptr<TemplateAsset>> assets;
    // Releasing an empty asset is accepted but not counted.
    void ReleaseLoadedAsset(const Asset& asset) override { releases += asset ? 1 : 0; }
    // Returned by reference, so a handler assigned by the caller is kept in this object.
    std::function<void(const Asset&)>& OnDestroying() override { return _onDestroying; }

protected:
    void LoadAssetOfType(const std::string& bundle, const std::string& asset, std::string_view,
                         std::function<void(const Asset&)> handler) override {
        // Counts requests, not distinct assets: the same asset asked for twice adds 2.
        ++loads;
        // A repeated load of one bundle and asset pair returns the same object. References into a
        // std::map survive insertions, so this one stays valid even if the handler loads something
        // else.
        auto& loaded = assets[bundle + ":" + asset];
        if (!loaded) loaded = std::make_shared<TemplateAsset>(asset, asset);
        // The handler runs before this method returns, so a caller must have its state ready
        // before it asks for the asset.
        handler(loaded);
    }

private:
    std::function<void(const Asset&)> _onDestroying;
};

// Makes a cell not yet explored; an explored one is a null entry in the map. The quantity counts
// only when a reward is named, otherwise the cell has no Reward at all.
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

// Unlike a cell's reward, this has two costs: pieces, of which some are owned already, and a price
// in maze coins that completes the reward at once.
Ptr<UserMazeRewardProgressDto> Progress(const std::string& id, const std::string& piece, int needed, int owned, int price = 50) {
    auto reward = std::make_shared<UserMazeRewardProgressDto>();
    reward->Id = id;
    reward->Name = id;
    reward->Reward = std::make_shared<LineItemAdjustmentDto>();
    reward->Reward->SetCommodityKey(std::string("Item.") + id);
    reward->UnlockCost = std::make_shared<LineItemAdjustmentDto>();
    reward->UnlockCost->SetCommodityKey(piece);
    reward->UnlockCost->SetQuantity(needed);
    reward->UnlockCostOwned = owned;
    reward->InstantUnlockCost = std::make_shared<LineItemAdjustmentDto>();
    reward->InstantUnlockCost->SetCommodityKey(std::string("Maze.Currency"));
    reward->InstantUnlockCost->SetQuantity(price);
    return reward;
}

// 3 × 2, starting at "0,0" (explored); "1,0" (5 coins) and "0,1" (free)
// explorable, the rest hidden; two rewards, the first complete.
Ptr<MazeEventDto> Maze(DateTime now, int coins = 40) {
    // Built anew on each call, so a reply never shares its cells or coins with the maze an earlier
    // reply delivered.
    auto maze = std::make_shared<MazeEventDto>();
    maze->Id = "m1";
    maze->Name = "Maze One";
    // Running since yesterday and ending in three days, with the warning still a day away, so the
    // maze counts as open at the clock's time.
    maze->StartDate = now.AddDays(-1);
    maze->WarningDate = now.AddDays(1);
    maze->EndDate = now.AddDays(3);
    // 40 coins cover the dearest cell, which costs 5, so tests about a shortage have to lower the
    // amount themselves.
    maze->Currency = coins;
    maze->CurrencyName = std::string("Maze.Currency");
    maze->StartingCellKey = "0,0";
    maze->Map = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeCellDto>>>();
    (*maze->Map)["0,0"] = nullptr;
    (*maze->Map)["1,0"] = Cell(MazeCellStatus::Explorable, 5, "BonusRoll", 3);
    (*maze->Map)["2,0"] = Cell(MazeCellStatus::Hidden);
    (*maze->Map)["0,1"] = Cell(MazeCellStatus::Explorable, 0, "Stars", 10);
    (*maze->Map)["1,1"] = Cell(MazeCellStatus::Hidden);
    (*maze->Map)["2,1"] = Cell(MazeCellStatus::Hidden);
    // "a" comes first here although it is complete; the strip has to put "b" in front of it by
    // itself.
    maze->RewardProgress = RecordModel::MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
    (*maze->RewardProgress)["a"] = Progress("a", "Maze.A.Shard", 3, 3);
    (*maze->RewardProgress)["b"] = Progress("b", "Maze.B.Shard", 5, 1);
    return maze;
}

Ptr<MazeEventResponse> Reply(Ptr<MazeEventDto> maze) {
    auto reply = std::make_shared<MazeEventResponse>();
    reply->MazeEvent = std::move(maze);
    return reply;
}

Ptr<MazeEventDetailsResponse> List() {
    auto list = std::make_shared<MazeEventDetailsResponse>();
    auto entry = std::make_shared<MazeEventDetailsDto>();
    // The id has to match the one in the details path, since SetUp answers the list first and then
    // a request for m1.
    entry->Id = "m1";
    entry->ShowMainMenuEntry = true;
    list->MazeEvents->push_back(entry);
    return list;
}

// Runs the screen against a real MazeManager. SetUp registers the services, answers the two
// requests that make the maze ready, and builds the screen hidden. A test then calls Open and
// drives it by taps, by held requests answered by hand, and by Step, without which no time passes.
class MazeScreen : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    ScreenClock clock;
    std::shared_ptr<ScreenInventory> inventory = std::make_shared<ScreenInventory>();
    std::shared_ptr<ScreenBundles> bundles = std::make_shared<ScreenBundles>();
    // Held by pointer so that TearDown can destroy the world while the services are still
    // registered.
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
    // This and the pointers below are owned by the world and dangle once it is reset.
    MazeManager* maze = nullptr;
    MazeViewModel* screen = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    Engine::GameObject* grid = nullptr;
    Engine::GameObject* label = nullptr;

    void SetUp() override {
        // Set before the manager is created, so that even its first request is held here instead
        // of going out.
        MazeManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        // The shared pointers below share ownership with the fixture's own and point at one
        // interface each, so the three ports reach the same object and its counter.
        CommonServiceFactory::Register<IGameplayInventory>(std::shared_ptr<IGameplayInventory>(inventory, inventory.get()));
        CommonServiceFactory::Register<IStoreAwards>(std::shared_ptr<IStoreAwards>(inventory, inventory.get()));
        CommonServiceFactory::Register<IStoreVanity>(std::shared_ptr<IStoreVanity>(inventory, inventory.get()));
        CommonServiceFactory::Register<IAssetBundleManager>(std::shared_ptr<IAssetBundleManager>(bundles, bundles.get()));
        RegisterMazeArtTemplates(*world);
        world->RegisterTemplate(ScreenTestTile, [](Engine::GameObject& tile) {
            // The cell size behind the numbers in the tests: 3 columns plus the half-cell shift
            // are 315 wide, hence 4 tiles in a border row.
            Engine::UI::RectTransform::Ensure(tile).SetSizeDelta({90, 103.5f});
            tile.AddComponent<MazeTileViewModel>();
        });
        world->RegisterTemplate(ScreenTestBorder, [](Engine::GameObject& tile) {
            Engine::UI::RectTransform::Ensure(tile);
            // Border tiles are children of the grid too. Without this the hexagon layout would
            // arrange them as if they were maze cells and move the real ones along.
            tile.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
        });
        world->RegisterTemplate(ScreenTestCell, [](Engine::GameObject& cell) {
            Engine::UI::RectTransform::Ensure(cell).SetSizeDelta({200, 250});
            cell.AddComponent<MazeRewardCellViewModel>();
        });
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        // The main menu the maze opens over.
        auto& menu = world->CreateObject("Menu");
        menu.AddComponent<Engine::UI::RectTransform>();
        // The stack needs a view underneath, or closing the maze would leave nothing to return to.
        stack->PushWithoutTransition(&menu.AddComponent<KivoGUI::ViewModel>());
        maze = &world->CreateObject("Singletons").AddComponent<MazeManager>();
        Step();
        // Raised after the manager has had a frame. The order of the answers matters as well: the
        // request for m1 follows from the list that names it.
        DomainEvents::Raise(DownloadableContentReadyEvent{});
        Answer("maze-event", List());
        Answer("me/maze-event/m1", Reply(Maze(clock.now)));
        // A fatal failure in SetUp keeps the test body from running, so no test works with a maze
        // that isn't ready.
        ASSERT_TRUE(maze->IsMazeReady());
        BuildScreen();
    }
    void TearDown() override {
        // The world goes first: its components may still use the services while they are
        // destroyed.
        world.reset();
        // The queue's lambda captures this fixture, and the setting is static, so it would outlive
        // the fixture if it were left in place.
        MazeManager::SetRequestQueue(nullptr);
        CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
        CommonServiceFactory::Unregister<IGameplayInventory>();
        CommonServiceFactory::Unregister<IStoreAwards>();
        CommonServiceFactory::Unregister<IStoreVanity>();
        CommonServiceFactory::Unregister<IAssetBundleManager>();
    }
    // Builds by hand what the scene would hold, and fills in the screen's references. It stays
    // inactive from the end of this method until a test shows it.
    void BuildScreen() {
        auto& canvas = Engine::UI::Canvas::CreateRoot(*world, "Canvas");
        auto& root = world->CreateObject("Maze", &canvas);
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
        screen = &root.AddComponent<MazeViewModel>();
        grid = &world->CreateObject("Grid", &root);
        auto& rect = grid->AddComponent<Engine::UI::RectTransform>();
        // Anchored and pivoted at the top left, so the grid grows to the right and down as tiles
        // come in.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        grid->AddComponent<HexagonGridLayoutGroup>();  // its columns are the maze's
        auto& fitter = grid->AddComponent<Engine::UI::ContentSizeFitter>();
        // The grid takes its size from the layout's preferred size, so the content width follows
        // from the tiles and isn't set here.
        fitter.horizontalFit = fitter.verticalFit = Engine::UI::FitMode::PreferredSize;
        auto& tiles = grid->AddComponent<KivoGUI::CollectionBinding>();
        // Bound by name to the screen's list: one tile is made from the template per entry, and
        // the message named below tells the screen when they are in. A misspelt name would not
        // show up at compile time.
        tiles.propertyName = "MazeTiles";
        tiles.itemTemplate = ScreenTestTile;
        tiles.broadcastMessageOnComplete = "HandleMazeTilesInstantiated";
        screen->_gridContent = &rect;
        screen->_fakeTileTemplate = ScreenTestBorder;
        auto& container = world->CreateObject("Rewards", &root);
        container.AddComponent<Engine::UI::RectTransform>();
        auto& cells = container.AddComponent<KivoGUI::CollectionBinding>();
        cells.propertyName = "RewardsList";
        cells.itemTemplate = ScreenTestCell;
        screen->_rewardsContainer = container.GetComponent<Engine::UI::RectTransform>();
        label = &world->CreateObject("CoinsDelta", &root);
        label->AddComponent<Engine::UI::RectTransform>();
        auto& move = label->AddComponent<TweenPosition>();
        // Half a second, which the label test relies on: it looks at 0.3 s, during the move, and
        // again well after its end.
        move.SetDuration(0.5f);
        auto& step = label->AddComponent<SequenceableTween>();
        // The screen plays the wrapper, and the wrapper needs to know which tween to run.
        step._tween = &move;
        label->SetActive(false);
        screen->_coinsDeltaLabel = label;
        screen->_coinsDeltaTween = &step;
        // Off screen until the stack shows it, as in its scene.
        root.SetActive(false);
        Step();
    }
    // Time moves only here, 0.1 s a frame by default, so Step(20) is two seconds of game time.
    void Step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    // Opened as the main-menu entry opens it, the maze fetched again, the tiles in.
    void Open() {
        screen->PrepareToShow([this] { screen->OnMazeOpen(); });
        Step(20);
        // An acknowledgement is sent only when the stored preference says the maze was visited
        // before. Taking it removes it from the held requests, so either way a test starts with
        // none left over.
        if (RequestsTo("me/maze-event/m1/acknowledge") > 0) Take("me/maze-event/m1/acknowledge");
        // The fetch brings a fresh maze with 40 coins, so changes a test makes to the record
        // belong after Open.
        Answer("me/maze-event/m1", Reply(Maze(clock.now)));
        Step(30);
    }
    MazeTileViewModel* Tile(int x, int y) {
        // Tiles are stored row by row in a maze 3 wide: (2, 1) is index 2 + 3 = 5. An index
        // outside the list throws, and a tile of another type comes back as null.
        return dynamic_cast<MazeTileViewModel*>(maze->MazeTileViewModels().at(static_cast<size_t>(x + 3 * y)).Get());
    }
};

TEST_F(MazeScreen, TheFirstVisitAcknowledgesNothingLaterVisitsDo) {
    Engine::PlayerPrefs& prefs = world->GetPrefs();
    // Makes this the first visit whatever the preferences held before.
    prefs.DeleteKey(MazeViewModel::VisitedPreference);
    screen->PrepareToShow([this] { screen->OnMazeOpen(); });
    Step(20);
    EXPECT_EQ(RequestsTo("me/maze-event/m1/acknowledge"), 0) << "first visit";
    EXPECT_EQ(prefs.GetInt(MazeViewModel::VisitedPreference), 1);
    // Paths are matched whole, so the acknowledgement, whose path begins with this one, isn't
    // counted here.
    EXPECT_EQ(RequestsTo("me/maze-event/m1"), 1) << "the maze is fetched on every entry";
    Answer("me/maze-event/m1", Reply(Maze(clock.now)));
    Step(30);
    // Leaving acknowledges (the answer ignored); coming back acknowledges with the answer handled.
    screen->Close();
    Step(20);
    EXPECT_EQ(RequestsTo("me/maze-event/m1/acknowledge"), 1) << "on leaving";
    // Removed so that the count below can only come from the second visit.
    Take("me/maze-event/m1/acknowledge");
    screen->PrepareToShow([this] { screen->OnMazeOpen(); });
    Step(20);
    EXPECT_EQ(RequestsTo("me/maze-event/m1/acknowledge"), 1) << "a later visit";
    EXPECT_EQ(RequestsTo("me/maze-event/m1"), 1);
}

TEST_F(MazeScreen, TheTilesComeInAndTheBorderTilesAreMadeOncePerGrid) {
    Open();
    ASSERT_EQ(maze->MazeTileViewModels().size(), 6u);
    EXPECT_TRUE(screen->AreTilesInstantiated());
    EXPECT_TRUE(screen->IsMazeVisible());
    EXPECT_FALSE(screen->IsNavigationLocked());
    EXPECT_EQ(screen->Coins(), 40);
    // Border rows of ceil(315 / 90) = 4 tiles each, then one side tile per row.
    EXPECT_EQ(screen->BorderTileCount(), 2u * 4u + 2u);
    // Remembers the positions, not the tiles, so what is compared after the second fetch is where
    // the border stands.
    std::vector<Engine::Vec2> placed;
    for (const auto& tile : screen->BorderTiles()) placed.push_back(tile->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition());
    // Another fetch moves them where they were: no second set.
    maze->GetMaze();
    Answer("me/maze-event/m1", Reply(Maze(clock.now)));
    Step(10);
    // Has to be fatal, because the loop below indexes the border tiles by the old count.
    ASSERT_EQ(screen->BorderTileCount(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(screen->BorderTiles()[i]->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), placed[i]) << i;
    int borders = 0;
    // Counts in the grid itself, by the LayoutElement the border template adds. A second set left
    // among the children would show here even if the screen's own list held the right number.
    for (const auto* child : grid->Children()) borders += child->GetComponent<Engine::UI::LayoutElement>() ? 1 : 0;
    EXPECT_EQ(borders, static_cast<int>(placed.size()));
    // The strip: the incomplete reward first.
    ASSERT_EQ(screen->RewardsList().size(), 2u);
    // "b" has 1 of 5 pieces; "a" needs fewer but has its 3 of 3, and complete rewards go last.
    EXPECT_EQ(screen->RewardsList()[0]->Id, "b");
    EXPECT_EQ(screen->RewardsList()[1]->Id, "a");
}

TEST_F(MazeScreen, ASelectedTileHighlightsOnlyItsHiddenNeighbours) {
    Open();
    MazeTileViewModel* right = Tile(1, 0);
    ASSERT_NE(right, nullptr);
    // Tapping an explorable tile both selects it and opens its bubble.
    right->OnTap();
    EXPECT_EQ(screen->SelectedTileViewModel(), right);
    EXPECT_TRUE(right->IsBubbleActive());
    // (1,0)'s neighbours: (0,0) explored, (2,0) hidden, (0,1) explorable, (1,1) hidden.
    EXPECT_TRUE(Tile(2, 0)->IsHiddenAndAdjacentToSelected());
    // Odd rows sit half a cell to the right: (1, 0) is centred at 135, and below it (0, 1) at 90
    // and (1, 1) at 180 both touch it, while (2, 1) at 270 does not.
    EXPECT_TRUE(Tile(1, 1)->IsHiddenAndAdjacentToSelected());
    EXPECT_FALSE(Tile(0, 1)->IsHiddenAndAdjacentToSelected());
    EXPECT_FALSE(Tile(0, 0)->IsHiddenAndAdjacentToSelected());
    // A hidden tile only closes the bubble; the selection stays.
    Tile(2, 1)->OnTap();
    EXPECT_FALSE(right->IsBubbleActive());
    EXPECT_EQ(screen->SelectedTileViewModel(), right);
    // The highlight needs the open bubble as well as the selection: (1, 0) is still selected, yet
    // its neighbours go dark.
    EXPECT_FALSE(Tile(2, 0)->IsHiddenAndAdjacentToSelected());
}

TEST_F(MazeScreen, AConfirmExploresWhenTheCoinsReachTheCostElseAsksForMore) {
    Open();
    // Cost 5 with 5 coins: explored.
    (*maze->MazeEventDto()).Currency = 5;
    // 5 coins against a cost of 5: the comparison includes equality.
    Tile(1, 0)->OnTap();
    Tile(1, 0)->OnBubbleConfirm();
    EXPECT_EQ(RequestsTo("me/maze-event/m1/explore"), 1);
    // The flag reads true when an exploration may start, and turns false from the confirm until
    // the exploration is over.
    EXPECT_FALSE(maze->IsExploreActive()) << "an exploration in flight";
    EXPECT_FALSE(Tile(1, 0)->IsBubbleActive());
    Take("me/maze-event/m1/explore");
    // The request was taken without an answer, so nothing ends the exploration; the flag is set by
    // hand to let the next confirm through.
    maze->SetIsExploreActive(true);
    // Cost 0 with no coins: explored too.
    (*maze->MazeEventDto()).Currency = 0;
    Tile(0, 1)->OnTap();
    Tile(0, 1)->OnBubbleConfirm();
    // One again, not two, since the first request was taken out above.
    EXPECT_EQ(RequestsTo("me/maze-event/m1/explore"), 1);
    Take("me/maze-event/m1/explore");
    maze->SetIsExploreActive(true);
    // Cost 5 with 2 coins: nothing is sent, the shortage is told.
    (*maze->MazeEventDto()).Currency = 2;
    // Declared before the subscription, so it is destroyed after it; the handler writes to it by
    // reference.
    std::vector<EventNeedsInventoryEvent> needs;
    auto sub = DomainEvents::Subscribe<EventNeedsInventoryEvent>([&](const EventNeedsInventoryEvent& e) { needs.push_back(e); });
    Tile(1, 0)->OnTap();
    Tile(1, 0)->OnBubbleConfirm();
    EXPECT_EQ(RequestsTo("me/maze-event/m1/explore"), 0);
    // Fatal, since the checks below read the first entry.
    ASSERT_EQ(needs.size(), 1u);
    EXPECT_EQ(needs[0].Context, "MazeNeedsMoreCurrency");
    EXPECT_EQ(needs[0].CostKey, "Maze.Currency");
    EXPECT_EQ(needs[0].CostQuantity, 5);
    // The shortage is the part missing, 5 − 2 = 3, while CostQuantity stays the full price.
    EXPECT_EQ(needs[0].CostShortBy, 3);
    // While a reward purchase is shown a confirm is ignored.
    maze->SetIsPurchaseActive(true);
    (*maze->MazeEventDto()).Currency = 40;
    // 40 coins would be enough here, so the purchase flag is what stops the request.
    Tile(1, 0)->OnBubbleConfirm();
    EXPECT_EQ(RequestsTo("me/maze-event/m1/explore"), 0);
}

TEST_F(MazeScreen, TheCoinLabelShowsALossMovingDownAndAGainMovingUp) {
    Open();
    // The art holds the two text colours and is dereferenced in the loop, so the test stops here
    // without it.
    ASSERT_NE(screen->HeldMazeAssets(), nullptr);
    struct Case {
        int delta;
        const char* text;
        float rise;
    };
    for (const Case c : {Case{-5, "-5", -30.0f}, Case{12, "+12", 30.0f}}) {
        MazeCoinsDeltaEvent changed;
        changed.CoinsDelta = c.delta;
        // Raised directly, so the label is tested without an exploration; the maze's own coins
        // don't change.
        DomainEvents::Raise(changed);
        EXPECT_EQ(screen->CoinsDeltaText(), c.text);
        EXPECT_TRUE(label->ActiveSelf());
        const Engine::Color expected = c.delta < 0 ? screen->HeldMazeAssets()->CoinsLostTextColor()
                                                   : screen->HeldMazeAssets()->CoinsGainedTextColor();
        EXPECT_EQ(screen->CoinsDeltaColor(), expected);
        // 0.3 s into a 0.5 s move, so only the direction is checked, not how far the label has
        // come.
        Step(3, 0.1f);
        const float y = label->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y;
        EXPECT_TRUE(c.rise < 0 ? y < 0 : y > 0) << c.text << " at " << y;
        Step(10, 0.1f);
        EXPECT_FALSE(label->ActiveSelf()) << "hidden when done";
        EXPECT_EQ(screen->CoinsDelta(), 0);
        // Back at the start, or the gain that follows the loss would begin 30 below and could
        // still be under 0 when its direction is checked.
        EXPECT_EQ(label->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), (Engine::Vec2{0, 0}));
    }
}

TEST_F(MazeScreen, TheRewardCardsBarRunsFromTheOldFillToTheNew) {
    Open();
    // A card of its own, apart from those the strip makes from its template, because it needs a
    // bar with a tween to run.
    auto& object = world->CreateObject("Card");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& bar = world->CreateObject("Bar", &object);
    bar.AddComponent<Engine::UI::RectTransform>();
    auto& fill = bar.AddComponent<TweenScale>();
    fill.SetDuration(0.5f);
    auto& step = bar.AddComponent<SequenceableTween>();
    step._tween = &fill;
    auto& card = object.AddComponent<MazeRewardCellViewModel>();
    card._progressBarTween = &step;
    // The last exploration earned a piece: 3 / 10 runs to 4 / 10.
    auto earned = std::make_shared<GrantedLineItemAdjustmentDto>();
    // The same piece key as the card's unlock cost; that is how the card knows its last piece is
    // new and starts the bar one piece lower.
    earned->SetCommodityKey(std::string("Maze.B.Shard"));
    earned->SetQuantity(1);
    maze->MazeEventDto()->EarnedRewards = RecordModel::MakeList<Ptr<GrantedLineItemAdjustmentDto>>({earned});
    card.SetData(Engine::Value::BoxShared(Progress("b", "Maze.B.Shard", 10, 4)));
    Step();
    // While the bar runs the text shows the old count; it changes to 4 / 10 when the tween has
    // ended.
    EXPECT_EQ(card.CompletionText(), "3 / 10");
    EXPECT_TRUE(card.IsBarAnimating());
    // One second, twice the length of the tween.
    Step(10, 0.1f);
    EXPECT_EQ(card.CompletionText(), "4 / 10");
    EXPECT_FLOAT_EQ(card.CompletionRatio(), 0.4f);
    EXPECT_FALSE(card.IsCompleted());
    EXPECT_EQ(card.CompletionCostText(), "50");
    // Nothing earned and nothing owned: 0 / 10 at once; a price of 0 reads as done.
    maze->MazeEventDto()->EarnedRewards = nullptr;
    card.SetData(Engine::Value::BoxShared(Progress("b", "Maze.B.Shard", 10, 0, 0)));
    EXPECT_EQ(card.CompletionText(), "0 / 10");
    EXPECT_FLOAT_EQ(card.CompletionRatio(), 0.0f);
    EXPECT_TRUE(card.IsRewardTextCompleted());
    EXPECT_NE(card.CompletionCostText(), "0");
    // No pieces needed: complete, not a fill that is no number.
    card.SetData(Engine::Value::BoxShared(Progress("b", "Maze.B.Shard", 0, 0)));
    // The ratio would be 0 / 0 here, so completeness is decided before any division reaches the
    // bar.
    EXPECT_FLOAT_EQ(card.CompletionRatio(), 1.0f);
    EXPECT_TRUE(card.IsCompleted());
    // The card entered the service's map under its reward's id.
    EXPECT_EQ(maze->RewardCellViewModels().at("b").Get(), &card);
}

// Forced into landscape, the screen shows the busy popup while a first
// showing waits for the maze art; upright it shows none.
TEST_F(MazeScreen, InForcedLandscapeTheWaitForTheArtShowsTheBusyPopup) {
    // Keeps each operation the events carry. The shared pointers let its status be read after the
    // screen that began it is gone.
    std::vector<std::shared_ptr<Zidavo::Client::IndeterminateOperation>> busy;
    auto onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
        [&](const Zidavo::Client::IndeterminateOperationChangedEvent& e) { busy.push_back(e.Operation); });
    Open();
    EXPECT_TRUE(busy.empty()) << "upright: no popup";
    // A global setting, put back right after the call and before the checks, so that a failing one
    // can't leave later tests in landscape.
    ScreenManager::SetForceLandscape(true);
    // A second screen, because the first has been shown already and the popup belongs to a first
    // showing.
    auto& other = world->CreateObject("LandscapeMaze");
    auto& landscape = other.AddComponent<MazeViewModel>();
    landscape.PrepareToShow(nullptr);
    ScreenManager::SetForceLandscape(false);
    // Fatal, as the next lines read the first entry.
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0]->Text, "Loading...");
    EXPECT_EQ(busy[0]->CurrentStatus, Zidavo::Client::IndeterminateOperation::Status::Underway);
    // Destroyed before its wait has ended; the frames that follow let the removal take effect and
    // the operation be closed.
    other.Destroy();
    Step(2);
    EXPECT_EQ(busy.back()->CurrentStatus, Zidavo::Client::IndeterminateOperation::Status::Complete)
        << "a screen that goes mid-wait leaves no popup behind";
}

TEST_F(MazeScreen, TheSixDeveloperCommandsAreOffered) {
    std::vector<std::string> names;
    // The commands are listed before the maze is opened, and compared in order as well as by name.
    for (const auto& command : screen->Commands()) names.push_back(command.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ExploreMaze", "ShowHiddenMazeRewards", "ShowMazeCoords", "ExploreMazeTile",
                                               "MazeEnd", "MazeRewardsDebugs"}));
    Open();
    // Column, then row. Tile (2, 1) is hidden and has no explored neighbour, so a tap would not
    // explore it; the command sends the request regardless.
    ASSERT_TRUE(CommandRegistry::Instance().Execute("ExploreMazeTile 2 1"));
    EXPECT_EQ(RequestsTo("me/maze-event/m1/explore"), 1) << "no coin check";
    EXPECT_EQ(screen->SelectedTileViewModel(), Tile(2, 1));
    ASSERT_TRUE(CommandRegistry::Instance().Execute("MazeEnd"));
    // The command ends the maze in the manager itself, not just on the screen.
    EXPECT_FALSE(maze->IsMazeReady());
}

TEST_F(MazeScreen, EarnedStarsBurstAroundTheExploredTileAndComeBackToIt) {
    RegisterDooberTemplate(*world);
    // A fixed seed, so the burst scatters the same way on every run. TearDown knows nothing of
    // this service, so the test unregisters it at its end.
    CommonServiceFactory::Register<IRandom>(std::make_shared<EngineRandomImpl>(3u));
    auto& flightObject = world->CreateObject("Flight", &screen->GetGameObject());
    Engine::UI::RectTransform::Ensure(flightObject);
    auto& flight = flightObject.AddComponent<DooberSequenceable>();
    flight._dooberTemplate = "Doober";
    // Wired before Open, as BuildScreen leaves the screen without a flight.
    screen->_rewardFlight = &flight;
    Open();
    // The free cell that holds 10 stars, so no coin check stands in the way.
    MazeTileViewModel* stars = Tile(0, 1);
    stars->OnTap();
    stars->OnBubbleConfirm();
    // The answer: the cell explored, 10 stars earned.
    auto changed = std::make_shared<MazeEventDto>(*maze->MazeEventDto());
    // The copied record still points at the manager's map, so it gets one of its own; writing
    // through the old pointer would explore the cell before the answer arrives. Only the changed
    // cell is listed, with null for explored.
    changed->Map = std::make_shared<RecordModel::MapOf<std::string, Ptr<UserMazeCellDto>>>();
    (*changed->Map)["0,1"] = nullptr;
    auto earned = std::make_shared<GrantedLineItemAdjustmentDto>();
    earned->SetCommodityKey(std::string("Stars"));
    earned->SetQuantity(10);
    changed->EarnedRewards = RecordModel::MakeList<Ptr<GrantedLineItemAdjustmentDto>>({earned});
    Answer("me/maze-event/m1/explore", Reply(changed));
    Step(30, 0.1f);  // the sprites wait ends, the flight starts
    EXPECT_EQ(screen->AnimatedCommodityKey(), "Stars");
    EXPECT_EQ(screen->NumberOfEarnedRewards(), 10);
    EXPECT_TRUE(flight.ShouldTweenAlpha());
    EXPECT_TRUE(flight.ShouldUseLargeRadius());
    Engine::GameObject& tile = stars->GetGameObject();
    // The tile's world position converted to the space of its hierarchy's root, the space in which
    // the flight states its destination.
    const Engine::Vec2 home = HierarchyRoot(tile).GetTransform().InverseTransformPoint(tile.GetTransform().Position());
    EXPECT_EQ(flight.Destination(), home) << "back to the tile, not to a counter";
    EXPECT_FALSE(stars->ShouldShowReward() || stars->ShouldShowSingleReward()) << "the tile's reward is what flies";
    // Waits for the landing without assuming how long the flight takes, but for 100 frames, or 10
    // s, at most, so a flight that never lands fails the check below instead of hanging the test.
    for (int i = 0; i < 100 && !maze->IsExploreActive(); ++i) Step(1, 0.1f);
    EXPECT_TRUE(maze->IsExploreActive()) << "the landing ends the exploration";
    EXPECT_FALSE(screen->IsGainedRewardAnimationPlaying());
    CommonServiceFactory::Unregister<IRandom>();
}

}  // namespace MazeScreenTests
