// The woken client shows every alert through its small or its big dialog, one
// at a time, and what the terminal reads of them (AlertDialogWatch) follows
// the dialogs: each alert once, as it comes up, answered in order.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AlertDialogs.h"
#include "app/terminal/AlertDialogWatch.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/alerts/CustomAlertPayload.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "ui/widgets/alerts/AlertViewModel.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using KivoGUI::AlertEvent;
using KivoGUI::CustomAlertPayload;
using Zidavo::Client::AlertManager;
using Zidavo::Client::AlertViewModel;

using AlertDialogs = DiceTests::WokenClient;

// Raises alerts through DomainEvents, steps the world until the dialogs settle, and reads the
// outcome from the dialogs, from AlertManager and from the callbacks each alert carries. A dialog
// in the middle of its animation does not count as shown, so most checks come after SettleDialogs;
// the few made before it look at what happens at once, inside Raise or an answer. The tests settle
// the world before their first alert and, except where the dialogs are taken away, answer each
// alert before they expect the next one.
constexpr float DialogFrame = 1.0f / 60;

// Searches the hidden plain dialogs as well as the shown one, so a dialog can be found before its
// first alert. Null means that no plain dialog has the name.
AlertViewModel* AlertDialogNamed(Engine::World& world, const std::string& name) {
    for (AlertViewModel* dialog : Zidavo::Client::PlainAlertDialogs(world))
        if (dialog->GetGameObject().Name() == name) return dialog;
    return nullptr;
}

// The plain dialog up now (none while both are hidden).
AlertViewModel* ShownAlertDialog(Engine::World& world) {
    // A dialog still popping up or away is passed over, so this gives null right after a Raise or
    // an answer. Settle first, or look the dialog up by name.
    for (AlertViewModel* dialog : Zidavo::Client::PlainAlertDialogs(world))
        if (dialog->IsActiveAndEnabled() && !dialog->IsTransitioning()) return dialog;
    return nullptr;
}

// Long enough for a dialog to go out and the next to come in (a second each).
void SettleDialogs(Engine::World& world) {
    // 300 steps of 1/60 s make five seconds of world time, well above the two that one dialog
    // going out and another coming in need.
    for (int i = 0; i < 300; ++i) world.Step(DialogFrame);
}

// Sets only the title, a fixed message, the dialog size and the payload. Callbacks, labels and the
// question flag are for the caller to add before the alert is raised.
AlertEvent TestAlert(std::string title, bool big = false,
                 std::shared_ptr<const CustomAlertPayload> payload = nullptr) {
    AlertEvent alert;
    alert.Title = std::move(title);
    alert.Message = "message";
    alert.UseBigDialog = big;
    alert.CustomData = std::move(payload);
    return alert;
}

std::shared_ptr<const CustomAlertPayload> TestPayload(CustomAlertPayload::AlertType type) {
    // The value map is left empty, so the payload's type is the only thing in it that can affect
    // the choice of dialog.
    return std::make_shared<CustomAlertPayload>(type, std::map<std::string, Engine::Value>{});
}

