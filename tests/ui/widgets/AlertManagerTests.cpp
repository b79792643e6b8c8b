/*
 * Runs an alert manager with a small and a big dialog in a real world and checks how alerts raised
 * as domain events are shown, queued and answered. A raised alert either goes to a dialog, which
 * comes in through a pop segue, or waits while HasAlert is set. Answering it runs the callback,
 * lowers the flags and lets the dialog leave before the next waiting alert is released. Callbacks
 * write to `log` and modal events to `modal`, so their order can be compared. Dialogs take many
 * frames to come and go, so tests call Settle before checking what is on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/segues/SegueManager.h"
#include "ui/widgets/alerts/AlertIcons.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "ui/widgets/alerts/AlertViewModel.h"
#include "ui/widgets/WidgetTypes.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using KivoGUI::AlertEvent;
using KivoGUI::CustomAlertPayload;

class AlertManagerTest : public ::testing::Test {
protected:
    AlertManagerTest() : world(DiceTests::QuietWorld()) {
        // The application outlives a single test, so it is reset before any component of the new
        // world is created and could attach to the old state.
        KivoGUI::KivoApplication::ResetForNewWorld();
        manager = &world.CreateObject("Singletons").AddComponent<AlertManager>();
        small = &world.CreateObject("SmallDialog").AddComponent<AlertViewModel>();
        big = &world.CreateObject("BigDialog").AddComponent<AlertViewModel>();
        // Set before the first frame, so that the dialog has its size by the time it starts up.
        big->_isBigDialog = true;
        // The handler captures this fixture, so it must be gone before the fixture is; the
        // destructor removes it.
        modalHandler = DomainEvents::RegisterDomainEventHandler<KivoGUI::ModalActiveEvent>(
            [this](const KivoGUI::ModalActiveEvent& e) { modal.push_back(e.IsActive); });
        // The first frame lets the dialogs start up: they hide themselves and register their
        // command.
        Step();
    }
    ~AlertManagerTest() override {
        // The world goes first, while the handler and the vectors it writes to still exist, so an
        // event raised during shutdown has a valid target.
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        DomainEvents::RemoveAllHandlers();
    }
    void Step(int frames = 1) {
        DiceTests::StepFrames(world, frames);
    }
    bool SeguesBusy() {
        // A waiting request doesn't make its views count as transitioning, so the queue has to be
        // asked as well as the views.
        if (auto* segues = dynamic_cast<KivoGUI::SegueManager*>(&KivoGUI::KivoApplication::Instance().SegueManager()))
            if (segues->PendingCount() > 0) return true;
        for (KivoGUI::ViewModel* vm : world.FindObjectsOfType<KivoGUI::ViewModel>(true))
            if (vm->IsTransitioning()) return true;
        return false;
    }
    // Steps until no segue has been queued or running for two frames in a row
    // (the dialogs come and go through a 1 s pop, and a released pending alert
    // starts its segue the frame after the last one ended).
    void Settle(int limit = 2000) {
        // A single idle frame isn't enough: busy, idle, busy, idle, idle gives quiet = 0, 1, 0, 1,
        // 2, and only then does the loop stop. If it never does, `frames` ends at 2001 for the
        // default limit and the check below fails.
        int quiet = 0;
        int frames = 0;
        while (quiet < 2 && frames++ < limit) {
            Step();
            quiet = SeguesBusy() ? 0 : quiet + 1;
        }
        EXPECT_LT(frames, limit) << "segues never settled";
    }
    AlertEvent Alert(const std::string& title, bool bigDialog = false) {
        AlertEvent e;
        e.Title = title;
        e.Message = title + " message";
        e.UseBigDialog = bigDialog;
        // The title is captured by value because the callback runs long after this function's
        // argument is gone.
        e.OnDismiss = [this, title] { log.push_back("dismiss " + title); };
        e.OnAccept = [this, title] { log.push_back("accept " + title); };
        return e;
    }
    bool Showing(AlertViewModel* dialog, const std::string& title) const {
        return dialog->GetGameObject().ActiveSelf() && dialog->Title() == title;
    }

    Engine::World world;
    // These point into objects that belong to the world and are valid only until those objects are
    // destroyed.
    AlertManager* manager = nullptr;
    AlertViewModel* small = nullptr;
    AlertViewModel* big = nullptr;
    std::vector<std::string> log;
    std::vector<bool> modal;
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<KivoGUI::ModalActiveEvent>> modalHandler;
};

TEST_F(AlertManagerTest, DialogsStartHiddenAndShowTheMatchingSize) {
    EXPECT_FALSE(small->GetGameObject().ActiveSelf());
    EXPECT_FALSE(big->GetGameObject().ActiveSelf());
    DomainEvents::Raise(Alert("plain"));
    // Raising the event reaches the dialog within the call, so its pop is already under way before
    // any frame is stepped.
    EXPECT_TRUE(small->IsTransitioning());  // comes in through its pop
    EXPECT_FALSE(big->IsTransitioning());
    Settle();
    EXPECT_TRUE(Showing(small, "plain"));
    EXPECT_FALSE(big->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager->HasAlert);
    EXPECT_TRUE(manager->AlertVisible);
    EXPECT_EQ(small->ActionLabel(), "OK");
    EXPECT_EQ(modal, (std::vector<bool>{true}));
    small->Dismiss();
    // The callback runs inside Dismiss, not after the dialog has gone.
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss plain"}));
    EXPECT_FALSE(manager->HasAlert);  // the flags fall at once, before the dialog has gone
    EXPECT_FALSE(manager->AlertVisible);
    EXPECT_EQ(modal, (std::vector<bool>{true, false}));
    EXPECT_TRUE(small->IsTransitioning());
    Settle();
    EXPECT_FALSE(small->GetGameObject().ActiveSelf());
    small->Dismiss();  // nothing held: no second callback
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AlertManagerTest, AlertsRaisedTogetherComeOutOneByOneOldestFirst) {
    DomainEvents::Raise(Alert("first"));
    DomainEvents::Raise(Alert("second", true));  // a big one queues too: HasAlert is shared
    DomainEvents::Raise(Alert("third"));
    Settle();
    EXPECT_TRUE(Showing(small, "first"));
    // Three were raised and one is up, which leaves two; the alert on screen isn't counted as
    // pending.
    EXPECT_EQ(manager->PendingAlertCount(), 2u);
    small->Accept();
    // Ten frames fall within the 1 s pop, so the small dialog is still leaving and the big one
    // must not appear, even though it is free.
    Step(10);  // released only after the dialog has gone
    EXPECT_TRUE(small->IsTransitioning());
    EXPECT_FALSE(big->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->PendingAlertCount(), 2u);
    Settle();
    EXPECT_FALSE(small->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Showing(big, "second"));
    EXPECT_EQ(manager->PendingAlertCount(), 1u);
    big->Dismiss();
    Settle();
    EXPECT_FALSE(big->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Showing(small, "third"));
    // The third alert is still up and unanswered, so it has no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"accept first", "dismiss second"}));
}

TEST_F(AlertManagerTest, AnAlertRaisedFromACallbackIsQueuedBehindEarlierOnes) {
    AlertEvent first = Alert("first");
    // Replaces the callback made by Alert(). Accept runs it before lowering HasAlert, so the
    // nested alert joins the queue instead of taking over the dialog that is just being answered.
    first.OnAccept = [this] {
        log.push_back("accept first");
        DomainEvents::Raise(Alert("from callback"));
    };
    DomainEvents::Raise(first);
    DomainEvents::Raise(Alert("queued"));
    Settle();
    small->Accept();
    EXPECT_EQ(manager->PendingAlertCount(), 2u);  // raised while the flags were still set
    Settle();
    // The queue held "queued", then "from callback", and the oldest comes out first.
    EXPECT_TRUE(Showing(small, "queued"));
    small->Dismiss();
    Settle();
    EXPECT_TRUE(Showing(small, "from callback"));
}

TEST_F(AlertManagerTest, BackKeyAndCloseHonourTheirFlags) {
    AlertEvent question = Alert("question");
    question.IsConfirm = true;
    question.DisableBackButtonDismiss = true;
    DomainEvents::Raise(question);
    Settle();
    EXPECT_FALSE(manager->CanDismissWithBack());
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    // The back key does nothing for it: the alert stays up, no callback ran.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(manager->HasAlert);
    Settle();
    EXPECT_TRUE(Showing(small, "question"));
    small->Accept();
    EXPECT_EQ(log, (std::vector<std::string>{"accept question"}));
    // Emptied so that the checks on Close below see only their own callbacks.
    log.clear();
    Settle();
    EXPECT_FALSE(small->GetGameObject().ActiveSelf());

    AlertEvent closable = Alert("closable");
    closable.DontUseDimissOnClose = true;
    DomainEvents::Raise(closable);
    Settle();
    // With the flag set, Close takes the alert down without running either callback.
    small->Close();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager->HasAlert);
    // Raised while the dialog is still going out: shown at once, its pop queued behind the out one.
    DomainEvents::Raise(Alert("declined"));
    // HasAlert decides whether an alert becomes pending, not whether the dialog is still visible.
    // Close has already lowered it, so this alert goes straight to the dialog and only its segue
    // has to wait.
    EXPECT_EQ(manager->PendingAlertCount(), 0u);
    Settle();
    EXPECT_TRUE(Showing(small, "declined"));
    small->Dismiss();
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss declined"}));
    Settle();
    DomainEvents::Raise(Alert("backed"));
    Settle();
    // Without the disabling flag the back key counts as a dismissal and runs OnDismiss.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "dismiss backed");
}

TEST_F(AlertManagerTest, PayloadsRouteAlertsToTheirDialogs) {
    AlertEvent gift = Alert("gift");
    gift.CustomData = std::make_shared<CustomAlertPayload>(
        CustomAlertPayload::AlertType::GiftForfeit,
        std::map<std::string, Engine::Value>{{"IsGiftGameForfeit", true}, {"IsGiftGameRecipientPlayer", true}});
    DomainEvents::Raise(gift);
    EXPECT_FALSE(small->GetGameObject().ActiveSelf());
    EXPECT_FALSE(big->GetGameObject().ActiveSelf());
    // The gift alert goes to neither dialog and doesn't occupy the manager, so the next alert is
    // shown instead of queued.
    EXPECT_FALSE(manager->HasAlert);

    AlertEvent unusual = Alert("unusual");
    unusual.CustomData = std::make_shared<CustomAlertPayload>(CustomAlertPayload::AlertType::UnusualActivityDetected,
                                                              std::map<std::string, Engine::Value>{});
    DomainEvents::Raise(unusual);
    Settle();
    EXPECT_TRUE(Showing(small, "unusual"));
    // The payload's type alone brings up the coach; its map of values is empty.
    EXPECT_TRUE(small->ShowCoach());
}

// Two different strings stand in for the pictures, so a test can tell which one was chosen.
struct FakeAlertIcons final : IAlertIcons {
    Engine::Value Coach() const override { return Engine::Value(std::string("coach")); }
    Engine::Value Robot() const override { return Engine::Value(std::string("robot")); }
};

TEST_F(AlertManagerTest, TheIconIsTheCoachForUnusualActivityTheRobotElseAndNoneWithoutIcons) {
    DomainEvents::Raise(Alert("plain"));
    Settle();
    EXPECT_TRUE(small->Icon().IsNull());  // nothing registered the pictures

    using Duvevoze::Common::CommonServiceFactory;
    CommonServiceFactory::Register<IAlertIcons>(std::make_shared<FakeAlertIcons>());
    // The same alert is still up, yet its icon has changed: the pictures are looked up when Icon
    // is called, not when the alert is shown.
    EXPECT_EQ(small->Icon(), Engine::Value(std::string("robot")));
    small->Dismiss();
    Settle();
    AlertEvent unusual = Alert("unusual");
    unusual.CustomData = std::make_shared<CustomAlertPayload>(CustomAlertPayload::AlertType::UnusualActivityDetected,
                                                              std::map<std::string, Engine::Value>{});
    DomainEvents::Raise(unusual);
    Settle();
    ASSERT_TRUE(Showing(small, "unusual"));
    EXPECT_EQ(small->Icon(), Engine::Value(std::string("coach")));
    // The registration would outlast this test, and the first check above relies on no pictures
    // being registered.
    CommonServiceFactory::Unregister<IAlertIcons>();
}

TEST_F(AlertManagerTest, DestroyedDialogsAndManagerStopListening) {
    small->GetGameObject().Destroy();
    big->GetGameObject().Destroy();
    manager->GetGameObject().Destroy();
    Step();
    DomainEvents::Raise(Alert("nobody"));  // ASan: no handler runs on a dead dialog
    // The fixture itself listens only for ModalActiveEvent, so a handler counted here would belong
    // to a destroyed dialog or manager.
    EXPECT_EQ(DomainEvents::HandlerCount<AlertForVMEvent>(), 0u);
    EXPECT_EQ(DomainEvents::HandlerCount<KivoGUI::AlertEvent>(), 0u);
}

TEST_F(AlertManagerTest, DeveloperCommandsShowTestAlerts) {
    using Duvevoze::Common::CommandRegistry;
    // The dialogs registered "alert" at their first frame; the last one of the class is active.
    ASSERT_TRUE(CommandRegistry::Instance().Execute("alert Hello There"));
    Settle();
    // The first word after the command becomes the title and the second the message. The big
    // dialog answers because it was created last.
    EXPECT_TRUE(Showing(big, "Hello"));
    EXPECT_EQ(big->Message(), "There");
    EXPECT_EQ(big->ActionLabel(), "OK");
    big->Dismiss();

    // The manager's commands run only once something makes it the active handler.
    EXPECT_FALSE(CommandRegistry::Instance().Find("showalert4").has_value());
    // Registering the manager is what makes its commands known; the lookup just before finds
    // nothing.
    CommandRegistry::Instance().RegisterCommandHandler(manager);
    ASSERT_TRUE(CommandRegistry::Instance().Execute("showalert4"));
    Settle();
    EXPECT_TRUE(Showing(big, "title4"));
    // The registry is shared by the whole process, so it is emptied before this world and its
    // manager go away.
    CommandRegistry::Instance().Clear();
}

TEST(WidgetTypesTest, AlertManagerIsAnUngatedRegisteredSingletonFoundByName) {
    // No world is needed: this call fills the type registry, from which the manager is then found
    // by its name as a string.
    RegisterWidgetTypes();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("AlertManager");
    ASSERT_NE(type, nullptr);
    const RegisteredSingleton* mark = type->GetMark<RegisteredSingleton>(false);
    ASSERT_NE(mark, nullptr);
    // An empty gate means that the singleton doesn't depend on a feature being switched on.
    EXPECT_TRUE(mark->featureGate.empty());
}

}  // namespace
}  // namespace Zidavo::Client
