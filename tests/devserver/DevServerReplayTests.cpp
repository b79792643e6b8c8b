// The developer server performs a signed request once: the same request sent
// again (a retry after its reply was cut on the way, or a replay byte for
// byte) under its nonce gets the first answer again, byte for byte, and
// creates, enters and charges nothing more, also after a restart; the nonce
// under another signature is refused. Requests go over raw loopback sockets,
// signed here with OpenSSL as the client signs them.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devserver/FakeCodec.h"
#include "dice/BuildSettings.h"
#include "records/competition/TournamentRequestHolder.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ClientSignature.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace ReplayTests {

using namespace Dice::Testing;
using Octets = std::vector<std::uint8_t>;
namespace Common = Duvevoze::Common;
namespace Game = Duvevoze::Zidavo::Common;
namespace asio = boost::asio;
using Clock = std::chrono::system_clock;

// Wednesday 30 December 2026, 10:00 UTC: the week's tournaments are open.
Clock::time_point ReplayWednesday() {
    return Clock::time_point(
        std::chrono::milliseconds(Common::DateTime(2026, 12, 30, 10, 0, 0, 0, Common::DateTimeKind::Utc).ToUnixMilliseconds()));
}
constexpr const char* RollsCup = "rolls-20261228";  // two bonus rolls an entry

Octets Scrambled(Octets bytes) {
    for (auto& b : bytes) b ^= Dice::BuildSettings::ScrambleByte;
    return bytes;
}

// One signed request as bytes on the wire, to send as often as a test likes.
std::string SignedRequest(const std::string& route, const Octets& plain, const std::string& token, const std::string& nonce,
                          bool scrambled, const std::optional<std::string>& signature = std::nullopt) {
    const std::string query = "c_app_data_id=install-1&c_device=linux&c_nonce=" + nonce;
    const Octets sent = scrambled ? Scrambled(plain) : plain;
    std::string head = "POST /" + route + "?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    head += "Content-Type: application/x-protobuf\r\nX-Duvevoze-SessionToken: " + token + "\r\n";
    if (scrambled) head += "X-Duvevoze-Encrypted: true\r\n";
    head += "X-Duvevoze-Signature: " + signature.value_or(Dice::Testing::ClientSignature("POST", route, query, scrambled, sent, token)) + "\r\n";
    head += "Content-Length: " + std::to_string(sent.size()) + "\r\n\r\n";
    return head + std::string(sent.begin(), sent.end());
}

// Sends `request` on a new connection and reads the whole reply (head and
// body, by its Content-Length), or only its first `cutAfter` bytes before
// closing, as a connection that breaks during the reply.
std::string Exchange(unsigned short port, const std::string& request, std::optional<std::size_t> cutAfter = std::nullopt) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    asio::write(socket, asio::buffer(request));
    std::string got;
    char chunk[4096];
    boost::system::error_code ec;
    for (;;) {
        if (cutAfter && got.size() >= *cutAfter) return got.substr(0, *cutAfter);
        const auto end = got.find("\r\n\r\n");
        if (!cutAfter && end != std::string::npos) {
            std::string lower = got.substr(0, end);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const auto at = lower.find("content-length: ");
            const std::size_t length = at == std::string::npos ? 0 : std::stoul(lower.substr(at + 16));
            if (got.size() >= end + 4 + length) return got.substr(0, end + 4 + length);
        }
        const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
        if (ec) return got;
        got.append(chunk, n);
    }
}

int StatusOf(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0; }

class DevServerReplay : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory factory;

    void Start() {
        dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
        dev->games.SetNow(ReplayWednesday());
    }
    void SetUp() override { Start(); }

    static Octets NewGameBody() { return Encode(std::make_shared<Game::DiceCreateRandomGameRequest>()); }
    Octets EntryBody() {
        const auto request = factory.CreateTournamentGame(RollsCup, "BonusRoll", 2, false, Common::StartContext::TournamentEventLobby,
                                                          false, false, nullptr);
        return Encode(std::make_shared<Game::DiceCreateTournamentGameRequest>(
            *std::static_pointer_cast<const Game::DiceCreateTournamentGameRequest>(request->RequestRecord())));
    }
};

