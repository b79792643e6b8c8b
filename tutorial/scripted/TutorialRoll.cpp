/*
 * Builds the scripted opponent's next move by choosing a category and five dice from the score gap
 * and the open boxes, then scoring them and storing the result on the second player. The
 * generators hand their choice to StoreMove, which gets the points from ScoreCalculator; the last
 * turn also deals the device player's dice. Scores and open boxes are read here but not changed,
 * so a stored move has to be applied to the game before the next one is generated. The only state
 * kept between calls is a fallback random generator.
 */
#include "tutorial/scripted/TutorialRoll.h"

#include <algorithm>
#include <random>

#include "core/random/IRandom.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::LastRollDto;
using Duvevoze::Zidavo::Common::PlayerDto;
using RollCategory = TutorialRoll::RollCategory;
using Dice = TutorialRoll::Dice;
using RecordModel::Ptr;

constexpr int L = TutorialRoll::OpponentScoreLead;

// Looks the service up on every call and falls back to one generator, seeded from the system on
// first use, when no service is found. Draws from the fallback can't be replayed from a seed.
Duvevoze::Common::RandomGenerator& Generator()
{
    if (auto* random = FindService<Duvevoze::Common::IRandom>()) return random->Random();
    static Duvevoze::Common::RandomGenerator fallback{std::random_device{}()};
    return fallback;
}

int Score(const Ptr<PlayerDto>& player) { return player ? player->Score : 0; }

// A negative cell means open, so a box scored with 0 counts as closed. A missing player or state
// counts as all boxes open.
bool IsOpen(const Ptr<PlayerDto>& player, RollCategory category)
{
    return !player || !player->State || player->State->Cell(static_cast<int>(category)) < 0;
}

}  // namespace

// Needs a <= b, as the standard distribution does; callers that index a list must rule out an
// empty one first.
int TutorialRoll::Draw(int a, int b) { return std::uniform_int_distribution<int>(a, b)(Generator()); }

int TutorialRoll::Need(const GameDto& game) { return L + Score(game.Player1) - Score(game.Player2); }

// Takes the dice by value because some scorers reorder them: the caller's array stays as it was,
// and Varo receives the order left after scoring.
void TutorialRoll::StoreMove(GameDto& game, RollCategory category, Dice dice)
{
    if (!game.Player2) return;
    auto move = RecordModel::Make<LastRollDto>();
    move->Category = category;
    move->Points = ScoreCalculator(category, dice);
    move->Varo = RecordModel::MakeArray<int32_t>();
    move->Varo->assign(dice.begin(), dice.end());
    game.Player2->LastRoll = move;
}

TutorialRoll::GameDto& TutorialRoll::GenerateRandomLastRoll(GameDto& game)
{
    // Drawn among the open candidates only: drawing again until an open one
    // comes up never ends once all five are closed. [dc:tutorial-open-candidates]
    std::vector<RollCategory> open;
    for (RollCategory c : {RollCategory::Twos, RollCategory::Threes, RollCategory::Fours, RollCategory::Fives,
                           RollCategory::Chance})
        if (IsOpen(game.Player2, c)) open.push_back(c);
    // Leaves early with LastRoll untouched; going on would ask for a draw from 0 to -1.
    if (open.empty()) {
        GameplayLog().Error("The tutorial opponent has no open box for a random move.");
        return game;
    }
    const RollCategory category = open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))];
    Dice dice{};
    if (category == RollCategory::Chance) {
        for (int& die : dice) die = Draw(1, 6);
    } else if (Score(game.Player2) - Score(game.Player1) < L) {
        // Upper categories count from 0, so Twos (1) gives face 2. The last two dice are redrawn
        // until they differ from the face, which fixes the score at three times the face: Fives
        // gives 15.
        const int face = static_cast<int>(category) + 1;
        dice = {face, face, face, 0, 0};
        for (size_t i = 3; i < 5; ++i) {
            do dice[i] = Draw(1, 6);
            while (dice[i] == face);
        }
    } else {
        // With the lead already reached, each face appears at most once and there is no 4, so
        // Fives scores 5 and Fours scores 0.
        dice = {1, 2, 3, 5, 6};
    }
    ShuffleDice(dice);
    StoreMove(game, category, dice);
    return game;
}

TutorialRoll::GameDto& TutorialRoll::GenerateAntePenultimateLastRoll(GameDto& game)
{
    const int need = Need(game);
    Dice dice{};
    RollCategory category = RollCategory::FourOfAKind;
    // From a need of 25 up, the helper fills the dice; an empty result means they are meant for
    // four of a kind.
    if (need >= L - 10) {
        category = GenerateHighScoreDice(game, need, dice).value_or(RollCategory::FourOfAKind);
    } else if (need > 5) {
        // Here need is 6 to 24, so k is 1 to 3. A need of 24 allows faces 1 to 3; drawing 3 gives
        // four threes plus an odd die, 13 to 18 points. The fifth die must differ, or the bonus of
        // 50 would be added.
        const int k = std::max(std::min(need / 8, 6), 1);
        const int face = Draw(0, k - 1) + 1;
        dice = {face, face, face, face, 0};
        do dice[4] = Draw(1, 6);
        while (dice[4] == face);
    } else {
        // No face appears four times, so this move scores 0.
        dice = {1, 3, 4, 1, 6};
    }
    ShuffleDice(dice);
    StoreMove(game, category, dice);
    return game;
}

