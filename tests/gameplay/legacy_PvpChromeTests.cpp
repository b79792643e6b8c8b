// The PvP board around the turn: the game request's confirmation and the
// remembered requests, segue completion (ranked deadline, first-time help,
// daily toasts), the ranked turn clock and its download check, chat pushes,
// the wagering bubble, the stats screen, the level badge, the developer
// commands and the board's registrations.
#include <gtest/gtest.h>

#include "core/commands/CommandRegistry.h"
#include "core/config/AppConfig.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/legacy/PvpWageringBubbleViewModel.h"
#include "gameplay/legacy/TripleReplayRewardViewModel.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/ServerClock.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "records/progress/AchievementRecords.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::PushMessageType;

// The tests build the real board scene, assign games to it and watch what comes out: alerts and
// game-over events in an EventLog, submissions and downloads in the games manager of the fixture,
// and calls counted by small fake services. Time comes from two sources: the server clock stays
// fixed and decides deadlines and daily limits, while StepSeconds runs the timers of the board.
// Preferences, registered services and developer commands outlive a single board, so the fixture
// clears them around each test. Fakes are registered before the action that needs them, and Load
// comes before a game is assigned.
constexpr const char* ShownKey = "Talvion.GameIdsShownConfirmation";
// Holds the server time of the last toasts as a decimal tick count in a string; text that is not a
// number blocks the toasts and is left in place.
constexpr const char* ToastKey = "LastDailiesToastDate";

// 2026-12-28 10:00 UTC, a fixed server time the test moves.
class MovableServerClock final : public IServerClock {
public:
    // Registers itself for its whole lifetime, so the fixture only has to hold it as a member.
    MovableServerClock() { CommonServiceFactory::Register<IServerClock>(*this); }
    ~MovableServerClock() override { CommonServiceFactory::Unregister<IServerClock>(*this); }
    DateTime ApproximateServerTime() const override { return now; }
    DateTime now = DateTime::ParseIso("2026-12-28T10:00:00Z").value();
};

class FakeFtue final : public IPvpBoardFtue {
public:
    void CheckPvPGameboardFtue() override { ++checks; }
    int checks = 0;
};

// Offers two awards, so a due toast run adds exactly two toasts. Clearing populated keeps the
// awards but reports them as not yet loaded.
class FakeAwards final : public IDailyAwards {
public:
    void UpdateAwards(bool) override {}
    bool AwardsPopulated() const override { return populated; }
    std::vector<Ptr<Duvevoze::Common::AchievementWithProgress>> DailyAwards() const override { return awards; }
    bool populated = true;
    std::vector<Ptr<Duvevoze::Common::AchievementWithProgress>> awards{
        RecordModel::Make<Duvevoze::Common::AchievementWithProgress>(),
        RecordModel::Make<Duvevoze::Common::AchievementWithProgress>()};
};

class FakeChat final : public INativeChat {
public:
    bool IsOpen() const override { return open; }
    std::string GameId() const override { return gameId; }
    bool open = false;
    std::string gameId;
};

// Records the settings in call order and counts rival scrolls, which tells the two stats buttons
// apart. The view is null until a test supplies one.
class FakeStats final : public IStatsScreen {
public:
    KivoGUI::ViewModel* StatsView() override { return view; }
    void SetStatsSettings(const StatsSettings& s) override { settings.push_back(s); }
    void SetPendingScrollToRival(RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>) override { ++rivalScrolls; }
    KivoGUI::ViewModel* view = nullptr;
    std::vector<StatsSettings> settings;
    int rivalScrolls = 0;
};

class FakeScratchers final : public IScratchersRefresh {
public:
    void UpdateScratchers() override { ++updates; }
    int updates = 0;
};

// Ties the registration of a fake to a scope, so a failed ASSERT that leaves the test early still
// unregisters it. As a local in a test it ends before the fixture destroys the scene, so the board
// can briefly outlive the fake.
template <class Port, class Fake>
struct Installed {
    Fake fake;
    Installed() { CommonServiceFactory::Register<Port>(fake); }
    ~Installed() { CommonServiceFactory::Unregister<Port>(); }
    Fake* operator->() { return &fake; }
};

