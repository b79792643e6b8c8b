#pragma once
// The one driver of the game's endpoint tables: each row calls an operation
// of the request factory and states what the request must be (method, route
// as sent, priority, scrambled or plain, headers, query in order, body record
// and its wire fields, reply type). The driver checks the request object,
// then sends it to the loopback server and checks what arrives there: method,
// path, query text, headers, scrambling, the signature, and the body bytes
// against what libprotobuf writes from the row's fields and an independent
// proto2 description (tests/wire/proto/).
//
// A body record that has no field numbers yet cannot be encoded: its row
// names the wire mapping that adds them (Body::Awaits). Until it lands the
// driver checks the record's field values by name against the row's fields
// and that the request ends at once, once, with an error and reaches no
// server; from then on the bytes are compared like any other.
#include "tests/services/NetTestSupport.h"
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <google/protobuf/message.h>

#include "records/envelope/Request.h"
#include "services/net/NetworkRequest.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/UriEscaping.h"
#include "wire/model/Serializers.h"

namespace EndpointTables {

using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Common::HttpMethod;
using Priority = NetworkRequestPriority;
namespace Common = ::Duvevoze::Common;
namespace Game = ::Duvevoze::Zidavo::Common;

// The reply type a row expects: the typed request of T, or the plain one.
struct ReplyCheck {
    std::string Name;
    std::function<bool(const NetworkRequest&)> Matches;
};

template <class T>
ReplyCheck ReplyOf(std::string name) {
    return {std::move(name), [](const NetworkRequest& r) {
                return dynamic_cast<const Duvevoze::Client::Services::TypedNetworkRequest<T>*>(&r) != nullptr;
            }};
}
inline ReplyCheck PlainReply() {
    return {"Response", [](const NetworkRequest& r) { return typeid(r) == typeid(NetworkRequest); }};
}

// The body a row expects. Fields: protobuf text format of the message
// `Schema` (full name), listing every field that goes on the wire.
struct BodyCheck {
    std::string Record;  // empty: the request has no body
    std::string Schema;
    std::string Fields;
    std::string Awaits;  // the wire mapping still to give the record its numbers
    std::function<bool(const Duvevoze::Common::Request&)> IsRecord;
    std::function<int()> Key;
    // Compares a record of this type with a parsed message by field name.
    std::function<void(const Duvevoze::Common::Request&, const google::protobuf::Message&, const std::string&)> ByName;
};

inline BodyCheck NoBody() { return {}; }

template <class R>
BodyCheck BodyOf(std::string record, std::string schema, std::string fields, std::string awaits = {});

struct Row {
    std::string Name;
    std::shared_ptr<NetworkRequest> Request;
    HttpMethod Method;
    std::string Route;     // as sent
    NetworkRequestPriority Priority;
    bool Scrambled;
    std::string Headers;   // "key=value&...", "" for none
    std::string Query;     // "key=value&..." unescaped, in order; "<none>" no map, "" an empty map
    ReplyCheck Reply;
    BodyCheck Body;
};

// The road to the loopback server with the real codec, a signed-in user
// (id 31) and a session token.
class EndpointTableTest : public ServicesTests::LoopbackTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Run(std::vector<Row> rows);
    static constexpr int32_t UserId = 31;

private:
    bool _persistence = true;
};

inline auto NoReply() {
    return [](const auto&, const auto&) {};
}

}  // namespace EndpointTables

#include "tests/services/EndpointTableBodies.h"
