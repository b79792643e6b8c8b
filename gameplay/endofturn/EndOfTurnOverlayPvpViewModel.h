#pragma once
// The end-of-turn overlay: when the device player has played a turn in a
// running game and the opponent is to move, it slides in over a dimmed
// background 0.35 s later, offering the player's other your-turn games or,
// when there are none, the promotion cards of other modes. It is not on the
// root view stack: it follows game updates by itself, leaves on the player's
// own turn, a background tap, a new two-player game or its close control, and
// registers itself so that other screens can close it.
//
//   if (auto* overlay = FindService<EndOfTurnOverlayPvpViewModel>()) overlay->CloseEOTO();

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "gameplay/rules/GameRecords.h"
#include "records/game/GameReplies.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class IEndOfTurnPromotions;

// The dimmed background: a tap raises EndOfTurnOverlayBackgroundClickedEvent.
class EndOfTurnDarkOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfTurnDarkOverlayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnDarkOverlayViewModel>& c);
    void OnClick();
};

struct EndOfTurnOverlayBackgroundClickedEvent : Duvevoze::Common::IDomainEvent {};

class EndOfTurnOverlayPvpViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfTurnOverlayPvpViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnOverlayPvpViewModel>& c);

    enum class EndOfTurnOverlayVersion : int32_t { legacy = 0, yux = 1 };

    // Set in the scene.
    Engine::Ref<KivoGUI::ViewModel> _darkOverlayViewModel;

    // When its scene has loaded: registers itself and follows the game updates.
    virtual void OnLoaded();
    virtual void CloseEOTO();
    // The games list's summaries of the device player's your-turn two-player
    // games; empty without a games manager.
    virtual std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> YourTurnGames() const;
    void Show();
    void SetEndOfTurnVersion(int version);

    bool IsGameOver() const { return _gameOutcome != Duvevoze::Common::GameOutcome::Unknown; }
    std::optional<std::string> DevicePlayerName() const;
    bool HasOtherGames() const;
    bool ShowNextGames() const { return HasOtherGames() && _version == EndOfTurnOverlayVersion::legacy; }
    bool ShowNextGameV2() const { return HasOtherGames() && _version == EndOfTurnOverlayVersion::yux; }
    bool ShowPromos() const { return !HasOtherGames(); }
    bool ShowDMSPromo() const;
    bool ShowVizaDidavPromo() const;
    bool ShowTournamentPromo() const;
    bool ShowMatchOfTheDayPromo() const;
    bool ShowRematchPromo() const;
    // Not in landscape; in portrait while the main menu is the current view.
    bool ShouldNotDisplayEOTO() const;
    bool IsDismissed() const { return _isDismissed; }
    EndOfTurnOverlayVersion Version() const { return _version; }

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void HandleGameUpdate(Ptr<PlayerDto> devicePlayer, Duvevoze::Common::GameOutcome outcome, std::string gameId,
                          int currentPlayerId);
    void HandleRootViewChanged(const KivoGUI::ViewModel* newView);
    static Engine::Routine TransitionDeferred(Engine::Ref<EndOfTurnOverlayPvpViewModel> self);

    Ptr<PlayerDto> _devicePlayer;
    Duvevoze::Common::GameOutcome _gameOutcome = Duvevoze::Common::GameOutcome::Unknown;
    std::string _gameId;
    bool _isDismissed = false;
    EndOfTurnOverlayVersion _version = EndOfTurnOverlayVersion::legacy;
    bool _registered = false;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
    Engine::Subscription _onPromotions;
};

}  // namespace Zidavo::Client
