// GamesManager, the server side: the games-list sync, the download of one
// game, the update of a summary from a game record, the partitions and the
// developer commands.
#include "services/api/DiceNetworkRequestFactory.h"
#include <utility>

#include "core/logging/LoggerExtensions.h"
#include "core/logging/LogManager.h"
#include "engine/World.h"
#include "games/GameInfoExtensions.h"
#include "games/events/GameEvents.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "services/serialization/Errors.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::Errors;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Zidavo::Common::GameInfoExtensions;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// Asked for at each use: the logger factory may change (tests capture the log).
std::shared_ptr<Duvevoze::Common::ILogger> SyncLog() { return Duvevoze::Common::LogManager::GetLogger("GamesManager"); }

DiceNetworkRequestFactory& SyncFactory() { return CommonServiceFactory::GetService<DiceNetworkRequestFactory>(); }

}  // namespace

// The 64-bit account id is narrowed to 32 bits for comparison with the player ids in game records.
// Without a signed-in user the result is 0.
int32_t GamesManager::DeviceUserId() {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? static_cast<int32_t>(user->Id) : 0;
}

// ---- the sync ----


void GamesManager::UpdateGameSummaries(GameListCallback callback) {
    // One request at a time; whoever asks meanwhile gets the same reply, so
    // that every caller is answered once. [dc:sync-in-flight-answered]
    if (callback) _syncWaiters.push_back(std::move(callback));
    // The callback has already joined the waiters at this point, so a caller that arrives during a
    // request is answered by the reply under way. A call without a callback simply ends here.
    if (_isRefreshing) return;
    // The request names the signed-in user: without one there is nothing to
    // ask, and the caller hears so at once. [dc:sync-without-user]
    if (!CommonServiceFactory::ServiceExists<UserService>() || !UserService::Instance().IsLoggedIn()) {
        LoggerExtensions::Warn(*SyncLog(), "No signed-in user: the games list is not asked for");
        // This answers the waiters before the function returns, so a caller must be ready for its
        // callback to run inside its own call. The refreshing flag has not been set yet, so the
        // next call tries afresh.
        FinishSync(Errors::General::Unauthorized(), nullptr);
        return;
    }
    std::vector<std::shared_ptr<Duvevoze::Common::GameVersionDto>> existing;
    for (const auto& [id, summary] : _gameSummariesById) {
        // Local games stay out of the request, which carries only the id and version of each other
        // summary held.
        if (!summary || GameInfoExtensions::IsLocalGame(summary.get())) continue;
        GameInfoExtensions::FetchClientFields(*summary);
        auto version = std::make_shared<Duvevoze::Common::GameVersionDto>();
        version->GameId = summary->GameId;
        version->Version = summary->Version;
        existing.push_back(std::move(version));
    }
    auto request = SyncFactory().GetGames(
        existing, [self = Engine::Ref<GamesManager>(this)](const ErrorPtr& error, const auto& envelope) {
            if (self) self->OnGamesListReply(error, envelope != nullptr, envelope ? envelope->Data : nullptr);
        });
    // Set before the request is queued: if a reply came during queueing, setting the flag
    // afterwards would leave it on and block later syncs.
    _isRefreshing = true;
    NetworkService::QueueNetworkRequest(request);
}

void GamesManager::OnGamesListReply(const ErrorPtr& error, bool answered, const Ptr<GameListResponse>& data) {
    // Cleared before the waiters run, so a waiter that asks for another sync starts a new request
    // instead of joining the finished one.
    _isRefreshing = false;
    // A reply can fail in three ways: neither envelope nor error, an error, or an envelope without
    // data. Each one is logged and leaves the store unmerged, and the waiters are still answered.
    // In the first and third case they get a null error with null data, so a callback must check
    // both arguments before using the list.
    if (!answered && !error) {
        LoggerExtensions::Warn(*SyncLog(), "Null response getting games from server");
    } else if (error) {
        LoggerExtensions::Warn(*SyncLog(), "Error getting games from server: " + error->ToString());
    } else if (!data) {
        LoggerExtensions::Warn(*SyncLog(), "Null data in GetGames response");
    } else {
        MergeGamesList(*data);
    }
    FinishSync(error, data);
}