class PvpChromeTest : public LegacyBoardTest {
protected:
    // The remembered requests and the toast time live in the preferences, so leftovers would
    // change which alerts and toasts appear.
    PvpChromeTest() { world.GetPrefs().DeleteAll(); }
    // The body runs before the members are destroyed, so the scene goes while the server clock is
    // still registered. The board is unregistered only if it is still present, and the commands
    // are cleared because their registry is shared by the whole process.
    ~PvpChromeTest() override
    {
        if (scene) world.DestroyImmediate(*scene);
        if (CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>())
            CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
        CommandRegistry::Instance().Clear();
    }
    // The scene's board, loaded, visible and active, with no game yet.
    PVPGameBoardViewModel& Load()
    {
        // Overwrites the scene pointer without destroying an earlier scene, so a test that loads
        // again in a loop destroys the old one first.
        scene = &BuildLegacyGameboard(world);
        pvp = scene->GetComponent<PVPGameBoardViewModel>();
        pvp->OnLoaded();
        pvp->SetIsVisible(true);
        Step();
        return *pvp;
    }
    // Player1 (the device player) against Player2, Player1 to move.
    std::shared_ptr<Game> NewGame(std::string id = "g1")
    {
        // The first roll gives 1 2 3 4 5 and later dice are sixes; the thirteen cells are open.
        return MakeGame({1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, std::vector<int>(13, -1), std::move(id));
    }
    // A ranked game whose one-minute turn started `minutesAgo` minutes before the clock's time.
    std::shared_ptr<Game> RankedGame(double minutesAgo, bool playersTurn)
    {
        auto g = NewGame();
        g->IsRanked = true;
        g->TurnTimeLimitMinutes = 1;
        // With the clock at 10:00 and a one-minute limit, 2 puts the deadline at 9:59, already
        // passed; 1 puts it exactly at 10:00; 0.5 leaves half a minute.
        g->TimeLimitLastTurnDate = clock.now.AddMinutes(-minutesAgo);
        if (!playersTurn) g->CurrentPlayerId = g->Player2->UserId;
        return g;
    }
    // A game request of Player1 to the device player (Player2).
    std::shared_ptr<Game> Request()
    {
        auto g = NewGame("req1");
        g->Status = GameStatus::Requested;
        // MakeGame seats the device player as Player1; the roles are swapped so that the device
        // player is the one being invited.
        g->SetDevicePlayer(g->Player2);
        g->SetOpponentPlayer(g->Player1);
        g->Player1->DisplayName = std::string("Ann");
        return g;
    }
    // Builds a minimal server answer for game g1 with only a status and an outcome. The two are
    // separate on purpose: a game can have an outcome while its status is still Playing.
    static IGamesManager::GameResponsePtr Reply(GameStatus status, GameOutcome outcome)
    {
        auto reply = RecordModel::Make<Duvevoze::Zidavo::Common::GameGetResponse>();
        reply->Game = RecordModel::Make<GameDto>();
        reply->Game->GameId = std::string("g1");
        reply->Game->Status = status;
        reply->Game->Outcome = outcome;
        return reply;
    }
    // Delivers the server's answer to the waiting download. A failed ASSERT here leaves only this
    // helper, not the calling test, so callers check the number of downloads first.
    void Answer(IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply)
    {
        ASSERT_TRUE(games.pendingDownload);
        auto handler = std::move(games.pendingDownload);
        // Emptied before the handler runs, so a new download started from inside the handler is
        // not wiped out afterwards.
        games.pendingDownload = nullptr;
        handler(std::move(error), std::move(reply));
    }
    // The fallback text tells a key that was never written from one that holds an empty string.
    std::string Pref(const char* key) { return world.GetPrefs().GetString(key, "<absent>"); }

    MovableServerClock clock;
    Engine::GameObject* scene = nullptr;
    PVPGameBoardViewModel* pvp = nullptr;
};

// ---- the game request ----

TEST_F(PvpChromeTest, AGameRequestIsConfirmedOnceAndAcceptingSendsNothing)
{
    Load();
    // Listening starts before the assignment, because SetGame itself raises the question.
    EventLog log;
    auto request = Request();
    pvp->SetGame(request);
    ASSERT_EQ(log.alerts.size(), 1u);
    const AlertEvent& alert = log.alerts[0];
    EXPECT_EQ(alert.Title, "Challenge!");
    EXPECT_EQ(alert.Message, "Ann has challenged you to a game. Do you accept?");
    EXPECT_EQ(alert.ActionLabel, "Yes");
    EXPECT_EQ(alert.DeclineLabel, "No");
    EXPECT_TRUE(alert.IsConfirm && alert.DisableBackButtonDismiss);
    alert.OnAccept();
    EXPECT_TRUE(request->IsGameAccepted);
    EXPECT_EQ(request->Status, GameStatus::Playing);
    EXPECT_TRUE(games.submits.empty()) << "the acceptance travels with the first turn";
    EXPECT_EQ(Pref(ShownKey), ",req1") << "the empty preference splits into one empty entry";

    // Accepting moved the game to Playing, which alone would silence the question. Putting it back
    // to Requested leaves the remembered id as the only reason not to ask.
    request->Status = GameStatus::Requested;
    pvp->SetGame(request);
    EXPECT_EQ(log.alerts.size(), 1u) << "remembered";
}

TEST_F(PvpChromeTest, OnlyTheInvitedPlayerIsAskedAndNeverForAWager)
{
    Load();
    EventLog log;
    auto mine = Request();
    // Undoes the swap made by Request, so the device player is now the one who sent the challenge.
    mine->SetDevicePlayer(mine->Player1);
    mine->SetOpponentPlayer(mine->Player2);
    pvp->SetGame(mine);
    auto wager = Request();
    wager->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    pvp->SetGame(wager);
    auto playing = Request();
    playing->Status = GameStatus::Playing;
    pvp->SetGame(playing);
    EXPECT_TRUE(log.alerts.empty());
}

TEST_F(PvpChromeTest, DecliningSendsADeclineAndAFailureKeepsTheRequestRemembered)
{
    const struct Case {
        const char* name;
        bool fails;
    } cases[] = {{"declined", false}, {"decline fails", true}};
    for (const Case& c : cases) {
        // Each case needs a new board and empty preferences; otherwise the id remembered by the
        // first case would suppress the question in the second.
        if (scene) world.DestroyImmediate(*scene);
        world.GetPrefs().DeleteAll();
        games.submits.clear();
        Load();
        EventLog log;
        auto request = Request();
        pvp->SetGame(request);
        ASSERT_EQ(log.alerts.size(), 1u) << c.name;
        // Dismissing the question counts as declining. The submission must carry the declined flag
        // and not the resigned one.
        log.alerts[0].OnDismiss();
        ASSERT_EQ(games.submits.size(), 1u) << c.name;
        EXPECT_TRUE(games.submits[0].declined) << c.name;
        EXPECT_FALSE(games.submits[0].resigned) << c.name;
        // The id is stored before the server has answered, which is why a failed decline does not
        // bring the question back.
        EXPECT_EQ(Pref(ShownKey), ",req1") << c.name;
        if (c.fails) {
            games.pendingTurn(std::make_shared<const Duvevoze::Common::Error>(500, "failed", Duvevoze::Common::HttpStatusCode{}),
                              nullptr);
            ASSERT_EQ(log.alerts.size(), 2u) << c.name;
            EXPECT_EQ(log.alerts[1].Title, "Unable to Decline Game");
            EXPECT_EQ(log.alerts[1].Message,
                      "We ran into an error while declining the game. Please try again in a moment.");
            // After an error the board keeps the same game object and reports no game over; the
            // only visible effect is the second alert.
            EXPECT_EQ(pvp->GetGame(), request) << c.name;
            EXPECT_TRUE(log.gameOvers.empty()) << c.name;
        } else {
            auto reply = Reply(GameStatus::Rejected, GameOutcome::Lost);
            // Reply answers for g1, so the id and both players are replaced to make the answer
            // describe the declined request.
            reply->Game->GameId = std::string("req1");
            reply->Game->Player1 = request->Player1;
            reply->Game->Player2 = request->Player2;
            games.pendingTurn(nullptr, reply);
            ASSERT_TRUE(pvp->GetGame()) << c.name;
            EXPECT_EQ(pvp->GetGame()->Status, GameStatus::Rejected) << c.name;
            EXPECT_EQ(log.gameOvers.size(), 1u) << c.name;
        }
        EXPECT_FALSE(pvp->IsSubmittingTurn()) << c.name;
        // A new object with the same id req1: the memory works by id, not by object. The expected
        // counts are one question, plus the error alert when declining failed.
        pvp->SetGame(Request());
        EXPECT_EQ(log.alerts.size(), c.fails ? 2u : 1u) << c.name << ": not asked again";
    }
}

TEST_F(PvpChromeTest, TheRememberedRequestsKeepTheLatestTen)
{
    Load();
    auto game = [](const std::string& id) {
        auto record = RecordModel::Make<GameDto>();
        record->GameId = id;
        return std::make_shared<Game>(record.get(), nullptr, nullptr);
    };
    world.GetPrefs().SetString(ShownKey, "a,b,c,d,e,f,g,h,i,j");
    EXPECT_TRUE(PVPGameBoardViewModel::HasSeenConfirmationForGame(*game("a"))) << "the oldest counts";
    EXPECT_TRUE(PVPGameBoardViewModel::HasSeenConfirmationForGame(*game("j")));
    EXPECT_FALSE(PVPGameBoardViewModel::HasSeenConfirmationForGame(*game("k")));
    // The list already holds ten ids, so adding k drops a from the front. The board would then ask
    // about a again.
    PVPGameBoardViewModel::MarkGameShownConfirmation(*game("k"));
    EXPECT_EQ(Pref(ShownKey), "b,c,d,e,f,g,h,i,j,k");
    EXPECT_FALSE(PVPGameBoardViewModel::HasSeenConfirmationForGame(*game("a")));
}

// ---- segue completion ----

TEST_F(PvpChromeTest, TheRankedDeadlineAtSegueCompletion)
{
    Installed<IPvpBoardFtue, FakeFtue> ftue;
    // A passed deadline resigns the game only on the player's own turn, and reaching it exactly
    // counts as passed. The first-time help is checked only when no deadline applies: while
    // searching, or with time left. On the opponent's turn a passed deadline does neither, since
    // the outcome is for the server to give.
    const struct Case {
        const char* name;
        double minutesAgo;
        bool playersTurn;
        GameStatus status;
        bool resigned;
        int ftueChecks;
    } cases[] = {
        {"passed on the player's turn", 2, true, GameStatus::Playing, true, 0},
        {"passed on the opponent's turn", 2, false, GameStatus::Playing, false, 0},
        {"exactly at the deadline", 1, true, GameStatus::Playing, true, 0},
        {"searching", 2, true, GameStatus::Searching, false, 1},
        {"still running", 0.5, true, GameStatus::Playing, false, 1},
    };
    for (const Case& c : cases) {
        if (scene) world.DestroyImmediate(*scene);
        ftue->checks = 0;
        Load();
        auto game = RankedGame(c.minutesAgo, c.playersTurn);
        game->Status = c.status;
        pvp->SetGame(game);
        // Created after the assignment, so it counts only what the completed segue raises.
        EventLog log;
        pvp->HandleSegueComplete();
        EXPECT_EQ(game->Status == GameStatus::Resigned, c.resigned) << c.name;
        EXPECT_EQ(log.gameOvers.size(), c.resigned ? 1u : 0u) << c.name;
        if (c.resigned) {
            EXPECT_EQ(game->ResigningPlayerId, std::optional<int32_t>(1)) << c.name;
            // The end of the game is dated by the server clock, not by the clock of the device.
            EXPECT_EQ(game->GameOverDate, clock.now) << c.name;
        }
        EXPECT_EQ(ftue->checks, c.ftueChecks) << c.name;
    }
}

TEST_F(PvpChromeTest, TheDailyToastsAreDueAfterMoreThanADay)
{
    Installed<IDailyAwards, FakeAwards> awards;
    auto& toasterObject = world.CreateObject("Toaster");
    auto& toaster = toasterObject.AddComponent<ToasterManager>();
    AppConfig::SetShowDailyAchievementToasts(true);
    const int64_t day = TimeSpan::TicksPerDay;
    const std::string now = std::to_string(clock.now.Ticks());
    // The elapsed time must be more than a day: exactly one day of ticks gives no toasts, one tick
    // more gives two. The stored time moves to now only when toasts were shown, so a case that is
    // switched off or not yet populated leaves the key absent and the toasts stay due.
    const struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool settingOn;
        bool populated;
        size_t toasts;
        std::string after;
    } cases[] = {
        {"never shown", std::nullopt, true, true, 2, now},
        {"exactly one day", std::to_string(clock.now.Ticks() - day), true, true, 0, std::to_string(clock.now.Ticks() - day)},
        {"a moment more", std::to_string(clock.now.Ticks() - day - 1), true, true, 2, now},
        {"not a number", std::string("yesterday"), true, true, 0, "yesterday"},
        {"setting off", std::nullopt, false, true, 0, "<absent>"},
        {"awards not populated", std::nullopt, true, false, 0, "<absent>"},
    };
    for (const Case& c : cases) {
        if (scene) world.DestroyImmediate(*scene);
        world.GetPrefs().DeleteAll();
        if (c.stored) world.GetPrefs().SetString(ToastKey, *c.stored);
        AppConfig::SetShowDailyAchievementToasts(c.settingOn);
        awards->populated = c.populated;
        Load();
        pvp->SetGame(NewGame());
        // A toast leaves the queue once it is on screen, so the shown one is added to the queued
        // ones. The difference from before removes toasts left by earlier cases.
        const size_t before = toaster.QueuedCount() + (toaster.IsShowing() ? 1 : 0);
        pvp->HandleSegueComplete();
        EXPECT_EQ(toaster.QueuedCount() + (toaster.IsShowing() ? 1 : 0) - before, c.toasts) << c.name;
        EXPECT_EQ(Pref(ToastKey), c.after) << c.name;
    }
    world.DestroyImmediate(toasterObject);
}

