#pragma once
// Records and enumerations that the records of games, users and turns hold but
// that are declared with their own features. Declared here only by name, in
// the namespaces their features use; a file that needs one whole includes the
// feature's header.

#include <cstdint>

namespace Duvevoze::Common {
enum class TournamentType : int32_t;
struct EndGameRewardContext;
struct RewardModel;
struct AchievementWithProgress;
struct IncentiveModel;
struct GrantedRewardDto;
struct GrantedLineItemAdjustmentDto;
struct CommodityCredit;
struct InvitableFriendDto;
struct UserBehaviorDto;
struct InventoryInfo;
struct InventoryAdjustmentDto;
struct BuddyListItem;
struct PlayerEntry;
}  // namespace Duvevoze::Common

namespace Duvevoze::Common::Presence {
struct PresenceDto;
}  // namespace Duvevoze::Common::Presence

namespace Duvevoze::Zidavo::Common {
struct RankedPlayAnteRewardData;
struct RankedPlayRankModel;
struct DicePvPStatisticsDocument;
struct PvPWageringTierDto;
struct PvPWageringBuddy;
struct PvPEndGameRewardDto;
struct TowerPositionModel;
struct TowerStatusModel;
struct SuggestedUser;
}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Zidavo::Common::Rivalry {
struct RivalryDto;
struct RivalryEndGameRewardDto;
}  // namespace Duvevoze::Zidavo::Common::Rivalry

namespace Duvevoze::Zidavo::Common::Maze {
struct MazeCurrencyEndGameRewardDto;
}  // namespace Duvevoze::Zidavo::Common::Maze

namespace Duvevoze::Zidavo::Common::GiftingGame {
struct GiftRewardDto;
struct GiftingGameEndGameRewardDto;
}  // namespace Duvevoze::Zidavo::Common::GiftingGame
