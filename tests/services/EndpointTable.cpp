// The driver of the endpoint tables (see EndpointTable.h).
#include "tests/services/EndpointTable.h"
#include <google/protobuf/text_format.h>

#include <cctype>

#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/wire/proto/achievement_replies_check.pb.h"
#include "tests/wire/proto/aid_check.pb.h"
#include "tests/wire/proto/dms_check.pb.h"
#include "tests/wire/proto/endpoint_body_check.pb.h"
#include "tests/wire/proto/game_reply_rows.pb.h"
#include "tests/wire/proto/social_check.pb.h"
#include "tests/wire/proto/store_check.pb.h"
#include "tests/wire/proto/turn_road_check.pb.h"

namespace EndpointTables {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// The generated pool knows only the schema files that are linked in: name
// one message of each.
[[maybe_unused]] const google::protobuf::Descriptor* const Schemas[] = {
    dice::endpointcheck::StorefrontVariablesRequest::descriptor(), dice::wirecheck::AcceptAidRequest::descriptor(),
    dice::wirecheck::BlockListRequest::descriptor(), dice::wirecheck::TurnCreateRequest::descriptor(),
    dice::wirecheck::GameListRequest::descriptor(), dice::wirecheck::AchievementCompleteRequest::descriptor(),
    dice::wirecheck::PayAheadRequest::descriptor(), dice::wirecheck::PurchaseRequest::descriptor()};

using WireCheck::Hex;

// Joins the entries as key=value with & in the map's own order, so a row's text also fixes the
// order. An absent map gives the text in none and an empty one gives "", which lets a row tell the
// two apart. The entry named by leaveOut is skipped.
std::string MapText(const HeaderMapPtr& map, const char* none, std::string_view leaveOut = {}) {
    if (!map) return none;
    std::string text;
    for (const auto& [key, value] : *map)
        if (key != leaveOut) text += (text.empty() ? "" : "&") + key + "=" + value;
    return text;
}

// The request's own query as the server read it: the pieces after the
// nonce, each percent-decoded; "<none>" when nothing follows the nonce.
std::string ReceivedQuery(const std::string& query) {
    const std::size_t nonce = query.find("c_nonce=");
    if (nonce == std::string::npos) return "<no nonce>";
    const std::size_t end = query.find('&', nonce);
    if (end == std::string::npos) return "<none>";
    std::string text;
    std::size_t at = end + 1;
    // The bound includes query.size() so that the position just after a trailing & is still
    // visited; there substr returns an empty piece, and the next step goes past the end.
    while (at <= query.size()) {
        std::size_t next = query.find('&', at);
        if (next == std::string::npos) next = query.size();
        const std::string piece = query.substr(at, next - at);
        // Only an empty piece at the very end is dropped. An empty piece between two & signs is
        // kept and shows as "=", so a stray separator makes the comparison fail.
        if (!piece.empty() || next < query.size()) {
            // The split is at the first =, so later ones stay in the value; a piece without = is
            // all key. Decoding comes after splitting, otherwise an escaped & or = would be taken
            // for a separator.
            const std::size_t eq = piece.find('=');
            const std::string key = UnescapeDataString(piece.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : UnescapeDataString(piece.substr(eq + 1));
            text += (text.empty() ? "" : "&") + key + "=" + value;
        }
        at = next + 1;
    }
    return text;
}

}  // namespace

void EndpointTableTest::SetUp() {
    LoopbackTest::SetUp();
    SetRecordEncoderForTests(nullptr);  // the real codec
    CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
        std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
    // The flag is static and outlives the test, so its value is kept for TearDown to put back.
    _persistence = LocalStorage::IsFilePersistenceEnabled;
    LocalStorage::IsFilePersistenceEnabled = false;
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = UserId;
    user->SecretKey = "secret-31";
    UserService::Instance().SetUser(user);
}

// The services registered for the test are reached through statics, so they are taken out here or
// the next test would find them.
void EndpointTableTest::TearDown() {
    CommonServiceFactory::Unregister<UserService>();
    LoopbackTest::TearDown();
    CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
    // The flush runs while file persistence is still off; the flag is restored last.
    LocalCache::Flush();
    LocalStorage::IsFilePersistenceEnabled = _persistence;
}

// Checks each row twice, first on the request object and then on what the server received. A
// failed ASSERT leaves this function, so the remaining rows are not run; a failed EXPECT lets the
// row go on.
void EndpointTableTest::Run(std::vector<Row> rows) {
    for (auto& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_NE(row.Request, nullptr);
        const NetworkRequest& request = *row.Request;
        EXPECT_EQ(request.Method, row.Method);
        EXPECT_EQ(request.MethodName, row.Route);
        EXPECT_EQ(request.Priority, row.Priority);
        EXPECT_EQ(request.Obfuscated(), row.Scrambled);
        // The operation's own headers; the scrambled marker is the flag's.
        const std::string marker = CommonConstants::Api::EncryptedHeaderKey;
        // The marker is left out because rows state it through Scrambled. A request whose only
        // header is the marker therefore reads "", the same as one without headers.
        EXPECT_EQ(MapText(request.Headers, "", marker), row.Headers);
        // The comparison works both ways: a scrambled row needs the marker set to "true", and a
        // plain row must not carry it.
        EXPECT_EQ(request.Headers && request.Headers->Get(marker) == "true", row.Scrambled);
        EXPECT_EQ(MapText(request.QueryParams, "<none>"), row.Query);
        EXPECT_TRUE(row.Reply.Matches(request)) << "the reply is not " << row.Reply.Name;

        // The body the row states, written by libprotobuf.
        std::string expected;
        // A row without a body stays encodable with expected empty, so the server must then
        // receive an empty body.
        bool encodable = true;
        if (row.Body.Record.empty()) {
            EXPECT_EQ(request.RequestRecord(), nullptr) << "a body where none belongs";
        } else {
            ASSERT_NE(request.RequestRecord(), nullptr) << "no body";
            // ByName casts the record to the row's type without a check of its own, so this has to
            // stop the run first.
            ASSERT_TRUE(row.Body.IsRecord(*request.RequestRecord())) << "the body is not a " << row.Body.Record;
            // The lookup finds messages only of linked schema files, so a row using a new file
            // needs an entry in Schemas.
            const auto* descriptor =
                google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(row.Body.Schema);
            ASSERT_NE(descriptor, nullptr) << "no message " << row.Body.Schema << " in tests/wire/proto";
            std::unique_ptr<google::protobuf::Message> message(
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(row.Body.Fields, message.get()))
                << "the row's fields do not parse: " << row.Body.Fields;
            expected = message->SerializeAsString();
            // A key above 0 means the serializer has a mapping for the record. Otherwise the
            // values are compared by field name, and the request is still queued to see that it
            // ends.
            encodable = row.Body.Key() > 0;
            if (!encodable) {
                EXPECT_FALSE(row.Body.Awaits.empty())
                    << row.Body.Record << " has no key and the row names no mapping that brings it";
                row.Body.ByName(*request.RequestRecord(), *message, row.Body.Record);
            }
        }

        // The server keeps the requests of earlier rows, so arrivals are counted from here.
        const std::size_t before = server.RequestCount();
        NetworkService::QueueNetworkRequest(row.Request);
        ASSERT_TRUE(Pump([&] { return request.IsCompleted() && Idle(); })) << "never answered";
        const auto seen = server.Requests();
        if (!encodable) {
            // Nothing can be written: it ends at once and goes nowhere.
            EXPECT_EQ(seen.size(), before) << row.Body.Record << " went out without its numbers";
            // The checks below would otherwise read seen.back(), which belongs to an earlier row
            // or does not exist.
            continue;
        }
        ASSERT_EQ(seen.size(), before + 1) << "one request at the server";
        const auto& got = seen.back();
        // The method name is brought to upper case for the comparison with the request line. The
        // cast to unsigned char is needed because toupper is undefined for negative char values.
        std::string method(Duvevoze::Common::HttpMethodName(row.Method));
        for (auto& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(got.Method, method);
        EXPECT_EQ(got.Path, "/" + row.Route);
        EXPECT_TRUE(got.SignatureValid) << "the signature does not verify";
        EXPECT_EQ(got.Encrypted, row.Scrambled);
        EXPECT_EQ(ReceivedQuery(got.Query), row.Query) << got.Query;
        // Here the marker is not left out, so it must arrive along with the operation's own
        // headers.
        if (request.Headers) {
            for (const auto& [key, value] : *request.Headers) {
                EXPECT_EQ(got.Header(key), value) << key;
            }
        }
        const std::string body(got.PlainBody.begin(), got.PlainBody.end());
        EXPECT_EQ(Hex(body), Hex(expected)) << "the body bytes differ from libprotobuf's";
        // An empty body has nothing to scramble and would equal itself, so it is exempt.
        if (row.Scrambled && !expected.empty()) {
            EXPECT_NE(std::string(got.Body.begin(), got.Body.end()), body) << "scrambled on the way";
        }
    }
}

}  // namespace EndpointTables
