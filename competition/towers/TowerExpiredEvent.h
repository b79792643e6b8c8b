#pragma once
// TowerExpiredEvent: a tower whose challenge ran out while the tower itself
// still runs; the expired-tower prompt opens on it and offers to save or lose
// the position reached. A tower past its end date has nothing left to save:
// it is no such tower, and the tower screen tells the player so instead.
//
//   if (RaiseIfChallengeExpired(tower)) return;   // the prompt takes it from here
//
// `TowerExpiryWatch` raises it for every tower taken in whose challenge turns
// `Expired` (once per turn: a tower still expired in the next reply raises
// nothing more; one that recovered and expires again raises it again). The
// towers manager holds one. Main thread.
#include <memory>
#include <set>
#include <string>

#include "core/events/DomainEvents.h"
#include "records/competition/TowerRecords.h"

namespace Zidavo::Client {

struct TowerExpiredEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel> Tower;
};

// The tower's challenge is `Expired` and the tower has not reached its end date.
bool IsChallengeExpiredInRunningTower(const Duvevoze::Zidavo::Common::TowerInfoModel& tower);
// Raises TowerExpiredEvent for such a tower; false (nothing raised) for any other.
bool RaiseIfChallengeExpired(const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower);

class TowerExpiryWatch {
public:
    TowerExpiryWatch();

private:
    // By value: the received event's record is reused by a nested raise.
    void Received(std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel> tower);

    // The ids of the towers last taken in expired.
    std::set<std::string> _expired;
    Duvevoze::Client::Services::DomainEventSubscription _onReceived;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
};

}  // namespace Zidavo::Client
