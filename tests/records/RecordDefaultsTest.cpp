// Every record of the game, user and local families starts with the empty
// value of each field unless its declaration names a default: one table of
// named defaults, checked against every field of every listed record.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "records/game/GameRecordTypes.h"
#include "records/local/LocalRecordTypes.h"
#include "records/user/UserRecordTypes.h"
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

// The defaults that the records name; every other field must be empty.
const std::map<std::string, std::string>& NamedDefaults() {
    static const std::map<std::string, std::string> table = {
        {"DiceGameCreateRequest.AllowDuplicate", "true"},
        {"GameListResponse.ShowGames", "[]"},
        {"GameListResponse.HideGames", "[]"},
        {"TurnState.Rolls", "write-only"},  // the shared EmptyRolls, checked below
        {"MutateGameResponse.CompletedAchievements", "[]"},
        {"PlayTurnResponse.RewardsGranted", "[]"},
        {"PlayTurnResponse.TierRewardsGranted", "[]"},
        {"PlayTurnResponse.CompletedAchievements", "[]"},
        {"PlayTurnResponse.TowerRewardsGranted", "[]"},
        {"PvEMutateGameResponse.CompletedAchievements", "[]"},
        {"PvEPlayTurnResponse.CompletedAchievements", "[]"},
        {"AcceptAidResult.Rewards", "[]"},
        {"AcceptAidResults.Results", "[]"},
        {"UserInfo.Behaviors", "[]"},
        {"DiceUserInfo.Behaviors", "[]"},
        {"EquippedVanityItems.Items", "[]"},
        {"LocalGameData.gameIdString", "\"-1\""},
        {"LocalGameData.player1Gameboard", "[]"},
        {"LocalGameData.player2Gameboard", "[]"},
        {"LocalGameData.player1LastRoll", "new"},
        {"LocalGameData.player2LastRoll", "new"},
        {"LocalGameData.lastMove", "\"\""},
        {"StatsBarDto.BarHeader", "\"\""},
    };
    return table;
}

TEST(RecordDefaults, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check(NamedDefaults());
    check.All(Duvevoze::Zidavo::Common::GameRecordTypes{});
    check.All(Duvevoze::Common::UserRecordTypes{});
    check.All(Zidavo::Client::LocalDtos::LocalRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
    // The write-only Rolls of TurnState reads back through HeldRolls: the shared EmptyRolls.
    EXPECT_EQ(DescribeDefault(Duvevoze::Zidavo::Common::TurnState{}.HeldRolls()), "[]");
}

TEST(RecordDefaults, ListedRecordsHaveDistinctExactTypesAndDottedNames) {
    std::map<std::string, int> names;
    auto count = [&]<class... T>(TypeList<T...>) { (++names[TypeNameOf<T>()], ...); };
    count(Duvevoze::Zidavo::Common::GameRecordTypes{});
    count(Duvevoze::Common::UserRecordTypes{});
    count(Zidavo::Client::LocalDtos::LocalRecordTypes{});
    for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name << " listed twice";
    EXPECT_EQ(names.count("Duvevoze.Zidavo.Common.GameDto"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Zidavo.Common.Messaging.UnreadMessageSummaryDto"), 1u);
    EXPECT_EQ(names.count("Zidavo.Client.LocalDtos.LocalGameData"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Common.UserDto"), 1u);
}

TEST(RecordDefaults, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Zidavo::Common::GameEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::UserEnumTypes{});
    EXPECT_EQ(EnumEntries<Duvevoze::Common::StartContext>().size(), 86u);
    EXPECT_EQ(EnumEntries<Duvevoze::Zidavo::Common::PushMessageType>().size(), 20u);
}

}  // namespace
