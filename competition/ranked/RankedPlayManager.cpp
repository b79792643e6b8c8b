/*
 * Downloads the ranked seasons, keeps the one running now and works out from the player's wins and
 * win streak which tier and level is held and which comes next. Start-up waits for the games
 * manager and the settings, then fetches; the reply refills the season list, queues newly reached
 * tiers and raises "SeasonsUpdated". A duel goes from an ante check through a confirm dialog to a
 * create request, one in flight at a time, whose reply settles the ante and opens the game's
 * details. Ranked games that end are folded into the local standing, and routines timed to a
 * game's turn limit refresh the game summaries. Engine callbacks hold a Ref to the manager and
 * test it, since they can run after it is gone.
 */
#include "competition/ranked/RankedPlayManager.h"

#include <algorithm>

#include "accounts/PlayerReadiness.h"
#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "competition/ranked/RankedScreens.h"
#include "content/images/StaticImages.h"
#include "core/events/DomainEntityEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/BoxedLists.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/startup/StartUpEvents.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/envelope/Response.h"
#include "records/game/GameReplies.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/config/ConfigManager.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::ConfigManager;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::RankedPlayActiveSeasonsResponseModel;
using Duvevoze::Zidavo::Common::RankedPlayRankModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonModel;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* RankedLogName = "RankedPlayManager";

// One road for the whole process, built on first use, so a queue set through SetRequestQueue
// serves later requests whichever manager sends them.
Competition::ManagerRoad& RankedRoad() {
    static Competition::ManagerRoad road;
    return road;
}

RankedPlayManager::StartTest& RankedStartTestHook() {
    static RankedPlayManager::StartTest test;
    return test;
}

// A start test, when set, decides alone: neither the road nor the settings are looked at. Without
// one, both must be ready, because RankedPlayEnabled reads the settings before the first download.
bool RankedReadyToStart() {
    if (const auto& test = RankedStartTestHook()) return test();
    if (!RankedRoad().Ready()) return false;
    auto* config = FindService<ConfigManager>();
    return config && config->HasSettings();
}

// The tiers of a season that has them, else none.
const RecordModel::Array<RankedTierPtr>* RankedTiersOf(const RankedPlaySeasonModel* season) {
    // A non-null result promises at least one tier, which is what lets callers use back() and
    // index 0 unchecked. It points into the season, so it must not outlive it. Single entries may
    // still be null.
    if (!season || !season->Season || !season->Season->Tiers || season->Season->Tiers->empty()) return nullptr;
    return &season->Season->Tiers;
}

// A tier's levels, in order; none when it has none.
const RecordModel::Array<std::shared_ptr<Duvevoze::Zidavo::Common::RankedPlayLevelModel>>* RankedLevelsOf(const RankedTierPtr& tier) {
    if (!tier || !tier->Levels || tier->Levels->empty()) return nullptr;
    return &tier->Levels;
}

// Wins and streak must both be met: a threshold of 50 wins and a streak of 3 is not reached by 60
// wins with a streak of 2. A reward without a threshold counts as reached.
bool RankedReaches(const std::shared_ptr<Duvevoze::Zidavo::Common::RankedPlayThresholdReward>& reward, int wins, int streak) {
    if (!reward || !reward->Threshold) return true;
    return wins >= reward->Threshold->Wins && streak >= reward->Threshold->WinStreak;
}

// Gives 0 for a place outside the season or without a threshold, so the subtractions in
// WinsThisRank and WinsToProgress need no checks of their own.
int RankedThresholdWins(const RankedPlaySeasonModel& season, int tier, int level) {
    const auto* tiers = RankedTiersOf(&season);
    if (!tiers || tier < 0 || tier >= static_cast<int>((*tiers)->size())) return 0;
    const auto* levels = RankedLevelsOf((**tiers)[static_cast<std::size_t>(tier)]);
    if (!levels || level < 0 || level >= static_cast<int>((*levels)->size())) return 0;
    const auto& entry = (**levels)[static_cast<std::size_t>(level)];
    return entry && entry->ThresholdRewards && entry->ThresholdRewards->Threshold ? entry->ThresholdRewards->Threshold->Wins : 0;
}

