#pragma once
// GamesManager: the owner of every game of the player on the client. Its
// store keeps five dictionaries keyed by game id, each mirrored whole in its
// own cache file through local storage:
//
//   _gameSummariesById   GameInfoDto     "GameSummaries-v3.dat"     (server and local games)
//   _localGamesById      LocalGameData   "LocalGames-v4.dat"        (pass-and-play games)
//   _gameRollsById       GameRollData    "GameRollsData-v3.dat"     (legacy board's turn in progress)
//   _gameTurnDtosById    GameTurnDto     "GameTurnDtos-v1.dat"      (board's turn in progress)
//   _gameNudgeStatuses   GameNudgeStatus "GameNudgeStatuses-v1.dat" (last nudge per game)
//
// Every change rewrites its file (encoded at the call, written on the
// background worker). While a file is being read, the calls that need its
// dictionary wait for the read, frame by frame, and then run as asked; the
// summaries and the nudges have no waiting: what changes while their files
// are read wins over the files' content and is written once the read is in.
// A sign-out empties the store and deletes its files.
//
//   auto& games = CommonServiceFactory::GetService<GamesManager>();
//   games.GetLocalGame("-3", [](std::shared_ptr<Game> game) { if (game) Open(game); });
//   games.UpdateCachedGameTurnDtos(turn);                 // after every roll and hold
//
// It also serves gameplay's IGamesManager port. The store lives in
// GamesManagerStore.cpp (files, loading, waiting), GamesManagerLocalGames.cpp
// (local ids and games, summaries), GamesManagerOpen.cpp (opening boards);
// the server side (sync, game actions, start-up) in files of its own beside
// them. A registered singleton; main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Routine.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/startup/StartUpEvents.h"
#include "games/sync/GamePartitions.h"
#include "records/game/GameReplies.h"
#include "services/net/Envelope.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/GameNudgeStatus.h"
#include "records/local/LocalRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Zidavo::Common {
struct GameModel;
struct TowerInfoModel;
}  // namespace Duvevoze::Zidavo::Common

namespace Zidavo::Client {

class GamesManager : public PropertyNotifyingComponent, public IGamesManager, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(GamesManager, PropertyNotifyingComponent)
public:
    using GameInfoDto = Duvevoze::Zidavo::Common::GameInfoDto;
    using GameListResponse = Duvevoze::Zidavo::Common::GameListResponse;
    using GameGetResponse = Duvevoze::Zidavo::Common::GameGetResponse;
    using LocalGameData = LocalDtos::LocalGameData;
    using GameRollData = LocalDtos::GameRollData;
    using GameTurnDto = LocalDtos::GameTurnDto;
    // callback(error or none, reply or none) of a games-list sync.
    using GameListCallback = std::function<void(ErrorPtr, Ptr<GameListResponse>)>;

    enum class GameboardMode { legacyGameboard = 0, newGameboard = 1, Undefined = 2 };

    static constexpr const char* localGameLatestIdPrefsKey = "GAME_LOCALID_KEY";
    static constexpr const char* GameboardTypeSingleScreen = "SingleScreen";
    static constexpr const char* GameboardTypeLegacy = "Classic";
    static constexpr const char* GameboardTypeNone = "None";

    static constexpr const char* GameSummariesFileName = GameInfoDto::SummariesFileName.data();
    static constexpr const char* LocalGamesFileName = "LocalGames-v4.dat";
    static constexpr const char* GameRollsFileName = "GameRollsData-v3.dat";
    static constexpr const char* GameTurnDtosFileName = "GameTurnDtos-v1.dat";
    static constexpr const char* NudgeStatusesFileName = "GameNudgeStatuses-v1.dat";

    static void Describe(Engine::ClassBuilder<GamesManager>& c);
    // The path of one of the store's files in the persistent data folder.
    static std::string CacheFilePath(const std::string& fileName);

