/*
 * Checks what a games-list cell shows for a game that carries a wagering tier: its state line,
 * countdown, flags, art and change notifications. A test builds a record, usually through the
 * fixture's Wager, adds the dates or player ids its case needs and passes it to ShowOne. It then
 * reads the cell back by property name with TextOf and FlagOf, or through the cell's own
 * accessors. Several tests call Show({}) between games so that one game's cell is gone before the
 * next is shown. The art test adds services while its cell is already on screen and steps the
 * world so that the cell can notice them.
 */
#include "tests/games/lobby/CellFakes.h"

namespace GameCellTests {
namespace {

class WageringTest : public GameCellTest {
protected:
    // Having a PvPWageringTier is what makes the record a wager; the raise-all test derives its
    // expected IsPVPWagering value from that pointer alone. The art test relies on this tier too,
    // expecting "GoldColor" and "stroke-gold" for it.
    static Ptr<GameInfoDto> Wager(GameStatus status, bool myTurn, bool sentByMe) {
        auto game = Summary("w1", status, myTurn);
        game->PvPWageringTier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
        game->PvPWageringTier->TierKey = "gold";
        game->PvPWageringTier->TierName = "Gold";
        // Only the two player pointers change places. The status, the turn flag and whatever else
        // Summary filled in stay as they are, so a caller must pair myTurn and sentByMe itself, as
        // in a received challenge with true and false.
        if (!sentByMe) std::swap(game->Player1, game->Player2);  // the sender is Player1
        return game;
    }
};

TEST_F(WageringTest, StateLineTable) {
    // For Requested and Rejected the sender decides the wording, and a received challenge also
    // depends on whether a move exists. For finished games the player ids decide: winner names who
    // won, while resigner names who lost, so a resigner of kThem gives the same line as a winner
    // of kMe.
    struct Case {
        const char* name;
        GameStatus status;
        bool myTurn;
        bool sentByMe;
        bool lastMove;
        std::optional<int32_t> winner;
        std::optional<int32_t> resigner;
        const char* line;
    } cases[] = {
        {"received, they played", GameStatus::Requested, true, false, true, {}, {}, "Rival is challenging you to a Gold Match"},
        {"sent, waiting", GameStatus::Requested, false, true, true, {}, {}, "Awaiting for Rival to join, or your bet will be returned"},
        {"received, nobody played", GameStatus::Requested, true, false, false, {}, {}, "No turns have been made"},
        {"I declined", GameStatus::Rejected, false, false, false, {}, {}, "You declined"},
        {"they declined", GameStatus::Rejected, false, true, false, {}, {}, "You were declined\nYour bet has been returned."},
        {"won", GameStatus::Won, false, true, true, kMe, {}, "Way to go, you won!"},
        {"lost", GameStatus::Won, false, true, true, kThem, {}, "Rival won, Good luck next match!"},
        {"tied", GameStatus::Tied, false, true, true, {}, {}, "It's a draw Challenge Rival to a Rematch?"},
        {"they forfeited", GameStatus::Resigned, false, true, true, {}, kThem, "Way to go, you won!"},
        {"I forfeited", GameStatus::Resigned, false, true, true, {}, kMe, "Rival won, Good luck next match!"},
        {"expired", GameStatus::Expired, false, true, true, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Wager(c.status, c.myTurn, c.sentByMe);
        // The first and third rows differ only here: with a move a minute old the line is the
        // challenge, without one it is "No turns have been made".
        if (c.lastMove) game->LastMoveDate = Now() - TimeSpan::FromMinutes(1);
        game->WinningPlayerId = c.winner;
        game->ResigningPlayerId = c.resigner;
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_EQ(TextOf(cell, "PVPWageringGameSummary"), c.line);
        // A wagering cell names its opponent as the summary does.
        EXPECT_EQ(TextOf(cell, "OpponentName"), "Rival");
        // Each row reuses the id "w1", so the list is emptied before the next row shows its own
        // game. The cell reference belongs to this row and is not used after this.
        Show({});
    }
}

TEST_F(WageringTest, AWageringCellNamesItsOpponentAsTheSummaryWritesIt) {
    // The placeholder opponent's name is swapped for the localized text on
    // every other cell; the ellipsis character shows which one is read.
    const std::string placeholder = "Searching\u2026";
    auto plain = Summary("g1", GameStatus::Searching, false);
    plain->OpponentName = placeholder;
    EXPECT_EQ(TextOf(ShowOne(plain), "OpponentName"), "Searching...");
    Show({});
    auto wager = Wager(GameStatus::Requested, false, true);
    wager->OpponentName = placeholder;
    EXPECT_EQ(TextOf(ShowOne(wager), "OpponentName"), placeholder);
    Show({});
}

TEST_F(WageringTest, AnswerWindowWithAndWithoutATimeLimit) {
    // A challenge the player sent and played counts down from its last move.
    auto game = Wager(GameStatus::Requested, false, true);
    // With no limit set the window is 24 hours. A little time passes between this stamp and the
    // reading, so the text has already dropped to 23h 59m 59s.
    game->LastMoveDate = Now();
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "PVPWageringTimeRemaining"), "23h 59m 59s");
    Show({});
    auto limited = Wager(GameStatus::Requested, false, true);
    limited->LastMoveDate = Now();
    // The game's own limit replaces the 24 hours: 60 minutes from the move reads 59m 59s, with no
    // hours part.
    limited->TurnTimeLimitMinutes = 60;
    EXPECT_EQ(TextOf(ShowOne(limited), "PVPWageringTimeRemaining"), "59m 59s");
    Show({});
    // A received challenge counts down from its creation, with the clock icon first.
    Install<ICellCommoditySprites, FakeSprites>();
    auto received = Wager(GameStatus::Requested, true, false);
    received->LastMoveDate = Now();
    // Both dates are set so that the result tells which one counts. Created an hour ago leaves 23
    // hours, read as 22h 59m 59s; counting from the move would give 23h 59m 59s.
    received->CreatedDate = Now() - TimeSpan::FromHours(1);
    EXPECT_EQ(TextOf(ShowOne(received), "PVPWageringTimeRemaining"), "<sprite name=\"TimeClock\">22h 59m 59s");
    Show({});
    auto late = Wager(GameStatus::Playing, false, true);
    // Two days is past the 24-hour window, and the text becomes a fixed word instead of a negative
    // time.
    late->LastMoveDate = Now() - TimeSpan::FromDays(2);
    EXPECT_EQ(TextOf(ShowOne(late), "PVPWageringTimeRemaining"), "Ended");
}

// The countdown of a sent challenge starts at its last move, so without one there is nothing to
// count from. The text must then be empty, not "Ended".
TEST_F(WageringTest, NoDeadlineWithoutALastMoveShowsNoCountdown) {
    for (auto [status, myTurn] : {std::pair{GameStatus::Searching, false}, std::pair{GameStatus::Requested, false}}) {
        SCOPED_TRACE(static_cast<int>(status));
        auto game = Wager(status, myTurn, true);
        EXPECT_EQ(TextOf(ShowOne(game), "PVPWageringTimeRemaining"), "");
        Show({});
    }
}

TEST_F(WageringTest, RequestedFlagFollowsLoading) {
    auto game = Wager(GameStatus::Requested, false, true);
    game->LastMoveDate = Now();
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_TRUE(FlagOf(cell, "IsWageringGameRequested"));
    // Loading hides the flag without touching the game's state, so the flag returns by itself once
    // loading ends.
    cell.SetIsLoading(true);
    EXPECT_FALSE(FlagOf(cell, "IsWageringGameRequested"));
    cell.SetIsLoading(false);
    EXPECT_TRUE(FlagOf(cell, "IsWageringGameRequested"));
}

// The raise-all order, each notification with the property's value: the wagering
// family (twice) only for a wagering game.
TEST_F(WageringTest, RaiseAllAnnouncesInOrderWithTheWageringFamilyOnlyForAWager) {
    // The vectors are compared whole, so order, repeats and length all count. A property added to
    // the cell's raise-all has to be added here at the same position.
    const std::vector<std::string> common{
        "IsPVPWagering", "FastPlayImage", "FastPlayName", "GameOverSummary", "IsGameOver", "IsFastPlay",
        "IsTreeClimb", "TreeClimbImage", "TreeClimbName", "TreeClimbFinishedText", "IsLoading", "IsPvP",
        "IsRanked", "ShowLevel", "IsTournament", "IsTournamentOrFastPlayOrTreeClimb", "IsYourTurn", "IsGiftGame",
        "IsGiftGameNormalCell", "GameCellBackgroundImage", "IsRecipientGiftGameNotStarted", "LocalizedTurnString",
        "LevelImage", "Level", "BadgeTitleColor", "NewChatMessage", "OpponentName", "OpponentPicture",
        "OpponentVanityFrame", "Rank", "RankedPrizeText", "Score", "ShowNudge", "TierName", "TimeRemaining",
        "TournamentImage", "TournamentName", "TurnClock", "TurnsRemaining", "RankedPlayRankBadge", "FinalScore",
        "GiftingGameRecipientSubtitle", "ShowForfeitButton"};
    const std::vector<std::string> family{"PVPWageringTimeRemaining", "GameCellStroke", "WageringTierColor",
                                          "PVPWageringGameSummary", "WageringResults", "IsWageringGameRequested",
                                          "RequestedGame"};
    const std::vector<std::string> tail{"PvpActionText", "BackdropColor", "ActionButtonAlpha"};
    std::vector<std::string> plain = common;
    plain.insert(plain.end(), tail.begin(), tail.end());
    std::vector<std::string> wager = common;
    wager.insert(wager.end(), family.begin(), family.end());
    wager.insert(wager.end(), tail.begin(), tail.end());
    // The family comes once before the tail and once after it. The last name raised is therefore
    // "RequestedGame" for a wager and "ActionButtonAlpha" for a plain game.
    wager.insert(wager.end(), family.begin(), family.end());

    struct Row {
        Ptr<GameInfoDto> game;
        std::vector<std::string> expected;
    };
    for (const Row& row : {Row{Summary("p1", GameStatus::Playing, true), plain},
                           Row{Wager(GameStatus::Playing, true, false), wager}}) {
        GameCellViewModel& cell = ShowOne(row.game);
        std::vector<std::string> raised;
        std::optional<bool> wagering;
        std::string opponent;
        // The listener is attached after ShowOne, so what the cell raised while it was being set
        // up is not in the list.
        auto all = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
            // A notification without a name is recorded as "*". No expected list holds that, so it
            // shows up as a mismatch.
            raised.emplace_back(name.value_or("*"));
            if (name == "IsPVPWagering") wagering = value.As<bool>();
            if (name == "OpponentName") opponent = value.As<std::string>();
        });
        cell.RaiseAllProperties();
        EXPECT_EQ(raised, row.expected) << *row.game->GameId;
        // An optional that was never filled equals neither true nor false, so this also fails when
        // IsPVPWagering was not announced.
        EXPECT_EQ(wagering, row.game->PvPWageringTier != nullptr);
        EXPECT_EQ(opponent, TextOf(cell, "OpponentName"));
        // Without this, an empty announcement matching an empty text would pass the line before.
        EXPECT_FALSE(opponent.empty());
    }
}