// The place of a standing in a season: no tiers, or a tier without levels, places at (0, 0).
std::array<int, 2> RankedPlaceOf(const RankedPlaySeasonModel* season, int wins, int streak) {
    const auto* tiers = RankedTiersOf(season);
    if (!tiers) return {0, 0};
    int tier = 0;
    // The last tier reached wins, and the loop does not stop at one that is not, so tiers must be
    // listed from lowest to highest. With tiers at 0, 10 and 25 wins, 12 wins leave tier at 1.
    for (std::size_t t = 0; t < (*tiers)->size(); ++t) {
        const auto& entry = (**tiers)[t];
        if (entry && entry->TierThresholdReward && RankedReaches(entry->TierThresholdReward, wins, streak)) tier = static_cast<int>(t);
    }
    // Levels are searched in the held tier alone. If that tier's levels start at 10, 15 and 20
    // wins, 12 wins give level 0 and the place {1, 0}. When no level is reached, level stays 0.
    const auto* levels = RankedLevelsOf((**tiers)[static_cast<std::size_t>(tier)]);
    if (!levels) return {tier, 0};
    int level = 0;
    for (std::size_t l = 0; l < (*levels)->size(); ++l) {
        const auto& entry = (**levels)[l];
        if (entry && entry->ThresholdRewards && RankedReaches(entry->ThresholdRewards, wins, streak)) level = static_cast<int>(l);
    }
    return {tier, level};
}

// Null when the season, the player or the rank is absent; callers then count 0 wins and a streak
// of 0.
const RankedPlayRankModel* RankedRankOf(const RankedPlaySeasonModel* season) {
    return season && season->Player && season->Player->Rank ? season->Player->Rank.get() : nullptr;
}

Engine::Value RankedSeasonIcon(int tier, int level) {
    auto* images = FindService<StaticImages>();
    return images ? images->GetSeasonIconSprite(tier, level) : Engine::Value();
}

std::optional<int> RankedDeviceUserId() {
    auto* user = FindService<ISignedInUser>();
    return user ? user->SignedInUserId() : std::nullopt;
}

}  // namespace

// "SeasonsUpdated", which this class raises, is not among these properties: it is a plain signal
// name that listeners compare as a string, so renaming it here means renaming it in them.
void RankedPlayManager::Describe(Engine::ClassBuilder<RankedPlayManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>()
        .Property("ActiveSeason", [](const RankedPlayManager& m) { return Engine::Value::BoxShared(m.ActiveSeason()); })
        .Property("Seasons", [](const RankedPlayManager& m) { return Engine::BoxEach(m.Seasons()); })
        .Property("CachedRankedFreePlayIdsFileName", [](const RankedPlayManager&) { return RankedPlayManager::FreePlayFilePath(); })
        .Property("RankedPlayEnabled", &RankedPlayManager::RankedPlayEnabled)
        .Property("IsUpdating", &RankedPlayManager::IsUpdating)
        .Property("HasFinishedDownloadingSeasons", &RankedPlayManager::HasFinishedDownloadingSeasons)
        .Property("QueuedTierUp", &RankedPlayManager::QueuedTierUp)
        .Property("CurrentActiveRankedGames", &RankedPlayManager::CurrentActiveRankedGames)
        .Property("GamesToNextRank", &RankedPlayManager::GamesToNextRank);
}

std::string RankedPlayManager::FreePlayFilePath() { return Competition::CacheFilePath(CachedRankedFreePlayIdsFileName); }

void RankedPlayManager::SetRequestQueue(RequestQueue queue) { RankedRoad().SetRequestQueue(std::move(queue)); }

void RankedPlayManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    RankedRoad().Queue(std::move(request));
}

void RankedPlayManager::SetStartTest(StartTest test) { RankedStartTestHook() = std::move(test); }

// The manager is registered and its ports installed before the subscription and the start-up
// routine, so code that either of them triggers can already find it.
void RankedPlayManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<RankedPlayManager>(*this);
    _ports = InstallRankedPlayPorts(*this);
    const Engine::Ref<RankedPlayManager> self(this);
    _onGame = DomainEvents::Subscribe<DomainEntityReceivedEvent<Game>>([self](const DomainEntityReceivedEvent<Game>& e) {
        if (self && e.Entity && e.Entity->IsRanked && !e.Entity->IsGameOver()) self->ScheduleGameExpireCheck(*e.Entity);
    });
    StartRoutine(StartUp());
}

