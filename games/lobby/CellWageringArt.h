#pragma once
// What the lobby's cells share of the wagering feature: the art of a wagering
// game's tier (stroke, colour, background, banner, result badge) from the
// wagering art service, and the follower that keeps a cell's art current.
//
//   CellWageringFollower _wagering;                          // a member of the cell
//   _wagering.Follow(*this, [self] { if (self) self->RaiseWageringProperties(); });   // at every enable
//   WageringCellStroke(_wagering.Assets(), game.get());
//
// Every value answers its fallback (none, white) for a game that is not a
// wagering game or while the art service is missing.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Subscription.h"
#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {

// The tier key of a wagering game, none for any other game.
std::optional<std::string> WageringTierKey(const Duvevoze::Zidavo::Common::GameInfoDto* game);

CellSprite WageringCellStroke(const ICellWageringAssets* assets, const Duvevoze::Zidavo::Common::GameInfoDto* game);
CellSprite WageringCellBackground(const ICellWageringAssets* assets, const Duvevoze::Zidavo::Common::GameInfoDto* game);
CellSprite WageringTierBanner(const ICellWageringAssets* assets, const Duvevoze::Zidavo::Common::GameInfoDto* game);
CellSprite WageringTierStroke(const ICellWageringAssets* assets, const Duvevoze::Zidavo::Common::GameInfoDto* game);
// The tier's colour from the active colour database; white without a key or entry.
Engine::Color WageringCellColor(const ICellWageringAssets* assets, const Duvevoze::Zidavo::Common::GameInfoDto* game);
// The decline, tie or win-or-lose badge of a finished game, from the registered
// art service (the badge does not wait for a cell to hold the service).
CellSprite WageringResultsSprite(const Duvevoze::Zidavo::Common::GameInfoDto* game);

// The commodity key of the frame in the "VanityFrames" domain; empty when none is equipped.
std::string VanityFrameCommodityKey(const Ptr<Duvevoze::Common::EquippedVanityItems>& items);

// Follows the wagering feature for one cell: while the wagering switch reads
// true, the manager's "WageringTiers" changes and the arrival of the art
// service run `changed`. Each is taken once however often the cell is
// enabled. The follower must be a member of `owner`: nothing runs once the
// owner is destroyed or Stop has run.
class CellWageringFollower {
public:
    void Follow(KivoGUI::ViewModel& owner, std::function<void()> changed);
    void Stop();
    ICellWagering* Manager() const { return _manager; }
    ICellWageringAssets* Assets() const { return _assets; }

private:
    ICellWagering* _manager = nullptr;
    ICellWageringAssets* _assets = nullptr;
    bool _waitingForAssets = false;
    bool _stopped = false;
    Engine::Subscription _onTiers;
};

}  // namespace Zidavo::Client
