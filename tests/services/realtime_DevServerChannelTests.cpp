// The developer server's realtime channel: its channel signatures against
// the openssl command line, "pusher/authenticate" only for the session's own
// channel, events published to a channel's subscribers only, and the games
// fake's notices in the form the client's realtime service decodes.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/LoopbackPusherServer.h"
#include "devserver/ServerEvents.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/TreeClimbServerFake.h"
#include "records/events/TreeClimbRecords.h"
#include "records/settings/SettingsRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/realtime/Connection.h"
#include "services/realtime/ServerEvents.h"

#include <nlohmann/json.hpp>

namespace {

using namespace Dice::Testing;
using Duvevoze::Client::Services::Realtime::Connection;
using Duvevoze::Client::Services::Realtime::ConnectionState;
using Duvevoze::Client::Services::Realtime::PusherEvent;

// What `openssl dgst -sha256 -hmac KEY` says of `message`: the hex digest.
std::string OpensslHmac(const std::string& key, const std::string& message) {
    // The message and key are placed between single quotes, so neither may contain one. printf
    // '%s' adds no newline, because one more byte would change the digest. Error output is
    // dropped, so a missing openssl shows up as empty output.
    const std::string command = "printf '%s' '" + message + "' | openssl dgst -sha256 -hmac '" + key + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
    ::pclose(pipe);
    // "SHA2-256(stdin)= 5f..." (or "(stdin)= 5f...")
    const auto at = out.find("= ");
    // Output without the separator gives an empty digest. Callers check for 64 characters first,
    // so a missing tool fails with its own message and not as a wrong signature.
    if (at == std::string::npos) return {};
    // Skips the two characters of the separator: in "(stdin)= 5f..." it is found at 7, so the
    // digest starts at 9.
    std::string hex = out.substr(at + 2);
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
    return hex;
}

// The expected value comes from a separate implementation, so an error in the server's own HMAC
// code cannot cancel itself out here.
TEST(DevServerChannel, TheChannelSignatureIsTheKeyAndTheHmacOfSocketAndChannelAsOpensslMakesIt) {
    // For the first pair the signed message is "1001.4242:private-12". The dot in the socket id
    // and the channel's prefix are part of what is signed.
    for (const auto& [socket, channel] : std::vector<std::pair<std::string, std::string>>{
             {"1001.4242", "private-12"}, {"123.456", "presence-room"}, {"9.9", "private-70001"}}) {
        const std::string expected = OpensslHmac(LoopbackPusherServer::AppSecret, socket + ":" + channel);
        // SHA-256 gives 32 bytes, which is 64 hex digits.
        ASSERT_EQ(expected.size(), 64u) << "openssl dgst did not answer";
        EXPECT_EQ(LoopbackPusherServer::AuthFor(socket, channel), std::string(LoopbackPusherServer::AppKey) + ":" + expected);
    }
}

// A signed-in session of the account fake, made as the client makes one.
class DevServerSessionTest : public ::testing::Test {
protected:
    // Each test gets a new fixture object, so accounts, sessions and the list of authorisations
    // start afresh, and the tests can compare exact counts.
    AccountServerFake accounts;
    LoopbackPusherServer realtime;

    // Signs an account in; its id and session token.
    std::pair<int, std::string> SignIn(const std::string& name) {
        // The account is added directly, but the session is opened through the login route, so the
        // token is one the fake itself issued. The name serves as the account's display name and
        // as the local part of its address.
        const int id = accounts.AddAccount(name + "@example.test", "secret", name);
        auto login = std::make_shared<Duvevoze::Common::UserLoginRequest>();
        login->Email = name + "@example.test";
        login->Password = "secret";
        const ScriptedReply reply = accounts.Handle(Post("me/sessions", FakeCodec().Serialize(login), ""));
        const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Common::UserLoginResponse>>>(
            Duvevoze::Common::ByteBuffer(reply.Body.begin(), reply.Body.end()));
        // A helper that returns a value cannot use ASSERT_, so a failed login is recorded here and
        // the caller goes on with an empty token.
        EXPECT_TRUE(envelope && envelope->Data && envelope->Data->SecretKey) << name;
        return {id, envelope && envelope->Data ? envelope->Data->SecretKey.value_or("") : ""};
    }

