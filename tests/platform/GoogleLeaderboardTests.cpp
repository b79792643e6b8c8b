// The games-services leaderboard: a final score goes out only while signed in
// with Google, for a game with a device player whose score is at least 1; the
// header's command warns when not signed in and keeps a native failure to
// itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "accounts/GoogleSignIn.h"
#include "core/events/DomainEvents.h"
#include "engine/NativeBridge.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "records/game/GameDto.h"
#include "records/game/PlayerDto.h"
#include "tests/platform/TalvionFixture.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::PlayerDto;

constexpr const char* Activity = GoogleAuthManager::ActivityClass;

// The second player's 300 is there to expose a mix-up: if the wrong player's score were sent, it
// would show as 300 instead of the score asked for.
Ptr<GameDto> GameWithScore(int score) {
    auto game = std::make_shared<GameDto>();
    game->Player1 = std::make_shared<PlayerDto>();  // no one signed in: the device player is Player 1
    game->Player1->Score = score;
    game->Player2 = std::make_shared<PlayerDto>();
    game->Player2->Score = 300;
    return game;
}

class GoogleLeaderboardTest : public Talvion::Testing::TalvionFixture {
protected:
    GoogleLeaderboardTest() {
        // The service keeps its state in statics, so it is reset both here and in the destructor;
        // a handler left from one test would otherwise send scores in the next.
        GoogleLeaderboardService::ResetForTests();
        // The manager sits on an object with the name the service expects, and it also serves the
        // tests as the host for starting routines.
        auth = &world.CreateObject(GoogleAuthManager::ObjectName).AddComponent<GoogleAuthManager>();
        SignedIn(true);
        // Both native methods are given an empty answer so that the calls succeed. Tests that need
        // a failure replace it with Fail.
        world.GetNativeBridge().Answer(Activity, GoogleLeaderboardService::SendScoreMethod, Engine::Value());
        world.GetNativeBridge().Answer(Activity, GoogleLeaderboardService::ShowLeaderboardMethod, Engine::Value());
        auth->StartRoutine(GoogleLeaderboardService::Init());
        // Init registers its handler only after a frame has passed, so without this step no test
        // would see a score sent.
        world.Step(1.0f / 60);
    }
    ~GoogleLeaderboardTest() override { GoogleLeaderboardService::ResetForTests(); }

    // The signed-in state is a whole number in the preferences, so a test can change it at any
    // point without touching the manager.
    void SignedIn(bool yes) { world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, yes ? 1 : 0); }
    void GameOver(Ptr<GameDto> game, GameType type = GameType::PvP) {
        // Tests look at the sent calls straight after this returns, so they depend on the handlers
        // running inside Raise.
        GameOverEvent e(std::move(game), nullptr, nullptr, type);
        DomainEvents::Raise(e);
    }
    std::vector<Engine::NativeCall> Sent() {
        std::vector<Engine::NativeCall> sent;
        for (const auto& call : world.GetNativeBridge().Calls())
            if (call.method == GoogleLeaderboardService::SendScoreMethod) sent.push_back(call);
        return sent;
    }

    GoogleAuthManager* auth = nullptr;
};

TEST_F(GoogleLeaderboardTest, APositiveDevicePlayerScoreOfAnyGameTypeIsSent) {
    // The scores run from 1 to 4, one for each game type, so the value of a sent call tells which
    // game it came from. Starting at 1 also checks the lowest score that is sent.
    int score = 1;
    for (GameType type : {GameType::PvP, GameType::Tournament, GameType::DMS, GameType::Local}) {
        GameOver(GameWithScore(score), type);
        ++score;
    }
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_TRUE(sent[i].withActivity);
        ASSERT_EQ(sent[i].arguments.size(), 2u);
        EXPECT_EQ(sent[i].arguments[0], Engine::Value("CgkIdicetest000001"));  // the build's test setting
        // The kind is checked apart from the value, because the native method must receive a whole
        // number and not text or a fraction.
        EXPECT_EQ(sent[i].arguments[1].Kind(), Engine::ValueKind::Int);
        EXPECT_EQ(sent[i].arguments[1].AsInteger(), static_cast<int>(i) + 1);
    }
}

