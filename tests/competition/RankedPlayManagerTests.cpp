// The ranked play manager: its start once the settings are in, the seasons
// and the active one, places of standings (thin seasons included), tier-ups,
// the local update after a finished duel, starting a duel (free ante, ante,
// shortage, one request, charge after the server, errors), the expiry checks
// and the link.
#include "CompetitionFixture.h"

#include "competition/ranked/RankedPlayManager.h"
#include "competition/ranked/RankedScreens.h"
#include "core/events/DomainEntityEvents.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/store/GamesManager.h"
#include "services/config/ConfigManager.h"
#include "ui/widgets/feedback/FeedbackWidgets.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace CompetitionTests {
// Named: its Tier and Season helpers take names other test files of the batch use.
namespace ranked_manager {

using Duvevoze::Client::Services::ConfigManager;
using Duvevoze::Zidavo::Common::DiceCreateRankedGameRequest;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::RankedPlayActiveSeasonsResponseModel;
using Duvevoze::Zidavo::Common::RankedPlayLevelModel;
using Duvevoze::Zidavo::Common::RankedPlayRankModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonPlayerModel;
using Duvevoze::Zidavo::Common::RankedPlayThresholdReward;
using Duvevoze::Zidavo::Common::RankedPlayTierModel;
using Duvevoze::Zidavo::Common::RankThresholdModel;
using Zidavo::Client::ConfirmDiceDuelDialogViewModel;
using Zidavo::Client::Game;
using Zidavo::Client::RankedPlayManager;

// The two routes the manager sends to. Requests are found by comparing their MethodName with
// these, when counting as well as when answering.
constexpr const char* RankedPlayManagerSeasonsRoute = "ranked-play/seasons";
constexpr const char* DuelRoute = "games/ranked";
// Used both as the signed-in id and as the first seat's id in Finished, so a game's winner of 7
// means that the player won.
constexpr int RankedPlayManagerMe = 7;

// Both numbers have to be met for a place to count as reached: at (25, 3), a standing of 30 wins
// with a streak of 2 falls short.
Ptr<RankedPlayThresholdReward> Threshold(int wins, int streak) {
    auto reward = std::make_shared<RankedPlayThresholdReward>();
    reward->Threshold = std::make_shared<RankThresholdModel>();
    reward->Threshold->Wins = wins;
    reward->Threshold->WinStreak = streak;
    return reward;
}

// A tier reached at (wins, streak) whose levels are reached at the given wins.
Ptr<RankedPlayTierModel> Tier(int wins, int streak, std::vector<int> levelWins, int ante = 1, const std::string& key = "BonusRoll") {
    auto tier = std::make_shared<RankedPlayTierModel>();
    tier->Name = "Tier at " + std::to_string(wins);
    tier->TierThresholdReward = Threshold(wins, streak);
    tier->AnteCost = std::make_shared<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>();
    tier->AnteCost->CommodityKey = key;
    tier->AnteCost->Quantity = ante;
    // An empty list and not a null one, so Tier(0, 0, {}) is a tier that has no levels, as the
    // thin season needs.
    tier->Levels = RecordModel::MakeArray<Ptr<RankedPlayLevelModel>>({});
    for (int level : levelWins) {
        auto entry = std::make_shared<RankedPlayLevelModel>();
        // Levels take over their tier's streak, so within a tier it is the wins that tell them
        // apart.
        entry->ThresholdRewards = Threshold(level, streak);
        tier->Levels->push_back(entry);
    }
    return tier;
}

// The dates decide whether the season is active, and wins and streak place the player in it. A
// player record with a rank is always made; the test that needs none removes it afterwards.
Ptr<RankedPlaySeasonModel> Season(const std::string& key, const DateTime& start, const DateTime& end,
                                  std::vector<Ptr<RankedPlayTierModel>> tiers, int wins = 0, int streak = 0) {
    auto season = std::make_shared<RankedPlaySeasonModel>();
    season->Season = std::make_shared<RankedPlaySeasonMetadataModel>();
    season->Season->SeasonKey = key;
    season->Season->StartDate = start;
    season->Season->EndDate = end;
    // The dialog's rule text shows this number as "30m of inactivity".
    season->Season->ForfeitTimeMinutes = 30;
    season->Season->Tiers = RecordModel::MakeArray<Ptr<RankedPlayTierModel>>({});
    for (auto& tier : tiers) season->Season->Tiers->push_back(tier);
    season->Player = std::make_shared<RankedPlaySeasonPlayerModel>();
    season->Player->Rank = std::make_shared<RankedPlayRankModel>();
    season->Player->Rank->Wins = wins;
    season->Player->Rank->MasterWinStreak = streak;
    return season;
}

// The three tiers of the place table: (0, 0), (10, 0), (25, 3).
std::vector<Ptr<RankedPlayTierModel>> ThreeTiers() {
    // Listed from lowest to highest, as the last one counts as the master tier. The antes 1, 2 and
    // 3 differ, so a price tells which tier it came from.
    return {Tier(0, 0, {0, 5}, 1), Tier(10, 0, {10, 15, 20}, 2), Tier(25, 3, {25, 30}, 3)};
}

// The list is present even without seasons in it. That differs from a bare response model, whose
// ActiveSeasons is unset and changes nothing.
Ptr<RankedPlayActiveSeasonsResponseModel> Reply(std::vector<Ptr<RankedPlaySeasonModel>> seasons) {
    auto reply = std::make_shared<RankedPlayActiveSeasonsResponseModel>();
    reply->ActiveSeasons = RecordModel::MakeArray<Ptr<RankedPlaySeasonModel>>({});
    for (auto& season : seasons) reply->ActiveSeasons->push_back(season);
    return reply;
}

// Lets the manager tell the player's seat and wins from the opponent's without a login.
class RankedUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return RankedPlayManagerMe; }
};

