// A turn in progress survives a client killed while it sends the turn
// (`dice-client online` through a pseudo-terminal against dice-dev-server):
// the turn request is held between the two, so the server never has it, the
// client is killed with kill -9, and the next start still has the rolls to
// play the turn with.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;


// A TCP relay between the client and the server that can hold what the
// client sends: while held, the client's bytes are read and thrown away, so
// a request sent then never reaches the server; on release the connections
// used meanwhile are closed and new ones pass again.
class HoldingRelay {
public:
    explicit HoldingRelay(int serverPort) : _serverPort(serverPort) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(_listener, 64) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Run(); });
    }
    ~HoldingRelay() {
        _stopping = true;
        if (_thread.joinable()) _thread.join();
        for (const Link& link : _links) Close(link);
        ::close(_listener);
    }
    HoldingRelay(const HoldingRelay&) = delete;
    HoldingRelay& operator=(const HoldingRelay&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void Hold() {
        std::lock_guard lock(_lock);
        _holding = true;
        for (Link& link : _links) link.held = true;
    }
    // The relay's own thread closes the held connections: a socket never
    // closes between its poll and its read.
    void Release() {
        std::lock_guard lock(_lock);
        _holding = false;
        for (Link& link : _links) link.dropped = link.dropped || link.held;
    }
    int HeldBytes() const { return _heldBytes; }

private:
    struct Link {
        int client = -1;
        int server = -1;
        bool held = false;
        bool dropped = false;
    };
    static void Close(const Link& link) {
        ::close(link.client);
        ::close(link.server);
    }
    int ConnectToServer() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(_serverPort));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    void Run() {
        while (!_stopping) {
            std::vector<pollfd> ready{{_listener, POLLIN, 0}};
            {
                std::lock_guard lock(_lock);
                std::vector<Link> open;
                for (const Link& link : _links) {
                    if (link.dropped) Close(link);
                    else open.push_back(link);
                }
                _links = std::move(open);
                for (const Link& link : _links) {
                    ready.push_back({link.client, POLLIN, 0});
                    ready.push_back({link.server, POLLIN, 0});
                }
            }
            if (::poll(ready.data(), ready.size(), 50) <= 0) continue;
            std::lock_guard lock(_lock);
            if (ready[0].revents & POLLIN) {
                const int client = ::accept(_listener, nullptr, nullptr);
                const int server = client >= 0 ? ConnectToServer() : -1;
                if (server >= 0) _links.push_back({client, server, _holding});
                else if (client >= 0) ::close(client);
            }
            std::vector<int> closed;
            for (std::size_t i = 1; i < ready.size(); ++i) {
                if (!(ready[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const int from = ready[i].fd;
                const auto link = std::find_if(_links.begin(), _links.end(),
                                               [from](const Link& l) { return l.client == from || l.server == from; });
                if (link == _links.end() || link->dropped) continue;  // released meanwhile
                char chunk[16384];
                const ssize_t n = ::read(from, chunk, sizeof chunk);
                if (n <= 0) {
                    closed.push_back(from);
                    continue;
                }
                if (from == link->client && link->held) {
                    _heldBytes += static_cast<int>(n);  // never reaches the server
                    continue;
                }
                const int to = from == link->client ? link->server : link->client;
                (void)!::write(to, chunk, static_cast<std::size_t>(n));
            }
            for (const int fd : closed) {
                const auto link = std::find_if(_links.begin(), _links.end(),
                                               [fd](const Link& l) { return l.client == fd || l.server == fd; });
                if (link == _links.end()) continue;
                Close(*link);
                _links.erase(link);
            }
        }
    }

    int _serverPort;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _heldBytes{0};
    std::mutex _lock;
    bool _holding = false;
    std::vector<Link> _links;
};

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// The cached turns file as it is now (empty when there is none).
std::string TurnsFile(const fs::path& data) {
    std::error_code ec;
    const fs::path file = data / "GameTurnDtos-v1.dat";
    if (!fs::exists(file, ec)) return {};
    return std::to_string(fs::file_size(file, ec)) + "@" +
           std::to_string(fs::last_write_time(file, ec).time_since_epoch().count());
}

template <class Condition>
bool Within(std::chrono::seconds bound, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(OnlineTurnKept, AClientKilledWhileSendingItsTurnStillHasTheTurnAtTheNextStart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    HoldingRelay relay(PortOf(server.RestOfLine()));
    const std::vector<std::string> client = {Dice::Testing::ClientExecutable().string(), "online", "--server",
                                             relay.Url(), "--data", data.Path().string()};
    {
        PtyProcess first(client);
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(first)) << first.Output();
        ASSERT_TRUE(first.WaitFor("Session open.")) << first.Output();
        first.Write("g\n");
        ASSERT_TRUE(first.WaitFor("New game: 1 random opponent")) << first.Output();
        first.Write("1\n");
        ASSERT_TRUE(first.WaitFor("against HouseBot. Keys:")) << first.Output();
        first.Write("r\n");
        ASSERT_TRUE(first.WaitFor("Dice:")) << first.Output();
        first.Write("s 13\n");
        ASSERT_TRUE(first.WaitFor("Chosen: ")) << first.Output();
        // The roll is on the disk.
        ASSERT_TRUE(Within(std::chrono::seconds(30), [&] { return !TurnsFile(data.Path()).empty(); }));
        const std::string before = TurnsFile(data.Path());

        relay.Hold();
        first.Write("p\n");
        ASSERT_TRUE(first.WaitFor("Sending the turn...")) << first.Output();
        ASSERT_TRUE(Within(std::chrono::seconds(30), [&] { return relay.HeldBytes() > 0; })) << "the turn was sent";
        // A client that drops the turn rewrites the file at once; give it the
        // time to, then kill it.
        Within(std::chrono::seconds(2), [&] { return TurnsFile(data.Path()) != before; });
        first.Signal(SIGKILL);
        first.Wait();
        EXPECT_EQ(TurnsFile(data.Path()), before) << "the turn in progress is still on the disk";
    }
    relay.Release();
    {
        PtyProcess second(client);
        ASSERT_TRUE(second.WaitFor("Session open.")) << second.Output();
        second.Write("r\n");  // the lobby's lists, pulled
        ASSERT_TRUE(second.WaitFor("Refreshing the games...")) << second.Output();
        ASSERT_TRUE(second.WaitFor("Your turn:")) << second.Output();
        second.Write("o 1\n");
        ASSERT_TRUE(second.WaitFor("against HouseBot. Keys:")) << second.Output();
        // The roll is there: the board asks for a category, not for a roll.
        second.Write("p\n");
        ASSERT_TRUE(second.WaitFor("! Choose a category with s N first.")) << second.Output();
        second.Write("s 13\n");
        ASSERT_TRUE(second.WaitFor("Chosen: ")) << second.Output();
        second.Write("p\n");
        ASSERT_TRUE(second.WaitFor("Turn sent.")) << second.Output();
        second.Write("quit\n");
        EXPECT_EQ(second.Wait(), 0) << second.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