TEST_F(GoogleLeaderboardTest, NothingIsSentWithoutAGoogleSignInAGameADevicePlayerOrAScore) {
    // Each game below fails one condition: a score of 0, a negative score, no game at all, a game
    // without players, no sign-in, and no manager. The score of 50 in the last two would be sent
    // if the sign-in were in order.
    GameOver(GameWithScore(0));
    GameOver(GameWithScore(-5));
    GameOver(nullptr);
    auto noPlayers = std::make_shared<GameDto>();
    GameOver(noPlayers);
    SignedIn(false);
    GameOver(GameWithScore(50));
    // The flag is set again first, so that the missing manager alone is what stops the last send.
    SignedIn(true);
    world.DestroyImmediate(auth->GetGameObject());  // no sign-in manager registered
    GameOver(GameWithScore(50));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GoogleLeaderboardTest, TheHandlerStartsAFrameAfterInitAndIsRegisteredOnce) {
    // The fixture has already run Init, so its registration is undone to watch the start from the
    // beginning.
    GoogleLeaderboardService::ResetForTests();
    auth->StartRoutine(GoogleLeaderboardService::Init());
    // This event is lost, not queued: after the later game with the same score, the total is still
    // one.
    GameOver(GameWithScore(7));  // the same frame: not yet
    EXPECT_FALSE(GoogleLeaderboardService::IsHandlingGameOver());
    world.Step(1.0f / 60);
    // A second Init must not add a second handler. If it did, the single game below would be sent
    // twice.
    auth->StartRoutine(GoogleLeaderboardService::Init());
    world.Step(1.0f / 60);
    GameOver(GameWithScore(7));
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(GoogleLeaderboardTest, AFailedSendReachesTheEventBusWhichLogsItAndGoesOn) {
    world.GetNativeBridge().Fail(Activity, GoogleLeaderboardService::SendScoreMethod, "no games services");
    int later = 0;
    // This handler is subscribed after the service's own, so its count shows that the event still
    // reached it although the earlier handler failed.
    auto other = DomainEvents::Subscribe<GameOverEvent>([&](const GameOverEvent&) { ++later; });
    GameOver(GameWithScore(9));
    EXPECT_EQ(later, 1);
    // Called directly, the service lets the native error through. It is the event bus that stops
    // it in the case above.
    EXPECT_THROW(GoogleLeaderboardService::SendScore(world, 9), Engine::NativeBridgeError);
}

TEST_F(GoogleLeaderboardTest, TheHeaderCommandShowsWarnsOrLogsTheNativeFailure) {
    GoogleLeaderboardService::ShowFromHeader(world);
    const auto& calls = world.GetNativeBridge().Calls();
    // Exactly one call also shows that the fixture's set-up makes no native call of its own.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, GoogleLeaderboardService::ShowLeaderboardMethod);
    ASSERT_EQ(calls[0].arguments.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], Engine::Value(GoogleLeaderboardService::LeaderboardId()));
    EXPECT_TRUE(Logged(Engine::LogChannel::Plain, "GoogleLeaderboardService ShowLeaderboard..."));
    EXPECT_TRUE(Logged(Engine::LogChannel::Plain, "GoogleLeaderboardService ShowLeaderboard finished"));

    // The first run logged the "finished" line, so the console must be emptied before the test can
    // claim that a failed run does not log it.
    world.GetConsole().Clear();
    world.GetNativeBridge().Fail(Activity, GoogleLeaderboardService::ShowLeaderboardMethod, "no such method");
    EXPECT_NO_THROW(GoogleLeaderboardService::ShowFromHeader(world));
    EXPECT_TRUE(Logged(Engine::LogChannel::Error, "GoogleLeaderboardService ShowLeaderboard failed: "));
    EXPECT_FALSE(LoggedAnywhere("ShowLeaderboard finished"));
    // The two entry points differ on failure: the header command logs the error and returns, while
    // ShowLeaderboard passes it on to its caller.
    EXPECT_THROW(GoogleLeaderboardService::ShowLeaderboard(world), Engine::NativeBridgeError);

    // Earlier calls are removed so that the empty list at the end proves that being signed out
    // stops the command before it reaches the native side.
    world.GetNativeBridge().ClearCalls();
    SignedIn(false);
    GoogleLeaderboardService::ShowFromHeader(world);
    EXPECT_TRUE(Logged(Engine::LogChannel::Warning, "Attempt to show leaderboard but not logged in"));
    EXPECT_TRUE(world.GetNativeBridge().Calls().empty());
}

}  // namespace
}  // namespace Zidavo::Client
