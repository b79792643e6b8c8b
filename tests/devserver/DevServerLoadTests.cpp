// Twenty players at once against one developer server over loopback, each
// with its own connection: a guest each, a game against the house bot each,
// thirteen turns each with one retried turn among them. No request fails but
// the retries, which are refused; every turn is stored once (each player's
// state version and turn count are 13, as the database holds them after a
// restart).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "records/game/GameReplies.h"
#include "records/gamestate/ClientGameState.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;

TEST(DevServerLoad, TwentyPlayersAtOnceStoreEveryTurnOnce) {
    constexpr int Players = 20;
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
    struct Outcome {
        int UserId = 0;
        std::string GameId;
        int Turns = 0;
        int RetryRefusal = 0;
        std::string Failure;
    };
    std::vector<Outcome> outcomes(Players);
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < Players; ++i)
        threads.emplace_back([&, i] {
            Outcome& outcome = outcomes[static_cast<std::size_t>(i)];
            try {
                ScriptedTurnPlayer player(dev->Port());
                outcome.UserId = player.SignUp();
                // All signed in before the first game, so the turns overlap.
                ++ready;
                while (ready < Players) std::this_thread::yield();
                outcome.GameId = player.NewGame();
                while (!player.GameOver() && outcome.Turns < 20) {
                    player.PlayTurn();
                    ++outcome.Turns;
                    if (outcome.Turns == 1 + i % 12) {
                        try {
                            player.ResendLastTurn();
                        } catch (const ScriptedTurnPlayer::Error& refused) {
                            outcome.RetryRefusal = refused.Code;
                        }
                    }
                }
            } catch (const std::exception& e) {
                outcome.Failure = e.what();
                ++ready;
            }
        });
    for (auto& thread : threads) thread.join();

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(dev->games.GameIds().size(), static_cast<std::size_t>(Players));
        for (const Outcome& outcome : outcomes) {
            SCOPED_TRACE(outcome.GameId);
            const auto game = dev->games.Game(outcome.GameId);
            ASSERT_TRUE(game && game->Player1 && game->Player2 && game->Player1->State && game->Player2->State);
            EXPECT_EQ(game->Player1->UserId, outcome.UserId);
            EXPECT_EQ(game->Player1->State->TurnCount, 13);
            EXPECT_EQ(game->Player1->StateVersion, 13u);
            EXPECT_EQ(game->Player2->State->TurnCount, 13) << "the house bot's turns";
            EXPECT_TRUE(game->Status == Duvevoze::Common::GameStatus::Won ||
                        game->Status == Duvevoze::Common::GameStatus::Tied);
        }
    };
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.Failure, "");
        EXPECT_EQ(outcome.Turns, 13);
        EXPECT_EQ(outcome.RetryRefusal, 6004) << "a retried turn is refused, not stored again";
    }
    // Each player: a sign-up, a game, 13 turns and a retry, each answered.
    EXPECT_EQ(dev->server.RequestCount(), static_cast<std::size_t>(Players * 16));
    check("as served");
    dev.reset();
    dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
    check("as kept");
}

}  // namespace