TutorialRoll::GameDto& TutorialRoll::GeneratePenultimateLastRoll(GameDto& game)
{
    const int need = Need(game);
    Dice dice{};
    RollCategory category = RollCategory::ThreeOfAKind;
    if (need < L - 10 && need > 5) {
        // Splits the need into three equal dice and two others so that the sum is exactly the
        // need. For 15: d = 3, e = 2 and the last die is 4, giving 3, 3, 2, 4, 3. The two others
        // always differ from each other, so five equal faces and their extra 50 can't occur.
        const int d = std::min((need + 2) / 5, 6);
        const int e = (need - 3 * d - 1) / 2;
        dice = {d, d, e, need - 3 * d - e, d};
        // For a need of 8 the formula deals a 0; three twos and two ones make
        // the same three of a kind worth exactly 8. [dc:tutorial-need-eight]
        if (std::any_of(dice.begin(), dice.end(), [](int die) { return die < 1 || die > 6; })) dice = {2, 2, 2, 1, 1};
    } else if (need <= 5) {
        // Only a pair of ones, so three of a kind scores 0.
        dice = {1, 3, 4, 1, 6};
    } else {
        category = GenerateHighScoreDice(game, need, dice).value_or(RollCategory::ThreeOfAKind);
    }
    ShuffleDice(dice);
    StoreMove(game, category, dice);
    return game;
}

std::optional<RollCategory> TutorialRoll::GenerateHighScoreDice(const GameDto& game, int whatWeNeed, Dice& dice)
{
    // Deals five equal dice and leaves the category to the caller. A need of 60 gives b = 3, worth
    // 15 + 50 = 65 as three or four of a kind. With Ones closed and a need below 45 the quotient
    // is zero or negative, and the clamp raises it to 1.
    if (whatWeNeed >= L + 10 || !IsOpen(game.Player2, RollCategory::Ones)) {
        const int b = std::max(std::min((whatWeNeed - L - 10) / 5, 6), 1);
        dice.fill(b);
        return std::nullopt;
    }
    if (whatWeNeed >= L - 10) {
        // Three ones in the Ones box: a move worth only 3 points.
        dice = {1, 3, 1, 1, 6};
        return RollCategory::Ones;
    }
    return std::nullopt;
}

TutorialRoll::GameDto& TutorialRoll::GenerateLastTurn(GameDto& game)
{
    // The opponent's final dice below hold two pairs and no 1, so they score 0 in whichever of
    // these three boxes is picked.
    RollCategory final = RollCategory::Ones;
    if (IsOpen(game.Player2, RollCategory::FourOfAKind)) final = RollCategory::FourOfAKind;
    else if (IsOpen(game.Player2, RollCategory::ThreeOfAKind)) final = RollCategory::ThreeOfAKind;

    const int f = GetLastMovePlayer1(game);
    std::vector<int> dealt;
    if (f < 6) {
        const int face = f + 1;
        // Eight of the twelve dice show the face of the open upper box and four show another. The
        // fixed list for lower boxes has the same pattern, with sixes.
        for (int i = 0; i < 12; ++i)
            dealt.push_back(i == 3 || i == 4 || i == 5 || i == 7 ? GenerateDifferentDieThan(f) : face);
    } else {
        dealt = {6, 6, 6, 3, 1, 4, 6, 5, 6, 6, 6, 6};
    }
    if (game.Player1) {
        game.Player1->RolledDice = RecordModel::MakeArray<int32_t>();
        game.Player1->RolledDice->assign(dealt.begin(), dealt.end());
    }
    StoreMove(game, final, Dice{6, 6, 5, 2, 5});
    return game;
}

int TutorialRoll::GetLastMovePlayer1(const GameDto& game)
{
    const auto& me = game.Player1;
    if (!me || !me->State) return 0;
    // The 0 returned when nothing is open equals the index of the first box, so GenerateLastTurn
    // then deals ones.
    for (int i = 0; i < 13; ++i)
        if (me->State->Cell(i) == -1) return i;
    return 0;
}

int TutorialRoll::GenerateDifferentDieThan(int die)
{
    int a = 0;
    do a = Draw(0, 5);
    while (a == die);
    return a + 1;
}

