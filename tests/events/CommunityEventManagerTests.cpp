// The community event manager with its requests held by the test and its
// files in a scratch folder: readiness of a list, duplicate keys, the links,
// the last-seen progress kept across a restart in a file named by the key's
// hex, the busy indicator ended by a failed refresh, the refreshed event
// shown, and a sign-out.
#include "tests/competition/CompetitionFixture.h"

#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "events/community/CommunityEventManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/events/CommunityEventRecords.h"
#include "services/accounts/UserEvents.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::CommunityEventManager;
using Zidavo::Client::IndeterminateOperation;

constexpr const char* Route = "community-events";

// The held amount serves as a version mark: two events with the same key but different amounts can
// be told apart after a merge or a refresh.
Ptr<CommunityEventModel> Event(const std::string& key, int32_t held = 0) {
    auto event = std::make_shared<CommunityEventModel>();
    event->Key = key;
    event->Name = "Event " + key;
    event->CommodityKey = std::string("CommunityCoin");
    event->PlayerEventCurrency = held;
    return event;
}

Ptr<CommunityEventsListModel> List(std::vector<Ptr<CommunityEventModel>> events) {
    auto list = std::make_shared<CommunityEventsListModel>();
    list->Events = std::make_shared<RecordModel::ListOf<Ptr<CommunityEventModel>>>(events.begin(), events.end());
    return list;
}

// The manager sends its requests into the fixture's queue, where they stay until a test answers or
// fails them, so each test decides when and in what order replies arrive.
class CommunityEventManagerTest : public CompetitionTest {
protected:
    CommunityEventManager* manager = nullptr;
    // Holds shared operations, so a status is read as it stands when the test looks, not as it was
    // when the event was raised. The tests expect one entry for the start of the busy state and
    // another for its end.
    std::vector<std::shared_ptr<IndeterminateOperation>> busy;
    // Declared after busy and therefore destroyed before it, since members go in reverse order;
    // the handler writes into that vector.
    DomainEventSubscription onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
        [this](const Zidavo::Client::IndeterminateOperationChangedEvent& e) { busy.push_back(e.Operation); });

    void SetUp() override {
        CompetitionTest::SetUp();
        // The name is kept in sent, a record of what was asked, while the request itself goes into
        // requests to be answered later.
        CommunityEventManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // Reads ready at each call, so a test can create the manager first and let it begin
        // afterwards.
        CommunityEventManager::SetReadyToPlayTest([this] { return ready; });
    }
    void TearDown() override {
        // The hooks are static and capture this fixture. Left in place, they would point to a
        // destroyed object when the next test runs.
        CommunityEventManager::SetRequestQueue(nullptr);
        CommunityEventManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // Used for the first manager and again after a restart within one test; the second time ready
    // is already true. The two frames let the manager ask for its list.
    void Start() {
        manager = &world->CreateObject("Singletons").AddComponent<CommunityEventManager>();
        ready = true;
        Step(2);
    }
    // Writes each event as key:amount in the manager's own order, so one comparison checks the
    // order and which version was kept.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& event : manager->CommunityEvents()) keys.push_back(event->Key.value_or("") + ":" + std::to_string(event->PlayerEventCurrency));
        return keys;
    }
    void Link(const std::string& host, const std::string& path, const std::string& query) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = host;
        e.AbsolutePath = path;
        e.Query = query;
        DomainEvents::Raise(e);
    }
};

TEST_F(CommunityEventManagerTest, AListOfNoEventsIsReadyAtOnceAndDuplicateKeysKeepTheLater) {
    Start();
    EXPECT_FALSE(manager->CommunityEventsReady());
    Answer(Route, List({}));
    Step();
    EXPECT_TRUE(manager->CommunityEventsReady()) << "nothing to wait for";
    EXPECT_FALSE(manager->HasCommunityEvents());
    // The file is written on the worker, so its queue is emptied before looking for it. Even a
    // list of no events is stored.
    worker.Drain();
    EXPECT_TRUE(std::filesystem::exists(Path("CommunityEvents-v2.dat")));

    // Handed over directly, without a request. The second A takes the place of the first and keeps
    // its position: A:3 comes before B:2.
    manager->HandleGetCommunityEventsResponse(*List({Event("A", 1), Event("B", 2), Event("A", 3)}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A:3", "B:2"}));
    EXPECT_EQ(manager->GetEvent("A")->PlayerEventCurrency, 3);
    EXPECT_EQ(manager->GetEvent("C"), nullptr);
    EXPECT_EQ(manager->GetEventContent("A"), nullptr) << "no art in place";
}

// The device's copy is read while the list is asked for: when the server's
// list comes first, the copy read after it is older and must not replace it.
TEST_F(CommunityEventManagerTest, TheDevicesCopyReadAfterTheServersListIsDropped) {
    // The older copy must be on disk before the manager exists, because it is read at the start.
    Duvevoze::Client::Services::LocalStorage::SaveObjectAsync(CommunityEventManager::CacheFilePath(), List({Event("Old", 1)}));
    worker.Drain();
    manager = &world->CreateObject("Singletons").AddComponent<CommunityEventManager>();
    ready = true;
    // Stops at the first frame in which the request is out, with ten frames as the bound, so the
    // server's reply can be given before the device's copy is delivered.
    for (int frame = 0; frame < 10 && RequestsTo(Route) == 0; ++frame) world->Step(0.125f);
    ASSERT_EQ(RequestsTo(Route), 1);
    Answer(Route, List({Event("New", 2)}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"New:2"}));
    // These frames give the file's copy time to arrive. Without them the second check would repeat
    // the first and prove nothing.
    Step(3);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"New:2"})) << "the file's older copy came after the server's list";
}

