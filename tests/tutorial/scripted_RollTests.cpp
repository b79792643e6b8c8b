// The scripted opponent's generated moves and the last turn's dice, drawn
// from a seeded random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/game/GameDto.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "tutorial/scripted/TutorialRoll.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::PlayerDto;
using RollCategory = TutorialRoll::RollCategory;
using Dice = TutorialRoll::Dice;

// Builds small two-player games and lets TutorialRoll write its moves into them, then checks
// category, points and dice. The generators get no random source from the tests, so the
// constructor registers a seeded one as the shared IRandom service and the destructor removes it,
// which gives each test a fresh sequence. Where a draw may vary, the tests loop and check rules
// that hold for each outcome; where the dice are fixed, they compare exact faces.
class TutorialRollTest : public ::testing::Test {
protected:
    TutorialRollTest() { CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(42u)); }
    ~TutorialRollTest() override { CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>(); }

    // Both players need a State with an empty board, because the generators look at which boxes
    // are open. The scores are set directly and do not come from the boards, so a test can pick
    // any lead without filling cells.
    static GameDto Game(int p1, int p2)
    {
        GameDto game;
        for (auto* slot : {&game.Player1, &game.Player2}) {
            *slot = std::make_shared<PlayerDto>();
            (*slot)->State = std::make_shared<ClientGameState>();
            (*slot)->State->GameBoard = ClientGameState::CreateEmptyGameboard();
        }
        game.Player1->Score = p1;
        game.Player2->Score = p2;
        return game;
    }
    // Sorting lets the tests compare dice without depending on the order in which they were
    // generated. LastRoll must be set, since it is dereferenced unchecked.
    static std::vector<int> Faces(const GameDto& game)
    {
        auto faces = std::vector<int>(game.Player2->LastRoll->Varo->begin(), game.Player2->LastRoll->Varo->end());
        std::sort(faces.begin(), faces.end());
        return faces;
    }
};

// The need is what Player2 lacks for a lead of 35: Player1's score plus 35 minus Player2's score.
// With need 6 the scores are 100 and 129, and a move of 6 points gives 135.
TEST_F(TutorialRollTest, PenultimateMoveLeavesALeadOfExactlyThirtyFiveForEveryNeedFromSixTo24)
{
    for (int need = 6; need <= 24; ++need) {
        GameDto game = Game(100, 135 - need);
        TutorialRoll::GeneratePenultimateLastRoll(game);
        const auto& move = *game.Player2->LastRoll;
        EXPECT_EQ(move.Category, RollCategory::ThreeOfAKind) << need;
        EXPECT_EQ(move.Points, need) << need;
        for (int face : *move.Varo) EXPECT_TRUE(face >= 1 && face <= 6) << need;
        EXPECT_EQ(game.Player2->Score + move.Points - game.Player1->Score, 35) << need;
    }
    // The dice add up to the need: 100 + 35 - 127 = 8, made as 1+1+2+2+2. For 122 the need is 13,
    // made as 1+3+3+3+3.
    GameDto eight = Game(100, 127);
    TutorialRoll::GeneratePenultimateLastRoll(eight);
    EXPECT_EQ(Faces(eight), (std::vector<int>{1, 1, 2, 2, 2}));
    GameDto thirteen = Game(100, 122);
    TutorialRoll::GeneratePenultimateLastRoll(thirteen);
    EXPECT_EQ(Faces(thirteen), (std::vector<int>{1, 3, 3, 3, 3}));
    GameDto low = Game(100, 132);  // need 3: a move worth nothing
    TutorialRoll::GeneratePenultimateLastRoll(low);
    EXPECT_EQ(low.Player2->LastRoll->Points, 0);
}

TEST_F(TutorialRollTest, AntePenultimateMoveIsFourOfAFaceUpToK)
{
    GameDto game = Game(150, 163);  // need 22: k = 2
    for (int i = 0; i < 20; ++i) {
        TutorialRoll::GenerateAntePenultimateLastRoll(game);
        const auto faces = Faces(game);
        EXPECT_EQ(game.Player2->LastRoll->Category, RollCategory::FourOfAKind);
        // With four equal dice in sorted order the odd one sits at either end, so index 1 always
        // holds the repeated face.
        const int four = faces[1];
        EXPECT_TRUE(four == 1 || four == 2);
        EXPECT_EQ(std::count(faces.begin(), faces.end(), four), 4);
        EXPECT_EQ(game.Player2->LastRoll->Points, std::accumulate(faces.begin(), faces.end(), 0));
    }
}

