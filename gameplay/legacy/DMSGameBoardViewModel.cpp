#include "gameplay/legacy/DMSGameBoardViewModel.h"

namespace Zidavo::Client {

void DMSGameBoardViewModel::Describe(Engine::ClassBuilder<DMSGameBoardViewModel>& c)
{
    c.Property("WaitingForDMSTurn", &DMSGameBoardViewModel::WaitingForDMSTurn);
}

DMSGameBoardViewModel::DMSGameBoardViewModel() = default;

void DMSGameBoardViewModel::SetWaitingForDMSTurn(bool waiting)
{
    _waitingForDMSTurn = waiting;
    RaisePropertyChanged("WaitingForDMSTurn", waiting);
    RaisePropertyChanged("CanRoll", CanRoll());
}

void DMSGameBoardViewModel::LoadImages(bool isTutorial) { BaseGameBoardViewModel::LoadImages(isTutorial); }

void DMSGameBoardViewModel::SubmitTurnWithFlag(bool submitToServer, bool isTutorial, std::optional<bool> autoplayWin)
{
    (void)autoplayWin;  // only the tower's autoplay request carries it
    ScoreTurn(isTutorial);
    // A turn with no box picked was refused by the scoring (its alert shown).
    if (!IsSubmittingTurn() || !ScoreType()) return;
    // Outside the tutorial a turn goes to a tower, which this board has not.
    if (!isTutorial) {
        EndSubmission(false);
        return;
    }
    const auto me = DevicePlayer();
    if (!me || !_game) {
        EndSubmission(false);
        return;
    }
    WriteDevicePlayerTurn(*me);
    if (!submitToServer) EndSubmission(true);
}

}  // namespace Zidavo::Client
