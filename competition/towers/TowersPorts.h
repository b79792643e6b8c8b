#pragma once
// The towers manager as the layers below read it: the lobby's towers and
// pull-to-refresh, the end-of-turn promotion card (with its master's holder
// and avatar), the board's fresh start,
// the tutorial's question whether the player has climbed, and the towers of
// the awards screen's rewards page and of the stats pages. The manager
// registers them when it is created and takes them back at its end; a port
// outliving its manager answers as if there were no towers.
#include <memory>

#include "records/competition/TowerRecords.h"

namespace Zidavo::Client {

class TowersManager;
class PortsRegistration;

// The tower screen, as the manager hands it the tower it opens on.
class ITowerScreen {
public:
    virtual ~ITowerScreen() = default;
    virtual void SetTower(std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel> tower) = 0;
};

// What the rewind asks of the weekly challenge after its reply (registered by
// the weekly challenge manager).
class IWeeklyChallengeRefresh {
public:
    virtual ~IWeeklyChallengeRefresh() = default;
    virtual void UpdateCurrentChallenge() = 0;
};

std::unique_ptr<PortsRegistration> InstallTowersPorts(TowersManager& manager);

}  // namespace Zidavo::Client
