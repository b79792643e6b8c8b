// The head-to-head screen: the statistics fetched for the device player
// and the opponent (later, when the screen is hidden), the fills as the
// device player's share, the trophy by the streak, the categories of each
// side, names escaped in the rich-text labels, and the play commands: a
// random rival, none to be found, a game that cannot be opened; answers
// after the screen is gone are dropped.
#include "RivalryFixture.h"

#include "competition/rivalries/PVPStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"

namespace CompetitionTests::Rivalries {

using Zidavo::Client::PVPStatsViewModel;
using Zidavo::Client::HeadToHead::Document;
using Zidavo::Client::HeadToHead::Side;
using Zidavo::Client::HeadToHead::Trophy;

// Replaces the screen's three outgoing calls with recorders that keep each callback until a test
// answers it. A test sets an opponent, which asks for the statistics, then calls the stored reply
// with a document or null and reads the figures from the screen. The play commands work the same
// way through the rivals and game replies. Because the callbacks stay in these vectors, a test can
// answer them late, out of order, or after copying them out and destroying the screen.
class ScriptedPvpStats : public PVPStatsViewModel {
public:
    std::vector<std::pair<int64_t, int64_t>> fetches;
    std::vector<std::function<void(StatsPtr)>> statsReplies;
    std::vector<std::function<void(const Rivals*)>> rivalsReplies;
    std::vector<std::string> games;
    std::vector<std::function<void(bool)>> gameReplies;

protected:
    void FetchStats(int64_t player, int64_t opponent, std::function<void(StatsPtr)> done) override {
        fetches.emplace_back(player, opponent);
        statsReplies.push_back(std::move(done));
    }
    void RequestRivals(std::function<void(const Rivals*)> reply) override { rivalsReplies.push_back(std::move(reply)); }
    void CreateGameAgainst(const std::string& name, std::function<void(bool)> done) override {
        games.push_back(name);
        gameReplies.push_back(std::move(done));
    }
};

inline Ptr<Duvevoze::Zidavo::Common::PlayerDto> Opponent(int32_t userId, const std::string& name) {
    auto player = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    player->UserId = userId;
    player->Name = name;
    player->Level = 12;
    return player;
}

inline std::shared_ptr<Document> Categories(std::map<std::string, int64_t> player, std::map<std::string, int64_t> opponent,
                                            int played) {
    auto doc = std::make_shared<Document>();
    doc->TotalPlayed = played;
    // Starts from an empty map and adds just the given keys, so a category left out of one side
    // has no entry at all there, which is not the same as a count of 0.
    auto side = [](const std::map<std::string, int64_t>& counts) {
        auto categories = std::make_shared<Duvevoze::Zidavo::Common::RollCategoriesDocument>();
        categories->Statistics = RecordModel::MakeMap<std::string, Ptr<Duvevoze::Zidavo::Common::RollCategoryStat>>({});
        for (const auto& [key, times] : counts) {
            auto stat = std::make_shared<Duvevoze::Zidavo::Common::RollCategoryStat>();
            stat->TimesPlayed = times;
            (*categories->Statistics)[key] = stat;
        }
        return categories;
    };
    doc->RollCategories = side(player);
    doc->OpponentRollCategories = side(opponent);
    return doc;
}

class PvpStatsTest : public RivalryTest {
protected:
    ScriptedPvpStats* screen = nullptr;
    void SetUp() override {
        RivalryTest::SetUp();
        screen = &world->CreateObject("PVPStats").AddComponent<ScriptedPvpStats>();
        Step(1);
    }
    // Answers the newest fetch, so Show can be called again and again on one screen. A null
    // document is passed on as it is and stands for a reply without data; the opponent is set all
    // the same.
    void Show(std::shared_ptr<Document> doc, const std::string& name = "Ann") {
        screen->SetOpponentDto(Opponent(10, name));
        ASSERT_FALSE(screen->statsReplies.empty());
        screen->statsReplies.back()(std::move(doc));
    }
};

TEST_F(PvpStatsTest, RegisteredAsTheHeadToHeadScreenNotAsThePlayerPage) {
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<PVPStatsViewModel>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IPvpStatsScreen>());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::PlayerStatsViewModel>());
    // The object is destroyed first and a frame is stepped before the check, so the registration
    // is looked at after the removal has run.
    screen->GetGameObject().Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::IPvpStatsScreen>());
}