// Subscriptions go first, so no event reaches a manager that is half taken down; the ports and the
// registration follow, and the base class comes last.
void RankedPlayManager::OnTeardown() {
    _onGame = {};
    _onLink = {};
    _onGames = {};
    _ports.reset();
    CommonServiceFactory::Unregister<RankedPlayManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine RankedPlayManager::StartUp() {
    const Engine::Ref<RankedPlayManager> self(this);
    // A start test also ends this wait, so the games manager may still be missing afterwards. That
    // is why it is looked up again below rather than assumed.
    auto games = Engine::WaitUntil([] { return FindService<GamesManager>() != nullptr || static_cast<bool>(RankedStartTestHook()); });
    co_await games;
    if (!self) co_return;
    if (auto* manager = FindService<GamesManager>())
        _onGames = manager->ListenOnPropertyChanged([self](const std::string& name) {
            if (self) self->OnGamesChanged(name);
        });
    // Links are listened for before the settings are ready. One that arrives early is dropped by
    // HandleLink, since RankedPlayEnabled is false without a ConfigManager.
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->HandleLink(e.Host, e.AbsolutePath);
    });
    auto ready = Engine::WaitUntil([] { return RankedReadyToStart(); });
    co_await ready;
    // The manager may have been destroyed during the wait, so self is tested after each co_await
    // before a member is touched.
    if (!self) co_return;
    UpdateSeasons(true);
}

bool RankedPlayManager::RankedPlayEnabled() const {
    auto* config = FindService<ConfigManager>();
    return config && config->RankedPlayEnabled();
}

// ---- seasons ----

void RankedPlayManager::UpdateSeasons(bool force) {
    // One download at a time: a call made during a download is dropped, not queued, even when
    // forced.
    if (_isUpdating) return;
    // Every caller forces; an unforced call refreshes once the last download is an hour old.
    if (!force && _lastUpdate && ApproximateServerTime() - *_lastUpdate < Duvevoze::Common::TimeSpan::FromHours(HoursToRefresh))
        return;
    FetchSeasons();
}

void RankedPlayManager::FetchSeasons() {
    if (!RankedPlayEnabled()) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Set only after the checks above have passed. Nothing but the reply or SetTestingData clears
    // it, so an early return after this point would block later updates.
    _isUpdating = true;
    const Engine::Ref<RankedPlayManager> self(this);
    QueueRequest(factory->GetRankedSeasons([self](const auto& error, const auto& reply) {
        if (!self) return;
        // The request's own error comes first, then the one carried in the reply. With neither
        // error nor reply, failure is null and nothing is logged.
        const auto& failure = error ? error : (reply ? reply->Error : nullptr);
        if (failure) Competition::Log(LogLevel::Warn, RankedLogName, "Failed to get ranked seasons: " + Competition::ErrorText(failure));
        else if (reply && reply->Data && reply->Data->ActiveSeasons) self->HandleSeasonsReply(reply->Data);
        // Both flags are set after a failure too. HasFinishedDownloadingSeasons therefore says
        // that an attempt has ended, not that there are seasons to show.
        self->_isUpdating = false;
        self->_hasFinishedDownloadingSeasons = true;
    }));
}

void RankedPlayManager::HandleSeasonsReply(const std::shared_ptr<RankedPlayActiveSeasonsResponseModel>& data) {
    if (!data || !data->ActiveSeasons) return;
    _lastUpdate = ApproximateServerTime();
    // Kept before the loop overwrites _activeSeason, because the tier-up check compares the old
    // standing with the new one.
    const RankedSeasonPtr old = _activeSeason;
    _seasons.clear();
    for (const auto& season : *data->ActiveSeasons) {
        if (!season) continue;
        // If several seasons are running, the last in the reply is taken. If none is, the earlier
        // _activeSeason stays.
        if (IsActiveSeason(*season)) _activeSeason = season;
        _seasons.push_back(season);
    }
    // Runs before "SeasonsUpdated" is raised, so a listener that asks for pending tier-ups finds
    // those of this reply.
    CheckDeviceUserTierUp(old);
    RaisePropertyChanged("SeasonsUpdated");
}

