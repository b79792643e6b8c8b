// The game fetch reply, the games list and the records they nest against
// libprotobuf's generated code for an independent schema
// (tests/wire/proto/game_reply_rows.proto), both ways. Chat, events, rivals
// and statistics are in GameRecordCrossCheckTest.cpp.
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

// CrossCheck turns the filled reply into the libprotobuf message p, so the expectations below read
// the sample values back through the independent schema. Their literals repeat those in
// GameReplySamples.h: a value changed there has to be changed here as well.
TEST(GameReplyCrossCheck, FullFetchReplyBothWays) {
    const auto reply = FullGameReply();
    const auto p = CrossCheck<pb::GameGetResponse>(*reply);
    ASSERT_EQ(p.messages_size(), 2);
    EXPECT_EQ(p.messages(0).text(), "gg 🎲");
    EXPECT_EQ(p.messages(0).messageid(), int64_t{1} << 40);
    ASSERT_EQ(p.completedachievements_size(), 2);
    EXPECT_EQ(p.completedachievements(1).id(), 2);
    EXPECT_EQ(p.completedachievements(0).type(), -1);
    // INT64_MIN fills a ten-byte varint. A side that narrowed the field to 32 bits would keep only
    // the low half and give 0.
    EXPECT_EQ(p.completedachievements(0).metricprogress(), INT64_MIN);
    EXPECT_EQ(p.completedachievements(0).status(), 15);
    EXPECT_EQ(p.completedachievements(0).dailyachievementsequence(), 0);
    // The sample holds an explicit 0, and a proto2 getter also answers 0 for an absent field, so
    // only the has_ accessor shows that the zero was written.
    EXPECT_TRUE(p.has_projectedscore());
    ASSERT_EQ(p.communityeventspvprewards_size(), 2);
    // Each map entry is one element with a key and repeated values. Entry 0 is event-a with coins
    // 10 and gems -1, so value(1) below is the gems reward.
    EXPECT_EQ(p.communityeventspvprewards(0).value_size(), 2);
    EXPECT_EQ(p.communityeventspvprewards(0).value(1).quantity(), -1);
    // event-b maps to a null list: its entry still travels, with the key and no value.
    EXPECT_EQ(p.communityeventspvprewards(1).value_size(), 0);
    // The sample leaves the second incentive as constructed, and it still counts as an element.
    EXPECT_EQ(p.incentives_size(), 2);
    EXPECT_EQ(p.pvpstatistics().winlossstreak(), -3);
    EXPECT_EQ(p.pvpstatistics().rollcategories().statistics_size(), 2);
    EXPECT_EQ(p.pvpstatistics().closestgame().opponentscore(), 249);
    // FullStatistics dates the closest game but not the biggest blowout, so the unset date must
    // stay off the wire.
    EXPECT_FALSE(p.pvpstatistics().biggestblowout().has_creationdate());
    EXPECT_EQ(p.endgamerewardcontext().multiplier(), -2);
    EXPECT_TRUE(p.endgamerewardcontext().has_maxscorerewardthreshold());
    // One of the two badges has the value 0; a zero value must not drop its key.
    EXPECT_EQ(p.endgamerewards().rivalryrewards().badgesearned_size(), 2);
    EXPECT_EQ(p.endgamerewards().rivalryrewards().opponentstats().vuzezuvs(), int64_t{1} << 40);
    EXPECT_EQ(p.endgamerewards().mazecurrencyrewards().mazeid(), "maze");
    EXPECT_TRUE(p.endgamerewards().giftinggamerewards().has_rewardinboxid());
    EXPECT_EQ(p.rivalry().track_size(), 2);
    // "blowout" comes before "streak" both as inserted and by key, so index 0 holds for either map
    // order.
    EXPECT_EQ(p.rivalry().badges(0).key(), "blowout");
    EXPECT_EQ(p.rivalry().badges(0).value().progress(), 70);
    EXPECT_TRUE(p.rivalry().has_rivalssince());

    // In the envelope, as the reply of a fetch, a creation or a turn.
    Duvevoze::Common::Response<GameGetResponse> envelope;
    // The envelope shares the pointer, so the very same records are encoded a second time, now as
    // a nested payload.
    envelope.Data = reply;
    const auto wrapped = CrossCheck<pb::GameGetResponseReply>(envelope);
    // IsSuccess is not set above; true is the value a new envelope starts with.
    EXPECT_TRUE(wrapped.issuccess());
    // Both messages are serialized by libprotobuf, so equal bytes mean that nesting changed no
    // field of the payload.
    EXPECT_EQ(wrapped.data().SerializeAsString(), p.SerializeAsString());
}

