#include "tests/games/lobby/CellFakes.h"

namespace GameCellTests {
namespace {

using Duvevoze::Common::TournamentType;

class EventFamilyTest : public GameCellTest {};

TEST_F(EventFamilyTest, TournamentIconAndNameWithTheirFallbacks) {
    auto premium = Summary();
    premium->TournamentId = "t1";
    premium->TournamentType = TournamentType::Premium;
    GameCellViewModel& cell = ShowOne(premium);
    EXPECT_EQ(cell.TournamentImage().As<std::string>(), "_defaultPremiumTournamentIconSprite");
    EXPECT_EQ(TextOf(cell, "TournamentName"), "Tournament");  // no tournament service
    Show({});

    auto tournaments = Install<ICellTournaments, FakeTournaments>();
    tournaments->names[TournamentType::Daily] = "Daily Dash";
    auto daily = Summary();
    daily->TournamentId = "t2";
    daily->TournamentType = TournamentType::Daily;
    GameCellViewModel& dailyCell = ShowOne(daily);
    EXPECT_EQ(dailyCell.TournamentImage().As<std::string>(), "_defaultTournamentIconSprite");
    EXPECT_EQ(TextOf(dailyCell, "TournamentName"), "Daily Dash");
    daily->TournamentType = TournamentType::Weekly;  // not enterable any more
    tournaments->notifier.RaisePropertyChanged("Tournaments");
    ASSERT_EQ(tournaments->asked, std::vector<std::string>{"t2"});
    tournaments->pending.at(0)(true);
    EXPECT_EQ(TextOf(dailyCell, "TournamentName"), "Tournament");
}

// The event part of a cell shows for a game of any of the three competitions.
TEST_F(EventFamilyTest, TheEventPartShowsForTournamentFastPlayAndTreeClimbGames) {
    struct Case {
        const char* kind;
        void (*make)(GameInfoDto&);
        bool shown;
    } cases[] = {{"one-to-one", [](GameInfoDto&) {}, false},
                 {"tournament", [](GameInfoDto& g) { g.TournamentId = "t1"; }, true},
                 {"fast play", [](GameInfoDto& g) { g.SitAndGoTierId = 4; }, true},
                 {"tree climb", [](GameInfoDto& g) { g.TreeClimbKey = "spring"; }, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto game = Summary();
        c.make(*game);
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_EQ(cell.IsTournamentOrFastPlayOrTreeClimb(), c.shown);
        EXPECT_EQ(FlagOf(cell, "IsTournamentOrFastPlayOrTreeClimb"), c.shown);
        Show({});
    }
}

TEST_F(EventFamilyTest, FastPlayTierIconsAreCaseSensitive) {
    auto fastPlay = Install<ICellFastPlay, FakeFastPlay>();
    struct Case {
        const char* tier;
        const char* icon;
    } cases[] = {{"Silver League", "_defaultFastPlaySilverIconSprite"},
                 {"Bronze", "_defaultFastPlayBronzeIconSprite"},
                 {"gold", "_defaultFastPlayIconSprite"},
                 {"Gold Rush", "_defaultFastPlayGoldIconSprite"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        fastPlay->tiers[4] = c.tier;
        auto game = Summary();
        game->SitAndGoTierId = 4;
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_EQ(cell.FastPlayImage().As<std::string>(), c.icon);
        EXPECT_EQ(TextOf(cell, "FastPlayName"), std::string(c.tier) + " Fast Play");
        EXPECT_FALSE(FlagOf(cell, "ShowForfeitButton"));
        Show({});
    }
}

TEST_F(EventFamilyTest, StandingWithoutARankAndScoreFromTheStanding) {
    auto fastPlay = Install<ICellFastPlay, FakeFastPlay>();
    fastPlay->rooms["room"] = FastPlayStanding{std::nullopt, 8, "Bronze", 212, {}};
    auto game = Summary();
    game->SitAndGoTierId = 4;
    game->SitAndGoRoomId = "room";
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "Rank"), "Standing: /8");
    EXPECT_EQ(TextOf(cell, "Score"), "Score: 212");
    EXPECT_EQ(TextOf(cell, "TierName"), "Bronze");
}

TEST_F(EventFamilyTest, RankedPrizeNeedsAWinRewardAndTheBadgeAnActiveSeason) {
    auto ranked = Install<ICellRankedPlay, FakeRanked>();
    Install<ICellCommoditySprites, FakeSprites>();
    auto game = Summary();
    game->IsRanked = true;
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(cell.RankedPrizeText(), std::nullopt);
    EXPECT_TRUE(cell.RankedPlayRankBadge().IsNull());
    ranked->reward = CellCommodity{"BonusRolls", 30};
    ranked->season = true;
    ranked->notifier.RaisePropertyChanged("SeasonsUpdated");
    EXPECT_EQ(TextOf(cell, "RankedPrizeText"), "Winner gets <b>30<sprite name=\"BonusRolls\" color=#></b>");
    EXPECT_EQ(cell.RankedPlayRankBadge().As<std::string>(), "rank-image");
}

TEST_F(EventFamilyTest, TreeClimbResultsAndNames) {
    auto features = Install<Duvevoze::Client::Services::IFeatureGate, FakeFeatures>();
    features->on.insert("TreeClimb");
    auto tree = Install<ICellTreeClimb, FakeTreeClimb>();
    struct Case {
        GameStatus status;
        std::optional<int32_t> winner;
        const char* result;
    } cases[] = {{GameStatus::Won, kMe, "You won!"},
                 {GameStatus::Won, kThem, "Second place"},
                 {GameStatus::Tied, {}, "You tied!"},
                 {GameStatus::Playing, {}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        auto game = Summary("g1", c.status, false);
        game->TreeClimbKey = "oak";
        game->WinningPlayerId = c.winner;
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_EQ(TextOf(cell, "TreeClimbFinishedText"), c.result);
        Show({});
    }
    auto finalizing = Summary("g2", GameStatus::Finalizing, false);
    finalizing->TreeClimbKey = "oak";
    finalizing->Expiration = Now() + TimeSpan::FromHours(1);
    GameCellViewModel& cell = ShowOne(finalizing);
    EXPECT_EQ(TextOf(cell, "OpponentName"), "Oak");
    EXPECT_EQ(TextOf(cell, "LocalizedTurnString"), "No turns have been made");  // a last move is needed first
    EXPECT_EQ(TextOf(cell, "TimeRemaining"), "Ends in: 2d 03h");
    tree->name = "Pine";
    tree->notifier.RaisePropertyChanged("CurrentTreeName");
    EXPECT_EQ(TextOf(cell, "TreeClimbName"), "Pine");
}

TEST_F(EventFamilyTest, GiftFlagsNeedTheFeatureAndImagesFollowTheSender) {
    Install<ICellWeeklyChallengeImages, FakeWeeklyImages>();
    const auto gift = [](bool sentByMe) {
        auto game = Summary("g1", GameStatus::Requested, !sentByMe);
        game->Player1Gift = std::make_shared<Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto>();
        if (!sentByMe) std::swap(game->Player1, game->Player2);
        return game;
    };
    GameCellViewModel& off = ShowOne(gift(false));
    EXPECT_FALSE(FlagOf(off, "IsGiftGame"));
    EXPECT_FALSE(FlagOf(off, "IsRecipientGiftGameNotStarted"));
    EXPECT_FALSE(FlagOf(off, "IsGiftGameNormalCell"));
    Show({});

    Install<Duvevoze::Client::Services::IFeatureGate, FakeFeatures>()->on.insert("RecurringChallenges");
    GameCellViewModel& received = ShowOne(gift(false));
    EXPECT_TRUE(FlagOf(received, "IsRecipientGiftGameNotStarted"));
    EXPECT_FALSE(FlagOf(received, "IsGiftGameNormalCell"));
    EXPECT_EQ(received.GiftingGameRewardImage().As<std::string>(), "mystery-dice");
    EXPECT_EQ(received.GameCellBackgroundImage().As<std::string>(), "gift-background");
    EXPECT_EQ(TextOf(received, "GiftingGameRecipientSubtitle"), "Sent you ");
    Show({});
    GameCellViewModel& sent = ShowOne(gift(true));
    EXPECT_TRUE(FlagOf(sent, "IsGiftGameNormalCell"));
    EXPECT_EQ(sent.GiftingGameRewardImage().As<std::string>(), "mega-box");
}

}  // namespace
}  // namespace GameCellTests