// Requests are caught in a list instead of being sent, and the tests answer or fail them by route.
// A test starts the manager with Start, or with StartWithSeason when it needs a season in place,
// and then looks at the requests, the notices and the busy indicator.
class RankedPlayManagerTest : public CompetitionTest {
protected:
    // These three point at components that objects of the world hold. The manager and the dialog
    // stay null until Start, and the dialog also when Start is told to leave it out.
    RankedPlayManager* manager = nullptr;
    ConfirmDiceDuelDialogViewModel* dialog = nullptr;
    ConfigManager* config = nullptr;
    // One half of the start test, the other being ready, which Start sets. Turning it off holds
    // the manager back although everything else is there.
    bool settingsIn = true;
    std::vector<std::string> notices;
    Engine::Subscription onNotice;
    std::vector<std::shared_ptr<Zidavo::Client::IndeterminateOperation>> busy;
    // Subscribed when the fixture is built, so no operation is missed. It is declared after the
    // list it fills: members are destroyed in reverse order, so the subscription ends before the
    // list does.
    DomainEventSubscription onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
        [this](const Zidavo::Client::IndeterminateOperationChangedEvent& e) { busy.push_back(e.Operation); });

    void SetUp() override {
        CompetitionTest::SetUp();
        // The configuration keeps state beyond one world, so it is reset before the test as well
        // as after it; settings from one test must not reach the next.
        ConfigManager::ResetForTests();
        // The name is noted before the request is moved away. The names stay in sent, so a test
        // can still see what went out after the request itself is answered or dropped.
        RankedPlayManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        RankedPlayManager::SetStartTest([this] { return ready && settingsIn; });
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<RankedUser>());
        config = &world->CreateObject("Config").AddComponent<ConfigManager>();
    }
    // The hooks capture this fixture, so they are cleared before it goes. The notice subscription
    // is dropped before the base class takes down the world that holds the manager.
    void TearDown() override {
        RankedPlayManager::SetRequestQueue(nullptr);
        RankedPlayManager::SetStartTest(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
        onNotice = {};
        CompetitionTest::TearDown();
        ConfigManager::ResetForTests();
    }
    void Settings(bool rankedOn) {
        auto table = std::make_shared<ConfigManager::Settings>();
        (*table->Settings)["ranked_play_enabled"] = rankedOn ? "True" : "False";
        config->HandleSettingsReply(ConfigManager::SettingsReply{table});
    }
    void Start(bool withDialog = true) {
        if (withDialog) {
            auto& object = world->CreateObject("ConfirmDiceDuel");
            object.AddComponent<Engine::UI::RectTransform>();
            dialog = &object.AddComponent<ConfirmDiceDuelDialogViewModel>();
            dialog->OnLoaded();
        }
        manager = &world->CreateObject("Singletons").AddComponent<RankedPlayManager>();
        // Listening begins before ready is set, so notices raised by the start itself are recorded
        // too.
        onNotice = manager->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
        ready = true;
        // Gives the manager the steps it needs to notice that it may start and to send its first
        // season request.
        Step(3);
    }
    // Started, with the season of the three tiers active (an hour in, a day to go).
    void StartWithSeason(int wins = 0, int streak = 0, bool freeAnte = false) {
        Start();
        auto season = Season("s1", clock->Now.AddHours(-1), clock->Now.AddHours(24), ThreeTiers(), wins, streak);
        season->Player->HasFreeAnte = freeAnte;
        Answer(RankedPlayManagerSeasonsRoute, Reply({season}));
        // Forgets what the start sent and raised, so a test's counts begin at zero.
        requests.clear();
        sent.clear();
        notices.clear();
    }
    // Gives the body of the first duel request still held, or null when there is none, so it has
    // to be read before the request is answered.
    std::shared_ptr<const DiceCreateRankedGameRequest> DuelBody() const {
        for (const auto& r : requests)
            if (r->MethodName == DuelRoute) return std::dynamic_pointer_cast<const DiceCreateRankedGameRequest>(r->RequestRecord());
        return nullptr;
    }
    // Looks at the latest operation alone; one that was closed earlier does not count as busy.
    bool BusyOpen() const {
        return !busy.empty() && busy.back()->CurrentStatus == Zidavo::Client::IndeterminateOperation::Status::Underway;
    }
    // A two-seat game with the player in the first seat. The status is the caller's choice, so
    // despite the name it can also build a game still being played.
    static std::shared_ptr<Game> Finished(bool ranked, Duvevoze::Common::GameStatus status, std::optional<int> winner, int myScore) {
        auto game = std::make_shared<Game>();
        game->GameId = "g1";
        game->IsRanked = ranked;
        game->Status = status;
        game->WinningPlayerId = winner;
        game->Player1 = std::make_shared<Zidavo::Client::PlayerDto>();
        game->Player1->UserId = RankedPlayManagerMe;
        game->Player1->Score = myScore;
        game->Player2 = std::make_shared<Zidavo::Client::PlayerDto>();
        game->Player2->UserId = 99;
        return game;
    }
};

