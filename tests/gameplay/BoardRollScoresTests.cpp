// The board keeps the current roll's 13 scores between asks: every path that
// changes the roll (a roll, a hold, a turn loaded from the cache) must drop
// them, or a cell would show the score of a roll the player no longer has.
#include <gtest/gtest.h>

#include "gameplay/board/RollScores.h"
#include "gameplay/rules/AbstractRulesService.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using namespace GameplayTest;
using C = RollCategory;

// Rules whose Chance also counts 100 per held die, so that a score kept over
// a hold shows (the board cannot know that the rules ignore holds). The
// one-category form counts how often the board asks it.
class HoldCountingRules final : public AbstractRulesService {
public:
    HoldCountingRules() : AbstractRulesService({.FullHouse = 25, .SmallStraight = 30, .LargeStraight = 40, .FiveOfAKind = 50}) {}

    int ScoreRollForCategory(const RollData& roll, RollCategory category) const override
    {
        std::array<int, RollCategoryCount> all{};
        ScoreRollForEveryCategory(roll, all);
        return static_cast<unsigned>(category) < all.size() ? all[static_cast<std::size_t>(category)] : 0;
    }
    void ScoreRollForEveryCategory(const RollData& roll, std::span<int, RollCategoryCount> scores) const override
    {
        ++countings;
        AbstractRulesService::ScoreRollForEveryCategory(roll, scores);
        for (const Die& die : roll.Varo) scores[static_cast<std::size_t>(C::Chance)] += die.isHeld ? 100 : 0;
    }
    int FiveOfAKindBonusValue() const override { return 50; }
    int MaximumNumberOfRolls() const override { return 3; }
    int UpperScoreNeededForBonus() const override { return 63; }
    int UpperScoreBonus() const override { return 35; }
    int DiceQuantity() const override { return 5; }
    int RerollCostAmount() const override { return 1; }
    std::string RerollCostCommodity() const override { return "BonusRoll"; }

    mutable int countings = 0;
};

struct Scored {
    int ones, largeStraight, fourOfAKind, vuzezuv, chance;
};

Scored ScoresOf(const Gameboard& board)
{
    return {board.ScoreCurrentRollForCategory(C::Ones), board.ScoreCurrentRollForCategory(C::LargeStraight),
            board.ScoreCurrentRollForCategory(C::FourOfAKind), board.ScoreCurrentRollForCategory(C::Vuzezuv),
            board.ScoreCurrentRollForCategory(C::Chance)};
}

void ExpectScores(const Gameboard& board, Scored expected, const char* when)
{
    SCOPED_TRACE(when);
    const Scored got = ScoresOf(board);
    EXPECT_EQ(got.ones, expected.ones);
    EXPECT_EQ(got.largeStraight, expected.largeStraight);
    EXPECT_EQ(got.fourOfAKind, expected.fourOfAKind);
    EXPECT_EQ(got.vuzezuv, expected.vuzezuv);
    EXPECT_EQ(got.chance, expected.chance);
}

TEST(BoardRollScores, FollowEveryRollHoldAndLoadedTurn)
{
    RegisteredGamesManager games;
    auto rules = std::make_shared<HoldCountingRules>();
    auto record = Record("g1", Duvevoze::Common::GameMode::PvP, Player(1, {1, 2, 3, 4, 5, 6, 6, 6, 6, 2, 6, 6, 6, 6}),
                         Player(2, {}));
    Gameboard board(Data(record, GameType::PvP), rules, nullptr, std::make_shared<OnlineGameRollService>());
    ExpectScores(board, {0, 0, 0, 0, 0}, "before the first roll");

    board.TryToRoll();  // 1 2 3 4 5
    ExpectScores(board, {1, 40, 0, 0, 15}, "first roll");
    const int countedOnce = rules->countings;
    ExpectScores(board, {1, 40, 0, 0, 15}, "asked again");
    EXPECT_EQ(rules->countings, countedOnce) << "the same roll is counted once";
    const auto firstTurn = games->turns.at("g1");

    board.ToggleDieHeld(0);
    ExpectScores(board, {1, 40, 0, 0, 115}, "the 1 held");
    board.TryToRoll();  // 1 6 6 6 6, the 1 still held
    ExpectScores(board, {1, 0, 25, 0, 125}, "second roll");
    board.ToggleDieHeld(0);
    ExpectScores(board, {1, 0, 25, 0, 25}, "the 1 let go");
    board.TryToRoll();  // 2 6 6 6 6
    ExpectScores(board, {0, 0, 26, 0, 26}, "third roll");

    // A refresh of the game loads the cached turn: the first roll again.
    games->turns["g1"] = firstTurn;
    DomainEvents::Raise(GameDataUpdateEvent{{}, Data(record, GameType::PvP), GameDataUpdateContext::GameDataRefresh});
    ASSERT_EQ(board.CurrentRollSequence(), 1);
    ExpectScores(board, {1, 40, 0, 0, 15}, "the cached turn loaded");

    // No cached turn: a fresh turn without a roll scores nothing.
    games->turns.clear();
    DomainEvents::Raise(GameDataUpdateEvent{{}, Data(record, GameType::PvP), GameDataUpdateContext::GameDataRefresh});
    ASSERT_EQ(board.CurrentRollSequence(), 0);
    ExpectScores(board, {0, 0, 0, 0, 0}, "a new turn");
}

TEST(BoardRollScores, AgreeWithTheRulesForEveryCategoryAndRefuseOthers)
{
    const DefaultRulesService rules;
    RollScores kept;
    RollData roll;
    for (int face : {3, 3, 5, 3, 5}) roll.Varo.emplace_back(face);
    for (int category = 0; category < RollCategoryCount; ++category)
        EXPECT_EQ(kept.Of(rules, roll, static_cast<C>(category)), rules.ScoreRollForCategory(roll, static_cast<C>(category)))
            << category;
    EXPECT_TRUE(kept.Filled());
    EXPECT_EQ(kept.Of(rules, roll, static_cast<C>(RollCategoryCount)), 0);
    EXPECT_EQ(kept.Of(rules, roll, static_cast<C>(-1)), 0);
    kept.Drop();
    EXPECT_FALSE(kept.Filled());
}

}  // namespace