// The other direction: libprotobuf builds and serializes the reply and Decode reads it into the
// model's records. Most fields are left unset, so the test also covers what a record holds when a
// field never arrives.
TEST(GameReplyCrossCheck, LibprotobufRepliesReadThroughTheModel) {
    pb::GameGetResponse p;
    // A negative count is sign-extended to a ten-byte varint, so the reader has to cut it back to
    // its own width.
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
    // The key is spelled out here and looked up below through UpperBonusStatName, which ties that
    // constant to the text on the wire.
    stat->set_key("UpperBonus");
    stat->mutable_value()->set_totalpoints(35);
    // A set proto2 field is written even when it is 0. Without these bytes the record would keep
    // the 50 of its constructor.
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

// GamesListReply(2) builds summaries 0 and 1, and the second one is examined: index 1 gives
// version UINT64_MAX - 1, second player 5000 + 1 and one coins reward of quantity 1.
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
    // Each summary is encoded alone and parsed as one element. ASSERT_TRUE ends the test at the
    // first one that does not parse, before the elements are compared.
    for (const auto& s : *reply->Data->ShowGames) ASSERT_TRUE(file.add_summaries()->ParseFromString(Encode(*s)));
    EXPECT_EQ(file.summaries(0).SerializeAsString(), p.data().showgames(0).SerializeAsString());

    Duvevoze::Common::GameListRequest request;
    request.UserId = -8;
    for (int i = 0; i < 2; ++i) {
        auto version = Make<Duvevoze::Common::GameVersionDto>();
        version->GameId = "g" + std::to_string(i);
        // The two ends of the range: g0 carries UINT64_MAX, which a signed 64-bit reading would
        // turn into -1, and g1 carries 0.
        version->Version = i == 0 ? UINT64_MAX : 0;
        request.ExistingGames->push_back(version);
    }
    const auto body = CrossCheck<pb::GameListRequest>(request);
    EXPECT_EQ(body.existinggames(0).version(), UINT64_MAX);
    // The flag was never set on the request, yet it must be present: it is written with its
    // default too.
    EXPECT_TRUE(body.has_includemessagecounts());
}

// Repeated and unknown fields of the game reply's envelope read as
// libprotobuf's merge reads them: a second payload or error merges into the
// first, the last flag and trace win, other numbers are skipped. (A message
// without field 2 is left out of the flag's comparison: proto2's default is
// false, the envelope's own is true.)
TEST(GameReplyCrossCheck, EnvelopeFieldsRepeatedAndUnknownReadAsLibprotobufMerges) {
    // In these bytes tag 0A is field 1 (error), 10 is field 2 (flag), 1A is field 3 (trace) and AA
    // 06 is field 101 (payload). The first message holds two payloads of four bytes, 28 03 12 00
    // and 28 07 12 00: merged, the message count is 7 and the list has two messages.
    const char* const messages[] = {
        "AA 06 04 28 03 12 00 AA 06 04 28 07 12 00",
        "0A 02 08 05 0A 03 10 90 03",
        "10 00 1A 01 61 10 01 1A 01 62",
        "20 05 A2 06 01 78 B0 06 01 10 00",
        "AA 06 02 20 09 10 00 AA 06 04 12 02 08 01",
    };
    for (const char* hex : messages) {
        // Names the bytes in each failure, since the expectations are shared by all rows.
        SCOPED_TRACE(hex);
        const ByteVector bytes = Hex(hex);
        pb::GameGetResponseReply theirs;
        ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        const auto ours = DecodeRoot<Ptr<Duvevoze::Common::Response<GameGetResponse>>>(hex);
        if (theirs.has_issuccess()) {
            EXPECT_EQ(ours->IsSuccess, theirs.issuccess());
        } else {
            // The first two rows come here. In the second, the byte 10 lies inside the nested
            // error as its status code (90 03 is 16 + 3 * 128 = 400) and is not the envelope's
            // flag.
            EXPECT_TRUE(ours->IsSuccess);
        }
        EXPECT_EQ(ours->Trace.has_value(), theirs.has_trace());
        if (theirs.has_trace()) {
            EXPECT_EQ(*ours->Trace, theirs.trace());
        }
        // ASSERT rather than EXPECT, because the block below dereferences the error; the payload
        // further down is guarded the same way.
        ASSERT_EQ(ours->Error != nullptr, theirs.has_error());
        if (theirs.has_error()) {
            EXPECT_EQ(ours->Error->ErrorCode, theirs.error().errorcode());
            EXPECT_EQ(static_cast<int>(ours->Error->StatusCode), theirs.error().statuscode());
        }
        ASSERT_EQ(ours->Data != nullptr, theirs.has_data());
        if (!theirs.has_data()) continue;
        EXPECT_EQ(ours->Data->MessageCount, theirs.data().messagecount());
        EXPECT_EQ(ours->Data->BonusRollCount, theirs.data().bonusrollcount());
        // A reply that received no message keeps a null list, which has to count as zero to match
        // libprotobuf's empty repeated field.
        const size_t held = ours->Data->Messages ? ours->Data->Messages->size() : 0;
        // Stops on a different length, so the loop cannot index past the end of either list.
        ASSERT_EQ(held, static_cast<size_t>(theirs.data().messages_size()));
        for (size_t i = 0; i < held; ++i)
            EXPECT_EQ((*ours->Data->Messages)[i]->MessageId, theirs.data().messages(static_cast<int>(i)).messageid());
    }
}

}  // namespace
}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