// Applies a reply in a fixed order: shown games first, then hidden ones, then the save, and the
// notifications last. Listeners that read the lists when notified therefore find the merged state,
// which has already been handed to the save.
void GamesManager::MergeGamesList(const GameListResponse& data) {
    if (data.ShowGames)
        for (const auto& received : *data.ShowGames) {
            if (!received || !received->GameId) continue;
            // Copies into the held summary (views keep the object they hold).
            UpdateGameSummary(received);
            GameInfoExtensions::FetchClientFields(*received);
        }
    // Removal comes after the updates, so a game named in both lists ends up removed.
    if (data.HideGames)
        for (const auto& hidden : *data.HideGames)
            if (hidden && hidden->GameId) _gameSummariesById.erase(*hidden->GameId);
    SaveGameSummaries();
    _summariesLoaded = true;
    RaisePropertyChanged("Games");

    GamesListUpdatedEvent updated;
    // The pointer is used without a null check because the partitions leave null summaries out.
    const auto pvp = [](const Ptr<GameInfoDto>& g) { return !g->IsRanked && !GameInfoExtensions::IsLocalGame(g.get()); };
    for (const auto& g : TheirTurnGames())
        if (pvp(g)) ++updated.NumPvPTheirTurnGames;
    for (const auto& g : YourTurnGames()) {
        // The two your-turn counts can overlap: an unranked tournament game that is not local adds
        // 1 to the tournament count and 1 to the player-versus-player count.
        if (g->TournamentId && !g->TournamentId->empty()) ++updated.NumTournamentYourTurnGames;
        if (pvp(g)) ++updated.NumPvPYourTurnGames;
    }
    DomainEvents::Raise(updated);
}

void GamesManager::FinishSync(const ErrorPtr& error, const Ptr<GameListResponse>& data) {
    // The waiters are moved out before the first one is called. A callback that asks for a sync
    // again then adds itself to the emptied member list, not to the vector being looped over,
    // where growth would invalidate the loop. It also means no waiter is called twice.
    auto waiters = std::exchange(_syncWaiters, {});
    for (auto& waiter : waiters) waiter(error, data);
}

// ---- one game ----

void GamesManager::DownloadGame(const std::string& gameId, TurnReplyHandler handler) {
    auto request = SyncFactory().GetGame(
        gameId, [self = Engine::Ref<GamesManager>(this), handler = std::move(handler)](const ErrorPtr& error,
                                                                                       const auto& envelope) {
            const Ptr<GameGetResponse> data = envelope ? envelope->Data : nullptr;
            // The store is touched only when the manager still exists and the reply carries a game
            // without an error.
            if (self && !error && data && data->Game) {
                // The cached name goes into the record first, so that both the summary update and
                // the Game built below start from it.
                GameInfoExtensions::FetchClientFields(*data->Game);
                self->UpdateGameSummary(*data->Game, data->EndGameRewardContext);
                Entities<Game>::RaiseEntityChanged(std::make_shared<Game>(data.get()));
            }
            // Runs on failure too, and after the store update, so a handler that looks up the
            // summary on success finds the new values. It must check the error and the data
            // itself.
            if (handler) handler(error, data);
        });
    NetworkService::QueueNetworkRequest(request);
}

// Passes on the reward context the game already carries, so the summary keeps it.
void GamesManager::UpdateGameSummary(const Game& game) { UpdateGameSummary(game, game.EndGameReward()); }