bool RankedPlayManager::IsActiveSeason(const RankedPlaySeasonModel& season) const {
    if (!season.Season) return false;
    const DateTime now = ApproximateServerTime();
    // Both ends are exclusive, and the time is the server's estimate rather than the device clock.
    return season.Season->StartDate < now && season.Season->EndDate > now;
}

// Searches the seasons of the last reply, running or not. A season without a key never matches,
// and with ranked play off the answer is null even if seasons were loaded earlier.
RankedSeasonPtr RankedPlayManager::GetSeasonBySeasonId(const std::string& seasonId) const {
    if (!RankedPlayEnabled()) return nullptr;
    for (const auto& season : _seasons)
        if (season && season->Season && season->Season->SeasonKey == seasonId) return season;
    return nullptr;
}

// ---- places ----

std::array<int, 2> RankedPlayManager::GetTierAndLevel(const RankedPlaySeasonModel& season) const {
    const auto* rank = RankedRankOf(&season);
    return RankedPlaceOf(&season, rank ? rank->Wins : 0, rank ? rank->MasterWinStreak : 0);
}

// The first level not yet reached, in tier order. With levels at 0, 5 and 10 wins in tier 0 and at
// 20 and 30 in tier 1, 12 wins give {1, 0}. A level without a threshold counts as reached and is
// passed over. No value means that there are no tiers or nothing is left to reach.
std::optional<std::array<int, 2>> RankedPlayManager::GetNextTierAndLevel() const {
    const auto* tiers = RankedTiersOf(_activeSeason.get());
    if (!tiers) return std::nullopt;
    const auto* rank = RankedRankOf(_activeSeason.get());
    const int wins = rank ? rank->Wins : 0;
    const int streak = rank ? rank->MasterWinStreak : 0;
    for (std::size_t t = 0; t < (*tiers)->size(); ++t) {
        const auto* levels = RankedLevelsOf((**tiers)[t]);
        if (!levels) continue;
        for (std::size_t l = 0; l < (*levels)->size(); ++l) {
            const auto& level = (**levels)[l];
            if (level && level->ThresholdRewards && !RankedReaches(level->ThresholdRewards, wins, streak))
                return std::array<int, 2>{static_cast<int>(t), static_cast<int>(l)};
        }
    }
    return std::nullopt;
}

RankedTierPtr RankedPlayManager::GetCurrentTier() const {
    const auto* tiers = RankedTiersOf(_activeSeason.get());
    if (!tiers) return nullptr;
    // The index comes from a search over this same list, so it is in range; the tier found there
    // may still be null.
    return (**tiers)[static_cast<std::size_t>(GetTierAndLevel(*_activeSeason)[0])];
}

// The Master tier is known by position alone: it is the last in the list, whatever its name.
RankedTierPtr RankedPlayManager::GetMasterTier() const {
    const auto* tiers = RankedTiersOf(_activeSeason.get());
    return tiers ? (*tiers)->back() : nullptr;
}

RankedTierPtr RankedPlayManager::GetLastNonMasterTier() const {
    const auto* tiers = RankedTiersOf(_activeSeason.get());
    if (!tiers || (*tiers)->size() < 2) return nullptr;
    return (**tiers)[(*tiers)->size() - 2];
}

int RankedPlayManager::GetTierIndex(int wins, int winStreak) const {
    return _activeSeason ? RankedPlaceOf(_activeSeason.get(), wins, winStreak)[0] : 0;
}

// The level within the tier the caller names, whether or not that tier is reached. A tier index
// out of range gives 0.
int RankedPlayManager::GetLevelIndex(int wins, int winStreak, int tierIndex) const {
    const auto* tiers = RankedTiersOf(_activeSeason.get());
    if (!tiers || tierIndex < 0 || tierIndex >= static_cast<int>((*tiers)->size())) return 0;
    const auto* levels = RankedLevelsOf((**tiers)[static_cast<std::size_t>(tierIndex)]);
    if (!levels) return 0;
    int level = 0;
    for (std::size_t l = 0; l < (*levels)->size(); ++l) {
        const auto& entry = (**levels)[l];
        if (entry && entry->ThresholdRewards && RankedReaches(entry->ThresholdRewards, wins, winStreak)) level = static_cast<int>(l);
    }
    return level;
}

