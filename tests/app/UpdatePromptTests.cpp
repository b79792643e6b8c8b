// The update prompt of the assembled client: the account fake's session open
// asks for an update, the update screen of the main scene shows it, and the
// online terminal prints it and opens the store address with "u".
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/WakeUpClient.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "accounts/AuthenticationManager.h"
#include "core/config/ServerUrls.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "platform/update/UpdateAppViewModel.h"
#include "core/events/DomainEvents.h"
#include "core/registry/ServiceWaitEvent.h"
#include "engine/Scene.h"
#include "ui/framework/app/WaitingForServiceViewModel.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "devserver/AccountServerFake.h"

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::UpdateAppViewModel;

class UpdatePrompt : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::ScratchFolder data;
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> oldFactory = Duvevoze::Common::LogManager::Instance().Factory();
    std::unique_ptr<Engine::World> world;

    void SetUp() override {
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
        DiceTests::ResetClientState();
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = data.Path();
        options.temporaryCachePath = data.Path() / "cache";
        world = std::make_unique<Engine::World>(options);
        Zidavo::Client::StartClient(*world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(*world));
    }
    void TearDown() override {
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
    bool Logged(const std::string& text) { return DiceTests::ConsoleHolds(*world, text); }
};

TEST_F(UpdatePrompt, TheServersUpdateRequestIsShownPrintedAndItsStorePageOpened) {
    accounts.OfferClientUpdate(true);
    auto* screen = world->FindObjectOfType<UpdateAppViewModel>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());

    bool created = false;
    UserService::Instance().Create([&](const auto& error) { created = !error; });
    ASSERT_TRUE(Pump([&] { return created && screen->ShownCount() == 1; }));
    ASSERT_TRUE(Pump([&] { return screen->GetGameObject().ActiveSelf(); }));
    EXPECT_TRUE(screen->IsRequired());
    EXPECT_EQ(screen->Title(), "Update");

    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(*world, out);
    Zidavo::Client::AddPeripheryCommands(*terminal);
    for (int i = 0; i < 4; ++i) {
        world->Step(1.0f / 60);
        terminal->OnFrame();  // printed once, the frame after the screen came up
    }
    EXPECT_EQ(out.str(),
              "Update required: Update\nA new version of the game is ready.\n"
              "Buttons: UPDATE, Maybe Later\n"
              "Store badge: UpdateAppStoreBadge\n"
              "Type \"update\" to open the store page, \"update later\" to close this.\n");
    terminal->HandleLine("update");
    EXPECT_TRUE(Logged(std::string("Opening outside the game: ") + Dice::Testing::AccountServerFake::StoreAddress));
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf()) << "opening the store page leaves the offer up";
    terminal->HandleLine("update later");
    ASSERT_TRUE(Pump([&] { return !screen->GetGameObject().ActiveSelf(); }));
    EXPECT_NE(out.str().find("The update screen is closed.\n"), std::string::npos);
}

TEST_F(UpdatePrompt, WithoutAnOfferTheTerminalSaysSo) {
    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(*world, out);
    Zidavo::Client::AddPeripheryCommands(*terminal);
    terminal->OnFrame();
    terminal->HandleLine("update");
    EXPECT_EQ(out.str(), "No update is offered.\n");
    EXPECT_FALSE(Logged("Opening outside the game"));
}

