// dice-dev-server under a hostile client while a good one plays
// (`dice-client online` through a pseudo-terminal): straight at the
// server's port, more idle connections than it has slots, a head sent a
// line at a time, unsigned and mis-signed requests, a 60 MB body and ten
// thousand headers are refused with the server's errors or a 4xx status
// line and change nothing, while the client signs in and plays a turn. The
// server refuses none of the client's own requests (every one is signed as
// the server computes it), its memory stays bounded, and the client's log
// has no content item asked for at an address it lacks.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ProtoBytes.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace OnlineHostile {

using Dice::Testing::PtyProcess;

// A raw connection to the server's port; reads give up after 20 s.
class Socket {
public:
    explicit Socket(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval limit{20, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~Socket() { ::close(_fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Connected() const { return _connected; }
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const auto n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // One reply: its head and a body of its Content-Length (or what came before the close).
    std::string Reply() {
        std::string got;
        char chunk[4096];
        for (;;) {
            const auto end = got.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto at = got.find("Content-Length: ");
                const std::size_t length = at == std::string::npos || at > end ? 0 : std::stoul(got.substr(at + 16));
                if (got.size() >= end + 4 + length) return got;
            }
            const auto n = ::recv(_fd, chunk, sizeof chunk, 0);
            if (n <= 0) return got;
            got.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int _fd = -1;
    bool _connected = false;
};

int PortIn(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

int StatusIn(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0; }

// The server's resident memory in kB, from the kernel's account of it.
long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST(OnlineHostileClient, AGoodClientPlaysATurnWhileAHostileOneIsRefused) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--head-timeout", "2"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const int port = PortIn(url);

    // More idle connections than the server has slots, held open throughout.
    std::vector<std::unique_ptr<Socket>> idle;
    for (int i = 0; i < 400; ++i) idle.push_back(std::make_unique<Socket>(port));

    // A head sent a line at a time, never finished: cut after its 2 s.
    Socket loris(port);
    ASSERT_TRUE(loris.Send("POST /games/random HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    std::thread trickle([&loris] {
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!loris.Send("X-Slow-" + std::to_string(i) + ": x\r\n")) return;
        }
    });

    // The good client meanwhile: signed in, a game, a turn.
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();

    // Unsigned, and signed with nothing like the signature: the video reward
    // would credit bonus rolls, the create would make a game.
    const std::string refusal = [] {
        const auto envelope = Dice::Testing::ErrorEnvelope(-8, 400, "Request signature missing or invalid.");
        return std::string(envelope.begin(), envelope.end());
    }();
    const std::string credit = "POST /offerwall/redeem/video-incentives/bonus-rolls HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n";
    for (const std::string& request :
         {credit + "\r\n", credit + "X-Duvevoze-Signature: AAAA\r\n\r\n",
          std::string("POST /games/random HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n")}) {
        Socket hostile(port);
        ASSERT_TRUE(hostile.Send(request));
        const std::string reply = hostile.Reply();
        EXPECT_EQ(StatusIn(reply), 400) << reply.substr(0, 100);
        EXPECT_NE(reply.find(refusal), std::string::npos) << "the error -8 in its envelope";
    }

    // Bodies and heads past the limits, the memory measured around them.
    const long before = ResidentKilobytes(server.Pid());
    const std::string chunk(1024 * 1024, 'x');
    for (int attempt = 0; attempt < 3; ++attempt) {
        Socket big(port);
        big.Send("POST /games/random HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 62914560\r\n\r\n" + chunk);
        EXPECT_EQ(StatusIn(big.Reply()), 413);
    }
    {
        std::string head = "GET /games HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (int i = 0; i < 10000; ++i) head += "X-Filler-" + std::to_string(i) + ": x\r\n";
        Socket many(port);
        many.Send(head + "\r\n");
        EXPECT_EQ(StatusIn(many.Reply()), 431);
    }
    const long after = ResidentKilobytes(server.Pid());
    EXPECT_LT(after - before, 32 * 1024) << "kB grown: " << before << " -> " << after;

    const std::string loris408 = loris.Reply();
    EXPECT_EQ(StatusIn(loris408), 408) << loris408;
    trickle.join();

    // The good client plays its turn with the slots still full of idle connections.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 13)) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    idle.clear();

    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    // Only the hostile requests were refused: the client signed all of its own.
    EXPECT_EQ(Dice::Testing::Online::Count(server.Output(), "LoopbackGameServer: refused "), 3) << server.Output();
    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    EXPECT_EQ(log.find("URL refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to download content data from"), std::string::npos) << log;
    EXPECT_EQ(log.find("has no package address"), std::string::npos) << log;
}

}  // namespace OnlineHostile