// ---- the turn clock and the download check ----

TEST_F(PvpChromeTest, ARestartedTurnClockRunsOneChain)
{
    Load();
    auto game = RankedGame(2, false);
    pvp->SetGame(game);
    // Assigning the game twice and completing the segue each give the clock a reason to start.
    // Separate chains would each ask for a download, so a single download shows that a restart
    // replaces the running chain.
    pvp->SetGame(game);
    pvp->HandleSegueComplete();
    StepSeconds(2.2f);
    EXPECT_EQ(games.downloads.size(), 1u) << "a second's check, then a second's wait";
    // The reply is left unanswered; while it is pending the clock must not ask again, however long
    // it takes.
    StepSeconds(5.0f);
    EXPECT_EQ(games.downloads.size(), 1u) << "waiting for the reply";
}

TEST_F(PvpChromeTest, TheDownloadCheckRetriesOnlyWhileTheServerHasNotEndedTheGame)
{
    Load();
    auto game = RankedGame(2, false);
    pvp->SetGame(game);
    StepSeconds(2.2f);
    ASSERT_EQ(games.downloads.size(), 1u);
    // The server names an outcome but still reports Playing, which is the one answer here that
    // leads to another try. The waits grow by a second each time: 1 s, 2 s, then 3 s.
    Answer(nullptr, Reply(GameStatus::Playing, GameOutcome::Won));
    StepSeconds(1.9f);
    EXPECT_EQ(games.downloads.size(), 1u) << "the delay grows to 2 s";
    // Together with the step before, 2.1 s have passed, just over the 2 s wait.
    StepSeconds(0.2f);
    ASSERT_EQ(games.downloads.size(), 2u);
    Answer(nullptr, Reply(GameStatus::Playing, GameOutcome::Won));
    StepSeconds(3.1f);
    ASSERT_EQ(games.downloads.size(), 3u) << "then 3 s";

    // Each of these answers ends the checks. The error case carries the same Playing and Won reply
    // that was retried above, so the error alone is what stops it.
    const struct Case {
        const char* name;
        bool error;
        bool withGame;
        GameStatus status;
        GameOutcome outcome;
    } stops[] = {
        {"an error", true, true, GameStatus::Playing, GameOutcome::Won},
        {"a reply without a game", false, false, GameStatus::Playing, GameOutcome::Won},
        {"the server's game over", false, true, GameStatus::Won, GameOutcome::Won},
        {"no outcome yet", false, true, GameStatus::Playing, GameOutcome::Unknown},
    };
    for (const Case& c : stops) {
        if (scene) world.DestroyImmediate(*scene);
        // The downloads belong to the games manager and survive the destroyed scene, so they are
        // emptied for the count of one to hold in each case.
        games.downloads.clear();
        games.pendingDownload = nullptr;
        Load();
        pvp->SetGame(RankedGame(2, false));
        StepSeconds(2.2f);
        ASSERT_EQ(games.downloads.size(), 1u) << c.name;
        auto reply = Reply(c.status, c.outcome);
        if (!c.withGame) reply->Game = nullptr;
        Answer(c.error ? std::make_shared<const Duvevoze::Common::Error>(500, "failed", Duvevoze::Common::HttpStatusCode{})
                       : nullptr,
               reply);
        // Far longer than the grown waits above, so a retry would have shown up by now.
        StepSeconds(10.0f);
        EXPECT_EQ(games.downloads.size(), 1u) << c.name;
        EXPECT_FALSE(pvp->IsTurnClockRunning()) << c.name;
    }
}

