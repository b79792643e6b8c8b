/*
 * Keeps one process-wide list of the leaderboard screens being shown and sends six terminal words
 * to the one on top of the root view stack. A screen's part calls Show and keeps the Entry it
 * gets: the list holds weak pointers, so dropping the Entry takes the screen off. The words hold
 * no screen themselves; they look up the top one at each call, which is why registering them once
 * is enough.
 */
#include "app/terminal/TerminalLeaderboards.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "app/terminal/OnlineTerminal.h"
#include "app/terminal/TerminalWords.h"

namespace Zidavo::Client {

namespace {

struct Shown {
    const void* View;
    // Borrowed: the leaderboard must stay alive as long as the Entry that Show returned for it.
    ITerminalLeaderboard* Leaderboard;
};

std::vector<std::weak_ptr<Shown>>& List() {
    static std::vector<std::weak_ptr<Shown>> list;
    return list;
}

std::optional<int64_t> Rank(const OnlineTerminal::Arguments& args) {
    if (args.size() != 1) return std::nullopt;
    int64_t rank = 0;
    const auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), rank);
    // The whole word must be a number from 1 up: "12" gives 12, "12a" stops before its end, "#12"
    // fails at the first character and "0" is out of range.
    if (error != std::errc() || end != args[0].data() + args[0].size() || rank < 1) return std::nullopt;
    return rank;
}

}  // namespace

TerminalLeaderboards::Entry TerminalLeaderboards::Show(const void* view, ITerminalLeaderboard& leaderboard) {
    auto shown = std::make_shared<Shown>(Shown{view, &leaderboard});
    auto& list = List();
    // Expired entries are swept here and nowhere else, so OnTop still has to lock and test each
    // pointer.
    std::erase_if(list, [](const std::weak_ptr<Shown>& s) { return s.expired(); });
    list.push_back(shown);
    return Entry(shown);
}

ITerminalLeaderboard* TerminalLeaderboards::OnTop() {
    const std::vector<const void*> stack = RootViewStackOrder();
    if (stack.empty()) return nullptr;
    // The order runs bottom first, so back() is the top view. Only addresses are compared; if one
    // view is listed twice, the entry added first wins.
    for (const auto& weak : List())
        if (const auto shown = weak.lock(); shown && shown->View == stack.back()) return shown->Leaderboard;
    return nullptr;
}

void AddLeaderboardWords(OnlineTerminal& terminal) {
    using Args = OnlineTerminal::Arguments;
    const auto onTop = [](OnlineTerminal& t) -> ITerminalLeaderboard* {
        ITerminalLeaderboard* leaderboard = TerminalLeaderboards::OnTop();
        if (!leaderboard) t.Print("No leaderboard is open.");
        return leaderboard;
    };
    terminal.AddCommand("prev", "leaderboard: the previous page", [onTop](OnlineTerminal& t, const Args&) {
        if (auto* l = onTop(t)) l->Previous(t);
    });
    terminal.AddCommand("near", "leaderboard: more players around you", [onTop](OnlineTerminal& t, const Args&) {
        if (auto* l = onTop(t)) l->Nearby(t);
    });
    terminal.AddCommand("buddies", "leaderboard: your buddies' ranking", [onTop](OnlineTerminal& t, const Args&) {
        if (auto* l = onTop(t)) l->Buddies(t);
    });
    terminal.AddCommand("global", "leaderboard: everyone's ranking", [onTop](OnlineTerminal& t, const Args&) {
        if (auto* l = onTop(t)) l->Global(t);
    });
    terminal.AddCommand("vs", "vs N: leaderboard: a game against the player ranked N", [onTop](OnlineTerminal& t, const Args& args) {
        auto* l = onTop(t);
        if (!l) return;
        const auto rank = Rank(args);
        if (!rank) return t.Print("Say which row: vs N (the rank shown after #)");
        l->Versus(t, *rank);
    });
    terminal.AddCommand("who", "who N: leaderboard: the stats of the player ranked N", [onTop](OnlineTerminal& t, const Args& args) {
        auto* l = onTop(t);
        if (!l) return;
        const auto rank = Rank(args);
        if (!rank) return t.Print("Say which row: who N (the rank shown after #)");
        l->Who(t, *rank);
    });
}

}  // namespace Zidavo::Client
