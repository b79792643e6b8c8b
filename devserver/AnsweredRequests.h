#pragma once
// The answers the loopback server gave to signed requests, by their nonce
// ("c_nonce"), so that a request sent again (a retry after a reply cut on its
// way, or a replay byte for byte) is answered with its first answer instead
// of being performed once more. Kept for Lifetime, in the developer server's
// database when it has one (a restart keeps them too), else in memory.
//
//   AnsweredRequests answered(database.get());
//   server.AnswerEachRequestOnce(answered);
//
// Used on the server's thread; its own lock guards the memory and comes
// after the database's transaction, as every fake's does.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class DevServerDatabase;

class AnsweredRequests {
public:
    // How long a nonce stays taken: past it, a request under it counts as new.
    static constexpr std::chrono::hours Lifetime{1};
    using Clock = std::chrono::system_clock;

    struct Answer {
        std::string Signature;  // the request's, as it first came
        ScriptedReply Reply;    // as it was sent, its date included
    };

    explicit AnsweredRequests(DevServerDatabase* database = nullptr);

    // The first answer under `nonce`, while it is within its lifetime.
    std::optional<Answer> Find(const std::string& nonce);
    // Keeps the answer (inside the request's transaction when there is one).
    void Keep(const std::string& nonce, const Answer& answer);
    // Whether a reply is one to give again: an answer the server performed
    // (not a failure of its own, nor a cut, stalled or trickled test reply).
    static bool Keepable(const ScriptedReply& reply);

    DevServerDatabase* Database() const { return _database; }
    // The clock the lifetime is measured on; none: the real one.
    void SetNow(std::optional<Clock::time_point> now);

private:
    Clock::time_point Now() const;
    void Forget(Clock::time_point before);

    DevServerDatabase* _database;
    std::mutex _lock;
    std::optional<Clock::time_point> _now;
    std::map<std::string, std::pair<Clock::time_point, Answer>> _kept;  // without a database
    std::size_t _keptSinceForget = 0;
};

}  // namespace Dice::Testing
