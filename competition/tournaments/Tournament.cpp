/*
 * Runs one tournament's entry, invitations and leaderboard pages from a record held in memory and
 * mirrored to a file. An entry passes through CanEnterTournament, which starts the game, asks for
 * consent or reports a shortage; consent comes back through ConfirmTournament and the manager,
 * whose confirmed flag lets the next pass go straight on. The event, the local charge and the
 * opening of the board wait for the reply to the request that StartTournamentGame queues.
 * Leaderboard calls made without a record fetch one through UpdateController and then run again.
 */
#include "competition/tournaments/Tournament.h"

#include <algorithm>
#include <cctype>

#include "competition/CompetitionSupport.h"
#include "competition/tournaments/TournamentDialogs.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/events/DomainEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "records/competition/CompetitionEvents.h"
#include "records/envelope/Response.h"
#include "records/game/GameReplies.h"
#include "records/model/Enum.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Competition::Alert;
using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::StartContext;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

TournamentManager* TournamentService() { return FindService<TournamentManager>(); }

// Gives the context's enum name in lower case for the entered event. The lambda takes unsigned
// char because std::tolower is undefined for negative values other than EOF, which a plain char
// may hold.
std::string LowerName(StartContext context) {
    std::string name = RecordModel::EnumToString(context);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

// With readCache false the record stays null until SetDto or a fetch supplies one, so the other
// methods have to cope with a missing _dto.
Tournament::Tournament(std::string tournamentId, bool readCache) : _tournamentId(std::move(tournamentId)) {
    if (readCache) _dto = LocalStorage::GetObject<ClientTournamentDto>(CacheFilePath());
}

Tournament::Tournament(TournamentPtr dto) {
    // The id has to be taken before SetDto: the record is moved away there, and both the id check
    // and the file path depend on _tournamentId. A null record leaves the id empty and writes
    // nothing.
    if (dto) _tournamentId = TournamentRules::Id(*dto);
    SetDto(std::move(dto));
}

std::string Tournament::CacheFilePath() const {
    return TournamentManager::CacheFilePath(ClientTournamentDto::StorageFileName(_tournamentId));
}

// A null record clears the one in memory but leaves the file as it was. A record under an id that
// is not accepted is still held, only not written, so no file path is built from such an id.
void Tournament::SetDto(TournamentPtr dto) {
    _dto = std::move(dto);
    if (_dto && TournamentRules::IsAcceptedId(_tournamentId)) LocalStorage::SaveObjectAsync(CacheFilePath(), _dto);
}

// A finalized record answers at once, so successCallback can run before this method returns;
// otherwise it runs from the reply. Callers must be ready for both.
void Tournament::UpdateController(DtoCallback successCallback, std::function<void()> failureCallback) {
    if (_dto && TournamentRules::IsFinalized(*_dto)) {
        if (successCallback) successCallback(_dto);
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        if (failureCallback) failureCallback();
        return;
    }
    // weak_from_this gives an empty pointer unless a shared_ptr owns the controller, and then the
    // reply would be dropped as if the controller were gone.
    const std::weak_ptr<Tournament> weak = weak_from_this();
    TournamentManager::QueueRequest(factory->GetTournament(
        _tournamentId, [weak, successCallback, failureCallback](const auto&, const auto& reply) {
            // When the controller is gone, neither callback runs, so a caller can't count on
            // hearing an outcome.
            const auto self = weak.lock();
            if (!self) return;
            if (!reply || !reply->Data) {
                if (failureCallback) failureCallback();
                return;
            }
            if (!successCallback) return;
            auto dto = TournamentRules::FromModel(*reply->Data);
            // The record is stored before the callback runs: the leaderboard methods pass
            // callbacks that look at _dto again, not at their argument.
            self->SetDto(dto);
            successCallback(dto);
        }));
}

void Tournament::EnterTournament(StartContext startContext, bool incentivizedVideoOverrideCost) {
    CanEnterTournament(startContext, incentivizedVideoOverrideCost);
}

// Despite its name this returns no answer but carries the entry out. A free entry, an entry
// confirmed earlier or one paid by a video starts the game directly; anything else needs a
// readable cost and enough of its commodity before the dialog is shown.
void Tournament::CanEnterTournament(StartContext startContext, bool incentivizedVideoOverrideCost) {
    if (!_dto) return;
    auto* manager = TournamentService();
    const bool confirmed = manager && manager->TournamentIsConfirmed();
    if (TournamentRules::HasFreeEntry(*_dto) || confirmed || incentivizedVideoOverrideCost) {
        StartTournamentGame(startContext, incentivizedVideoOverrideCost);
        // The flag is used up here, even when the entry was free or StartTournamentGame returned
        // without sending a request. One confirmation thus serves one attempt, and a later paid
        // entry asks again.
        if (manager) manager->SetTournamentIsConfirmed(false);
        return;
    }
    const auto cost = TournamentRules::GetMyEntryCost(*_dto);
    if (!cost) {
        Alert(Localized("ProblemEnteringTournamentTitle", "Sorry!"),
              Localized("ProblemEnteringTournamentMessage", "There was a problem entering this tournament"));
        return;
    }
    const std::string key = cost->Key.value_or("");
    const auto inventory = InventoryService::Instance().Inventory();
    // Without an inventory the player counts as having 0. With a cost of 50, a stock of 50 leads
    // to the dialog and a stock of 49 to the shortage.
    const int32_t have = inventory ? inventory->GetQuantity(key) : 0;
    const int32_t need = TournamentRules::Truncated(cost->Quantity);
    if (have >= need) {
        const std::weak_ptr<Tournament> weak = weak_from_this();
        // The dialog may outlive the controller, so it holds only a weak pointer; consent given
        // after the controller is gone does nothing.
        TournamentConfirmViewModel::ShowConfirmDialog(
            _dto,
            [weak] {
                if (const auto self = weak.lock()) self->ConfirmTournament();
            },
            nullptr);
        return;
    }
    Competition::ShowEntryShortage("Tournament", key, need, have,
                                   Localized("InsufficientTournamentInventoryAction", "enter this tournament"));
}

// The flag must be set before the manager is asked to enter: if CanEnterTournament ran without it,
// a paid entry would show the dialog again instead of starting the game.
void Tournament::ConfirmTournament() {
    auto* manager = TournamentService();
    if (!manager) return;
    manager->SetTournamentIsConfirmed(true);
    manager->EnterTournament(_tournamentId, StartContext::TournamentEventLobby);
}

void Tournament::StartTournamentGame(StartContext startContext, bool incentivizedVideoOverrideCost) {
    if (!_dto) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Cost and key are fixed before the request and copied into the callback, so the amount sent
    // is also the amount reported and charged, even if _dto is replaced before the reply. Without
    // a cost the request carries 0 and an empty key, while the event's key stays unset.
    const auto entryCost = TournamentRules::GetMyEntryCost(*_dto);
    const int32_t entryCostInt = entryCost ? TournamentRules::Truncated(entryCost->Quantity) : 0;
    const RecordModel::Text entryCommodityKey = entryCost ? entryCost->Key : std::nullopt;
    const std::weak_ptr<Tournament> weak = weak_from_this();
    TournamentManager::QueueRequest(factory->CreateTournamentGame(
        _tournamentId, entryCommodityKey.value_or(""), entryCostInt, incentivizedVideoOverrideCost, startContext,
        false, false,
        [weak, entryCost, entryCostInt, entryCommodityKey, startContext, incentivizedVideoOverrideCost](
            const auto&, const auto& reply) {
            const auto self = weak.lock();
            if (!self) return;
            // Leaving here keeps a failed creation free of side effects: no event, no charge and
            // no refresh.
            if (!reply || reply->Error || !reply->Data) {
                Alert(Localized("CreateTournamentErrorTitle", "Tournament Creation Error"),
                      Localized("CreateTournamentErrorMessage", "There was an error creating this tournament."));
                return;
            }
            TournamentEnteredEvent entered;
            entered.CostKey = entryCommodityKey;
            entered.CostQuantity = entryCostInt;
            entered.TournamentId = self->_tournamentId;
            entered.StartContext = LowerName(startContext);
            // The record is tested again because SetDto may have put a null in its place since the
            // request was sent.
            entered.TournamentType = self->_dto ? TournamentRules::TypeText(*self->_dto) : "unknown";
            DomainEvents::Raise(entered);
            // A watched video paid for this entry: nothing is charged. [dc:tournament-video-no-charge]
            if (entryCost && entryCommodityKey && !incentivizedVideoOverrideCost)
                InventoryService::Instance().AdjustInventoryLocally(*entryCommodityKey, -entryCostInt);
            if (auto* manager = TournamentService()) manager->UpdateTournaments(true);
            auto* games = FindGamesManager();
            // By now the entry has been reported and charged; without a games manager only the
            // showing of the game is left out.
            if (!games) return;
            const auto& data = reply->Data;
            // The summary is handed over before either way of opening the game, so the games
            // manager already has it by then.
            games->UpdateGameSummary(std::make_shared<Game>(data.get()));
            if (games->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
                games->TryToOpenGame(data);
                return;
            }
            Competition::OpenOnTournamentBoard(data, /*fromStandings=*/false);
        }));
}

// The callback doesn't hold the controller, so onDone is told the outcome even if the controller
// goes away first. Without a request factory onDone hears false at once and no alert is shown.
void Tournament::Invite(RecordModel::List<int32_t> ids, std::function<void(bool sent)> onDone) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        if (onDone) onDone(false);
        return;
    }
    TournamentManager::QueueRequest(factory->SendTournamentInvite(
        std::move(ids), _tournamentId, [onDone = std::move(onDone)](const auto& error, const auto& reply) {
            const bool failed = error || !reply || reply->Error;
            if (failed)
                Alert(Localized("TournamentInviteErrorTitle", "Tournament Invite Error"),
                      Localized("TournamentInviteErrorMessage", "Sending tournament invites failed."));
            if (onDone) onDone(!failed);
        }));
}

