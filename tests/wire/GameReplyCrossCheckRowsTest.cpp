// The records of the game fetch reply against libprotobuf, first part:
// achievements, chat messages and notices, roll statistics and vanity items;
// one row per record of the generic cross-check (tests/wire/CrossCheckDriver.h).
// Rivalries and statistics are in GameRecordCrossCheckRowsTest.cpp, end-game
// rewards and the games list in GameRewardCrossCheckRowsTest.cpp (three units,
// each small enough to compile).
// The reply, the summary and the player summary nest the game record's
// players and gifts, so they are checked whole in GameReplyCrossCheckTest.cpp.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "tests/wire/GameReplySamples.h"
#include "tests/wire/proto/game_reply_rows.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::AchievementWithProgress);

DICE_CROSS_CHECK_ROWS(
    GameReply, Row::Of<Platform::AchievementReward>("AchievementReward"), Row::Of<Platform::Achievement>("Achievement"),
    Row::Of<Platform::AchievementDto>("AchievementDto"),
    Row::Of<Platform::AchievementWithProgress>("AchievementWithProgress"),
    Row::Of<AchievementReadyEvent>("AchievementReadyEvent"),
    Row::Of<Platform::AchievementsProgressEvent>("AchievementsProgressEvent"),
    Row::Of<Platform::AchievementsReadyToCompleteEvent>("AchievementsReadyToCompleteEvent"),
    Row::Of<Platform::AchievementUpdateRequest>("AchievementUpdateRequest"),
    Row::Of<Platform::XpChangedEvent>("XpChangedEvent"), Row::Of<MessageDto>("MessageDto"),
    Row::Of<MessageDtosResponse>("MessageDtosResponse"), Row::Of<DiceMessageDto>("DiceMessageDto"),
    Row::Of<MessageConversationRequest>("MessageConversationRequest"),
    Row::Of<MessagesUpdateRequest>("MessagesUpdateRequest"), Row::Of<RemoteNotificationEvent>("RemoteNotificationEvent"),
    Row::Of<RollCategoryStat>("RollCategoryStat"), Row::Of<RollCategoriesDocument>("RollCategoriesDocument"),
    Row::Of<DiceEquipVanityItemRequest>("DiceEquipVanityItemRequest"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