Engine::Value RankedPlayManager::GetRankImage(int wins, int winStreak) const {
    const int tier = GetTierIndex(wins, winStreak);
    return RankedSeasonIcon(tier, GetLevelIndex(wins, winStreak, tier));
}

Engine::Value RankedPlayManager::GetNextRankImage() const {
    if (!_activeSeason) return RankedSeasonIcon(0, 0);
    const auto next = GetNextTierAndLevel();
    // With nothing left to reach, the picture of the rank already held is shown instead.
    if (!next) {
        const auto* rank = RankedRankOf(_activeSeason.get());
        return GetRankImage(rank ? rank->Wins : 0, rank ? rank->MasterWinStreak : 0);
    }
    return RankedSeasonIcon((*next)[0], (*next)[1]);
}

// Wins beyond those the held level asks for: 12 wins in a level that starts at 10 give 2.
int RankedPlayManager::WinsThisRank() const {
    if (!_activeSeason) return 0;
    const auto place = GetTierAndLevel(*_activeSeason);
    const auto* rank = RankedRankOf(_activeSeason.get());
    return (rank ? rank->Wins : 0) - RankedThresholdWins(*_activeSeason, place[0], place[1]);
}

// The span in wins between the held level and the next: levels at 10 and 20 give 10. Without a
// season it is 1, which keeps it apart from the 0 that stands for nothing left to reach.
int RankedPlayManager::WinsToProgress() const {
    if (!_activeSeason) return 1;
    const auto next = GetNextTierAndLevel();
    if (!next) return 0;
    const auto place = GetTierAndLevel(*_activeSeason);
    return RankedThresholdWins(*_activeSeason, (*next)[0], (*next)[1]) - RankedThresholdWins(*_activeSeason, place[0], place[1]);
}

// With 12 wins between levels at 10 and 20 the result is 2 / 10 = 0.2. The span is also 0 when the
// next level asks for the same wins but a longer streak; then the result is 0, and the early
// return avoids a division by zero.
float RankedPlayManager::GamesToNextRank() const {
    const int progress = WinsToProgress();
    // Nothing left to reach is full progress (the held place is the last).
    if (progress == 0) return _activeSeason && !GetNextTierAndLevel() ? 1.0f : 0.0f;
    // The clamp matters when wins run ahead of a streak. Held at 50 wins with the next level at 52
    // wins and a streak of 3, a player with 55 wins and no streak would get 5 / 2 = 2.5.
    return std::clamp(static_cast<float>(WinsThisRank()) / static_cast<float>(progress), 0.0f, 1.0f);
}

void RankedPlayManager::CheckDeviceUserTierUp(const RankedSeasonPtr& oldSeason) {
    // The first download has no old season to compare with, so it announces nothing.
    if (!oldSeason || !_activeSeason || !oldSeason->Player || !_activeSeason->Player) return;
    const int from = GetTierAndLevel(*oldSeason)[0];
    const int to = GetTierAndLevel(*_activeSeason)[0];
    if (from >= to) return;
    // Each tier reached opens its rank-up dialog once. [dc:ranked-rankup-opens]
    const std::string season = _activeSeason->Season ? _activeSeason->Season->SeasonKey.value_or("") : std::string();
    // A jump over several tiers queues each one: from 1 to 3 queues 2 and 3. The key pairs season
    // and tier, for example "S/2", so the same tier can be announced again in another season.
    for (int tier = from + 1; tier <= to; ++tier) {
        const std::string seen = season + "/" + std::to_string(tier);
        if (std::find(_tierUpsSeen.begin(), _tierUpsSeen.end(), seen) != _tierUpsSeen.end()) continue;
        _tierUpsSeen.push_back(seen);
        _pendingTierUps.push_back(tier);
    }
    _queuedTierUp = true;
    RaisePropertyChanged("QueuedTierUp");
}

// The swap empties the queue as it hands it over, so a tier is given out once.
std::vector<int> RankedPlayManager::TakePendingTierUps() {
    std::vector<int> pending;
    pending.swap(_pendingTierUps);
    return pending;
}