namespace {

// Serves both leaderboard methods as the failure callback when the record they lack can't be
// fetched.
void UpdateInfoFailed() {
    Alert(Localized("UpdateTournamentInfoErrorTitle", "Tournament Info Update Error"),
          Localized("UpdateTournamentInfoErrorMessage", "There was an error updating tournament information."));
}

// Copies the pointers of a reply's list into a vector. A missing list becomes an empty vector, so
// callers need to test only for emptiness.
template <class Entries>
Tournament::LeaderboardEntries TournamentRows(const Entries& list) {
    return list ? Tournament::LeaderboardEntries(list->begin(), list->end()) : Tournament::LeaderboardEntries();
}

}  // namespace

void Tournament::FetchLeaderboardEntries(LeaderboardType type, int64_t start, int32_t pageSize,
                                         std::function<void(const LeaderboardEntries&)> leaderboardListener,
                                         std::function<void(const InviteEntries&)> inviteListener) {
    if (!_dto) {
        const std::weak_ptr<Tournament> weak = weak_from_this();
        UpdateController(
            [weak, type, start, pageSize, leaderboardListener, inviteListener](const TournamentPtr&) {
                // The second call happens only if a record is now held. This keeps a fetch that
                // delivered no record from starting over without end.
                if (const auto self = weak.lock(); self && self->_dto)
                    self->FetchLeaderboardEntries(type, start, pageSize, leaderboardListener, inviteListener);
            },
            UpdateInfoFailed);
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const std::string id = TournamentRules::Id(*_dto);
    using Load = Duvevoze::Common::LeaderboardLoadBehavior;
    if (type == LeaderboardType::Global) {
        TournamentManager::QueueRequest(factory->GetLeaderboardEntries(
            id, Load::Top, start, pageSize, [leaderboardListener](const auto& error, const auto& reply) {
                if (error || !reply || reply->Error || !reply->Data) return;
                const auto rows = TournamentRows(reply->Data->Leaderboard);
                // A global page without rows is passed over in silence, so a caller that waits for
                // the listener gets no sign that the end was reached.
                if (!rows.empty() && leaderboardListener) leaderboardListener(rows);
            }));
        return;
    }
    TournamentManager::QueueRequest(factory->GetBuddiesLeaderboardEntries(
        id, Load::Top, start, pageSize, [leaderboardListener, inviteListener](const auto& error, const auto& reply) {
            if (error || !reply || reply->Error || !reply->Data) return;
            const auto rows = TournamentRows(reply->Data->Leaderboard);
            const auto& invites = reply->Data->InviteList;
            // Invitations alone are enough to go on: with 0 rows and 2 invitations the leaderboard
            // listener receives an empty page. Only a reply with neither is dropped.
            if (rows.empty() && (!invites || invites->empty())) return;
            // Invitations are delivered before the rows, so a view that combines both already has
            // them when the leaderboard listener runs.
            if (inviteListener && invites) inviteListener(InviteEntries(invites->begin(), invites->end()));
            if (leaderboardListener) leaderboardListener(rows);
        }));
}

// The type serves only to turn away a buddies request; it is not sent to the server. The check
// comes first so that a wrong type costs no fetch of the record.
void Tournament::FetchNearbyLeaderboardEntries(LeaderboardType type,
                                               std::function<void(const LeaderboardEntries&)> aroundUserListener) {
    if (type == LeaderboardType::Buddy) {
        // Its own message key: the update error's key held another text. [dc:leaderboard-type-mismatch-key]
        Alert(Localized("LeaderboardTypeMisMatchErrorTitle", "Leaderboard Type Mismatch"),
              Localized("LeaderboardTypeMisMatchErrorMessage", "An incorrect leaderboardtype was passed."));
        return;
    }
    if (!_dto) {
        const std::weak_ptr<Tournament> weak = weak_from_this();
        UpdateController(
            [weak, type, aroundUserListener](const TournamentPtr&) {
                if (const auto self = weak.lock(); self && self->_dto) self->FetchNearbyLeaderboardEntries(type, aroundUserListener);
            },
            UpdateInfoFailed);
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const auto* user = FindService<ISignedInUser>();
    const auto userId = user ? user->SignedInUserId() : std::nullopt;
    // The request is centred on the signed-in player, so without a user id nothing is sent, and
    // neither an alert nor the listener tells the caller.
    if (!factory || !userId) return;
    // Unlike the paged calls, which send the tournament's id, this one sends the LeaderboardId
    // stored in the record.
    TournamentManager::QueueRequest(factory->GetNearbyLeaderboardEntries(
        _dto->LeaderboardId.value_or(""), *userId, 5, [aroundUserListener](const auto& error, const auto& reply) {
            if (error || !reply || reply->Error || !reply->Data) return;
            const auto rows = TournamentRows(reply->Data->Leaderboard);
            if (!rows.empty() && aroundUserListener) aroundUserListener(rows);
        }));
}

}  // namespace Zidavo::Client