// A create and a tournament entry whose replies are cut after 20, 60 or 120
// bytes, then sent twice more: one game, one entry, one charge, and every
// whole answer the same bytes, the cut one their beginning.
TEST_F(DevServerReplay, ARequestWhoseReplyWasCutIsAnsweredAgainNotPerformedAgain) {
    struct Case {
        const char* name;
        const char* route;
        bool scrambled;
        std::size_t cutAfter;
        int charged;  // bonus rolls
    };
    const Case cases[] = {
        {"a create cut in its status line", "games/random", true, 20, 0},
        {"a create cut in its headers", "games/random", true, 60, 0},
        {"a create cut in its body", "games/random", true, 120, 0},
        {"an entry cut in its status line", "games/tournament", false, 20, 2},
        {"an entry cut in its body", "games/tournament", false, 120, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTurnPlayer player(dev->Port());
        const int user = player.SignUp();
        dev->economy.SetHolding(user, "BonusRoll", 10);
        const std::size_t gamesBefore = dev->games.GameIds().size();
        const Octets body = std::string(c.route) == "games/random" ? NewGameBody() : EntryBody();
        const std::string request =
            SignedRequest(c.route, body, player.SessionToken(), "8f1e2d3c-0000-4000-8000-00000000000" + std::to_string(++n), c.scrambled);

        const std::string cut = Exchange(dev->Port(), request, c.cutAfter);
        const std::string second = Exchange(dev->Port(), request);
        const std::string third = Exchange(dev->Port(), request);
        ASSERT_EQ(StatusOf(second), 200) << second.substr(0, 200);
        EXPECT_EQ(second, third) << "the first answer, byte for byte";
        EXPECT_EQ(cut, second.substr(0, c.cutAfter));
        EXPECT_EQ(dev->games.GameIds().size(), gamesBefore + 1) << "one game made";
        EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 10 - c.charged) << "charged once";

        // The answer names the one game made.
        const std::string bodyBytes = second.substr(second.find("\r\n\r\n") + 4);
        const Octets plain(bodyBytes.begin(), bodyBytes.end());
        const auto game = DataOf<Game::GameGetResponse>({200, c.scrambled ? Scrambled(plain) : plain});
        ASSERT_TRUE(game && game->Game && game->Game->GameId);
        EXPECT_TRUE(dev->games.Game(*game->Game->GameId));
    }
}

// The answer is kept with what the request did: a replay after a restart
// makes no second game either.
TEST_F(DevServerReplay, AReplayAfterARestartIsAnsweredFromTheKeptAnswer) {
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const std::string request =
        SignedRequest("games/random", NewGameBody(), player.SessionToken(), "5b7a0c1d-1111-4000-8000-000000000001", true);
    const std::string cut = Exchange(dev->Port(), request, 60);
    const std::size_t games = dev->games.GameIds().size();
    dev.reset();
    Start();
    const std::string again = Exchange(dev->Port(), request);
    ASSERT_EQ(StatusOf(again), 200);
    EXPECT_EQ(cut, again.substr(0, 60));
    EXPECT_EQ(dev->games.GameIds().size(), games);
}

// A taken nonce under another signature (the body changed on the way) is
// refused and performs nothing; a request under a wrong signature is
// refused before its nonce is looked at, and a signed one without a nonce
// is performed each time, as before.
TEST_F(DevServerReplay, ATakenNonceUnderAnotherSignatureIsRefused) {
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    dev->economy.SetHolding(user, "BonusRoll", 10);
    const std::string nonce = "1c2d3e4f-2222-4000-8000-000000000002";
    ASSERT_EQ(StatusOf(Exchange(dev->Port(), SignedRequest("games/random", NewGameBody(), player.SessionToken(), nonce, true))), 200);
    const std::size_t games = dev->games.GameIds().size();

    const std::string altered = Exchange(dev->Port(), SignedRequest("games/tournament", EntryBody(), player.SessionToken(), nonce, false));
    EXPECT_EQ(StatusOf(altered), 409) << altered.substr(0, 200);
    EXPECT_EQ(dev->games.GameIds().size(), games);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 10);

    const std::string forged =
        Exchange(dev->Port(), SignedRequest("games/random", NewGameBody(), player.SessionToken(), "9d8c7b6a-3333-4000-8000-000000000003",
                                            true, std::string("not-the-signature")));
    EXPECT_EQ(StatusOf(forged), 400) << "a request the server does not take as signed is performed not at all";
    EXPECT_EQ(dev->games.GameIds().size(), games);
    player.NewGame();
    player.NewGame();
    EXPECT_EQ(dev->games.GameIds().size(), games + 2);
}

}  // namespace ReplayTests