    // Builds the request in memory, with no HTTP involved. An empty token leaves the session
    // header out altogether, which is how the tests make a request without a session. The
    // scrambled argument only sets the Encrypted flag: Body and PlainBody hold the same plain
    // bytes either way.
    static RecordedRequest Post(const std::string& route, const Duvevoze::Common::ByteBuffer& body, const std::string& token,
                                bool scrambled = false) {
        RecordedRequest request;
        request.Method = "POST";
        request.Path = "/" + route;
        if (!token.empty()) request.RequestHeaders.emplace_back("X-Duvevoze-SessionToken", token);
        request.Body = request.PlainBody = Dice::Testing::Bytes(body.begin(), body.end());
        request.Encrypted = scrambled;
        return request;
    }
    // The body is written field by field, channel as field 1 and socket id as field 2, so the test
    // does not depend on a record class for this request.
    static RecordedRequest Authorization(const std::string& channel, const std::string& socketId, const std::string& token) {
        const Bytes body = ProtoWriter().String(1, channel).String(2, socketId).Data();
        return Post("pusher/authenticate", Duvevoze::Common::ByteBuffer(body.begin(), body.end()), token);
    }
};

TEST_F(DevServerSessionTest, ASessionIsSignedForItsOwnChannelOnly) {
    const auto [id, token] = SignIn("ann");
    const auto [otherId, otherToken] = SignIn("bob");
    const std::string own = Dice::Testing::ServerEvents::UserChannel(id);

    // The result is optional: empty means the route is not handled here, while a refusal is a real
    // reply with status 403. That is why presence is asserted before the status is read.
    const auto signed_ = AnswerRealtimeAuthorization(Authorization(own, "1.2", token), accounts, realtime);
    ASSERT_TRUE(signed_);
    EXPECT_EQ(signed_->Status, 200);
    ASSERT_EQ(realtime.Authorizations().size(), 1u);
    // The recorded signature must cover both the socket id from the request and the channel. A
    // signature for another socket would differ.
    EXPECT_EQ(realtime.Authorizations()[0].Auth, LoopbackPusherServer::AuthFor("1.2", own));

    struct Refused {
        std::string channel, token;
    };
    // Four ways to be refused: a valid session asking for another user's channel, the right
    // channel with no token, the right channel with an unknown token, and the user's own id behind
    // a different channel prefix.
    for (const Refused& r : {Refused{Dice::Testing::ServerEvents::UserChannel(otherId), token}, Refused{own, ""}, Refused{own, "not-a-session"},
                             Refused{"presence-" + std::to_string(id), token}}) {
        SCOPED_TRACE(r.channel + " / " + r.token);
        const auto refused = AnswerRealtimeAuthorization(Authorization(r.channel, "1.2", r.token), accounts, realtime);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Status, 403);
    }
    // The count is still the one from the accepted request above, so none of the four refusals
    // left a signature behind.
    EXPECT_EQ(realtime.Authorizations().size(), 1u) << "a refusal signs nothing";
    // An empty result, not a 403, lets a caller offer the request to another handler.
    EXPECT_FALSE(AnswerRealtimeAuthorization(Post("games", {}, token), accounts, realtime)) << "not its route";
}

