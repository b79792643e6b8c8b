// The game fetch reply, the games list and the records they nest against
// libprotobuf's generated code for an independent schema
// (tests/wire/proto/game_reply_rows.proto), both ways.
#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "tests/wire/GameReplySamples.h"
#include "tests/wire/WireGolden.h"
#include "tests/wire/proto/game_reply_rows.pb.h"

namespace WireTest {
namespace {

using namespace Samples;
namespace pb = dice::wirecheck;
namespace gp = google::protobuf;

// Every field of the message and of its nested messages is known to the schema.
void ExpectNoUnknownFields(const gp::Message& message, const std::string& path) {
    const gp::Reflection* reflection = message.GetReflection();
    EXPECT_EQ(reflection->GetUnknownFields(message).field_count(), 0) << path << " has fields the schema lacks";
    std::vector<const gp::FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const auto* field : fields) {
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (field->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i)
                ExpectNoUnknownFields(reflection->GetRepeatedMessage(message, field, i), path + "." + field->name());
        } else {
            ExpectNoUnknownFields(reflection->GetMessage(message, field), path + "." + field->name());
        }
    }
}

// The model's bytes parse with libprotobuf into known fields only, libprotobuf
// writes them back identically, and the model reads libprotobuf's bytes into
// a record that writes them again.
template <class Proto, class T>
Proto CrossCheck(const T& record) {
    const std::string ours = Encode(record);
    Proto p;
    EXPECT_TRUE(p.ParseFromString(ours)) << Proto::descriptor()->name();
    ExpectNoUnknownFields(p, Proto::descriptor()->name());
    const std::string theirs = p.SerializeAsString();
    EXPECT_EQ(ToHex(theirs), ToHex(ours)) << Proto::descriptor()->name();
    EXPECT_EQ(ToHex(Encode(*Decode<T>(theirs))), ToHex(ours)) << Proto::descriptor()->name();
    return p;
}

TEST(GameReplyCrossCheck, FullFetchReplyBothWays) {
    const auto reply = FullGameReply();
    const auto p = CrossCheck<pb::GameGetResponse>(*reply);
    ASSERT_EQ(p.messages_size(), 2);
    EXPECT_EQ(p.messages(0).text(), "gg 🎲");
    EXPECT_EQ(p.messages(0).messageid(), int64_t{1} << 40);
    ASSERT_EQ(p.completedachievements_size(), 2);
    EXPECT_EQ(p.completedachievements(1).id(), 2);
    EXPECT_EQ(p.completedachievements(0).type(), -1);
    EXPECT_EQ(p.completedachievements(0).metricprogress(), INT64_MIN);
    EXPECT_EQ(p.completedachievements(0).status(), 15);
    EXPECT_EQ(p.completedachievements(0).dailyachievementsequence(), 0);
    EXPECT_TRUE(p.has_projectedscore());
    ASSERT_EQ(p.communityeventspvprewards_size(), 2);
    EXPECT_EQ(p.communityeventspvprewards(0).value_size(), 2);
    EXPECT_EQ(p.communityeventspvprewards(0).value(1).quantity(), -1);
    EXPECT_EQ(p.communityeventspvprewards(1).value_size(), 0);
    EXPECT_EQ(p.incentives_size(), 2);
    EXPECT_EQ(p.pvpstatistics().winlossstreak(), -3);
    EXPECT_EQ(p.pvpstatistics().rollcategories().statistics_size(), 2);
    EXPECT_EQ(p.pvpstatistics().closestgame().opponentscore(), 249);
    EXPECT_FALSE(p.pvpstatistics().biggestblowout().has_creationdate());
    EXPECT_EQ(p.endgamerewardcontext().multiplier(), -2);
    EXPECT_TRUE(p.endgamerewardcontext().has_maxscorerewardthreshold());
    EXPECT_EQ(p.endgamerewards().rivalryrewards().badgesearned_size(), 2);
    EXPECT_EQ(p.endgamerewards().rivalryrewards().opponentstats().vuzezuvs(), int64_t{1} << 40);
    EXPECT_EQ(p.endgamerewards().mazecurrencyrewards().mazeid(), "maze");
    EXPECT_TRUE(p.endgamerewards().giftinggamerewards().has_rewardinboxid());
    EXPECT_EQ(p.rivalry().track_size(), 2);
    EXPECT_EQ(p.rivalry().badges(0).key(), "blowout");
    EXPECT_EQ(p.rivalry().badges(0).value().progress(), 70);
    EXPECT_TRUE(p.rivalry().has_rivalssince());

    // In the envelope, as the reply of a fetch, a creation or a turn.
    Duvevoze::Common::Response<GameGetResponse> envelope;
    envelope.Data = reply;
    const auto wrapped = CrossCheck<pb::GameGetResponseReply>(envelope);
    EXPECT_TRUE(wrapped.issuccess());
    EXPECT_EQ(wrapped.data().SerializeAsString(), p.SerializeAsString());
}

