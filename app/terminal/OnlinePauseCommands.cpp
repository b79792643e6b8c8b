// The app's pause by a word: "pause" sends the client to the background, as
// leaving the app on a phone does (the focus lost, then the engine's pause
// notice: the heartbeats stop, analytics flushes, the games list and the
// session wait), and "resume" brings it back (the resume steps: the server
// clock's heartbeat, the games list, the session check; then the focus,
// with which the screen is measured anew). While it is paused the screens take no
// words, as no screen can be tapped on a phone; "resume", "pause", "help"
// and "quit" still answer. The frames keep running meanwhile, so that what is on its way
// (a reply, a realtime notice) arrives. The suspend key does the same from the
// shell (app/AppPauseSignals.h). [dc:terminal-pause]
#include <string>

#include "app/AppPauseSignals.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "engine/World.h"

namespace Zidavo::Client {

void AddPauseCommands(OnlineTerminal& terminal) {
    using Args = OnlineTerminal::Arguments;
    terminal.AddCommand("pause", "send the app to the background, as leaving it on a phone does",
                        [](OnlineTerminal& t, const Args&) {
        if (t.World().IsAppPaused()) return t.Print("! The app is paused already: \"resume\" brings it back.");
        SendAppToBackground(t.World());
        t.Print("The app is in the background. \"resume\" brings it back.");
    });
    terminal.AddCommand("resume", "bring the app back from the background", [](OnlineTerminal& t, const Args&) {
        if (!t.World().IsAppPaused()) return t.Print("! The app is not paused.");
        BringAppToForeground(t.World());
        t.Print("The app is back.");
    });
    terminal.AddScreenKeys([](OnlineTerminal& t, const Args& words) {
        if (!t.World().IsAppPaused() || words.empty() || words[0] == "resume" || words[0] == "pause") return false;
        t.Print("The app is in the background: \"resume\" brings it back first.");
        return true;
    });
}

}  // namespace Zidavo::Client
