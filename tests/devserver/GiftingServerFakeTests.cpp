// The developer server's gifting game: the creation against the chosen buddy
// or, with none sent, another account by chance, each player's gift on the
// record (the gifter's box, the recipient's dice), the candidates by games
// played together, and both gifts in the report of the turn that ends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace GiftingServerFakeTests {

using namespace Dice::Testing;
namespace Zidavo = Duvevoze::Zidavo::Common;

// Records what the games fake reports outwards, so that a test can check it after the requests.
// The vectors run on across all games of the test and nothing clears them, so the counts below are
// totals. The server and accounts are declared before the games fake because it is built from
// references to both.
struct GiftingDevServer {
    LoopbackGameServer server;
    AccountServerFake accounts;
    GameServerFake games{server, accounts};
    std::vector<GameServerFake::TurnReport::Gift> gifts;
    std::vector<std::pair<int, std::string>> pushes;

    // The hook and the sink both capture this struct's address, so it must stay where it was
    // built. The hook copies the gifts of each turn report; an empty list means that no turn so
    // far has reported one.
    GiftingDevServer() {
        games.AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
            gifts.insert(gifts.end(), report.Gifts.begin(), report.Gifts.end());
        });
        games.SetPushSink([this](int userId, Zidavo::PushMessageType type, const std::string& gameId) {
            // Other kinds of push are dropped, so the size of the list counts gift challenges
            // alone.
            if (type == Zidavo::PushMessageType::GiftGameChallengeForRecipient) pushes.emplace_back(userId, gameId);
        });
    }
    // The destructor's body runs before the members go. Without the stop, the recording vectors
    // and then the games fake would be destroyed while the server could still be answering a
    // request that uses them.
    ~GiftingDevServer() { server.Stop(); }
};

// Gives the created game, or null when the reply holds no data, with the error code in the
// optional out parameter. An empty opponent asks for a random pick, while any number, -1 included,
// is taken as a choice.
std::shared_ptr<Zidavo::GameDto> CreateGift(ScriptedTurnPlayer& gifter, std::optional<int32_t> opponent, int* error = nullptr) {
    auto body = std::make_shared<Zidavo::DiceCreateGiftingGameRequest>();
    body->CommodityKey = std::string("Rainbow.VanityDice");
    body->OpponentUserId = opponent;
    const auto reply = DataOf<Zidavo::GameGetResponse>(gifter.Send("POST", "games/gifting-game", Encode(body), true), error);
    return reply ? reply->Game : nullptr;
}

TEST(GiftingServerFake, TheGiftingGameCarriesBothGiftsAndEndsWithBothInTheReport) {
    GiftingDevServer dev;
    ScriptedTurnPlayer gifter(dev.server.Port());
    ScriptedTurnPlayer recipient(dev.server.Port());
    gifter.SignUp();
    const int recipientId = recipient.SignUp();

    // The refused creation leaves no trace: the pushes and the games played together both come to
    // 2 further down, one for each creation that succeeded.
    int error = 0;
    EXPECT_FALSE(CreateGift(gifter, -1, &error)) << "no buddy chosen: nobody to play";
    EXPECT_EQ(error, 5101);

    // The pick is certain only because two accounts exist and the gifter is not matched with
    // themselves. A third sign-up before this line would make the result depend on chance.
    const auto lucky = CreateGift(gifter, std::nullopt);
    ASSERT_TRUE(lucky && lucky->Player2);
    EXPECT_EQ(lucky->Player2->UserId, recipientId) << "the only other account is the random pick";

    const auto game = CreateGift(gifter, recipientId);
    ASSERT_TRUE(game && game->Player1Gift && game->Player2Gift);
    EXPECT_EQ(game->Player2Gift->CommodityKey, "Rainbow.VanityDice");
    ASSERT_TRUE(game->Player1Gift->PrizeBox && game->Player1Gift->PrizeBox->Contents);
    // The order of the contents matters here and again in the turn report, where the box is
    // reported as one entry for each of its contents.
    ASSERT_EQ(game->Player1Gift->PrizeBox->Contents->size(), 2u);
    EXPECT_EQ((*game->Player1Gift->PrizeBox->Contents)[0]->CommodityKey, "XP");
    EXPECT_EQ((*game->Player1Gift->PrizeBox->Contents)[0]->Quantity, 250);
    EXPECT_EQ((*game->Player1Gift->PrizeBox->Contents)[1]->CommodityKey, "BonusRoll");
    EXPECT_EQ((*game->Player1Gift->PrizeBox->Contents)[1]->Quantity, 3);
    ASSERT_EQ(dev.pushes.size(), 2u) << "the recipient is told of each game";
    EXPECT_EQ(dev.pushes.back(), (std::pair<int, std::string>{recipientId, game->GameId.value_or("")}));

    // The candidates: the accounts the gifter has games with, and how many.
    const auto candidates = DataOf<Zidavo::GiftingGame::SuggestedGiftingGameUsersResponse>(
        gifter.Send("GET", "suggested-users/gifting-game/Rainbow.VanityDice", {}, false));
    ASSERT_TRUE(candidates && candidates->SuggestedUsers);
    ASSERT_EQ(candidates->SuggestedUsers->size(), 1u);
    EXPECT_EQ((*candidates->SuggestedUsers)[0]->User->UserId, recipientId);
    // The random game and the chosen one both count, though no turn has been played in either.
    EXPECT_EQ((*candidates->SuggestedUsers)[0]->GamesPlayed, 2);

    // Played to its end: the last turn's report holds both players' gifts.
    gifter.TakeGame(game);
    // Both players take the second game, so the random one stays unplayed and adds no gifts to the
    // report.
    recipient.TakeGame(game);
    // The gifter moves first in each of 13 rounds, 26 turns in all. The list must still be empty
    // after the gifter's thirteenth turn, because only the recipient's reply to it ends the game.
    for (int turn = 0; turn < 13; ++turn) {
        gifter.PlayTurn();
        EXPECT_TRUE(dev.gifts.empty());
        recipient.PlayTurn();
    }
    ASSERT_TRUE(recipient.GameOver());
    // Two gifts make three entries: the gifter's box gives XP and BonusRoll, then the recipient's
    // dice follow.
    ASSERT_EQ(dev.gifts.size(), 3u);
    EXPECT_EQ(dev.gifts[0].UserId, gifter.UserId());
    EXPECT_EQ(dev.gifts[0].CommodityKey, "XP");
    EXPECT_EQ(dev.gifts[1].CommodityKey, "BonusRoll");
    EXPECT_EQ(dev.gifts[2].UserId, recipientId);
    EXPECT_EQ(dev.gifts[2].CommodityKey, "Rainbow.VanityDice");
    EXPECT_EQ(dev.gifts[2].Quantity, 1);
}