TEST_F(RankedPlayManagerTest, StartsOnlyOnceTheSettingsAreInAndSendsNothingWhenSwitchedOff) {
    // Start sets ready, so the missing settings are all that holds the manager back here.
    settingsIn = false;
    Start();
    Step(20);
    EXPECT_TRUE(sent.empty()) << "settings that never arrive keep the manager idle";
    EXPECT_FALSE(manager->HasFinishedDownloadingSeasons());
    Settings(/*rankedOn=*/false);
    settingsIn = true;
    Step(3);
    EXPECT_TRUE(sent.empty()) << "switched off: no season request";
    // Even a direct call sends nothing while ranked play is switched off.
    manager->UpdateSeasons(true);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(manager->HasFinishedDownloadingSeasons());
    // With no seasons loaded the lookup gives null.
    EXPECT_EQ(manager->GetSeasonBySeasonId("s1"), nullptr);
}

TEST_F(RankedPlayManagerTest, TheLastActiveSeasonOfAReplyWinsAndAReplyWithoutOneKeepsIt) {
    Start();
    // The start has sent one request, which stays unanswered, so the second call finds a download
    // running.
    ASSERT_EQ(sent, std::vector<std::string>{RankedPlayManagerSeasonsRoute});
    EXPECT_TRUE(manager->IsUpdating());
    manager->UpdateSeasons(true);
    EXPECT_EQ(RequestsTo(RankedPlayManagerSeasonsRoute), 1) << "one download at a time";
    // Taken once and used for all the dates, so that the third season starts exactly at the
    // clock's time.
    const DateTime now = clock->Now;
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("a", now.AddHours(-2), now.AddHours(5), ThreeTiers()),
                                Season("b", now.AddHours(-1), now.AddHours(5), ThreeTiers()),
                                Season("future", now, now.AddHours(5), ThreeTiers())}));
    ASSERT_NE(manager->ActiveSeason(), nullptr);
    EXPECT_EQ(manager->ActiveSeason()->Season->SeasonKey, "b") << "the later active one; a start equal to now is not active";
    EXPECT_EQ(manager->Seasons().size(), 3u);
    EXPECT_TRUE(manager->HasFinishedDownloadingSeasons());
    EXPECT_FALSE(manager->IsUpdating());
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "SeasonsUpdated"), 1);
    EXPECT_EQ(manager->GetSeasonBySeasonId("future")->Season->SeasonKey, "future");
    // Keys are matched with their case.
    EXPECT_EQ(manager->GetSeasonBySeasonId("FUTURE"), nullptr);

    manager->UpdateSeasons(true);
    // This season ended an hour ago, so the reply is valid but has nothing active in it.
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("ended", now.AddHours(-9), now.AddHours(-1), ThreeTiers())}));
    EXPECT_EQ(manager->ActiveSeason()->Season->SeasonKey, "b") << "no active season in the reply keeps the held one";
    EXPECT_EQ(manager->Seasons().size(), 1u) << "the list is still replaced";

    manager->UpdateSeasons(true);
    // A failure keeps the list and also ends the download; otherwise the next UpdateSeasons would
    // be taken for a second one and send nothing.
    Fail(RankedPlayManagerSeasonsRoute);
    EXPECT_EQ(manager->Seasons().size(), 1u);
    EXPECT_TRUE(log->Has("Failed to get ranked seasons"));
    manager->UpdateSeasons(true);
    Answer(RankedPlayManagerSeasonsRoute, std::make_shared<RankedPlayActiveSeasonsResponseModel>());
    EXPECT_EQ(manager->Seasons().size(), 1u) << "no ActiveSeasons changes nothing";
    EXPECT_FALSE(manager->IsUpdating());
}