// The deadline passed on the player's own turn and the server answers Playing with the outcome
// Lost, so the board resigns the game locally for player 1 and raises one game over. After that
// the clock asks for no more downloads.
TEST_F(PvpChromeTest, ADecidedGameOnThePlayersTurnIsResignedByTheClock)
{
    Load();
    auto game = RankedGame(2, true);
    pvp->SetGame(game);
    EventLog log;
    StepSeconds(2.2f);
    ASSERT_EQ(games.downloads.size(), 1u);
    Answer(nullptr, Reply(GameStatus::Playing, GameOutcome::Lost));
    Step();
    EXPECT_EQ(game->Status, GameStatus::Resigned);
    EXPECT_EQ(game->ResigningPlayerId, std::optional<int32_t>(1));
    EXPECT_EQ(log.gameOvers.size(), 1u);
    EXPECT_TRUE(pvp->HasRaisedGameOver());
    StepSeconds(5.0f);
    EXPECT_EQ(games.downloads.size(), 1u);
}

// Both games are past the one-minute mark on the opponent's turn, where a ranked game would have
// asked for a download after about two seconds. Four seconds without one show that both the ranked
// flag and the limit are needed.
TEST_F(PvpChromeTest, NoClockWithoutATimeLimitOrForAnUnrankedGame)
{
    Load();
    auto unranked = RankedGame(2, false);
    unranked->IsRanked = false;
    pvp->SetGame(unranked);
    auto noLimit = RankedGame(2, false);
    noLimit->TurnTimeLimitMinutes.reset();
    pvp->SetGame(noLimit);
    StepSeconds(4.0f);
    EXPECT_TRUE(games.downloads.empty());
}