    // ---- loading ----
    // The five loads, in this order.
    void ReloadData();
    void LoadCachedGameSummaries();
    void LoadCachedLocalGames();
    void LoadCachedGameRolls();
    void LoadCachedGameTurnDtos();
    void LoadCachedNudgeStatuses();
    // Reloads the local games, then syncs the games list with the server.
    void UpdateGameSummaries() override;
    virtual void UpdateGameSummaries(GameListCallback callback);
    // The summaries have been merged with a server reply since the last load.
    virtual bool SummariesLoaded() const { return _summariesLoaded; }
    bool LocalGamesLoaded() const { return _localGamesLoaded; }
    bool GameRollsLoaded() const { return _gameRollsLoaded; }
    bool GameTurnDtosLoaded() const { return _gameTurnDtosLoaded; }
    // Every file of the store has been read since its last load began.
    bool IsStoreRead() const;
    // Some file of the store is being read.
    bool IsReadingFiles() const { return _summaryReads + _localGameReads + _rollReads + _turnReads + _nudgeReads > 0; }

    // ---- readers (at once when the file has been read, else later) ----
    // The stored local game rebuilt as a Game, or none for an unknown id.
    void GetLocalGame(const std::string& id, std::function<void(std::shared_ptr<Game>)> callback);
    void GetGameRollsData(const std::string& id, std::function<void(Ptr<GameRollData>)> callback) override;
    void GetGameTurnDto(const std::string& gameId, std::function<void(Ptr<GameTurnDto>)> callback) override;
    int GetUnreadMessageCount(const std::string& gameId) const;
    // Every summary held, server and local games, in id order.
    virtual std::vector<Ptr<GameInfoDto>> GameSummaries() const;
    Ptr<GameInfoDto> FindGameSummary(const std::string& gameId) const;
    Ptr<LocalGameData> FindLocalGame(const std::string& gameId) const;
    Ptr<GameNudgeStatus> FindNudgeStatus(const std::string& gameId) const;

    // ---- writers ----
    void UpdateCachedLocalGame(Ptr<GameDto> localGame, bool didForfiet) override;
    // The store's new local game (LocalGameDataExtensions::PrepareLocalGame),
    // its seats named (an empty name keeps the seat: player 1 the device
    // user's own names); the stored form keeps no names.
    Ptr<GameDto> NewLocalGame(const std::string& player1Name, const std::string& player2Name) override;
    BoardMode CurrentBoardMode() override { return static_cast<BoardMode>(CurrentGameBoardMode()); }
    void UpdateCachedGameRolls(Ptr<GameRollData> gameRollData) override;
    void RemoveCachedGameRolls(const std::string& gameId) override;
    void UpdateCachedGameTurnDtos(Ptr<GameTurnDto> gameTurnDto) override;
    void RemoveCachedGameTurnDtos(const std::string& gameId) override;
    // Records the last nudge of a game and writes the nudges file.
    void RecordNudge(const std::string& gameId, Duvevoze::Common::DateTime lastNudgedTime);
    void SaveNudgeStatuses();
    // Copies a summary into the held one of the same id (screens holding it
    // see the change), or holds it. Neither writes nor announces.
    void UpdateGameSummary(Ptr<GameInfoDto> gameSummary);
    // Writes "GameSummaries-v3.dat" from the held summaries.
    void SaveGameSummaries();
    void UpdateLocalGameCells();
    void MarkMessagesRead(const std::string& id);

    // "-1", "-2", ... "-20", then "-1" again, kept in GAME_LOCALID_KEY.
    virtual std::string GetNextLocalGameID();
    int MaxLocalSavedGames() const { return _maxLocalSavedGames; }

