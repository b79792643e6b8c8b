/*
 * Keeps the client's tournament state and reacts to the events that change it or open its screens.
 * Once the services are ready, the manager fetches the list, the seasons and the history, then
 * subscribes to pushes, links, game ends and logins. List replies feed one controller per id plus
 * a separate list of active records, and the queries read from one or the other. The ready flag
 * drops when a list request is built and rises when its reply is handled, so screens either refuse
 * to open or wait in a routine until then. Ids from outside are checked before a controller is
 * made for them.
 */
#include "competition/tournaments/TournamentManager.h"

#include <algorithm>
#include <limits>

#include "accounts/PlayerReadiness.h"
#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"
#include "store/economy/CommoditySpritesheetBuilder.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Competition::Alert;
using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::StartContext;
using Duvevoze::Common::TournamentRequestHolder;
using Duvevoze::Common::TournamentSubType;
using Duvevoze::Common::TournamentType;
using Duvevoze::Zidavo::Common::PushMessageType;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* TournamentLogName = "TournamentManager";

// A function-local static, built on first use and shared by the static methods below. It belongs
// to no manager instance, so a request queue or ready test can be set before a manager exists and
// stays set after one is torn down.
Competition::ManagerRoad& TournamentRoad() {
    static Competition::ManagerRoad road;
    return road;
}

void Log(LogLevel level, const std::string& line) { Competition::Log(level, TournamentLogName, line); }

// Logs where the id came from and its length only, so the refused text itself stays out of the
// log.
void Refused(const std::string& where, const std::string& id) {
    Log(LogLevel::Warn, "Ignored a tournament id that is not accepted (" + where + "): " +
                            std::to_string(id.size()) + " bytes");
}

// Picks the enterable records of one type and orders them by start. The filter drops null records
// and those without metadata, which is what lets the comparator read Start unchecked. The stable
// sort keeps the list's own order for equal starts.
std::vector<TournamentPtr> EnterableOfType(const std::vector<TournamentPtr>& list, TournamentType type) {
    std::vector<TournamentPtr> found;
    for (const auto& dto : list)
        if (dto && dto->TournamentMetadata && dto->TournamentMetadata->Type == type && TournamentRules::IsEnterable(*dto))
            found.push_back(dto);
    std::stable_sort(found.begin(), found.end(), [](const TournamentPtr& a, const TournamentPtr& b) {
        return a->TournamentMetadata->Start < b->TournamentMetadata->Start;
    });
    return found;
}

}  // namespace

// Each property is bound to a getter without a setter, so readers by name can look but not write.
// The names are plain strings: renaming a method does not rename its property.
void TournamentManager::Describe(Engine::ClassBuilder<TournamentManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>()
        .Property("TournamentsReady", &TournamentManager::TournamentsReady)
        .Property("isUpdating", &TournamentManager::IsUpdating)
        .Property("SeasonsEnabled", &TournamentManager::SeasonsEnabled)
        .Property("FinishedRetrievingSeasons", &TournamentManager::FinishedRetrievingSeasons)
        .Property("TournamentIsConfirmed", &TournamentManager::TournamentIsConfirmed);
}

void TournamentManager::SetRequestQueue(RequestQueue queue) { TournamentRoad().SetRequestQueue(std::move(queue)); }

void TournamentManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    TournamentRoad().Queue(std::move(request));
}

void TournamentManager::SetReadyToPlayTest(std::function<bool()> test) { TournamentRoad().SetReadyToPlayTest(std::move(test)); }

std::string TournamentManager::CacheFilePath(const std::string& fileName) { return Competition::CacheFilePath(fileName); }

void TournamentManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    // At once, so that screens find the manager before it has data.
    CommonServiceFactory::Register<TournamentManager>(*this);
    // The ports are installed after the manager is registered and before the start routine, so
    // both are in place when the first request goes out.
    _ports = InstallTournamentPorts(*this);
    StartRoutine(StartUp());
}

