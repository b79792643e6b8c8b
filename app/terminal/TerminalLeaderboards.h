#pragma once
// The leaderboard words of the terminal: "prev", "near", "buddies",
// "global", "vs N" and "who N" are registered once (AddLeaderboardWords) and
// act on the leaderboard screen on top of the root view stack through this
// interface. Each leaderboard's terminal part (the XP ranking here; the
// tournament, ranked and community rankings later) puts its screen's
// leaderboard on the list while the screen is shown and never adds the words
// again; the rows are named by the rank printed before them ("#12").
//
//   TerminalLeaderboards::Entry shown = TerminalLeaderboards::Show(view, leaderboard);   // gone with `shown`
//
// Main thread only, as the terminal is.
#include <cstdint>
#include <memory>
#include <string>

namespace Zidavo::Client {

class OnlineTerminal;

class ITerminalLeaderboard {
public:
    virtual ~ITerminalLeaderboard() = default;
    // The previous page of the ranking.
    virtual void Previous(OnlineTerminal& terminal) = 0;
    // The next page of the section around the player.
    virtual void Nearby(OnlineTerminal& terminal) = 0;
    virtual void Buddies(OnlineTerminal& terminal) = 0;
    virtual void Global(OnlineTerminal& terminal) = 0;
    // A game against the player of the row of that rank.
    virtual void Versus(OnlineTerminal& terminal, int64_t rank) = 0;
    // That player's statistics.
    virtual void Who(OnlineTerminal& terminal, int64_t rank) = 0;
};

class TerminalLeaderboards {
public:
    // Holds a screen on the list while it lives.
    class Entry {
    public:
        Entry() = default;
        explicit Entry(std::shared_ptr<void> token) : _token(std::move(token)) {}

    private:
        std::shared_ptr<void> _token;
    };
    // `view`: the screen on the root view stack.
    [[nodiscard]] static Entry Show(const void* view, ITerminalLeaderboard& leaderboard);
    // The leaderboard of the screen on top of the stack, none when it is not one.
    static ITerminalLeaderboard* OnTop();
};

// "prev", "near", "buddies", "global", "vs N", "who N".
void AddLeaderboardWords(OnlineTerminal& terminal);

}  // namespace Zidavo::Client