    // ---- opening a game's board ----
    bool TryToOpenGame(const Ptr<GameGetResponse>& gameGetResponse) override;
    bool TryToOpenGame(const Ptr<Duvevoze::Zidavo::Common::GameModel>& gameModel,
                       const Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& towerInfoModel);
    bool TryToOpenGame(const std::string& localGameId);
    bool TryToOpenLocalGame(const std::string& localGameId) override { return TryToOpenGame(localGameId); }
    // For the legacy board screen T (registered in the service registry, with
    // SetGame, Show(bool) and OpenChat): waits for the screen, gives it the
    // game and shows it unless it is on top already. Start it on this
    // component: StartRoutine(games.OpenGame<Board>(game, false)).
    template <class T>
    Engine::Routine OpenGame(std::shared_ptr<Game> game, bool forChat);

    // ---- the server side: sync (games/sync/GamesManagerSync.cpp) ----
    // A sync asked for while one is in flight is answered with that one's reply.
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override;
    // Updates the held summary from a game record, or adds a new one
    // (version 0 until the next sync lists it); writes and announces.
    void UpdateGameSummary(const Game& game);
    void UpdateGameSummary(const std::shared_ptr<Game>& game) override
    {
        if (game) UpdateGameSummary(*game);
    }
    void UpdateGameSummary(const GameDto& gameDto, const Ptr<Duvevoze::Common::EndGameRewardContext>& endGameRewardContext);
    // The lobby's lists, evaluated anew on every call (games/sync/GamePartitions.h).
    SummaryList YourTurnGames() const;
    SummaryList YourTurnPVPGames() const override;
    SummaryList TheirTurnGames() const;
    SummaryList FinishedGames() const;
    SummaryList FinishedWageringGames() const;
    SummaryList CompletedWageringGames() const;
    SummaryList PendingCompletedGames() const;
    bool IsPvpWageringReady(const GameInfoDto& game) const;
    void RefreshGames() override;
    // Applies a games-list reply: shown games into the held summaries, hidden
    // ones out, the file, "Games", GamesListUpdatedEvent (the sync's reply).
    void MergeGamesList(const GameListResponse& data);
    // Developer commands ("logallgames", "loadpvpgame", "setgameboardversion", "error").
    void LogAllGames();
    void LoadPVPGame(const std::string& gameId);
    void SetGameboardVersion(int mode);
    void TestError();
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // ---- the server side: actions (games/actions/GamesManagerActions.cpp) ----
    using GameCallback = std::function<void(ErrorPtr, std::shared_ptr<Game>)>;
    using DmsReplayCallback = std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)>;
    // callback(error or none, the reply envelope)
    using PlainReplyCallback = std::function<void(const ErrorPtr&, const Duvevoze::Client::Services::ResponsePtr&)>;
    virtual void SubmitTurn(const std::shared_ptr<Game>& game, bool declined, bool resigned, bool usedBonusRoll,
                            bool disableRollValidation, GameCallback handler);
    void SubmitTurn(const GameData& gameData, bool declined, bool resigned, bool usedBonusRoll,
                    bool disableRollValidation, TurnReplyHandler handler) override;
    void DeclineGameRequest(const std::string& gameId, TurnReplyHandler callback) override;
    virtual void CreateGame(int32_t opponentUserId, Duvevoze::Common::StartContext startContext,
                            TurnReplyHandler onComplete, const std::string& opponentName = {});
    virtual void CreateGame(const std::string& usernameToSearchFor, TurnReplyHandler onComplete);
    virtual void CreateMatchOfTheDayGame(int32_t opponentUserId, Duvevoze::Common::StartContext startContext,
                                         TurnReplyHandler onComplete, const std::string& opponentName = {});
    virtual void CreateRandomGame(Duvevoze::Common::StartContext startContext, bool isBot, bool isTutorial,
                                  TurnReplyHandler onComplete);
    void ActivatePvPTripleReplay(const std::shared_ptr<Game>& game, TripleReplayCallback callback);
    void ActivatePvPTripleReplay(const std::string& gameId, Ptr<PlayerDto> player,
                                 TripleReplayCallback callback) override;
    void ActivateDMSTripleReplay(const std::string& towerId, const std::shared_ptr<Game>& game,
                                 const std::string& gameId, DmsReplayCallback callback);
    void ActivateDMSTripleReplay(const std::string& towerId, const std::string& gameId, Ptr<PlayerDto> player,
                                 DmsReplayCallback callback) override;
    void NudgeUser(const std::string& gameId, PlainReplyCallback callback);
    // A day since the last nudge and since the opponent's last move, on the
    // server's clock; never for a game without a last-move date.
    bool HasNudgeTimeElapsed(const GameInfoDto& game) const;
    // The summary leaves the list at once and comes back if the server refuses.
    void HideGame(const std::string& gameId, PlainReplyCallback callback);
    // Asks first; a server game changes only once the server accepted the resignation.
    void ForfeitGame(const std::shared_ptr<Game>& game, std::function<void(std::shared_ptr<Game>)> callback,
                     std::function<void()> callbackDismiss, bool isGiftRecipientPlayer1stForfeitDialog = false);
    // The legacy board's forfeit button.
    void ForfeitFromBoard(std::shared_ptr<Game> game, std::function<void(std::shared_ptr<Game>)> onForfeit,
                          std::function<void()> onDismiss) override
    {
        ForfeitGame(game, std::move(onForfeit), std::move(onDismiss), false);
    }
    virtual void ShowDailyAchievement();

    // ---- start-up and board mode (games/startup/GamesManagerStartUp.cpp) ----
    static constexpr const char* GameboardModePrefsKey = "GameboardManager.GameboardMode";
    static constexpr const char* GameboardStyleOverrideVariable = "GameboardStyleOverride";
    static constexpr double ExperimentWaitSeconds = 5.0;
    GameboardMode CurrentGameBoardMode();
    bool UsesLegacyGameboard() override { return CurrentGameBoardMode() == GameboardMode::legacyGameboard; }
    GameboardMode SelectedGameBoardMode();
    void SetSelectedGameBoardMode(GameboardMode mode);
    GameboardMode CachedGameboardMode() const;
    void SetCachedGameboardMode(GameboardMode mode);
    bool IsStarted() const { return _isStarted; }
    static bool IsRandomGameDeepLink(const DeepLinkRequestedEvent& link);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    void OnAppPaused(bool paused) override;

    // Empties the five dictionaries, deletes their files and drops the reads
    // in flight (a sign-out: the next account must not see these games).
    void ClearStore();
    // Runs `again` on the first frame on which `loaded` holds.
    void WhenLoaded(const bool& loaded, std::function<void()> again);
    static bool IsTopOfRootViewStack(const KivoGUI::ViewModel* screen);

    // The dictionaries, each mirrored in its file.
    std::map<std::string, Ptr<GameInfoDto>> _gameSummariesById;
    std::map<std::string, Ptr<LocalGameData>> _localGamesById;
    std::map<std::string, Ptr<GameRollData>> _gameRollsById;
    std::map<std::string, Ptr<GameTurnDto>> _gameTurnDtosById;
    std::map<std::string, Ptr<GameNudgeStatus>> _gameNudgeStatuses;

    GameboardMode _selectedGameBoardMode = GameboardMode::Undefined;
    bool _isRefreshing = false;
    bool _summariesLoaded = false;
    bool _localGamesLoaded = false;
    bool _gameRollsLoaded = false;
    bool _gameTurnDtosLoaded = false;
    int _maxLocalSavedGames = 20;
    bool _isStarted = false;