TEST(GameReplyCrossCheck, LibprotobufRepliesReadThroughTheModel) {
    pb::GameGetResponse p;
    p.set_messagecount(-4);
    auto* message = p.add_messages();
    message->set_messageid(9);
    message->set_text("über");
    p.add_messages()->set_fromplayerid(3);
    auto* achievement = p.add_completedachievements();
    achievement->set_id(77);
    achievement->set_status(2);
    achievement->add_achievementrewards()->set_commoditykey("Stars");
    auto* entry = p.add_communityeventspvprewards();
    entry->set_key("e");
    entry->add_value()->set_quantity(6);
    entry->add_value()->set_itemtype(2);
    p.add_incentives()->set_quantity(11);
    p.mutable_pvpstatistics()->set_wins(5);
    auto* stat = p.mutable_pvpstatistics()->mutable_opponentrollcategories()->add_statistics();
    stat->set_key("UpperBonus");
    stat->mutable_value()->set_totalpoints(35);
    p.mutable_endgamerewardcontext()->set_threshold(0);
    auto* badges = p.mutable_endgamerewards()->mutable_rivalryrewards()->add_badgesearned();
    badges->set_key("x");
    badges->set_value(2);
    p.mutable_rivalry()->set_winstreak(-9);
    const auto back = Decode<GameGetResponse>(p.SerializeAsString());
    EXPECT_EQ(back->MessageCount, -4);
    ASSERT_EQ(back->Messages->size(), 2u);
    EXPECT_EQ((*back->Messages)[0]->Text, "über");
    EXPECT_EQ((*back->Messages)[1]->FromPlayerId, 3);
    EXPECT_EQ((*back->CompletedAchievements)[0]->Id(), 77);
    EXPECT_EQ((*back->CompletedAchievements)[0]->Status, Duvevoze::Common::AchievementStatus::Complete);
    EXPECT_EQ((*(*back->CompletedAchievements)[0]->AchievementRewards)[0]->CommodityKey(), "Stars");
    EXPECT_EQ(back->CommunityEventsPvPRewards->at("e")->size(), 2u);
    EXPECT_EQ((*back->CommunityEventsPvPRewards->at("e"))[1]->ItemType, Duvevoze::Common::CommodityItemType::Giftable);
    EXPECT_EQ((*back->Incentives)[0]->Quantity, 11);
    EXPECT_EQ(back->PvpStatistics->Wins, 5);
    EXPECT_EQ(back->PvpStatistics->OpponentRollCategories->Statistics->at(DicePvPStatisticsDocument::UpperBonusStatName)->TotalPoints, 35);
    EXPECT_EQ(back->EndGameRewardContext->Threshold, 0);
    EXPECT_EQ(back->EndGameRewardContext->Multiplier, 1);  // not on the wire: the constructor's
    EXPECT_EQ(back->EndGameRewards->RivalryRewards->BadgesEarned->at("x"), 2);
    EXPECT_EQ(back->Rivalry->WinStreak, -9);
    EXPECT_FALSE(back->ProjectedScore.has_value());
}

