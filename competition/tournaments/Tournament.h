#pragma once
// Tournament: the controller of one tournament, holding its last known record
// (mirrored in "TournamentDto{id}.dat") and running its entry: a free or
// confirmed entry creates the game; a paid one asks first in the confirm
// dialog; too little of the entry commodity opens the store with the
// shortage. The device's inventory is charged only after the server created
// the game, and never when a watched video pays. [dc:tournament-video-no-charge]
//
//   auto controller = manager.GetController(id);      // null for a refused id
//   if (controller) controller->EnterTournament(StartContext::TournamentEventLobby, false);
//
// Owned by the tournament manager; replies hold a weak reference. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competition/tournaments/TournamentRules.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/game/GameEnums.h"
#include "records/model/Types.h"

namespace Zidavo::Client {

// Which leaderboard of a tournament a page is of.
enum class LeaderboardType { Global = 0, Buddy = 1 };

class Tournament : public std::enable_shared_from_this<Tournament> {
public:
    using DtoCallback = std::function<void(const TournamentPtr&)>;
    using LeaderboardEntries = std::vector<std::shared_ptr<Duvevoze::Common::LeaderboardUserInfoEntry>>;
    using InviteEntries = std::vector<std::shared_ptr<Duvevoze::Common::PlayerEntry>>;

    // A controller of an id: its record is read from the id's file (none when absent).
    explicit Tournament(std::string tournamentId, bool readCache);
    // A controller of a delivered record, saved at once.
    explicit Tournament(TournamentPtr dto);

    const std::string& TournamentId() const { return _tournamentId; }
    const TournamentPtr& Dto() const { return _dto; }
    // Stores the record and writes it to the tournament's file.
    void SetDto(TournamentPtr dto);
    std::string CacheFilePath() const;

    // Reuses a final record; otherwise fetches "tournaments/{id}".
    void UpdateController(DtoCallback successCallback, std::function<void()> failureCallback);

    void EnterTournament(Duvevoze::Common::StartContext startContext, bool incentivizedVideoOverrideCost);
    void CanEnterTournament(Duvevoze::Common::StartContext startContext, bool incentivizedVideoOverrideCost);
    void ConfirmTournament();
    void StartTournamentGame(Duvevoze::Common::StartContext startContext, bool incentivizedVideoOverrideCost);
    // `onDone` hears whether the server took the invitations (after the error alert when not).
    void Invite(RecordModel::List<int32_t> ids, std::function<void(bool sent)> onDone = nullptr);
    // A page of the global (from `start`, `pageSize` rows) or the buddies
    // leaderboard; the listeners hear only a page with rows. Without a record
    // the record is fetched first.
    void FetchLeaderboardEntries(LeaderboardType type, int64_t start, int32_t pageSize,
                                 std::function<void(const LeaderboardEntries&)> leaderboardListener,
                                 std::function<void(const InviteEntries&)> inviteListener);
    // The five rows around the player on the global leaderboard; a buddies
    // request is refused with an alert of its own key.
    void FetchNearbyLeaderboardEntries(LeaderboardType type,
                                       std::function<void(const LeaderboardEntries&)> aroundUserListener);

private:
    std::string _tournamentId;
    TournamentPtr _dto;
};

}  // namespace Zidavo::Client