// The key a session open hands the client is the key its channels are signed
// under: the authorisation reads "<that key>:<HMAC of socket and channel
// under the service's secret>", checked against openssl.
TEST_F(DevServerSessionTest, TheKeyTheSessionOpenHandsOutSignsItsChannels) {
    // The key is read from the reply to device/open and not from the server's constant, so the
    // test fails if the account fake and the realtime fake disagree about it.
    const auto [id, token] = SignIn("cai");
    const ScriptedReply opened =
        accounts.Handle(Post("device/open", FakeCodec().Serialize(std::make_shared<Duvevoze::Common::OpenRequest>()), token));
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Common::OpenResponse>>>(
        Duvevoze::Common::ByteBuffer(opened.Body.begin(), opened.Body.end()));
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->PusherKey);
    const std::string handedKey = *envelope->Data->PusherKey;

    const std::string channel = Dice::Testing::ServerEvents::UserChannel(id);
    const auto answer = AnswerRealtimeAuthorization(Authorization(channel, "77.88", token), accounts, realtime);
    ASSERT_TRUE(answer && answer->Status == 200);
    ASSERT_EQ(realtime.Authorizations().size(), 1u);
    const std::string auth = realtime.Authorizations()[0].Auth;
    // Splits at the first colon: the key stands before it and the hex digest after it. The colon
    // between socket id and channel is only in the signed message, not in this string.
    const auto colon = auth.find(':');
    ASSERT_NE(colon, std::string::npos) << auth;
    EXPECT_EQ(auth.substr(0, colon), handedKey) << "signed under the key the client was given";
    const std::string expected = OpensslHmac(LoopbackPusherServer::AppSecret, "77.88:" + channel);
    ASSERT_EQ(expected.size(), 64u) << "openssl dgst did not answer";
    EXPECT_EQ(auth.substr(colon + 1), expected);
}

// A raw connection to the realtime server that records the events it receives.
struct Listener {
    // Guards events, which the message handler appends to while the test reads them.
    std::mutex lock;
    std::vector<PusherEvent> events;
    // Declared last so that it is destroyed first: its handler uses lock and events through this,
    // and both must outlive the connection.
    std::unique_ptr<Connection> connection;

    explicit Listener(const LoopbackPusherServer& server) {
        Duvevoze::Client::Services::Realtime::ConnectionOptions options;
        options.BackOffScale = 0.001;
        connection = std::make_unique<Connection>("ws://" + server.Host() + "/app/key?protocol=5", options);
        // The handler is added before ConnectAsync, so that the first events of the connection are
        // recorded too. It captures this, so a Listener must stay where it was built.
        connection->MessageRecieved.Add([this](Connection&, const PusherEvent& e) {
            std::lock_guard<std::mutex> g(lock);
            events.push_back(e);
        });
        connection->ConnectAsync();
    }
    // Returns a copy made under the lock, so callers can loop over it while new events keep
    // arriving.
    std::vector<PusherEvent> Events() {
        std::lock_guard<std::mutex> g(lock);
        return events;
    }
    // Counts over the whole life of the connection and is never reset. Tests therefore wait for
    // running totals, such as 2 for a second pong.
    std::size_t Count(const std::string& event) {
        std::size_t n = 0;
        for (const auto& e : Events()) n += e.Event == event;
        return n;
    }
    // Call this only once the connection is Connected: the signature covers the socket id, and
    // before one is known an empty string would be signed instead. The signature is taken straight
    // from the server object, not through the pusher/authenticate route.
    void Subscribe(LoopbackPusherServer& server, const std::string& channel) {
        const std::string auth = server.AnswerAuthorization(channel, connection->SocketId().value_or(""));
        // Channel and signature are pasted into the JSON without escaping, which suits the plain
        // names used here.
        connection->SendAsync(R"({"event":"pusher:subscribe","data":{"channel":")" + channel + R"(","auth":")" + auth + R"("}})");
    }
};