TEST_F(TutorialRollTest, HighNeedsUseOnesWhileOpenElseFiveEqualFaces)
{
    GameDto open = Game(100, 105);  // need 30, Ones open
    TutorialRoll::GeneratePenultimateLastRoll(open);
    EXPECT_EQ(open.Player2->LastRoll->Category, RollCategory::Ones);
    EXPECT_EQ(open.Player2->LastRoll->Points, 3);
    EXPECT_EQ(Faces(open), (std::vector<int>{1, 1, 1, 3, 6}));

    // Same scores as above, but any value other than -1 in cell 0 closes Ones, so the move goes to
    // ThreeOfAKind instead: 5 for the dice plus 50.
    GameDto closed = Game(100, 105);
    closed.Player2->State->SetCell(0, 2);
    TutorialRoll::GeneratePenultimateLastRoll(closed);
    EXPECT_EQ(closed.Player2->LastRoll->Category, RollCategory::ThreeOfAKind);
    EXPECT_EQ(closed.Player2->LastRoll->Points, 55);  // five ones and their bonus

    // The need is 100 + 35 - 75 = 60. Five threes give 15 + 50 = 65, so this move may overshoot
    // the need, and it is chosen although Ones is open.
    GameDto sixty = Game(100, 75);
    TutorialRoll::GenerateAntePenultimateLastRoll(sixty);
    EXPECT_EQ(Faces(sixty), (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_EQ(sixty.Player2->LastRoll->Points, 65);
}

TEST_F(TutorialRollTest, RandomMovesScoreThreeOfTheFaceBehindTheLeadAndTheFixedDiceAtIt)
{
    for (int i = 0; i < 30; ++i) {
        GameDto behind = Game(150, 163);
        TutorialRoll::GenerateRandomLastRoll(behind);
        const auto& move = *behind.Player2->LastRoll;
        const auto faces = Faces(behind);
        // Chance has no face of its own, so its points are just the sum of the dice. The continue
        // also skips the second game of this pass.
        if (move.Category == RollCategory::Chance) {
            EXPECT_EQ(move.Points, std::accumulate(faces.begin(), faces.end(), 0));
            continue;
        }
        // Upper boxes are numbered from 0 and faces from 1, so Fives, box 4, must hold three fives
        // and score 15.
        const int face = static_cast<int>(move.Category) + 1;
        EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 3);
        EXPECT_EQ(move.Points, 3 * face);

        // Player2 already leads by 35 here, so the dice no longer depend on the box drawn.
        GameDto ahead = Game(100, 135);
        TutorialRoll::GenerateRandomLastRoll(ahead);
        if (ahead.Player2->LastRoll->Category == RollCategory::Chance) continue;
        EXPECT_EQ(Faces(ahead), (std::vector<int>{1, 2, 3, 5, 6}));
    }
}

TEST_F(TutorialRollTest, RandomMovesDrawAmongOpenBoxesOnlyAndMakeNoneWhenAllAreClosed)
{
    GameDto game = Game(100, 100);
    // Closing these four leaves Fives as the one box the draw can pick. Boxes 0, 5 and 6 to 11
    // stay open throughout, yet they are not drawn.
    for (int c : {1, 2, 3, 12}) game.Player2->State->SetCell(c, 5);
    TutorialRoll::GenerateRandomLastRoll(game);
    EXPECT_EQ(game.Player2->LastRoll->Category, RollCategory::Fives);
    game.Player2->State->SetCell(4, 15);
    // Cleared so that a null afterwards proves the generator made no move, rather than showing the
    // previous one.
    game.Player2->LastRoll = nullptr;
    TutorialRoll::GenerateRandomLastRoll(game);
    EXPECT_EQ(game.Player2->LastRoll, nullptr);
}

TEST_F(TutorialRollTest, LastTurnDealsTheFaceOfTheFirstOpenUpperBoxOrTheFixedSixes)
{
    GameDto twos = Game(100, 100);
    // Only box 1, Twos, stays open for Player1, so 2 is the face to be dealt.
    for (int c = 0; c < 13; ++c)
        if (c != 1) twos.Player1->State->SetCell(c, 3);
    TutorialRoll::GenerateLastTurn(twos);
    const auto& dealt = *twos.Player1->RolledDice;
    ASSERT_EQ(dealt.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        // These four positions must miss the wanted face. In the fixed sixes below, the same
        // positions hold 3, 1, 4 and 5.
        if (i == 3 || i == 4 || i == 5 || i == 7) EXPECT_NE(dealt[i], 2) << i;
        else EXPECT_EQ(dealt[i], 2) << i;
    }
    EXPECT_EQ(twos.Player2->LastRoll->Category, RollCategory::FourOfAKind);
    EXPECT_EQ(twos.Player2->LastRoll->Points, 0);

    GameDto lower = Game(100, 100);
    // Just box 12 is left, which is no upper box, so there is no face to aim for and the fixed
    // dice are used.
    for (int c = 0; c < 12; ++c) lower.Player1->State->SetCell(c, 3);
    lower.Player2->State->SetCell(10, 4);  // FourOfAKind taken: ThreeOfAKind next
    lower.Player2->State->SetCell(6, 4);
    lower.Player2->State->SetCell(7, 4);
    TutorialRoll::GenerateLastTurn(lower);
    EXPECT_EQ(std::vector<int>(lower.Player1->RolledDice->begin(), lower.Player1->RolledDice->end()),
              (std::vector<int>{6, 6, 6, 3, 1, 4, 6, 5, 6, 6, 6, 6}));
    EXPECT_EQ(lower.Player2->LastRoll->Category, RollCategory::Ones);
}

TEST_F(TutorialRollTest, Scorers)
{
    struct Case {
        RollCategory category;
        Dice dice;
        int points;
    };
    // The rows cover the edges: a repeated die does not break a straight, three different faces
    // are too few for one, and dice order does not matter. Five fives score 25 plus the 50 bonus.
    const Case cases[] = {
        {RollCategory::SmallStraight, {1, 2, 2, 3, 4}, 30},
        {RollCategory::SmallStraight, {2, 2, 3, 3, 4}, 0},
        {RollCategory::FullHouse, {3, 3, 3, 3, 3}, 50},  // no full house: only the bonus
        {RollCategory::FullHouse, {2, 2, 5, 5, 5}, 25},
        {RollCategory::Fives, {5, 5, 5, 5, 5}, 75},
        {RollCategory::LargeStraight, {6, 2, 3, 4, 5}, 40},
        {RollCategory::ThreeOfAKind, {4, 1, 4, 2, 4}, 15},
        {RollCategory::FourOfAKind, {4, 1, 4, 2, 4}, 0},
        {RollCategory::Chance, {1, 2, 3, 4, 6}, 16},
    };
    for (const Case& c : cases) {
        Dice dice = c.dice;
        EXPECT_EQ(TutorialRoll::ScoreCalculator(c.category, dice), c.points) << static_cast<int>(c.category);
    }
    // The bonus comes from ScoreCalculator, not from the box's own scorer: the same dice give 50
    // there and 0 here.
    Dice five{3, 3, 3, 3, 3};
    EXPECT_EQ(TutorialRoll::ScoreFullHouse(five), 0);
}

TEST_F(TutorialRollTest, DiceWithoutFiveOfAKindAndDifferentFaces)
{
    const auto dice = TutorialRoll::RollDiceWithoutVuzezuv();
    ASSERT_EQ(dice.size(), 15u);
    // With at most four of a face among all 15 dice, no choice of holds can collect five of a
    // kind.
    for (int face = 1; face <= 6; ++face) EXPECT_LE(std::count(dice.begin(), dice.end(), face), 4);
    // The argument counts from 0 while the result is a face from 1 to 6, so passing 2 rules out a
    // 3.
    for (int i = 0; i < 30; ++i) EXPECT_NE(TutorialRoll::GenerateDifferentDieThan(2), 3);
}

TEST_F(TutorialRollTest, TheSameSeedDealsTheSameMoves)
{
    std::vector<int> first;
    std::vector<int> second;
    for (auto* out : {&first, &second}) {
        // The fixture has already registered a generator. It is replaced before each pass, so both
        // passes start from the beginning of the sequence for seed 7.
        CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>();
        CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(7u));
        for (int i = 0; i < 5; ++i) {
            GameDto game = Game(120, 140);
            TutorialRoll::GenerateRandomLastRoll(game);
            out->insert(out->end(), game.Player2->LastRoll->Varo->begin(), game.Player2->LastRoll->Varo->end());
        }
    }
    EXPECT_EQ(first, second);
}

}  // namespace
