/*
 * Runs the maze's life on the client: finds the maze on offer, lays out its grid, counts down to
 * its end and announces start and end by domain events. Control passes from InitializeMaze, called
 * once downloadable content is ready or a player signs in, through the list reply and the single
 * maze's reply to ParseMaze and LaunchMaze. These steps share the record _mazeEventDto, the ready
 * flag and a session number by which replies to an earlier sign-in are dropped. Periods, coins and
 * the countdown are worked out from that record, and their methods have an answer for when there
 * is none.
 */
#include "events/maze/MazeManager.h"

#include <cmath>

#include "analytics/FeatureActivation.h"
#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "events/maze/MazePorts.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "gameplay/ports/ServerClock.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::Maze::MazeCellStatus;
using Duvevoze::Zidavo::Common::Maze::MazeEventDetailsResponse;
using Duvevoze::Zidavo::Common::Maze::MazeUtility;
using Duvevoze::Zidavo::Common::Maze::UserMazeCellDto;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// One road serves the static setters and the requests sent below. It is made on first use, so a
// queue or a test can be set before a manager exists.
Competition::ManagerRoad& MazeRoad() {
    static Competition::ManagerRoad road;
    return road;
}

void MazeLog(LogLevel level, const std::string& line) { Competition::Log(level, "MazeManager", line); }

void MazeStartWarning(const std::string& reason) {
    MazeLog(LogLevel::Warn, "Maze feature cannot start properly : " + reason + ".");
}

// The error the caller of a dropped or unsent request is answered with.
std::shared_ptr<const Duvevoze::Common::Error> MazeRequestError(const std::string& message) {
    auto error = std::make_shared<Duvevoze::Common::Error>();
    error->Message = message;
    return error;
}

template <class T>
void MazeAnswer(const MazeManager::Answer<T>& done, const MazeManager::ErrorPtr& error, const std::shared_ptr<T>& data) {
    // An empty done means the caller wants no answer.
    if (done) done(error, data);
}

Engine::PlayerPrefs* MazePrefs() {
    Engine::World* world = Engine::World::Current();
    // Null when there is no current world; positions are then neither read nor stored.
    return world ? &world->GetPrefs() : nullptr;
}

}  // namespace

void MazeManager::Describe(Engine::ClassBuilder<MazeManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("IsMazeReady", &MazeManager::IsMazeReady)
        .Property("IsExploreActive", &MazeManager::IsExploreActive)
        .Property("CoinsToDisplay", &MazeManager::CoinsToDisplay)
        .Property("CurrentMazeTimeLeft", &MazeManager::CurrentMazeTimeLeft)
        .Property("MazeSceneTimeLeft", &MazeManager::MazeSceneTimeLeft);
}

void MazeManager::SetRequestQueue(RequestQueue queue) { MazeRoad().SetRequestQueue(std::move(queue)); }
void MazeManager::SetReadyToPlayTest(std::function<bool()> test) { MazeRoad().SetReadyToPlayTest(std::move(test)); }
void MazeManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    MazeRoad().Queue(std::move(request));
}

// ---- life cycle ----

void MazeManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<MazeManager>(*this);
    _isMazeReady = false;
    _ports = InstallMazePorts(*this);
    StartRoutine(RemoteVariableRoutine());
}

void MazeManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    const Engine::Ref<MazeManager> self(this);
    auto* content = FindService<DownloadableContentManager>();
    // Content may have become ready before this frame, in which case its event has already been
    // missed, so the state is asked first and the event is only the fallback.
    if (content && content->IsContentReady()) {
        InitializeMaze();
    } else {
        _handlers.push_back(DomainEvents::Subscribe<DownloadableContentReadyEvent>([self](const auto&) {
            if (self) self->InitializeMaze();
        }));
    }
    // "game://game/maze/open": the maze screen, once the maze runs.
    _handlers.push_back(DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        // The host must match exactly, the path in any letter case. Links meant for other places
        // end silently; a maze link with no maze running is logged.
        if (!self || link.Host != "game" || !DeepLinkRequestedEvent::EqualsIgnoringCase(link.AbsolutePath, OpenLinkPath))
            return;
        if (!self->IsMazeReady()) return MazeLog(LogLevel::Info, "Maze link ignored: no maze is running");
        // The Ref may be empty by the time the preparation is done; the cast then gives null and
        // nothing opens.
        const Engine::Ref<KivoGUI::ViewModel> screen(MazeScreenViewModel());
        if (auto* maze = dynamic_cast<IMazeScreen*>(screen.Get()))
            maze->PrepareToShow([screen] {
                if (auto* shown = dynamic_cast<IMazeScreen*>(screen.Get())) shown->OnMazeOpen();
            });
    }));
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (!self) return;
        // Replies to what the previous player asked are dropped from here on. [dc:maze-replies-of-earlier-sign-in]
        ++self->_session;
        // Cleared by hand because the outstanding reply, now of an old session, returns before
        // clearing it. Left set, it would make InitializeMaze below return at once, as would the
        // ready flag that EndMaze lowers.
        self->_listInFlight = false;
        self->EndMaze();
        self->InitializeMaze();
    }));
}

void MazeManager::OnTeardown() {
    // Handlers go first, so no event can start a request or end the maze while the ports and the
    // registration are taken down.
    _handlers.clear();
    _ports.reset();
    CommonServiceFactory::Unregister<MazeManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

// The coin store's switch waits for the experiments and the features; a run
// without experiments takes the default at once, so nothing waits for ever.
// [dc:maze-coin-switch-without-experiments]
Engine::Routine MazeManager::RemoteVariableRoutine() {
    auto& ports = Talvion::ExperimentSwitchPorts::Current();
    if (ports.DefineVariable) ports.DefineVariable(CoinStoreVariable, true);
    // Anything but a boolean leaves the coin store on. With no VariableValue port, for example,
    // value is an empty AnyValue, is_boolean() is false and the switch becomes true.
    const auto readSwitch = [this] {
        const auto& current = Talvion::ExperimentSwitchPorts::Current();
        const Talvion::AnyValue value = current.VariableValue ? current.VariableValue(CoinStoreVariable) : Talvion::AnyValue();
        _coinStoreSwitch = value.is_boolean() ? value.get<bool>() : true;
    };
    // Waiting makes sense only when experiments run and there is a port to tell that their
    // variables have loaded.
    const bool active = ports.ExperimentsActive && ports.ExperimentsActive() && ports.AreVariablesLoaded;
    if (!active) {
        readSwitch();
        co_return;
    }
    // The ports are looked up afresh at each poll, and a missing one counts as finished, so a port
    // removed during the wait does not hold up the routine.
    co_await Engine::WaitUntil([] {
        const auto& p = Talvion::ExperimentSwitchPorts::Current();
        return (!p.AreVariablesLoaded || p.AreVariablesLoaded()) && (!p.FeaturesRefreshed || p.FeaturesRefreshed());
    });
    co_await Engine::WaitFrame();
    readSwitch();
    if (ports.AddVariablesLoadedListener) {
        const Engine::Ref<MazeManager> self(this);
        // Variables can load again after this routine has ended, so the listener reads the switch
        // itself. It holds a Ref, not the routine's this, because it may outlive the manager.
        ports.AddVariablesLoadedListener([self] {
            if (!self) return;
            const auto& current = Talvion::ExperimentSwitchPorts::Current();
            const Talvion::AnyValue value =
                current.VariableValue ? current.VariableValue(CoinStoreVariable) : Talvion::AnyValue();
            self->_coinStoreSwitch = value.is_boolean() ? value.get<bool>() : true;
        });
    }
}

// ---- start ----

void MazeManager::InitializeMaze() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // The first frame, the content event and a sign-in can each call this, in varying order. While
    // a maze runs or a list request is unanswered the call does nothing, so the callers need not
    // know of one another.
    if (!factory || _isMazeReady || _listInFlight) return;
    _listInFlight = true;
    const Engine::Ref<MazeManager> self(this);
    const int session = _session;
    MazeRoad().Queue(factory->GetMazes([self, session](const ErrorPtr& error, const auto& reply) {
        // The session is tested before the flag is cleared: a late reply from an earlier sign-in
        // must not clear the flag of the request now under way.
        if (!self || !self->IsCurrentSession(session)) return;
        // Cleared on failure too, so that a later call can ask again; no retry is started here.
        self->_listInFlight = false;
        // A request can fail in three ways, tested in this order: the call itself, a missing
        // reply, and an error carried inside the reply.
        if (error) return MazeStartWarning(Competition::ErrorText(error));
        if (!reply) return MazeStartWarning("null MazeEventDetailsResponse received");
        if (reply->Error) return MazeStartWarning(Competition::ErrorText(reply->Error));
        self->HandleMazeList(nullptr, reply->Data);
    }));
}