// "/games/autoplay" plays a game not yet played to its end at once: each
// total within its range (as near the middle as the categories allow), both
// gifts reported; a game already played out, or one not the player's, is
// refused.
TEST(GiftingServerFake, AutoplayEndsAnUnplayedGameWithEachTotalInItsRange) {
    GiftingDevServer dev;
    ScriptedTurnPlayer gifter(dev.server.Port());
    ScriptedTurnPlayer recipient(dev.server.Port());
    ScriptedTurnPlayer stranger(dev.server.Port());
    gifter.SignUp();
    const int recipientId = recipient.SignUp();
    stranger.SignUp();
    const auto game = CreateGift(gifter, recipientId);
    ASSERT_TRUE(game && game->GameId);
    // Sends the same game and ranges for whichever player asks, so the three calls below differ
    // only in the asker and in whether the game has been played.
    const auto autoplay = [&](ScriptedTurnPlayer& player, int* error) {
        auto body = std::make_shared<Zidavo::AutoplayRequest>();
        body->GameId = game->GameId;
        // The ranges do not overlap: the asker's lowest total, 100, beats the opponent's highest,
        // 60. This fixes the winner whatever totals are reached.
        body->MinScore = 100;
        body->MaxScore = 200;
        body->OpponentMinScore = 40;
        body->OpponentMaxScore = 60;
        const auto reply = DataOf<Zidavo::GameGetResponse>(player.Send("POST", "/games/autoplay", Encode(body), false), error);
        return reply ? reply->Game : nullptr;
    };

    // The stranger asks while the game is still unplayed, so the refusal can only be about whose
    // game it is.
    int error = 0;
    EXPECT_FALSE(autoplay(stranger, &error));
    EXPECT_EQ(error, 5006) << "not the stranger's game";

    const auto played = autoplay(gifter, &error);
    ASSERT_TRUE(played && played->Player1 && played->Player2);
    EXPECT_EQ(played->Status, Duvevoze::Common::GameStatus::Won);
    EXPECT_EQ(played->WinningPlayerId, gifter.UserId());
    EXPECT_GE(played->Player1->Score, 100);
    EXPECT_LE(played->Player1->Score, 200);
    EXPECT_GE(played->Player2->Score, 40);
    EXPECT_LE(played->Player2->Score, 60);
    // The list is filled by the turn hook alone, so this also shows that autoplay ends the game
    // through a turn report.
    ASSERT_EQ(dev.gifts.size(), 3u) << "both gifts, as at a game's last turn";
    EXPECT_EQ(dev.gifts[2].CommodityKey, "Rainbow.VanityDice");

    // The gifter was accepted with this very request a moment ago; the game having been played is
    // the only difference, and it has its own code.
    EXPECT_FALSE(autoplay(gifter, &error));
    EXPECT_EQ(error, 52008) << "only before the first turn";
}

}  // namespace GiftingServerFakeTests
