// The event manager's event lobby: the version each request sends, from the
// preference and the cache file, and the lists a reply of the same version
// keeps; one request at a time; a corrupt file.
#include <fstream>

#include "tests/events/EventsFixture.h"

namespace EventsTests {
namespace {

struct VersionCase {
    const char* name;
    std::optional<std::string> preference;
    std::optional<std::string> fileVersion;  // none: no file
    std::string sent;                        // the version query of the first request
    std::size_t eventsAfterSameVersion;      // after a reply of the version sent, without lists
};

class EventsVersions : public EventManagerTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(EventsVersions, TheFirstRequestSendsTheVersionOfTheListsHeld) {
    const VersionCase& c = GetParam();
    // The parameterized suite's name holds a '/': the folder still sits right in
    // the temporary folder, so removing it at the end leaves no parent behind.
    EXPECT_EQ(dir.parent_path(), std::filesystem::temp_directory_path());
    if (c.preference) world->GetPrefs().SetString(EventManager::EventsVersionKey, *c.preference);
    if (c.fileVersion) {
        bool saved = false;
        Duvevoze::Client::Services::LocalStorage::SaveObjectAsync(
            Path(EventManager::CachedEventsFilename), Lobby(*c.fileVersion, {Event(1, "Kept"), Event(2, "Also kept")}),
            [&] { saved = true; });
        worker.Drain();
        ASSERT_TRUE(saved);
    }
    Start();
    auto request = Take("event-lobby");
    ASSERT_TRUE(request);
    EXPECT_EQ(VersionSent(request).value_or("(none)"), c.sent);
    // The reply of the same version without its lists: what is held stays.
    auto reply = std::make_shared<Response<EventsResponse>>();
    reply->Data = Lobby(c.sent.empty() ? std::optional<std::string>() : std::optional<std::string>(c.sent), {}, false);
    request->CompletionHandler()(reply);
    EXPECT_TRUE(manager->EventsReady());
    EXPECT_EQ(manager->Events().size(), c.eventsAfterSameVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventsVersions,
    ::testing::Values(VersionCase{"NoPreferenceNoFile", std::nullopt, std::nullopt, "", 0},
                      VersionCase{"TheFileOfTheStoredVersion", "v1", "v1", "v1", 2},
                      // The stored version without its file: the server is asked for the lists whole.
                      VersionCase{"ThePreferenceWithoutTheFile", "v1", std::nullopt, "", 0},
                      VersionCase{"TheFileOfAnotherVersion", "v1", "v2", "v2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventManagerTest, TheTestFolderGoesWithTheTest) {
    const std::filesystem::path kept = dir;
    ASSERT_TRUE(std::filesystem::is_directory(kept));
    std::ofstream(kept / "left.dat") << "bytes";
    folder.Remove();
    EXPECT_FALSE(std::filesystem::exists(kept));
    folder.Remove();  // a second removal (the fixture's own at the end) is harmless
}

TEST_F(EventManagerTest, ANewVersionReplacesTheListsAndIsKept) {
    Start();
    std::vector<std::string> heard;
    auto listening = manager->ListenOnPropertyChanged([&](const std::string& name) { heard.push_back(name); });
    Answer("event-lobby", Lobby("e1", {Event(3, "Three"), Event(1, "One"), Event(3, "Three again")}));
    ASSERT_EQ(manager->Events().size(), 2u) << "one per id, in the server's order";
    EXPECT_EQ(manager->Events()[0]->Title, "Three again");
    EXPECT_EQ(manager->EventIds(), (std::vector<int32_t>{3, 1}));
    EXPECT_TRUE(manager->HasMarquees());
    EXPECT_EQ(heard, (std::vector<std::string>{"Events", "Marquees", "Events", "Marquees"}));
    EXPECT_EQ(world->GetPrefs().GetString(EventManager::EventsVersionKey), "e1");
    Step();
    const auto file = Duvevoze::Client::Services::LocalStorage::GetObject<EventsResponse>(Path(EventManager::CachedEventsFilename));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Version, "e1");
}

// A refresh asked while one is on its way is answered by that one.
TEST_F(EventManagerTest, OneEventLobbyRequestAtATime) {
    Start();
    manager->UpdateEvents();
    manager->UpdateEvents();
    EXPECT_EQ(RequestsTo("event-lobby"), 1);
    Answer("event-lobby", Lobby("e1", {Event(1, "One")}));
    manager->UpdateEvents();
    EXPECT_EQ(RequestsTo("event-lobby"), 1) << "the next refresh once the reply is in";
    EXPECT_EQ(VersionSent(requests.back()), "e1");
}

// An error keeps the lists, the version and the ready flag as they were.
TEST_F(EventManagerTest, AFailedLobbyReplyChangesNothing) {
    Start();
    Fail("event-lobby");
    EXPECT_FALSE(manager->EventsReady());
    EXPECT_TRUE(log->Has("Failed to get events for user: Server error"));
    manager->UpdateEvents();
    Answer<EventsResponse>("event-lobby", nullptr);
    EXPECT_TRUE(log->Has("Null response for GetEvents"));
    EXPECT_FALSE(manager->EventsReady());
    EXPECT_FALSE(manager->CachedEventsVersion());
}

// A file that does not read is as no file: the requests are still made.
TEST_F(EventManagerTest, ACorruptCacheFileStillLetsTheRequestsGo) {
    for (const char* file : {EventManager::CachedEventsFilename, EventManager::CachedRewardsFilename})
        std::ofstream(Path(file), std::ios::binary) << "\x01\x02garbage\xff\xff";
    world->GetPrefs().SetString(EventManager::EventsVersionKey, "v1");
    Start();
    EXPECT_EQ(RequestsTo("event-lobby"), 1);
    EXPECT_EQ(RequestsTo("reward-inbox"), 1);
    EXPECT_EQ(VersionSent(Take("event-lobby")).value_or("(none)"), "");
    EXPECT_FALSE(manager->HasEvents());
}

TEST_F(EventManagerTest, NothingIsAskedBeforeTheServicesAndThePlayerAreReady) {
    CreateManager();
    Step(3);
    Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    Step(3);
    EXPECT_TRUE(sent.empty());
    ready = true;
    Step(3);
    EXPECT_EQ(RequestsTo("event-lobby"), 1);
    EXPECT_EQ(RequestsTo("reward-inbox"), 1);
}

}  // namespace
}  // namespace EventsTests
