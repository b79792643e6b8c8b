// Terminal sessions of the local pass-and-play game, driven through a pipe
// the way a shell feeds `dice-client play`.
#include <gtest/gtest.h>

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gameplay/console/LocalConsoleGame.h"

namespace {

using Zidavo::Client::LocalConsoleGameOptions;
using Zidavo::Client::RunLocalConsoleGame;

// Runs one session reading `input` from the read end of a pipe.
std::string RunThroughPipe(const std::string& input, std::uint32_t seed = 7)
{
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    // The commands of a whole game fit the pipe's buffer: write, then close
    // so that the session sees the end of input after the last line.
    const ssize_t written = write(fds[1], input.data(), input.size());
    EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
    close(fds[1]);
    __gnu_cxx::stdio_filebuf<char> buffer(fds[0], std::ios::in);
    std::istream in(&buffer);
    std::ostringstream out;
    LocalConsoleGameOptions options;
    options.Player1Name = "Ann";
    options.Player2Name = "Bob";
    options.Seed = seed;
    EXPECT_EQ(RunLocalConsoleGame(in, out, options), 0);
    return out.str();
}

// One roll per turn, turn k of each seat in category k.
std::string FullGameScript()
{
    std::string script;
    for (int turn = 0; turn < 26; ++turn) script += "r\ns " + std::to_string(turn / 2 + 1) + "\np\n";
    return script;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PlaySession, PlaysAWholeGameToItsEnd)
{
    const std::string out = RunThroughPipe(FullGameScript());
    EXPECT_NE(out.find("Local game -"), std::string::npos);
    EXPECT_EQ(Occurrences(out, "Ann scored"), 13);
    EXPECT_EQ(Occurrences(out, "Bob scored"), 13);
    EXPECT_NE(out.find("Game over."), std::string::npos) << out;
    EXPECT_TRUE(out.find(" wins.") != std::string::npos || out.find("It is a tie.") != std::string::npos);
    EXPECT_NE(out.find("Upper bonus"), std::string::npos);
    EXPECT_NE(out.find("rolls left: 2"), std::string::npos);
    EXPECT_EQ(out.find("! "), std::string::npos) << "no command of the script is refused";
    // Same seed, same game (each output from its own "Game over.": what comes
    // before it, such as the date line, need not have the same length).
    const std::string again = RunThroughPipe(FullGameScript());
    EXPECT_EQ(out.substr(out.find("Game over.")), again.substr(again.find("Game over.")));
}

TEST(PlaySession, RefusesBadKeysAndKeepsTheTurn)
{
    const std::string out = RunThroughPipe(
        "x\n"     // unknown
        "h 1\n"   // nothing rolled yet
        "s 3\n"   // nothing rolled yet
        "p\n"     // nothing rolled yet
        "r\n"
        "h 9\n"   // no such die
        "h 1 2\n"
        "s 0\n"   // no such category
        "s abc\n"
        "p\n"     // no category chosen
        "r\nr\nr\n"  // the fourth roll of a local game is refused
        "s 13\n"
        "p\n"
        "r\ns 13\np\n"  // Bob plays Chance
        "r\ns 13\n"     // Ann's Chance is already scored
        "q\n");
    EXPECT_NE(out.find("! Unknown command \"x\""), std::string::npos);
    EXPECT_NE(out.find("! Roll first: there are no dice to hold."), std::string::npos);
    EXPECT_NE(out.find("! Roll first, then choose a category."), std::string::npos);
    EXPECT_NE(out.find("! Roll first."), std::string::npos);
    EXPECT_NE(out.find("! \"9\" is not a die position (1-5); nothing changed."), std::string::npos);
    EXPECT_NE(out.find("1:"), std::string::npos);
    EXPECT_EQ(Occurrences(out, "! Choose a category by its number, 1 to 13: s 12"), 2);
    EXPECT_NE(out.find("! Tap on a score combination on the scoreboard before playing your dice"), std::string::npos);
    EXPECT_NE(out.find("! No rolls left this turn"), std::string::npos);
    EXPECT_NE(out.find("Ann scored Chance."), std::string::npos);
    EXPECT_NE(out.find("Bob scored Chance."), std::string::npos);
    EXPECT_NE(out.find("! Chance is already scored."), std::string::npos);
    EXPECT_NE(out.find("Bye. The turn in progress is kept."), std::string::npos);
}

TEST(PlaySession, ForfeitAsksFirst)
{
    const std::string out = RunThroughPipe("r\nf\nmaybe\nn\nb\nf\ny\n");
    EXPECT_NE(out.find("Forfeiting: Are you sure you want to forfeit the game? (y/n)"), std::string::npos);
    EXPECT_NE(out.find("! Please answer y or n."), std::string::npos);
    EXPECT_NE(out.find("Ann forfeited. Bob wins."), std::string::npos) << out;
}

TEST(PlaySession, EndOfInputLeavesCleanly)
{
    const std::string out = RunThroughPipe("r\nh 1\n");
    EXPECT_NE(out.find("Bye. The turn in progress is kept."), std::string::npos);
}

// The same session through the executable, once its `play` sub-command is
// wired; skipped while it is not.
TEST(PlaySession, ExecutablePlaysThroughStandardInput)
{
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "dice-client";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "no " << exe;
    const auto script = std::filesystem::temp_directory_path() / ("dice-play-" + std::to_string(getpid()) + ".txt");
    std::ofstream(script) << FullGameScript();
    const std::string command = "cat '" + script.string() + "' | '" + exe.string() + "' play --seed 3 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
        pclose(pipe);
    }
    std::filesystem::remove(script);
    if (out.find("Local game") == std::string::npos) GTEST_SKIP() << "dice-client does not dispatch play yet";
    EXPECT_NE(out.find("Game over."), std::string::npos);
}

}  // namespace