// Every area adds its own words to one terminal: a word added twice would
// have silently replaced another area's command. It is refused where it is
// added, with the error logged, and the first area's command stays.
TEST_F(UpdatePrompt, EveryAreasTerminalCommandsGoInOnceAndAWordTwiceIsRefused) {
    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(*world, out);
    EXPECT_NO_THROW(Zidavo::Client::AddOnlineCommands(*terminal));
    EXPECT_FALSE(Logged("Terminal words:")) << "no area's word is another's";
    EXPECT_NO_THROW(Zidavo::Client::AddPeripheryCommands(*terminal));
    EXPECT_TRUE(Logged("Terminal words: the global word \"update\" is registered twice"));
    EXPECT_FALSE(terminal->AddCommand("store", "another store", [](Zidavo::Client::OnlineTerminal& t, const auto&) {
        t.Print("the second store");
    }));
    terminal->HandleLine("store");
    terminal->HandleLine("update");
    EXPECT_EQ(out.str().find("the second store"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("No update is offered."), std::string::npos) << out.str();
}

// A line typed while the screens move waits for them to settle, as a finger
// does: a view ignores a tap during its transition, so the command would be
// lost. The end of the input quits after the lines before it.
TEST_F(UpdatePrompt, ATypedLineWaitsWhileTheScreensMoveAndTheEndOfInputQuitsAfterIt) {
    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(*world, out);
    int taps = 0;
    terminal->AddCommand("tap", "a test tap", [&taps](Zidavo::Client::OnlineTerminal&, const auto&) { ++taps; });
    auto& object = world->CreateObject("Arriving");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& view = object.AddComponent<KivoGUI::ViewModel>();
    KivoGUI::ISegueManager& segues = KivoGUI::KivoApplication::Instance().SegueManager();
    segues.Segue(nullptr, nullptr, &view, false);  // a second's passage in
    ASSERT_TRUE(segues.IsMoving());

    terminal->Receive("tap");
    terminal->Receive(std::nullopt);
    terminal->OnFrame();
    EXPECT_EQ(taps, 0) << "run while the view was arriving";
    ASSERT_TRUE(Pump([&] {
        terminal->OnFrame();
        return taps == 1;
    }));
    EXPECT_FALSE(view.IsTransitioning());
    EXPECT_FALSE(terminal->QuitRequested()) << "one line per frame";
    terminal->OnFrame();
    EXPECT_TRUE(terminal->QuitRequested());
}

// The waiting-for-service screen of the main scene, through the terminal: a
// service wait brings it in and the terminal says so once; "restart" is its
// restart button, which loads the main scene again in place of all scenes.
TEST_F(UpdatePrompt, TheWaitingScreenIsToldAndItsRestartLoadsTheMainSceneAgain) {
    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(*world, out);
    Zidavo::Client::AddScreenWatchers(*terminal);
    terminal->HandleLine("restart");
    EXPECT_EQ(out.str(), "Nothing is waiting: \"restart\" is the waiting screen's button.\n");
    out.str("");

    auto* screen = world->FindObjectOfType<KivoGUI::WaitingForServiceViewModel>(true);
    ASSERT_NE(screen, nullptr);
    const Engine::Ref<KivoGUI::WaitingForServiceViewModel> before(screen);
    Duvevoze::Common::ServiceWaitEvent waiting;
    waiting.IsWaiting = true;
    Duvevoze::Client::Services::DomainEvents::Raise(waiting);
    ASSERT_TRUE(Pump([&] { return screen->GetGameObject().ActiveInHierarchy(); }));
    for (int i = 0; i < 3; ++i) {
        world->Step(1.0f / 60);
        terminal->OnFrame();
    }
    // Told once (beside the blur the popup brings over the screen behind).
    const std::string told = out.str();
    const std::string waitingLine = "Waiting for the game to be ready... \"restart\" starts it again.\n";
    EXPECT_NE(told.find(waitingLine), std::string::npos) << told;
    EXPECT_EQ(told.find(waitingLine), told.rfind(waitingLine)) << told;

    const int mainScene = world->ActiveScene().Handle();
    terminal->HandleLine("restart");
    EXPECT_NE(out.str().find("Restarting the game.\n"), std::string::npos);
    EXPECT_EQ(world->ActiveScene().Name(), Zidavo::Client::MainSceneName);
    EXPECT_NE(world->ActiveScene().Handle(), mainScene) << "the main scene, built again";
    ASSERT_TRUE(Pump([&] { return !before; })) << "the old scene's waiting screen is gone with it";
    terminal.reset();
}

}  // namespace