TEST_F(PvpStatsTest, TheRecordAndItsFills) {
    struct Case {
        const char* Name;
        int Wins, Losses, Ties, Score, OpponentScore, High, OpponentHigh, Close;
        float WinsFill;
        int Average, OpponentAverage;
        float AverageFill, HighFill;
        int ClosePercent;
    };
    // In the second row the fill is 1 / (1 + 1) = 0.5 because ties are left out, but the averages
    // divide by all three games: 600 / 3 = 200 and 300 / 3 = 100, a share of 200 / 300. The best
    // scores give 250 / 400 = 0.625 and one close game in three gives 33. With nothing on either
    // side a fill rests at 0.5.
    const Case cases[] = {
        {"no games", 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0},
        {"wins equal losses with ties", 1, 1, 1, 600, 300, 250, 150, 1, 0.5f, 200, 100, 2.0f / 3.0f, 0.625f, 33},
        {"the player ahead", 3, 1, 0, 1000, 600, 300, 100, 0, 0.75f, 250, 150, 0.625f, 0.75f, 0},
        {"negative counts", 2, -3, 0, -80, 40, -5, 10, -2, 1.0f, 0, 20, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto doc = std::make_shared<Document>();
        doc->Wins = c.Wins;
        doc->Losses = c.Losses;
        doc->Ties = c.Ties;
        // Negative counts add no games. The last row plays 2 + 0 + 0 = 2, so its wins fill 2 / 2 =
        // 1.0, its average of -80 / 2 is shown as 0 and the opponent's is 40 / 2 = 20.
        doc->TotalPlayed = std::max(0, c.Wins) + std::max(0, c.Losses) + c.Ties;
        doc->TotalScore = c.Score;
        doc->OpponentTotalScore = c.OpponentScore;
        doc->HighScore = c.High;
        doc->OpponentHighScore = c.OpponentHigh;
        doc->CloseGames = std::make_shared<Duvevoze::Common::CloseGamesStatDto>();
        doc->CloseGames->Count = c.Close;
        Show(doc);
        EXPECT_FLOAT_EQ(screen->WinsFillPercentage(), c.WinsFill);
        EXPECT_EQ(screen->PvpPlayerAverageScore(), c.Average);
        EXPECT_EQ(screen->OpponentAverageScore(), c.OpponentAverage);
        EXPECT_FLOAT_EQ(screen->AverageScoreFillPercentage(), c.AverageFill);
        EXPECT_FLOAT_EQ(screen->HighestScoreFillPercentage(), c.HighFill);
        EXPECT_EQ(screen->CloseGames(), c.ClosePercent);
        EXPECT_EQ(screen->LifetimeGames(), doc->TotalPlayed);
    }
    EXPECT_EQ(screen->fetches.front(), (std::pair<int64_t, int64_t>{Me, 10}));
}

TEST_F(PvpStatsTest, TheTrophyFollowsTheStreakWhoeverHoldsIt) {
    struct Case {
        int Streak;
        Trophy Expected;
        bool Defending;
    };
    // The size of the streak picks the trophy and its sign tells who holds it. -5 is gold like 3,
    // but the opponent's, and is shown as 5. A streak of 0 still gives bronze with the player as
    // the defender.
    for (const Case& c : {Case{2, Trophy::Silver, true}, Case{3, Trophy::Gold, true}, Case{1, Trophy::Bronze, true},
                          Case{0, Trophy::Bronze, true}, Case{-5, Trophy::Gold, false}}) {
        auto doc = std::make_shared<Document>();
        doc->WinLossStreak = c.Streak;
        Show(doc);
        EXPECT_EQ(screen->DefendingChampTrophy(), c.Expected) << c.Streak;
        EXPECT_EQ(screen->PlayerDefendingChamp(), c.Defending) << c.Streak;
        EXPECT_EQ(screen->CurrentStreak(), std::abs(c.Streak)) << c.Streak;
    }
}

TEST_F(PvpStatsTest, CategoriesOfEachSideAndOneMissingOnOneSide) {
    // With three games played, 2 of 3 gives 66 and not 67: percentages are cut off, not rounded.
    // The opponent's 3 of 3 gives 100.
    Show(Categories({{"UpperBonuses", 2}, {"FullHouse", 1}, {"Vuzezuv", -1}}, {{"UpperBonuses", 3}}, 3));
    EXPECT_FLOAT_EQ(screen->CategoryFraction(Side::Player, "FullHouse"), 1.0f / 3.0f);
    EXPECT_EQ(screen->CategoryPercentage(Side::Player, "FullHouse"), 33);
    EXPECT_EQ(screen->CategoryPercentage(Side::Opponent, "FullHouse"), 0) << "missing on the opponent's side";
    EXPECT_EQ(screen->CategoryPercentage(Side::Player, "UpperBonuses"), 66);
    EXPECT_EQ(screen->CategoryPercentage(Side::Opponent, "UpperBonuses"), 100);
    EXPECT_EQ(screen->CategoryPercentage(Side::Player, "Vuzezuv"), 0) << "a negative count";
    // The same figures by the names the screen's view binds.
    const auto byName = [&](const char* property) {
        // Looks a property up by its name, as a binding does. A missing one is reported and yields
        // an empty value, so the test goes on to the other names. The bound names need not match
        // the document's keys: "UpperBonuses" is read as OpponentUpperSectionBonus.
        const auto* info = screen->GetType().FindProperty(property);
        EXPECT_NE(info, nullptr) << property;
        return info ? info->Get(*screen) : Engine::Value();
    };
    EXPECT_EQ(byName("PvpPlayerFullHousePercentage"), Engine::Value(33));
    EXPECT_FLOAT_EQ(byName("PvpPlayerFullHouse").As<float>(), 1.0f / 3.0f);
    EXPECT_EQ(byName("OpponentUpperSectionBonusPercentage"), Engine::Value(100));
    EXPECT_EQ(byName("OpponentFullHousePercentage"), Engine::Value(0));
    EXPECT_EQ(byName("PvpPlayerFiveOfAKindPercentage"), Engine::Value(0));
    for (const auto& category : PVPStatsViewModel::Categories())
        for (const std::string& name : {std::string(category.PlayerProperty), std::string(category.OpponentProperty)}) {
            EXPECT_NE(screen->GetType().FindProperty(name), nullptr) << name;
            EXPECT_NE(screen->GetType().FindProperty(name + "Percentage"), nullptr) << name;
        }
    EXPECT_EQ(PVPStatsViewModel::GetRollCategoryStatPctName(Duvevoze::Zidavo::Common::RollCategory::SmallStraight),
              "SmallStraight");
    EXPECT_EQ(PVPStatsViewModel::Categories().size(), 7u);
    // No games with a document: every category 0.
    Show(Categories({{"FullHouse", 4}}, {}, 0));
    // Four full houses in zero games must not divide by zero; the category reads 0.
    EXPECT_EQ(screen->CategoryPercentage(Side::Player, "FullHouse"), 0);
    EXPECT_FLOAT_EQ(screen->CategoryFraction(Side::Player, "FullHouse"), 0.0f);
    // No document at all.
    Show(nullptr);
    EXPECT_EQ(screen->CategoryPercentage(Side::Player, "FullHouse"), 0);
    EXPECT_EQ(screen->RivalsSince(), "");
    EXPECT_FLOAT_EQ(screen->WinsFillPercentage(), 0.5f);
}

TEST_F(PvpStatsTest, NamesAreEscapedInTheRichTextLabels) {
    Show(nullptr, "<b>Ann");
    // Just the opening bracket is replaced, which is enough to keep the tag from starting; the
    // closing one stays as typed.
    EXPECT_EQ(screen->PlayRivalButtonText(), "Play &lt;b>Ann");
    EXPECT_NE(screen->OpponentNameWithDice().find("&lt;b>Ann's Varo"), std::string::npos) << screen->OpponentNameWithDice();
    EXPECT_EQ(screen->OpponentLevel(), "12");
}

TEST_F(PvpStatsTest, AHiddenScreenFetchesWhenItIsNextEnabled) {
    // Setting the opponent on an inactive screen sends nothing but is remembered: the single fetch
    // is made once the object is active again.
    screen->GetGameObject().SetActive(false);
    screen->SetOpponentDto(Opponent(10, "Ann"));
    EXPECT_TRUE(screen->fetches.empty());
    screen->GetGameObject().SetActive(true);
    Step(1);
    EXPECT_EQ(screen->fetches.size(), 1u);
}

TEST_F(PvpStatsTest, PlayingARivalOrARandomOneAndNoneToBeFound) {
    Show(nullptr, "Ann");
    screen->PlayRivalOpponent();
    EXPECT_TRUE(screen->IsSearching());
    ASSERT_EQ(screen->games, std::vector<std::string>{"Ann"});
    screen->gameReplies.back()(true);
    EXPECT_FALSE(screen->IsSearching());
    EXPECT_TRUE(alerts.empty());
    // A game that cannot be opened: the rival connection error.
    screen->PlayRivalOpponent();
    screen->gameReplies.back()(false);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().Title, "Sorry!");
    // A random rival among those with a name.
    screen->PlayRandomRivalOpponent();
    EXPECT_TRUE(screen->IsSearching());
    // The first rival has no name, so Bo is the one possible pick and the random choice has a
    // fixed result.
    std::vector<Ptr<UserInfo>> rivals{std::make_shared<UserInfo>(), std::make_shared<UserInfo>()};
    rivals[1]->Name = "Bo";
    screen->rivalsReplies.back()(&rivals);
    EXPECT_EQ(screen->games.back(), "Bo");
    EXPECT_TRUE(screen->IsSearching()) << "open until the game answers";
    screen->gameReplies.back()(true);
    // An empty list, or no reply: the error at once.
    for (const bool empty : {true, false}) {
        const std::vector<Ptr<UserInfo>> none;
        screen->PlayRandomRivalOpponent();
        screen->rivalsReplies.back()(empty ? &none : nullptr);
        EXPECT_FALSE(screen->IsSearching());
    }
    // One alert from the game that could not be opened and two from this loop. The successful
    // games added none.
    EXPECT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts.back().Message, "No rivals can be found at this time. Please try again soon.");
}

TEST_F(PvpStatsTest, AnswersAfterTheScreenIsGoneAreDropped) {
    screen->SetOpponentDto(Opponent(10, "Ann"));
    screen->SetOpponentDto(Opponent(11, "Bo"));
    // The first reply belongs to Ann and the second to Bo. If there were not exactly two fetches
    // the value is null and the assertion stops the test before it is called.
    auto stale = screen->fetches.size() == 2 ? screen->statsReplies.front() : nullptr;
    ASSERT_TRUE(stale);
    auto doc = std::make_shared<Document>();
    doc->Wins = 5;
    doc->TotalPlayed = 5;
    stale(doc);
    EXPECT_EQ(screen->PvpPlayerWins(), 0) << "an answer for the opponent shown before";
    screen->PlayRandomRivalOpponent();
    // Copied out because the vectors are members of the screen and go with it. The copies are
    // called after the screen is destroyed, so they must return without using it and without
    // raising an alert.
    auto rivals = screen->rivalsReplies.back();
    auto stats = screen->statsReplies.back();
    screen->GetGameObject().Destroy();
    Step(1);
    stats(doc);
    rivals(nullptr);
    EXPECT_TRUE(alerts.empty());
}

}  // namespace CompetitionTests::Rivalries