TEST(GameReplyCrossCheck, GamesListSummariesAndRequest) {
    const auto reply = GamesListReply(2);
    const auto p = CrossCheck<pb::GameListResponseReply>(*reply);
    ASSERT_EQ(p.data().showgames_size(), 2);
    const auto& summary = p.data().showgames(1);
    EXPECT_EQ(summary.version(), UINT64_MAX - 1);
    EXPECT_EQ(summary.startcontext(), -1);
    EXPECT_EQ(summary.status(), 42);
    EXPECT_EQ(summary.outcome(), -5);
    EXPECT_EQ(summary.phantomusertype(), 7);
    EXPECT_EQ(summary.tournamenttype(), 5);
    EXPECT_EQ(summary.player2().userid(), 5001);
    EXPECT_EQ(summary.player1().displayname(), "Spieler Ö");
    EXPECT_EQ(summary.communityeventspvprewards(0).value(0).quantity(), 1);
    EXPECT_EQ(summary.rivalry().rivaluserid(), 123456);
    EXPECT_EQ(p.data().hidegames_size(), 1);
    // The stored summaries: the same elements, as a root list.
    pb::GameSummaries file;
    for (const auto& s : *reply->Data->ShowGames) ASSERT_TRUE(file.add_summaries()->ParseFromString(Encode(*s)));
    EXPECT_EQ(file.summaries(0).SerializeAsString(), p.data().showgames(0).SerializeAsString());

    Duvevoze::Common::GameListRequest request;
    request.UserId = -8;
    for (int i = 0; i < 2; ++i) {
        auto version = Make<Duvevoze::Common::GameVersionDto>();
        version->GameId = "g" + std::to_string(i);
        version->Version = i == 0 ? UINT64_MAX : 0;
        request.ExistingGames->push_back(version);
    }
    const auto body = CrossCheck<pb::GameListRequest>(request);
    EXPECT_EQ(body.existinggames(0).version(), UINT64_MAX);
    EXPECT_TRUE(body.has_includemessagecounts());
}

TEST(GameReplyCrossCheck, ChatAndEventRecords) {
    MessageCreateRequest create;
    create.SenderPlayerId = 4;
    create.RecipientPlayerId = 0;
    create.GameId = "g";
    create.Message = "hallo wäre";
    EXPECT_EQ(CrossCheck<pb::MessageCreateRequest>(create).message(), "hallo wäre");
    MessagesUpdateRequest update;
    update.GameId = "g";
    update.UnreadCount = 0;
    update.Cutoff = When(14);
    update.RecipientId = -2;
    EXPECT_TRUE(CrossCheck<pb::MessagesUpdateRequest>(update).has_unreadcount());
    MessageConversationRequest conversation;
    conversation.GameId = "g";
    conversation.SenderUserId = 1;
    conversation.RecipientUserId = 2;
    conversation.BeforeDate = When(15);
    conversation.AfterId = INT64_MAX;
    conversation.ClearUnreadCount = false;
    EXPECT_EQ(CrossCheck<pb::MessageConversationRequest>(conversation).afterid(), INT64_MAX);
    DiceMessageDto dice;
    dice.Id = 3;
    dice.Created = When(16);
    dice.GameId = -1;
    dice.Msg = "m";
    dice.IsSystem = true;
    EXPECT_EQ(CrossCheck<pb::DiceMessageDto>(dice).gameid(), -1);
    MessageDtosResponse messages;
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
    dto.Scope = static_cast<Duvevoze::Common::AchievementScope>(-7);
    dto.DailyAchievementSequence = -1;
    EXPECT_EQ(CrossCheck<pb::AchievementDto>(dto).scope(), -7);
    Duvevoze::Common::AchievementsProgressEvent progress;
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
    stats.OpponentStats = FullRivalryStats(2);
    stats.FirstGameDate = When(18);
    stats.PointsPlayed = int64_t{1} << 50;
    stats.GamesPlayed = 3;
    stats.Percentile = 99;
    EXPECT_EQ(CrossCheck<pb::RivalryStatsResponse>(stats).opponentstats().wins(), 2);
    Rivalry::RivalsResponse rivals;
    auto rival = Make<Rivalry::RivalUserDto>();
    rival->Rivalry = FullRivalry();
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
    state.CustomStatistics()->push_back(custom);
    state.SetPlayerType(Duvevoze::Common::PlayerType::Supernatural);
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
