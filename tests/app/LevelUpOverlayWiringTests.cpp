// The level-up overlay and the vanity item manager in the assembled client:
// the manager is the registered singleton behind the vanity ports, and a
// level-up shows the overlay of the main scene's part on the root view stack;
// the online terminal prints its headline and rewards, and "ok" continues.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/WakeUpClient.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "core/config/ServerUrls.h"
#include "core/events/DomainEvents.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/AccountServerFake.h"
#include "engine/World.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/progress/AwardEvents.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/EconomyPorts.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::LevelUpOverlayViewModel;

// Runs the whole client against a loopback server and a scratch folder of its own for each test.
// The server is declared before the accounts fake because the fake is constructed with a reference
// to it.
class LevelUpOverlayWiring : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::ScratchFolder data;
    // Read while the fixture is constructed, before SetUp installs its own factory, so TearDown
    // can put the earlier one back.
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> oldFactory = Duvevoze::Common::LogManager::Instance().Factory();
    std::unique_ptr<Engine::World> world;

    void SetUp() override {
        // The server address and the logger factory are set before StartClient, so the client's
        // start already runs with both.
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
        DiceTests::ResetClientState();
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = data.Path();
        options.temporaryCachePath = data.Path() / "cache";
        world = std::make_unique<Engine::World>(options);
        Zidavo::Client::StartClient(*world);
        // A fatal failure here skips the test body, but TearDown still runs; the world already
        // exists by then, so it can be dereferenced there.
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(*world));
    }
    void TearDown() override {
        // Pending writes finish first, while the world and the scratch folder still exist. The
        // client is then ended before its world is destroyed, and the world goes before the server
        // stops.
        Duvevoze::Client::Services::LocalStorage::WaitForAllPendingWrites();
        CommonServiceFactory::Unregister<UserService>();
        DiceTests::EndClient(*world);
        world.reset();
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun("");
        if (oldFactory) Duvevoze::Common::LogManager::Instance().SetFactory(oldFactory);
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }
    bool Pump(const std::function<bool()>& done) { return DiceTests::PumpInRealTime(*world, done); }
};

TEST_F(LevelUpOverlayWiring, TheManagerIsBehindTheVanityPortsAndALevelUpShowsTheOverlay) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::VanityItemManager>());
    auto* manager = &CommonServiceFactory::GetService<Zidavo::Client::VanityItemManager>();
    // The port is cast back to the concrete class so that the two addresses can be compared;
    // another class behind the port would give null and fail the check.
    EXPECT_EQ(dynamic_cast<Zidavo::Client::VanityItemManager*>(&CommonServiceFactory::GetService<Zidavo::Client::IStoreVanity>()),
              manager);
    EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::IGameplayVanity>().ClassicDiceKey(), "Classic.FakeVanityDice");

    bool created = false;
    // The flag is set only when the reply carries no error, so a refused account fails the pump
    // below instead of passing unnoticed.
    UserService::Instance().Create([&](const auto& error) { created = !error; });
    ASSERT_TRUE(Pump([&] { return created; }));
    auto* overlay = world->FindObjectOfType<LevelUpOverlayViewModel>(true);
    ASSERT_NE(overlay, nullptr) << "the overlay's scene part is loaded";
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::VanityOverlayViewModel>()) << "and the item overlay's";

    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(*world, out);
    Zidavo::Client::AddVanityCommands(*terminal);
    // The level-up is built by hand, level 2 with a reward of 100 BonusRoll, and raised straight
    // on the event bus, so no game has to be played to reach it.
    auto achievement = std::make_shared<Duvevoze::Common::AchievementWithProgress>();
    auto reward = std::make_shared<Duvevoze::Common::AchievementReward>();
    reward->SetCommodityKey(std::string("BonusRoll"));
    reward->SetQuantity(100);
    achievement->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::AchievementReward>>({reward});
    Zidavo::Client::LeveledUpEvent e;
    e.LevelReached = 2;
    e.Achievement = achievement;
    Duvevoze::Client::Services::DomainEvents::Raise(e);
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // Each check first gives the terminal a frame, then asks for both results: the overlay on top
    // of the stack and the prompt in the output. Either one alone would not show that screen and
    // terminal agree.
    ASSERT_TRUE(Pump([&] {
        terminal->OnFrame();
        return stack.Current() == overlay && out.str().find("(\"ok\" continues)") != std::string::npos;
    })) << out.str();
    // The expected text stops after the quantity, so the wording of the reward's name is left
    // open.
    EXPECT_NE(out.str().find("CONGRATULATIONS!\nYou reached Level 2.\nRewards: 100 "), std::string::npos) << out.str();
    terminal->Receive(std::string("ok"));  // as typed: once the screens have settled
    // The typed line is followed by more terminal frames until the overlay has both left the top
    // of the stack and stopped showing. On failure the message names the view on top, or none when
    // the stack is empty.
    ASSERT_TRUE(Pump([&] {
        terminal->OnFrame();
        return stack.Current() != overlay && !overlay->IsShowing();
    })) << out.str() << " top: " << (stack.Current() ? stack.Current()->Name() : "none");
}

}  // namespace
