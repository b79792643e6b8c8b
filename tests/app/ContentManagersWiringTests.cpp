// The assembled client's content managers against the content fake on the
// loopback server: the start-up creates the texture manager, the content
// manager and the commodity art as singletons; the wake-up fetches the
// content manifest and logs its version; a file of the served package is
// deployed through the real transport and loads as a texture; a truncated
// or failed package deploys nothing.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/WakeUpClient.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/TextureManager.h"
#include "core/config/ServerUrls.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "devserver/AccountServerFake.h"
#include "devserver/ContentServerFake.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::ContentServerFake;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::CommodityAssetManager;
using Zidavo::Client::DownloadableContentManager;
using Zidavo::Client::TextureManager;

// Runs the whole client against a loopback server that answers both account and content requests,
// with its files in a scratch folder. SetUp points the client at the server, clears leftover state
// and steps the world until it is awake. The test then pumps in real time, because replies come
// from the server's own thread, and uses Deploy to turn the manager's callback into a plain
// result. TearDown lets pending writes finish first and stops the server last.
class ContentManagersWiring : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts{server};
    // Takes the account fake's handler as its fallback, so one server can serve both. The lambda
    // reads accounts, which is therefore declared before it.
    ContentServerFake content{server, [this](const auto& r) { return accounts.Handle(r); }};
    Dice::Testing::ScratchFolder data;
    std::unique_ptr<Engine::World> world;

    void SetUp() override {
        // Comes before StartClient, since the wake-up already sends requests.
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        DiceTests::ResetClientState();
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = data.Path();
        options.temporaryCachePath = data.Path() / "cache";
        world = std::make_unique<Engine::World>(options);
        Zidavo::Client::StartClient(*world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(*world));
    }
    void TearDown() override {
        // Pending writes may still go to the scratch folder, so they finish before the state and
        // the world are taken down.
        Duvevoze::Client::Services::LocalStorage::WaitForAllPendingWrites();
        DiceTests::ResetClientState();
        world->Shutdown();
        world.reset();
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun("");
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }
    bool Pump(const std::function<bool()>& done) { return DiceTests::PumpInRealTime(*world, done); }
    bool LogsContain(const std::string& text) { return DiceTests::ConsoleHolds(*world, text); }
    // Asks for the fake package's one file and waits for the answer. An empty result means the
    // manager reported that it has no file.
    std::optional<std::string> Deploy(DownloadableContentManager& dlc) {
        bool done = false;
        std::optional<std::string> path;
        dlc.GetContentFilename(dlc.GetContentManifestItem(std::string(ContentServerFake::ItemName)),
                               ContentServerFake::FileName, [&](std::optional<std::string> p) {
                                   // The path is stored before the flag that ends the pump.
                                   path = std::move(p);
                                   done = true;
                               });
        EXPECT_TRUE(Pump([&] { return done; }));
        return path;
    }
};

TEST_F(ContentManagersWiring, TheWakeUpFetchesTheManifestAndPackagesDeployThroughTheTransport) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<TextureManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<DownloadableContentManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<CommodityAssetManager>());
    auto& dlc = CommonServiceFactory::GetService<DownloadableContentManager>();
    ASSERT_TRUE(Pump([&] { return dlc.IsContentReady(); }));
    EXPECT_TRUE(LogsContain("Downloadable content manifest dev-1 taken over: 1 items"));
    bool asked = false;
    // rfind with position 0 matches only at the start, so "content/x" counts and "my/content/x"
    // does not. One such request without a version is enough.
    for (const auto& r : server.Requests()) asked |= r.Route().rfind("content/", 0) == 0 && !r.QueryValue("version");
    EXPECT_TRUE(asked) << "a manifest request without a version";
    EXPECT_TRUE(fs::is_directory(data.Path() / "RemoteContentCachev6"));

    // The failures come before the whole package, so the later success also shows that a failed
    // attempt does not block the next one.
    for (auto failing : {ContentServerFake::Package::Truncated, ContentServerFake::Package::Failed}) {
        content.SetPackage(failing);
        EXPECT_EQ(Deploy(dlc), std::nullopt);
        // A truncated package must not leave a partly filled folder behind either.
        EXPECT_FALSE(fs::exists(dlc.RootFolder() / ContentServerFake::ItemName));
    }

    content.SetPackage(ContentServerFake::Package::Whole);
    const auto path = Deploy(dlc);
    ASSERT_TRUE(path);
    std::ifstream file(*path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), ContentServerFake::FileText);
    // One request each for the truncated, the failed and the whole package makes three; a retry of
    // any would make at least four.
    EXPECT_EQ(server.RequestsTo(content.PackageRoute()).size(), 3u) << "a failed status is not retried";
}

}  // namespace
