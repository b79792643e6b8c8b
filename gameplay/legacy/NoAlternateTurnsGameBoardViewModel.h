#pragma once
// The legacy board of modes whose player plays all thirteen turns in a row
// (the tournament and tree-climb boards derive from it). It shows itself in
// place in landscape, its roll button spends a pending triple replay, its
// banner tells the player's own last turn, and its submission writes the turn
// into the device player's state; the deriving board sends it and ends the
// submission when the server answers.
//
//   class TournamentBoard : public NoAlternateTurnsGameBoardViewModel {
//       void SubmitTurn() override { NoAlternateTurnsGameBoardViewModel::SubmitTurn(); if (IsSubmittingTurn()) Send(); }
//   };

#include "gameplay/legacy/BaseGameBoardViewModel.h"

namespace Zidavo::Client {

class NoAlternateTurnsGameBoardViewModel : public BaseGameBoardViewModel {
    ENGINE_CLASS(NoAlternateTurnsGameBoardViewModel, BaseGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<NoAlternateTurnsGameBoardViewModel>&) {}

    void Show(bool ignoreOngoingTransition) override;
    std::optional<std::string> LastTurnPlayed() const override;
    void Roll() override;
    // Scores the chosen cell and writes the turn; IsSubmittingTurn stays set.
    void SubmitTurn() override;
};

}  // namespace Zidavo::Client