TEST(DevServerChannel, PublishedEventsReachTheChannelsSubscribersOnly) {
    LoopbackPusherServer server;
    Listener ann(server), bob(server);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
        return ann.connection->State() == ConnectionState::Connected && bob.connection->State() == ConnectionState::Connected;
    }));
    ann.Subscribe(server, "private-1");
    bob.Subscribe(server, "private-2");
    // Both subscriptions must be confirmed before anything is published, since an event for a
    // channel without subscribers is dropped and the later waits would then time out.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
        return ann.Count("pusher_internal:subscription_succeeded") == 1 && bob.Count("pusher_internal:subscription_succeeded") == 1;
    }));

    server.PublishServerEvent("private-1", "ServerTestEvent", Bytes{8, 7});
    server.PublishServerEvent("private-3", "ServerTestEvent", Bytes{8, 9});  // nobody listens: dropped
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("ServerEvent") == 1; }));
    const PusherEvent got = ann.Events().back();
    EXPECT_EQ(got.Channel, "private-1");
    // The event's data is a JSON string that itself contains JSON, hence the escaped inner quotes.
    // The bytes 8 and 7 become "CAc=" in Base64.
    EXPECT_EQ(got.Data.dump(), R"("{\"Type\":\"ServerTestEvent\",\"Base64Data\":\"CAc=\"}")");

    // Ended by the client: nothing more for it.
    ann.connection->SendAsync(R"({"event":"pusher:unsubscribe","data":{"channel":"private-1"}})");
    bob.connection->SendAsync(R"({"event":"pusher:ping"})");  // frames of one connection arrive in order
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return bob.Count("pusher:pong") == 1; }));
    // Ann's pong shows that the server has already handled her unsubscribe, sent earlier on the
    // same connection. Without this wait the next publish could overtake it and still reach her.
    ann.connection->SendAsync(R"({"event":"pusher:ping"})");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("pusher:pong") == 1; }));
    server.PublishServerEvent("private-1", "ServerTestEvent", Bytes{8, 7});
    server.PublishServerEvent("private-2", "ServerTestEvent", Bytes{8, 2});
    // Bob's event shows that publishing still works, so silence on Ann's side is not just a server
    // that stopped sending.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return bob.Count("ServerEvent") == 1; }));
    // This ping is sent after the publish to private-1, so an event wrongly sent to Ann would
    // arrive before its pong. Once her second pong is in, the count of one is final and needs no
    // fixed delay.
    ann.connection->SendAsync(R"({"event":"pusher:ping"})");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("pusher:pong") == 2; }));
    EXPECT_EQ(ann.Count("ServerEvent"), 1u);
}

// The notice of a game fake's change, as the client decodes it: Base64 of a
// RemoteNotificationEvent under the event's own name.
std::shared_ptr<Duvevoze::Zidavo::Common::RemoteNotificationEvent> Notice(const PusherEvent& event) {
    // Two layers are undone here: the event's data is a JSON string, and its text is parsed again
    // to reach Type and Base64Data.
    const auto data = nlohmann::json::parse(event.Data.get<std::string>());
    EXPECT_EQ(data["Type"], "RemoteNotificationEvent");
    // This is the client's ServerEvents, named in full because the test support has a class of the
    // same name, which is used to publish.
    const auto bytes = Duvevoze::Client::Services::Realtime::ServerEvents::DecodeBase64(data["Base64Data"].get<std::string>());
    return FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Zidavo::Common::RemoteNotificationEvent>>(
        Duvevoze::Common::ByteBuffer(bytes.begin(), bytes.end()));
}

