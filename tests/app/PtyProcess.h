#pragma once
// Runs a program on a pseudo-terminal, as a player's shell does: the test
// writes typed lines and waits (with generous bounds) for text to appear.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Dice::Testing {

class PtyProcess {
public:
    explicit PtyProcess(const std::vector<std::string>& argv) {
        _master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (_master < 0 || ::grantpt(_master) != 0 || ::unlockpt(_master) != 0) return;
        const std::string slave = ::ptsname(_master);
        _pid = ::fork();
        if (_pid == 0) {
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            if (fd > 2) ::close(fd);
            ::close(_master);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    ~PtyProcess() {
        if (_pid > 0 && !_exited) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_master >= 0) ::close(_master);
    }
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    bool Started() const { return _pid > 0; }
    pid_t Pid() const { return _pid; }
    void Write(const std::string& text) { (void)!::write(_master, text.data(), text.size()); }
    void Signal(int signal) { ::kill(_pid, signal); }

    // Waits until `text` appears after what earlier waits consumed; true when
    // it did. The consumed part ends just after `text`.
    bool WaitFor(const std::string& text, std::chrono::seconds bound = std::chrono::seconds(90)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            const auto found = _output.find(text, _consumed);
            if (found != std::string::npos) {
                _consumed = found + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // A process that has closed its terminal prints nothing more.
            if (!ReadSome(100) && _hungUp) return false;
        }
    }
    // Where the next wait starts reading, and a way back to it: for lines
    // that may come before or after an exchange the test is waiting through.
    std::size_t Consumed() const { return _consumed; }
    void RewindTo(std::size_t position) { _consumed = position; }
    // The rest of the line after the last wait (without its line end).
    std::string RestOfLine() {
        const std::size_t start = _consumed;
        if (!WaitFor("\n", std::chrono::seconds(30))) return _output.substr(start);
        std::string line = _output.substr(start, _consumed - 1 - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    // Waits for the exit; its status, or -1 when it did not exit normally
    // within the bound.
    int Wait(std::chrono::seconds bound = std::chrono::seconds(90)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!ReadSome(50) && _hungUp) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            int status = 0;
            const pid_t done = ::waitpid(_pid, &status, WNOHANG);
            if (done == _pid) {
                _exited = true;
                while (ReadSome(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }
    const std::string& Output() const { return _output; }

private:
    // False when nothing could be read (time-out, end or error).
    bool ReadSome(int timeoutMs) {
        pollfd ready{_master, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(_master, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) return false;
        if (n <= 0) {
            _hungUp = true;  // the terminal's other side is closed
            return false;
        }
        _output.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int _master = -1;
    pid_t _pid = -1;
    bool _exited = false;
    bool _hungUp = false;
    std::string _output;
    std::size_t _consumed = 0;
};

// On the open board at the player's turn: one roll, the category (1 to 13)
// chosen, the turn played; true once the turn is sent.
inline bool PlayTurnInCategory(PtyProcess& client, int category) {
    client.Write("r\n");
    if (!client.WaitFor("Dice:")) return false;
    client.Write("s " + std::to_string(category) + "\n");
    if (!client.WaitFor("Chosen: ")) return false;
    client.Write("p\n");
    return client.WaitFor("Turn sent.");
}

// A fresh data folder first offers the tutorial; "skip" goes to the login screen.
inline bool SkipTutorial(PtyProcess& client) {
    if (!client.WaitFor("Tutorial: \"tutorial\" plays a guided game")) return false;
    client.Write("skip\n");
    return true;
}

// `dice-client online` from a fresh data folder: past the tutorial's entry,
// the login screen's guest choice, keeping the generated user name; true
// once signed in.
inline bool SignInAsGuest(PtyProcess& client) {
    if (!SkipTutorial(client)) return false;
    if (!client.WaitFor("Login: ")) return false;
    client.Write("guest\n");
    if (!client.WaitFor("Choose a user name")) return false;
    client.Write("name\n");
    return client.WaitFor("Signed in as ");
}

// The same, for a test that next waits for what the session prints as it
// opens: the session may open before or after the name is chosen, so the
// next wait reads again from where the login began.
inline bool SignInAsGuestKeepingSessionLines(PtyProcess& client) {
    const std::size_t start = client.Consumed();
    const bool signedIn = SignInAsGuest(client);
    client.RewindTo(start);
    return signedIn;
}

// Signs a guest in, waits for the session to open and answers the user name
// "whoami" gives (empty when it never came). The lobby prints its lists in
// their own time, before or after the answer (and the sign-in's own "Signed
// in as" line comes before it), so the next wait reads again from where the
// login began: a lobby line the answer came after is not passed over.
inline std::string SignInGuestAndReadName(PtyProcess& client) {
    const std::size_t start = client.Consumed();
    EXPECT_TRUE(SignInAsGuestKeepingSessionLines(client)) << client.Output();
    EXPECT_TRUE(client.WaitFor("Session open.")) << client.Output();
    client.Write("whoami\n");
    std::string name;
    while (name.empty() && client.WaitFor("Signed in as ")) {
        const std::string line = client.RestOfLine();
        const std::size_t id = line.find(" (user ");
        if (id != std::string::npos) name = line.substr(0, id);
    }
    EXPECT_FALSE(name.empty()) << client.Output();
    client.RewindTo(start);
    return name;
}

// Asks ":realtime" until every one of the user's channels reads subscribed
// (the pushes come by them): the session opens, then each channel connects
// and is authorised. The channels' line ("private-1001 (subscribed)"), or
// nothing when the client stopped answering or they never all came.
inline std::optional<std::string> WaitForRealtimeChannels(PtyProcess& client) {
    for (int attempt = 0; attempt < 60; ++attempt) {
        client.Write(":realtime\n");
        if (!client.WaitFor("Channels: ", std::chrono::seconds(30))) return std::nullopt;
        std::string channels = client.RestOfLine();
        if (channels.find("(subscribed)") != std::string::npos && channels.find("not subscribed") == std::string::npos)
            return channels;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return std::nullopt;
}

// Lists the lobby ("l") until its feature row holds every one of `parts`: a
// feature's data comes after sign-in in its own time, and on a loaded machine
// a pull can fail and print the lists as last known. The row, or empty when
// it never came.
inline std::string LobbyFeatureRowHolding(PtyProcess& client, const std::vector<std::string>& parts) {
    for (int attempt = 0; attempt < 60; ++attempt) {
        client.Write("l\n");
        if (client.WaitFor("Features: ", std::chrono::seconds(30))) {
            const std::string row = client.RestOfLine();
            bool holds = true;
            for (const std::string& part : parts) holds = holds && row.find(part) != std::string::npos;
            if (holds) return row;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return "";
}

// Links the signed-in player to the social network's stand-in from the
// settings screen (answering its log-in question yes); true once connected
// and the settings are closed again.
inline bool ConnectSocialNetwork(PtyProcess& client) {
    client.Write("settings\n");
    if (!client.WaitFor("Social network: not connected")) return false;
    client.Write("settings connect\n");
    if (!client.WaitFor("(yes/no)")) return false;
    client.Write("yes\n");
    if (!client.WaitFor("Social network connected.")) return false;
    client.Write("settings close\n");
    return client.WaitFor("Settings closed.");
}

// Types `word` until `shown` comes: a cell whose picture is still loading
// asks to be chosen again (on a loaded machine the covers and photos can
// come after their lists). False when it never came.
inline bool ChooseUntilShown(PtyProcess& client, const std::string& word, const std::string& shown) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write(word + "\n");
        if (client.WaitFor(shown, std::chrono::seconds(3))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

// The settings screen open on a guest without a picture: connects the
// social stand-in and makes the first photo of its first album the
// account's picture, as a player does, until the server says it is ready
// (at `url`). False at the first line that never came.
inline bool GivePictureFromTheFirstPhoto(PtyProcess& client, const std::string& url) {
    client.Write("settings connect\n");
    if (!client.WaitFor("(yes/no)")) return false;
    client.Write("yes\n");
    if (!client.WaitFor("Social network connected.")) return false;
    client.Write("settings photo\n");
    if (!client.WaitFor("Select an Album:")) return false;
    if (!ChooseUntilShown(client, "album 1", "Select a Photo:")) return false;
    if (!ChooseUntilShown(client, "photo 1", "Crop: the photo is ")) return false;
    client.Write("crop save\n");
    return client.WaitFor("Your new picture is ready: " + url + "/pictures/");
}

// A fresh account's first turn reaches level 2, and the level-up overlay
// comes over the board; "ok" continues, and only then do the board's keys
// and the end-of-turn overlay come back. The board may print before the
// overlay does, so the next wait reads again from where this one began.
inline bool ContinuePastLevelUp(PtyProcess& client) {
    const std::size_t start = client.Consumed();
    const bool shown = client.WaitFor("CONGRATULATIONS!") && client.WaitFor("(\"ok\" continues)");
    if (shown) client.Write("ok\n");
    client.RewindTo(start);
    return shown;
}

// A line typed (none: only waits) and the texts that must then show, in order.
struct TypedStep {
    std::string typed;
    std::vector<std::string> shown;
};

inline ::testing::AssertionResult TypeAndSee(PtyProcess& client, const std::string& typed, const std::vector<std::string>& shown) {
    if (!typed.empty()) client.Write(typed + "\n");
    for (const std::string& text : shown)
        if (!client.WaitFor(text))
            return ::testing::AssertionFailure() << "typed \"" << typed << "\", never shown: \"" << text << "\"\n" << client.Output();
    return ::testing::AssertionSuccess();
}

// Each step in turn; the first text that never shows ends the run.
inline ::testing::AssertionResult RunSteps(PtyProcess& client, const std::vector<TypedStep>& steps) {
    for (const TypedStep& step : steps)
        if (auto seen = TypeAndSee(client, step.typed, step.shown); !seen) return seen;
    return ::testing::AssertionSuccess();
}

// A data folder's second turn asks for notifications once the lobby is on top
// again: "no" puts the question away (it asks again at a later trigger).
inline bool DeclinePushPrompt(PtyProcess& client) {
    if (!client.WaitFor("Enable push notifications now? (yes/no)")) return false;
    client.Write("no\n");
    return client.WaitFor("Not now.");
}

}  // namespace Dice::Testing