// ---- chat and the wagering bubble ----

TEST_F(PvpChromeTest, ChatPushesCountOnlyForThisGameWithItsChatClosed)
{
    Installed<INativeChat, FakeChat> chat;
    Load();
    pvp->SetGame(NewGame("g1"));
    // A counted message sets the count to one more than before but never below 1: 2 becomes 3,
    // while -4 becomes 1 rather than -3. A push for another game, a turn push, or an open chat on
    // this game leaves the count alone.
    const struct Case {
        const char* name;
        PushMessageType type;
        std::string gameId;
        bool chatOpenOnIt;
        int before, after;
    } cases[] = {
        {"this game", PushMessageType::MessageNew, "g1", false, 0, 1},
        {"a later message", PushMessageType::MessageNew, "g1", false, 2, 3},
        {"at least one", PushMessageType::MessageNew, "g1", false, -4, 1},
        {"another game", PushMessageType::MessageNew, "g2", false, 0, 0},
        {"a turn push", PushMessageType::Turn, "g1", false, 0, 0},
        {"the chat is open on it", PushMessageType::MessageNew, "g1", true, 0, 0},
    };
    for (const Case& c : cases) {
        pvp->SetUnreadMessageCount(c.before);
        chat->open = c.chatOpenOnIt;
        // The chat names g1 in each case, so only its open flag decides whether the message counts
        // as unread.
        chat->gameId = "g1";
        PushMessageReceivedEvent push;
        push.Message.Type = c.type;
        push.Message.GameId = c.gameId;
        DomainEvents::Raise(push);
        EXPECT_EQ(pvp->UnreadMessageCount(), c.after) << c.name;
    }
}