std::vector<int> TutorialRoll::RollDiceWithoutVuzezuv()
{
    std::vector<int> dice;
    while (dice.size() < 15) {
        const int face = Draw(1, 6);
        // A fifth equal die is rejected, so no choice of five dice can match. Six faces at four
        // each allow 24 dice, so the loop can always reach 15.
        if (std::count(dice.begin(), dice.end(), face) >= 4) continue;
        dice.push_back(face);
    }
    for (size_t i = 0; i < dice.size(); ++i)
        std::swap(dice[i], dice[static_cast<size_t>(Draw(0, static_cast<int>(dice.size()) - 1))]);
    return dice;
}

void TutorialRoll::ShuffleDice(Dice& dice)
{
    for (size_t i = 0; i < dice.size(); ++i)
        std::swap(dice[i], dice[static_cast<size_t>(Draw(0, static_cast<int>(dice.size()) - 1))]);
}

int TutorialRoll::ScoreCalculator(RollCategory category, Dice& dice)
{
    // The extra 50 applies in every category: five threes give 65 in Threes, 50 in a full house,
    // where the box itself scores 0, and 100 in Vuzezuv.
    const bool fiveOfAKind = ScoreFiveOfAKind(dice) == 50;
    int points = 0;
    switch (category) {
    case RollCategory::ThreeOfAKind: points = ScoreThreeOfAKind(dice); break;
    case RollCategory::FourOfAKind: points = ScoreFourOfAKind(dice); break;
    case RollCategory::FullHouse: points = ScoreFullHouse(dice); break;
    case RollCategory::SmallStraight: points = ScoreSmallStraight(dice); break;
    case RollCategory::LargeStraight: points = ScoreLargeStraight(dice); break;
    case RollCategory::Vuzezuv: points = ScoreFiveOfAKind(dice); break;
    case RollCategory::Chance: points = ScoreChance(dice); break;
    default: points = ScoreTop(dice, static_cast<int>(category) + 1); break;
    }
    return points + (fiveOfAKind ? 50 : 0);
}

int TutorialRoll::ScoreTop(const Dice& dice, int number)
{
    int sum = 0;
    for (int die : dice)
        if (die == number) sum += die;
    return sum;
}

int TutorialRoll::ScoreThreeOfAKind(Dice& dice)
{
    // Sorting puts equal faces side by side, so checking neighbours is enough. All five dice
    // count, not just the three.
    std::sort(dice.begin(), dice.end());
    for (size_t i = 0; i + 2 < dice.size(); ++i)
        if (dice[i] == dice[i + 1] && dice[i + 1] == dice[i + 2]) return ScoreChance(dice);
    return 0;
}

int TutorialRoll::ScoreFourOfAKind(Dice& dice)
{
    std::sort(dice.begin(), dice.end());
    // Once sorted, four equal dice can only start at the first or second place: 2, 5, 5, 5, 5
    // matches high and scores 22.
    const bool low = dice[0] == dice[1] && dice[1] == dice[2] && dice[2] == dice[3];
    const bool high = dice[1] == dice[2] && dice[2] == dice[3] && dice[3] == dice[4];
    return low || high ? ScoreChance(dice) : 0;
}

int TutorialRoll::ScoreFullHouse(Dice& dice)
{
    std::sort(dice.begin(), dice.end());
    const bool twoThree = dice[0] == dice[1] && dice[2] == dice[3] && dice[3] == dice[4] && dice[1] != dice[2];
    const bool threeTwo = dice[0] == dice[1] && dice[1] == dice[2] && dice[3] == dice[4] && dice[2] != dice[3];
    return twoThree || threeTwo ? 25 : 0;
}

int TutorialRoll::ScoreSmallStraight(Dice& dice)
{
    std::sort(dice.begin(), dice.end());
    // Moves a repeated face to the end so it can't split a run: 1, 2, 2, 3, 4 becomes 1, 2, 3, 4,
    // 2. A run of four leaves room for only one repeat, so one pass is enough. The dice may end up
    // unsorted.
    for (size_t i = 0; i < 4; ++i) {
        if (dice[i] != dice[i + 1]) continue;
        const int face = dice[i];
        for (size_t j = i; j < 4; ++j) dice[j] = dice[j + 1];
        dice[4] = face;
    }
    const auto run = [&](size_t from) {
        for (size_t i = from; i < from + 3; ++i)
            if (dice[i + 1] != dice[i] + 1) return false;
        return true;
    };
    // The second start covers a stray low die, as in 1, 3, 4, 5, 6.
    return run(0) || run(1) ? 30 : 0;
}

int TutorialRoll::ScoreLargeStraight(Dice& dice)
{
    std::sort(dice.begin(), dice.end());
    for (size_t i = 0; i < 4; ++i)
        if (dice[i + 1] != dice[i] + 1) return 0;
    return 40;
}

int TutorialRoll::ScoreFiveOfAKind(const Dice& dice)
{
    return std::all_of(dice.begin(), dice.end(), [&](int die) { return die == dice[0]; }) ? 50 : 0;
}

int TutorialRoll::ScoreChance(const Dice& dice)
{
    int sum = 0;
    for (int die : dice) sum += die;
    return sum;
}

}  // namespace Zidavo::Client