// Sends one alert of each kind through the same client, row after row. Every row has to end with
// its alert answered and the dialogs settled, or the next alert would wait behind it and the wrong
// title would be read.
TEST_F(AlertDialogs, EachKindOfAlertGoesToItsDialog) {
    Engine::World& world = World();
    SettleDialogs(world);
    ASSERT_NE(AlertDialogNamed(world, Zidavo::Client::SmallAlertDialogName), nullptr);
    ASSERT_NE(AlertDialogNamed(world, Zidavo::Client::BigAlertDialogName), nullptr);
    ASSERT_EQ(Zidavo::Client::PlainAlertDialogs(world).size(), 2u) << "the gift-forfeit dialog is not a plain one";
    EXPECT_EQ(ShownAlertDialog(world), nullptr) << "both dialogs are hidden until their first alert";

    struct Row {
        const char* kind;
        AlertEvent alert;
        // Compared with the game object's name, which tells the small dialog from the big one.
        const char* dialog;  // none: no plain dialog takes it
        bool coach;
    };
    // The two big rows differ in their payload, and only the one with UnusualActivityDetected
    // expects the coach, so the coach follows the payload and not the dialog's size.
    const std::vector<Row> rows{
        {"plain", TestAlert("plain"), Zidavo::Client::SmallAlertDialogName, false},
        {"big", TestAlert("big", true), Zidavo::Client::BigAlertDialogName, false},
        {"unusual activity, big", TestAlert("unusual", true, TestPayload(CustomAlertPayload::AlertType::UnusualActivityDetected)),
         Zidavo::Client::BigAlertDialogName, true},
        {"default payload", TestAlert("default", false, TestPayload(CustomAlertPayload::AlertType::Default)),
         Zidavo::Client::SmallAlertDialogName, false},
        {"gift forfeit", TestAlert("forfeit", false, TestPayload(CustomAlertPayload::AlertType::GiftForfeit)), nullptr, false},
    };
    auto& manager = CommonServiceFactory::GetService<AlertManager>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        int dismissed = 0;
        // The rows are const, so a copy takes the callback. It refers to this row's own counter,
        // which lives only until the end of the loop body.
        AlertEvent alert = row.alert;
        alert.OnDismiss = [&dismissed] { ++dismissed; };
        DomainEvents::Raise(alert);
        SettleDialogs(world);
        AlertViewModel* shown = ShownAlertDialog(world);
        // The gift forfeit is held by a dialog that PlainAlertDialogs leaves out, so nothing
        // counts as shown even while the manager has the alert.
        if (!row.dialog) {
            EXPECT_EQ(shown, nullptr);
            // The gift forfeit's own dialog holds it: answered there.
            if (manager.HasAlert)
                for (auto* dialog : world.FindObjectsOfType<AlertViewModel>()) dialog->Dismiss();
            // Gives the dismissed dialog time to go away before the next row raises its alert.
            SettleDialogs(world);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetGameObject().Name(), row.dialog);
        EXPECT_EQ(shown->Title(), alert.Title);
        EXPECT_EQ(shown->ShowCoach(), row.coach);
        EXPECT_TRUE(manager.AlertVisible);
        shown->Dismiss();
        // Checked before any further step: the callback runs inside Dismiss, not at the end of the
        // animation, and runs once.
        EXPECT_EQ(dismissed, 1);
        SettleDialogs(world);
        EXPECT_EQ(ShownAlertDialog(world), nullptr);
        EXPECT_FALSE(manager.HasAlert);
    }
}

// Raises three alerts with no step between them, for the small, the big and again the small
// dialog, so the queue has to hold its order across both dialogs. After each answer the next title
// must appear in the list the watch fills.
TEST_F(AlertDialogs, AlertsRaisedTogetherComeUpOneAtATimeAndAreAnsweredInOrder) {
    Engine::World& world = World();
    SettleDialogs(world);
    // Declared before the watch, so it is destroyed after it and the watch's callback never refers
    // to a dead list.
    std::vector<std::string> read;
    Zidavo::Client::AlertDialogWatch watch(world, [&read](AlertViewModel& dialog) { read.push_back(dialog.Title()); });

    std::vector<std::string> answers;
    AlertEvent first = TestAlert("first");
    first.OnDismiss = [&answers] { answers.push_back("first dismissed"); };
    AlertEvent question = TestAlert("question", true);
    question.IsConfirm = true;
    question.DeclineLabel = "No";
    question.OnAccept = [&answers] { answers.push_back("question accepted"); };
    // A question carries both callbacks. This one leaves a mark of its own, so an accept that also
    // declined would show up in the list of answers.
    question.OnDismiss = [&answers] { answers.push_back("question declined"); };
    AlertEvent last = TestAlert("last");
    last.OnDismiss = [&answers] { answers.push_back("last dismissed"); };
    DomainEvents::Raise(first);
    DomainEvents::Raise(question);
    DomainEvents::Raise(last);
    SettleDialogs(world);

    // Five seconds have passed and still only the first title was read: a dialog stays up until it
    // is answered and does not give way with time.
    EXPECT_EQ(read, std::vector<std::string>{"first"}) << "the others wait in the queue";
    ASSERT_NE(ShownAlertDialog(world), nullptr);
    ShownAlertDialog(world)->Dismiss();
    SettleDialogs(world);
    EXPECT_EQ(read, (std::vector<std::string>{"first", "question"}));
    AlertViewModel* big = ShownAlertDialog(world);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetGameObject().Name(), Zidavo::Client::BigAlertDialogName);
    EXPECT_TRUE(big->IsConfirm());
    // Answers through the accepting side, the one answer here that is not a dismissal.
    big->Accept();
    SettleDialogs(world);
    EXPECT_EQ(read, (std::vector<std::string>{"first", "question", "last"}));
    ASSERT_NE(ShownAlertDialog(world), nullptr);
    ShownAlertDialog(world)->Dismiss();
    SettleDialogs(world);
    EXPECT_EQ(read.size(), 3u) << "each alert is read once";
    // The whole list is compared, so a callback that is lost, repeated, out of order or of the
    // wrong kind fails here.
    EXPECT_EQ(answers, (std::vector<std::string>{"first dismissed", "question accepted", "last dismissed"}));
    EXPECT_EQ(ShownAlertDialog(world), nullptr);
}

