// Games, players, summaries and replies: the computed flags, the summary built
// from a game, and the texts.

#include <gtest/gtest.h>

#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/TurnRecords.h"

namespace {

using namespace RecordModel;
using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::PhantomUserType;

// One row in the table is a phantom: a Facebook type with id "123". An empty id, a missing id and
// a missing type each turn the flag off. Every row is checked on the game and again on a summary
// built from it, so a change to the rule in one record has to be made in the other too.
TEST(GameDto, IsPhantomNeedsBothTypeAndNonEmptyId) {
    struct Case {
        std::optional<PhantomUserType> type;
        Text id;
        bool phantom;
    } cases[] = {
        {PhantomUserType::Facebook, "123", true},
        {PhantomUserType::SMS, "", false},
        {PhantomUserType::Email, std::nullopt, false},
        {std::nullopt, "123", false},
    };
    for (const auto& c : cases) {
        GameDto game;
        game.PhantomUserType = c.type;
        game.PhantomUserId = c.id;
        EXPECT_EQ(game.IsPhantom(), c.phantom) << c.id.value_or("<none>");
        GameInfoDto summary(&game);
        EXPECT_EQ(summary.IsPhantom(), c.phantom);
    }
}

// A gift with its default fields is enough, because the gifting tests depend on whether a gift
// pointer is present and not on what the gift holds.
Ptr<GiftingGame::GiftRewardDto> PresentGift() { return Make<GiftingGame::GiftRewardDto>(); }

// Player 1 is to move and just player 2 has a gift, so the game answers no and its summary answers
// yes. Moving CurrentPlayerId to 2 turns the game's answer to yes with the gifts untouched. The
// two methods share a name but not a rule, so one cannot replace the other.
TEST(GameDto, GiftingLooksAtTheCurrentPlayerWhileTheSummaryLooksAtEither) {
    GameDto game;
    game.Player1 = Make<PlayerDto>();
    game.Player1->UserId = 1;
    game.Player2 = Make<PlayerDto>();
    game.Player2->UserId = 2;
    game.CurrentPlayerId = 1;
    game.Player2Gift = PresentGift();
    EXPECT_FALSE(game.IsGiftingGame());  // only the waiting player's gift is present
    EXPECT_TRUE(GameInfoDto(&game).IsGiftingGame());
    game.CurrentPlayerId = 2;
    EXPECT_TRUE(game.IsGiftingGame());
}

// Player1 is null while CurrentPlayerId is set, so the current player cannot be worked out. The
// method has to report that as a RecordConversionError instead of following the null pointer. The
// cast to void drops the unused result.
TEST(GameDto, GiftingOfAReplyWithoutFirstPlayerFailsWithAnErrorNotACrash) {
    GameDto game;
    game.CurrentPlayerId = 1;
    EXPECT_THROW((void)game.IsGiftingGame(), RecordConversionError);
}

// A new game holds no key, while "" is a value of length zero. The flag asks whether the key is
// present, not whether it has characters, which differs from the phantom id, where an empty text
// counts as no id.
TEST(GameDto, TreeClimbCountsAPresentEmptyKey) {
    GameDto game;
    EXPECT_FALSE(game.IsTreeClimb());
    game.TreeClimbKey = "";
    EXPECT_TRUE(game.IsTreeClimb());
    EXPECT_TRUE(GameInfoDto(&game).IsTreeClimb());
}

// CategoryOrdinal counts from zero, so Sixes gives 5. The roll takes over the pointers to the dice
// and the buff list, so writing 6 into cell 4 through the scored turn also changes what the roll
// shows. Code that needs independent dice must copy them first.
TEST(LastRollDto, BuiltFromAScoredTurnSharesItsDiceAndBuffs) {
    RollCategoryWithPoints scored(RollCategory::Sixes, 24);
    scored.SetVaro(MakeArray<int32_t>({6, 6, 6, 6, 1}));
    scored.SetActiveBuffIds(MakeList<std::string>({"buff"}));
    LastRollDto last(&scored);
    EXPECT_EQ(last.Category, RollCategory::Sixes);
    EXPECT_EQ(last.CategoryOrdinal(), 5);
    EXPECT_EQ(last.Points, 24);
    EXPECT_EQ(last.Varo, scored.Varo());
    EXPECT_EQ(last.ActiveBuffIds, scored.ActiveBuffIds());
    (*scored.Varo())[4] = 6;
    EXPECT_EQ((*last.Varo)[4], 6);  // the same array
    // A try block is used instead of EXPECT_THROW because the name carried by the exception is
    // checked as well. FAIL() is reached when the constructor accepts null.
    try {
        LastRollDto none(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
}

// Gives the summary test a game whose values mostly differ from the defaults, so a field that is
// not copied shows up as a mismatch. It also fills fields the summary leaves alone, such as
// Version 42, because that is how the test can tell skipped from empty. Player2 stays null on
// purpose of the last check there.
Ptr<GameDto> MakeGame() {
    auto game = Make<GameDto>();
    game->GameId = "g-1";
    game->CreatedDate = DateTime(2024, 5, 1);
    game->GameOverDate = DateTime(2024, 5, 3);
    game->TournamentId = "t-9";
    game->TournamentEntryCommodityKey = "Coins";
    game->Version = 42;
    game->StartContext = Duvevoze::Common::StartContext::Friend;
    game->Status = GameStatus::Won;
    game->LastMove = "scored 25";
    game->LastMoveDate = DateTime(2024, 5, 2);
    // An empty roll will do, since the summary test compares the pointer and not the contents.
    game->LastRoll = Make<LastRollDto>();
    game->SitAndGoTierId = 3;
    game->SitAndGoRoomId = "room";
    game->TurnTimeLimitMinutes = 60;
    game->TimeLimitLastTurnDate = DateTime(2024, 5, 2, 12);
    game->Expiration = DateTime(2024, 6, 1);
    game->WinningPlayerId = 10;
    game->ResigningPlayerId = 11;
    game->PhantomUserType = PhantomUserType::Email;
    game->PhantomUserId = "a@b";
    game->TreeClimbKey = "tc";
    game->Outcome = GameOutcome::Won;
    game->IsRandom = true;
    game->IsRanked = true;
    game->Player1 = Make<PlayerDto>();
    game->Player1->UserId = 10;
    game->Player1->Name = "ann";
    game->Player1->DisplayName = "Ann";
    game->Player1->Score = 200;
    game->Player1->Level = 7;
    game->Player1->PictureUrlSmall = "s";
    game->Player1->PictureUrlMedium = "m";
    game->Player1->PictureUrlLarge = "l";
    game->Player1->LastRoll = Make<LastRollDto>();
    game->Player1->EquippedVanityItems = Make<Duvevoze::Common::EquippedVanityItems>();
    game->Player1->UserPicture = Make<Duvevoze::Common::UserPicture>();
    game->Player1->RolledDice = MakeArray<int32_t>({1, 2, 3});
    return game;
}

// The summary reads the game through a raw pointer, so ownership of the game stays with the local
// variable. Plain values are compared by content, while the rolls, vanity items and pictures are
// compared as pointers and must be the very same objects.
TEST(GameInfoDto, BuiltFromAGameCopiesTheSummaryFieldsAndSharesNestedRecords) {
    const auto game = MakeGame();
    const GameInfoDto summary(game.get());
    EXPECT_EQ(summary.GameId, "g-1");
    EXPECT_EQ(summary.LastMove, "scored 25");
    EXPECT_EQ(summary.LastMoveDate, game->LastMoveDate);
    EXPECT_EQ(summary.GameOverDate, game->GameOverDate);
    EXPECT_EQ(summary.Expiration, game->Expiration);
    EXPECT_EQ(summary.Status, GameStatus::Won);
    EXPECT_EQ(summary.WinningPlayerId, 10);
    EXPECT_EQ(summary.ResigningPlayerId, 11);
    EXPECT_EQ(summary.SitAndGoTierId, 3);
    EXPECT_EQ(summary.SitAndGoRoomId, "room");
    EXPECT_EQ(summary.TurnTimeLimitMinutes, 60);
    EXPECT_EQ(summary.TimeLimitLastTurnDate, game->TimeLimitLastTurnDate);
    EXPECT_EQ(summary.PhantomUserType, PhantomUserType::Email);
    EXPECT_EQ(summary.PhantomUserId, "a@b");
    EXPECT_EQ(summary.TreeClimbKey, "tc");
    EXPECT_EQ(summary.Outcome, GameOutcome::Won);
    EXPECT_TRUE(summary.IsRandom);
    EXPECT_TRUE(summary.IsRanked);
    EXPECT_EQ(summary.LastRoll, game->LastRoll);  // shared, not copied

    // Left for the games list to fill.
    EXPECT_EQ(summary.CreatedDate, DateTime::MinValue());
    // The game holds "t-9", 42 and Friend here, so the empty values show that the constructor
    // passes these fields over. Code that needs them must set them after building the summary.
    EXPECT_EQ(summary.TournamentId, std::nullopt);
    EXPECT_EQ(summary.Version, 0u);
    EXPECT_EQ(summary.StartContext, Duvevoze::Common::StartContext{});
    EXPECT_FALSE(summary.IsYourTurn);
    EXPECT_EQ(summary.OpponentName, std::nullopt);

    // ASSERT ends the test here if the player is missing, since the lines below dereference it.
    ASSERT_TRUE(summary.Player1);
    EXPECT_EQ(summary.Player1->UserId, 10);
    EXPECT_EQ(summary.Player1->Name, "ann");
    EXPECT_EQ(summary.Player1->DisplayName, "Ann");
    EXPECT_EQ(summary.Player1->Score, 200);
    EXPECT_EQ(summary.Player1->Level, 7);
    EXPECT_EQ(summary.Player1->PictureUrlLarge, "l");
    EXPECT_EQ(summary.Player1->LastRoll, game->Player1->LastRoll);
    EXPECT_EQ(summary.Player1->EquippedVanityItems, game->Player1->EquippedVanityItems);
    EXPECT_EQ(summary.Player1->UserPicture, game->Player1->UserPicture);
    EXPECT_EQ(summary.Player1->Skin, std::nullopt);
    EXPECT_EQ(summary.Player1->TurnCount, 0);
    EXPECT_EQ(summary.Player2, nullptr);  // the game has no second player
}

TEST(GameInfoDto, NeedsAGameAndAPlayer) {
    try {
        GameInfoDto summary(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "game");
    }
    // A player summary refuses null, yet a game without a second player still gives a summary with
    // a null Player2. The game summary therefore has to test for a missing player before it builds
    // that player's summary.
    EXPECT_THROW(PlayerInfoDto(nullptr), ArgumentNullException);
}

// Of the values tested, 1, 3 and 8 mean the game is still open. The rest count as over, including
// 0 and the far-off 77, so an unfamiliar number reads as a finished game and not as a running one.
TEST(GameInfoDto, IsGameOverByStatus) {
    const std::pair<int, bool> cases[] = {
        {0, true},  // no member
        {1, false}, // Requested
        {2, true},  // Rejected
        {3, false}, // Playing
        {4, true},  {5, true}, {6, true}, {7, true},
        {8, false}, // Searching
        {9, true},  // Finalizing
        {77, true},
    };
    for (const auto& [status, over] : cases) {
        GameInfoDto summary;
        summary.Status = static_cast<GameStatus>(status);
        EXPECT_EQ(summary.IsGameOver(), over) << status;
    }
}

// Status 0 has no member name and prints as its number, while Playing prints by name. Missing
// texts and a missing roll print as nothing after the equals sign, and a present roll prints its
// dotted type name instead of its fields.
TEST(GameInfoDto, TextNamesStatusOpponentTurnMoveAndLastRollType) {
    GameInfoDto summary;
    EXPECT_EQ(summary.ToString(),
              "[GameInfoDto Status=0 OpponentName= IsYourTurn=False LastMove= LastRoll=]");
    summary.Status = GameStatus::Playing;
    summary.OpponentName = "bob";
    summary.IsYourTurn = true;
    summary.LastMove = "Bob scored 30";
    summary.LastRoll = Make<LastRollDto>();
    EXPECT_EQ(summary.ToString(),
              "[GameInfoDto Status=Playing OpponentName=bob IsYourTurn=True LastMove=Bob scored 30 "
              "LastRoll=Duvevoze.Zidavo.Common.LastRollDto]");
}

// If both responses shared one default list, the two games pushed into the first would also appear
// in the second. The text counts entries, giving 2 after the pushes, and a list set to null counts
// as 0, just like an empty one.
TEST(GameListResponse, EachResponseHasItsOwnListsAndCountsThem) {
    GameListResponse a, b;
    EXPECT_EQ(a.ToString(), "[GamesListResponse ShowGames=0 HideGames=0]");
    ASSERT_TRUE(a.ShowGames && a.HideGames);
    EXPECT_NE(a.ShowGames, b.ShowGames);
    a.ShowGames->push_back(Make<GameInfoDto>());
    a.ShowGames->push_back(Make<GameInfoDto>());
    a.HideGames = nullptr;
    EXPECT_EQ(a.ToString(), "[GamesListResponse ShowGames=2 HideGames=0]");
    EXPECT_TRUE(b.ShowGames->empty());
}

}  // namespace

namespace {

using Duvevoze::Zidavo::Common::MessageConversationRequest;

// Parameters that hold no value are left out, not sent as empty text. Three set fields give three
// pairs, and adding AfterId and ClearUnreadCount later gives five, with the new ones at positions
// 3 and 4.
TEST(MessageConversationRequest, SendsOnlyThePropertiesThatHoldAValue) {
    MessageConversationRequest fetch;
    fetch.GameId = "g";
    fetch.SenderUserId = 1;
    fetch.RecipientUserId = 2;
    using Params = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(fetch.ToQueryParameters(), (Params{{"GameId", "g"}, {"SenderUserId", "1"}, {"RecipientUserId", "2"}}));

    // The day has no leading zero but the time parts do, so 4 January at 5:06:07 becomes "Jan 4
    // 2024 05:06:07". It is the last pair because no later field is set yet.
    fetch.BeforeDate = DateTime(2024, 1, 4, 5, 6, 7);
    EXPECT_EQ(fetch.ToQueryParameters().back(), (std::pair<std::string, std::string>{"BeforeDate", "Thu Jan 4 2024 05:06:07"}));
    fetch.BeforeDate.reset();
    // This id is above 2147483647, the 32-bit limit, so narrowing it anywhere on the way would
    // change the text that is sent.
    fetch.AfterId = 9000000000LL;
    // False is still a value. Presence decides what is sent, so this goes out as "False" and is
    // not dropped like an unset field.
    fetch.ClearUnreadCount = false;
    const auto params = fetch.ToQueryParameters();
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params[3], (std::pair<std::string, std::string>{"AfterId", "9000000000"}));
    EXPECT_EQ(params[4], (std::pair<std::string, std::string>{"ClearUnreadCount", "False"}));
}

}  // namespace