void RankedPlayManager::ShowPendingRankUps() {
    const auto* tiers = RankedTiersOf(_activeSeason.get());
    // Tiers are taken off the queue before they are checked. One that the active season does not
    // have is dropped, not kept for later.
    for (const int tier : TakePendingTierUps()) {
        if (!tiers || tier >= static_cast<int>((*tiers)->size())) continue;
        const auto& entry = (**tiers)[static_cast<std::size_t>(tier)];
        VizaDidavRankUpViewModel::ShowRankUpDialog(entry && entry->TierThresholdReward ? entry->TierThresholdReward->Rewards : nullptr);
    }
}

// Sets the season without raising "SeasonsUpdated" and without touching the season list, so
// GetSeasonBySeasonId does not find it through this call.
void RankedPlayManager::SetTestingData(RankedSeasonPtr season) {
    _activeSeason = std::move(season);
    _isUpdating = false;
}

// ---- playing ----

void RankedPlayManager::CreateRankedGame(StartContext startContext) {
    if (!_activeSeason || !InventoryService::Instance().Inventory()) return;
    const RankedTierPtr tier = GetCurrentTier();
    int32_t quantity = 0;
    std::string key;
    // A free ante skips the price and the inventory check, leaving quantity at 0 and the key
    // empty; both are sent that way.
    const bool free = _activeSeason->Player && _activeSeason->Player->HasFreeAnte;
    if (!free) {
        if (tier && tier->AnteCost) {
            quantity = tier->AnteCost->Quantity;
            key = tier->AnteCost->CommodityKey.value_or("");
        }
        const int32_t held = InventoryService::Instance().Inventory()->GetQuantity(key);
        // An ante of 3 with 2 held stops here with the shortage message, before the confirm dialog
        // opens.
        if (held < quantity) {
            Competition::ShowEntryShortage("RankedPlay", key, quantity, held,
                                           Localized("StartDiceDuel", "start a Varo Duel game"));
            return;
        }
    }
    const Engine::Ref<RankedPlayManager> self(this);
    // Quantity and key are copied into the callback, so the ante sent is the one worked out when
    // the dialog opened, even if the seasons are refreshed meanwhile.
    ConfirmDiceDuelDialogViewModel::ShowConfirmDialog(
        _activeSeason,
        [self, startContext, quantity, key] {
            if (self) self->SendCreateRequest(startContext, quantity, key);
        },
        nullptr);
}

void RankedPlayManager::SendCreateRequest(StartContext startContext, int32_t anteQuantity, std::string anteKey) {
    // A second confirmation while a create request is in flight is ignored. The season is tested
    // again because the dialog may have been open for some time.
    if (_isStartingGame || !_activeSeason || !_activeSeason->Season) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Closed on every outcome: the reply's callback, or the request's end without one.
    auto busy = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    _isStartingGame = true;
    const Engine::Ref<RankedPlayManager> self(this);
    // The request in flight ends with its callback, or with the request when
    // it goes unanswered: either way a later duel may start.
    struct Starting {
        Engine::Ref<RankedPlayManager> manager;
        // Runs when the last copy of the shared pointer goes. If the request is discarded
        // unanswered, its callback is destroyed with it, and that releases the flag.
        ~Starting() {
            if (manager) manager->_isStartingGame = false;
        }
    };
    auto starting = std::make_shared<Starting>();
    starting->manager = self;
    QueueRequest(factory->CreateRankedPlayGame(
        _activeSeason->Season->SeasonKey.value_or(""), anteQuantity, anteKey, startContext,
        [self, busy, starting, anteQuantity, anteKey](const auto& error, const auto& reply) {
            // Released before self is tested, so the popup closes even if the manager has gone.
            busy->ReleaseReservation();
            // Disarms the destructor. The callback may be destroyed later than it is called, and
            // would otherwise clear the flag of a newer duel already in flight.
            starting->manager = {};
            if (!self) return;
            self->_isStartingGame = false;
            // A success without a game is no success. [dc:ranked-create-without-data]
            if (error || !reply || reply->Error || !reply->Data || !reply->Data->Game) {
                Competition::Alert("", Localized("OpenDiceDuelErrorMessage",
                                                 "We ran into an error creating a Varo Duel. Please try again later!"));
                return;
            }
            auto& season = self->_activeSeason;
            // Mirrors the payment locally: the free ante is used up first, otherwise the inventory
            // is lowered, by 3 for an ante of 3. An ante of 0 or an empty key changes nothing.
            if (season && season->Player && season->Player->HasFreeAnte) season->Player->HasFreeAnte = false;
            else if (anteQuantity > 0 && !anteKey.empty())
                InventoryService::Instance().AdjustInventoryLocally(anteKey, -anteQuantity);
            self->RaisePropertyChanged("SeasonsUpdated");
            const auto data = reply->Data;
            auto game = std::make_shared<Game>(data.get());
            // The callback keeps both the reply data and the game: the legacy board is given the
            // game, other board modes the data. The games manager is looked up when the callback
            // runs, not now.
            DiceDuelDetailsViewModel::ShowDetailsView(game, [data, game] {
                auto* games = FindService<GamesManager>();
                if (!games) return;
                if (games->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
                    games->TryToOpenGame(data);
                    return;
                }
                if (auto* screen = FindService<ILegacyGameboardScreen>()) {
                    screen->SetGame(game);
                    screen->Show(false);
                }
            });
            if (auto* games = FindService<GamesManager>()) games->UpdateGameSummary(*game);
            self->ScheduleGameExpireCheck(*game);
        }));
}

