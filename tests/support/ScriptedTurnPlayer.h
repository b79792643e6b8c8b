#pragma once
// A player of the loopback game server without the client, for the
// developer server's load tests and benchmarks: its own keep-alive HTTP
// connection, a new guest account, and games against the house bot played
// turn by turn (each turn scores the first open category with the dice the
// server dealt). Bodies are written and read with the fakes' codec,
// scrambled and signed as the client does. Every call blocks on its reply;
// an error envelope or a broken connection throws ScriptedTurnPlayer::Error.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Duvevoze::Zidavo::Common {
struct GameDto;
struct GameGetResponse;
}

namespace Dice::Testing {

class ScriptedTurnPlayer {
public:
    struct Error : std::runtime_error {
        Error(int code, const std::string& message)
            : std::runtime_error(message + " (" + std::to_string(code) + ")"), Code(code) {}
        int Code;
    };
    struct Reply {
        int Status = 0;
        std::vector<std::uint8_t> Body;  // unscrambled
    };

    explicit ScriptedTurnPlayer(unsigned short port);
    ~ScriptedTurnPlayer();
    ScriptedTurnPlayer(const ScriptedTurnPlayer&) = delete;
    ScriptedTurnPlayer& operator=(const ScriptedTurnPlayer&) = delete;

    // A new connection (to a restarted server), the account and game kept.
    void Reconnect(unsigned short port);
    // A new guest account, signed in on this connection; its user id.
    int SignUp();
    // A random game against the house bot; its id.
    std::string NewGame();
    // One turn of the current game; the game as the server answers it.
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> PlayTurn();
    // The last turn sent again, as a retry would (the server must refuse it).
    void ResendLastTurn();
    bool GameOver() const;
    // A game another route made (a tournament's, a fast-play room's) is the one played from now on.
    void TakeGame(std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> game) { _game = std::move(game); }
    // The game as last answered.
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> Game() const { return _game; }
    // The server's whole reply to the last turn played (none before one).
    std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse> LastTurnReply() const { return _lastTurnReply; }
    int UserId() const { return _userId; }
    const std::string& SessionToken() const { return _token; }

    // One request as the client sends it (scrambled when asked, signed), with
    // the session once signed in.
    Reply Send(const std::string& method, const std::string& route, const std::vector<std::uint8_t>& body,
               bool scrambled);

private:
    struct Connection;
    std::unique_ptr<Connection> _connection;
    int _userId = 0;
    std::string _token;
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> _game;
    std::vector<std::uint8_t> _lastTurn;
    std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse> _lastTurnReply;
};

}  // namespace Dice::Testing
