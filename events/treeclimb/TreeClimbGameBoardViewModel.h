#pragma once
// The legacy board of a tree-climb game: the player plays the thirteen turns
// in a row against a house opponent whose side shows a waiting text, and the
// prize score stays hidden ("???") for the whole game. A turn goes through
// the games manager; after a good one the inventory is refreshed. Backing out
// refreshes the tree climb, so the lobby shows the points the game may bring.
//
// A tree-climb game ends in `Finalizing` (its result is decided by the server
// later): `Game::IsGameOver` counts that status as over, so the received game
// raises the end of the game as any other and the tree climb shows its
// results screen, pending until the game is finalized.
//
//   ShowOnTreeClimbBoard(game);     // loads the scene "TreeClimbGameboard" when first asked
//
// Main thread.
#include <memory>
#include <string>

#include "gameplay/legacy/NoAlternateTurnsGameBoardViewModel.h"

namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
}

namespace Zidavo::Client {

class Game;

class TreeClimbGameBoardViewModel : public NoAlternateTurnsGameBoardViewModel {
    ENGINE_CLASS(TreeClimbGameBoardViewModel, NoAlternateTurnsGameBoardViewModel)
public:
    static constexpr const char* SceneName = "TreeClimbGameboard";
    static void Describe(Engine::ClassBuilder<TreeClimbGameBoardViewModel>& c);

    // A blank, then the localized waiting text.
    std::string OpponentScoreText() const;
    std::string PrizeScore() const { return "???"; }

    // Stores the board in Views (as the tree climb finds it) and in its legacy-board slot.
    void OnLoaded() override;
    // The base board's back navigation, then a refresh of the tree climb.
    void NavigateBack() override;
    // Writes the turn on the device, then sends it through the games manager.
    void SubmitTurn() override;

private:
    void OnTurnReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                     const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
};

// Puts `game` on the tree-climb board (its scene loaded when first asked for)
// and shows it; false when the board cannot be had.
bool ShowOnTreeClimbBoard(std::shared_ptr<Game> game);

void RegisterTreeClimbGameBoardTypes();

}  // namespace Zidavo::Client
