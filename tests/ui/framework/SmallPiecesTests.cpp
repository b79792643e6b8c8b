/*
 * Checks small framework parts one at a time: change notification by name, as a plain object and
 * as a component, the default labels of an alert, and how Views finds the main menu and stored
 * screens. The notifier and alert tests run without a world, while the fixtures built on
 * FrameworkTest create objects in `world` and advance it with Step. The localizer and the service
 * registrations are reached through static calls and outlive a test, so whoever sets them has to
 * put them back.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/framework/notify/PropertyNotifier.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "ui/framework/views/Views.h"

namespace KivoGUI::Testing {
namespace {

using Zidavo::Client::PropertyNotifier;
using Zidavo::Client::PropertyNotifyingComponent;

TEST(PropertyNotifierTest, RaisingWithoutSubscribersIsHarmlessAndSelfRemovalKeepsTheRest) {
    PropertyNotifier notifier;
    notifier.RaisePropertyChanged("Games");
    std::vector<std::string> calls;
    int self = 0;
    // The id exists only once the subscribe call returns, so the callback captures `self` by
    // reference and reads it when a raise happens.
    self = notifier.SubscribeOnPropertyChanged([&](const std::string& n) {
        calls.push_back("a:" + n);
        notifier.UnsubscribeOnPropertyChanged(self);
    });
    notifier.SubscribeOnPropertyChanged([&](const std::string& n) {
        calls.push_back("b:" + n);
        notifier.SubscribeOnPropertyChanged([&](const std::string& m) { calls.push_back("c:" + m); });  // from the next one
    });
    notifier.RaisePropertyChanged("X");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:X", "b:X"}));
    calls.clear();
    // "a" left during "X", so "b" comes first, then the "c" that was added during "X". This raise
    // makes "b" add another "c", which again stays silent until a later raise.
    notifier.RaisePropertyChanged("Y");
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Y", "c:Y"}));
}

class ManagerTest : public FrameworkTest {};

TEST_F(ManagerTest, ComponentNotifierAnnouncesByName) {
    auto& manager = world.CreateObject("Manager").AddComponent<PropertyNotifyingComponent>();
    manager.RaisePropertyChanged("Nobody");
    std::string last;
    int id = manager.SubscribeOnPropertyChanged([&](const std::string& n) { last = n; });
    manager.RaisePropertyChanged("Games");
    EXPECT_EQ(last, "Games");
    manager.UnsubscribeOnPropertyChanged(id);
    manager.RaisePropertyChanged("Other");
    EXPECT_EQ(last, "Games");
}

TEST(AlertEventTest, AFreshAlertHasTheLocalizedOkLabelAndNoDeclineLabel) {
    KivoGUI::AlertEvent plain;
    EXPECT_EQ(plain.ActionLabel, "OK");
    EXPECT_TRUE(plain.DeclineLabel.empty());
    EXPECT_FALSE(plain.IsConfirm);
    EXPECT_EQ(plain.CustomData, nullptr);
    // Installed before `french` is built, because an alert takes its label at construction. The
    // checks are EXPECTs, so the reset at the end is reached even when one fails.
    FrameworkTexts::SetLocalizer([](std::string_view key, std::string_view, std::string_view) {
        return key == "AlertDialogActionLabel" ? std::string("D'accord") : std::string();
    });
    KivoGUI::AlertEvent french;
    EXPECT_EQ(french.ActionLabel, "D'accord");
    FrameworkTexts::SetLocalizer(nullptr);
}

class MainMenuViewModel : public ViewModel {
    ENGINE_CLASS(MainMenuViewModel, ViewModel)
};
class MainLobbyViewModel : public ViewModel {
    ENGINE_CLASS(MainLobbyViewModel, ViewModel)
};
class TournamentViewModel : public ViewModel {
    ENGINE_CLASS(TournamentViewModel, ViewModel)
};

class ViewsTest : public FrameworkTest {
protected:
    ViewsTest() { Views::SetMainMenuTypes<MainMenuViewModel, MainLobbyViewModel>(); }
    // Runs before the base fixture's destructor, so the services are withdrawn first. The
    // stored-screens test registers neither type, so Unregister must also accept a type with no
    // registration.
    ~ViewsTest() override {
        using Duvevoze::Common::CommonServiceFactory;
        CommonServiceFactory::Unregister<MainMenuViewModel>();
        CommonServiceFactory::Unregister<MainLobbyViewModel>();
        Views::MainMenuProbe() = nullptr;
    }
};

TEST_F(ViewsTest, MainMenuWaitsForTheMenuAndPrefersItOverTheLobby) {
    using Duvevoze::Common::CommonServiceFactory;
    auto& views = world.CreateObject("Views").AddComponent<Views>();
    EXPECT_EQ(&CommonServiceFactory::GetService<Views>(), &views);
    Step(2);
    EXPECT_EQ(views.MainMenu(), nullptr);
    auto& lobby = world.CreateObject("Lobby").AddComponent<MainLobbyViewModel>();
    auto& menu = world.CreateObject("Menu").AddComponent<MainMenuViewModel>();
    // The lobby is registered first and both before the next step, so the result shows preference
    // and not order of registration.
    CommonServiceFactory::Register<MainLobbyViewModel>(lobby);
    CommonServiceFactory::Register<MainMenuViewModel>(menu);
    Step();
    EXPECT_EQ(views.MainMenu(), &menu);
}

TEST_F(ViewsTest, StoredScreensReadAsNullUntilLoadedAndAfterTheirSceneWent) {
    auto& views = world.CreateObject("Views").AddComponent<Views>();
    EXPECT_EQ(views.Get<TournamentViewModel>(), nullptr);
    auto& screenObject = world.CreateObject("Tournament");
    auto& screen = screenObject.AddComponent<TournamentViewModel>();
    views.Set(&screen);
    EXPECT_EQ(views.Get<TournamentViewModel>(), &screen);
    screenObject.Destroy();
    // Lets the destruction finish. From here `screen` dangles, so the last check asks by type
    // only.
    Step();
    EXPECT_EQ(views.Get<TournamentViewModel>(), nullptr);
}

}  // namespace
}  // namespace KivoGUI::Testing
