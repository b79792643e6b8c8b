/*
 * Stores replies under the nonce of their request and gives them back while they are fresh, either
 * from a database table or from a map when there is no database. Keep turns a reply into bytes for
 * the table and Find turns them back, so the two conversions must agree on their field numbers.
 * Expired entries are refused on reading by their time, and removed in bulk at start and now and
 * then while keeping. Both paths enter the database's transaction before taking the lock.
 */
#include "devserver/AnsweredRequests.h"

#include "devserver/DevServerDatabase.h"
#include "devserver/ProtoBytes.h"

namespace Dice::Testing {

namespace {

// Keeps the table from growing without end: the expired answers go every
// this many kept ones.
constexpr std::size_t ForgetEvery = 500;

// The unit of the answered_at column. Parts of a millisecond are dropped, so times must pass
// through here before they are compared with stored ones.
std::int64_t Milliseconds(AnsweredRequests::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// A reply as stored: its status, bytes, headers and flags as fields.
Bytes Stored(const ScriptedReply& reply) {
    // Field numbers are the stored format: rows written earlier are read by them, so a number must
    // not be given a new meaning. Behaviour and AnnouncedLength have no field, as Keepable passes
    // only normal replies without an announced length.
    ProtoWriter out;
    out.Int32(1, reply.Status).Bytes(2, reply.Body).String(3, reply.ContentType).Bool(4, reply.ScrambleIfEncrypted);
    out.Bool(5, reply.SendDate).String(6, reply.Date.value_or("")).Bool(7, reply.SendContentLength).Bool(8, reply.SignReply);
    for (const auto& [name, value] : reply.ExtraHeaders) out.Message(9, ProtoWriter().String(1, name).String(2, value));
    return out.Data();
}

std::optional<ScriptedReply> Restored(const Bytes& bytes) {
    try {
        ScriptedReply reply;
        // Begins with no body, so bytes without field 2 give an empty one whatever a new reply
        // starts with.
        reply.Body.clear();
        for (const auto& f : ReadProtoFields(bytes)) {
            if (f.Number == 1) reply.Status = static_cast<int>(static_cast<std::int32_t>(f.Value));
            if (f.Number == 2) reply.Body = f.Data;
            if (f.Number == 3) reply.ContentType = f.Text();
            if (f.Number == 4) reply.ScrambleIfEncrypted = f.Value != 0;
            if (f.Number == 5) reply.SendDate = f.Value != 0;
            // A missing date was stored as empty text, and is left unset here.
            if (f.Number == 6 && !f.Data.empty()) reply.Date = f.Text();
            if (f.Number == 7) reply.SendContentLength = f.Value != 0;
            if (f.Number == 8) reply.SignReply = f.Value != 0;
            if (f.Number == 9) {
                std::string name, value;
                for (const auto& h : ReadProtoFields(f.Data)) {
                    if (h.Number == 1) name = h.Text();
                    if (h.Number == 2) value = h.Text();
                }
                // Added in stored order, so repeated header names and their sequence survive.
                reply.ExtraHeaders.emplace_back(name, value);
            }
        }
        return reply;
    } catch (const std::exception&) {
        return std::nullopt;  // a damaged row answers nothing: the request is taken as new
    }
}

}  // namespace

AnsweredRequests::AnsweredRequests(DevServerDatabase* database) : _database(database) {
    if (!_database) return;
    DevServerDatabase::Atomically(_database, [&] {
        // Joins a database of an earlier server on its first use.
        _database->Run(
            "CREATE TABLE IF NOT EXISTS answered_requests (nonce TEXT PRIMARY KEY, signature TEXT NOT NULL, "
            "answered_at INTEGER NOT NULL, reply BLOB NOT NULL)");
        // Answers that expired while no server was running go at once.
        Forget(Now() - Lifetime);
    });
}

void AnsweredRequests::SetNow(std::optional<Clock::time_point> now) {
    std::lock_guard<std::mutex> hold(_lock);
    _now = now;
}

// Takes no lock itself: Find and Keep call it with the lock held, and the constructor before the
// object is shared.
AnsweredRequests::Clock::time_point AnsweredRequests::Now() const { return _now.value_or(Clock::now()); }

// The status limit is exclusive: a 404 is kept and repeated, a 500 is not, so a retry after it is
// performed anew.
bool AnsweredRequests::Keepable(const ScriptedReply& reply) {
    return reply.Behaviour == ScriptedReply::Mode::Normal && !reply.AnnouncedLength && reply.Status < 500;
}

std::optional<AnsweredRequests::Answer> AnsweredRequests::Find(const std::string& nonce) {
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<Answer> {
        std::lock_guard<std::mutex> hold(_lock);
        const auto oldest = Milliseconds(Now() - Lifetime);
        if (!_database) {
            const auto found = _kept.find(nonce);
            // The age is checked here too, because expired entries stay in the map until the next
            // sweep. An answer exactly one lifetime old still counts.
            if (found == _kept.end() || Milliseconds(found->second.first) < oldest) return std::nullopt;
            return found->second.second;
        }
        std::optional<Answer> answer;
        _database->Each("SELECT signature, reply FROM answered_requests WHERE nonce = ? AND answered_at >= ?",
                        {nonce, oldest}, [&](const DevServerDatabase::Row& row) {
                            // The nonce is the primary key, so at most one row comes. If its bytes
                            // cannot be read, the answer stays empty.
                            if (auto reply = Restored(row.Bytes(1))) answer = Answer{row.Text(0), std::move(*reply)};
                        });
        return answer;
    });
}

void AnsweredRequests::Keep(const std::string& nonce, const Answer& answer) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> hold(_lock);
        const auto now = Now();
        // The sweep comes before the new answer is stored: the 500th call clears the old ones,
        // then adds its own.
        if (++_keptSinceForget >= ForgetEvery) {
            _keptSinceForget = 0;
            Forget(now - Lifetime);
        }
        if (!_database) {
            _kept[nonce] = {now, answer};
            return;
        }
        _database->Run("INSERT OR REPLACE INTO answered_requests (nonce, signature, answered_at, reply) VALUES (?, ?, ?, ?)",
                       {nonce, answer.Signature, Milliseconds(now), DevServerDatabase::Blob(Stored(answer.Reply))});
    });
}

void AnsweredRequests::Forget(Clock::time_point before) {
    if (_database) {
        _database->Run("DELETE FROM answered_requests WHERE answered_at < ?", {Milliseconds(before)});
        return;
    }
    // Erasing gives the next valid iterator, so the loop does not step from a removed entry.
    for (auto it = _kept.begin(); it != _kept.end();) it = it->second.first < before ? _kept.erase(it) : std::next(it);
}

}  // namespace Dice::Testing