// Drops the subscriptions first, so that no event reaches the manager while the rest is taken
// apart, then undoes the ports and the registration in the reverse order of OnCreated.
void TournamentManager::OnTeardown() {
    _onPush = {};
    _onLink = {};
    _onGameOver = {};
    _onLoggedIn = {};
    _ports.reset();
    CommonServiceFactory::Unregister<TournamentManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

// Nothing is fetched and no event is heard until the road reports ready. The subscriptions come
// last, so a handler can rely on the first refresh having been asked for.
Engine::Routine TournamentManager::StartUp() {
    auto ready = Engine::WaitUntil([] { return TournamentRoad().Ready(); });
    co_await ready;
    // Must come before the refresh: UpdateTournaments also calls FetchSeasons, which returns at
    // once while this flag is false.
    _seasonsEnabled = true;
    UpdateTournaments(true);
    GetTournamentHistory();
    // The handlers below hold this reference and test it before use, because an event may be
    // delivered when the manager is already gone.
    const Engine::Ref<TournamentManager> self(this);
    _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        if (self) self->HandlePush(static_cast<int>(e.Message.Type), e.Message.Params.get());
    });
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->HandleLink(e.Host, e.AbsolutePath, e.QueryParameters());
    });
    _onGameOver = DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        if (self) self->HandleGameOver(e);
    });
    // A login may bring another player, so the list and the history are fetched again regardless
    // of age. The seasons need no call of their own, as the forced refresh fetches them too.
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (!self) return;
        self->UpdateTournaments(true);
        self->GetTournamentHistory();
    });
    co_await Engine::WaitFrame();
}

// ---- held data ----

std::optional<std::string> TournamentManager::ActiveSeasonCommodity() const {
    // Empty in three cases: no season is running, the running one has no season record, or that
    // record tracks no commodity.
    if (!_activeSeason || !_activeSeason->Season) return std::nullopt;
    return _activeSeason->Season->TrackedCommodityKey;
}

std::vector<TournamentPtr> TournamentManager::DailyTournaments() const {
    return EnterableOfType(_activeTournaments, TournamentType::Daily);
}

std::vector<TournamentPtr> TournamentManager::PremiumTournaments() const {
    return EnterableOfType(_activeTournaments, TournamentType::Premium);
}

// ---- refreshing ----

void TournamentManager::UpdateTournaments(bool force) {
    // An unforced call is skipped only when a list is already held and either a fetch is out or
    // the list is fresh. With the limit of 30, a refresh 30 minutes after the last is skipped and
    // one after 31 goes out. Before the first list arrives, even an unforced call fetches.
    if (!force && _hasActive &&
        (_isUpdating || (ApproximateServerTime() - _lastUpdated).TotalMinutes() <= static_cast<double>(UpdateTimer)))
        return;
    // Checked before any flag changes: giving up after clearing the ready flag would leave the
    // waiting routines without a reply to release them.
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    _tournamentsReady = false;
    // The time of asking, not of the reply, so a failed fetch also counts towards the age that the
    // next unforced call measures.
    _lastUpdated = ApproximateServerTime();
    _isUpdating = true;
    const std::vector<TournamentRequestHolder> filters{
        {TournamentType::Daily, TournamentSubType::Standard, 1},
        {TournamentType::Premium, TournamentSubType::Standard, 5},
    };
    const Engine::Ref<TournamentManager> self(this);
    // The reply may arrive after teardown, hence the test of the reference. A missing reply, a
    // transport error and an error inside the reply all count as one failure.
    auto request = factory->GetTournaments(filters, [self](const auto& error, const auto& reply) {
        if (!self) return;
        const bool failed = error || !reply || reply->Error;
        self->HandleTournamentsReply(reply ? reply->Data : nullptr, failed);
    });
    FetchSeasons();
    QueueRequest(std::move(request));
}