TEST_F(PvpChromeTest, TheWageringBubble)
{
    Load();
    ASSERT_TRUE(pvp->chatBubble);
    // The bubble needs a wager that is not over, with at least one turn played. It stays away on
    // the player's own turn unless the opponent's roll was just shown. Having rolled in this visit
    // also holds it back, except while only the first turn has been played.
    const struct Case {
        const char* name;
        bool wagering;
        int turnsPlayed;
        GameStatus status;
        bool playersTurn;
        bool rolledHere;
        bool afterOpponentRoll;
        bool shows;
    } cases[] = {
        {"waiting for the opponent", true, 3, GameStatus::Playing, false, false, false, true},
        {"the player's turn", true, 3, GameStatus::Playing, true, false, false, false},
        {"after the opponent's roll", true, 3, GameStatus::Playing, true, false, true, true},
        {"not a wager", false, 3, GameStatus::Playing, false, false, false, false},
        {"no turn played", true, 0, GameStatus::Playing, false, false, false, false},
        {"requested", true, 1, GameStatus::Requested, false, false, false, true},
        {"over", true, 3, GameStatus::Won, false, false, false, false},
        {"rolled in this visit", true, 3, GameStatus::Playing, false, true, false, false},
        {"rolled in this visit, first turn", true, 1, GameStatus::Playing, false, true, false, true},
    };
    for (const Case& c : cases) {
        pvp->DiscardBubble();
        auto game = NewGame();
        if (c.wagering) game->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
        // Splits the turns as alternating play would, with Player1 first: 3 becomes 2 and 1, 1
        // becomes 1 and 0.
        game->Player1->State->TurnCount = c.turnsPlayed / 2 + c.turnsPlayed % 2;
        game->Player2->State->TurnCount = c.turnsPlayed / 2;
        game->Status = c.status;
        if (!c.playersTurn) game->CurrentPlayerId = 2;
        pvp->SetGame(game);
        // The assignment may already have shown the bubble, and a bubble that is showing makes
        // ShouldShowChatBubble false. Discarding it here lets the question be asked afresh.
        pvp->DiscardBubble();
        if (c.rolledHere) pvp->Roll();
        EXPECT_EQ(pvp->ShouldShowChatBubble(c.afterOpponentRoll), c.shows) << c.name;
        // Once this shows the bubble, the same question must turn false, so a repeated check does
        // not show it twice.
        pvp->CheckForBubble(c.afterOpponentRoll);
        EXPECT_EQ(pvp->chatBubble->IsBubbleActive(), c.shows) << c.name;
        EXPECT_FALSE(pvp->ShouldShowChatBubble(c.afterOpponentRoll)) << c.name << ": already shown";
    }
}

