/*
 * Runs the toast queue against game time. Enqueue starts a run if none is going and otherwise
 * appends, and a single view shows the queued toasts in turn. A toast stays for five seconds or
 * until it is dismissed, then takes a second to leave before the next one comes on. The view is
 * destroyed when the run ends. The fixture logs the name and time of each toast from the manager's
 * signal, and the tests compare that order and spacing.
 */
#include <memory>
#include <string>
#include <vector>

#include "records/events/GachaAndScratcherRecords.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/FeedbackWidgets.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto;
using Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent;

class NamedToast : public Toast {
public:
    NamedToast(std::string name, int count) : Toast(ToastType::Achievement) {
        Title = "Achievement Unlocked!";
        Name = std::move(name);
        PrizeCount = count;
    }
};

std::shared_ptr<Toast> Named(const std::string& name, int count = 0) { return std::make_shared<NamedToast>(name, count); }

class EndOfGameViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfGameViewModel, KivoGUI::ViewModel)
};

// A manager with its host and template, as the main scene has them; each
// shown toast is logged with the game time it came on.
class ToasterTest : public WidgetsTest {
protected:
    ToasterTest() {
        // The template and the tagged host object have to exist before a toast is shown, because
        // the view is built from the one and placed under the other.
        RegisterFeedbackTemplates(world);
        world.CreateObject("Toasts").SetTag(ToasterManager::HostTag);
        manager = &world.CreateObject("Singletons").AddComponent<ToasterManager>();
        // The connection is kept in a member so that logging lasts as long as the fixture.
        shown = manager->ToastShown.Connect([this](const Toast& toast) {
            log.push_back({toast.Name, Now()});
        });
        Step();
    }
    struct Shown {
        std::string name;
        double at;
    };
    AchievementToastViewModel* View() const { return manager->ActiveToastView(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Shown& s : log) names.push_back(s.name);
        return names;
    }
    // The limit is in game seconds. A run that never ends leaves the loop and fails the check
    // below instead of hanging the test. Steps of 0.05 s are also why the tests allow some slack
    // in the times they compare.
    void StepUntilIdle(double limit = 60) {
        const double end = Now() + limit;
        while (manager->IsShowing() && Now() < end) Step(0.05f);
        EXPECT_FALSE(manager->IsShowing());
    }

    ToasterManager* manager = nullptr;
    Engine::Subscription shown;
    std::vector<Shown> log;
};

TEST_F(ToasterTest, ToastsShowOneAfterAnotherOnOneViewForFiveSecondsEach) {
    manager->Enqueue({Named("first", 1500), Named("second"), Named("third")});
    // Enqueue shows the first toast at once, with no step. The view is held through a Ref because
    // that turns empty when the object is destroyed, which a plain pointer could not show.
    Engine::Ref<AchievementToastViewModel> view = View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetGameObject().Parent(), world.FindObjectsWithTag("Toasts").front());
    EXPECT_EQ(view->Name(), "first");
    EXPECT_EQ(view->PrizeCount(), "1.5K");
    StepUntilIdle();
    ASSERT_EQ(Names(), (std::vector<std::string>{"first", "second", "third"}));
    // 5 s from coming on (its pop in included), then a 1 s pop out before the next.
    EXPECT_NEAR(log[1].at - log[0].at, 6.0, 0.2);
    EXPECT_NEAR(log[2].at - log[1].at, 6.0, 0.2);
    // The same view object served the whole run; it went with the run's end.
    EXPECT_FALSE(view);
    EXPECT_EQ(manager->CurrentToast(), nullptr);
    // The old view is gone, so a new run has to make another one.
    manager->Enqueue({Named("again")});
    EXPECT_NE(View(), nullptr);
}

TEST_F(ToasterTest, AToastDismissedEarlyTakesItsTimerWithItTheNextGetsFullFiveSeconds) {
    manager->Enqueue({Named("tapped"), Named("next")});
    StepSeconds(2.0, 0.05f);
    // The toast leaves after 2 of its 5 seconds, so its timer still has 3 seconds to run.
    View()->Dismiss();
    View()->Dismiss();  // a second tap while it leaves does nothing more
    const double tappedAt = Now();
    while (Names().size() < 2) Step(0.05f);
    Engine::Ref<AchievementToastViewModel> view = View();
    // The first toast's timer would have fired 3 s after the tap: "next" must still show then.
    StepSeconds(4.5, 0.05f);
    // "next" came on about 1 s after the tap, so this is about 5.5 s after it. The old timer's
    // moment has passed, while the new toast's own 5 s are not quite over.
    EXPECT_EQ(manager->CurrentToast()->Name, "next");
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->Name(), "next");
    StepUntilIdle();
    // The least possible time is 1 s for the first toast to leave and 5 s for the second to show.
    // The second one's own exit comes on top of that.
    EXPECT_GT(Now() - tappedAt, 1.0 + 5.0);
}

TEST_F(ToasterTest, AnEmptyEntryIsSkippedAndEnqueueDuringARunOnlyAppends) {
    manager->Enqueue({Named("a"), nullptr, Named("b")});
    StepSeconds(1.0);
    // One second in, "a" is still showing. The new toast has to wait behind "b" and must not
    // restart the run.
    manager->Enqueue({Named("c")});
    StepUntilIdle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(manager->QueuedCount(), 0u);
}

TEST_F(ToasterTest, ScratchCardsWonBecomeAToastExceptOverTheEndOfGameScreen) {
    ScratcherObtainedEvent won;
    // The list has three entries that are never filled in. Its length alone gives the prize count
    // of 3.
    won.Scratchers = std::make_shared<RecordModel::ListOf<RecordModel::Ptr<ScratcherDto>>>(3);
    DomainEvents::Raise(won);
    ASSERT_NE(manager->CurrentToast(), nullptr);
    EXPECT_EQ(manager->CurrentToast()->Type(), ToastType::Scratcher);
    EXPECT_EQ(manager->CurrentToast()->PrizeCount, 3);
    StepUntilIdle();

    auto& endOfGame = world.CreateObject("EndOfGame").AddComponent<EndOfGameViewModel>();
    // The probe is a static hook that can outlive this test's world. It therefore holds a Ref,
    // which gives null once the view model is gone.
    KivoGUI::Views::EndOfGameProbe() = [ref = Engine::Ref<KivoGUI::ViewModel>(&endOfGame)] { return ref.Get(); };
    DomainEvents::Raise(won);
    EXPECT_FALSE(manager->IsShowing());
    // Deactivating the screen is enough for it to count as gone; it need not be destroyed.
    endOfGame.GetGameObject().SetActive(false);  // gone: toasts again
    DomainEvents::Raise(won);
    EXPECT_TRUE(manager->IsShowing());
}

TEST_F(ToasterTest, TheManagerIsTheRegisteredServiceAndStopsListeningInTeardown) {
    // The addresses are compared, so the service has to be this very manager and not another
    // instance.
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<ToasterManager>(), manager);
    EXPECT_EQ(DomainEvents::HandlerCount<ScratcherObtainedEvent>(), 1u);
    // Destruction is complete when this returns, so the subscription and the service entry must
    // both be gone without a step. The fixture's manager pointer must not be followed after this.
    world.DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(DomainEvents::HandlerCount<ScratcherObtainedEvent>(), 0u);
    EXPECT_FALSE(Duvevoze::Common::CommonServiceFactory::ServiceExists<ToasterManager>());
}

}  // namespace
}  // namespace Zidavo::Client
