#pragma once
// The application's pause as a terminal program has it: stopped with the
// suspend key (SIGTSTP) the client goes to the background, as a phone's app
// does when another takes the screen, then stops; continued (SIGCONT) it
// comes back. The engine's pause notice (World::SetAppPaused) is given on the
// frame thread: the handlers only raise flags, which the frame loop applies
// before its next frame.
//
//   InstallPauseSignals();                       // once, before the loop
//   while (running) { ApplyPauseSignals(world); world.Step(dt); }
namespace Engine {
class World;
}

namespace Zidavo::Client {

// Installs the SIGTSTP and SIGCONT handlers (again: nothing more).
void InstallPauseSignals();

// The app leaves the foreground as a phone's app does when another takes
// the screen: it loses the focus, then is paused; it comes back resumed,
// then focused again (the focus hooks measure the screen anew, among
// others). Each does nothing when the app already is where it goes.
void SendAppToBackground(Engine::World& world);
void BringAppToForeground(Engine::World& world);

// Applies what the signals asked since the last call: a suspend pauses the
// app, then stops the process (the default action of SIGTSTP, which a shell
// with job control carries out); a continue resumes the app. A process
// stopped without notice (SIGSTOP) and continued comes back as from a pause:
// paused and resumed at once, so that the resume steps run. A pause the
// player asked for in the terminal stays until the player resumes. Main
// thread only.
void ApplyPauseSignals(Engine::World& world);

}  // namespace Zidavo::Client
