/*
 * Checks how a server record becomes the data the board plays with: the game type, which seat is
 * the device player, that player's new or existing board, and the turn time limit. The records
 * come from the shared helpers and are often changed in place, so a later check in a test can rest
 * on values set earlier in it. Another test covers the category names, first as default texts and
 * then as the keys passed to the localizer.
 */
#include <gtest/gtest.h>

#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "records/competition/WageringRecords.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using namespace GameplayTest;
using Duvevoze::Common::GameMode;
using C = RollCategory;

TEST(GameData, GameTypeOfServerRecords)
{
    auto record = Record("g", GameMode::PvP, Player(1, {}), Player(2, {}));
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::PvP);
    record->IsRanked = true;
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::PvPRanked);
    // IsRanked stays true from here on, so these checks also show that the mode decides before the
    // ranked flag does.
    record->GameMode = GameMode::TreeClimb;
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::TreeClimb);
    record->GameMode = GameMode::SitAndGo;
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::FastPlay);
    record->GameMode = GameMode::Tournament;
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::Tournament);
    record->GameMode = GameMode::MasterShowdown;
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::Local);
}

TEST(GameData, DevicePlayerIsTheSignedInUser)
{
    SignedInUser user(2);
    auto p2 = Player(2, {});
    p2->State = nullptr;
    auto record = Record("g", GameMode::PvP, Player(1, {}), p2);
    DefaultGameData data(*record);
    EXPECT_EQ(data.DevicePlayer, record->Player2);
    EXPECT_EQ(data.OpponentPlayer, record->Player1);
    ASSERT_TRUE(p2->State);  // a device player without state gets an empty board
    // Thirteen cells, one per category, with -1 for a cell not yet scored.
    EXPECT_EQ(*p2->State->GameBoard, RecordModel::ArrayOf<int32_t>(13, -1));
    EXPECT_FALSE(data.TurnTimeLimitMinutes);
}

// An update keeps what the first record fixed: the game type, and the device
// seat when the signed-in user is in neither seat of the new record; a board
// the device player already has is kept as it is.
TEST(GameData, UpdatesKeepTheTypeTheSeatOfAStrangerAndAnExistingBoard)
{
    SignedInUser user(1);
    // The 0 in the second cell is a scored zero, unlike the -1 of an open cell, and has to survive
    // as such.
    auto record = Record("g", GameMode::PvP, Player(1, {}, {0, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7}), Player(2, {}));
    DefaultGameData data(*record);
    ASSERT_EQ(data.DevicePlayer, record->Player1);
    EXPECT_EQ(*record->Player1->State->GameBoard,
              (RecordModel::ArrayOf<int32_t>{0, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7}));

    // User 1 sits in neither seat here, and the mode alone would give FastPlay, so both kept
    // values are put to the test.
    auto later = Record("g", GameMode::SitAndGo, Player(5, {}), Player(6, {}));
    data.UpdateGameData(*later);
    EXPECT_EQ(data.GameType, GameType::PvP) << "the type is fixed at construction";
    EXPECT_EQ(data.Player1, later->Player1);
    EXPECT_EQ(data.DevicePlayer, record->Player1) << "neither seat matches: the device player stays";
    // The opponent stays with the device player: both come from the old record although Player1
    // already comes from the new one.
    EXPECT_EQ(data.OpponentPlayer, record->Player2);
}

TEST(GameData, LocalGameShowsTheSeatToMove)
{
    // The second seat has the id -1, and CurrentPlayerId picks the seat that is shown.
    auto record = Record("-1", GameMode::Unknown, Player(1, {}), Player(-1, {}));
    record->CurrentPlayerId = -1;
    PassAndPlayGameData data(record);
    EXPECT_EQ(data.GameType, GameType::Local);
    EXPECT_EQ(data.DevicePlayer, record->Player2);
    record->CurrentPlayerId = 1;
    data.UpdateGameData(record);
    EXPECT_EQ(data.DevicePlayer, record->Player1);
    EXPECT_EQ(data.GameDto, record);
}

TEST(RollCategoryNames, KeysDefaultsAndOutOfRange)
{
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedName(C::Vuzezuv), "Five of a Kind");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedLargeScreenName(C::Vuzezuv), "Five of a Kind");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedName(C::Ones), "Ones");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedSubtitle(C::Ones), "");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedTooltipScore(C::LargeStraight), "Score: 40 points");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedTooltipDescription(C::Chance), "Any combination of dice");
    // Categories run from 0 to 12, so 13 is the first value past the end; it has to give empty
    // texts.
    const auto outside = static_cast<C>(13);
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedName(outside), "");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedSubtitle(outside), "");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedTooltipScore(outside), "");

    // The keys the localization layer is asked for.
    KivoGUI::FrameworkTexts::SetLocalizer(
        [](std::string_view key, std::string_view, std::string_view) { return std::string(key); });
    // With the key echoed back, each result is the key itself. For this category the name key does
    // not follow the enumerator, while the tooltip key below does.
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedName(C::Vuzezuv), "FiveOfAKind");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedSubtitle(C::Chance), "ChanceSubtitle");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedLargeScreenName(C::SmallStraight), "SmallStraightTournament");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedTooltipScore(C::Ones), "ScoresreTipsScoreOnes");
    EXPECT_EQ(RollCategoryLocalizedNames::GetLocalizedTooltipDescription(C::Vuzezuv), "ScoreTipsDescriptionVuzezuv");
    // The localizer is shared by the whole process; left in place, it would hand keys to tests
    // that run later and expect texts.
    KivoGUI::FrameworkTexts::SetLocalizer(nullptr);
}

}  // namespace

namespace {

using namespace GameplayTest;

TEST(GameData, WageringGamesRunOnADayClockByDefault)
{
    SignedInUser user(1);
    auto record = Record("w", Duvevoze::Common::GameMode::PvP, Player(1, {}), Player(2, {}));
    // A tier on an unranked PvP record is what turns it into a wagering game.
    record->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    record->PvPWageringTier->TierKey = "gold";
    // No limit and a limit of 0 both become 1440 minutes, which is 24 hours; 720 is a real limit
    // and is kept.
    for (const auto& [limit, expected] : std::vector<std::pair<std::optional<int>, int>>{{std::nullopt, 1440}, {0, 1440}, {720, 720}}) {
        record->TurnTimeLimitMinutes = limit;
        DefaultGameData data(*record);
        EXPECT_EQ(data.GameType, GameType::PvPWagering);
        EXPECT_EQ(data.PvpWageringTier, "gold");
        EXPECT_EQ(data.TurnTimeLimitMinutes, expected);
    }
    // Ranked wins over wagering.
    record->IsRanked = true;
    EXPECT_EQ(GetGameDtoGameType(*record), GameType::PvPRanked);
}

}  // namespace
