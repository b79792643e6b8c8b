/*
 * Follows busy operations from a popup, over the static domain event bus, to the overlay view
 * model that displays them. A popup's first reservation starts its operation and its last release
 * completes it. The overlay lists the running operations, shows the text of the oldest, and raises
 * "In" when the list stops being empty and "Out" when it empties again. The fixture builds the
 * overlay and steps once before a popup exists, so the overlay is already listening when the first
 * event comes.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/framework/viewmodel/IViewModelListener.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Status = IndeterminateOperation::Status;

// Sits beside the overlay as a listener and keeps the trigger tags in order, so a test can see a
// repeated or missing "In" or "Out" that the final state would hide.
class TriggerLog : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(TriggerLog, Engine::Component)
public:
    std::vector<std::string> triggers;
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    // The tag arrives as a view, so it is copied into a string that outlasts the call.
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { triggers.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
};

class BusyOverlayTest : public WidgetsTest {
protected:
    BusyOverlayTest() {
        auto& object = world.CreateObject("Overlay");
        overlay = &object.AddComponent<IndeterminateOperationsViewModel>();
        log = &object.AddComponent<TriggerLog>();
        overlay->AddListener(*log);
        Step();
    }
    std::string Text() const {
        const Engine::Value text = overlay->OperationText();
        return text.IsNull() ? "<none>" : text.As<std::string>();
    }
    std::vector<std::string>& Triggers() { return log->triggers; }

    IndeterminateOperationsViewModel* overlay = nullptr;
    TriggerLog* log = nullptr;
};

TEST_F(BusyOverlayTest, ReservationsAreCountedAndSurplusReleasesIgnored) {
    // Constructing with a text takes the first reservation at once, which is why one
    // AddReservation() brings the count to 2.
    IndeterminateOperationPopup popup("Saving");
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In"}));
    popup.AddReservation();
    EXPECT_EQ(popup.Reservations(), 2);
    popup.ReleaseReservation();
    EXPECT_TRUE(overlay->IsIn());
    EXPECT_EQ(Text(), "Saving");
    popup.ReleaseReservation();
    EXPECT_FALSE(overlay->IsIn());
    EXPECT_EQ(Text(), "<none>");
    // This is the third release for two reservations. The count stays at 0 and no second "Out" is
    // raised.
    popup.ReleaseReservation();
    EXPECT_EQ(popup.Reservations(), 0);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In", "Out"}));
    // It opens again with a new operation.
    popup.AddReservation();
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In", "Out", "In"}));
    popup.ReleaseReservation();
}

TEST_F(BusyOverlayTest, TheFourConstructors) {
    {
        // Passing false puts off the first reservation, so the overlay hears nothing until
        // AddReservation() is called.
        IndeterminateOperationPopup later("Later", false);
        IndeterminateOperationPopup silent(false);
        EXPECT_FALSE(overlay->IsIn());
        EXPECT_TRUE(Triggers().empty());
        later.AddReservation();
        EXPECT_EQ(Text(), "Later");
        later.ReleaseReservation();
    }
    // C++ ranks the built-in conversion from a character pointer to bool above a conversion to a
    // string class. Without a constructor that takes the literal itself, "Loading" could select
    // the flag.
    IndeterminateOperationPopup literal("Loading");  // a text literal is a text, not a flag
    EXPECT_EQ(literal.DisplayText(), "Loading");
    EXPECT_EQ(literal.Reservations(), 1);
    // With no arguments the popup still reserves, with an empty text. The overlay counts it but
    // goes on showing "Loading", which started earlier.
    IndeterminateOperationPopup plain;
    EXPECT_EQ(plain.Reservations(), 1);
    EXPECT_EQ(plain.DisplayText(), "");
    EXPECT_EQ(overlay->OperationCount(), 2u);
    EXPECT_EQ(Text(), "Loading");
    literal.ReleaseReservation();
    plain.ReleaseReservation();
}

TEST_F(BusyOverlayTest, TwoPopupsShowTheOldestAndGoOutAfterTheLast) {
    auto first = std::make_unique<IndeterminateOperationPopup>("Buying");
    IndeterminateOperationPopup second("Signing in");
    EXPECT_EQ(Text(), "Buying");
    // The oldest operation leaves and the next one supplies the text. The overlay stays in
    // throughout, so the log at the end holds one "In" and one "Out".
    first->ReleaseReservation();
    EXPECT_EQ(Text(), "Signing in");
    EXPECT_TRUE(overlay->IsIn());
    second.ReleaseReservation();
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In", "Out"}));
}

TEST_F(BusyOverlayTest, CompletingAnOperationTwiceOrOneNeverStartedChangesNothing) {
    // The events are raised by hand here, because a popup's own counting would hold back the
    // repeats.
    auto op = std::make_shared<IndeterminateOperation>("Direct");
    DomainEvents::Raise(IndeterminateOperationChangedEvent(op));
    DomainEvents::Raise(IndeterminateOperationChangedEvent(op));  // already in: no second entry
    EXPECT_EQ(overlay->OperationCount(), 1u);
    // The event carries a shared pointer, so the overlay sees the new status on the operation it
    // already lists.
    op->CurrentStatus = Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(op));
    DomainEvents::Raise(IndeterminateOperationChangedEvent(op));
    // This operation is already complete when first heard of. It must neither be listed nor raise
    // another "Out".
    DomainEvents::Raise(IndeterminateOperationChangedEvent(std::make_shared<IndeterminateOperation>("x", Status::Complete)));
    DomainEvents::Raise(IndeterminateOperationChangedEvent());  // no operation at all
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In", "Out"}));
    EXPECT_FALSE(overlay->IsIn());
}

TEST_F(BusyOverlayTest, APopupDestroyedWhileHeldCompletesItsOperation) {
    // Two reservations are open when the popup is destroyed. The destructor has to close both in
    // one go, giving a single "Out".
    auto held = std::make_unique<IndeterminateOperationPopup>("Creating game");
    held->AddReservation();
    held.reset();  // the feature went away mid-wait
    EXPECT_FALSE(overlay->IsIn());
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In", "Out"}));
    { IndeterminateOperationPopup closed(false); }  // never opened: nothing raised
    EXPECT_EQ(Triggers().size(), 2u);
}

TEST_F(BusyOverlayTest, TheDeveloperCommandTogglesADummyOperation) {
    // The assertion also shows that the command is registered. The first call starts the dummy
    // operation and the second one completes it.
    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("indeterminate"));
    EXPECT_EQ(Text(), "Dummy");
    Duvevoze::Common::CommandRegistry::Instance().Execute("indeterminate");
    EXPECT_FALSE(overlay->IsIn());
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"In", "Out"}));
}

TEST_F(BusyOverlayTest, ATornDownOverlayStopsListening) {
    EXPECT_EQ(DomainEvents::HandlerCount<IndeterminateOperationChangedEvent>(), 1u);
    // Teardown finishes inside this call, so no step is needed before counting handlers. The
    // fixture's overlay and log pointers are dangling from here on and must not be used.
    world.DestroyImmediate(overlay->GetGameObject());
    EXPECT_EQ(DomainEvents::HandlerCount<IndeterminateOperationChangedEvent>(), 0u);
}

}  // namespace
}  // namespace Zidavo::Client
