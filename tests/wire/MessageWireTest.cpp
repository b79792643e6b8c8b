// The chat of a game and the push notice, byte for byte.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/tower/TowerGameModels.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

TEST(MessageWire, MessageDtoRows) {
    MessageDto message;
    message.MessageId = 1;
    message.FromPlayerId = 2;
    message.Text = "hi";
    message.CreatedDate = DateTime::UnixEpoch();
    message.ToPlayerId = 3;
    auto back = ExpectGolden(message, "08 01 10 02 18 00 22 02 68 69 2A 00 30 03");
    EXPECT_EQ(Encode(message).size(), 14u);
    EXPECT_EQ(back->CreatedDate, DateTime::UnixEpoch());
    // Nothing set: fields 1, 2, 3, 5 (the smallest date) and 6; no text.
    back = ExpectGolden(MessageDto{}, "08 00 10 00 18 00 2A 04 08 01 10 0F 30 00");
    EXPECT_FALSE(back->Text.has_value());
}

TEST(MessageWire, MessageListsAndEnvelopes) {
    MessageDtosResponse list;
    list.Messages = MakeList<Ptr<MessageDto>>();
    EXPECT_EQ(Encode(list), "");
    EXPECT_EQ(Decode<MessageDtosResponse>(ByteVector{})->Messages, nullptr);
    list.Messages->push_back(nullptr);
    EXPECT_THROW(Encode(list), NullReferenceException);
    // Two runs of field 1 end in one list, in wire order, each a new message.
    auto two = Decode<MessageDtosResponse>(Hex("0A 02 08 01 50 00 0A 02 08 02"));
    ASSERT_EQ(two->Messages->size(), 2u);
    EXPECT_EQ((*two->Messages)[1]->MessageId, 2);
    // Read into a response that holds messages, the run is appended, each
    // element a fresh message: the one held keeps its fields.
    auto into = Make<MessageDtosResponse>();
    const auto kept = Make<MessageDto>();
    kept->MessageId = 9;
    kept->Text = "kept";
    into->Messages = MakeList<Ptr<MessageDto>>({kept});
    Decode<MessageDtosResponse>(Hex("0A 02 08 01 0A 02 08 02"), into);
    ASSERT_EQ(into->Messages->size(), 3u);
    EXPECT_EQ((*into->Messages)[0], kept);
    EXPECT_EQ(kept->MessageId, 9);
    EXPECT_EQ(kept->Text, "kept");
    EXPECT_EQ((*into->Messages)[1]->MessageId, 1);
    EXPECT_FALSE((*into->Messages)[1]->Text.has_value());
    EXPECT_EQ((*into->Messages)[2]->MessageId, 2);
    // The send reply: the stored message as Data (field 101).
    auto reply = DecodeRoot<Ptr<Response<MessageDto>>>("10 01 AA 06 02 08 07");
    EXPECT_TRUE(reply->IsSuccess);
    EXPECT_EQ(reply->Data->MessageId, 7);
    auto fetched = DecodeRoot<Ptr<Response<MessageDtosResponse>>>("AA 06 04 0A 02 08 05");
    EXPECT_EQ((*fetched->Data->Messages)[0]->MessageId, 5);
}

TEST(MessageWire, RequestBodies) {
    EXPECT_EQ(Encode(MessageConversationRequest{}), "");
    MessageConversationRequest after;
    after.AfterId = 0;
    auto back = ExpectGolden(after, "28 00");
    EXPECT_EQ(back->AfterId, 0);
    EXPECT_FALSE(back->BeforeDate.has_value());
    // Marking read, as the client builds it: all four fields.
    MessagesUpdateRequest update;
    update.GameId = "g";
    update.UnreadCount = 0;
    update.Cutoff = DateTime::UnixEpoch();
    update.RecipientId = 7;
    auto updated = ExpectGolden(update, "0A 01 67 10 00 1A 00 20 07");
    EXPECT_EQ(updated->UnreadCount, 0);
    EXPECT_EQ(updated->Cutoff, DateTime::UnixEpoch());
    // Sending without a recipient: no field 2, IsSystem false still travels.
    MessageCreateRequest create;
    create.SenderPlayerId = 5;
    create.GameId = "g";
    create.Message = "hi";
    auto created = ExpectGolden(create, "08 05 1A 01 67 22 02 68 69 28 00");
    EXPECT_FALSE(created->RecipientPlayerId.has_value());
    DiceMessageDto dice;
    dice.GameId = 12;
    ExpectGolden(dice, "08 00 12 04 08 01 10 0F 18 0C 28 00 30 00 38 00");
}