void RankedPlayManager::OnTurnPosted(Game& game) {
    if (!game.IsRanked || !game.IsGameOver() || !_activeSeason || !_activeSeason->Player) return;
    auto& player = *_activeSeason->Player;
    // A player without a rank record gets one here, so a first result has somewhere to be counted.
    if (!player.Rank) player.Rank = std::make_shared<RankedPlayRankModel>();
    auto& rank = *player.Rank;
    const auto me = RankedDeviceUserId();
    // No winner, or no signed-in user, counts as not won, so a draw also ends the streak.
    const bool won = game.WinningPlayerId && me && *game.WinningPlayerId == *me;
    if (won) {
        ++rank.Wins;
        ++rank.MasterWinStreak;
    } else {
        rank.MasterWinStreak = 0;
    }
    // The streak starts afresh at a level's win count. With a level at 10 wins, going from 9 wins
    // and a streak of 4 to the tenth win leaves 10 wins and a streak of 0.
    if (const auto* tiers = RankedTiersOf(_activeSeason.get()))
        for (const auto& tier : **tiers)
            if (const auto* levels = RankedLevelsOf(tier))
                for (const auto& level : **levels)
                    if (level && level->ThresholdRewards && level->ThresholdRewards->Threshold &&
                        level->ThresholdRewards->Threshold->Wins == rank.Wins)
                        rank.MasterWinStreak = 0;
    // The signed-in user's seat; the game's own reading without a signed-in user.
    Ptr<Duvevoze::Zidavo::Common::PlayerDto> device;
    for (const auto& seat : {game.Player1, game.Player2})
        if (seat && me && seat->UserId == *me) device = seat;
    if (!device) device = game.DevicePlayer();
    const int64_t score = device ? device->Score : 0;
    const int64_t count = player.NumGamesForTotalPoints;
    // Weights the old average by its games and adds this score: an average of 200 over 4 games and
    // a score of 250 give (250 + 800) / 5 = 210. The product is taken in 64 bits so that it cannot
    // overflow 32, and the division drops the fraction.
    player.AverageScore = static_cast<int32_t>((score + static_cast<int64_t>(player.AverageScore) * count) / (count + 1));
}

void RankedPlayManager::ScheduleGameExpireCheck(const GameInfoDto& summary) {
    // Returns before Schedule, so a check already running for this game is left as it is.
    if (summary.Status == GameStatus::Searching) return;
    Schedule(summary.GameId.value_or(""), summary.TimeLimitLastTurnDate, summary.TurnTimeLimitMinutes);
}

void RankedPlayManager::ScheduleGameExpireCheck(const Game& game) {
    Schedule(game.GameId.value_or(""), game.TimeLimitLastTurnDate, game.TurnTimeLimitMinutes);
}