TEST_F(DevServerSessionTest, ARequestToPlayAndANudgeAreNoticesToTheOtherPlayer) {
    using Duvevoze::Zidavo::Common::PushMessageType;
    // The game fake needs an HTTP server to be constructed, but in this test the requests are
    // handed directly to games.Handle.
    LoopbackGameServer http;
    GameServerFake games(http, accounts);
    // Connects the game fake to the same realtime server the two listeners use. This has to happen
    // before the game is created, as creating it already sends the invitation.
    games.UseServerEvents(Dice::Testing::ServerEvents(realtime));
    const auto [annId, annToken] = SignIn("ann");
    const auto [bobId, bobToken] = SignIn("bob");
    Listener ann(realtime), bob(realtime);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
        return ann.connection->State() == ConnectionState::Connected && bob.connection->State() == ConnectionState::Connected;
    }));
    ann.Subscribe(realtime, Dice::Testing::ServerEvents::UserChannel(annId));
    bob.Subscribe(realtime, Dice::Testing::ServerEvents::UserChannel(bobId));
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
        return ann.Count("pusher_internal:subscription_succeeded") == 1 && bob.Count("pusher_internal:subscription_succeeded") == 1;
    }));

    auto create = std::make_shared<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>();
    // The opponent is found by the name that SignIn registered, not by id.
    create->OpponentName = "bob";
    create->StartContext = 0;
    ASSERT_EQ(games.Handle(Post("games/pvp", FakeCodec().Serialize(create), annToken, true)).Status, 200);
    ASSERT_EQ(games.GameIds().size(), 1u);
    const std::string gameId = games.GameIds()[0];
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return bob.Count("ServerEvent") == 1; }));
    const auto invite = Notice(bob.Events().back());
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->Type, PushMessageType::Invite);
    EXPECT_EQ(invite->GameId, gameId);
    EXPECT_EQ(invite->RecipientId, bobId);
    // Asserted here so that the comparison with the nudge's Uuid further down compares against a
    // real value and not an unset one.
    ASSERT_TRUE(invite->Uuid && !invite->Uuid->empty());

    // Ann's turn: Bob's nudge goes to her, and only to her.
    games.Handle(Post("games/" + gameId + "/nudge", {}, bobToken));
    ASSERT_EQ(games.Nudges().size(), 1u);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("ServerEvent") == 1; }));
    const auto nudge = Notice(ann.Events().back());
    ASSERT_TRUE(nudge);
    EXPECT_EQ(nudge->Type, PushMessageType::Nudge);
    EXPECT_EQ(nudge->RecipientId, annId);
    EXPECT_NE(nudge->Uuid, invite->Uuid) << "each notice is told apart";
    // Bob still has only his invitation: the nudge he sent did not come back to him.
    EXPECT_EQ(bob.Count("ServerEvent"), 1u);
}