TEST(MessageWire, PushNoticeTypeIsStrict) {
    RemoteNotificationEvent notice;
    ExpectGolden(notice, "08 00 20 00");
    notice.Type = PushMessageType::PvPWageringGameOver;
    notice.Uuid = "u";
    auto back = ExpectGolden(notice, "08 A3 1F 1A 01 75 20 00");
    EXPECT_EQ(back->Type, PushMessageType::PvPWageringGameOver);
    EXPECT_THROW(Decode<RemoteNotificationEvent>(Hex("08 6A")), UndeclaredEnumValueException);
    notice.Type = static_cast<PushMessageType>(106);
    EXPECT_THROW(Encode(notice), UndeclaredEnumValueException);
    EXPECT_EQ(DecodeRoot<PushMessageType>("08 C8 01"), PushMessageType::MessageNew);
}

// Each push type as a root value: field 1 holding its number (varints worked
// out by hand), read back to the same member; numbers between the members fail.
TEST(MessageWire, PushMessageTypeRootTable) {
    const std::pair<PushMessageType, const char*> rows[] = {
        {PushMessageType::Unknown, "08 00"},
        {PushMessageType::Turn, "08 64"},
        {PushMessageType::Invite, "08 65"},
        {PushMessageType::Forfeit, "08 66"},
        {PushMessageType::Nudge, "08 67"},
        {PushMessageType::Expiring, "08 68"},
        {PushMessageType::GiftGameChallengeForRecipient, "08 69"},
        {PushMessageType::MessageNew, "08 C8 01"},
        {PushMessageType::SocialPush, "08 AC 02"},
        {PushMessageType::TournamentInvite, "08 F5 03"},
        {PushMessageType::PremiumTournamentInvite, "08 F6 03"},
        {PushMessageType::SitAndGoResults, "08 D8 04"},
        {PushMessageType::AdminBroadcast, "08 E8 07"},
        {PushMessageType::AdminTest, "08 E9 07"},
        {PushMessageType::AdminMaintenance, "08 EA 07"},
        {PushMessageType::BuddyCompletedWeeklyChallenge, "08 BB 17"},
        {PushMessageType::PvPWageringYourTurn, "08 A0 1F"},
        {PushMessageType::PvPWageringInvite, "08 A1 1F"},
        {PushMessageType::PvPWageringAccepted, "08 A2 1F"},
        {PushMessageType::PvPWageringGameOver, "08 A3 1F"},
    };
    for (const auto& [type, hex] : rows) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(ToHex(EncodeRoot(type)), hex);
        EXPECT_EQ(DecodeRoot<PushMessageType>(hex), type);
    }
    for (const char* hex : {"08 01", "08 6A", "08 F4 03", "08 EB 07", "08 A4 1F"}) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(DecodeRoot<PushMessageType>(hex), UndeclaredEnumValueException);
    }
    EXPECT_THROW(EncodeRoot(static_cast<PushMessageType>(4004)), UndeclaredEnumValueException);
}

TEST(MessageWire, AvatarSizePassesAnyNumberAsARoot) {
    EXPECT_EQ(ToHex(EncodeRoot(static_cast<AvatarSize>(7))), "08 07");
    EXPECT_EQ(static_cast<int>(DecodeRoot<AvatarSize>("08 07")), 7);
}

}  // namespace
}  // namespace WireTest