void TournamentManager::HandleTournamentsReply(const Ptr<Duvevoze::Common::TournamentResponseModel>& data, bool failed) {
    // A failed or empty reply skips this whole block, so the list held before stays and
    // "Tournaments" is not announced.
    if (!failed && data && data->ActiveTournaments && !data->ActiveTournaments->empty()) {
        const DateTime now = ApproximateServerTime();
        std::vector<TournamentPtr> active;
        for (const auto& model : *data->ActiveTournaments) {
            if (!model) continue;
            auto dto = TournamentRules::FromModel(*model);
            const std::string id = TournamentRules::Id(*dto);
            // One refused id costs only its own entry; the rest of the list is still taken.
            if (!TournamentRules::IsAcceptedId(id)) {
                Refused("list reply", id);
                continue;
            }
            dto->LastUpdated = now;
            // A known id keeps its controller and only gets the new record, so screens that hold
            // the controller see the update. A new id is added at the end, which keeps the
            // creation order that the queries below walk in.
            auto found = std::find_if(_controllers.begin(), _controllers.end(), [&](const auto& c) { return c.first == id; });
            if (found != _controllers.end()) found->second->SetDto(dto);
            else _controllers.emplace_back(id, std::make_shared<Tournament>(dto));
            active.push_back(TournamentRules::FromModel(*model));
        }
        _activeTournaments = std::move(active);
        _hasActive = true;
        RaisePropertyChanged("Tournaments");
    }
    // Reached on failure as well. The ready flag must rise again whatever the outcome, because the
    // routines that open screens wait on it and the navigation methods refuse while it is false.
    _isUpdating = false;
    _tournamentsReady = true;
}

void TournamentManager::FetchSeasons() {
    if (!_seasonsEnabled) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<TournamentManager> self(this);
    QueueRequest(factory->GetTournamentSeasons([self](const auto& error, const auto& reply) {
        if (!self) return;
        // The transport error takes precedence over the error carried in the reply; with neither,
        // the handler gets an empty text, which it reads as success.
        const auto& failure = error ? error : (reply ? reply->Error : nullptr);
        self->HandleSeasonsReply(reply ? reply->Data : nullptr, failure ? Competition::ErrorText(failure) : "",
                                 reply != nullptr || error != nullptr);
    }));
}

void TournamentManager::HandleSeasonsReply(const Ptr<Duvevoze::Common::TournamentSeasons::TournamentSeasonsResponse>& data,
                                           const std::string& error, bool hasReply) {
    if (!hasReply) return Log(LogLevel::Warn, "Null response for GetTournamentSeasons");
    if (!data) return Log(LogLevel::Warn, "Null data in response for GetTournamentSeasons");
    if (!error.empty()) return Log(LogLevel::Warn, error);
    // Starts from nothing, so a season absent from the new reply disappears and the running one is
    // chosen afresh. The early returns above leave the former seasons untouched.
    _seasons.clear();
    _activeSeason = nullptr;
    if (data->ActiveSeasons) {
        const DateTime now = ApproximateServerTime();
        for (const auto& season : *data->ActiveSeasons) {
            if (!season) continue;
            const auto& info = season->Season;
            _seasons[info && info->SeasonKey ? *info->SeasonKey : std::string()] = season;
            if (info && info->TrackedCommodityKey)
                if (auto* assets = FindService<CommodityAssetManager>()) {
                    const std::string key = *info->TrackedCommodityKey;
                    // The image arrives later, so the callback owns a copy of the key and looks up
                    // the sheet builder only then. The empty check guards the call to back(),
                    // which needs at least one image.
                    assets->StartRoutine(assets->GetCommunityEventCurrency(
                        key, [key](std::optional<CommodityAssetManager::Textures> images) {
                            if (!images || images->empty()) return;
                            if (auto* sheet = FindService<CommoditySpritesheetBuilder>()) sheet->AddSprite(images->back(), key);
                        }));
                }
            // Both bounds are strict: a season starting or ending exactly now is not running. When
            // several overlap, the last in the reply wins.
            if (info && info->StartDate < now && info->EndDate > now) _activeSeason = season;
        }
        // Set only when the reply carried a list of seasons, even an empty one, and not cleared by
        // a later failure.
        _finishedRetrievingSeasons = true;
    }
    RaisePropertyChanged("Seasons");
}

void TournamentManager::GetTournamentHistory() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<TournamentManager> self(this);
    QueueRequest(factory->GetTournamentHistory([self](const auto& error, const auto& reply) {
        if (!self) return;
        const auto& failure = error ? error : (reply ? reply->Error : nullptr);
        self->HandleHistoryReply(reply ? reply->Data : nullptr, failure ? Competition::ErrorText(failure) : "",
                                 reply != nullptr || error != nullptr);
    }));
}

