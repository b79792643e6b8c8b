// The content manager: the manifest's start-up retries and hourly refresh,
// the purge by app version and by time stamps, deployments (one download per
// item at a time, "@2x" names, the missing-file rule, ">" in names, an item
// without a package address) and the
// refusal of server names and paths that would reach outside its folder.
#include <filesystem>
#include <string>
#include <vector>

#include "content/dlc/DownloadableContentManager.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "records/envelope/Error.h"
#include "tests/content/ContentServerFixture.h"
#include "devserver/ZipFixtures.h"

namespace ContentTests {
namespace {

using Dice::Testing::BuildZip;
using Duvevoze::Common::ContentItem;
using Duvevoze::Common::GetContentResponse;
using Zidavo::Client::AppConfig;
using Zidavo::Client::DownloadableContentManager;
using Zidavo::Client::DownloadableContentReadyEvent;
namespace fs = std::filesystem;
using Envelope = Duvevoze::Common::Response<GetContentResponse>;

std::shared_ptr<ContentItem> Item(const std::string& name, int32_t stamp, const std::string& url = "") {
    auto item = std::make_shared<ContentItem>();
    item->Item = name;
    item->TimeStamp = stamp;
    // The address is always set, so the default argument gives a present but empty one. A test
    // that needs an absent address has to reset the field itself.
    item->Url = url;
    return item;
}

std::shared_ptr<GetContentResponse> Manifest(const std::string& version,
                                             std::vector<std::shared_ptr<ContentItem>> items) {
    auto m = std::make_shared<GetContentResponse>();
    m->Version = version;
    // The list is created even when no items are given, so Manifest("v1", {}) carries an empty
    // list and not a null one.
    m->Content = RecordModel::MakeList<RecordModel::Ptr<ContentItem>>();
    for (auto& i : items) m->Content->push_back(i);
    return m;
}

// Fixture for the tests below. A test calls Create() first: the manager pointer is null until
// then, and Update, Root and FileOf all go through it. Manifests come from the answers queue,
// while packages are downloaded from the local content server.
class DownloadableContentTest : public ContentServerTest {
protected:
    // One manifest request as the manager made it: the version it reported as known, if it had
    // one, and the unscaled world time. The start-up test measures the waits between attempts from
    // these times.
    struct Sent {
        std::optional<std::string> Version;
        double At = 0;
    };

    void SetUp() override {
        ContentServerTest::SetUp();
        // This flag is static, not part of the fixture, so TearDown clears it again to keep it
        // from carrying over into the next test.
        AppConfig::SetIsDuvevozeServicesInitialized(true);
        _onReady = Duvevoze::Client::Services::DomainEvents::Subscribe<DownloadableContentReadyEvent>(
            [this](const DownloadableContentReadyEvent&) { ++readyEvents; });
    }
    void TearDown() override {
        AppConfig::SetIsDuvevozeServicesInitialized(false);
        ContentServerTest::TearDown();
    }

    // The manager, answering manifest requests from `answers` (an empty
    // envelope pointer: a failure).
    DownloadableContentManager& Create() {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Singletons");
        manager = &object.AddComponent<DownloadableContentManager>();
        // Stands in for the service call. Each request takes one entry from the front of answers;
        // a null entry, or an empty queue, is answered with an error. The reply is made inside the
        // request itself, with no frame in between.
        manager->RequestManifest = [this](auto, auto, const std::optional<std::string>& version,
                                          DownloadableContentManager::ManifestReply reply) {
            // Recorded before the answer is chosen, so failed attempts count in sent as well.
            sent.push_back({version, world.GetTime().UnscaledTime()});
            std::shared_ptr<GetContentResponse> data;
            if (!answers.empty()) {
                data = answers.front();
                answers.erase(answers.begin());
            }
            auto envelope = std::make_shared<Envelope>();
            if (!data) {
                reply(std::make_shared<Duvevoze::Common::Error>(-1, std::string("unreachable"),
                                                                Duvevoze::Common::HttpStatusCode::InternalServerError),
                      envelope);
                return;
            }
            envelope->Data = data;
            reply(nullptr, envelope);
        };
        subscription = manager->OnCachedItemDeleted().Connect([this](const std::string& n) { deleted.push_back(n); });
        return *manager;
    }
    // Answers one manifest through UpdateContent.
    bool Update(std::shared_ptr<GetContentResponse> manifest) {
        // The manifest joins the back of the queue, so Update gives the expected result only when
        // no earlier answers are left over; those would be served first.
        answers.push_back(std::move(manifest));
        bool result = false;
        // The result is read as soon as the call returns, which works because the fake request
        // replies at once. It stays false if the manager reports failure or has not called back by
        // then. The callback writes to a local, so it must not run after Update has returned.
        manager->UpdateContent([&](bool ok) { result = ok; });
        return result;
    }
    // Makes the stored app version equal to the running one, so the next manifest purges item by
    // item, by time stamp, and does not wipe the whole root. Call it before Update.
    void SameAppVersionAsStored() {
        world.GetPrefs().SetString(DownloadableContentManager::AppVersionPrefsKey,
                                   AppConfig::AppVersion().VersionString());
    }
    fs::path Root() const { return manager->RootFolder(); }
    // Turns the callback into a return value by pumping until it has run. A result of nullopt
    // normally means the manager found no file; if the callback never came, the Pump expectation
    // fails as well.
    std::optional<std::string> FileOf(const std::shared_ptr<const ContentItem>& item, const std::string& path) {
        bool done = false;
        std::optional<std::string> found;
        manager->GetContentFilename(item, path, [&](std::optional<std::string> p) {
            EXPECT_FALSE(done) << "called back twice";
            done = true;
            found = std::move(p);
        });
        EXPECT_TRUE(Pump([&] { return done; }));
        return found;
    }