TEST_F(CommunityEventManagerTest, TheLinkOpensAnEventOfThatKeyInAnyLetterCase) {
    Start();
    Answer(Route, List({Event("Spring")}));
    Step();
    struct Case {
        const char* host;
        const char* path;
        const char* query;
        bool opens;
    };
    // The path and the name of the query parameter match in any letter case, but the host does
    // not: Game is refused. The key must belong to an event in the list, which Summer does not.
    for (const Case& c : {Case{"game", "/CommunityEvents/OPEN", "?EVENTKEY=Spring", true},
                          Case{"game", "/communityevents/open", "?eventKey=Summer", false},
                          Case{"Game", "/communityevents/open", "?eventKey=Spring", false},
                          Case{"game", "/communityevents/show", "?eventKey=Spring", false}}) {
        // Clears the queue so that the count below belongs to this link alone. Opening an event
        // shows itself as a new request for the list.
        requests.clear();
        Link(c.host, c.path, c.query);
        EXPECT_EQ(RequestsTo(Route), c.opens ? 1 : 0) << c.host << c.path << c.query;
    }
}

TEST_F(CommunityEventManagerTest, TheLastSeenProgressSurvivesARestartInAFileInsideTheFolder) {
    Start();
    EXPECT_EQ(manager->GetLastSeenPersonalProgress("A"), 0);
    // The progress is kept in a state that belongs to the current event, and none has been set
    // yet.
    manager->SetLastSeenCommunityProgress("A", 5);
    EXPECT_EQ(manager->GetLastSeenCommunityProgress("A"), 0) << "no state yet: nothing stored";

    // The second key contains path characters. Its file must still land inside the Event folder.
    for (const std::string key : {"A", "../x"}) {
        manager->SetCurrentEvent(Event(key));
        // Gives the event's state a frame to come in; progress set before that would not be
        // stored, as shown above.
        Step();
        manager->SetLastSeenCommunityProgress(key, 4200);
        manager->SetLastSeenPersonalProgress(key, 460);
    }
    worker.Drain();
    const auto hostile = CommunityEventManager::StateFilePath("../x");
    ASSERT_TRUE(hostile);
    // The name is the key's bytes in hex: two dots are 2e 2e, the slash 2f and x 78. By the same
    // rule A is 41.
    EXPECT_EQ(std::filesystem::path(*hostile), dir / "Event" / "2e2e2f78.dat");
    EXPECT_TRUE(std::filesystem::exists(dir / "Event" / "41.dat"));
    // This is where the key would lead if it were used as a path: one level up from the Event
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.dat"));
    EXPECT_FALSE(CommunityEventManager::StateFilePath(""));

    // The restart: the first manager is destroyed and a new one reads the same folder, so the
    // values below can come from the files alone.
    manager->GetGameObject().Destroy();
    Step();
    Start();
    manager->SetCurrentEvent(Event("A"));
    Step();
    EXPECT_EQ(manager->GetLastSeenCommunityProgress("A"), 4200);
    EXPECT_EQ(manager->GetLastSeenPersonalProgress("A"), 460);
    // Just A is listed, because the state read belongs to the current event; the other key's
    // progress is in a file of its own.
    EXPECT_EQ(manager->StateCache()->ToString(), "{Community:[A:4200]Personal:[A:460]}");
}