void TournamentManager::HandleHistoryReply(const Ptr<Duvevoze::Common::TournamentHistoryResponse>& data,
                                           const std::string& error, bool hasReply) {
    if (!hasReply) Log(LogLevel::Error, "Null response from GetTournamentHistory");
    else if (!error.empty()) Log(LogLevel::Error, "Error from GetTournamentHistory: " + error);
    else if (!data) Log(LogLevel::Error, "Empty data from GetTournamentHistory");
    else if (data->TournamentHistory) {
        // Replaces the whole history instead of adding to it, so a repeated fetch makes no
        // duplicates. Every other outcome keeps what was held.
        _tournamentHistory.assign(data->TournamentHistory->begin(), data->TournamentHistory->end());
        _hasHistory = true;
    }
    // Announced after a failure too, so a listener must check TournamentHistory(), which is null
    // until a history has been received.
    RaisePropertyChanged("History");
}

void TournamentManager::FetchTournament(const std::string& tournamentId) {
    // An id that is not accepted ends here with a log line and no alert.
    auto controller = GetController(tournamentId);
    if (!controller) return;
    controller->UpdateController(nullptr, [] {
        Alert(Localized("TournamentFetchErrorTitle", "Tournament Loading Error"),
              Localized("TournamentFetchErrorMessage", "Error loading tournament."));
    });
}

// ---- controllers and records ----

std::shared_ptr<Tournament> TournamentManager::GetController(const std::string& tournamentId,
                                                             Tournament::DtoCallback callback) {
    // Finds or makes the controller of an id. This check comes before anything is built, because
    // the new controller reads a cache file for that id.
    if (!TournamentRules::IsAcceptedId(tournamentId)) {
        Refused("controller", tournamentId);
        return nullptr;
    }
    auto found = std::find_if(_controllers.begin(), _controllers.end(), [&](const auto& c) { return c.first == tournamentId; });
    if (found != _controllers.end()) {
        // A controller that already exists answers with whatever it holds, null included, and no
        // fetch is started on this path.
        if (callback) callback(found->second->Dto());
        return found->second;
    }
    auto controller = std::make_shared<Tournament>(tournamentId, /*readCache=*/true);
    // Added before the callback runs, so a callback that asks for the same id finds this
    // controller and does not make a second one.
    _controllers.emplace_back(tournamentId, controller);
    // Without a cached record the callback is first given null and is then handed to the fetch, so
    // it can run twice. Callers must accept null and, if they act only once, keep count
    // themselves.
    if (callback) callback(controller->Dto());
    if (!controller->Dto()) controller->UpdateController(callback, nullptr);
    return controller;
}

TournamentPtr TournamentManager::GetDto(const std::string& tournamentId, Tournament::DtoCallback callback) {
    auto controller = GetController(tournamentId, std::move(callback));
    return controller ? controller->Dto() : nullptr;
}

TournamentPtr TournamentManager::GetCurrentTournament(TournamentType type) const {
    // Walks the controllers in creation order and returns the first match, which need not be the
    // one that starts earliest.
    for (const auto& [id, controller] : _controllers) {
        const auto& dto = controller->Dto();
        if (dto && dto->TournamentMetadata && dto->TournamentMetadata->Type == type && TournamentRules::IsEnterable(*dto))
            return dto;
    }
    return nullptr;
}

std::vector<TournamentPtr> TournamentManager::GetTournamentsOfType(TournamentType type) const {
    std::vector<TournamentPtr> found;
    for (const auto& [id, controller] : _controllers) {
        const auto& dto = controller->Dto();
        // Records without metadata are left out, and GetNextEnterableTournament relies on that
        // when it sorts by Start.
        if (dto && dto->TournamentMetadata && dto->TournamentMetadata->Type == type) found.push_back(dto);
    }
    return found;
}

TournamentPtr TournamentManager::GetNextEnterableTournament(TournamentType type) const {
    auto list = GetTournamentsOfType(type);
    std::stable_sort(list.begin(), list.end(), [](const TournamentPtr& a, const TournamentPtr& b) {
        return a->TournamentMetadata->Start < b->TournamentMetadata->Start;
    });
    // Takes the earliest start that is still ahead. With starts at 9:00, 12:00 and 15:00 and a
    // clock at 10:00, the result is the 12:00 one; a tournament starting exactly now is passed
    // over.
    const DateTime now = ApproximateServerTime();
    for (const auto& dto : list)
        if (dto->TournamentMetadata->Start > now) return dto;
    return nullptr;
}

