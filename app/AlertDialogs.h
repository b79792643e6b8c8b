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

// Both dialogs hide themselves on their first frame, until their first alert.
void AddAlertDialogs(Engine::Scene& scene);

// The console games (local, legacy, tutorial) answer each alert themselves as
// it is raised; a dialog that also showed it would stay up unanswered and hold
// the alert manager's later alerts. They take the plain dialogs away first.
void LeaveAlertsToTheConsole(Engine::World& world);

// The plain dialogs of the world, shown or hidden (the special dialogs that
// derive from them are not among them).
std::vector<AlertViewModel*> PlainAlertDialogs(const Engine::World& world);

}  // namespace Zidavo::Client
