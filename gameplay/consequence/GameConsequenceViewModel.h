#pragma once
// The base of every consequence screen: the finished game, how it ended for
// the device player (won, lost, tied and the outcome line) and the screen's
// dismissal by its back control.
//
//   screen.SetGame(finished);          // the derived screens do this on a game over
//   screen.GameOutcomeText();          // "YOU WON!", "Bob WON!", "YOU TIED", ...

#include <optional>
#include <string>

#include "core/events/DomainEvents.h"
#include "gameplay/rules/GameRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class GameConsequenceViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameConsequenceViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameConsequenceViewModel>& c);

    const Ptr<GameDto>& GetGame() const { return _game; }
    bool DevicePlayerWonGame() const;
    bool DevicePlayerLostGame() const;
    bool IsTiedGame() const;
    // None (and a logged line) for a status that is not an end.
    std::optional<std::string> GameOutcomeText() const;

    bool CanDismiss() const { return _canDismiss; }
    void SetCanDismiss(bool value);
    // Transitions out and makes the screen undismissable until its next enabling.
    void Dismiss();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;

    Ptr<PlayerDto> DevicePlayer() const;
    Ptr<PlayerDto> OpponentPlayer() const;

    Ptr<GameDto> _game;
    bool _canDismiss = false;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onBack;
};

}  // namespace Zidavo::Client