TournamentPtr TournamentManager::GetFreeDaily() const {
    for (const auto& dto : _activeTournaments)
        if (dto && TournamentRules::IsFreeDaily(*dto)) return dto;
    return nullptr;
}

bool TournamentManager::IsFreeDaily(const Tournament& tournament) {
    const auto& dto = tournament.Dto();
    return dto && dto->TournamentMetadata && dto->TournamentMetadata->Type == TournamentType::Daily &&
           TournamentRules::IsEnterable(*dto) && !dto->TournamentMetadata->EntryCost;
}

TournamentSeasonPtr TournamentManager::GetSeasonDto(const std::string& seasonKey) const {
    const auto found = _seasons.find(seasonKey);
    return found == _seasons.end() ? nullptr : found->second;
}

std::string TournamentManager::GetTournamentName(const std::string& id) const {
    // Only looks among the controllers at hand: an unknown id makes no controller and starts no
    // fetch, and gets the general tournament text, as does a record without a name.
    for (const auto& [key, controller] : _controllers)
        if (key == id && controller->Dto() && controller->Dto()->TournamentMetadata &&
            controller->Dto()->TournamentMetadata->Name)
            return *controller->Dto()->TournamentMetadata->Name;
    return Competition::ResourceText(TournamentNameLocalizedKey);
}

int64_t TournamentManager::GetTournamentScore(const std::string& id) const {
    TournamentPtr dto;
    for (const auto& [key, controller] : _controllers)
        if (key == id) dto = controller->Dto();
    if (!dto || !dto->TournamentMetadata || !dto->Standings || dto->Standings->empty()) return 0;
    const auto& standings = *dto->Standings;
    if (dto->PlayerData && dto->PlayerData->HighScore) {
        int64_t kept = 0;
        // Walks from the last standing to the first and overwrites the result at each score above
        // the player's, so the first-listed one remains. With scores 900, 500, 300 and a high
        // score of 400, it keeps 500, then 900, and returns 900. With a high score of 900 nothing
        // is strictly above it and the result is 0.
        for (auto i = standings.size(); i-- > 0;)
            if (standings[i] && standings[i]->RankScore > *dto->PlayerData->HighScore) kept = standings[i]->RankScore;
        return kept;
    }
    return standings.back() ? standings.back()->RankScore : 0;
}

int32_t TournamentManager::GetTournamentCostQuantity(const ClientTournamentDto& dto) {
    if (!dto.TournamentMetadata || !dto.TournamentMetadata->EntryCost || TournamentRules::HasFreeEntry(dto)) return 0;
    const auto cost = TournamentRules::GetMyEntryCost(dto);
    // A price that cannot be told sorts after every known one.
    return cost ? TournamentRules::Truncated(cost->Quantity) : std::numeric_limits<int32_t>::max();
}

void TournamentManager::LogTournaments() const {
    for (const auto& [id, controller] : _controllers) {
        const auto& dto = controller->Dto();
        const std::string name = dto && dto->TournamentMetadata ? dto->TournamentMetadata->Name.value_or("Unknown") : "Unknown";
        Log(LogLevel::Info, "Tournament id " + id + " = " + name);
    }
}

// ---- navigation ----

void TournamentManager::Push(const char* viewName, const char* viewModelClass) {
    Competition::WithScreen(viewName, viewModelClass, [](KivoGUI::ViewModel& screen) {
        // The stack is looked up when the screen is at hand, not when the push was asked for, and
        // without a stack nothing is pushed.
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&screen, /*isIsolated=*/false, /*allowBack=*/true);
    });
}

void TournamentManager::EnterTournamentDetails(const TournamentPtr& tournament) {
    if (!_tournamentsReady) return;
    _cTournament = tournament;
    Push(TournamentView, "TournamentViewModel");
}

bool TournamentManager::EnterTournamentDetails(const std::string& tournamentId) {
    if (!_tournamentsReady) return false;
    // An id not seen before gets its controller here, and a fetch if no record is cached. The call
    // then returns false without opening a screen, though a later call can succeed once the record
    // is in.
    auto controller = GetController(tournamentId);
    if (!controller || !controller->Dto()) return false;
    _cTournament = controller->Dto();
    Push(TournamentView, "TournamentViewModel");
    return true;
}

