// The connectivity screen in the headless view tree: its two triggers reach
// the bindings tagged with their names as the network goes and comes back,
// and nothing of it runs after the screen is gone.
#include "app/ConnectivityViewModel.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/bindings/TriggerBinding.h"

namespace {

using Duvevoze::Client::Services::ConnectivityChangedEvent;
using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::ConnectivityViewModel;

class CountingTrigger : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(CountingTrigger, KivoGUI::TriggerBinding)
public:
    int fired = 0;

protected:
    void OnTriggerRaised(const Engine::Value&) override { ++fired; }
};

class ConnectivityScreenTest : public KivoGUI::Testing::FrameworkTest {
protected:
    static void Network(bool online) {
        ConnectivityChangedEvent e;
        e.IsOnline = online;
        DomainEvents::Raise(e);
    }
};

TEST_F(ConnectivityScreenTest, LostAndRegainedReachTheirBindingsAndAFirstOnlineRaisesNone) {
    auto& screen = Panel("Connectivity", Canvas());
    screen.AddComponent<ConnectivityViewModel>();
    auto& banner = Panel("Banner", screen);
    auto& lost = banner.AddComponent<CountingTrigger>();
    lost.bindingTag = ConnectivityViewModel::LostTrigger;
    auto& regained = banner.AddComponent<CountingTrigger>();
    regained.bindingTag = "ConnectivityRegained";
    Step();

    Network(true);  // already online: nothing to show
    EXPECT_EQ(lost.fired, 0);
    EXPECT_EQ(regained.fired, 0);
    Network(false);
    Network(false);  // no change, no second trigger
    EXPECT_EQ(lost.fired, 1);
    EXPECT_EQ(regained.fired, 0);
    Network(true);
    EXPECT_EQ(lost.fired, 1);
    EXPECT_EQ(regained.fired, 1);

    // Gone with its screen: a later change reaches no handler of it.
    screen.Destroy();
    Step();
    EXPECT_EQ(DomainEvents::HandlerCount<ConnectivityChangedEvent>(), 0u);
    Network(false);
}

}  // namespace
