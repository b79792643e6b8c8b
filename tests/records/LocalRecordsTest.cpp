// The client's local records and the conversions of user records to players.

#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/local/LocalRecords.h"
#include "records/local/PlayerLevelSource.h"
#include "records/competition/WageringRecords.h"
#include "records/social/SuggestedUserRecords.h"

namespace {

using namespace RecordModel;
using namespace Zidavo::Client::LocalDtos;
using Duvevoze::Common::CommonServiceFactory;

// The boards and last rolls must exist from the start and be separate objects for the two players;
// with a shared one, a move by one player would show up on the other's side. The id is the text
// "-1", not a number.
TEST(LocalGameData, StartsAsANewLocalGame) {
    LocalGameData game;
    EXPECT_EQ(game.gameIdString, "-1");
    ASSERT_TRUE(game.player1Gameboard && game.player2Gameboard);
    EXPECT_TRUE(game.player1Gameboard->empty());
    EXPECT_NE(game.player1Gameboard, game.player2Gameboard);
    ASSERT_TRUE(game.player1LastRoll && game.player2LastRoll);
    EXPECT_NE(game.player1LastRoll, game.player2LastRoll);
    EXPECT_EQ(game.lastMove, "");
    EXPECT_EQ(game.player1Score + game.player2Score, 0);
    EXPECT_FALSE(game.isGameOver || game.wasForfiet || game.player1Forfiet);
}

// Fifteen cells go in and thirteen are kept, so the last one holds 12. The cells are copied, which
// is why writing 99 into the caller's array leaves the stored 0 alone.
TEST(LocalGameData, BoardsKeepACopyOfTheirFirstThirteenCells) {
    LocalGameData game;
    auto board = MakeArray<int32_t>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    game.SetPlayer1Gameboard(board);
    ASSERT_EQ(game.player1Gameboard->size(), 13u);
    EXPECT_EQ(game.player1Gameboard->back(), 12);
    (*board)[0] = 99;
    EXPECT_EQ((*game.player1Gameboard)[0], 0);

    // Exactly thirteen cells are accepted, and cells of -1 count toward the length like other
    // values.
    game.SetPlayer2Gameboard(MakeArray<int32_t>(std::initializer_list<int32_t>(
        {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})));
    EXPECT_EQ(game.player2Gameboard->size(), 13u);

    // Three cells cannot fill a board, and a null array is a separate error. Both must be detected
    // before the stored board is replaced, or a refused call would lose the board that was there.
    EXPECT_THROW(game.SetPlayer1Gameboard(MakeArray<int32_t>({1, 2, 3})), std::out_of_range);
    EXPECT_THROW(game.SetPlayer1Gameboard(nullptr), ArgumentNullException);
    EXPECT_EQ(game.player1Gameboard->back(), 12);  // unchanged by the refused ones
}

// Unlike the boards of LocalGameData, the held dice are kept by pointer, so later writes by the
// caller are visible here. A null array is accepted too, and a default record has null held dice
// and no game id.
TEST(GameRollData, KeepsTheArraysItIsGiven) {
    auto held = MakeArray<int32_t>({0, 3, 0, 0, 5});
    GameRollData data("g", 1, true, nullptr, held, MakeArray<int32_t>(), MakeArray<bool>(), 4);
    EXPECT_EQ(data.heldDice, held);
    EXPECT_EQ(data.numDieUsed, 4);
    GameRollData empty;
    EXPECT_EQ(empty.heldDice, nullptr);
    EXPECT_EQ(empty.gameId, std::nullopt);
}

// The exact type held by each std::any decides where it goes, with no conversion. The int32_t, the
// string and the float are filed; the double 2.0, the int64_t 7, the bool and the empty value are
// dropped, although some would fit another type. Seven entries go in and three come out.
TEST(UserAttributes, FilesValuesByTypeAndDropsTheRest) {
    UserAttributes::AnyMap source;
    source["int"] = int32_t{5};
    source["text"] = std::string("hi");
    source["float"] = 1.5f;
    source["double"] = 2.0;
    source["none"] = std::any();
    source["long"] = int64_t{7};
    source["flag"] = true;
    UserAttributes attributes(&source);
    ASSERT_TRUE(attributes.IntAttributes && attributes.StringAttributes && attributes.FloatAttributes);
    EXPECT_EQ(*attributes.IntAttributes, (MapOf<std::string, int32_t>{{"int", 5}}));
    EXPECT_EQ(*attributes.StringAttributes, (MapOf<std::string, std::string>{{"text", "hi"}}));
    EXPECT_EQ(*attributes.FloatAttributes, (MapOf<std::string, float>{{"float", 1.5f}}));
    EXPECT_EQ(attributes.Attributes().size(), 3u);
}

TEST(UserAttributes, MergeLetsFloatsWinAndStartsEmpty) {
    EXPECT_TRUE(UserAttributes().Attributes().empty());
    UserAttributes fromNone(nullptr);
    EXPECT_EQ(fromNone.IntAttributes, nullptr);
    EXPECT_TRUE(fromNone.Attributes().empty());

    UserAttributes both;
    both.IntAttributes = MakeMap<std::string, int32_t>({{"k", 1}});
    both.FloatAttributes = MakeMap<std::string, float>({{"k", 2.5f}});
    const auto merged = both.Attributes();
    ASSERT_EQ(merged.size(), 1u);
    // any_cast throws if the entry holds another type, so this checks that the merged value is
    // stored as a float as well as its amount.
    EXPECT_EQ(std::any_cast<float>(merged.at("k")), 2.5f);
}

// Giving a count does not stamp a fetch time. The date stays at the minimum until something else
// sets it.
TEST(XP, KeepsTheMinimumFetchDate) {
    XP xp(120);
    EXPECT_EQ(xp.XpCount, 120);
    EXPECT_EQ(xp.LastFetched, DateTime::MinValue());
}

// The player's level comes from StarLevel, so 12 is used and the 99 in Level is ignored. A user
// without a picture record gives a player without picture addresses, while a null user is refused.
TEST(PlayerConversions, UserInfoTakesStarLevelAndPictures) {
    Duvevoze::Common::UserInfo user;
    user.UserId = 3;
    user.Name = "n";
    user.StarLevel = 12;
    user.Level = 99;
    auto player = DataTransferObjectShims::UserInfoToPlayerDto(&user);
    EXPECT_EQ(player->UserId, 3);
    EXPECT_EQ(player->Level, 12);
    EXPECT_FALSE(player->PictureUrlSmall || player->PictureUrlMedium || player->PictureUrlLarge);
    user.UserPicture = Make<Duvevoze::Common::UserPicture>();
    user.UserPicture->Large = "L";
    EXPECT_EQ(DataTransferObjectShims::UserInfoToPlayerDto(&user)->PictureUrlLarge, "L");
    EXPECT_THROW(DataTransferObjectShims::UserInfoToPlayerDto(nullptr), ArgumentNullException);
}

// The conversion joins two sources. The id, names and pictures come from the summary's opponent
// fields, while the level and vanity items come from the player summary with the opponent's id:
// Player2 with id 2 and level 9, not Player1 with level 4. The large picture takes the medium one,
// "m".
TEST(PlayerConversions, OpponentComesFromTheSummaryAndItsPlayerSummary) {
    using Duvevoze::Zidavo::Common::GameInfoDto;
    using Duvevoze::Zidavo::Common::PlayerInfoDto;
    GameInfoDto summary;
    summary.OpponentUserId = 2;
    summary.OpponentName = "opp";
    summary.OpponentDisplayName = "Opp";
    summary.OpponentPictureUrlSmall = "s";
    summary.OpponentPictureUrlMedium = "m";
    summary.Player1 = Make<PlayerInfoDto>();
    summary.Player1->UserId = 1;
    summary.Player1->Level = 4;
    summary.Player2 = Make<PlayerInfoDto>();
    summary.Player2->UserId = 2;
    summary.Player2->Level = 9;
    summary.Player2->EquippedVanityItems = Make<Duvevoze::Common::EquippedVanityItems>();
    auto player = DataTransferObjectShims::GameInfoOpponentToPlayerDto(&summary);
    EXPECT_EQ(player->UserId, 2);
    EXPECT_EQ(player->Name, "opp");
    EXPECT_EQ(player->DisplayName, "Opp");
    EXPECT_EQ(player->Level, 9);
    EXPECT_EQ(player->EquippedVanityItems, summary.Player2->EquippedVanityItems);
    EXPECT_EQ(player->PictureUrlLarge, "m");

    // A summary without the player summaries it needs fails this conversion alone.
    summary.Player2 = nullptr;
    // Player1 is still present but has id 1, so nothing here describes opponent 2. The conversion
    // must raise an error it can be caught by, and not hand back a player with someone else's
    // level.
    EXPECT_THROW(DataTransferObjectShims::GameInfoOpponentToPlayerDto(&summary), RecordConversionError);
    summary.Player1 = nullptr;
    EXPECT_THROW(DataTransferObjectShims::GameInfoOpponentToPlayerDto(&summary), RecordConversionError);
}

// The level 17 differs from the fallback of 1, so the result shows which of the two was used.
struct FixedLevel : IPlayerLevelSource {
    int32_t Level() const override { return 17; }
};

// The factory is reached through static calls, so a registration outlasts the test that made it.
// Unregistering first removes a source left by earlier code, and without one the level falls back
// to 1.
TEST(PlayerConversions, DeviceUserLevelComesFromTheLevelSourceElseOne) {
    Duvevoze::Common::UserDto device;
    device.Id = 5;
    device.Name = "me";
    CommonServiceFactory::Unregister<IPlayerLevelSource>();
    auto player = DataTransferObjectShims::DeviceUserInfoToPlayerDto(&device);
    EXPECT_EQ(player->Level, 1);
    EXPECT_EQ(player->EquippedVanityItems, nullptr);
    EXPECT_EQ(player->UserId, 5);

    CommonServiceFactory::Register<IPlayerLevelSource>(std::make_shared<FixedLevel>());
    EXPECT_EQ(DataTransferObjectShims::DeviceUserInfoToPlayerDto(&device)->Level, 17);
    // Takes the source out again so that later tests do not read level 17. A failed EXPECT lets
    // the test continue, so this line is still reached after one.
    CommonServiceFactory::Unregister<IPlayerLevelSource>();
}

// As with UserInfo, the level is read from StarLevel, here 3.
TEST(PlayerConversions, SuggestedUserTakesItsLargePicture) {
    Duvevoze::Zidavo::Common::SuggestedUser suggested;
    suggested.Id = 8;
    suggested.PictureLarge = "big";
    suggested.StarLevel = 3;
    auto player = DataTransferObjectShims::SuggestedUserToPlayerDto(&suggested);
    EXPECT_EQ(player->PictureUrlLarge, "big");
    EXPECT_EQ(player->Level, 3);
    EXPECT_EQ(player->UserId, 8);
}

// A buddy's level comes from Level, not from a star level. The vanity items are passed on as the
// same object, so changing them through the player also changes the buddy's.
TEST(PlayerConversions, WageringBuddyKeepsItsLevelAndItems) {
    Duvevoze::Zidavo::Common::PvPWageringBuddy buddy;
    buddy.Id = 4;
    buddy.Name = "w";
    buddy.PictureUrlLarge = "L";
    buddy.Level = 6;
    buddy.EquippedVanityItems = Make<Duvevoze::Common::EquippedVanityItems>();
    auto player = DataTransferObjectShims::PvpWageringBuddyToPlayerDto(&buddy);
    EXPECT_EQ(player->UserId, 4);
    EXPECT_EQ(player->Name, "w");
    EXPECT_EQ(player->PictureUrlLarge, "L");
    EXPECT_EQ(player->Level, 6);
    EXPECT_EQ(player->EquippedVanityItems, buddy.EquippedVanityItems);
    EXPECT_THROW(DataTransferObjectShims::PvpWageringBuddyToPlayerDto(nullptr), ArgumentNullException);
}

}  // namespace
