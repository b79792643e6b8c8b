#pragma once
// The seams of the assembled client: every hook, port and registration that a
// lower layer leaves for a higher one, one a row, with who installs it. One
// table, in ClientSeams.cpp; a layer that lands fills in its rows there.
//
//   name        the hook, port or registration (as the code names it)
//   installer   what installs it in the assembled client; empty while the
//               row waits for its owner
//   owner       the subsystem that supplies it (for a waiting row: the one
//               waited for)
//   installed   reads whether it is installed now
//
// A row's state is measured, never declared: after a real wake-up a row reads
// Installed or Waiting by its probe. The app tests fail when a row with an
// installer reads Waiting (the wiring broke) and when a row without one reads
// Installed (the table lags behind the code), and when a port interface of the
// lower layers has no row.
//
// Outside release builds the start-up logs, by name, each seam that nothing
// installed.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace Zidavo::Client {

// What a row's probe reads now.
enum class SeamState { Installed, Waiting };

struct ClientSeam {
    std::string_view Name;
    std::string_view Installer;  // empty: waiting for the owner
    std::string_view Owner;
    std::function<bool()> IsInstalled;  // never empty

    bool HasInstaller() const { return !Installer.empty(); }
    SeamState Measure() const { return IsInstalled && IsInstalled() ? SeamState::Installed : SeamState::Waiting; }
};

const std::vector<ClientSeam>& ClientSeams();

// The seams that read Waiting now, in table order.
std::vector<const ClientSeam*> EmptySeams();

// Installs the hooks the app itself supplies (those whose installer is
// "InstallClientSeams"); called by StartClient before the launch scene loads.
void InstallClientSeams();

// Logs each empty seam by name: one with an installer as an error, a waiting
// one at debug level, like the wake-up steps that wait for their subsystem.
// Nothing in a release build.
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
