// Chat messages, events, rivals, statistics and the small records of the game
// fetch reply against libprotobuf's generated code for an independent schema
// (tests/wire/proto/game_reply_rows.proto), both ways. The reply itself and the
// games list are in GameReplyCrossCheckTest.cpp.
#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "tests/wire/GameReplySamples.h"
#include "tests/wire/ProtoRoundTrip.h"
#include "tests/wire/WireGolden.h"
#include "tests/wire/proto/game_reply_rows.pb.h"

namespace WireTest {
namespace {

using namespace Samples;
namespace pb = dice::wirecheck;

// Compares hand-filled records with messages of an independent protobuf schema. Each block fills a
// record, passes it to CrossCheck with the schema type to match, and inspects the message that
// comes back, often at an awkward value such as a negative number, a 64-bit maximum or an explicit
// zero. Larger nested values come from the Samples builders, so several expected counts and scores
// depend on what those builders fill in.
TEST(GameReplyCrossCheck, ChatAndEventRecords) {
    MessageCreateRequest create;
    create.SenderPlayerId = 4;
    create.RecipientPlayerId = 0;
    create.GameId = "g";
    // The ä takes two bytes in UTF-8, so this text has 10 characters but 11 bytes; a length prefix
    // counted in characters would cut it short.
    create.Message = "hallo wäre";
    EXPECT_EQ(CrossCheck<pb::MessageCreateRequest>(create).message(), "hallo wäre");
    MessagesUpdateRequest update;
    update.GameId = "g";
    // An assigned zero must arrive as present, which is why the check asks has_unreadcount() and
    // not for the value.
    update.UnreadCount = 0;
    update.Cutoff = When(14);
    update.RecipientId = -2;
    EXPECT_TRUE(CrossCheck<pb::MessagesUpdateRequest>(update).has_unreadcount());
    MessageConversationRequest conversation;
    conversation.GameId = "g";
    conversation.SenderUserId = 1;
    conversation.RecipientUserId = 2;
    conversation.BeforeDate = When(15);
    // Narrowed to 32 bits this value would turn into -1, so the comparison shows that the full
    // width survives.
    conversation.AfterId = INT64_MAX;
    conversation.ClearUnreadCount = false;
    EXPECT_EQ(CrossCheck<pb::MessageConversationRequest>(conversation).afterid(), INT64_MAX);
    DiceMessageDto dice;
    dice.Id = 3;
    dice.Created = When(16);
    // GameId is a number in this record, unlike the string "g" in the requests above.
    dice.GameId = -1;
    dice.Msg = "m";
    dice.IsSystem = true;
    EXPECT_EQ(CrossCheck<pb::DiceMessageDto>(dice).gameid(), -1);
    MessageDtosResponse messages;
    // The expected size of 2 is the number of messages in the sample reply; changing that sample
    // changes this check.
    messages.Messages = FullGameReply()->Messages;
    EXPECT_EQ(CrossCheck<pb::MessageDtosResponse>(messages).messages_size(), 2);
    RemoteNotificationEvent notice;
    notice.Type = PushMessageType::BuddyCompletedWeeklyChallenge;
    notice.GameId = "g";
    notice.Uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    notice.RecipientId = 99;
    EXPECT_EQ(CrossCheck<pb::RemoteNotificationEvent>(notice).type(), 3003);

    AchievementReadyEvent ready;
    auto definition = Make<Duvevoze::Common::Achievement>();
    definition->SetId(5);
    definition->SetEndDate(When(17));
    definition->AchievementRewards = CompletedAchievement(1)->AchievementRewards;
    ready.Achievement = definition;
    EXPECT_EQ(CrossCheck<pb::AchievementReadyEvent>(ready).achievement().achievementrewards_size(), 2);
    Duvevoze::Common::AchievementDto dto;
    dto.Id = 6;
    // The cast stores a negative number in the enum, which must come through unchanged and not be
    // rejected.
    dto.Scope = static_cast<Duvevoze::Common::AchievementScope>(-7);
    dto.DailyAchievementSequence = -1;
    EXPECT_EQ(CrossCheck<pb::AchievementDto>(dto).scope(), -7);
    Duvevoze::Common::AchievementsProgressEvent progress;
    // The schema sees the map as a repeated list of entries, so they are reached by index; entry 0
    // is the one with key -5.
    progress.NewProgress = MakeMap<int32_t, int32_t>({{-5, 1}, {3, -2}});
    EXPECT_EQ(CrossCheck<pb::AchievementsProgressEvent>(progress).newprogress(0).key(), -5);
    Duvevoze::Common::AchievementsReadyToCompleteEvent readyIds;
    readyIds.AchievementIds = MakeList<int32_t>({1, -1});
    EXPECT_EQ(CrossCheck<pb::AchievementsReadyToCompleteEvent>(readyIds).achievementids(1), -1);
    Duvevoze::Common::XpChangedEvent xp;
    xp.CurrentXP = INT64_MAX;
    EXPECT_EQ(CrossCheck<pb::XpChangedEvent>(xp).currentxp(), INT64_MAX);
}

TEST(GameReplyCrossCheck, RivalsStatisticsAndSmallRecords) {
    Rivalry::RivalryStatsResponse stats;
    stats.Rivalry = FullRivalry();
    stats.PlayerStats = FullRivalryStats(1);
    // The builder's argument shows up as the number of wins. Different arguments for player and
    // opponent make a swap of the two visible: the opponent must have 2.
    stats.OpponentStats = FullRivalryStats(2);
    stats.FirstGameDate = When(18);
    // The shift needs a 64-bit operand, since shifting a 32-bit int by 50 is undefined. The result
    // does not fit in 32 bits.
    stats.PointsPlayed = int64_t{1} << 50;
    stats.GamesPlayed = 3;
    stats.Percentile = 99;
    EXPECT_EQ(CrossCheck<pb::RivalryStatsResponse>(stats).opponentstats().wins(), 2);
    Rivalry::RivalsResponse rivals;
    auto rival = Make<Rivalry::RivalUserDto>();
    rival->Rivalry = FullRivalry();
    // The second rival is left as constructed; it must still be written as an entry, or the size
    // would be 1.
    rivals.Rivals = MakeList<Ptr<Rivalry::RivalUserDto>>({rival, Make<Rivalry::RivalUserDto>()});
    EXPECT_EQ(CrossCheck<pb::RivalsResponse>(rivals).rivals_size(), 2);
    EXPECT_EQ(CrossCheck<pb::DicePvPStatisticsDocument>(*FullStatistics()).highcombinedscore(), 700);
    DiceEquipVanityItemRequest equip;
    equip.CommodityKey = "dice_gold";
    EXPECT_EQ(CrossCheck<pb::DiceEquipVanityItemRequest>(equip).commoditykey(), "dice_gold");
    Duvevoze::Common::PlayerStateBase state;
    state.SetUserId(3);
    state.SetScoreForAward(0);
    state.SetLastNudgeDate(When(19));
    state.SetScores(MakeList<int32_t>({1, -2}));
    auto custom = Make<Duvevoze::Common::CustomStatistic>();
    custom->Name = "vuzezuvs";
    custom->Value = 2;
    custom->AggregationMethod = Duvevoze::Common::AggregationMethod::Max;
    custom->Condition = Duvevoze::Common::Condition::TurnOver;
    // The list is filled through its getter, so it has to exist on a newly constructed state.
    state.CustomStatistics()->push_back(custom);
    state.SetPlayerType(Duvevoze::Common::PlayerType::Supernatural);
    // The message is kept because two enums are read from it: Condition::TurnOver must be 3 and
    // PlayerType::Supernatural must be 2.
    const auto ps = CrossCheck<pb::PlayerStateBase>(state);
    EXPECT_EQ(ps.customstatistics(0).condition(), 3);
    EXPECT_EQ(ps.playertype(), 2);
    Duvevoze::Common::ScoreRange range;
    range.Min = -1;
    range.Max = 375;
    EXPECT_EQ(CrossCheck<pb::ScoreRange>(range).max(), 375);
}

}  // namespace
}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
