#pragma once
// The seams of the assembled client: every hook, port and registration that a
// lower layer leaves for a higher one, with who installs it. One table, in
// ClientSeams.cpp; a layer that lands adds or updates its rows there.
//
//   name        the hook, port or registration (as the code names it)
//   installer   what installs it in the assembled client
//   owner       the subsystem that supplies it
//   state       Built: the owner exists here, so the seam must be installed
//               (the app tests fail otherwise); Waiting: the owner is not
//               built yet and the lower layer runs without it
//
// Outside release builds the start-up logs, by name, each seam that nothing
// installed.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace Zidavo::Client {

enum class SeamState { Built, Waiting };

struct ClientSeam {
    std::string_view Name;
    std::string_view Installer;
    std::string_view Owner;
    SeamState State = SeamState::Waiting;
    // Whether the seam is installed now; may be empty for a waiting seam
    // that cannot be read yet (it then counts as not installed).
    std::function<bool()> IsInstalled;
};

const std::vector<ClientSeam>& ClientSeams();

// The seams that read as not installed now, in table order.
std::vector<const ClientSeam*> EmptySeams();

// Installs the hooks the app itself supplies (those whose installer is
// "InstallClientSeams"); called by StartClient before the launch scene loads.
void InstallClientSeams();

// Logs each empty seam by name: a built one as an error, a waiting one at
// debug level, like the wake-up steps that wait for their subsystem. Nothing
// in a release build.
void LogEmptySeams(bool releaseBuild);

// Added to the main scene's start-up object after everything the wake-up
// creates: logs the empty seams once they all had their chance.
class SeamsReport : public Engine::Component {
    ENGINE_CLASS(SeamsReport, Engine::Component)
protected:
    void OnCreated() override;
};

// The large-screen rule of the screen manager, until the platform layer
// supplies its own: a landscape layout, a diagonal of 6 inches or more, or at
// least 1080 by 1080 pixels.
bool IsLargeScreen(int widthPixels, int heightPixels, float dotsPerInch);

}  // namespace Zidavo::Client