TEST_F(RankedPlayManagerTest, PlacesOfStandings) {
    Start();
    const DateTime now = clock->Now;
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s", now.AddHours(-1), now.AddHours(1), ThreeTiers())}));
    struct Case {
        int wins, streak, tier, level;
    };
    // With 17 wins the player is past 10 and 15 but not 20, so tier 1, level 1. With 30 wins and a
    // streak of 2 the third tier stays closed and the place is tier 1, level 2; a streak of 3
    // opens it at level 1, since 30 meets its second level.
    const Case cases[] = {{0, 0, 0, 0}, {4, 0, 0, 0}, {5, 9, 0, 1}, {10, 0, 1, 0}, {17, 0, 1, 1},
                          {30, 2, 1, 2}, {30, 3, 2, 1}, {25, 3, 2, 0}, {26, 2, 1, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(manager->GetTierIndex(c.wins, c.streak), c.tier) << c.wins << "/" << c.streak;
        EXPECT_EQ(manager->GetLevelIndex(c.wins, c.streak, c.tier), c.level) << c.wins << "/" << c.streak;
        // Starts and ends at the same moment, so it is not an active season; its place is worked
        // out all the same, and agrees with the two separate lookups.
        const auto season = Season("t", now, now, ThreeTiers(), c.wins, c.streak);
        EXPECT_EQ(manager->GetTierAndLevel(*season), (std::array<int, 2>{c.tier, c.level})) << c.wins << "/" << c.streak;
    }
    // Three wins reach neither 25 nor 30, and the answer is still a valid index and not a negative
    // one.
    EXPECT_EQ(manager->GetLevelIndex(3, 0, 2), 0) << "no level reached: level 0";
    EXPECT_EQ(manager->GetMasterTier()->Name, "Tier at 25");
    EXPECT_EQ(manager->GetLastNonMasterTier()->Name, "Tier at 10");
}

TEST_F(RankedPlayManagerTest, ProgressTowardsTheNextPlace) {
    // Twelve wins stand between the levels at 10 and 15 of tier 1. So 2 wins are made in this
    // place, the next one is 15 - 10 = 5 wins wide, and progress is 2 / 5 = 0.4.
    StartWithSeason(/*wins=*/12, /*streak=*/0);
    EXPECT_EQ(manager->GetNextTierAndLevel(), (std::array<int, 2>{1, 1}));
    EXPECT_EQ(manager->WinsThisRank(), 2);
    EXPECT_EQ(manager->WinsToProgress(), 5);
    EXPECT_FLOAT_EQ(manager->GamesToNextRank(), 0.4f);
    // Every level reached: no next place, nothing to progress, the held icon, full progress.
    manager->SetTestingData(Season("all", clock->Now.AddHours(-1), clock->Now.AddHours(1), ThreeTiers(), 40, 5));
    EXPECT_EQ(manager->GetNextTierAndLevel(), std::nullopt);
    EXPECT_EQ(manager->WinsToProgress(), 0);
    // Counted from the last level reached: 40 - 30 = 10.
    EXPECT_EQ(manager->WinsThisRank(), 10);
    EXPECT_FLOAT_EQ(manager->GamesToNextRank(), 1.0f);
    EXPECT_EQ(manager->GetCurrentTier()->Name, "Tier at 25");
}

TEST_F(RankedPlayManagerTest, ThinSeasonsPlaceNobodyAndNothingCrashes) {
    Start();
    const DateTime now = clock->Now;
    // No tiers at all.
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("empty", now.AddHours(-1), now.AddHours(1), {})}));
    // The index is 0 although there is no tier to point at, so callers need the tier itself, which
    // is null, to know that nobody is placed.
    EXPECT_EQ(manager->GetTierIndex(30, 3), 0);
    EXPECT_EQ(manager->GetCurrentTier(), nullptr);
    EXPECT_EQ(manager->GetMasterTier(), nullptr);
    EXPECT_EQ(manager->GetLastNonMasterTier(), nullptr);
    EXPECT_EQ(manager->GetNextTierAndLevel(), std::nullopt);
    EXPECT_EQ(manager->GetTierAndLevel(*manager->ActiveSeason()), (std::array<int, 2>{0, 0}));
    // One tier without levels; no player record.
    auto thin = Season("thin", now.AddHours(-1), now.AddHours(1), {Tier(0, 0, {})});
    // Removes the player as well, so the calls below run without a rank, a streak or a free-ante
    // flag.
    thin->Player = nullptr;
    manager->SetTestingData(thin);
    EXPECT_EQ(manager->GetLevelIndex(5, 0, 0), 0);
    EXPECT_EQ(manager->GetLastNonMasterTier(), nullptr) << "one tier has no last non-master tier";
    EXPECT_EQ(manager->WinsThisRank(), 0);
    // Enough for the ante, so a lack of rolls is not what this start runs into; the call has to
    // come back without a player record.
    SetHoldings({{"BonusRoll", 5}});
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    auto game = Finished(true, Duvevoze::Common::GameStatus::Won, RankedPlayManagerMe, 200);
    manager->OnTurnPosted(*game);
    EXPECT_EQ(manager->ActiveSeason()->Player, nullptr) << "no player: no update";
}

TEST_F(RankedPlayManagerTest, ATierUpIsQueuedOnceAndANewLevelIsNot) {
    // Five wins are in the first tier, whose range runs up to the next threshold at 10.
    StartWithSeason(/*wins=*/5, /*streak=*/0);
    const DateTime now = clock->Now;
    manager->UpdateSeasons(true);
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s1", now.AddHours(-1), now.AddHours(24), ThreeTiers(), 9, 0)}));
    EXPECT_FALSE(manager->QueuedTierUp()) << "a new level within the tier";
    manager->UpdateSeasons(true);
    // Ten wins meet the second tier's threshold exactly, and the tier index goes from 0 to 1.
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s1", now.AddHours(-1), now.AddHours(24), ThreeTiers(), 10, 0)}));
    EXPECT_TRUE(manager->QueuedTierUp());
    // Counted over both downloads, so the first one must not have raised it either.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "QueuedTierUp"), 1);
}