TEST_F(WageringTest, ArtArrivesWithTheAssetsServiceAndFallsBackWithoutIt) {
    auto activation = Install<IPvPWageringActivation, FakeActivation>();
    auto game = Wager(GameStatus::Won, false, true);
    game->WinningPlayerId = kMe;
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_TRUE(cell.GameCellStroke().IsNull());
    EXPECT_EQ(cell.WageringTierColor().r, 1.0f);  // white
    EXPECT_TRUE(cell.RequestedGame().IsNull());
    auto colors = Install<ICellColorDatabase, FakeColors>();
    // Red is 1 here as it is in white, so the checks after the wait look at green, where 0.8
    // differs from white's 1.
    colors->colors["GoldColor"] = Engine::Color{1, 0.8f, 0, 1};
    Install<ICellWageringAssets, FakeWageringAssets>();
    Step(2);  // the cell's wait sees the service
    EXPECT_EQ(cell.GameCellStroke().As<std::string>(), "stroke-gold");
    EXPECT_FLOAT_EQ(cell.WageringTierColor().g, 0.8f);
    // The cell's tint part follows the colour as it is announced.
    const Engine::GameObject* tint = cell.GetGameObject().Find("WageringTierColor");
    ASSERT_NE(tint, nullptr);
    EXPECT_FLOAT_EQ(tint->GetComponent<Engine::UI::Image>()->GetColor().g, 0.8f);
    EXPECT_EQ(cell.WageringResults().As<std::string>(), "wager-win-lose");
    EXPECT_EQ(cell.GameCellBackgroundImage().As<std::string>(), "wager-background");
    // The game is Won, not Requested, and the picture is given all the same; what changed since
    // the null above is the services.
    EXPECT_EQ(cell.RequestedGame().As<std::string>(), "hr-logo");
}

}  // namespace
}  // namespace GameCellTests