private:
    template <class T>
    void SaveFile(const char* fileName, const std::map<std::string, Ptr<T>>& dictionary);
    Engine::Routine WaitThen(const bool* loaded, std::function<void()> again);
    // Reads a file whose content replaces its dictionary.
    template <class T>
    void LoadReplacingAll(const char* fileName, std::map<std::string, Ptr<T>> GamesManager::*dictionary,
                          int GamesManager::*reads, bool GamesManager::*loaded);

    // The summaries and nudges files being read, and the ids changed
    // meanwhile (they win over the file's content).
    bool _summariesReading = false;
    // Reads in flight per file: a file counts as read when its last read is in.
    int _summaryReads = 0;
    int _localGameReads = 0;
    int _rollReads = 0;
    int _turnReads = 0;
    int _nudgeReads = 0;
    bool _nudgesReading = false;
    std::set<std::string> _summariesChangedDuringRead;
    std::set<std::string> _nudgesChangedDuringRead;
    // Bumped by a sign-out: reads begun before it are dropped.
    std::shared_ptr<int> _storeGeneration = std::make_shared<int>(0);
    // Set by a sign-out, cleared by the next load: the next sign-in loads the
    // emptied store (and asks for the games list) as the start does.
    bool _emptiedBySignOut = false;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;

    // ---- the server side ----
    static int32_t DeviceUserId();
    // answered: a response came (with or without data or an error).
    void OnGamesListReply(const ErrorPtr& error, bool answered, const Ptr<GameListResponse>& data);
    void FinishSync(const ErrorPtr& error, const Ptr<GameListResponse>& data);
    GamePartitions Partitions() const;
    void OnGameCreated(const ErrorPtr& error, const Ptr<GameGetResponse>& data, bool asGame, TurnReplyHandler onComplete);
    void OnBuddyGameReply(const ErrorPtr& error, const Ptr<GameGetResponse>& data, const TurnReplyHandler& onComplete,
                          const std::string& opponentName);
    static void HandOnAchievements(const GameGetResponse& data, bool shouldForceUpdate);
    void ForfeitConfirmed(const std::shared_ptr<Game>& game, std::function<void(std::shared_ptr<Game>)> callback);
    Engine::Routine StartUp();
    void OnLoggedIn();
    Engine::Routine ReloadWhenReadyToPlay();
    Engine::Routine SetAppropriateGameboard();
    // The board style override, known to the experiments service from the wake on.
    static void DefineExperimentVariables();
    static Engine::Routine SetGameboardTypeViaExperiment(Engine::Ref<GamesManager> self);
    static bool DeviceIsWeakOrTablet();
    void WaitForPvpWageringManager();
    void OnPushMessage(const PushMessageReceivedEvent& e);
    void OnDeepLink(const DeepLinkRequestedEvent& link);
    bool IsShowingOnNewBoard(const GameDto& record) const;
    void ShowOnLegacyBoard(std::shared_ptr<Game> game, bool forChat = false);

    // Callers of the sync in flight, each answered once with its reply.
    std::vector<GameListCallback> _syncWaiters;
    const IPvPWageringManager* _wageringManager = nullptr;
    const ITreeClimbGames* _tcManager = nullptr;
    std::string _gameStyleOverride = GameboardTypeNone;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
    Engine::Subscription _onActivationChanged;
};

// Registers GamesManager with the engine's type registry as a registered
// singleton of the game library (called once by the app at start-up).
void RegisterGamesTypes();

template <class T>
Engine::Routine GamesManager::OpenGame(std::shared_ptr<Game> game, bool forChat)
{
    using Duvevoze::Common::CommonServiceFactory;
    auto registered = Engine::WaitUntil([] { return CommonServiceFactory::ServiceExists<T>(); });
    co_await registered;
    T& board = CommonServiceFactory::GetService<T>();
    board.SetGame(std::move(game));
    // On top already: only its game is replaced.
    const KivoGUI::ViewModel* screen = nullptr;
    if constexpr (std::is_convertible_v<T*, KivoGUI::ViewModel*>) screen = static_cast<KivoGUI::ViewModel*>(&board);
    else if constexpr (requires { board.Screen(); }) screen = board.Screen();
    if (screen && IsTopOfRootViewStack(screen)) co_return;
    board.Show(false);
    if (forChat) board.OpenChat();
}

}  // namespace Zidavo::Client
