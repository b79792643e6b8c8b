/*
 * Matches a line of text to the command with the longest fitting name and returns that command's
 * answer. Start reads lines on a detached thread that shares State with the console, so the lock
 * and the command list outlive the console if the reader is still waiting. Commands must be added
 * before Start, because the reader ends at the first line that finds none.
 */
#include "devserver/DevConsole.h"

#include <istream>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace Dice::Testing {

struct DevConsole::State {
    struct Entry {
        std::string Name, Usage;
        Command Run;
    };
    std::mutex Lock;
    std::istream* In;
    std::ostream* Out;
    std::vector<Entry> Commands;

    // Under the lock.
    std::string Answer(const std::string& line) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        // Spaces at both ends go, and so does the "\r" of a Windows line end: "  push hi \r"
        // becomes "push hi".
        const std::string text = line.substr(first, line.find_last_not_of(" \r") + 1 - first);
        const Entry* best = nullptr;
        for (const auto& entry : Commands) {
            const bool named = text == entry.Name || text.rfind(entry.Name + " ", 0) == 0;
            // The longest name wins whatever the order of adding: with "content" and "content
            // republish" both present, "content republish X" runs the second with "X".
            if (named && (!best || entry.Name.size() > best->Name.size())) best = &entry;
        }
        if (best) return best->Run(text.size() > best->Name.size() ? text.substr(best->Name.size() + 1) : std::string());
        std::string known;
        for (const auto& entry : Commands) known += (known.empty() ? "" : ", ") + entry.Usage;
        return "Unknown command: " + text + (known.empty() ? std::string() : " (commands: " + known + ")");
    }
};

DevConsole::DevConsole(std::istream& in, std::ostream& out) : _state(std::make_shared<State>()) {
    _state->In = &in;
    _state->Out = &out;
}

DevConsole::~DevConsole() {
    std::lock_guard<std::mutex> guard(_state->Lock);
    _state->Commands.clear();
}

void DevConsole::Add(std::string name, std::string usage, Command command) {
    std::lock_guard<std::mutex> guard(_state->Lock);
    _state->Commands.push_back({std::move(name), std::move(usage), std::move(command)});
}

std::string DevConsole::Answer(const std::string& line) {
    std::lock_guard<std::mutex> guard(_state->Lock);
    return _state->Answer(line);
}

void DevConsole::Start() {
    std::thread([state = _state] {
        for (std::string line; std::getline(*state->In, line);) {
            // Locked only after a line has come, so waiting for input never blocks Add or the
            // destructor. The command runs under this lock and must not call back into the
            // console.
            std::lock_guard<std::mutex> guard(state->Lock);
            if (state->Commands.empty()) return;  // the console is gone
            const std::string answer = state->Answer(line);
            if (!answer.empty()) *state->Out << answer << std::endl;
        }
    }).detach();
}

}  // namespace Dice::Testing
