// The club notices, the club chat's new message and the weekly challenge's
// two events pushed by the loopback realtime service: each decoded from bytes
// written outside the model and raised on the bus, on the main thread, with
// its fields.

#include "services/realtime/PusherService.h"
// (the serializer interface comes first through the line above)
#include <gtest/gtest.h>

#include <algorithm>

#include "records/clubs/ClubRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/services/RealtimePushFixture.h"
#include "devserver/ProtoBytes.h"

namespace {

using namespace Duvevoze::Client::Services;
using Dice::Testing::LoopbackPusherServer;
using Dice::Testing::ProtoWriter;
namespace Clubs = Duvevoze::Common::Clubs::PusherEvents;
namespace ClubChat = Duvevoze::Common::Modules::ClubChat::PusherEvents;
namespace Challenges = Duvevoze::Common::RecurringChallenges;

// Each Track call turns a raised event into one line of text, and the test waits until the
// expected line turns up among those seen. The handlers are registered before Connect, and nothing
// is pushed until the private channel is subscribed.
class ClubAndChallengeEventsTest : public Dice::Testing::RealtimePushTest {
protected:
    // Matches a whole line anywhere in the list, so neither order nor repetition is checked.
    bool Seen(const std::string& line) const { return std::find(seen.begin(), seen.end(), line) != seen.end(); }
};

TEST_F(ClubAndChallengeEventsTest, EachEventIsRaisedWithItsFields) {
    // Gives a fixed text because only the arrival of this event matters; its row pushes a field
    // that the line does not show.
    Track<Clubs::ClubInfoUpdated>([](const auto&) { return std::string("club info"); });
    Track<Clubs::ClubLeveledUp>([](const auto& e) { return "club level " + std::to_string(e.Level); });
    // The enumerations are printed as their numbers, so the rows below can be compared directly
    // with the values written into the bytes.
    Track<Clubs::ClubMembershipUpdated>([](const auto& e) {
        return "membership " + std::to_string(e.UserId) + " " + std::to_string(static_cast<int>(e.Update)) + " " +
               std::to_string(static_cast<int>(e.Role));
    });
    Track<ClubChat::ClubChatEvent>([](const ClubChat::ClubChatEvent& e) {
        // Keeps an event without a message apart from one whose message is present but empty; the
        // rows below push both.
        if (!e.ChatMessage) return std::string("chat none");
        const auto& m = *e.ChatMessage;
        // A tick is 100 ns, so 10000 make a millisecond. A default time of 0 ticks, in the year 1,
        // therefore comes out as -62135596800000.
        const int64_t ms = (m.TimeStamp.Ticks() - Duvevoze::Common::DateTime::UnixEpochTicks) / 10000;
        return "chat " + std::to_string(m.PlayerId) + " " + m.Message.value_or("(none)") + " at " + std::to_string(ms);
    });
    Track<Challenges::RecurringChallengeProgressEvent>([](const auto& e) {
        return "progress " + std::to_string(e.OldProgress) + " " + std::to_string(e.NewProgress);
    });
    Track<Challenges::RecurringChallengeRewardClaimed>([](const auto& e) {
        // A missing box prints "none", a box without an id "?", and the item count is added only
        // if there is a contents list. The box below, with one item, prints "pb-1/1".
        std::string box = e.PrizeBox ? e.PrizeBox->Id.value_or("?") : "none";
        if (e.PrizeBox && e.PrizeBox->Contents) box += "/" + std::to_string(e.PrizeBox->Contents->size());
        return "claimed " + box + " " + std::to_string(e.RecurringChallengeId) + " " + std::to_string(e.MilestoneScore) +
               " " + std::to_string(e.UserScore) + " " + std::to_string(e.LastUserScore);
    });
    Connect(42);
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));

    // The messages are built by field number, not through the records' own serializer, so a wrong
    // number in a record shows up as a wrong line instead of cancelling out.
    const auto content = ProtoWriter().String(1, "Coins").Int32(2, 5);
    const auto box = ProtoWriter().String(1, "pb-1").Message(5, content);
    const auto twoMs = ProtoWriter().Varint(1, 4).Varint(2, 4);  // 2 (zigzag) milliseconds after 1970
    const auto chat = ProtoWriter().Message(1, twoMs).Int32(2, 7).String(3, "hi");
    // Each row holds the pushed event name, its bytes and the line expected. Lines stay in the
    // list from row to row, so every expected line must be different, or a later row would pass on
    // an earlier one's event.
    const struct {
        const char* type;
        ProtoWriter bytes;
        const char* raised;
    } rows[] = {
        {"ClubInfoUpdated", ProtoWriter().Int32(9, 1), "club info"},  // whatever it holds
        {"ClubLeveledUp", ProtoWriter().Int32(1, 6), "club level 6"},
        {"ClubMembershipUpdated", ProtoWriter().Int32(1, 5).Int32(2, 3).Int32(3, 2), "membership 5 3 2"},
        {"ClubChatEvent", ProtoWriter().Message(1, chat), "chat 7 hi at 2"},
        {"ClubChatEvent", ProtoWriter(), "chat none"},
        {"ClubChatEvent", ProtoWriter().Message(1, ProtoWriter()), "chat 0 (none) at -62135596800000"},
        {"RecurringChallengeProgressEvent", ProtoWriter().Int32(1, 10).Int32(2, -2), "progress 10 -2"},
        {"RecurringChallengeRewardClaimed",
         ProtoWriter().Message(1, box).Int32(2, 7).Int32(3, 300).Int32(4, 310).Int32(5, 290),
         "claimed pb-1/1 7 300 310 290"},
        {"RecurringChallengeRewardClaimed", ProtoWriter().Int32(2, 7).Int32(3, 0).Int32(4, 1).Int32(5, 0),
         "claimed none 7 0 1 0"},
    };
    for (const auto& row : rows) {
        ws.PushServerEvent("private-42", row.type, row.bytes.Data());
        EXPECT_TRUE(FramesUntil([&] { return Seen(row.raised); })) << row.type << ": " << row.raised;
    }
    // Looked at after the loop, so it covers all the events raised by the rows.
    EXPECT_FALSE(offMainThread);

    // A membership change the enumerations do not know is dropped; the next one still arrives.
    ws.PushServerEvent("private-42", "ClubMembershipUpdated", ProtoWriter().Int32(1, 8).Int32(2, 4).Data());
    // Field 2 is left out, so the update reads as 0 and the line is "membership 9 0 1".
    ws.PushServerEvent("private-42", "ClubMembershipUpdated", ProtoWriter().Int32(1, 9).Int32(3, 1).Data());
    ASSERT_TRUE(FramesUntil([&] { return Seen("membership 9 0 1"); }));
    // Checked only after the later event has come through; before that, its absence would prove
    // nothing.
    EXPECT_FALSE(Seen("membership 8 4 0"));
}

}  // namespace