TEST_F(PvpChromeTest, AnAssignmentShowsOrDiscardsTheBubble)
{
    Load();
    auto wager = NewGame();
    wager->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    wager->Player1->State->TurnCount = 1;
    wager->CurrentPlayerId = 2;
    // No explicit check follows: assigning a wager that waits for the opponent is enough to show
    // the bubble. The next assignment, a plain game, takes it down again.
    pvp->SetGame(wager);
    EXPECT_TRUE(pvp->chatBubble->IsBubbleActive());
    pvp->SetGame(NewGame("g2"));
    EXPECT_FALSE(pvp->chatBubble->IsBubbleActive());
}

// ---- stats, level, commands, registrations ----

TEST_F(PvpChromeTest, TheStatsButtons)
{
    Installed<IStatsScreen, FakeStats> stats;
    auto& stackObject = world.CreateObject("Stack");
    auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
    auto& statsView = world.CreateObject("Stats").AddComponent<TestLegacyBoard>();
    // The board pushes whatever view the service returns, so another view model can serve as the
    // stats screen.
    stats->view = &statsView;
    Load();
    pvp->OpenPlayerStats();
    EXPECT_TRUE(stats->settings.empty()) << "no game";

    // The id -1 marks a local game, for which neither stats button does anything.
    pvp->PrepareLocalGame(NewGame("-1"));
    pvp->OpenPlayerStats();
    pvp->OpenRivalStats();
    EXPECT_TRUE(stats->settings.empty()) << "a local game";

    pvp->SetGame(NewGame());
    pvp->OpenPlayerStats();
    ASSERT_EQ(stats->settings.size(), 1u);
    EXPECT_TRUE(stats->settings[0].IsPvpMode) << "the opponent has a user id";
    EXPECT_TRUE(stats->settings[0].EnableRivals && stats->settings[0].ShouldShowName);
    EXPECT_EQ(stats->rivalScrolls, 0);
    // The push needs frames to finish before the view becomes the current one.
    Step(60);
    EXPECT_EQ(stack.Current(), &statsView);

    // The rival button sends the settings like the player button and additionally asks for a
    // scroll to the rival, so the settings grow to two and the scroll count to one.
    pvp->OpenRivalStats();
    EXPECT_EQ(stats->rivalScrolls, 1);
    EXPECT_EQ(stats->settings.size(), 2u);
    world.DestroyImmediate(stackObject);
}

// The badge can be read before a game is assigned: it then gives level 1, no image and a white
// title. An assigned game supplies the image.
TEST_F(PvpChromeTest, TheLevelBadgeWithoutAGame)
{
    Load();
    EXPECT_EQ(pvp->Level(), 1);
    EXPECT_EQ(pvp->LevelImage(), nullptr);
    EXPECT_EQ(pvp->BadgeTitleColor(), "#FFFFFF");
    pvp->SetGame(NewGame());
    EXPECT_NE(pvp->LevelImage(), nullptr);
}

TEST_F(PvpChromeTest, TheDeveloperCommandsComeWithShow)
{
    Load();
    EXPECT_FALSE(CommandRegistry::Instance().Find("recvchat")) << "registered when shown";
    pvp->SetGame(NewGame("g1"));
    // Loading and assigning a game register no commands; Show does, so the lookups come after it
    // and one step.
    pvp->Show(false);
    Step();
    ASSERT_TRUE(CommandRegistry::Instance().Find("recvchat"));
    EXPECT_TRUE(CommandRegistry::Instance().Execute("recvchat"));
    EXPECT_EQ(pvp->UnreadMessageCount(), 1);
    // The command shows the bubble although this game has no wagering tier, bypassing the usual
    // conditions.
    EXPECT_TRUE(CommandRegistry::Instance().Execute("Bubbleon"));
    EXPECT_TRUE(pvp->chatBubble->IsBubbleActive());
    EXPECT_TRUE(CommandRegistry::Instance().Execute("ShowGameStatus"));
}

// In landscape the board is already in place, so Show raises the presented event in the same call,
// with no step in between, and leaves the stack empty.
TEST_F(PvpChromeTest, LandscapeCompletesTheSegueWithoutAPush)
{
    struct Landscape final : IGameplayScreen {
        bool IsLandscape() const override { return true; }
        bool IsLargeScreen() const override { return true; }
    } landscape;
    CommonServiceFactory::Register<IGameplayScreen>(landscape);
    auto& stackObject = world.CreateObject("Stack");
    auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
    Load();
    pvp->SetGame(NewGame());
    int presented = 0;
    auto onPresented = DomainEvents::Subscribe<GameboardPresentedEvent>([&](const auto&) { ++presented; });
    pvp->Show(false);
    EXPECT_EQ(presented, 1) << "at once";
    EXPECT_EQ(stack.Current(), nullptr);
    CommonServiceFactory::Unregister<IGameplayScreen>();
    world.DestroyImmediate(stackObject);
}