// Updates the held summary of a game or creates one when none is held; either way the result is
// saved and the lists are announced once. A record without an id is ignored, since the id is the
// key it would be stored under.
void GamesManager::UpdateGameSummary(const GameDto& record, const Ptr<Duvevoze::Common::EndGameRewardContext>& context) {
    if (!record.GameId) return;
    const int32_t device = DeviceUserId();
    if (const Ptr<GameInfoDto> held = FindGameSummary(*record.GameId)) {
        // The fields are copied one by one into the existing object, so whoever holds that summary
        // sees the change without fetching it again.
        held->CreatedDate = record.CreatedDate;
        held->LastMove = record.LastMove;
        held->LastMoveDate = record.LastMoveDate;
        held->Expiration = record.Expiration;
        held->GameOverDate = record.GameOverDate;
        held->IsRanked = record.IsRanked;
        held->LastRoll = record.LastRoll;
        held->PhantomUserId = record.PhantomUserId;
        held->PhantomUserType = record.PhantomUserType;
        held->ResigningPlayerId = record.ResigningPlayerId;
        held->SitAndGoRoomId = record.SitAndGoRoomId;
        held->SitAndGoTierId = record.SitAndGoTierId;
        held->Status = record.Status;
        held->TimeLimitLastTurnDate = record.TimeLimitLastTurnDate;
        held->TurnTimeLimitMinutes = record.TurnTimeLimitMinutes;
        held->WinningPlayerId = record.WinningPlayerId;
        // Assigned even when null, so an update without a reward context clears the earlier one.
        held->EndGameRewardContext = context;
        // A record without player 1's state leaves the earlier turn count standing.
        if (held->Player1 && record.Player1 && record.Player1->State)
            held->Player1->TurnCount = record.Player1->State->TurnCount;
        // Worked out again for this device: with device user 7, a record whose current player is 7
        // gives true, and one whose current player is 9 gives false.
        held->IsYourTurn = record.CurrentPlayerId == device;
        GameInfoExtensions::FetchClientFields(*held);
        UpdateGameSummary(held);  // marks it changed while the file is read
        Entities<GameInfoDto>::RaiseEntityChanged(held);
    } else {
        auto summary = std::make_shared<GameInfoDto>(&record);
        if (record.TournamentType) {
            summary->TournamentType = record.TournamentType;
            summary->TournamentId = record.TournamentId;
        }
        summary->CreatedDate = record.CreatedDate;
        summary->EndGameRewardContext = context;
        summary->IsYourTurn = record.CurrentPlayerId == device;
        // Populate must come first, because it fills the opponent fields from the seat. The cached
        // social name is then written over OpponentName and so has the last word.
        GameInfoExtensions::Populate(*summary);
        GameInfoExtensions::FetchClientFields(*summary);
        UpdateGameSummary(summary);
    }
    SaveGameSummaries();
    RaisePropertyChanged("Games");
}

// ---- the lists ----

bool GamesManager::IsPvpWageringReady(const GameInfoDto& game) const {
    const auto* wagering = _wageringManager;
    // The manager's answer is the same for every game; only the presence of a tier differs from
    // one to the next. Without a wagering manager no game is ready.
    return game.PvPWageringTier && wagering && wagering->IsPvpWageringReady();
}

// Builds a short-lived view over the current summaries. Its functions hold plain pointers to this
// manager and to the inbox, so it must not outlive either; the list methods below use it up within
// one call.
GamePartitions GamesManager::Partitions() const {
    PartitionInputs inputs;
    inputs.IsPvpWageringReady = [this](const GameInfoDto& game) { return IsPvpWageringReady(game); };
    // Without an inbox the function stays empty, which makes no game unclaimed: finished games
    // then appear as finished, and the pending list is empty.
    if (auto* inbox = FindService<IGameRewardsInbox>())
        inputs.IsUnclaimedGame = [inbox](const std::string& id) { return inbox->IsUnclaimedGame(id); };
    inputs.TreeClimb = _tcManager;
    return GamePartitions(GameSummaries(), std::move(inputs));
}