// A tree-climb game against the house bot: played to its end it waits for
// its result, and the player's next games list finalizes it and tells the
// player's channel, as the client's realtime service decodes it.
TEST_F(DevServerSessionTest, AFinalizedTreeClimbGameIsToldToItsPlayer) {
    LoopbackGameServer http;
    GameServerFake games(http, accounts);
    EconomyServerFake economy(http, accounts, &games);
    economy.UseDeveloperDefaults();
    TreeClimbServerFake climb(accounts, games, economy, nullptr, Dice::Testing::ServerEvents(realtime));
    // The tree-climb fake is asked first, and what it leaves unanswered goes to the economy fake.
    // The handler captures the local fakes by reference, so it must not run after they are gone.
    http.SetHandler([&](const RecordedRequest& request) {
        if (auto reply = climb.Handle(request)) return *reply;
        return economy.Handle(request);
    });
    // Unlike the tests above, this player talks to the fakes over the loopback port, so its
    // requests pass through the handler just set.
    ScriptedTurnPlayer player(http.Port());
    const int me = player.SignUp();
    Listener ann(realtime);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.connection->State() == ConnectionState::Connected; }));
    ann.Subscribe(realtime, Dice::Testing::ServerEvents::UserChannel(me));
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("pusher_internal:subscription_succeeded") == 1; }));

    const auto entered = player.Send("POST", "me/tree-climb/winter-tree/game", {}, false);
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Zidavo::Common::GameGetResponse>>>(
        Duvevoze::Common::ByteBuffer(entered.Body.begin(), entered.Body.end()));
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->Game);
    // The game was created by the tree-climb route, so the player is given it explicitly before it
    // can take turns.
    player.TakeGame(envelope->Data->Game);
    while (!player.GameOver()) player.PlayTurn();
    // The last turn leaves the game in Finalizing, without a result. This is the state the
    // following games request has to move on from.
    ASSERT_EQ(player.Game()->Status, Duvevoze::Common::GameStatus::Finalizing);
    EXPECT_EQ(ann.Count("ServerEvent"), 0u) << "nothing before the result";

    auto list = std::make_shared<Duvevoze::Common::GameListRequest>();
    const auto bytes = FakeCodec().Serialize(list);
    player.Send("POST", "games", std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("ServerEvent") == 1; }));
    // Decoded by hand because Notice expects a RemoteNotificationEvent and would fail on this
    // type.
    const auto data = nlohmann::json::parse(ann.Events().back().Data.get<std::string>());
    EXPECT_EQ(data["Type"], "TreeClimbGameFinalizedEvent");
    const auto record = Duvevoze::Client::Services::Realtime::ServerEvents::DecodeBase64(data["Base64Data"].get<std::string>());
    const auto finalized = FakeCodec().Deserialize<std::shared_ptr<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent>>(
        Duvevoze::Common::ByteBuffer(record.begin(), record.end()));
    ASSERT_TRUE(finalized);
    EXPECT_EQ(finalized->TreeKey, "winter-tree");
    EXPECT_EQ(finalized->GameId, player.Game()->GameId);
    EXPECT_EQ(finalized->CurrentScore, climb.StateOf(me).Score);
    // The outcome is read from the game fake's own record after finalizing, not from the player's
    // copy.
    const auto ended = games.Game(player.Game()->GameId.value_or(""));
    ASSERT_TRUE(ended);
    // Either outcome passes: Won must agree with the stored game, true only if the status is Won
    // and the winner is this player. An unset Won counts as false.
    EXPECT_EQ(finalized->Won.value_or(false), ended->Status == Duvevoze::Common::GameStatus::Won && ended->WinningPlayerId == me);
    EXPECT_GT(finalized->CurrentScore, 0);
    // Stops serving before the fakes go out of scope. They were declared after http and are
    // destroyed before it, while the handler still refers to them.
    http.Stop();
}

}  // namespace