// The players' dice and frames come from the equipped vanity items: the board
// comes in (and offers its developer commands) only once they are known.
TEST_F(PvpChromeTest, TheBoardComesInOnceTheEquippedVanityItemsAreKnown)
{
    struct PendingVanity final : IGameplayVanity {
        std::string EquippedDiceKey() const override { return ClassicDiceKey(); }
        std::string ClassicDiceKey() const override { return "VanityDice.Classic"; }
        std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string&) const override { return std::nullopt; }
        int CurrentTheme() const override { return 1; }
        std::string ThemeColor(const std::string&) const override { return "#FFFFFF"; }
        // Keeps the action instead of running it, so the test chooses the moment at which the
        // items become known.
        void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override { waiting.push_back(std::move(action)); }
        std::vector<std::function<void()>> waiting;
    } vanity;
    struct Landscape final : IGameplayScreen {
        bool IsLandscape() const override { return true; }
        bool IsLargeScreen() const override { return true; }
    } landscape;
    // Both services are in place before the board is loaded and shown; landscape makes the
    // presentation immediate once the action runs.
    CommonServiceFactory::Register<IGameplayVanity>(vanity);
    CommonServiceFactory::Register<IGameplayScreen>(landscape);
    Load();
    pvp->SetGame(NewGame("g1"));
    int presented = 0;
    auto onPresented = DomainEvents::Subscribe<GameboardPresentedEvent>([&](const auto&) { ++presented; });
    pvp->Show(false);
    Step();
    EXPECT_EQ(presented, 0);
    EXPECT_FALSE(CommandRegistry::Instance().Find("recvchat"));
    ASSERT_EQ(vanity.waiting.size(), 1u);
    // Running the stored action finishes the delayed Show: the board is presented and its commands
    // are registered.
    vanity.waiting.front()();
    EXPECT_EQ(presented, 1);
    EXPECT_TRUE(CommandRegistry::Instance().Find("recvchat"));
    // A board gone before the items are known does nothing when they are.
    pvp->Show(false);
    ASSERT_EQ(vanity.waiting.size(), 2u);
    // Only the board component is destroyed while its second action still waits; the scene object
    // stays for the fixture. The action must notice that its board is gone, or it would reach into
    // a destroyed object.
    world.DestroyImmediate(*pvp);
    pvp = nullptr;
    vanity.waiting.back()();
    EXPECT_EQ(presented, 1);
    CommonServiceFactory::Unregister<IGameplayScreen>();
    CommonServiceFactory::Unregister<IGameplayVanity>();
}

TEST_F(PvpChromeTest, TheBoardIsInTheViewsAndScratchersFollowAFinishedGame)
{
    auto& viewsObject = world.CreateObject("Views");
    // Created before Load, so the board finds it and can enter itself there.
    auto& views = viewsObject.AddComponent<KivoGUI::Views>();
    Installed<IScratchersRefresh, FakeScratchers> scratchers;
    Load();
    EXPECT_EQ(views.Get<PVPGameBoardViewModel>(), pvp);
    auto game = NewGame();
    // A finished game with a record refreshes the scratchers once; the second event carries no
    // game and must leave the count at 1.
    DomainEvents::Raise(GameOverEvent(game, nullptr, nullptr));
    EXPECT_EQ(scratchers->updates, 1);
    DomainEvents::Raise(GameOverEvent(std::shared_ptr<DmsGameData>()));
    EXPECT_EQ(scratchers->updates, 1) << "no game record";
    world.DestroyImmediate(viewsObject);
}

TEST_F(PvpChromeTest, TheRewardPopupBesideTheBoardGoesWithIt)
{
    Load();
    auto* popup = world.FindObjectOfType<TripleReplayRewardViewModel>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(&popup->GetGameObject(), scene) << "a root of its own";
    // The popup is not a child of the scene object, so destroying the scene does not remove it by
    // itself; the board has to take it along.
    world.DestroyImmediate(*scene);
    // Cleared so that the fixture does not destroy the same scene a second time.
    scene = nullptr;
    Step();
    EXPECT_EQ(world.FindObjectOfType<TripleReplayRewardViewModel>(true), nullptr);
}

}  // namespace
}  // namespace GameplayTest
