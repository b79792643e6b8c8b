#pragma once
// The plain alert dialogs as the client places them: over every screen of the
// main scene, a small dialog and a big one. Each shows the alerts of its size
// (an alert's UseBigDialog), one at a time through the alert manager's queue;
// the alerts of a special dialog (the gift forfeit) are that dialog's.
#include <vector>

namespace Engine {
class GameObject;
class Scene;
class World;
}  // namespace Engine

namespace Zidavo::Client {

class AlertViewModel;

inline constexpr const char* SmallAlertDialogName = "AlertDialog";
inline constexpr const char* BigAlertDialogName = "BigAlertDialog";

// How long a dialog takes to pop up, and to go.
inline constexpr float AlertPopSeconds = 0.25f;

// The dialogs' buttons: a question's row (its accepting button left or right
// of the declining one, as the alert asks) and a plain alert's single button.
inline constexpr const char* AlertQuestionButtons = "QuestionButtons";
inline constexpr const char* AlertAcceptLeft = "AcceptLeft";
inline constexpr const char* AlertDecline = "Decline";
inline constexpr const char* AlertAcceptRight = "AcceptRight";
inline constexpr const char* AlertPlainButtons = "PlainButtons";
inline constexpr const char* AlertOk = "Ok";

// Both dialogs hide themselves on their first frame, until their first alert.
void AddAlertDialogs(Engine::Scene& scene);

enum class AlertDialogAnswer { Accept, Decline, Ok, Close };
// The button of a shown dialog that gives `answer`; none when the alert on
// display has no such button (a question has no "Ok", a plain alert no
// "Accept").
Engine::GameObject* AlertDialogButton(AlertViewModel& dialog, AlertDialogAnswer answer);

// The console games (local, legacy, tutorial) answer each alert themselves as
// it is raised; a dialog that also showed it would stay up unanswered and hold
// the alert manager's later alerts. They take the plain dialogs away first.
void LeaveAlertsToTheConsole(Engine::World& world);

// The plain dialogs of the world, shown or hidden (the special dialogs that
// derive from them are not among them).
std::vector<AlertViewModel*> PlainAlertDialogs(const Engine::World& world);

}  // namespace Zidavo::Client