void TournamentManager::EnterLeaderboards(const TournamentPtr& currentDto) {
    if (!_tournamentsReady) return;
    _cTournament = currentDto;
    Push(TournamentLeaderboardView, "TournamentLeaderboardViewModel");
}

void TournamentManager::EnterTournamentStandings(const TournamentPtr& history, const std::shared_ptr<Game>& game) {
    if (!_tournamentsReady) {
        // Unlike the other navigation methods, this one postpones the request instead of dropping
        // it, so the standings of a finished game still open after a refresh.
        StartRoutine(StandingsWhenReady(history, game));
        return;
    }
    _cHistory = history;
    _cGame = game;
    Competition::WithScreen(StandingsView, "StandingsViewModel", [](KivoGUI::ViewModel& screen) { Competition::PushToTop(&screen); });
}

// The arguments are taken by value because the routine outlives the call that started it, and
// references could dangle across the wait.
Engine::Routine TournamentManager::StandingsWhenReady(TournamentPtr history, std::shared_ptr<Game> game) {
    const Engine::Ref<TournamentManager> self(this);
    // The wait also ends when the manager is gone; otherwise the routine would wait for a flag
    // that nobody sets.
    auto ready = Engine::WaitUntil([self] { return !self || self->_tournamentsReady; });
    co_await ready;
    // Goes back through the public method, which tests the flag again and starts another wait if a
    // new refresh has cleared it meanwhile.
    if (self) EnterTournamentStandings(history, game);
}

void TournamentManager::SwapToTournamentStandings(const TournamentPtr& history, const std::shared_ptr<Game>& game) {
    if (!_tournamentsReady) return;
    _cHistory = history;
    _cGame = game;
    Competition::WithScreen(StandingsView, "StandingsViewModel", [](KivoGUI::ViewModel& screen) {
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Swap(&screen, /*isIsolated=*/false, /*allowBack=*/true);
    });
}

// ---- entry and social ----

void TournamentManager::EnterTournament(const std::string& tournamentId, StartContext startContext) {
    if (auto controller = GetController(tournamentId)) controller->EnterTournament(startContext, false);
}

void TournamentManager::EnterTournamentWithIncentivizedVideoOverride(const std::string& tournamentId,
                                                                     StartContext startContext) {
    if (auto controller = GetController(tournamentId)) controller->EnterTournament(startContext, true);
}

void TournamentManager::Invite(const std::string& tournamentId, RecordModel::List<int32_t> ids,
                               std::function<void(bool sent)> onDone) {
    if (auto controller = GetController(tournamentId)) return controller->Invite(std::move(ids), std::move(onDone));
    // For a refused id the caller still gets its answer, false, so it is not left waiting.
    if (onDone) onDone(false);
}

void TournamentManager::FetchLeaderboardEntries(const std::string& id, LeaderboardType leaderboardType, int64_t start,
                                                int32_t fetchSize,
                                                std::function<void(const Tournament::LeaderboardEntries&)> leaderboardListener,
                                                std::function<void(const Tournament::InviteEntries&)> inviteListener) {
    // A refused id ends here and neither listener is called.
    if (auto controller = GetController(id))
        controller->FetchLeaderboardEntries(leaderboardType, start, fetchSize, std::move(leaderboardListener),
                                            std::move(inviteListener));
}

void TournamentManager::FetchNearbyLeaderboardEntries(const std::string& id, LeaderboardType leaderboardType,
                                                      std::function<void(const Tournament::LeaderboardEntries&)> aroundUserListener) {
    if (auto controller = GetController(id)) controller->FetchNearbyLeaderboardEntries(leaderboardType, std::move(aroundUserListener));
}

// ---- events ----

