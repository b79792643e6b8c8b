/*
 * Picks a wagering game's sprites and colour by its tier key, and holds one cell's pointers to the
 * wagering manager and the art service. Most of the art functions take the art service as a
 * parameter, so a cell passes in what its follower holds, which is null until the service arrives;
 * the results badge looks the service up itself. Follow fills the follower's pointers and Stop
 * clears them, after which the art functions fall back again.
 */
#include "games/lobby/CellWageringArt.h"

#include "core/registry/ServiceUtility.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/competition/WageringRecords.h"
#include "records/user/UserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameInfoDto;

std::optional<std::string> WageringTierKey(const GameInfoDto* game) {
    if (!game || !game->PvPWageringTier) return std::nullopt;
    // A tier without a TierKey gives an empty string, not nullopt, so the game still counts as a
    // wagering game and keeps its background.
    return game->PvPWageringTier->TierKey.value_or("");
}

CellSprite WageringCellStroke(const ICellWageringAssets* assets, const GameInfoDto* game) {
    const auto key = WageringTierKey(game);
    return assets && key ? assets->GetGameCellStrokes(*key) : CellSprite();
}

CellSprite WageringCellBackground(const ICellWageringAssets* assets, const GameInfoDto* game) {
    return assets && WageringTierKey(game) ? assets->WageringBackground() : CellSprite();
}

CellSprite WageringTierBanner(const ICellWageringAssets* assets, const GameInfoDto* game) {
    const auto key = WageringTierKey(game);
    return assets && key ? assets->GetGameTierBanner(*key) : CellSprite();
}

CellSprite WageringTierStroke(const ICellWageringAssets* assets, const GameInfoDto* game) {
    const auto key = WageringTierKey(game);
    return assets && key ? assets->GetStroke(*key) : CellSprite();
}

Engine::Color WageringCellColor(const ICellWageringAssets* assets, const GameInfoDto* game) {
    const auto tier = WageringTierKey(game);
    if (!assets || !tier) return Engine::Color::White();
    const auto key = assets->GetColorKey(*tier);
    const auto* colors = FindCellService<ICellColorDatabase>();
    // The colour takes two lookups, tier key to colour key and colour key to entry, and a gap at
    // either step ends in white.
    if (!key || key->empty() || !colors) return Engine::Color::White();
    return colors->GetEntry(*key).value_or(Engine::Color::White());
}

CellSprite WageringResultsSprite(const GameInfoDto* game) {
    const auto* assets = FindCellService<ICellWageringAssets>();
    if (!assets || !game || !game->IsGameOver()) return {};
    if (game->Status == GameStatus::Rejected) return assets->WagerDecline();
    if (game->Status == GameStatus::Tied) return assets->WagerTie();
    return assets->WagerWinLose();
}

std::string VanityFrameCommodityKey(const Ptr<Duvevoze::Common::EquippedVanityItems>& items) {
    if (!items || !items->Items) return {};
    const auto it = items->Items->find(Duvevoze::Common::EquippedVanityItems::FramesDomain);
    return it != items->Items->end() && it->second ? *it->second : std::string();
}

void CellWageringFollower::Follow(KivoGUI::ViewModel& owner, std::function<void()> changed) {
    _stopped = false;
    const auto* activation = FindCellService<IPvPWageringActivation>();
    if (!activation || !activation->IsFeatureEnabled().value_or(false)) return;
    // The assignment sits in the condition so that the subscription is made only when a manager is
    // first found; a missing one is looked for again at the next Follow.
    if (!_manager && (_manager = FindCellService<ICellWagering>()))
        _onTiers = _manager->Notifier().ListenOnPropertyChanged([changed](const std::string& name) {
            if (name == "WageringTiers") changed();
        });
    if (_assets || _waitingForAssets) return;
    _waitingForAssets = true;
    // The wait outlives the call; the follower lives as long as its owner.
    Duvevoze::Common::ServiceUtility::WaitForService<ICellWageringAssets>(
        [owner = Engine::Ref<KivoGUI::ViewModel>(&owner), this, changed](ICellWageringAssets& assets) {
            // The owner is tested first because `this` is a member of it: _stopped can be read
            // only while the owner exists.
            if (!owner || owner->IsDestroyed() || _stopped) return;
            _waitingForAssets = false;
            _assets = &assets;
            changed();
        });
}

void CellWageringFollower::Stop() {
    _onTiers = {};
    _manager = nullptr;
    _assets = nullptr;
    _stopped = true;
}

}  // namespace Zidavo::Client