namespace {

// A new profile picture against the account fake: the server tells the
// account's channel once the profile first names it (not while it is still
// being made, and once only), with the addresses the profile names.
TEST_F(DevServerSessionTest, ANewPictureIsToldToTheAccountsChannelOnceTheProfileNamesIt) {
    namespace Common = Duvevoze::Common;
    accounts.ServePictures("http://pics.test", 1);  // one profile read still shows the earlier picture
    accounts.UseServerEvents(Dice::Testing::ServerEvents(realtime));
    const auto [id, token] = SignIn("ann");
    Listener ann(realtime);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.connection->State() == ConnectionState::Connected; }));
    ann.Subscribe(realtime, Dice::Testing::ServerEvents::UserChannel(id));
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("pusher_internal:subscription_succeeded") == 1; }));

    // The token is captured by a copy of its own because C++17 does not let a lambda capture a
    // structured binding directly. Post always sets POST, so the method is replaced afterwards.
    auto send = [&, token = token](const std::string& method, const std::string& route, const Bytes& body) {
        RecordedRequest request = Post(route, Common::ByteBuffer(body.begin(), body.end()), token);
        request.Method = method;
        return accounts.Handle(request);
    };
    auto upload = [&] { return send("PUT", "me/picture", ProtoWriter().Bytes(1, {0xFF, 0xD8, 0xFF, 0xD9}).Data()); };
    // Gives an empty string when the profile names no picture, and "?" when the reply cannot be
    // decoded, so a broken reply is not taken for a missing picture. Each call is itself a profile
    // read and so uses up the delay set by ServePictures.
    auto profileMedium = [&] {
        const ScriptedReply reply = send("GET", "me/profile", {});
        const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::UserGetResponse>>>(
            Common::ByteBuffer(reply.Body.begin(), reply.Body.end()));
        return envelope && envelope->Data ? envelope->Data->PictureUrlMedium.value_or("") : std::string("?");
    };
    // Decodes every server event received so far, in order. One that cannot be decoded is kept as
    // a null entry, so positions still match the order of the uploads.
    auto told = [&](std::size_t n) {
        const auto events = ann.Events();
        std::vector<std::shared_ptr<Common::UserPicture>> pictures;
        for (const auto& e : events) {
            // The listener also records connection and subscription events, which are not counted
            // here.
            if (e.Event != "ServerEvent") continue;
            const auto data = nlohmann::json::parse(e.Data.get<std::string>());
            EXPECT_EQ(data["Type"], "UserPictureUpdatedEvent");
            const auto record = Duvevoze::Client::Services::Realtime::ServerEvents::DecodeBase64(data["Base64Data"].get<std::string>());
            const auto event = FakeCodec().Deserialize<std::shared_ptr<Common::UserPictureUpdatedEvent>>(
                Common::ByteBuffer(record.begin(), record.end()));
            pictures.push_back(event ? event->Pictures : nullptr);
        }
        EXPECT_EQ(pictures.size(), n);
        return pictures;
    };
    // The number in the address counts the account's uploads: 1 for the first and 2 for the next
    // while a picture exists.
    const std::string first = "http://pics.test/pictures/" + std::to_string(id) + "/1/";
    const std::string second = "http://pics.test/pictures/" + std::to_string(id) + "/2/";

    ASSERT_EQ(upload().Status, 200);
    EXPECT_EQ(profileMedium(), "") << "still being made: the earlier picture (none)";
    EXPECT_EQ(profileMedium(), first + "medium.jpg");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("ServerEvent") == 1; }));
    EXPECT_EQ(profileMedium(), first + "medium.jpg");  // named again: not told again

    // The next upload is told with its own addresses.
    ASSERT_EQ(upload().Status, 200);
    // The first read after the second upload still shows picture 1, the next one shows picture 2,
    // and only then is the second event sent.
    EXPECT_EQ(profileMedium(), first + "medium.jpg");
    EXPECT_EQ(profileMedium(), second + "medium.jpg");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("ServerEvent") == 2; }));
    // One removed before the profile names it is never told; the one after it is
    // (numbered from the start again, as the account has no picture left).
    ASSERT_EQ(upload().Status, 200);
    // Removed before any profile read. The two empty reads that follow matter: with a delay of one
    // read, the second would have named the picture had the removal not cancelled it.
    ASSERT_EQ(send("DELETE", "me/picture", {}).Status, 200);
    EXPECT_EQ(profileMedium(), "");
    EXPECT_EQ(profileMedium(), "");
    ASSERT_EQ(upload().Status, 200);
    EXPECT_EQ(profileMedium(), "");
    EXPECT_EQ(profileMedium(), first + "medium.jpg");
    // Waits for at least three, not exactly three: if an extra event arrived, the count could jump
    // past 3 and the wait would end as a time-out. The exact number is checked next.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ann.Count("ServerEvent") >= 3; }));
    const auto pictures = told(3);  // the channel keeps order: an extra one would have come before the last
    ASSERT_EQ(pictures.size(), 3u);
    // The third entry uses the first address again, since numbering restarted after the removal.
    for (const auto& [picture, base] :
         {std::pair{pictures[0], first}, std::pair{pictures[1], second}, std::pair{pictures[2], first}}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Small, base + "small.jpg");
        EXPECT_EQ(picture->Medium, base + "medium.jpg");
        EXPECT_EQ(picture->Large, base + "large.jpg");
        EXPECT_EQ(picture->XLarge, base + "xlarge.jpg");
        EXPECT_EQ(picture->XXLarge, base + "xxlarge.jpg");
    }
}

}  // namespace