// The console games answer alerts as they are raised: once they take the
// dialogs away, no alert stays up or queued behind one nobody answers.
TEST_F(AlertDialogs, AConsoleGameLeavesNoDialogToHoldItsAlerts) {
    Engine::World& world = World();
    SettleDialogs(world);
    Zidavo::Client::LeaveAlertsToTheConsole(world);
    world.Step(DialogFrame);
    EXPECT_TRUE(Zidavo::Client::PlainAlertDialogs(world).empty());
    // One counter serves both alerts, so a dismissal of either would show.
    int dismissed = 0;
    for (const char* title : {"first", "second"}) {
        AlertEvent alert = TestAlert(title);
        alert.OnDismiss = [&dismissed] { ++dismissed; };
        DomainEvents::Raise(alert);
    }
    SettleDialogs(world);
    // Only the dialogs are taken away; the manager must still be registered, and it is asked next.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<AlertManager>());
    const AlertManager& manager = CommonServiceFactory::GetService<AlertManager>();
    EXPECT_FALSE(manager.HasAlert) << "no dialog is up";
    EXPECT_FALSE(manager.HasPendingAlerts()) << "nothing waits behind one";
    // The manager lets go of both alerts without calling OnDismiss, which leaves the callbacks for
    // the console to use.
    EXPECT_EQ(dismissed, 0) << "the answers are the console's";
}