// Looks at the first maze of the list and ignores the rest. An empty list is an ordinary state and
// ends without a warning.
void MazeManager::HandleMazeList(const ErrorPtr&, const std::shared_ptr<MazeEventDetailsResponse>& list) {
    if (!list) return MazeStartWarning("null data in MazeEventDetailsResponse");
    if (!list->MazeEvents || list->MazeEvents->empty()) return;
    const auto& first = list->MazeEvents->front();
    if (!first || !first->ShowMainMenuEntry) {
        MazeLog(LogLevel::Info,
                "Maze entry is not shown in the main menu because it is disabled in the MazeEventDetailsResponse");
        return;
    }
    if (_isMazeReady) return;
    const std::string id = first->Id.value_or("");
    if (id.empty()) return MazeStartWarning("a maze without an id");  // [dc:maze-no-blank-ids]
    // Kept beyond this request: GetMaze uses the same id to fetch the maze again.
    _mazeId = id;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<MazeManager> self(this);
    const int session = _session;
    MazeRoad().Queue(factory->GetMaze(_mazeId, [self, session](const ErrorPtr& error, const auto& reply) {
        if (!self || !self->IsCurrentSession(session)) return;
        if (error) return MazeStartWarning(Competition::ErrorText(error));
        if (!reply) return MazeStartWarning("null MazeEventResponse received");
        if (reply->Error) return MazeStartWarning(Competition::ErrorText(reply->Error));
        self->HandleFirstMaze(nullptr, reply->Data);
    }));
}

void MazeManager::HandleFirstMaze(const ErrorPtr&, const std::shared_ptr<MazeReply>& reply) {
    // The list flag is already clear while the single maze is being fetched, so two such fetches
    // can overlap. The first to launch wins; the other must not rebuild the tiles beneath it.
    if (_isMazeReady) return;
    if (!reply) return MazeStartWarning("null data in MazeEventResponse");
    if (!reply->MazeEvent) return;
    const MazeEventPtr record = reply->MazeEvent;
    // The server sends explored cells as bare keys.
    if (record->Map)
        for (auto& [key, cell] : *record->Map)
            if (!cell) {
                // Done before ParseMaze, which hands these cells to the tiles; a key left without
                // a cell would look there like a tile missing from the map.
                cell = RecordModel::Make<UserMazeCellDto>();
                cell->Status = MazeCellStatus::Explored;
            }
    _mazeEventDto = record;
    // The end itself is outside the maze: a record whose EndDate equals the present server time is
    // not launched.
    if (!(ApproximateServerTime() < record->EndDate)) return;
    // The grid must stand before LaunchMaze raises the ready event, and a map with no usable cell
    // stops the start here.
    if (!ParseMaze()) return;
    FillRewardSpriteCache();
    LaunchMaze();
    LoadMazeCurrency();
}

