#pragma once
// The application root's page switcher in the assembled client, placed
// under the root in its scene (every layout, phone and tablet): five buttons
// whose taps call the root's five commands, five page objects each shown
// only while "ActivePage" names it, and an opener per page that brings the
// page's screen up on each announcement of that page:
//   main lobby  the main menu, popped back to from another page's screen;
//   goals       the awards screen on its awards list (the day's goals and
//               the goals tabs sit on it);
//   arenas      the tournament lobby, the competition modes;
//   buddies     the buddies strip (recommended buddies); no screen to push;
//   store       the main storefront.
// The buttons are a bar of tabs: a toggle group on the switcher keeps the
// last tapped button lit, and each button's plate and icon show their
// pressed pictures while the finger is down.
#include "games/lobby/ApplicationRootViewModel.h"

namespace Engine {
class GameObject;
class Scene;
}

namespace Zidavo::Client {

inline constexpr const char* RootPageSwitcherName = "RootPages";
// The picture on each page button, under the button.
inline constexpr const char* RootPageIconName = "Icon";

// "GoalsButton", "GoalsPage", ...: the objects of one page under the switcher.
const char* RootPageButtonName(ApplicationRootViewModel::RootScreens page);
const char* RootPageObjectName(ApplicationRootViewModel::RootScreens page);

void AddRootPageSwitcher(Engine::Scene& scene, Engine::GameObject& root);

}  // namespace Zidavo::Client