    DownloadableContentManager* manager = nullptr;
    // Manifest replies still to be given, front first; a null entry makes that request fail.
    std::vector<std::shared_ptr<GetContentResponse>> answers;
    std::vector<Sent> sent;
    // Item names from the deletion signal, in the order they were raised. Folders removed by a
    // full wipe do not show up here.
    std::vector<std::string> deleted;
    int readyEvents = 0;
    Engine::Subscription subscription;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onReady;
};

TEST_F(DownloadableContentTest, StartUpRetriesDoubleToTenSecondsThenRefreshesHourly) {
    // Ten failures and one success make eleven requests, and so the ten waits that are compared
    // below.
    for (int i = 0; i < 10; ++i) answers.push_back(nullptr);
    answers.push_back(Manifest("v1", {}));
    Create();
    // The expected waits add up to 42.7 seconds: 12.7 for the doubling ones and 30 for the last
    // three. The limit of 6000 frames of 0.01 seconds allows 60, so the loop ends even if the
    // retries stop early.
    for (int frame = 0; frame < 6000 && sent.size() < 11; ++frame) world.Step(0.01f);
    ASSERT_EQ(sent.size(), 11u);
    // The wait doubles from 0.1 up to 6.4 seconds; the next doubling would be 12.8 and is held at
    // 10. The tolerance of 0.03 below is three frames.
    const double expected[] = {0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 6.4, 10, 10, 10};
    for (std::size_t i = 0; i + 1 < sent.size(); ++i)
        EXPECT_NEAR(sent[i + 1].At - sent[i].At, expected[i], 0.03) << "wait " << i;
    EXPECT_TRUE(manager->IsContentReady());
    EXPECT_FALSE(sent.front().Version) << "no version known in a fresh process";
    // 3590 seconds after the success is still short of the hour, so the count must stay at eleven.
    // The 20 seconds stepped further down cross the hour and bring exactly one more request.
    for (int s = 0; s < 3590; ++s) world.Step(1.0f);
    EXPECT_EQ(sent.size(), 11u) << "no more attempts after a success";
    answers.push_back(nullptr);  // an hourly refresh that fails is not retried
    for (int s = 0; s < 20; ++s) world.Step(1.0f);
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent.back().Version, std::optional<std::string>("v1"));
    // A minute is longer than the longest start-up wait of 10 seconds, so a retry of the failed
    // refresh would show up here. The earlier content stays ready in spite of the failure.
    for (int s = 0; s < 60; ++s) world.Step(1.0f);
    EXPECT_EQ(sent.size(), 12u);
    EXPECT_TRUE(manager->IsContentReady());
}

// No app version is stored in the preferences at this point, which the manager treats as a changed
// version: the whole root is emptied, whatever the manifest lists, and the current version is
// written.
TEST_F(DownloadableContentTest, TheFirstStartWipesTheRootQuietly) {
    Create();
    WriteFile(Root() / "Old" / "a.png", {1});
    EXPECT_TRUE(Update(Manifest("v1", {Item("A", 1)})));
    EXPECT_FALSE(fs::exists(Root() / "Old"));
    EXPECT_TRUE(fs::is_directory(Root()));
    EXPECT_TRUE(deleted.empty()) << "no event for the wipe";
    EXPECT_EQ(world.GetPrefs().GetString(DownloadableContentManager::AppVersionPrefsKey),
              AppConfig::AppVersion().VersionString());
    // The stored manifest is read back from disk, so pending work is given time to finish first;
    // Update returning does not by itself mean the file is written.
    Settle();
    auto stored = LocalStorage::GetObject<GetContentResponse>(manager->ExistingItemsPath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Version, std::optional<std::string>("v1"));
    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(manager->HasContentManifestItem(std::string("A")));
}

TEST_F(DownloadableContentTest, ObsoleteItemsGoWithEventsAndAnEqualVersionChangesNothing) {
    Create();
    SameAppVersionAsStored();
    bool saved = false;
    // The stored manifest is what the new one is compared with. A goes from stamp 5 to 6 and is
    // obsolete, B is no longer listed and is obsolete too, and C is new, so its folder is left
    // alone although the stored manifest never named it.
    LocalStorage::SaveObjectAsync(manager->ExistingItemsPath(), Manifest("v0", {Item("A", 5), Item("B", 7)}),
                                  [&] { saved = true; });
    ASSERT_TRUE(RunUntil([&] { return saved; }));
    for (const char* name : {"A", "B", "C"}) WriteFile(Root() / name / "f.png", {1});
    EXPECT_TRUE(Update(Manifest("v1", {Item("A", 6), Item("C", 1)})));
    EXPECT_EQ(deleted, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(fs::exists(Root() / "A"));
    EXPECT_FALSE(fs::exists(Root() / "B"));
    EXPECT_TRUE(fs::exists(Root() / "C" / "f.png"));
    EXPECT_EQ(readyEvents, 1);
    Settle();
    auto stored = LocalStorage::GetObject<GetContentResponse>(manager->ExistingItemsPath());
    ASSERT_TRUE(stored && stored->Version);
    EXPECT_EQ(*stored->Version, "v1");

    // The same version again: nothing purged or replaced, no event.
    WriteFile(Root() / "C" / "g.png", {1});
    // This second "v1" lists no items, yet C stays known below. An equal version is enough for the
    // manager to keep what it has; the lists are not compared.
    EXPECT_TRUE(Update(Manifest("v1", {})));
    EXPECT_EQ(sent.back().Version, std::optional<std::string>("v1"));
    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(manager->HasContentManifestItem(std::string("C")));
    EXPECT_EQ(deleted.size(), 2u);

    // Reset: no version is sent, and the next manifest wipes the root.
    manager->Reset();
    EXPECT_FALSE(manager->IsContentReady());
    // After Reset no version is known, so the same "v1" is now taken as new and the root is
    // emptied. The deletion count stays at two because a wipe raises no events.
    EXPECT_TRUE(Update(Manifest("v1", {})));
    EXPECT_FALSE(sent.back().Version);
    EXPECT_FALSE(fs::exists(Root() / "C"));
    EXPECT_EQ(deleted.size(), 2u);
}

TEST_F(DownloadableContentTest, DeploymentsDownloadOnceAndFindHighResolutionNames) {
    Create();
    Publish("packages/CommunityEvent%3ESpring.zip",
            BuildZip({{"ftue_1@2x.png", "retina"}, {"photo@2x.jpg", "jpeg"}, {"plain.png", "plain"}}));
    // The address is built with a plain ">", while the server sees the request under "%3E". On
    // disk the folder keeps the ">" of the item name.
    Update(Manifest("v1", {Item("CommunityEvent>Spring", 1, UrlOf("packages/CommunityEvent>Spring.zip"))}));
    auto item = manager->GetContentManifestItem(std::string("CommunityEvent>Spring"));
    ASSERT_TRUE(item);
    // Two requests in one frame: one download.
    int answered = 0;
    std::vector<std::optional<std::string>> paths(2);
    // No frame runs between the two calls, so the second arrives while the first deployment is
    // still pending and has to share it.
    for (int i = 0; i < 2; ++i)
        manager->GetContentFilename(item, "ftue_1.png", [&, i](std::optional<std::string> p) {
            paths[i] = std::move(p);
            ++answered;
        });
    ASSERT_TRUE(Pump([&] { return answered == 2; }));
    EXPECT_EQ(server.RequestsTo("packages/CommunityEvent%3ESpring.zip").size(), 1u);
    const fs::path folder = Root() / "CommunityEvent>Spring";
    EXPECT_EQ(paths[0], std::optional<std::string>((folder / "ftue_1@2x.png").string()));
    EXPECT_EQ(paths[1], paths[0]);
    // The package holds this picture only under its "@2x" name and plain.png only under its plain
    // one, so together these two lookups cover both spellings.
    EXPECT_EQ(FileOf(item, "photo.jpg"), std::optional<std::string>((folder / "photo@2x.jpg").string()));
    EXPECT_EQ(FileOf(item, "plain.png"), std::optional<std::string>((folder / "plain.png").string()));
    // Still one request: once the folder is deployed, later lookups are answered from disk.
    EXPECT_EQ(server.RequestsTo("packages/CommunityEvent%3ESpring.zip").size(), 1u);

    // The bytes as extracted.
    bool done = false;
    std::optional<std::vector<uint8_t>> bytes;
    manager->GetContentData(item, "plain.png", [&](auto b) {
        bytes = std::move(b);
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'p', 'l', 'a', 'i', 'n'}));

    // A missing file: the folder goes, and the next request downloads again.
    EXPECT_EQ(FileOf(item, "missing.png"), std::nullopt);
    EXPECT_TRUE(Pump([&] { return !fs::exists(folder); })) << "the folder goes once the round is answered";
    EXPECT_TRUE(FileOf(item, "plain.png"));
    // Two requests in all, the first deployment and the one after the folder was removed. The
    // lookup of the missing file caused no download of its own.
    EXPECT_EQ(server.RequestsTo("packages/CommunityEvent%3ESpring.zip").size(), 2u);
    EXPECT_EQ(manager->PendingDeploymentCount(), 0u);
}

// The "@2x" name changes the caller's path only: a data folder and an item
// whose names hold ".png" and ".jpg" are looked in as they are. Lookups by an
// empty or absent name find nothing, and the item lookup warns.
TEST_F(DownloadableContentTest, HighResolutionNamesChangeOnlyTheCallersPathAndEmptyNamesFindNothing) {
    const fs::path pictures = sandbox / "photos.png";
    fs::create_directories(pictures);
    // Must come before Create(), so that the manager works under the new data folder from the
    // start.
    IOUtility::SetPaths(pictures.string(), (sandbox / "cache").string());
    Create();
    Publish("packages/Art.jpg.zip", BuildZip({{"face@2x.png", "retina"}}));
    Update(Manifest("v1", {Item("Art.jpg", 1, UrlOf("packages/Art.jpg.zip"))}));
    auto item = manager->GetContentManifestItem(std::string("Art.jpg"));
    ASSERT_TRUE(item);
    EXPECT_EQ(FileOf(item, "face.png"),
              std::optional<std::string>((pictures / "DownloadableContent" / "Art.jpg" / "face@2x.png").string()));

    EXPECT_EQ(manager->GetContentManifestItem(std::string()), nullptr);
    EXPECT_EQ(manager->GetContentManifestItem(std::nullopt), nullptr);
    EXPECT_EQ(Warnings("Content manifest item name is empty"), 2u);
    EXPECT_FALSE(manager->HasContentManifestItem(std::nullopt));
    EXPECT_FALSE(manager->HasContentManifestItem(std::string()));
}

// An item listed without a package address (absent or empty) is named once
// per deployment, in one line, and nothing is downloaded; an address that
// fails still says which address it was.
TEST_F(DownloadableContentTest, AnItemWithoutAPackageAddressIsNamedNotDownloaded) {
    Create();
    auto absent = Item("NoAddress", 1);
    absent->Url.reset();
    auto failing = Item("Gone", 1, UrlOf("p/gone.zip"));  // nothing published there
    EXPECT_TRUE(Update(Manifest("v1", {absent, Item("EmptyAddress", 1, ""), failing})));
    // Counted after the manifest is in, so any difference further down comes from the lookups
    // alone.
    const std::size_t requestsBefore = server.RequestCount();
    for (const char* name : {"NoAddress", "EmptyAddress"}) {
        SCOPED_TRACE(name);
        auto item = manager->GetContentManifestItem(std::string(name));
        ASSERT_TRUE(item);
        EXPECT_EQ(FileOf(item, "die_selected_1.png"), std::nullopt);
        // A second lookup starts a deployment of its own, since the first left nothing pending.
        // That gives two warnings for each item and four in all at the end of the test.
        EXPECT_EQ(FileOf(item, "die_selected_2.png"), std::nullopt);
        EXPECT_EQ(Warnings((std::string("Content item ") + name + " has no package address").c_str()), 2u);
    }
    EXPECT_EQ(server.RequestCount(), requestsBefore) << "nothing to download, nothing asked";
    EXPECT_EQ(Warnings("URL refused"), 0u);
    EXPECT_EQ(Warnings("Failed to download content data from"), 0u);
    EXPECT_EQ(manager->PendingDeploymentCount(), 0u);

    EXPECT_EQ(FileOf(manager->GetContentManifestItem(std::string("Gone")), "x.png"), std::nullopt);
    EXPECT_EQ(Warnings(("Failed to download content data from " + UrlOf("p/gone.zip")).c_str()), 1u);
    // Still four: the failing download reports its address and does not add to the lines about
    // absent addresses.
    EXPECT_EQ(Warnings("has no package address"), 4u);
}

TEST_F(DownloadableContentTest, ServerNamesAndPathsNeverReachOutsideTheRoot) {
    Create();
    // Without this the first manifest would wipe the whole root, and the stored names would never
    // go through the item-by-item purge that this test is about.
    SameAppVersionAsStored();
    const fs::path sentinel = dir / "sentinel.txt";  // beside the root
    WriteFile(sentinel, {'k'});
    WriteFile(dir / "a" / "b" / "keep.txt", {'k'});
    bool saved = false;
    // A stored manifest naming "..", "a/b" and "" as items, all "obsolete" now.
    LocalStorage::SaveObjectAsync(manager->ExistingItemsPath(),
                                  Manifest("v0", {Item("..", 1), Item("a/b", 1), Item("", 1), Item("Good", 1)}),
                                  [&] { saved = true; });
    ASSERT_TRUE(RunUntil([&] { return saved; }));
    // The harmless entry comes before the climbing one, so a package that was refused only on
    // reaching "../x" could already have left ok.png behind.
    Publish("p/evil.zip", BuildZip({{"ok.png", "x"}, {"../x", "evil"}}));
    Publish("p/good.zip", BuildZip({{"ok.png", "x"}}));
    EXPECT_TRUE(Update(Manifest("v1", {Item("..", 2, UrlOf("p/good.zip")), Item("a/b", 2, UrlOf("p/good.zip")),
                                      Item("", 2, UrlOf("p/good.zip")), Item("Evil", 2, UrlOf("p/evil.zip")),
                                      Item("Good", 2, UrlOf("p/good.zip"))})));
    // All four stored items have a newer stamp in the new manifest and would count as obsolete,
    // but only "Good" is a plain folder name, so it is the only one deleted and announced.
    EXPECT_EQ(deleted, std::vector<std::string>{"Good"}) << "hostile stored names are never deleted";
    EXPECT_TRUE(fs::exists(sentinel));
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "keep.txt"));
    // The names are refused on the way in as well: after the update the manager does not know
    // these items at all.
    for (const char* name : {"..", "a/b", ""}) EXPECT_FALSE(manager->HasContentManifestItem(std::string(name)));
    EXPECT_FALSE(manager->GetContentManifestItem(std::string("")));
    EXPECT_FALSE(manager->GetContentManifestItem(std::nullopt));
    // One warning for each of the two Get lookups just above. The HasContentManifestItem call with
    // an empty name adds none.
    EXPECT_EQ(Warnings("Content manifest item name is empty"), 2u);

    // A hand-made item with a hostile name is refused without a download.
    for (const char* name : {"..", "a/b", "", ".", "x\\y"}) {
        EXPECT_EQ(FileOf(Item(name, 1, UrlOf("p/good.zip")), "ok.png"), std::nullopt) << name;
    }
    EXPECT_TRUE(server.RequestsTo("p/good.zip").empty());

    // A package with a climbing entry: nothing deployed, one error naming the item.
    auto evil = manager->GetContentManifestItem(std::string("Evil"));
    ASSERT_TRUE(evil);
    // ok.png is in the package, yet it is not handed out: one climbing entry refuses the package
    // as a whole.
    EXPECT_EQ(FileOf(evil, "ok.png"), std::nullopt);
    EXPECT_FALSE(fs::exists(Root() / "Evil"));
    EXPECT_FALSE(fs::exists(dir / "x"));
    std::size_t errors = 0;
    // Both texts must be in the same line, and each matching line adds one to the count.
    for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Error))
        errors += line.text.find("Failed to extract downloadable contents to directory [") != std::string::npos &&
                  line.text.find("Evil") != std::string::npos;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(fs::exists(sentinel));

    // A caller's climbing path inside a good item is refused too.
    auto good = manager->GetContentManifestItem(std::string("Good"));
    // Three ways out of the item folder: climbing at once, an absolute path, which replaces the
    // folder when two std::filesystem paths are joined, and a path that goes down one level and
    // then up two.
    for (const char* path : {"../sentinel.txt", "/etc/passwd", "a/../../sentinel.txt"})
        EXPECT_EQ(FileOf(good, path), std::nullopt) << path;
    // The refusals leave the item usable; an ordinary name still deploys and is found.
    EXPECT_TRUE(FileOf(good, "ok.png"));
}

}  // namespace
}  // namespace ContentTests