// Sizes the tile lists to the map's rectangle and sets each tile by its index.
// [dc:maze-tiles-by-index]
bool MazeManager::ParseMaze() {
    _mazeTiles.clear();
    _mazeTileViewModels.clear();
    _mazeNbrOfColumns = _mazeNbrOfRows = 0;
    if (!_mazeEventDto || !_mazeEventDto->Map || _mazeEventDto->Map->empty()) {
        MazeStartWarning("a maze without cells");
        return false;
    }
    const CellMap& map = *_mazeEventDto->Map;
    int columns = 0, rows = 0;
    // The first pass only finds the size. Cells at (0,0) and (2,1) give 3 columns and 2 rows.
    // Unreadable keys, negative coordinates and columns from _maxMazeColumns on do not stretch the
    // grid; the second pass logs them.
    for (const auto& [key, cell] : map) {
        try {
            const auto [x, y] = MazeUtility::GetCoordinatesFromKey(key);
            if (x < 0 || y < 0 || x >= _maxMazeColumns) continue;
            columns = std::max(columns, x + 1);
            rows = std::max(rows, y + 1);
        } catch (const std::exception&) {
        }
    }
    if (columns == 0) {
        MazeStartWarning("no cell key of the map is valid");
        return false;
    }
    _mazeNbrOfColumns = columns;
    _mazeNbrOfRows = rows;
    int startNeighbours = 0;
    try {
        // A starting key that cannot be read may throw here. Only the pulse depends on this count,
        // so the parse logs it and goes on.
        for (const auto& neighbour : MazeUtility::GetAdjacentCoordinateKeys(map, _mazeEventDto->StartingCellKey.value_or(""))) {
            (void)neighbour;
            ++startNeighbours;
        }
    } catch (const std::exception& e) {
        MazeLog(LogLevel::Warn, e.what());
    }
    int explorable = 0;
    for (const auto& [key, cell] : map)
        if (cell && cell->Status == MazeCellStatus::Explorable) ++explorable;
    // The tiles pulse while the explorable cells are as many as the neighbours of the start. Two
    // neighbours and two explorable cells give true; a third explorable cell gives false. Only the
    // numbers are compared, not which cells they are.
    _pulse = startNeighbours == explorable;
    // A cell missing from the map stays an empty hidden tile.
    _mazeTiles.assign(static_cast<size_t>(columns * rows), TileData({0, 0}, nullptr, false));
    // Coordinates come from the index, so a tile that no cell fills still knows its place.
    for (int i = 0; i < columns * rows; ++i) _mazeTiles[static_cast<size_t>(i)].Coord = IndexToVector(i, columns);
    // Uses the same indices as _mazeTiles; the Refs stay empty until BindTileViewModel fills them.
    _mazeTileViewModels.assign(_mazeTiles.size(), TileViewRef());
    for (const auto& [key, cell] : map) {
        try {
            const auto [x, y] = MazeUtility::GetCoordinatesFromKey(key);
            if (x < 0 || y < 0 || x >= columns || y >= rows) {
                MazeLog(LogLevel::Warn, "Maze cell outside the grid skipped - " + key);
                continue;
            }
            // Tiles lie row by row: with 3 columns, the cell at (2,1) goes to 2 + 1 * 3 = 5, the
            // last of 6.
            _mazeTiles[static_cast<size_t>(x + y * columns)] =
                TileData({static_cast<float>(x), static_cast<float>(y)}, cell, _pulse);
        } catch (const std::exception& e) {
            MazeLog(LogLevel::Warn, std::string(e.what()) + " (skipped)");
        }
    }
    return true;
}

void MazeManager::LaunchMaze() {
    // An earlier countdown is stopped first, so that two never step the same maze.
    if (_countdown.IsRunning()) StopRoutine(_countdown);
    _countdown = StartRoutine(CountdownRoutine());
    // Raised before the event, so a listener that asks IsMazeReady in its handler gets true.
    _isMazeReady = true;
    DomainEvents::Raise(MazeReadyEvent{});
}