void TournamentManager::HandlePush(int type, const std::map<std::string, std::string>* params) {
    if (type != static_cast<int>(PushMessageType::TournamentInvite) &&
        type != static_cast<int>(PushMessageType::PremiumTournamentInvite))
        return;
    if (!params) return;
    // Must come before the routine below is started: the forced refresh clears the ready flag, so
    // the details wait for the new list, which may hold the tournament of the invitation. The
    // refresh is made even when the push names no tournament.
    UpdateTournaments(true);
    const auto found = params->find("TournamentId");
    if (found == params->end()) return;
    if (!TournamentRules::IsAcceptedId(found->second)) return Refused("push", found->second);
    StartRoutine(OpenDetailsWhenReady(found->second));
}

Engine::Routine TournamentManager::OpenDetailsWhenReady(std::string tournamentId) {
    const Engine::Ref<TournamentManager> self(this);
    auto ready = Engine::WaitUntil([self] { return !self || self->_tournamentsReady; });
    co_await ready;
    if (self) EnterTournamentDetails(tournamentId);
}

void TournamentManager::HandleLink(const std::string& host, const std::string& path,
                                   const std::map<std::string, std::string>& query) {
    if (host != "game" || !DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/tournament/enter")) return;
    // An id in the link takes precedence over a type. If it is refused, the link ends there and
    // does not fall back to the free daily.
    if (const auto id = query.find("tournamentid"); id != query.end()) {
        const auto accepted = TournamentRules::AcceptedLinkId(id->second);
        if (!accepted) return Refused("link", id->second);
        EnterTournamentDetails(*accepted);
        return;
    }
    // Type "1" enters the free daily directly, without its details screen. When the active list
    // has no such tournament, nothing happens.
    if (const auto type = query.find("tournamenttype"); type != query.end() && type->second == "1")
        if (const auto daily = GetFreeDaily()) EnterTournament(TournamentRules::Id(*daily), StartContext::DeepLink);
}

void TournamentManager::HandleGameOver(const GameOverEvent& event) {
    if (!event.GameDto || !event.GameDto->TournamentId) return;
    const std::string& id = *event.GameDto->TournamentId;
    // Checked before the game is marked as ended, so a refused event leaves no trace in the set.
    if (!TournamentRules::IsAcceptedId(id)) return Refused("game", id);
    const std::string gameId = event.GameDto->GameId.value_or("");
    // A game's end opens its standings and claims its rewards once, however
    // often the board raises it. [dc:tournament-game-over-once]
    if (!_endedGames.insert(gameId).second) return;
    // The event is copied to the heap because the handler's reference need not outlast the call,
    // while the routine and its callback do.
    StartRoutine(GameOverWhenReady(std::make_shared<GameOverEvent>(event)));
}

// Relies on HandleGameOver having checked that GameDto and TournamentId are present; both are read
// here without a test.
Engine::Routine TournamentManager::GameOverWhenReady(std::shared_ptr<GameOverEvent> event) {
    const Engine::Ref<TournamentManager> self(this);
    auto ready = Engine::WaitUntil([self] { return !self || self->_tournamentsReady; });
    co_await ready;
    if (!self) co_return;
    // Shared between the calls of the callback, which GetDto may run twice: for an uncached
    // tournament first with null, which is ignored, then with the fetched record, which opens the
    // standings and sets the flag.
    auto delivered = std::make_shared<bool>(false);
    GetDto(*event->GameDto->TournamentId, [self, event, delivered](const TournamentPtr& dto) {
        // An uncached record is first delivered as none: only the record counts, once.
        if (!self || !dto || *delivered) return;
        *delivered = true;
        auto game = std::make_shared<Game>(event->GameDto.get(), event->EndGameReward, event->RewardsDto);
        self->EnterTournamentStandings(dto, game);
        if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
        // The claim is sent only when the reward amounts to something; 0 sends none.
        if (Duvevoze::Zidavo::Common::GameExtensions::ComputeScratchersRewardAmount(event->EndGameReward.get()) > 0)
            if (auto* inbox = FindService<IEndOfGameRewardInbox>())
                inbox->ClaimRewardsForGameId(event->GameDto->GameId.value_or(""));
    });
    // Does not wait for the record: it runs as soon as GetDto returns, even if the callback has
    // only been given null so far.
    if (auto* awards = FindService<IStoreAwards>()) awards->UpdateAwards(true);
}

// Adds only the type to the registry; the manager's own work begins in OnCreated.
void RegisterTournamentTypes() {
    Engine::TypeRegistry::Instance().Register<TournamentManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