TEST_F(RankedPlayManagerTest, EachTierReachedIsPendingOncePerSeason) {
    StartWithSeason(/*wins=*/0, /*streak=*/0);
    const DateTime now = clock->Now;
    manager->UpdateSeasons(true);
    // From nothing to 30 wins and a streak of 3 passes the thresholds at (10, 0) and (25, 3) in
    // one go. Both tiers are listed, in order, so that none is skipped.
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s1", now.AddHours(-1), now.AddHours(24), ThreeTiers(), 30, 3)}));
    // Taking the list also empties it, which keeps a second caller from showing the same tiers
    // again.
    EXPECT_EQ(manager->TakePendingTierUps(), (std::vector<int>{1, 2})) << "two tiers in one download";
    EXPECT_TRUE(manager->TakePendingTierUps().empty()) << "taken once";
    // Down and up again in the same season: no second dialog for the same tier.
    manager->UpdateSeasons(true);
    // Twelve wins put the player back in tier 1, so the next download climbs into tier 2 for the
    // second time.
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s1", now.AddHours(-1), now.AddHours(24), ThreeTiers(), 12, 0)}));
    manager->UpdateSeasons(true);
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s1", now.AddHours(-1), now.AddHours(24), ThreeTiers(), 30, 3)}));
    EXPECT_TRUE(manager->TakePendingTierUps().empty());
}

TEST_F(RankedPlayManagerTest, TheStandingMovesAtOnceAfterAFinishedDuel) {
    using Duvevoze::Common::GameStatus;
    StartWithSeason(/*wins=*/3, /*streak=*/1);
    // A reference into the manager's own season. It stays good because the updates below change
    // that record in place and no download replaces it.
    auto& player = *manager->ActiveSeason()->Player;
    player.AverageScore = 100;
    player.NumGamesForTotalPoints = 4;
    // The average is rebuilt from the game count: 4 games of 100 make 400, and with 150 more it is
    // 550 / 5 = 110.
    manager->OnTurnPosted(*Finished(true, GameStatus::Won, RankedPlayManagerMe, 150));
    EXPECT_EQ(player.Rank->Wins, 4);
    EXPECT_EQ(player.Rank->MasterWinStreak, 2);
    EXPECT_EQ(player.AverageScore, 110) << "(150 + 400) / 5";
    EXPECT_EQ(player.NumGamesForTotalPoints, 4) << "kept until the next download";
    // A win reaching a level's wins (5) starts the streak again.
    manager->OnTurnPosted(*Finished(true, GameStatus::Won, RankedPlayManagerMe, 110));
    EXPECT_EQ(player.Rank->Wins, 5);
    EXPECT_EQ(player.Rank->MasterWinStreak, 0);
    manager->OnTurnPosted(*Finished(true, GameStatus::Won, RankedPlayManagerMe, 110));
    EXPECT_EQ(player.Rank->MasterWinStreak, 1);
    // A loss and a tie: no win, the streak gone.
    manager->OnTurnPosted(*Finished(true, GameStatus::Won, 99, 110));
    EXPECT_EQ(player.Rank->Wins, 6);
    EXPECT_EQ(player.Rank->MasterWinStreak, 0);
    // A tie has no winner, which must not be taken for a win.
    manager->OnTurnPosted(*Finished(true, GameStatus::Tied, std::nullopt, 110));
    EXPECT_EQ(player.Rank->Wins, 6);
    // Unranked or unfinished: nothing.
    manager->OnTurnPosted(*Finished(false, GameStatus::Won, RankedPlayManagerMe, 300));
    manager->OnTurnPosted(*Finished(true, GameStatus::Playing, RankedPlayManagerMe, 300));
    EXPECT_EQ(player.Rank->Wins, 6);
    EXPECT_EQ(player.AverageScore, 110);
    // These updates are silent; a screen that waits for the notice sees them with the next one.
    EXPECT_TRUE(std::find(notices.begin(), notices.end(), "SeasonsUpdated") == notices.end()) << "no notice";
}

TEST_F(RankedPlayManagerTest, AFreeDuelSendsNoCostNorKeyAndClearsTheFlag) {
    // Nothing is held at all, so the duel can go ahead only if no ante is asked for.
    SetHoldings({{"BonusRoll", 0}});
    StartWithSeason(0, 0, /*freeAnte=*/true);
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    EXPECT_TRUE(requests.empty()) << "waits for the confirmation";
    EXPECT_EQ(dialog->ButtonText(), "Confirm - <b>FREE!</b>");
    EXPECT_EQ(dialog->BuyInText(), "");
    EXPECT_EQ(dialog->ForfeitRules(), "Forfeits occur after 30m of inactivity");
    dialog->OnOK();
    // Read before the reply, as the body is found through the request still held.
    const auto body = DuelBody();
    ASSERT_NE(body, nullptr);
    // The free duel is told to the server as a cost of 0 with no key at all, not as the tier's
    // usual key with a zero.
    EXPECT_EQ(body->ExpectedEntryCost, 0);
    EXPECT_FALSE(body->ExpectedEntryCommodityKey.has_value());
    EXPECT_EQ(body->SeasonKey, "s1");
    EXPECT_TRUE(BusyOpen());
    Answer(DuelRoute, CreatedGame("d1"));
    EXPECT_FALSE(BusyOpen());
    // The reply brings a game and no season, so the flag is cleared on the held season; a second
    // duel would otherwise still look free.
    EXPECT_FALSE(manager->ActiveSeason()->Player->HasFreeAnte);
    EXPECT_EQ(Held("BonusRoll"), 0);
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "SeasonsUpdated"), 1);
}