bool MazeManager::BindTileViewModel(Engine::Vec2 coord, TileViewRef tile) {
    const int x = static_cast<int>(coord.x), y = static_cast<int>(coord.y);
    // The column needs its own test, since a wrong one can still give a valid index: with 3
    // columns, (3,0) gives 3, which belongs to (0,1). The size test covers a view list that does
    // not match the grid.
    if (x < 0 || y < 0 || x >= _mazeNbrOfColumns || y >= _mazeNbrOfRows ||
        static_cast<size_t>(x + y * _mazeNbrOfColumns) >= _mazeTileViewModels.size()) {
        MazeLog(LogLevel::Warn, "Maze tile outside the grid not bound - " + VectorToKey(coord));
        return false;
    }
    _mazeTileViewModels[static_cast<size_t>(x + y * _mazeNbrOfColumns)] = std::move(tile);
    return true;
}

// ---- countdown ----

Engine::Routine MazeManager::CountdownRoutine() {
    while (CountdownStep()) co_await Engine::WaitSeconds(1.0);
}

// Does one tick and returns whether another should follow. The texts are recomputed from server
// time at each tick, so a late or skipped tick does not make the countdown drift.
bool MazeManager::CountdownStep() {
    if (!_mazeEventDto) return false;
    const Duvevoze::Common::TimeSpan remaining = _mazeEventDto->EndDate - ApproximateServerTime();
    const auto seconds = remaining.TotalSeconds();
    // The day form is used from one full day on. With the default texts, 25 hours, 1 minute and 5
    // seconds left read "1d 1h 1m 5s", and an hour less reads "1h 1m 5s".
    if (remaining.Days() > 0) {
        _mazeSceneTimeLeft = Competition::Filled("MazeTimerExpiresInDays", "{0}d {1}h {2}m {3}s",
                                                 {std::to_string(remaining.Days()), std::to_string(remaining.Hours()),
                                                  std::to_string(remaining.Minutes()), std::to_string(remaining.Seconds())});
    } else if (seconds > 0) {
        _mazeSceneTimeLeft = Competition::Filled(
            "MazeTimerExpiresInHours", "{0}h {1}m {2}s",
            {std::to_string(remaining.Hours()), std::to_string(remaining.Minutes()), std::to_string(remaining.Seconds())});
    }
    // Exactly zero seconds matches neither the branches above nor this one: the previous text
    // stands and the next tick ends the maze.
    if (seconds < 0) {
        _currentMazeTimeLeft = Competition::Localized("GameCellTimeRemainingPast", "Ended",
                                                      "Shown as the time remaining on main menu game cells when the end time has passed");
        // The maze ends before the property is raised, so listeners to the time left already find
        // it not ready.
        EndMaze();
        RaisePropertyChanged(TimeLeftProperty);
        return false;
    }
    _currentMazeTimeLeft = _mazeSceneTimeLeft;
    RaisePropertyChanged(TimeLeftProperty);
    return true;
}

void MazeManager::EndMaze() {
    // Only a maze that ran ends: a sign-in before any maze, or a second end,
    // announces nothing. [dc:maze-end-once]
    const bool wasReady = _isMazeReady;
    // Lowered before the event, so listeners see a maze that is over. The record and the tiles are
    // kept; ParseMaze clears the tiles at the next start.
    _isMazeReady = false;
    if (_countdown.IsRunning()) StopRoutine(_countdown);
    _countdown = {};
    if (wasReady) DomainEvents::Raise(MazeEndedEvent{});
}

// ---- state ----

void MazeManager::SetIsExploreActive(bool active) {
    _isExploreActive = active;
    // The flag is also passed to the selected tile, if the screen exists and has one; other tiles
    // are not told.
    if (auto* screen = MazeScreenView())
        if (auto* tile = screen->SelectedTile()) tile->SetIsExploreActive(active);
}

void MazeManager::SetCoinsEarned(int coins) {
    // Setting the same amount again raises no event. The new amount is stored before the event, so
    // a listener reading CoinsToDisplay gets the matching figure.
    if (coins == _coinsEarned) return;
    _coinsEarned = coins;
    MazeCoinsEarnedEvent e;
    e.CoinsEarned = coins;
    DomainEvents::Raise(e);
}

// Holds the earned coins back from the balance: a Currency of 50 with 8 earned shows 42, and shows
// 50 once the earned amount is set to 0.
int MazeManager::CoinsToDisplay() const { return _mazeEventDto ? _mazeEventDto->Currency - _coinsEarned : 0; }

