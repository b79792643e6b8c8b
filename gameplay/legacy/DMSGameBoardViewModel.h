#pragma once
// The Vuzo Vadevi board: a legacy board whose opponent plays its turns on the
// device's side of the ladder. So far it carries what the tutorial boards
// build on: the flag of the consequence screens, the "opponent is playing"
// state and the local scoring of a turn (no request is made).
//
//   class MyBoard : public DMSGameBoardViewModel { void SubmitTurn() override { SubmitTurnWithFlag(false, true, {}); } };

#include <optional>

#include "gameplay/legacy/BaseGameBoardViewModel.h"

namespace Zidavo::Client {

class DMSGameBoardViewModel : public BaseGameBoardViewModel {
    ENGINE_CLASS(DMSGameBoardViewModel, BaseGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<DMSGameBoardViewModel>& c);

    DMSGameBoardViewModel();

    bool WaitingForDMSTurn() const { return _waitingForDMSTurn; }
    void SetWaitingForDMSTurn(bool waiting);
    bool ConsequenceEnabled() const { return _dmsConsequenceEnabled; }

    void LoadImages(bool isTutorial) override;
    // Scores the picked box on the board. Without a server submission the
    // turn is written into the device player's state and ends here.
    virtual void SubmitTurnWithFlag(bool submitToServer, bool isTutorial, std::optional<bool> autoplayWin);

protected:
    bool _dmsConsequenceEnabled = true;

private:
    bool _waitingForDMSTurn = false;
};

}  // namespace Zidavo::Client
