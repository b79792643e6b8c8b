#pragma once
// WageringLobbyViewModel: the full screen of wagering ("Ziru Zurudud"): the
// player's bonus rolls with the store button, the strip of tier cards that
// settles on the featured tier, and the last five completed wagering games,
// one PvpWageringLobbyGameCellViewModel each. The lobby holds no wagering
// state of its own: the tiers, the selection and every request are the
// wagering manager's.
//
//   if (auto* lobby = WageringLobbyViewModel::Registered()) lobby->OnWageringLobbyOpen();
//
// The strip is brought to the featured card once the cards are in; an attempt
// that finds no card to go to is made again only when the tiers, the cards or
// the featured tier change, and the cards hear the end of the move once.
// [dc:wagering-lobby-strip-retried-on-change]
//
// Registered in the service registry and in `Views` once loaded; opened by
// the manager's `OnWageringLobbyOpen` (the menu button) and by the link
// "game://game/pvpwagering/lobby/open" while the menu button is in. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "records/competition/WageringRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Zidavo::Common {
struct GameInfoDto;
}
namespace Engine::UI {
class ScrollRect;
}

namespace Zidavo::Client {

class ScrollStickyElement;
class StickyScrollRect;

class WageringLobbyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WageringLobbyViewModel, KivoGUI::ViewModel)
public:
    using TierPtr = std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto>;
    using GamePtr = std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>;

    static constexpr int CompletedGamesCount = 5;
    static constexpr const char* StoreName = "BonusRollStore";
    static constexpr const char* LobbyLink = "/pvpwagering/lobby/open";
    static void Describe(Engine::ClassBuilder<WageringLobbyViewModel>& c);
    // The loaded lobby, or null.
    static WageringLobbyViewModel* Registered();

    void OnLoaded();
    void OnWageringLobbyOpen();
    void Close();
    void ShowStore();
    void RefreshHeaderInventory();
    // The manager's tiers as the lobby took them; one empty entry before it took any.
    std::vector<TierPtr> Tiers() const;
    // The first five of the games manager's completed wagering games.
    std::vector<GamePtr> CompletedGames() const;
    int BonusRolls() const;
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool loading);
    bool IsTierStripSettled() const { return _tierScrollerInitialized; }

    // Set with the screen's layout.
    Engine::Ref<Engine::UI::ScrollRect> _verticalScroller;
    Engine::Ref<StickyScrollRect> _tierScroller;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;
    void HandleSegueComplete() override;
    void OnTeardown() override;

private:
    void TakeTiers();
    void RaiseCompletedGames();
    void FollowManager();
    void SettleTierStrip();
    void AskToSettle();
    void RaiseTransition(bool isTransitioning);

    RecordModel::List<TierPtr> _tiers;
    Engine::Ref<ScrollStickyElement> _featuredElement;
    bool _tierScrollerInitialized = false;
    // An attempt to settle the strip is due (the tiers, their cards or the featured tier changed).
    bool _settleDue = false;
    std::size_t _cardsSeen = 0;
    std::optional<bool> _transitionRaised;
    bool _isLoading = false;
    bool _gamesDue = false;
    bool _registered = false;
    bool _followsManager = false;
    Engine::Subscription _onGames, _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _onInventory, _onUnlocked, _onLink;
};

void RegisterWageringLobbyTypes();

}  // namespace Zidavo::Client
