#pragma once
// The competition managers as the layers below read them: the game cell's
// tournaments, fast play and ranked play, the end-of-turn promotion of the free daily and
// the new board's tournament name and target. Each manager registers its
// ports when it is created and takes them back at its end; a port outliving
// its manager answers as if there were none.
#include <memory>

namespace Zidavo::Client {

class TournamentManager;
class FastPlayManager;
class RankedPlayManager;
class PVPWageringManager;

// The ports stay registered while this lives (and only the ones it registered go).
class PortsRegistration {
public:
    virtual ~PortsRegistration() = default;
};

std::unique_ptr<PortsRegistration> InstallTournamentPorts(TournamentManager& manager);
std::unique_ptr<PortsRegistration> InstallFastPlayPorts(FastPlayManager& manager);
// The seasons, the new-game screen's duel, the game cell's season, the ranked
// consequence screen's standing and the end-of-turn card of ranked play.
std::unique_ptr<PortsRegistration> InstallRankedPlayPorts(RankedPlayManager& manager);
// The games manager's wagering readiness, the game cells' answer dialog, the
// legacy board's game in focus and pre-game screen, and the stats pages'
// wagering switch.
std::unique_ptr<PortsRegistration> InstallPvPWageringPorts(PVPWageringManager& manager);

}  // namespace Zidavo::Client
