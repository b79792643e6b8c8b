#pragma once
// The scripted opponent's moves after the five guided turns, and the device
// player's dice of the last turn. The moves are measured against a lead of 35
// over the device player (need = 35 + P1 - P2, the points that would give the
// opponent that lead). Works on the game record only: the first player is the
// device player, the second the scripted opponent. Every draw comes from the
// client's random source (IRandom), so a seeded source replays a game.
//
//   TutorialRoll::GenerateRandomLastRoll(game);   // the opponent's next move, on Player2->LastRoll
//   int points = TutorialRoll::ScoreCalculator(RollCategory::Chance, dice);

#include <array>
#include <optional>
#include <vector>

#include "records/game/GameDto.h"
#include "records/game/RollCategory.h"

namespace Zidavo::Client {

class TutorialRoll {
public:
    using RollCategory = Duvevoze::Zidavo::Common::RollCategory;
    using GameDto = Duvevoze::Zidavo::Common::GameDto;
    using Dice = std::array<int, 5>;

    static constexpr int OpponentScoreLead = 35;

    static GameDto& GenerateRandomLastRoll(GameDto& game);
    static GameDto& GenerateAntePenultimateLastRoll(GameDto& game);
    static GameDto& GeneratePenultimateLastRoll(GameDto& game);
    static GameDto& GenerateLastTurn(GameDto& game);
    static std::optional<RollCategory> GenerateHighScoreDice(const GameDto& game, int whatWeNeed, Dice& dice);
    // Index 0 to 12 of the device player's first open box; 0 when none is open.
    static int GetLastMovePlayer1(const GameDto& game);
    // A face from 1 to 6 other than die + 1.
    static int GenerateDifferentDieThan(int die);
    static std::vector<int> RollDiceWithoutVuzezuv();
    static void ShuffleDice(Dice& dice);

    // The points of the dice in the category, plus 50 for five equal faces.
    // The sorting scorers sort the caller's dice in place.
    static int ScoreCalculator(RollCategory category, Dice& dice);
    static int ScoreTop(const Dice& dice, int number);
    static int ScoreThreeOfAKind(Dice& dice);
    static int ScoreFourOfAKind(Dice& dice);
    static int ScoreFullHouse(Dice& dice);
    static int ScoreSmallStraight(Dice& dice);
    static int ScoreLargeStraight(Dice& dice);
    static int ScoreFiveOfAKind(const Dice& dice);
    static int ScoreChance(const Dice& dice);

    // A uniform draw from a to b, both included.
    static int Draw(int a, int b);
    // The points the opponent needs for its lead.
    static int Need(const GameDto& game);

private:
    static void StoreMove(GameDto& game, RollCategory category, Dice dice);
};

}  // namespace Zidavo::Client
