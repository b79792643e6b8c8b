/*
 * Builds a small and a big alert dialog from the same parts and later finds the button that gives
 * a chosen answer. The names given to buttons and groups while building are the paths the lookup
 * walks, so both sides must use the same constants. Bindings to the dialog's properties decide
 * which group and which accepting button show, and the lookup returns a button only while it is
 * active. Dialogs of exactly the base alert type can also be listed and destroyed.
 */
#include "app/AlertDialogs.h"

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/widgets/alerts/AlertViewModel.h"

namespace Zidavo::Client {

namespace {

// A button calling `method` of the dialog, its caption bound to `label`.
Engine::GameObject& AddAlertButton(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                   std::string_view method, std::string_view label) {
    Engine::GameObject& button = KivoGUI::AddCommandButton(world, parent, method);
    // Two buttons of one question call Accept, so the method can't tell them apart; this name is
    // what Find goes by.
    button.SetName(std::string(name));
    KivoGUI::AddBoundText(world, button, "Label", label);
    return button;
}

}  // namespace

void AddAlertDialogs(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    for (const bool big : {false, true}) {
        Engine::GameObject& dialog = scene.CreateObject(big ? BigAlertDialogName : SmallAlertDialogName);
        dialog.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(big ? Engine::Vec2{960, 1400} : Engine::Vec2{860, 640});
        dialog.AddComponent<AlertViewModel>()._isBigDialog = big;
        // It pops up over the screen and away again.
        dialog.AddComponent<KivoGUI::PopSegue>().segueTime = AlertPopSeconds;
        KivoGUI::AddBoundImage(world, dialog, "Icon");
        KivoGUI::AddBoundText(world, dialog, "Title");
        KivoGUI::AddBoundText(world, dialog, "Message");
        // A question: its accepting button on the side the alert asks for,
        // and the declining one; a plain alert: its one button, which
        // dismisses it.
        Engine::GameObject& question = KivoGUI::AddPartShownBy(world, dialog, AlertQuestionButtons, "IsConfirm");
        AddAlertButton(world, question, AlertAcceptLeft, "Accept", "ActionLabel")
            .AddComponent<KivoGUI::ActiveBinding>()
            .propertyName = "IsConfirmOnRight";
        // The two accepting buttons read one property in opposite senses: with IsConfirmOnRight
        // true the left one hides and the right one shows, with false the reverse. Find needs the
        // name set by AddAlertButton just above.
        question.Find(AlertAcceptLeft)->GetComponent<KivoGUI::ActiveBinding>()->_inverse = true;
        AddAlertButton(world, question, AlertDecline, "Dismiss", "DeclineLabel");
        AddAlertButton(world, question, AlertAcceptRight, "Accept", "ActionLabel")
            .AddComponent<KivoGUI::ActiveBinding>()
            .propertyName = "IsConfirmOnRight";
        Engine::GameObject& plain = KivoGUI::AddPartShownBy(world, dialog, AlertPlainButtons, "IsConfirm");
        // Opposite sense to the question group on the same IsConfirm, so one dialog shows either
        // the question's buttons or the single one.
        plain.GetComponent<KivoGUI::ActiveBinding>()->_inverse = true;
        AddAlertButton(world, plain, AlertOk, "Dismiss", "ActionLabel");
        // The corner's close control.
        KivoGUI::AddCommandButton(world, dialog, "Close");
    }
}

Engine::GameObject* AlertDialogButton(AlertViewModel& dialog, AlertDialogAnswer answer) {
    Engine::GameObject& root = dialog.GetGameObject();
    // ActiveInHierarchy also counts the parents, so a button inside a hidden group gives null even
    // if it is active itself.
    const auto shown = [&root](const std::string& path) -> Engine::GameObject* {
        Engine::GameObject* button = root.Find(path);
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    };
    const std::string question = std::string(AlertQuestionButtons) + "/";
    switch (answer) {
    case AlertDialogAnswer::Accept:
        // Callers needn't know the side: if the left button is hidden, the right one is tried, and
        // null comes back when neither shows.
        if (Engine::GameObject* left = shown(question + AlertAcceptLeft)) return left;
        return shown(question + AlertAcceptRight);
    case AlertDialogAnswer::Decline: return shown(question + AlertDecline);
    case AlertDialogAnswer::Ok: return shown(std::string(AlertPlainButtons) + "/" + AlertOk);
    case AlertDialogAnswer::Close: return shown("Close");
    }
    return nullptr;
}

void LeaveAlertsToTheConsole(Engine::World& world) {
    // The list is complete before the first Destroy, so the search never runs over dialogs being
    // removed.
    for (AlertViewModel* dialog : PlainAlertDialogs(world)) dialog->GetGameObject().Destroy();
}

std::vector<AlertViewModel*> PlainAlertDialogs(const Engine::World& world) {
    std::vector<AlertViewModel*> plain;
    // typeid compares the exact class, so dialogs derived from AlertViewModel are left out and
    // survive LeaveAlertsToTheConsole; a dynamic_cast would let them in.
    for (AlertViewModel* dialog : world.FindObjectsOfType<AlertViewModel>(true))
        if (typeid(*dialog) == typeid(AlertViewModel)) plain.push_back(dialog);
    return plain;
}

}  // namespace Zidavo::Client
