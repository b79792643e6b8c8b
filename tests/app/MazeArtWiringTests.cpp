// The maze's art through the assembled client: the maze fake's three
// packages in the content fake's table, deployed through the real transport
// and opened by the asset bundle manager, hand over the holders of the
// templates the wake-up registered; each load is given back.
#include <gtest/gtest.h>

#include "app/WakeUpClient.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/config/ServerUrls.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/AccountServerFake.h"
#include "devserver/ContentServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/MazeServerFake.h"
#include "engine/World.h"
#include "events/maze/MazeManager.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

// Runs a whole client against in-process fakes and follows three maze packages from request to
// release. SetUp fills the content fake, points the client at the local server and steps until the
// client is awake; the test then waits for the content, asks MazeManager for three holders and
// hands them back. The fakes refer to one another, so their declaration order matters: each is
// built after those it is given.
class MazeArtWiring : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::EconomyServerFake economy{server, accounts};
    Dice::Testing::MazeServerFake maze{accounts, economy};
    // The content fake is given a handler that passes requests on to the economy fake, so economy
    // has to be declared before it.
    Dice::Testing::ContentServerFake content{server, [this](const auto& r) { return economy.Handle(r); }};
    Dice::Testing::ScratchFolder data;
    std::unique_ptr<Engine::World> world;

    void SetUp() override {
        maze.AddContent(content);
        // The address is set before StartClient, so that the client has the local server from its
        // first frame.
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        DiceTests::ResetClientState();
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = data.Path();
        options.temporaryCachePath = data.Path() / "cache";
        world = std::make_unique<Engine::World>(options);
        StartClient(*world);
        ASSERT_TRUE(StepUntilAwake(*world));
    }
    // Pending writes are waited for first, while the world still exists and before the scratch
    // folder, a member, is destroyed after this method.
    void TearDown() override {
        Duvevoze::Client::Services::LocalStorage::WaitForAllPendingWrites();
        DiceTests::ResetClientState();
        world->Shutdown();
        world.reset();
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun("");
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }
    bool Pump(const std::function<bool()>& done) { return DiceTests::PumpInRealTime(*world, done); }
};

TEST_F(MazeArtWiring, TheThreePackagesHandOverTheirHoldersAndEveryLoadIsGivenBack) {
    auto& dlc = CommonServiceFactory::GetService<DownloadableContentManager>();
    ASSERT_TRUE(Pump([&] { return dlc.IsContentReady(); }));
    Engine::Ref<MazeAssetsManager> art;
    Engine::Ref<MazePervasiveAssetsManager> pervasive;
    Engine::Ref<MazeStoreAssetsManager> store;
    // Counts callbacks rather than filled holders, so a null answer still ends the wait and then
    // fails the check on the holders, apart from an answer that never came.
    int answers = 0;
    MazeManager::GetMazeAssets([&](auto holder) {
        art = holder;
        ++answers;
    });
    MazeManager::GetMazePervasiveAssets([&](auto holder) {
        pervasive = holder;
        ++answers;
    });
    MazeManager::GetMazeStoreAssets([&](auto holder) {
        store = holder;
        ++answers;
    });
    ASSERT_TRUE(Pump([&] { return answers == 3; }));
    ASSERT_TRUE(art && pervasive && store);
    EXPECT_FALSE(art->HiddenTile().IsNull()) << "the registered template's placeholder art";
    EXPECT_FALSE(pervasive->MazeCurrencyIcon().IsNull());
    EXPECT_FALSE(store->PileForIcon("MazeLarge").IsNull());
    // The open bundle count is read through the concrete manager, so the registered service is
    // cast down from its interface.
    auto* bundles = dynamic_cast<AssetBundleManager*>(&CommonServiceFactory::GetService<IAssetBundleManager>());
    ASSERT_NE(bundles, nullptr);
    EXPECT_EQ(bundles->OpenBundleCount(), 3u);
    MazeManager::ReleaseMazeAssets(art);
    MazeManager::ReleaseMazePervasiveAssets(pervasive);
    MazeManager::ReleaseMazeStoreAssets(store);
    // The three local references are still in scope here, so the count has to fall through the
    // release calls, not through the locals going away.
    ASSERT_TRUE(Pump([&] { return bundles->OpenBundleCount() == 0; })) << "every bundle closed with its last holder";
}

}  // namespace
