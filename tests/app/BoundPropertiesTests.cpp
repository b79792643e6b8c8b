// The properties the screens' views bind by name are registered under those
// names: a property raised but never registered reaches no binding.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "competition/rivalries/PVPStatsViewModel.h"
#include "competition/rivalries/RivalCards.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "competition/wagering/PVPWageringConsequenceViewModel.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "competition/wagering/TierCardViewModel.h"
#include "engine/Reflection.h"
#include "events/community/CommunityEventViewModel.h"
#include "events/maze/MazeTileViewModel.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/OpponentRollViewModels.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "progress/stats/StatsHeaderCells.h"
#include "progress/stats/StatsLeaderboardCellViewModel.h"
#include "social/block/AddBlockedBuddyViewModel.h"
#include "social/block/BlockListViewModel.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/chat/ChatViewModel.h"
#include "social/facebook/FacebookPhotoSelect.h"
#include "social/suggested/RecommendedGames.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "vanity/AvatarViewModel.h"
#include "vanity/VanityOverlayViewModel.h"

namespace AppTests {
namespace {

// Only presence is checked here: FindProperty on the class's type info must give a non-null result
// for each name. Whether the property can be read or written, or what type it holds, is not looked
// at; the next test checks reading and writing, for its own table. No view model is built, since
// StaticType() is called on the class itself, so the test needs no world, scene or services. The
// names are plain strings, so renaming a property still compiles and shows up only when the lookup
// runs.
TEST(BoundProperties, EachBoundNameIsRegisteredOnItsClass) {
    using namespace Zidavo::Client;
    // Each row pairs one class's type info with the names looked up on that class, so a name
    // shared by two classes, such as UserVanityFrame, has to be listed under both. The rows keep
    // only the address of the type info and pointers to string literals, which last for the whole
    // program. A newly bound name is covered only once it is added to its class's row.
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
    // EXPECT rather than ASSERT lets the loops carry on past a missing name, so one run reports
    // every gap in the table. If RankText were not registered, SubText before it and the rows
    // after it would still be checked, and the message would give the class's name, a dot and
    // RankText.
    for (const auto& [type, names] : table)
        for (const char* name : names) EXPECT_NE(type->FindProperty(name), nullptr) << type->Name() << "." << name;
}

// The names the boards, the consequence screens, the community event screen,
// the maze tiles, the wagering consequence and the photo cells are bound by:
// each readable, and writable exactly where its screen writes it.
TEST(BoundProperties, TheScreensNamesAreRegisteredReadableAndWritableAsBound) {
    using namespace Zidavo::Client;
    // One row stands for one property rather than one class, because write access differs within a
    // class: on DevicePlayerDiceRollsViewModel, RollData is read-only while IsLuckyDiceBuffUp is
    // writable.
    struct Bound {
        const Engine::TypeInfo* type;
        const char* name;
        bool writable;
    };
    // The last column is an exact expectation, not a minimum: true demands a writable property,
    // and false demands one that refuses writing. Making a read-only property writable therefore
    // means changing its row too. Close names such as Tie and Tied, or IsLoadingImage and
    // IsLoading, are separate lookups, and finding one proves nothing about the other.
    const Bound table[] = {
        {&GameboardViewModel::StaticType(), "InvitableFriend", true},
        {&DevicePlayerDiceRollsViewModel::StaticType(), "RollData", false},
        {&DevicePlayerDiceRollsViewModel::StaticType(), "OutlineGradient", false},
        {&DevicePlayerDiceRollsViewModel::StaticType(), "IsLuckyDiceBuffUp", true},
        {&DiceGameboardSlotViewModel::StaticType(), "OutlineImage", true},
        {&OpponentDiceRollsViewModel::StaticType(), "RollData", false},
        {&OpponentDiceRollsViewModel::StaticType(), "AvatarInfo", true},
        {&PVPGameBoardViewModel::StaticType(), "DevicePlayerBadgeTitleColor", false},
        {&PVPGameBoardViewModel::StaticType(), "OpponentProfilePicture", true},
        {&PVPGameBoardViewModel::StaticType(), "UnreadMessageCount", true},
        {&PVPGameCompletedViewModel::StaticType(), "OpponentBadgeColor", false},
        {&PVPGameCompletedViewModel::StaticType(), "PlayerProfilePicture", true},
        {&PVPGameCompletedViewModel::StaticType(), "PlayerVanityFrame", true},
        {&PVPGameCompletedViewModel::StaticType(), "OpponentProfilePicture", true},
        {&PVPGameCompletedViewModel::StaticType(), "OpponentVanityFrame", true},
        {&PVPGameConsequenceViewModel::StaticType(), "DevicePlayerBadgeColor", false},
        {&PVPGameConsequenceViewModel::StaticType(), "RcGiftCompleteShowed", true},
        {&TutorialGameboardViewModel::StaticType(), "ForceHideRoll", true},
        {&TutorialGameboardViewModel::StaticType(), "HideFullButtons", true},
        {&TutorialGameboardViewModel::StaticType(), "DisableNext", true},
        {&TutorialGameboardViewModel::StaticType(), "SubmitTurnsDisabled", true},
        {&TutorialGameboardViewModel::StaticType(), "DetectGameboardClick", true},
        {&TutorialGameboardViewModel::StaticType(), "HeldDice", false},
        {&CommunityEventViewModel::StaticType(), "TierOne", false},
        {&CommunityEventViewModel::StaticType(), "TierThree", false},
        {&CommunityEventViewModel::StaticType(), "CommunityTierTwoCurrency", false},
        {&CommunityEventViewModel::StaticType(), "CommunityTierThreeGoal", false},
        {&CommunityEventViewModel::StaticType(), "CommunityTierOneReward", false},
        {&CommunityEventViewModel::StaticType(), "CommunityTierTwoReached", false},
        {&CommunityEventViewModel::StaticType(), "OneDiceImage", false},
        {&CommunityEventViewModel::StaticType(), "SixDiceImage", false},
        {&MazeTileViewModel::StaticType(), "TileData", false},
        {&MazeTileViewModel::StaticType(), "IsHiddenAndAdjacentToSelected", true},
        {&PVPWageringConsequenceViewModel::StaticType(), "Tie", false},
        {&PVPWageringConsequenceViewModel::StaticType(), "Tied", false},
        {&TierCardViewModel::StaticType(), "ShowWager", true},
        {&FacebookAlbumCellViewModel::StaticType(), "IsLoadingImage", false},
        {&FacebookAlbumCellViewModel::StaticType(), "IsLoading", false},
    };
    for (const Bound& bound : table) {
        // The pointer is borrowed from the type's registration, so nothing here frees it.
        const Engine::PropertyInfo* property = bound.type->FindProperty(bound.name);
        // This one has to be an ASSERT, because the two checks below dereference the pointer and a
        // null would crash the test program. It also leaves the test at the first unregistered
        // name, so the rows after that one go unchecked in that run.
        ASSERT_NE(property, nullptr) << bound.type->Name() << "." << bound.name;
        // Readability has no column of its own because every row requires it; a property that
        // could only be written would fail here.
        EXPECT_TRUE(property->CanRead()) << bound.type->Name() << "." << bound.name;
        // Comparing for equality catches a mismatch in both directions. For HeldDice the row says
        // false, so CanWrite() returning true fails; for ForceHideRoll it says true, so CanWrite()
        // returning false fails. As an EXPECT, it lets the remaining rows run after a mismatch.
        EXPECT_EQ(property->CanWrite(), bound.writable) << bound.type->Name() << "." << bound.name;
    }
}

}  // namespace
}  // namespace AppTests