TEST_F(RankedPlayManagerTest, AnAnteIsConfirmedOnceSentOnceAndChargedAfterTheServer) {
    SetHoldings({{"BonusRoll", 4}});
    StartWithSeason(/*wins=*/10);  // tier 1: an ante of 2
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    // Copied out of the dialog, so the test can confirm twice whatever the dialog does with its
    // own callback after the first time.
    auto onOk = dialog->OnOkCallback;
    ASSERT_TRUE(onOk);
    onOk();
    onOk();  // a second confirmation while the first request runs
    // The running request blocks the second confirmation, so one duel is created and one ante
    // paid.
    EXPECT_EQ(RequestsTo(DuelRoute), 1);
    EXPECT_EQ(DuelBody()->ExpectedEntryCost, 2);
    EXPECT_EQ(DuelBody()->ExpectedEntryCommodityKey, "BonusRoll");
    EXPECT_EQ(Held("BonusRoll"), 4) << "nothing charged before the reply";
    Answer(DuelRoute, CreatedGame("d1"));
    // 4 - 2 = 2. Charging waits for the reply, so a duel that fails costs nothing.
    EXPECT_EQ(Held("BonusRoll"), 2);
    EXPECT_FALSE(manager->IsStartingGame());
}

TEST_F(RankedPlayManagerTest, AShortAnteOpensTheStoreAndAFailureAlerts) {
    SetHoldings({{"BonusRoll", 2}});
    StartWithSeason(/*wins=*/30, /*streak=*/3);  // tier 2: an ante of 3... of 5 below
    // The held season is changed in place, raising the ante to 5. With 2 rolls held, 5 - 2 = 3 are
    // lacking.
    manager->ActiveSeason()->Season->Tiers->back()->AnteCost->Quantity = 5;
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    ASSERT_EQ(store->Calls.size(), 1u);
    EXPECT_EQ(store->Calls[0].Lacking, 3);
    EXPECT_EQ(store->Calls[0].Key, "BonusRoll");
    EXPECT_EQ(store->Calls[0].Action, "start a Varo Duel game");
    EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
    EXPECT_FALSE(dialog->OnOkCallback) << "no confirmation";
    EXPECT_TRUE(requests.empty());

    // Now the ante of 5 is covered, so the same call goes on to the dialog instead of the store.
    SetHoldings({{"BonusRoll", 9}});
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    dialog->OnOK();
    Fail(DuelRoute);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Message, "We ran into an error creating a Varo Duel. Please try again later!");
    EXPECT_EQ(Held("BonusRoll"), 9);
    EXPECT_FALSE(BusyOpen());
    // A success without a game is the error path too.
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    dialog->OnOK();
    // The reply arrives, but with no game in it. It must alert and charge nothing, just like a
    // failure.
    Answer(DuelRoute, std::make_shared<Duvevoze::Zidavo::Common::GameGetResponse>());
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_EQ(Held("BonusRoll"), 9);
    EXPECT_FALSE(BusyOpen());
    // The request's end without any reply still closes the busy indicator.
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    dialog->OnOK();
    EXPECT_TRUE(BusyOpen());
    EXPECT_TRUE(manager->IsStartingGame());
    // Drops the held request with neither a reply nor an error. The busy indicator and the
    // starting flag have to be released when the request itself ends, or no later duel could
    // start.
    requests.clear();
    EXPECT_FALSE(BusyOpen());
    EXPECT_FALSE(manager->IsStartingGame()) << "a later duel may start";
}

TEST_F(RankedPlayManagerTest, NoDuelWithoutASeasonOrAnInventory) {
    Start();
    SetHoldings({{"BonusRoll", 9}});
    // The season request is still unanswered at this point, so rolls are there but no season is.
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    EXPECT_FALSE(dialog->OnOkCallback);
    Answer(RankedPlayManagerSeasonsRoute, Reply({Season("s1", clock->Now.AddHours(-1), clock->Now.AddHours(1), ThreeTiers())}));
    // The season is in now and the inventory is taken away. Without it the shortage cannot be
    // worked out, so neither the dialog nor the store opens.
    Duvevoze::Client::Services::InventoryService::Instance().SetInventory(nullptr);
    manager->CreateRankedGame(StartContext::RankedPlayHub);
    EXPECT_FALSE(dialog->OnOkCallback);
    EXPECT_TRUE(store->Calls.empty());
}

