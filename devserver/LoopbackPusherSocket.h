#pragma once
// The inside of the loopback realtime server, shared by its two units: the
// socket side (LoopbackPusherSocket.cpp: the websocket sessions, where
// Beast's templates are compiled) and the scripted side
// (LoopbackPusherServer.cpp: settings, authorisations, pushed texts, the
// records kept). Split so that no unit compiles both.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/LoopbackPusherServer.h"

namespace Dice::Testing {

struct WsSession;

struct LoopbackPusherServer::Impl {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;

    mutable std::mutex lock;
    bool answerPings = true;
    bool silentOnConnect = false;
    std::uint16_t closeOnConnect = 0;
    std::optional<std::string> establishedData;
    std::optional<std::string> applicationKey;
    int refuseAuthorizations = 0;
    LoopbackPusherServer::AuthorizationCheck authorizationCheck;
    std::function<void(const std::string& channel)> subscribedHandler;
    std::vector<ReceivedFrame> frames;
    std::vector<ReceivedClose> clientCloses;
    std::vector<RecordedSubscription> subscriptions;
    std::vector<AnsweredAuthorization> authorizations;
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<WsSession>> sessions;
    std::size_t connections = 0;

    std::shared_ptr<WsSession> Newest() {
        std::lock_guard<std::mutex> g(lock);
        return sessions.empty() ? nullptr : sessions.back();
    }
};

// The socket side, for the scripted side. Every call but Accept runs on the
// server's thread.
namespace PusherSocket {
// Accepts connections until the server's I/O stops.
void Accept(LoopbackPusherServer::Impl* impl);
// Runs `work` on the server's thread against the newest connection.
void OnNewest(LoopbackPusherServer::Impl* impl, std::function<void(WsSession&)> work);
void Send(WsSession& session, std::string text);
void Close(WsSession& session, std::uint16_t code, const std::string& reason);
void Drop(WsSession& session);
// Under the server's lock.
bool IsOpen(const WsSession& session);
std::size_t IdOf(const WsSession& session);
const std::string& SocketIdOf(const WsSession& session);
}  // namespace PusherSocket

}  // namespace Dice::Testing
