/*
 * Each tower record taken in is tested for a challenge that has expired while the tower has not
 * passed its end date, and the first such record for a tower id raises the event. The set of
 * expired ids is the memory between records: an id leaves it when a later record fails the test,
 * and a logout empties it.
 */
#include "competition/towers/TowerExpiredEvent.h"

#include "core/events/DomainEntityEvents.h"
#include "gameplay/ports/ServerClock.h"
#include "services/accounts/UserEvents.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::MasterChallengeStatus;
using Duvevoze::Zidavo::Common::TowerInfoModel;

bool IsChallengeExpiredInRunningTower(const TowerInfoModel& tower) {
    if (!tower.Tower || !tower.Status || tower.Status->MasterChallengeStatus != MasterChallengeStatus::Expired) return false;
    // A tower without an end date counts as running, and so does one at exactly its end date.
    return !tower.Tower->EndDate || !(ApproximateServerTime() > *tower.Tower->EndDate);
}

bool RaiseIfChallengeExpired(const std::shared_ptr<TowerInfoModel>& tower) {
    if (!tower || !IsChallengeExpiredInRunningTower(*tower)) return false;
    TowerExpiredEvent expired;
    expired.Tower = tower;
    DomainEvents::Raise(expired);
    return true;
}

// Nothing raised the event the prompt opens on: the towers taken in raise it
// when their challenge turns expired. [dc:tower-expired-raised]
TowerExpiryWatch::TowerExpiryWatch()
    : _onReceived(DomainEvents::Subscribe<DomainEntityReceivedEvent<TowerInfoModel>>(
          [this](const DomainEntityReceivedEvent<TowerInfoModel>& e) { Received(e.Entity); })),
      _onLoggedOut(DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>(
          [this](const Duvevoze::Client::Services::UserLoggedOutEvent&) { _expired.clear(); })) {}

void TowerExpiryWatch::Received(std::shared_ptr<TowerInfoModel> tower) {
    if (!tower || !tower->Tower || !tower->Tower->Id) return;
    const std::string& id = *tower->Tower->Id;
    if (!IsChallengeExpiredInRunningTower(*tower)) {
        _expired.erase(id);
        return;
    }
    // The id is stored before the raise, so the same tower received again during the raise stops
    // here.
    if (!_expired.insert(id).second) return;
    RaiseIfChallengeExpired(tower);
}

}  // namespace Zidavo::Client