void RankedPlayManager::Schedule(const std::string& gameId, const std::optional<DateTime>& lastTurn,
                                 const std::optional<int32_t>& limitMinutes) {
    // The old check is stopped before the new times are looked at. A game whose limit is gone or
    // already past therefore ends up with no check, not a stale one.
    if (const auto running = _gameExpireChecks.find(gameId); running != _gameExpireChecks.end()) {
        StopRoutine(running->second);
        _gameExpireChecks.erase(running);
    }
    if (!lastTurn || !limitMinutes) return;
    const DateTime expiry = lastTurn->AddMinutes(*limitMinutes);
    // Last turn at 10:00 with a limit of 60 minutes expires at 11:00; at 10:45 server time 900
    // seconds are left.
    const double left = (expiry - ApproximateServerTime()).TotalSeconds();
    if (left <= 0) return;
    _gameExpireChecks[gameId] = StartRoutine(CheckRankedGameExpired(gameId, static_cast<float>(left)));
}

bool RankedPlayManager::HasExpireCheck(const std::string& gameId) const {
    const auto found = _gameExpireChecks.find(gameId);
    // A routine that has run its course stays in the map, so finding the id is not enough.
    return found != _gameExpireChecks.end() && found->second.IsRunning();
}

// The id is taken by value because the coroutine outlives the call that started it.
Engine::Routine RankedPlayManager::CheckRankedGameExpired(std::string gameId, float timeRemaining) {
    (void)gameId;
    // The two extra seconds put the refresh past the deadline rather than on it: 900 seconds left
    // means a wait of 902.
    co_await Engine::WaitSeconds(timeRemaining + 2.0f);
    if (auto* games = FindService<GamesManager>()) games->UpdateGameSummaries();
}

void RankedPlayManager::OnGamesChanged(const std::string& name) {
    if (name != "Games") return;
    auto* games = FindService<GamesManager>();
    if (!games) return;
    int count = 0;
    std::vector<std::shared_ptr<Toast>> over;
    for (const auto& summary : games->GameSummaries()) {
        if (!summary || !summary->IsRanked) continue;
        // A ranked game seen in play that has ended since: announced once, over
        // whatever the player is doing. [dc:ranked-game-over-toast-queued]
        if (summary->IsGameOver()) {
            // The erase is test and removal in one. A game already over when first seen was never
            // in the set, so it removes nothing and gets no toast.
            if (_rankedGamesInPlay.erase(summary->GameId.value_or("")) > 0)
                over.push_back(std::make_shared<RankedGameOverToast>(summary));
            continue;
        }
        _rankedGamesInPlay.insert(summary->GameId.value_or(""));
        ++count;
        // Done for one game in the manager's lifetime, the first ranked one found in the Playing
        // state.
        if (!_firstTimeExpireCheckRun && summary->Status == GameStatus::Playing) {
            _firstTimeExpireCheckRun = true;
            ScheduleGameExpireCheck(*summary);
        }
    }
    // A completed ranked game can change the standing, so the seasons are fetched again. One such
    // game is enough, as the download covers them all.
    for (const auto& pending : games->PendingCompletedGames())
        if (pending && pending->IsRanked) {
            UpdateSeasons(true);
            break;
        }
    _currentActiveRankedGames = count;
    if (!over.empty())
        if (auto* toaster = FindService<ToasterManager>()) toaster->Enqueue(over);
}

void RankedPlayManager::HandleLink(const std::string& host, const std::string& path) {
    // The host must match exactly, while the path may differ in case: "/RankedPlay/Open" is
    // accepted.
    if (host != "game" || !DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/rankedPlay/open")) return;
    // Switched off, ranked play has no menu to open. [dc:ranked-link-when-off]
    if (!RankedPlayEnabled()) return;
    OpenMenu();
}

void RankedPlayManager::OpenMenu() {
    // The menu is pushed once its scene has loaded, and the view stack is looked up at that
    // moment.
    Competition::LoadScreen(MenuSceneViewModel, [](KivoGUI::ViewModel& menu) {
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&menu, /*isIsolated=*/false, /*allowBack=*/true);
    });
}

void RegisterRankedPlayTypes() {
    Engine::TypeRegistry::Instance().Register<RankedPlayManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