// This and the following list methods filter and sort again on each call, so a caller that needs a
// list several times should keep the result.
SummaryList GamesManager::YourTurnGames() const { return Partitions().YourTurnGames(); }
SummaryList GamesManager::YourTurnPVPGames() const { return Partitions().YourTurnPVPGames(); }
SummaryList GamesManager::TheirTurnGames() const { return Partitions().TheirTurnGames(); }
SummaryList GamesManager::FinishedGames() const { return Partitions().FinishedGames(); }
SummaryList GamesManager::FinishedWageringGames() const { return Partitions().FinishedWageringGames(); }
SummaryList GamesManager::CompletedWageringGames() const { return Partitions().CompletedWageringGames(); }
SummaryList GamesManager::PendingCompletedGames() const { return Partitions().PendingCompletedGames(); }

// Only tells listeners to read the lists again; it does not ask the server. UpdateGameSummaries
// does that.
void GamesManager::RefreshGames() { RaisePropertyChanged("Games"); }

// ---- developer commands ----

void GamesManager::LogAllGames() {
    auto& console = Engine::World::Current()->GetConsole();
    for (const auto& [id, g] : _gameSummariesById) {
        if (!g) continue;
        console.Log("[GameInfoDto] GameId=" + g->GameId.value_or("") + " OpponentName=" + g->OpponentName.value_or("") +
                    " IsGameOver=" + (g->IsGameOver() ? "True" : "False") + " LastMove=" + g->LastMove.value_or("") +
                    " LastMoveDate=" + (g->LastMoveDate ? g->LastMoveDate->ToIsoString() : std::string()));
    }
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> GamesManager::Commands() {
    using Duvevoze::Common::CommandArgs;
    // Each handler copies this reference and tests it before use, so a command run after the
    // manager is gone does nothing.
    const Engine::Ref<GamesManager> self(this);
    return {
        {"setgameboardversion", "Select the version of the gamebard you want to see",
         [self](auto args) { if (self) self->SetGameboardVersion(CommandArgs::Int(args, 0)); }},
        {"logallgames", "Print all game summaries to the console", [self](auto) { if (self) self->LogAllGames(); }},
        {"loadpvpgame", "load the pvp game of the given id, NOTE: Only works on pvp games",
         [self](auto args) { if (self) self->LoadPVPGame(CommandArgs::At(args, 0)); }},
        {"error", "Simulate an exception", [self](auto) { if (self) self->TestError(); }},
        // Nothing in the game flow queues these toasts; the developer can, once a day.
        {"dailyachievements", "Queue today's daily achievement toasts (once a day)",
         [self](auto) { if (self) self->ShowDailyAchievement(); }},
    };
}

void GamesManager::LoadPVPGame(const std::string& gameId) {
    // DownloadGame has already updated the summary when this handler runs, so all that remains is
    // choosing the board.
    DownloadGame(gameId, [self = Engine::Ref<GamesManager>(this)](ErrorPtr error, Ptr<GameGetResponse> data) {
        if (!self) return;
        if (!error && data && data->Game) {
            // The legacy board is given a Game built from the reply, while the other boards take
            // the reply itself through TryToOpenGame.
            if (self->CurrentGameBoardMode() != GameboardMode::legacyGameboard) self->TryToOpenGame(data);
            else self->ShowOnLegacyBoard(std::make_shared<Game>(data.get()));
            return;
        }
        // Only the reply that is empty without an error is logged here; the alert below is shown
        // for both kinds of failure.
        if (!error) LoggerExtensions::Warn(*SyncLog(), "Null received for GetGame even though there was no error reported");
        AlertEvent alert;
        alert.Title = GetLocalizedString("OpenGameErrorTitle", "", "");
        alert.Message = GetLocalizedString("OpenGameErrorMessage", "", "");
        DomainEvents::Raise(alert);
    });
}

}  // namespace Zidavo::Client