TEST_F(RankedPlayManagerTest, ExpiryChecksRefreshOnceAfterTheLimit) {
    StartWithSeason();
    GameInfoDto summary;
    summary.GameId = "g1";
    summary.Status = Duvevoze::Common::GameStatus::Playing;
    // Ten of the 30 minutes are used, so this first check is due in 20 minutes.
    summary.TimeLimitLastTurnDate = clock->Now.AddMinutes(-10);
    summary.TurnTimeLimitMinutes = 30;
    manager->ScheduleGameExpireCheck(summary);
    EXPECT_TRUE(manager->HasExpireCheck("g1"));
    // Rescheduling replaces the check: the same game, now 5 minutes to go.
    summary.TimeLimitLastTurnDate = clock->Now.AddMinutes(-25);
    manager->ScheduleGameExpireCheck(summary);
    EXPECT_TRUE(manager->HasExpireCheck("g1"));
    world->Step(301.0f);
    worker.Drain();
    EXPECT_TRUE(manager->HasExpireCheck("g1")) << "300 s and 2 s: not yet";
    // 301 + 1.5 = 302.5 seconds, just past the time the check is due. It is gone afterwards and
    // does not repeat.
    world->Step(1.5f);
    EXPECT_FALSE(manager->HasExpireCheck("g1")) << "ran once";
    // A passed limit, a searching game: no check.
    summary.GameId = "late";
    // One minute past the limit of 30, so there is nothing left to wait for.
    summary.TimeLimitLastTurnDate = clock->Now.AddMinutes(-31);
    manager->ScheduleGameExpireCheck(summary);
    EXPECT_FALSE(manager->HasExpireCheck("late"));
    summary.GameId = "searching";
    summary.Status = Duvevoze::Common::GameStatus::Searching;
    // The time limit lies ahead this time, so it is the searching status alone that prevents the
    // check.
    summary.TimeLimitLastTurnDate = clock->Now;
    manager->ScheduleGameExpireCheck(summary);
    EXPECT_FALSE(manager->HasExpireCheck("searching"));
    // A received ranked game that is not over is scheduled from its own fields.
    auto game = Finished(true, Duvevoze::Common::GameStatus::Playing, std::nullopt, 0);
    game->GameId = "received";
    game->TimeLimitLastTurnDate = clock->Now;
    game->TurnTimeLimitMinutes = 30;
    Zidavo::Client::DomainEntityReceivedEvent<Game> received;
    received.Entity = game;
    // Raised as an event and not passed to the manager, which shows that it listens for received
    // games by itself.
    DomainEvents::Raise(received);
    EXPECT_TRUE(manager->HasExpireCheck("received"));
}

// The screens bind the manager's season, its list and the free-play file by name.
TEST_F(RankedPlayManagerTest, TheSeasonsAndTheFreePlayFileAreBoundByName) {
    StartWithSeason();
    // Bindings go by text, so a renamed property would compile and leave a screen empty; these
    // lookups catch that.
    const Engine::TypeInfo& type = RankedPlayManager::StaticType();
    const auto* active = type.FindProperty("ActiveSeason");
    const auto* seasons = type.FindProperty("Seasons");
    const auto* file = type.FindProperty("CachedRankedFreePlayIdsFileName");
    ASSERT_NE(active, nullptr);
    ASSERT_NE(seasons, nullptr);
    ASSERT_NE(file, nullptr);
    // If the value had another type, value_or would give null, and the comparison with the active
    // season would fail instead of throwing.
    EXPECT_EQ(active->Get(*manager).TryAs<Ptr<RankedPlaySeasonModel>>().value_or(nullptr), manager->ActiveSeason());
    // The list is handed out as separate boxed values, so each entry has to be unboxed to the
    // season the manager itself holds.
    const auto listed = seasons->Get(*manager).TryAs<std::vector<Engine::Value>>();
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].TryAs<Ptr<RankedPlaySeasonModel>>().value_or(nullptr), manager->Seasons()[0]);
    EXPECT_EQ(file->Get(*manager).TryAs<std::string>().value_or(""), Path("VizaDidavFreePlay-v1.dat"));
    EXPECT_FALSE(std::filesystem::exists(Path("VizaDidavFreePlay-v1.dat"))) << "the server holds the free plays";
}

// The games-list watcher: it counts the ranked games not over, schedules one
// expiry check (the first playing one, once per process) and refreshes the
// seasons while a finished ranked game waits for its rewards.
class RankedUnclaimedGames final : public Zidavo::Client::IGameRewardsInbox {
public:
    std::vector<std::string> unclaimed;
    bool IsUnclaimedGame(const std::string& gameId) const override {
        return std::find(unclaimed.begin(), unclaimed.end(), gameId) != unclaimed.end();
    }
    void UpdateRewards() override {}
};

