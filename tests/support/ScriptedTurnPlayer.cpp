#include "tests/support/ScriptedTurnPlayer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "devserver/FakeCodec.h"
#include "dice/BuildSettings.h"
#include "records/envelope/Response.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/user/AccountRecords.h"
#include "tests/support/ClientSignature.h"

namespace Dice::Testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::PlayerDto;

struct ScriptedTurnPlayer::Connection {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
    boost::beast::flat_buffer buffer;
};

namespace {

std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes) {
    for (auto& b : bytes) b ^= Dice::BuildSettings::ScrambleByte;
    return bytes;
}

template <class T>
std::vector<std::uint8_t> Encode(const std::shared_ptr<T>& record) {
    const auto bytes = FakeCodec().Serialize(record);
    return {bytes.begin(), bytes.end()};
}

// The envelope's data, or its error thrown.
template <class T>
std::shared_ptr<T> DataOf(const ScriptedTurnPlayer::Reply& reply) {
    std::shared_ptr<Duvevoze::Common::Response<T>> envelope;
    try {
        envelope = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<T>>>(reply.Body);
    } catch (const std::exception& e) {
        throw ScriptedTurnPlayer::Error(-14, std::string("the reply does not read: ") + e.what());
    }
    if (!envelope) throw ScriptedTurnPlayer::Error(-14, "the reply does not read");
    if (envelope->Error) throw ScriptedTurnPlayer::Error(envelope->Error->ErrorCode, envelope->Error->Message.value_or(""));
    if (reply.Status != 200 || !envelope->Data)
        throw ScriptedTurnPlayer::Error(-1, "HTTP " + std::to_string(reply.Status) + " without data");
    return envelope->Data;
}

PlayerDto* Mine(GameDto& game, int userId) {
    if (game.Player1 && game.Player1->UserId == userId) return game.Player1.get();
    if (game.Player2 && game.Player2->UserId == userId) return game.Player2.get();
    return nullptr;
}

}  // namespace

ScriptedTurnPlayer::ScriptedTurnPlayer(unsigned short port) : _connection(std::make_unique<Connection>()) {
    _connection->socket.connect({asio::ip::make_address("127.0.0.1"), port});
}

void ScriptedTurnPlayer::Reconnect(unsigned short port) {
    _connection = std::make_unique<Connection>();
    _connection->socket.connect({asio::ip::make_address("127.0.0.1"), port});
}

ScriptedTurnPlayer::~ScriptedTurnPlayer() {
    boost::system::error_code ignored;
    _connection->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
}

ScriptedTurnPlayer::Reply ScriptedTurnPlayer::Send(const std::string& method, const std::string& route,
                                                   const std::vector<std::uint8_t>& body, bool scrambled) {
    http::request<http::vector_body<std::uint8_t>> request{http::string_to_verb(method), "/" + route, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/x-protobuf");
    if (!_token.empty()) request.set("X-Duvevoze-SessionToken", _token);
    if (scrambled) request.set("X-Duvevoze-Encrypted", "true");
    request.body() = scrambled ? Scrambled(body) : body;
    // Signed as the client signs (the route and its query apart): the server
    // refuses what it does not find signed.
    const auto query = route.find('?');
    request.set("X-Duvevoze-Signature",
                ClientSignature(method, route.substr(0, query), query == std::string::npos ? "" : route.substr(query + 1),
                                scrambled, request.body(), _token));
    request.prepare_payload();
    http::response<http::vector_body<std::uint8_t>> response;
    try {
        http::write(_connection->socket, request);
        http::read(_connection->socket, _connection->buffer, response);
    } catch (const boost::system::system_error& e) {
        throw Error(-1, route + ": " + e.what());
    }
    Reply reply;
    reply.Status = static_cast<int>(response.result_int());
    reply.Body = scrambled ? Scrambled(std::move(response.body())) : std::move(response.body());
    return reply;
}

int ScriptedTurnPlayer::SignUp() {
    _token.clear();
    const auto login =
        DataOf<Duvevoze::Common::UserLoginResponse>(Send("POST", "users", Encode(std::make_shared<Duvevoze::Common::UserCreateRequest>()), false));
    _userId = login->Id;
    _token = login->SecretKey.value_or("");
    return _userId;
}

std::string ScriptedTurnPlayer::NewGame() {
    auto body = std::make_shared<Duvevoze::Zidavo::Common::DiceCreateRandomGameRequest>();
    _game = DataOf<GameGetResponse>(Send("POST", "games/random", Encode(body), true))->Game;
    if (!_game || !_game->GameId) throw Error(-1, "a new game without an id");
    return *_game->GameId;
}

bool ScriptedTurnPlayer::GameOver() const {
    return _game && _game->Status != Duvevoze::Common::GameStatus::Playing &&
           _game->Status != Duvevoze::Common::GameStatus::Requested;
}

std::shared_ptr<GameDto> ScriptedTurnPlayer::PlayTurn() {
    PlayerDto* me = _game ? Mine(*_game, _userId) : nullptr;
    if (!me) throw Error(-1, "no game to play");
    auto state = me->State ? std::make_shared<ClientGameState>(*me->State) : std::make_shared<ClientGameState>();
    if (!state->GameBoard) state->GameBoard = ClientGameState::CreateEmptyGameboard();
    int category = 0;
    while (category < ClientGameState::CellCount && state->Cell(category) >= 0) ++category;
    if (category == ClientGameState::CellCount) throw Error(-1, "the board is full");
    state->CurrentTurn = RecordModel::MakeArray<int32_t>();
    int sum = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const int face = me->RolledDice && i < me->RolledDice->size() ? (*me->RolledDice)[i] : 1;
        state->CurrentTurn->push_back(face);
        sum += face;
    }
    state->SetCell(category, category == 12 ? sum : 0);
    state->TurnCount += 1;
    auto turn = std::make_shared<Duvevoze::Zidavo::Common::TurnCreateRequest>();
    turn->GameId = _game->GameId;
    turn->State = state;
    turn->StateVersion = Duvevoze::Zidavo::Common::TurnCreateRequest::StateVersionText(me->StateVersion.value_or(0));
    turn->Accepted = _game->IsGameAccepted;
    _lastTurn = Encode(turn);
    _lastTurnReply = DataOf<GameGetResponse>(Send("POST", "games/turn", _lastTurn, true));
    _game = _lastTurnReply->Game;
    return _game;
}

void ScriptedTurnPlayer::ResendLastTurn() { DataOf<GameGetResponse>(Send("POST", "games/turn", _lastTurn, true)); }

}  // namespace Dice::Testing