bool MazeManager::IsInNormalPeriod() const {
    if (!_mazeEventDto) return false;
    const auto now = ApproximateServerTime();
    // Both ends are excluded, so at the very moment of StartDate or EndDate the answer is false.
    return _mazeEventDto->StartDate < now && now < _mazeEventDto->EndDate;
}

bool MazeManager::IsInWarningPeriod() const {
    // IsInNormalPeriod goes first because it also rules out a null record, which the second half
    // dereferences. The warning thus stops at the maze's end.
    return IsInNormalPeriod() && ApproximateServerTime() > _mazeEventDto->WarningDate;
}

std::optional<Engine::Vec2> MazeManager::StartPosition() const {
    if (!_mazeEventDto || _mazeNbrOfColumns == 0) return std::nullopt;
    try {
        const auto [x, y] = MazeUtility::GetCoordinatesFromKey(_mazeEventDto->StartingCellKey.value_or(""));
        const int index = x + y * _mazeNbrOfColumns;
        // No row test is needed, because a row past the end pushes the index beyond the list.
        if (x < 0 || y < 0 || x >= _mazeNbrOfColumns || index >= static_cast<int>(_mazeTileViewModels.size())) return std::nullopt;
        // This is the position of the tile's view, not its grid coordinate, so there is none until
        // the start tile has been bound.
        if (const auto& tile = _mazeTileViewModels[static_cast<size_t>(index)]) return tile->LocalPosition();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Engine::Vec2 MazeManager::LastPosition() const {
    auto* prefs = MazePrefs();
    // Three sources are tried in turn: the stored key, the maze's starting cell and (0,0). A key
    // that KeyToVector cannot read throws and moves on to the next, so a caller always gets a
    // position.
    if (prefs && prefs->HasKey(LastMazePositionKey)) {
        try {
            return KeyToVector(prefs->GetString(LastMazePositionKey));
        } catch (const std::exception&) {
        }
    }
    try {
        return KeyToVector(_mazeEventDto ? _mazeEventDto->StartingCellKey.value_or("") : "");
    } catch (const std::exception&) {
        return {0, 0};
    }
}

void MazeManager::SetLastPosition(Engine::Vec2 coordinates) {
    if (auto* prefs = MazePrefs()) prefs->SetString(LastMazePositionKey, VectorToKey(coordinates));
}

// ---- refetch ----

void MazeManager::GetMaze(Answer<MazeReply> done) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // Each way out of this method and its callback answers done with either an error or the data,
    // so a caller waiting on it is told of a failure.
    if (_mazeId.empty() || !factory) return MazeAnswer(done, MazeRequestError("no maze"), std::shared_ptr<MazeReply>());
    const Engine::Ref<MazeManager> self(this);
    const int session = _session;
    MazeRoad().Queue(factory->GetMaze(_mazeId, [self, session, done](const ErrorPtr& error, const auto& reply) {
        if (!self || !self->IsCurrentSession(session))
            return MazeAnswer(done, MazeRequestError("the maze reply came after a new sign-in"), std::shared_ptr<MazeReply>());
        // The first error found is the one reported. A null reply always yields a failure, which
        // is why the next test can read reply->Data: it stops at failure before getting there.
        const ErrorPtr failure = error ? error : !reply ? MazeRequestError("no reply") : reply->Error;
        if (failure || !reply->Data || !reply->Data->MazeEvent)
            return MazeAnswer(done, failure ? failure : MazeRequestError("no maze in the reply"), std::shared_ptr<MazeReply>());
        // The record is swapped first, so the tile, the event's listeners and done, served in that
        // order, work with the new one. The grid and its tiles are not rebuilt here.
        self->_mazeEventDto = reply->Data->MazeEvent;
        self->SetIsExploreActive(true);
        DomainEvents::Raise(GetMazeResponseReadyEvent{});
        MazeAnswer(done, nullptr, reply->Data);
    }));
}

}  // namespace Zidavo::Client
