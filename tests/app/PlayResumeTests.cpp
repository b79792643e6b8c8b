// `dice-client play --data DIR` on a terminal (a pseudo-terminal, as a user
// types): a turn left in the middle comes back after a restart with the same
// dice and holds, and goes on with the dice dealt for it; a classic-board
// rematch is stored and resumed as the game before it.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "services/storage/ObfuscatedFileStream.h"
#include "tests/app/ExecutableRun.h"
#include "wire/model/ProtoReader.h"

namespace {

// One run of the client on a pseudo-terminal of its own.
class TerminalRun {
public:
    explicit TerminalRun(const std::vector<std::string>& arguments)
    {
        const std::string exe = Dice::Testing::ClientExecutable().string();
        std::vector<std::string> args{exe};
        args.insert(args.end(), arguments.begin(), arguments.end());
        _pid = forkpty(&_fd, nullptr, nullptr, nullptr);
        if (_pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        EXPECT_GT(_pid, 0) << "forkpty";
    }
    ~TerminalRun()
    {
        if (_pid > 0 && !_exited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_fd >= 0) close(_fd);
    }
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // Everything printed from the last read on until `marker` has appeared
    // (a generous minute at most: the machine may be loaded).
    std::string ReadUntil(const std::string& marker)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (_output.find(marker, _read) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{_fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(_fd, chunk, sizeof chunk);
            if (n <= 0) break;
            _output.append(chunk, static_cast<std::size_t>(n));
        }
        const auto at = _output.find(marker, _read);
        EXPECT_NE(at, std::string::npos) << "no \"" << marker << "\" in:\n" << _output.substr(_read);
        const std::string part = _output.substr(_read, at == std::string::npos ? std::string::npos : at + marker.size() - _read);
        if (at != std::string::npos) _read = at + marker.size();
        return part;
    }
    void Type(const std::string& line)
    {
        const std::string text = line + "\n";
        EXPECT_EQ(write(_fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Reads until `marker`, then the exit status.
    int Wait(const std::string& marker = "Bye.")
    {
        ReadUntil(marker);
        int status = 0;
        waitpid(_pid, &status, 0);
        _exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = -1;
    int _fd = -1;
    bool _exited = false;
    std::string _output;
    std::size_t _read = 0;
};

// The last "Dice: ..." line of a piece of output, without the line end.
std::string LastDice(const std::string& output)
{
    const auto at = output.rfind("Dice:");
    if (at == std::string::npos) return "(no dice line)";
    const auto end = output.find_first_of("\r\n", at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::vector<std::string> Play(const Dice::Testing::ScratchFolder& folder)
{
    return {"play", "--seed", "11", "--names", "Ann", "Bob", "--data", (folder.Path() / "data").string()};
}

TEST(PlayResume, ATurnLeftMidwayComesBackWithItsDiceAndHolds)
{
    // Without a restart: roll, hold two dice, roll again.
    Dice::Testing::ScratchFolder control;
    std::string heldControl, secondRollControl;
    {
        TerminalRun run(Play(control));
        run.ReadUntil("Ann> ");
        run.Type("r");
        run.ReadUntil("Ann> ");
        run.Type("h 1 3");
        heldControl = LastDice(run.ReadUntil("Ann> "));
        run.Type("r");
        secondRollControl = LastDice(run.ReadUntil("Ann> "));
        run.Type("q");
        EXPECT_EQ(run.Wait(), 0);
    }
    EXPECT_NE(heldControl.find("1:") , std::string::npos) << heldControl;
    EXPECT_NE(heldControl.find("*"), std::string::npos) << heldControl;

    // The same, with a quit and a restart between the hold and the roll.
    Dice::Testing::ScratchFolder folder;
    {
        TerminalRun run(Play(folder));
        const std::string start = run.ReadUntil("Ann> ");
        EXPECT_NE(start.find("Local game -1: Ann against Bob."), std::string::npos) << start;
        run.Type("r");
        run.ReadUntil("Ann> ");
        run.Type("h 1 3");
        EXPECT_EQ(LastDice(run.ReadUntil("Ann> ")), heldControl);
        run.Type("q");
        EXPECT_EQ(run.Wait(), 0);
    }
    {
        TerminalRun run(Play(folder));
        const std::string start = run.ReadUntil("Ann> ");
        EXPECT_NE(start.find("Resuming local game -1: Ann against Bob."), std::string::npos) << start;
        EXPECT_EQ(LastDice(start), heldControl) << "same dice, same holds:\n" << start;
        run.Type("r");
        EXPECT_EQ(LastDice(run.ReadUntil("Ann> ")), secondRollControl) << "the turn goes on with its dealt dice";
        run.Type("q");
        EXPECT_EQ(run.Wait(), 0);
    }
}

// How many local games the data folder's local-games file holds.
std::size_t StoredLocalGameCount(const Dice::Testing::ScratchFolder& folder)
{
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "data"))
        if (entry.path().filename() == "LocalGames-v4.dat") file = entry.path();
    EXPECT_FALSE(file.empty()) << "no local-games file";
    if (file.empty()) return 0;
    auto stream = Duvevoze::Client::Services::ObfuscatedFileStream::Read(file.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Length()));
    bytes.resize(stream->Read(bytes.data(), 0, bytes.size()));
    // The file's root is a list: one field 1 per stored game.
    Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
    std::size_t games = 0;
    while (const std::uint32_t field = reader.ReadFieldHeader()) {
        EXPECT_EQ(field, 1u);
        reader.SkipField();
        ++games;
    }
    return games;
}

// A rematch on the classic board is a local game as any other: it takes the
// next local id, is stored at once and replaced as it goes on, and is
// resumed after a restart; twenty-one games in a row leave twenty stored,
// the last one in the place of the first.
TEST(PlayResume, AClassicBoardRematchIsKeptAndResumedAfterARestart)
{
    Dice::Testing::ScratchFolder folder;
    std::vector<std::string> legacy = Play(folder);
    legacy.insert(legacy.begin() + 1, {"--board", "legacy"});
    {
        TerminalRun run(legacy);
        run.ReadUntil("Local game -1 on the classic board");
        for (int game = 1; game <= 20; ++game) {
            run.ReadUntil("Ann> ");
            run.Type("r");
            run.ReadUntil("Ann> ");
            run.Type("f");
            run.ReadUntil("(y/n)");
            run.Type("y");
            run.ReadUntil("end> ");
            run.Type("rematch");
            run.ReadUntil("Rematch: local game -" + std::to_string(game % 20 + 1) + " on the classic board.");
        }
        run.ReadUntil("Ann> ");
        run.Type("r");
        run.ReadUntil("Ann> ");
        run.Type("s 1");
        run.ReadUntil("Ann> ");
        run.Type("p");
        run.ReadUntil("Ann scored Ones.");
        run.Type("q");
        EXPECT_EQ(run.Wait("Bye. The game is saved: play again to carry on."), 0);
    }
    EXPECT_EQ(StoredLocalGameCount(folder), 20u);
    TerminalRun again(legacy);
    const std::string start = again.ReadUntil("Bob> ");
    EXPECT_NE(start.find("Resuming local game -1 on the classic board"), std::string::npos) << start;
    again.Type("q");
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_EQ(StoredLocalGameCount(folder), 20u);
}

TEST(PlayResume, AFinishedGameIsShownAsOverAndANewOneStarts)
{
    Dice::Testing::ScratchFolder folder;
    {
        TerminalRun run(Play(folder));
        run.ReadUntil("Ann> ");
        run.Type("m");  // forfeit is in the board menu
        run.ReadUntil("menu> ");
        run.Type("f");
        run.ReadUntil("(y/n)");
        run.Type("y");
        // The consequence screen of the forfeit, then its close.
        const std::string end = run.ReadUntil("end> ");
        EXPECT_NE(end.find("Game over: Bob WON!"), std::string::npos) << end;
        run.Type("close");
        EXPECT_EQ(run.Wait(), 0);
    }
    TerminalRun run(Play(folder));
    const std::string start = run.ReadUntil("Ann> ");
    EXPECT_NE(start.find("Local game -1 is over."), std::string::npos) << start;
    EXPECT_NE(start.find("Ann forfeited. Bob wins."), std::string::npos) << start;
    EXPECT_NE(start.find("Local game -2: Ann against Bob."), std::string::npos) << start;
    run.Type("q");
    EXPECT_EQ(run.Wait(), 0);
}

}  // namespace
