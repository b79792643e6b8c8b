#pragma once
// Runs the built dice-client through the shell, as a user does, and collects
// what it prints (both streams) and its exit status.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace Dice::Testing {

struct ExecutableRun {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string output;
};

inline std::filesystem::path ClientExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "dice-client";
}

// The developer server the online tests play against (app_tests depends on it).
inline std::filesystem::path DevServerExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "devserver" /
           "dice-dev-server";
}

// `prefix` goes before the executable (environment settings), `arguments`
// after it; both are shell text.
inline ExecutableRun RunClient(const std::string& arguments, const std::string& prefix = "",
                               const std::string& input = "/dev/null") {
    ExecutableRun run;
    const auto exe = ClientExecutable();
    EXPECT_TRUE(std::filesystem::exists(exe)) << "no " << exe << " (app_tests depends on the dice-client target)";
    const std::string command = prefix + " '" + exe.string() + "' " + arguments + " < '" + input + "' 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
        const int raw = pclose(pipe);
        if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    }
    return run;
}

// The log a run left in its data folder (the terminal shows none of it).
inline std::string ReadClientLog(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / "dice-client.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits (with a generous bound) until the run's log holds `text`: for what
// only the log says, such as a manager's readiness.
inline bool WaitForClientLog(const std::filesystem::path& dataFolder, const std::string& text,
                             std::chrono::seconds bound = std::chrono::seconds(90)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (ReadClientLog(dataFolder).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A fresh folder under the system temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("dice-app-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Quoted(const std::string& name = "") const { return "'" + (name.empty() ? path_ : path_ / name).string() + "'"; }

private:
    std::filesystem::path path_;
};

}  // namespace Dice::Testing

namespace Dice::Testing {

// The developer server's command line with its state in "dev-server" under
// the test's scratch folder, so that tests neither share the server's state
// nor leave it behind; `arguments` follow. Its first-time lessons are off
// (a lesson would come over the lobby after a first game): a test of the
// lessons gives "--lessons", "default".
inline std::vector<std::string> DevServerCommand(const ScratchFolder& data, std::vector<std::string> arguments = {}) {
    std::vector<std::string> command = {DevServerExecutable().string(), "--data", (data.Path() / "dev-server").string(),
                                        "--lessons", "none"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// A loopback port for a server a test stops and starts again on the same
// port. A port of the kernel's own range (the one "--port 0" gets) can be
// handed to an outgoing connection while the server is down, by another test
// of the run or by the client's own reconnects to it, and the restart then
// fails with "Address already in use"; a free port below that range cannot.
inline std::string RestartablePort() {
    int low = 32768;
    int high = 60999;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
    constexpr int First = 10000;
    if (low <= First + 1) return "0";
    std::mt19937 pick(std::random_device{}());
    std::uniform_int_distribution<int> ports(First, low - 1);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = ports(pick);
        const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socketFd < 0) break;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(socketFd);
        if (free) return std::to_string(port);
    }
    return "0";
}

}  // namespace Dice::Testing

// What the terminal tests against the developer server share.
namespace Dice::Testing::Online {

// The terminal client's command line against the game server at `url`, its
// files in `data` (made when missing).
inline std::vector<std::string> Client(const std::string& url, const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    return {ClientExecutable().string(), "online", "--server", url, "--data", data.string()};
}
inline std::vector<std::string> Client(const std::string& url, const ScratchFolder& data) { return Client(url, data.Path()); }
// The same with the realtime service at `realtime` ("host:port").
inline std::vector<std::string> Client(const std::string& url, const std::string& realtime, const std::filesystem::path& data) {
    auto command = Client(url, data);
    command.insert(command.end() - 2, {"--realtime", realtime});
    return command;
}

// How often `part` occurs in `text`, the occurrences not overlapping.
inline int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace Dice::Testing::Online
