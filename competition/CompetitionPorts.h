#pragma once
// The competition managers as the layers below read them: the game cell's
// tournaments and fast play, the end-of-turn promotion of the free daily and
// the new board's tournament name and target. Each manager registers its
// ports when it is created and takes them back at its end; a port outliving
// its manager answers as if there were none.
#include <memory>

namespace Zidavo::Client {

class TournamentManager;
class FastPlayManager;

// The ports stay registered while this lives (and only the ones it registered go).
class PortsRegistration {
public:
    virtual ~PortsRegistration() = default;
};

std::unique_ptr<PortsRegistration> InstallTournamentPorts(TournamentManager& manager);
std::unique_ptr<PortsRegistration> InstallFastPlayPorts(FastPlayManager& manager);

}  // namespace Zidavo::Client
