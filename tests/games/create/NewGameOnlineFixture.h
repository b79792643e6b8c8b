#pragma once
// The new-game screens against the loopback game server: a signed-in guest,
// the games manager after its first sync, a root view stack, the screens
// loaded as their scene loads them, and every alert kept (not dismissed
// until the test says so).
#include <memory>
#include <vector>

#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/NewGameServices.h"
#include "games/create/RematchBuddyViewModel.h"
#include "tests/games/GamesOnlineFixture.h"
#include "devserver/FakeCodec.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace NewGameTests {

using namespace Zidavo::Client;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;

// The find-a-buddy step, as the new-user experience keeps it.
class FakeNewUserExperience : public INewGameNewUserExperience {
public:
    bool finished = false;
    int completed = 0;
    bool HasFinishedFindaBuddyNUX() const override { return finished; }
    void CompleteFindaBuddyNUX(bool) override {
        ++completed;
        finished = true;
    }
    void StartFindaBuddyNUX() override {}
    void HideIfViewNotActive(const KivoGUI::ViewModel&) override {}
};

class NewGameOnlineTest : public GamesTests::GamesOnlineTest {
public:
    std::vector<KivoGUI::AlertEvent> alerts;
    Duvevoze::Client::Services::DomainEventSubscription onAlert;
    int busy = 0;  // busy popups open
    Duvevoze::Client::Services::DomainEventSubscription onBusy;
    KivoGUI::RootViewStack* stack = nullptr;
    CreateGameViewModel* create = nullptr;
    SearchBuddyUsernameViewModel* search = nullptr;
    RematchBuddyViewModel* rematch = nullptr;

    void TearDown() override {
        CommonServiceFactory::Unregister<INewGameNewUserExperience>();
        CommonServiceFactory::Unregister<INewGameSocialNetwork>();
        GamesOnlineTest::TearDown();
        Modules::Localization::LocalizationManager::ResetForTests();
    }

    GamesManager& Ready() {
        PackEnglishTable(world.GetResources());
        Modules::Localization::LocalizationManager::Initialize("en");
        SignInGuest();
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        onBusy = DomainEvents::Subscribe<IndeterminateOperationChangedEvent>([this](const IndeterminateOperationChangedEvent& e) {
            busy += e.Operation && e.Operation->CurrentStatus == IndeterminateOperation::Status::Underway ? 1 : -1;
        });
        GamesManager& games = StartedAndSynced();
        stack = &world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        create = &Screen<CreateGameViewModel>("CreateGame");
        search = &Screen<SearchBuddyUsernameViewModel>("Search");
        rematch = &Screen<RematchBuddyViewModel>("Rematch");
        world.Step(0.01f);
        return games;
    }
    template <class T>
    T& Screen(const char* name) {
        auto& screen = world.CreateObject(name).AddComponent<T>();
        screen.OnLoaded();
        return screen;
    }
    // Pushes the create-game screen and then the search screen over it, transitions done.
    void OpenSearch() {
        stack->Push(create, false, true, true);
        Pump([&] { return !create->IsTransitioning(); }, 5.0);
        create->PlayUsernameSearch();
        Pump([&] { return !search->IsTransitioning(); }, 5.0);
        ASSERT_EQ(stack->Current(), search);
    }
    // Dismisses the oldest alert not yet dismissed.
    void Dismiss(std::size_t index) {
        ASSERT_LT(index, alerts.size());
        if (alerts[index].OnDismiss) alerts[index].OnDismiss();
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Bodies(const std::string& route) const {
        std::vector<std::shared_ptr<T>> bodies;
        for (const auto& request : server.RequestsTo(route)) bodies.push_back(Dice::Testing::DecodeBody<T>(request));
        return bodies;
    }
    std::shared_ptr<FakeNewUserExperience> InstallNewUserExperience(bool finished) {
        auto nux = std::make_shared<FakeNewUserExperience>();
        nux->finished = finished;
        CommonServiceFactory::Register<INewGameNewUserExperience>(std::static_pointer_cast<INewGameNewUserExperience>(nux));
        return nux;
    }
    // A second account the device player has a game with (made through the user-name route).
    int PlayedAccount(GamesManager& games, const std::string& name) {
        const int id = accounts.AddAccount(name + "@example.com", "pw", name);
        bool done = false;
        games.CreateGame(name, [&](IGamesManager::ErrorPtr, Ptr<Duvevoze::Zidavo::Common::GameGetResponse>) { done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        return id;
    }
    // Another game with an account made before.
    void PlayedAccountAgain(GamesManager& games, const std::string& name) {
        bool done = false;
        games.CreateGame(name, [&](IGamesManager::ErrorPtr, Ptr<Duvevoze::Zidavo::Common::GameGetResponse>) { done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
    }
};

}  // namespace NewGameTests