// What the player sees and taps on a dialog: the alert's texts on it, a
// question's two buttons (the accepting one on the side the alert asks for)
// or a plain alert's one button, and the corner's close control; each button
// answers as its kind says. The dialog pops up and away.
namespace alert_buttons {

// AlertDialogButton gives null for a button the current alert does not show, so a null result is
// read as hidden.
bool ButtonShown(AlertViewModel& dialog, Zidavo::Client::AlertDialogAnswer answer) {
    return Zidavo::Client::AlertDialogButton(dialog, answer) != nullptr;
}

// Each row raises one alert on the small dialog, checks its texts and buttons, then taps one
// button and compares what the callbacks heard. The same dialog object serves all rows, so buttons
// and labels must be set anew for each alert, with nothing left from the row before.
TEST_F(AlertDialogs, TheDialogsButtonsShowAsTheAlertAsksAndAnswerIt) {
    using Zidavo::Client::AlertDialogAnswer;
    struct Row {
        const char* kind;
        bool confirm;
        bool confirmOnRight;
        bool dontDismissOnClose;
        AlertDialogAnswer tapped;
        const char* acceptShownAt;  // "" in a plain alert
        const char* answered;       // what the callbacks heard
    };
    // The fourth and fifth rows differ only in dontDismissOnClose, so a different answer to the
    // same corner tap can come only from that flag.
    const Row rows[] = {
        {"plain alert, its button", false, false, false, AlertDialogAnswer::Ok, "", "dismissed"},
        {"question, accepted on the left", true, false, false, AlertDialogAnswer::Accept, Zidavo::Client::AlertAcceptLeft, "accepted"},
        {"question, declined, accept on the right", true, true, false, AlertDialogAnswer::Decline, Zidavo::Client::AlertAcceptRight,
         "dismissed"},
        {"plain alert, the corner's close", false, false, false, AlertDialogAnswer::Close, "", "dismissed"},
        {"plain alert, the close that says nothing", false, false, true, AlertDialogAnswer::Close, "", ""},
        {"question, the close that says nothing", true, false, true, AlertDialogAnswer::Close, Zidavo::Client::AlertAcceptLeft, ""},
    };
    Engine::World& world = World();
    SettleDialogs(world);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // The callbacks append instead of assigning, so a button that answered twice would give
        // "dismisseddismissed" and fail the comparison.
        std::string answered;
        AlertEvent alert = TestAlert("Title of it");
        alert.Message = "Its message";
        alert.IsConfirm = row.confirm;
        alert.IsConfirmOnRight = row.confirmOnRight;
        alert.DontUseDimissOnClose = row.dontDismissOnClose;
        alert.ActionLabel = row.confirm ? "Yes" : "OK";
        alert.DeclineLabel = row.confirm ? "No" : "";
        alert.OnAccept = [&answered] { answered += "accepted"; };
        alert.OnDismiss = [&answered] { answered += "dismissed"; };
        DomainEvents::Raise(alert);
        // Looked up by name because the dialog is still popping up, and ShownAlertDialog would
        // skip it. No step has run since the Raise, so the transition must begin inside it.
        AlertViewModel* dialog = AlertDialogNamed(world, Zidavo::Client::SmallAlertDialogName);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsTransitioning()) << "it pops up";
        SettleDialogs(world);
        ASSERT_EQ(ShownAlertDialog(world), dialog);
        const Engine::GameObject& view = dialog->GetGameObject();
        EXPECT_EQ(KivoGUI::BoundPartText(view, "Title"), "Title of it");
        EXPECT_EQ(KivoGUI::BoundPartText(view, "Message"), "Its message");
        // The single button and the question's pair exclude each other, while the corner's close
        // is there for both kinds.
        EXPECT_EQ(ButtonShown(*dialog, AlertDialogAnswer::Ok), !row.confirm);
        EXPECT_EQ(ButtonShown(*dialog, AlertDialogAnswer::Accept), row.confirm);
        EXPECT_EQ(ButtonShown(*dialog, AlertDialogAnswer::Decline), row.confirm);
        EXPECT_TRUE(ButtonShown(*dialog, AlertDialogAnswer::Close));
        if (row.confirm) {
            const Engine::GameObject* accept = Zidavo::Client::AlertDialogButton(*dialog, AlertDialogAnswer::Accept);
            // The side is read from the name of the object that is shown as the accepting button:
            // left or right, as confirmOnRight asks.
            EXPECT_EQ(accept->Name(), row.acceptShownAt);
            EXPECT_EQ(KivoGUI::BoundPartText(*accept, "Label"), "Yes");
            EXPECT_EQ(KivoGUI::BoundPartText(*Zidavo::Client::AlertDialogButton(*dialog, AlertDialogAnswer::Decline), "Label"), "No");
        } else {
            EXPECT_EQ(KivoGUI::BoundPartText(*Zidavo::Client::AlertDialogButton(*dialog, AlertDialogAnswer::Ok), "Label"), "OK");
        }
        Engine::UI::PointerEventData press;
        // The tap goes through the button's own click binding, so the link from button to answer
        // is tested too, which a direct call to Accept or Dismiss would bypass.
        Zidavo::Client::AlertDialogButton(*dialog, row.tapped)->GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(press);
        EXPECT_EQ(answered, row.answered);
        // Holds for every row, also where the close tells the callbacks nothing: the dialog still
        // leaves, and the manager must be free of the alert once it has settled.
        EXPECT_TRUE(dialog->IsTransitioning()) << "it pops away";
        SettleDialogs(world);
        EXPECT_EQ(ShownAlertDialog(world), nullptr);
        EXPECT_FALSE(CommonServiceFactory::GetService<AlertManager>().HasAlert);
    }
}

}  // namespace alert_buttons

}  // namespace
