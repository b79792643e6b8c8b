#pragma once
// The legacy boards of the features above gameplay (tower, tournament,
// tutorial and tree-climb boards) register here by kind, so that the dice rows can ask the
// board that shows games of a kind which game it shows. The PvP board
// registers under its own class.
//
//   RegisterLegacyBoard(LegacyBoardKind::Tournament, *this);   // in OnLoaded; ends at the board's teardown
//   if (BaseGameBoardViewModel* board = FindLegacyBoard(LegacyBoardKind::Dms)) ...

namespace Zidavo::Client {

class BaseGameBoardViewModel;

enum class LegacyBoardKind { Dms, Tournament, Tutorial, TreeClimb };

// The live board of a kind, or nullptr.
BaseGameBoardViewModel* FindLegacyBoard(LegacyBoardKind kind);
// Registers the board for its kind; the base board ends the registration in its teardown.
void RegisterLegacyBoard(LegacyBoardKind kind, BaseGameBoardViewModel& board);
// Ends the registration when `board` holds the kind's slot.
void UnregisterLegacyBoard(LegacyBoardKind kind, const BaseGameBoardViewModel& board);

}  // namespace Zidavo::Client