TEST_F(RankedPlayManagerTest, TheGamesListWatcherCountsSchedulesOnceAndRefreshesForAFinishedDuel) {
    using Duvevoze::Common::GameStatus;
    auto inbox = std::make_shared<RankedUnclaimedGames>();
    // Registered before the manager starts, and taken out at the end of this test, because the
    // fixture's TearDown does not know of it.
    CommonServiceFactory::Register<Zidavo::Client::IGameRewardsInbox>(inbox);
    auto& games = world->CreateObject("Games").AddComponent<Zidavo::Client::GamesManager>();
    StartWithSeason();
    // Puts the summary into the games store without relying on a notice from it; the test raises
    // the notice itself, when all the games are in.
    const auto summary = [&](const std::string& id, bool ranked, GameStatus status) {
        auto game = std::make_shared<GameInfoDto>();
        game->GameId = id;
        game->IsRanked = ranked;
        game->Status = status;
        // A full 30 minutes remain, so whether a check is made depends on the watcher's choice and
        // not on a passed limit.
        game->TimeLimitLastTurnDate = clock->Now;
        game->TurnTimeLimitMinutes = 30;
        games.UpdateGameSummary(game);
        return game;
    };
    summary("a-searching", true, GameStatus::Searching);
    summary("b-playing", true, GameStatus::Playing);
    summary("c-playing", true, GameStatus::Playing);
    summary("d-plain", false, GameStatus::Playing);
    summary("e-over", true, GameStatus::Won);
    games.RaisePropertyChanged("SomethingElse");
    EXPECT_EQ(manager->CurrentActiveRankedGames(), 0) << "other names are ignored";
    // Three of the five count: the plain game is not ranked and the finished one is over. The
    // searching one counts but gets no check, so the first playing one is b.
    games.RaisePropertyChanged("Games");
    EXPECT_EQ(manager->CurrentActiveRankedGames(), 3) << "ranked and not over, searching included";
    EXPECT_TRUE(manager->HasExpireCheck("b-playing")) << "the first playing one";
    EXPECT_FALSE(manager->HasExpireCheck("c-playing"));
    EXPECT_FALSE(manager->HasExpireCheck("a-searching"));
    EXPECT_TRUE(sent.empty()) << "no finished duel waits for its rewards";
    // Raises the count to 4, which shows that the watcher still runs while making no further
    // check.
    summary("f-playing", true, GameStatus::Playing);
    games.RaisePropertyChanged("Games");
    EXPECT_EQ(manager->CurrentActiveRankedGames(), 4);
    EXPECT_FALSE(manager->HasExpireCheck("f-playing")) << "once per process";
    EXPECT_FALSE(manager->HasExpireCheck("c-playing"));

    // The same list of games as before; what changed is that e-over now has something to claim.
    inbox->unclaimed = {"e-over"};
    games.RaisePropertyChanged("Games");
    EXPECT_EQ(RequestsTo(RankedPlayManagerSeasonsRoute), 1) << "a finished duel with rewards to claim refreshes the seasons";
    // The first request is still unanswered, so this notice finds a download running and adds
    // none.
    games.RaisePropertyChanged("Games");
    EXPECT_EQ(RequestsTo(RankedPlayManagerSeasonsRoute), 1) << "not while that download runs";
    CommonServiceFactory::Unregister<Zidavo::Client::IGameRewardsInbox>();
}

// A ranked game that ends while the client holds it in play is announced by
// its game-over toast, once; one already over when first seen, or an
// unranked one, is not.
TEST_F(RankedPlayManagerTest, ARankedGameSeenInPlayThatEndsBringsItsGameOverToastOnce) {
    using Duvevoze::Common::GameStatus;
    Zidavo::Client::RegisterFeedbackTemplates(*world);
    // Toasts are shown under an object carrying this tag, so it is set up along with the templates
    // before the toaster is added.
    world->CreateObject("Toasts").SetTag(Zidavo::Client::ToasterManager::HostTag);
    auto& toaster = world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    std::vector<std::string> toasted;
    // Records the name and text of every toast shown; the connection is kept in a local so that it
    // lasts for the test.
    auto onToast = toaster.ToastShown.Connect(
        [&toasted](const Zidavo::Client::Toast& toast) { toasted.push_back(toast.Name + " " + toast.Description); });
    auto& games = world->CreateObject("Games").AddComponent<Zidavo::Client::GamesManager>();
    StartWithSeason();
    // The returned summary is the object given to the store, so changing it later changes what the
    // watcher reads.
    const auto summary = [&](const std::string& id, bool ranked, GameStatus status) {
        auto game = std::make_shared<GameInfoDto>();
        game->GameId = id;
        game->IsRanked = ranked;
        game->Status = status;
        games.UpdateGameSummary(game);
        return game;
    };
    const auto ending = summary("ranked-ends", true, GameStatus::Playing);
    const auto unranked = summary("plain-ends", false, GameStatus::Playing);
    summary("ranked-over-before", true, GameStatus::Won);
    summary("ranked-still-playing", true, GameStatus::Playing);
    // The first notice is where the watcher learns which ranked games are in play; without it the
    // later ending would look like a game already over when first seen.
    games.RaisePropertyChanged("Games");
    Step(3);
    EXPECT_TRUE(toasted.empty()) << "a game over before it was seen in play is no news";

    using Seat = decltype(ending->Player1)::element_type;
    // The seats are filled in just before the end, as the toast takes its names and scores from
    // them.
    ending->Player1 = std::make_shared<Seat>();
    ending->Player1->UserId = RankedPlayManagerMe;
    ending->Player1->Name = "Me";
    ending->Player1->Score = 250;
    ending->Player2 = std::make_shared<Seat>();
    ending->Player2->UserId = 99;
    ending->Player2->Name = "Bo";
    ending->Player2->Score = 198;
    // The opponent wins, so the text has to name the winner and not simply the signed-in player.
    ending->WinningPlayerId = 99;
    ending->Status = GameStatus::Won;
    unranked->Status = GameStatus::Won;
    // Raised twice with the game over in both, so the single entry below shows that the first
    // notice used the ending up.
    games.RaisePropertyChanged("Games");
    games.RaisePropertyChanged("Games");
    Step(3);
    // The scores stand in seat order, the first seat's 250 before the winner's 198. The unranked
    // game that ended at the same time adds nothing.
    EXPECT_EQ(toasted, std::vector<std::string>{"Duel: Bo wins! 250-198"});
    // The cast gives null for another kind of toast, and the check after it stops the test before
    // the pointer is used.
    const auto* shown = dynamic_cast<const Zidavo::Client::RankedGameOverToast*>(toaster.CurrentToast().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GameDto(), ending) << "the rematch reads the opponent from the summary";
}

}  // namespace ranked_manager
}  // namespace CompetitionTests
