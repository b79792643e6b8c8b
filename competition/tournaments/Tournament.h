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

#include "competition/tournaments/TournamentRules.h"
#include "records/game/GameEnums.h"
#include "records/model/Types.h"

namespace Zidavo::Client {

class Tournament : public std::enable_shared_from_this<Tournament> {
public:
    using DtoCallback = std::function<void(const TournamentPtr&)>;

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
    void Invite(RecordModel::List<int32_t> ids);

private:
    std::string _tournamentId;
    TournamentPtr _dto;
};

}  // namespace Zidavo::Client
