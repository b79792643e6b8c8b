// The properties the screens' views bind by name are registered under those
// names: a property raised but never registered reaches no binding.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "competition/rivalries/PVPStatsViewModel.h"
#include "competition/rivalries/RivalCards.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "engine/Reflection.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "progress/stats/StatsHeaderCells.h"
#include "progress/stats/StatsLeaderboardCellViewModel.h"
#include "social/block/AddBlockedBuddyViewModel.h"
#include "social/block/BlockListViewModel.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/chat/ChatViewModel.h"
#include "social/suggested/RecommendedGames.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "vanity/AvatarViewModel.h"
#include "vanity/VanityOverlayViewModel.h"

namespace AppTests {
namespace {

TEST(BoundProperties, EachBoundNameIsRegisteredOnItsClass) {
    using namespace Zidavo::Client;
    const std::vector<std::pair<const Engine::TypeInfo*, std::vector<const char*>>> table = {
        {&VanityOverlayViewModel::StaticType(), {"OverlayData", "StartingFocusItem", "StartingFocusItemIndex"}},
        {&AvatarViewModel::StaticType(), {"AvatarData", "PlayerAvatar", "PlayerVanityFrame"}},
        {&RivalCarouselViewModel::StaticType(), {"RivalryList", "ShowRivalriesCarousel"}},
        {&RivalCardViewModel::StaticType(), {"OpponentAvatarData", "RivalryLevel"}},
        {&RivalriesManager::StaticType(), {"Rivalries"}},
        {&SequenceTrackAnimation::StaticType(), {"Rivalry", "TrackbarFillAmountIndex"}},
        {&PVPStatsViewModel::StaticType(), {"OpponentDto", "OpponentUserId", "OpponentNameWithDice"}},
        {&DailyGoalsModuleViewModel::StaticType(), {"DailyGoalsList", "CurrentlyActiveDailyGoalDescription"}},
        {&GoalsViewModel::StaticType(), {"ActiveTab"}},
        {&StatsLeaderboardCellViewModel::StaticType(), {"SubText", "RankText"}},
        {&StatsHeaderCellViewModel::StaticType(), {"CellType", "UserData", "HeaderText"}},
        {&ChatViewModel::StaticType(), {"Messages", "Timestamp", "Title", "UserMessage"}},
        {&SuggestedUserViewModel::StaticType(), {"SuggestedUser", "ProfilePicture", "UserVanityFrame"}},
        {&SuggestedUsersViewModel::StaticType(), {"RivalryStateTemplate", "PlayButton", "PassButton", "SuggestedUsers"}},
        {&SuggestedMatchViewModel::StaticType(), {"LevelImage", "BadgeTitleColor", "SuggestedMatch", "UserDisplayName"}},
        {&MatchOfDayViewModel::StaticType(), {"MatchOfTheDayUser", "HasTrait", "HasSecondTrait", "IsLoading"}},
        {&RecommendedGamesCardViewModel::StaticType(),
         {"UserVanityFrame", "UserVanityDice", "VanityDiceName", "VanityDiceTitleActive", "ScoreTitleActive", "LevelImage", "SuggestedUser"}},
        {&RecommendedGamesModuleViewModel::StaticType(), {"PlayButtonTransform", "PassButtonTransform"}},
        {&ChatContentViewModel::StaticType(), {"Message", "IsUser", "IsSystem", "IsOpponent"}},
        {&BlockedUserViewModel::StaticType(), {"UserName", "UserImage"}},
        {&BlockListViewModel::StaticType(), {"BlockedUsers"}},
        {&AddBlockedBuddyViewModel::StaticType(), {"BuddyName"}},
        {&UnblockUserDialogViewModel::StaticType(), {"Title", "BuddyName"}},
        {&SelectBuddyPVPWageringViewModel::StaticType(), {"SelectBuddyCellChallengeData", "TierTitle", "IsSearchingAndNoResults"}},
    };
    for (const auto& [type, names] : table)
        for (const char* name : names) EXPECT_NE(type->FindProperty(name), nullptr) << type->Name() << "." << name;
}

}  // namespace
}  // namespace AppTests