TEST_F(CommunityEventManagerTest, AFailedRefreshEndsTheBusyIndicatorWithAnAlert) {
    Start();
    Answer(Route, List({Event("A")}));
    Step();
    // Opening an event asks for the list again. Until the reply the manager is busy and no longer
    // ready, although it still holds the earlier list.
    manager->OpenCommunityEventDetails(manager->GetEvent("A"));
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_FALSE(manager->CommunityEventsReady());
    Fail(Route);
    Step(2);
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_EQ(busy.back()->CurrentStatus, IndeterminateOperation::Status::Complete);
    // A failure has to restore readiness as well as end the indicator; otherwise whatever waits
    // for it would go on waiting.
    EXPECT_TRUE(manager->CommunityEventsReady());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(log->Has("Failed to get community events for user: "));
}

TEST_F(CommunityEventManagerTest, TheScreenShowsTheRefreshedEventOfTheKey) {
    Start();
    Answer(Route, List({Event("A", 10)}));
    Step();
    // Keeps the object from before the refresh, with 10 coins. The refresh brings a new object, so
    // the screen's event must be found again by its key and not kept by pointer.
    const auto held = manager->GetEvent("A");
    manager->OpenCommunityEventDetails(held);
    Answer(Route, List({Event("A", 50)}));
    Step(2);
    ASSERT_TRUE(manager->CurrentEvent());
    EXPECT_EQ(manager->CurrentEvent()->PlayerEventCurrency, 50);
    EXPECT_EQ(busy.back()->CurrentStatus, IndeterminateOperation::Status::Complete);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(CommunityEventManagerTest, ASignOutForgetsTheEventsTheirFilesAndALateReply) {
    Start();
    Answer(Route, List({Event("A")}));
    Step();
    manager->SetCurrentEvent(manager->GetEvent("A"));
    Step();
    manager->SetLastSeenPersonalProgress("A", 3);
    worker.Drain();
    // Both files must exist before the sign-out, or their absence afterwards would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(Path("CommunityEvents-v2.dat")));
    ASSERT_TRUE(std::filesystem::exists(dir / "Event" / "41.dat"));
    // Leaves a request open across the sign-out, to be answered at the end.
    manager->UpdateCommunityEvents();
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent{});
    // The removal of the files goes through the worker too, so it must finish before the folder is
    // checked.
    worker.Drain();
    EXPECT_FALSE(manager->HasCommunityEvents());
    EXPECT_EQ(manager->CurrentEvent(), nullptr);
    EXPECT_EQ(manager->GetLastSeenPersonalProgress("A"), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("CommunityEvents-v2.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir / "Event"));
    Answer(Route, List({Event("A")}));
    EXPECT_FALSE(manager->HasCommunityEvents()) << "the earlier account's reply";
}

// The art comes from the downloadable content: an event whose art package is
// not in the manifest delivers no sprites, and still counts as loaded, so the
// list turns ready (without content for that event) once the manifest is in.
TEST_F(CommunityEventManagerTest, ArtLoadsThatDeliverNoSpritesStillCountTowardReadiness) {
    auto& assetsObject = world->CreateObject("Assets");
    auto& dlc = assetsObject.AddComponent<Zidavo::Client::DownloadableContentManager>();
    Zidavo::Client::DownloadableContentManager::ManifestReply manifestReply;
    // Keeps the reply handler instead of asking a server, so the manifest arrives when the test
    // calls it.
    dlc.RequestManifest = [&manifestReply](auto, auto, const auto&, Zidavo::Client::DownloadableContentManager::ManifestReply reply) {
        manifestReply = std::move(reply);
    };
    assetsObject.AddComponent<Zidavo::Client::CommodityAssetManager>();
    Start();
    Answer(Route, List({Event("A"), Event("B")}));
    Step(3);
    EXPECT_FALSE(manager->CommunityEventsReady()) << "the art loads wait for the manifest";
    dlc.UpdateContent();
    ASSERT_TRUE(manifestReply);
    auto envelope = std::make_shared<Duvevoze::Common::Response<Duvevoze::Common::GetContentResponse>>();
    envelope->Data = std::make_shared<Duvevoze::Common::GetContentResponse>();
    envelope->Data->Version = "v1";
    // A manifest that lists no content: it makes the content ready, yet offers no package for
    // either event.
    envelope->Data->Content = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::ContentItem>>();
    manifestReply(nullptr, envelope);
    ASSERT_TRUE(dlc.IsContentReady());
    Step(3);
    EXPECT_TRUE(manager->CommunityEventsReady());
    EXPECT_EQ(manager->GetEventContent("A"), nullptr);
    EXPECT_EQ(manager->GetEventContent("B"), nullptr);
    ASSERT_TRUE(manager->CurrentEvent()) << "the event whose art finished last";
    EXPECT_EQ(manager->CurrentEvent()->Key, std::optional<std::string>("B"));
}

}  // namespace
}  // namespace CompetitionTests
