// The server events of the gifting game, the scratchers and the card albums,
// end to end: each is pushed by the loopback realtime service as the data of
// a server event (bytes written by hand from the layouts), decoded by the
// wire model and raised on the bus on the main thread with its fields.

#include "services/realtime/PusherService.h"
// (the serializer interface comes first through the line above)
#include <gtest/gtest.h>

#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/AlbumRecords.h"
#include "tests/services/RealtimePushFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Dice::Testing::LoopbackPusherServer;
using Realtime::ServerEvents;
namespace Events = Duvevoze::Zidavo::Common::Events;
namespace Gifting = Duvevoze::Zidavo::Common::GiftingGame;
namespace Scratchers = Duvevoze::Zidavo::Common::ScratchersV2;

// An unset text prints as "null", so it can be told apart from a text that is present but empty.
std::string Text(const RecordModel::Text& text) { return text.value_or("null"); }
std::string Flag(bool value) { return value ? "true" : "false"; }

// Puts album, set and card id into one string with a part for each. With only the set "s" given
// and the album completed, it reads "null/s/null set false album true".
std::string Describe(const Events::UnlockedCardEvent& e) {
    const std::string card = e.CardId ? Text(e.CardId->AlbumId) + "/" + Text(e.CardId->SetId) + "/" +
                                            Text(e.CardId->CardId)
                                      : "no card";
    return card + " set " + Flag(e.WasSetCompleted) + " album " + Flag(e.WasAlbumCompleted);
}

// The total comes first, then the last step: 100 points after gaining 10 reads "100 +10".
std::string Describe(const Events::IncrementedUserPointsEvent& e) {
    return std::to_string(e.CurrentPoints) + " +" + std::to_string(e.LastIncrement);
}

class GameFeatureEventsTest : public Dice::Testing::RealtimePushTest {
protected:
    // Each raised E becomes "Name: " + describe(e).
    template <class E, class F>
    void TrackNamed(F describe) {
        // The prefix comes from the event type that was actually raised, so an event delivered as
        // the wrong type changes the line even if its fields look the same. The describe function
        // is copied into the handler, which outlives this call.
        RealtimePushTest::Track<E>([describe](const E& e) { return std::string(E::ServerEventName) + ": " + describe(e); });
    }
};

struct PushRow {
    const char* Type;
    // May be empty: a record without fields is still valid and must be raised with its defaults.
    Dice::Testing::Bytes Data;
    std::string Raised;  // the line the handler writes
};

TEST_F(GameFeatureEventsTest, EachEventIsRaisedWithItsFields) {
    TrackNamed<Gifting::GiftingGameAvailableEvent>([](const auto& e) { return Text(e.CommodityKey); });
    TrackNamed<Scratchers::ScratcherObtainedEvent>([](const Scratchers::ScratcherObtainedEvent& e) {
        std::string text = "store " + Flag(e.FromStore);
        // A missing list adds nothing to the line, just as an empty one would.
        if (e.Scratchers)
            for (const auto& s : *e.Scratchers) text += " " + Text(s->Id) + "@" + std::to_string(s->RewardLevel);
        return text;
    });
    // The three parts are independent, and an absent one is named in the text, so an empty record
    // reads "no unlock, points none".
    TrackNamed<Events::AggregateUnlockedCardEvent>([](const Events::AggregateUnlockedCardEvent& e) {
        std::string text = e.UnlockedCard ? Describe(*e.UnlockedCard) : "no unlock";
        if (e.AlbumUnlocks)
            for (const auto& a : *e.AlbumUnlocks) text += ", album " + Text(a->UnlockedAlbum);
        return text + ", points " + (e.PointIncrement ? Describe(*e.PointIncrement) : "none");
    });
    // The lambda is needed because Describe is overloaded, and its bare name could not be deduced
    // as a template argument.
    TrackNamed<Events::UnlockedCardEvent>([](const Events::UnlockedCardEvent& e) { return Describe(e); });
    TrackNamed<Events::UnlockedAlbumEvent>([](const auto& e) { return Text(e.UnlockedAlbum); });
    TrackNamed<Events::IncrementedUserPointsEvent>([](const Events::IncrementedUserPointsEvent& e) { return Describe(e); });

    // Each type has at least one row, and two of them also have one with no data. Within the rows,
    // missing fields are covered too: the second scratcher has no level and reads "s2@0", and the
    // second album unlock has no name and reads "null".
    const std::vector<PushRow> rows = {
        {"GiftingGameAvailableEvent", {0x0A, 0x03, 'd', 'u', 'p'}, "GiftingGameAvailableEvent: dup"},
        {"GiftingGameAvailableEvent", {}, "GiftingGameAvailableEvent: null"},
        {"ScratcherObtainedEvent",
         {0x0A, 0x07, 0x0A, 0x02, 's', '1', 0xA8, 0x06, 0x02, 0x0A, 0x04, 0x0A, 0x02, 's', '2', 0x10, 0x01},
         "ScratcherObtainedEvent: store true s1@2 s2@0"},
        {"AggregateUnlockedCardEvent",
         {0x0A, 0x0B, 0x0A, 0x07, 0x0A, 0x01, 'a', 0x1A, 0x02, 'c', '1', 0x10, 0x01, 0x12, 0x03, 0x0A, 0x01, 'b',
          0x12, 0x00, 0x1A, 0x04, 0x08, 0x28, 0x10, 0x05},
         "AggregateUnlockedCardEvent: a/null/c1 set true album false, album b, album null, points 40 +5"},
        {"AggregateUnlockedCardEvent", {}, "AggregateUnlockedCardEvent: no unlock, points none"},
        {"UnlockedCardEvent", {0x0A, 0x03, 0x12, 0x01, 's', 0x18, 0x01},
         "UnlockedCardEvent: null/s/null set false album true"},
        {"UnlockedAlbumEvent", {0x0A, 0x02, 'a', '2'}, "UnlockedAlbumEvent: a2"},
        {"IncrementedUserPointsEvent", {0x08, 0x64, 0x10, 0x0A}, "IncrementedUserPointsEvent: 100 +10"},
    };
    // Checked before connecting, so that an unregistered type fails by name and not as a time-out
    // later.
    for (const auto& row : rows) EXPECT_TRUE(ServerEvents::IsReceivable(row.Type)) << row.Type;

    Connect(42);
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Raised);
        // Cleared for each row, so the comparison below sees only what this push raised.
        seen.clear();
        ws.PushServerEvent("private-42", row.Type, row.Data);
        ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); })) << "never raised";
        // A few more frames give a second raise the chance to appear. The exact comparison then
        // fails on a duplicate as well as on a wrong line.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(seen, (std::vector<std::string>{row.Raised}));
    }
    EXPECT_FALSE(offMainThread);
}

}  // namespace
