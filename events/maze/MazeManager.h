#pragma once
// MazeManager: the maze event's service. Once the downloadable content is
// ready (and again after each sign-in) it asks for the maze list, takes the
// first entry shown in the main menu and fetches that maze; a running maze is
// parsed into tiles (the server sends explored cells as bare keys), launched
// (`MazeReadyEvent`) and counted down to its end (`MazeEndedEvent`). It sends
// explorations, reward unlocks and coin acknowledgements, grants the earned
// rewards locally, loads the three art holders and caches reward sprites.
//
//   auto* maze = FindService<MazeManager>();
//   if (maze && maze->IsMazeReady()) maze->ExploreMaze(2, 1, false, false);
//
// Tiles: `MazeTiles` and `MazeTileViewModels` are sized to columns × rows when
// a maze is parsed and set by index (x + y × columns); a key that does not
// parse or falls outside is logged and skipped, and a second binding of an
// index replaces the first. [dc:maze-tiles-by-index]
//
// Every request's callback `(Error, response)` is called once, after the
// service handled the reply; a reply to a request sent before the latest
// sign-in is dropped (the callback then gets an error). No request leaves
// with an empty maze or reward id. [dc:maze-no-blank-ids]
//
// Announces "MazeTimeLeftUpdate" once per countdown step. A registered
// singleton behind the feature "Maze"; it installs the store's, the
// consequence screen's and the awards menu's maze ports. Main thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeEvents.h"
#include "events/maze/MazeViews.h"
#include "events/maze/TileData.h"
#include "records/events/MazeRecords.h"
#include "records/events/MazeUtility.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Common {
class Error;
}
namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class PortsRegistration;

class MazeManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(MazeManager, PropertyNotifyingComponent)
public:
    using CellMap = Duvevoze::Zidavo::Common::Maze::MazeUtility::CellMap;
    using MazeEventRecord = Duvevoze::Zidavo::Common::Maze::MazeEventDto;
    using MazeEventPtr = std::shared_ptr<MazeEventRecord>;
    using MazeReply = Duvevoze::Zidavo::Common::Maze::MazeEventResponse;
    using AcknowledgeReply = Duvevoze::Zidavo::Common::Maze::MazeAcknowledgeResponse;
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;
    // A request's answer: an error, or the reply's data.
    template <class T>
    using Answer = std::function<void(const ErrorPtr&, const std::shared_ptr<T>&)>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using Sprites = std::vector<Engine::Value>;
    using TileViewRef = Engine::Ref<IMazeTileView>;

    static constexpr const char* FeatureName = "Maze";
    static constexpr const char* LastMazePositionKey = "LastMazePosition";
    static constexpr const char* CoinStoreVariable = "MazeCoinStoreEntryPointEnabled";
    static constexpr const char* MazeCurrencyKey = "Maze.Currency";
    static constexpr const char* TimeLeftProperty = "MazeTimeLeftUpdate";
    static constexpr const char* OpenLinkPath = "/maze/open";
    // Transparent white: what the maze screens show while their art is not loaded.
    static constexpr Engine::Color EmptyColor{1, 1, 1, 0};

    // The most columns a maze may have; a tile's id is x + y × this.
    static constexpr int _maxMazeColumns = 1000;

    static void Describe(Engine::ClassBuilder<MazeManager>& c);
    // Where the requests go (the network service by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the service may ask the server (services up and the player ready; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);

    // ---- state ----
    const MazeEventPtr& MazeEventDto() const { return _mazeEventDto; }
    const std::string& MazeId() const { return _mazeId; }
    const std::vector<TileData>& MazeTiles() const { return _mazeTiles; }
    const std::vector<TileViewRef>& MazeTileViewModels() const { return _mazeTileViewModels; }
    // A tile view model takes its place at its tile's index; false (logged)
    // outside the grid. A second binding of the index replaces the first.
    bool BindTileViewModel(Engine::Vec2 coord, TileViewRef tile);
    std::map<std::string, Engine::Ref<KivoGUI::ViewModel>>& RewardCellViewModels() { return _rewardCellViewModels; }
    const std::vector<std::string>& ModifiedTilesKeys() const { return _modifiedTilesKeys; }
    int MazeNbrOfColumns() const { return _mazeNbrOfColumns; }
    int MazeNbrOfRows() const { return _mazeNbrOfRows; }
    bool IsMazeReady() const { return _isMazeReady; }
    bool IsMazeCurrencyLoaded() const { return _isMazeCurrencyLoaded; }
    const std::string& CurrentMazeTimeLeft() const { return _currentMazeTimeLeft; }
    const std::string& MazeSceneTimeLeft() const { return _mazeSceneTimeLeft; }
    // Every tile pulses until the first cell beyond the start's neighbours is explored.
    bool IsPulsing() const { return _pulse; }

    bool IsExploreActive() const { return _isExploreActive; }
    // Also copied to the maze screen's selected tile, when there is one.
    void SetIsExploreActive(bool active);
    bool IsPurchaseActive() const { return _isPurchaseActive; }
    void SetIsPurchaseActive(bool active) { _isPurchaseActive = active; }
    bool IsPrizeBox() const { return _isPrizeBox; }
    void SetIsPrizeBox(bool prizeBox) { _isPrizeBox = prizeBox; }
    bool HasDelayedRewardAnimation() const { return _hasDelayedRewardAnimation; }
    void SetHasDelayedRewardAnimation(bool delayed) { _hasDelayedRewardAnimation = delayed; }
    const TileViewRef& ExploredTile() const { return _exploredTile; }
    void SetExploredTile(TileViewRef tile) { _exploredTile = std::move(tile); }
    bool IsRewardsDebugCheatActive() const { return _isRewardsDebugCheatActive; }
    void SetIsRewardsDebugCheatActive(bool active) { _isRewardsDebugCheatActive = active; }

    int CoinsEarned() const { return _coinsEarned; }
    // A different value raises MazeCoinsEarnedEvent.
    void SetCoinsEarned(int coins);
    // The record's coins less those earned and not yet acknowledged; 0 without a record.
    int CoinsToDisplay() const;
    bool IsCoinStoreActive() const { return _coinStoreSwitch && _isMazeReady; }
    // The remote switch of the coin store (true until the experiments say otherwise).
    bool CoinStoreSwitch() const { return _coinStoreSwitch; }

    // Periods on the approximate server time, strict; false without a record.
    bool IsInNormalPeriod() const;
    bool IsInWarningPeriod() const;
    bool IsCountdownSale() const { return IsInWarningPeriod(); }

    // The starting tile's position in the grid; none without its tile view model.
    std::optional<Engine::Vec2> StartPosition() const;
    // The preference "LastMazePosition" when it holds a key, else the starting cell.
    Engine::Vec2 LastPosition() const;
    void SetLastPosition(Engine::Vec2 coordinates);

    // ---- operations ----
    // Refetches the maze (the screen, whenever it opens).
    void GetMaze(Answer<MazeReply> done = {});
    // Explores a cell; the screen clears IsExploreActive before.
    void ExploreMaze(int x, int y, bool isPrizeBox, bool isHidden, Answer<MazeReply> done = {});
    // Unlocks a reward.
    void GetMazeReward(const std::string& rewardId, Answer<MazeReply> done = {});
    // Acknowledges the coins earned since the last visit; the reply is handled
    // (CoinsEarned, the General dialog) only when asked to.
    void AcknowledgeCoins(bool shouldHandleResponse, Answer<AcknowledgeReply> done = {});
    // Ends the maze: MazeEndedEvent, not ready, the countdown stopped.
    void EndMaze();

    // The sprites of a reward (a shard key as its item's); the callback is
    // called once with them, or not at all for a key that has none.
    void RetrieveMazeRewardSprites(const MazeAssetsManager* mazeAssets, const std::string& key,
                                   std::function<void(const Sprites&)> callback);
    const std::map<std::string, Sprites>& RewardSpriteCache() const { return _rewardSprites; }

    // ---- art holders ----
    // Each load is answered once: with the holder, or with none when it could
    // not be loaded [dc:maze-failed-holder-answers]. Pair each holder received
    // with its release, which clears the caller's reference.
    static void GetMazeAssets(std::function<void(Engine::Ref<MazeAssetsManager>)> handler);
    static void GetMazePervasiveAssets(std::function<void(Engine::Ref<MazePervasiveAssetsManager>)> handler);
    static void GetMazeStoreAssets(std::function<void(Engine::Ref<MazeStoreAssetsManager>)> handler);
    static void ReleaseMazeAssets(Engine::Ref<MazeAssetsManager>& holder);
    static void ReleaseMazePervasiveAssets(Engine::Ref<MazePervasiveAssetsManager>& holder);
    static void ReleaseMazeStoreAssets(Engine::Ref<MazeStoreAssetsManager>& holder);

    // ---- commodity keys ----
    static bool IsShardKey(std::string_view key);
    static std::string GetRegularVanityKeyFromShardKey(std::string_view key);
    static bool IsScratcherCommodityKey(std::string_view key);
    static bool IsVanityItemKey(std::string_view key);

    // ---- grid helpers ----
    // Keys are parsed as MazeUtility::GetCoordinatesFromKey does, and fail as
    // it does: a malformed key never yields a cell.
    static Engine::Vec2 KeyToVector(std::string_view key);
    static int KeyToIndex(std::string_view key, int nbrOfColumns);
    // Each number in its shortest decimal form, whole numbers without a fraction.
    static std::string VectorToKey(Engine::Vec2 coordinates);
    static int VectorToIndex(Engine::Vec2 coordinates, int nbrOfColumns);
    static Engine::Vec2 IndexToVector(int index, int nbrOfColumns);
    // The largest column among the map's keys, plus one (0 + 1 for an empty map).
    static int GetNumberOfColumns(const CellMap& map);

    // The first steps, for tests that drive the service by hand.
    void InitializeMaze();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine RemoteVariableRoutine();
    Engine::Routine CountdownRoutine();
    void HandleMazeList(const ErrorPtr& error, const std::shared_ptr<Duvevoze::Zidavo::Common::Maze::MazeEventDetailsResponse>& list);
    void HandleFirstMaze(const ErrorPtr& error, const std::shared_ptr<MazeReply>& reply);
    bool ParseMaze();
    void LaunchMaze();
    // False once there is nothing left to count (no record, or the maze ended).
    bool CountdownStep();
    void HandleExplore(int x, int y, bool isHidden, const std::shared_ptr<MazeReply>& reply);
    void GrantReward(const Duvevoze::Common::GrantedLineItemAdjustmentDto& reward, const MazeEventPtr& before);
    void MergeReply(const MazeEventPtr& reply);
    void RefreshInventory();
    void FillRewardSpriteCache();
    void LoadMazeCurrency();
    // True when the reply belongs to the current sign-in.
    bool IsCurrentSession(int session) const { return session == _session; }

    MazeEventPtr _mazeEventDto;
    std::string _currentMazeTimeLeft;
    std::string _mazeSceneTimeLeft;
    bool _coinStoreSwitch = false;
    std::vector<TileData> _mazeTiles;
    std::vector<TileViewRef> _mazeTileViewModels;
    Engine::RoutineHandle _countdown;
    std::map<std::string, Sprites> _rewardSprites;
    std::vector<std::string> _modifiedTilesKeys;
    bool _pulse = false;
    bool _isMazeCurrencyLoaded = false;
    TileViewRef _exploredTile;
    bool _hasDelayedRewardAnimation = false;
    bool _isPrizeBox = false;
    bool _isExploreActive = false;
    bool _isPurchaseActive = false;
    int _coinsEarned = 0;
    int _mazeNbrOfColumns = 0;
    int _mazeNbrOfRows = 0;
    bool _isMazeReady = false;
    std::map<std::string, Engine::Ref<KivoGUI::ViewModel>> _rewardCellViewModels;
    std::string _mazeId;
    bool _isRewardsDebugCheatActive = false;

    int _session = 0;
    bool _listInFlight = false;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
    std::shared_ptr<PortsRegistration> _ports;
};

}  // namespace Zidavo::Client
