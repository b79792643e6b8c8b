#include "tests/games/lobby/GameCellFixture.h"

namespace GameCellTests {
namespace {

// Status x kind x whose turn, read from the cell's tree.
TEST_F(GameCellTest, StatusKindAndTurnTable) {
    enum class Kind { OneToOne, Local, Ranked, Tournament };
    struct Case {
        const char* name;
        Kind kind;
        GameStatus status;
        bool myTurn;
        bool lastMoveDaysAgo;
        bool isYourTurn;
        const char* turnLine;
        const char* gameOver;
        bool nudge;
        bool forfeit;
        bool level;
        Engine::Color backdrop;
        float alpha;
    };
    const Engine::Color green{0, 1, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
    const Case cases[] = {
        {"playing, my turn", Kind::OneToOne, GameStatus::Playing, true, false, true, "No turns have been made", "", false, true, true, blue, 1.0f},
        {"playing, their turn, a day waited", Kind::OneToOne, GameStatus::Playing, false, true, false, "No turns have been made", "", true, true, true, black, 0.5f},
        {"searching", Kind::OneToOne, GameStatus::Searching, false, false, false, "Currently finding you an opponent", "", false, true, true, black, 0.5f},
        {"won by me", Kind::OneToOne, GameStatus::Won, true, true, false, "No turns have been made", "You won!", false, true, true, green, 0.5f},
        {"tied", Kind::OneToOne, GameStatus::Tied, false, false, false, "No turns have been made", "You tied!", false, true, true, green, 0.5f},
        {"they forfeited", Kind::OneToOne, GameStatus::Resigned, false, false, false, "No turns have been made", "You won!", false, true, true, green, 0.5f},
        {"expired", Kind::OneToOne, GameStatus::Expired, true, false, false, "No turns have been made", "", false, true, true, green, 0.5f},
        {"local, my turn", Kind::Local, GameStatus::Playing, true, false, true, "No turns have been made", "", false, true, false, blue, 1.0f},
        {"ranked, their turn", Kind::Ranked, GameStatus::Playing, false, true, false, "No turns have been made", "", false, false, false, black, 0.5f},
        {"tournament, their turn", Kind::Tournament, GameStatus::Playing, false, true, false, "No turns have been made", "", false, false, true, black, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Summary(c.kind == Kind::Local ? "-3" : "g1", c.status, c.myTurn);
        if (c.status == GameStatus::Won) game->WinningPlayerId = kMe;
        if (c.status == GameStatus::Resigned) game->ResigningPlayerId = kThem;
        if (c.kind == Kind::Ranked) game->IsRanked = true;
        if (c.kind == Kind::Tournament) game->TournamentId = "t1";
        if (c.lastMoveDaysAgo) game->LastMoveDate = Now() - TimeSpan::FromHours(25);
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_EQ(FlagOf(cell, "IsYourTurn"), c.isYourTurn);
        EXPECT_EQ(TextOf(cell, "LocalizedTurnString"), c.turnLine);
        EXPECT_EQ(TextOf(cell, "GameOverSummary"), c.gameOver);
        EXPECT_EQ(FlagOf(cell, "ShowNudge"), c.nudge);
        EXPECT_EQ(FlagOf(cell, "ShowForfeitButton"), c.forfeit);
        EXPECT_EQ(FlagOf(cell, "ShowLevel"), c.level);
        EXPECT_EQ(cell.BackdropColor().g, c.backdrop.g);
        EXPECT_EQ(cell.BackdropColor().b, c.backdrop.b);
        EXPECT_FLOAT_EQ(cell.ActionButtonAlpha(), c.alpha);
        Show({});
    }
}

TEST_F(GameCellTest, ADeclinedChallengeSaysWhoDeclined) {
    struct Case {
        const char* name;
        bool iAmPlayer2;  // the player the challenge went to
        const char* gameOver;
    };
    for (const Case& c : {Case{"I declined", true, "You declined"}, Case{"they declined", false, "You were declined"}}) {
        SCOPED_TRACE(c.name);
        auto game = Summary("g1", GameStatus::Rejected, false);
        if (c.iAmPlayer2) std::swap(game->Player1, game->Player2);
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_TRUE(FlagOf(cell, "IsGameOver"));
        EXPECT_EQ(TextOf(cell, "GameOverSummary"), c.gameOver);
        Show({});
    }
}

}  // namespace
}  // namespace GameCellTests
