// The event lobby's cells, the details screen, the main menu's events cell
// and the community-event toasts.
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "events/lobby/EventCells.h"
#include "events/lobby/EventToasts.h"
#include "events/lobby/EventsMenuCell.h"
#include "gameplay/ports/ServerClock.h"
#include "tests/events/EventsFixture.h"

namespace EventsTests {
namespace {

using Zidavo::Client::DiceEventDetailsViewModel;
using Zidavo::Client::EventCellViewModel;
using Zidavo::Client::EventMarqueeViewModel;
using Zidavo::Client::EventsRewardsMenuCellViewModel;

// Time stands still here unless a test writes to Now, so countdown texts and end times can be
// checked exactly, with no dependence on how long the test runs.
class FixedClock final : public Zidavo::Client::IServerClock {
public:
    DateTime Now = DateTime::FromUnixMilliseconds(1'800'000'000'000);
    DateTime ApproximateServerTime() const override { return Now; }
};

class EventCells : public EventManagerTest {
protected:
    // The fixture keeps its own pointer to the clock it registers, so a test that changes
    // clock->Now changes the time for whatever asks the service for it.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();

    void SetUp() override {
        EventManagerTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the clock goes while the base fixture is still
        // standing, and the next test registers a fresh one.
        CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
        EventManagerTest::TearDown();
    }
    // Each call makes a new object with one component, so a test can hold several cells at once.
    // The reference belongs to that object and must not be used after the object is destroyed.
    template <class T>
    T& Cell() {
        return world->CreateObject("Cell").AddComponent<T>();
    }
};

TEST_F(EventCells, TheEventCellShowsItsEventAndCountsDownToPlayNow) {
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    // A plain string takes the sprite's place, so the test can recognise the fallback image by
    // reading it back with TryAs.
    images._specialEventIconSprite = Engine::Value(std::string("special-event-icon"));
    Step();
    auto& cell = Cell<EventCellViewModel>();
    auto event = Event(1, "Weekly");
    event->Subtitle = "Climb";
    // The event ends 2 hours 3 minutes after the fixed time, which is still ahead, so the cell has
    // to show a countdown.
    event->EndTime = clock->Now.AddHours(2).AddMinutes(3);
    cell.SetData(Engine::Value::BoxShared(event));
    EXPECT_EQ(cell.Title(), "Weekly");
    EXPECT_EQ(cell.Subtitle(), "Climb");
    EXPECT_EQ(cell.ButtonText(), "View") << "no button text of its own";
    EXPECT_EQ(cell.Image().TryAs<std::string>(), "special-event-icon") << "no icon address";
    ASSERT_TRUE(cell.EndTimer());
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    // The wording of the remaining time is left open, and the text is printed on failure.
    EXPECT_EQ(cell.EndTimer()->rfind("Ends in: ", 0), 0u) << *cell.EndTimer();
    // Only the clock moves: there is no Step and no new SetData before the next read, so the timer
    // text has to follow the clock at the moment it is read.
    clock->Now = event->EndTime;
    // At the exact end: the "PlayNow" text (its key without a loaded table), not a countdown.
    ASSERT_TRUE(cell.EndTimer());
    EXPECT_EQ(cell.EndTimer()->find("Ends in"), std::string::npos) << *cell.EndTimer();
    EXPECT_NE(cell.EndTimer()->find("Play"), std::string::npos) << *cell.EndTimer();

    // Another kind of item: no event, no texts, no timer; its buttons do nothing.
    cell.SetData(Engine::Value::BoxShared(std::make_shared<MarqueeModel>()));
    // The same cell held "Weekly" a moment ago, so this also shows that data of another type
    // clears the previous event rather than leaving its texts behind.
    EXPECT_FALSE(cell.Title());
    EXPECT_FALSE(cell.EndTimer());
    // Nothing is expected of these two calls beyond returning normally while the cell holds no
    // event.
    cell.ClickCell();
    cell.ClickEventCellButton();
}

// The cell's button opens the details only once the event lobby has answered.
TEST_F(EventCells, TheDetailsOpenOnlyAfterTheLobbysFirstReply) {
    Start();
    auto& cell = Cell<EventCellViewModel>();
    auto event = Event(2, "Bonanza");
    event->DeepLinkUrl = "";
    event->DetailsPageDescription = "Long";
    cell.SetData(Engine::Value::BoxShared(event));
    cell.ClickEventCellButton();
    EXPECT_FALSE(manager->CurrentEvent()) << "before EventsReady";
    Answer("event-lobby", Lobby("e1", {event}));
    cell.ClickEventCellButton();
    // Compares the event itself, not its texts: the current event has to be the one the cell was
    // given.
    EXPECT_EQ(manager->CurrentEvent(), event);

    // The details screen takes the current event each time it is enabled, and keeps it.
    auto& details = Cell<DiceEventDetailsViewModel>();
    // The details cell gets no SetData. It is created after the click has set the current event,
    // and it picks that event up from the manager.
    EXPECT_EQ(details.EventName(), "Bonanza");
    EXPECT_EQ(details.LongDescription(), "Long");
    EXPECT_EQ(details.PlayButtonText(), "View");
    ASSERT_TRUE(details.EventEndTimer());
    // Changing the current event while the screen is enabled must not swap its contents. The name
    // stays "Bonanza" until the object is switched off and on, and then becomes "Later" without a
    // frame in between.
    manager->SetCurrentEvent(Event(3, "Later"));
    EXPECT_EQ(details.EventName(), "Bonanza");
    details.GetGameObject().SetActive(false);
    details.GetGameObject().SetActive(true);
    EXPECT_EQ(details.EventName(), "Later");
}

// A picture that comes after its cell has gone reaches nobody (the
// sanitizers watch); a cell still there hears of it, here a failure: none.
TEST_F(EventCells, AnIconArrivingAfterItsCellHasGoneReachesNobody) {
    world->CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
    Step();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::TextureManager>());
    auto event = Event(1, "Icon");
    event->IconUrl = "file:///no/such/folder/icon.png";  // refused: outside the content folder
    // Both cells show the same event and so wait for the same picture. One is destroyed during the
    // wait, the other stays to prove that the answer did come.
    auto& gone = Cell<EventCellViewModel>();
    gone.SetData(Engine::Value::BoxShared(event));
    auto& kept = Cell<EventCellViewModel>();
    int announced = 0;
    // Listening starts before SetData, so the final count of 1 covers the whole time: setting the
    // data must not announce an image by itself, and the failure must be announced once, not
    // twice.
    auto listening = kept.ListenOnPropertyChanged("Image", [&](auto, const Engine::Value&) { ++announced; });
    kept.SetData(Engine::Value::BoxShared(event));
    EXPECT_TRUE(kept.Image().IsNull()) << "nothing until the picture comes";
    gone.GetGameObject().Destroy();
    // The wait ends at the first announcement and gives up after 200 frames, so a missing answer
    // fails the check below instead of hanging the run.
    for (int i = 0; i < 200 && announced == 0; ++i) Step();
    EXPECT_EQ(announced, 1);
    // The image is null both while loading and after the failure, so the announcement is the only
    // sign that the loading has ended.
    EXPECT_TRUE(kept.Image().IsNull());
}

TEST_F(EventCells, AMarqueeCellWithoutAMarqueeHasItsDefaults) {
    auto& cell = Cell<EventMarqueeViewModel>();
    // An event is boxed here rather than a null, so the defaults also have to hold for data of the
    // wrong type.
    cell.SetData(Engine::Value::BoxShared(Event(1, "not a marquee")));
    EXPECT_EQ(cell.Id(), 0);
    EXPECT_EQ(cell.StartTime(), DateTime::MinValue());
    EXPECT_EQ(cell.EndTime(), DateTime::MaxValue());
    EXPECT_EQ(cell.Title(), "");
    EXPECT_EQ(cell.DeepLinkUrl(), "");
    // Two cases differ here: with no marquee at all the list has one null item, while a marquee
    // whose reward list is missing, as further down, gives an empty list.
    EXPECT_EQ(cell.Rewards().size(), 1u) << "one empty item";
    EXPECT_TRUE(cell.Rewards()[0].IsNull());

    auto marquee = std::make_shared<MarqueeModel>();
    marquee->Id = 4;
    marquee->Title = "Banner";
    cell.SetData(Engine::Value::BoxShared(marquee));
    EXPECT_EQ(cell.Id(), 4);
    EXPECT_EQ(cell.Title(), "Banner");
    EXPECT_TRUE(cell.Rewards().empty()) << "a missing list gives no rewards";

    // The view reads and writes the marquee by name; a write announces every property.
    const Engine::PropertyInfo* data = cell.GetType().FindProperty("MarqueeData");
    ASSERT_NE(data, nullptr);
    // TryAs gives an optional, hence the wrapped expected value. The shared pointers are compared
    // by identity, so the property must hand back the same marquee and not a copy.
    EXPECT_EQ(data->Get(cell).TryAs<std::shared_ptr<MarqueeModel>>(), std::optional<std::shared_ptr<MarqueeModel>>(marquee));
    int heard = 0;
    auto listening = cell.ListenOnPropertyChanged([&heard](auto, const Engine::Value&) { ++heard; });
    auto other = std::make_shared<MarqueeModel>();
    other->Id = 9;
    data->Set(cell, Engine::Value::BoxShared(other));
    EXPECT_EQ(cell.Id(), 9);
    // Only "more than none" is asked, so adding a property to the cell does not break the test.
    EXPECT_GT(heard, 0);
    // Writing a null value takes the marquee away again, and Id goes back to its default of 0.
    data->Set(cell, Engine::Value());
    EXPECT_EQ(cell.Id(), 0);
}

// The menu cell: every title (hidden ones too), the inbox's count without the
// payouts, and a refresh each time it is enabled.
TEST_F(EventCells, TheMenuCellShowsTheTitlesAndTheRewardsAndRefreshesWhenEnabled) {
    // This hook is static and its lambda captures the fixture, so it would outlive the test. It is
    // set before the cell exists and cleared on the last line.
    EventsRewardsMenuCellViewModel::SetReadyToPlayTest([this] { return ready; });
    Start();
    auto hidden = Event(3, "Hidden");
    hidden->HideFromEventLobby = true;
    Answer("event-lobby", Lobby("e1", {Event(1, "One"), Event(2, "Two"), hidden}));
    // The only inbox entry is a game payout, so the count of 0 below shows that payouts are left
    // out, not that the inbox is empty.
    Answer("reward-inbox", Inbox({Entry("p1", RewardInboxItemType::EndGameReward, R"({"gameId":"g1"})")}));
    auto& cell = Cell<EventsRewardsMenuCellViewModel>();
    Step(2);
    ASSERT_TRUE(cell.ActiveEventNames());
    EXPECT_EQ(*cell.ActiveEventNames(), (std::vector<std::string>{"One", "Two", "Hidden"}));
    EXPECT_EQ(cell.UnclaimedRewardsCount(), 0);
    EXPECT_FALSE(cell.HasRewards());
    EXPECT_EQ(RequestsTo("event-lobby"), 1) << "the enable's refresh";
    // An answered request no longer counts in RequestsTo, so the 1 expected below can come only
    // from the second enable.
    Answer("event-lobby", Lobby("e1", {}, false));
    cell.GetGameObject().SetActive(false);
    cell.GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(RequestsTo("event-lobby"), 1) << "again on the next enable";
    EventsRewardsMenuCellViewModel::SetReadyToPlayTest(nullptr);
}

// A plain TEST without the fixture: the toasts build their texts from the two models passed in.
TEST(EventToasts, TheirTextsRunStraightOn) {
    CommunityEventModel event;
    event.Name = "Spring";
    event.CommodityKey = "Spring.Currency";
    // The two amounts differ on purpose: 250 is the reward's quantity and appears in the first
    // toast's Name, while 40 is the player's event currency and appears in the second toast's
    // Description.
    event.PlayerEventCurrency = 40;
    RewardModel reward;
    reward.SetCommodityKey("BonusRoll");
    reward.SetQuantity(250);
    const Zidavo::Client::EventCurrencyEarnedToast earned(event, reward);
    EXPECT_EQ(earned.Type(), Zidavo::Client::ToastType::EventCurrencyEarned);
    EXPECT_EQ(earned.Title, "Springyou won ");
    EXPECT_EQ(earned.Name.rfind("250 ", 0), 0u) << earned.Name;
    EXPECT_TRUE(earned.Description.empty());
    const Zidavo::Client::EventRewardToast collected(event, reward);
    EXPECT_EQ(collected.Type(), Zidavo::Client::ToastType::EventReward);
    EXPECT_EQ(collected.Title, "Spring Prize");
    EXPECT_EQ(collected.Description.rfind("You collected 40 ", 0), 0u) << collected.Description;
}

}  // namespace
}  // namespace EventsTests
