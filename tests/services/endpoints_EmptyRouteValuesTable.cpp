// The tree-climb, wagering, rivalry and maze calls whose route names a thing
// by a value: with that value empty the call is refused. It is answered once,
// through its callback, with the parameter-validation error naming the route,
// and nothing reaches the server (no "me/maze-event//explore").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/api/DiceNetworkRequestFactory.h"
#include "services/serialization/Errors.h"
#include "tests/services/NetTestSupport.h"

namespace {

using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::NetworkService;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
using ErrorPtr = Duvevoze::Common::ErrorPtr;

// What a callback saw: how often it ran and the error of its first answer.
struct Answers {
    int Count = 0;
    ErrorPtr Error;
    // The lambda holds a pointer to this object, so the object must stay in place until its
    // request is answered. The second parameter is generic, which lets one callback type serve
    // calls with different replies.
    auto Callback() {
        return [this](const ErrorPtr& error, const auto&) {
            // Later answers only raise the count; the error of the first one is kept for the
            // checks.
            if (++Count == 1) Error = error;
        };
    }
};

// Make delays building the request until the loop runs the row, so each request is tied to the
// Answers object of its own row.
struct Row {
    std::string Name;
    std::string Route;  // the route template the error names
    std::function<std::shared_ptr<NetworkRequest>(DiceNetworkRequestFactory&, Answers&)> Make;
};

// Adds nothing to the base fixture, so these tests run without an account and without a serializer
// registered here. Each test gets a fresh fixture and therefore its own server.
class EmptyRouteValuesTest : public ServicesTests::LoopbackTest {};

TEST_F(EmptyRouteValuesTest, ACallWithAnEmptyRouteValueIsAnsweredOnceWithAnErrorAndNeverSent) {
    // The rows that capture by reference read this variable when Make runs, so it has to live as
    // long as the table.
    const std::optional<std::string> none;
    // Each row leaves one route value empty and fills in the rest, so the refusal can only come
    // from that value. MazeReward, for instance, still gets the reward rw-1. ClaimTreeClimbReward
    // has two route values and therefore two rows, one for {0} and one for {1}. GetMaze is tried
    // with no id and with an empty one, which must end the same way.
    const std::vector<Row> rows = {
        {"GetMaze without an id", "me/maze-event/{0}", [&](auto& f, auto& a) { return f.GetMaze(none, a.Callback()); }},
        {"GetMaze with an empty id", "me/maze-event/{0}",
         [](auto& f, auto& a) { return f.GetMaze(std::string(), a.Callback()); }},
        {"ExploreMaze without an id", "me/maze-event/{0}/explore",
         [&](auto& f, auto& a) { return f.ExploreMaze(none, 1, 2, a.Callback()); }},
        {"MazeReward without an id", "me/maze-event/{0}/reward",
         [&](auto& f, auto& a) { return f.MazeReward(none, std::string("rw-1"), a.Callback()); }},
        {"AcknowledgeCoins without an id", "me/maze-event/{0}/acknowledge",
         [&](auto& f, auto& a) { return f.AcknowledgeCoins(none, a.Callback()); }},
        {"GetTreeClimbByKey, empty key (would read as another route)", "me/tree-climb/{0}",
         [](auto& f, auto& a) { return f.GetTreeClimbByKey("", a.Callback()); }},
        {"GetAcknowledgedCurrentScore, empty key", "me/tree-climb/{0}",
         [](auto& f, auto& a) { return f.GetAcknowledgedCurrentScore("", a.Callback()); }},
        {"StartTreeClimbGameFree, empty key", "me/tree-climb/{0}/game",
         [](auto& f, auto& a) { return f.StartTreeClimbGameFree("", a.Callback()); }},
        {"StartTreeClimbGamePaid, empty key", "me/tree-climb/{0}/pay-ahead",
         [](auto& f, auto& a) { return f.StartTreeClimbGamePaid("", a.Callback()); }},
        {"ClaimTreeClimbReward, empty climb key", "me/tree-climb/{0}/claim/{1}",
         [](auto& f, auto& a) { return f.ClaimTreeClimbReward("", "r1", a.Callback()); }},
        {"ClaimTreeClimbReward, empty reward key (the last segment)", "me/tree-climb/{0}/claim/{1}",
         [](auto& f, auto& a) { return f.ClaimTreeClimbReward("tc", "", a.Callback()); }},
        {"GetCompletedTreeClimbReward, empty key", "me/tree-climb/{0}/complete",
         [](auto& f, auto& a) { return f.GetCompletedTreeClimbReward("", a.Callback()); }},
        {"SetTreeClimbScoreAndAcknowledgedScore, empty key", "me/tree-climb/{0}/debug/score",
         [](auto& f, auto& a) { return f.SetTreeClimbScoreAndAcknowledgedScore("", 1, 2, a.Callback()); }},
        {"GetPvPWageringBuddies, empty tier", "pvp-wagering/buddies/{0}",
         [](auto& f, auto& a) { return f.GetPvPWageringBuddies("", a.Callback()); }},
        {"AcceptPvpWageringChallenge, empty game id", "pvp-wagering/accept-challenge/{0}",
         [](auto& f, auto& a) { return f.AcceptPvpWageringChallenge("", a.Callback()); }},
        {"GetRivalry, empty rival id", "me/rivalries/{0}",
         [](auto& f, auto& a) { return f.GetRivalry("", a.Callback()); }},
    };
    DiceNetworkRequestFactory factory;
    // The expected code is read from the library's own error, so the test holds no copy of the
    // number.
    const int validation = Duvevoze::Common::Errors::General::ParameterValidationFailed()->ErrorCode;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Answers answers;
        auto request = row.Make(factory, answers);
        // The factory returns a request even for an empty value; the refusal arrives only after
        // queueing, through the callback.
        ASSERT_TRUE(request);
        NetworkService::QueueNetworkRequest(request);
        // Callers can rely on the callback not running before QueueNetworkRequest has returned.
        EXPECT_EQ(answers.Count, 0) << "answered inside the queueing call";
        ASSERT_TRUE(Pump([&] { return answers.Count > 0 && Idle(); })) << "never answered";
        // The predicate is never true, so this Pump uses up its whole time and its result says
        // nothing.
        Pump([] { return false; }, 0.05);  // room for a second answer, which must not come
        EXPECT_EQ(answers.Count, 1);
        ASSERT_TRUE(answers.Error);
        EXPECT_EQ(answers.Error->ErrorCode, validation);
        // The message is optional; an absent one is searched as empty text and fails the check
        // instead of being dereferenced. The template is expected with its placeholder, such as
        // me/maze-event/{0}.
        EXPECT_NE(answers.Error->Message.value_or("").find(row.Route), std::string::npos)
            << answers.Error->Message.value_or("");
        // The server is shared by all rows and its count is never reset, so a request sent by one
        // row would fail the rows after it as well.
        EXPECT_EQ(server.RequestCount(), 0u) << "a refused call went out";
    }
}

// Queued side by side, the refused call is answered and the good one is sent
// alone (the endpoint table checks the calls with their values set).
TEST_F(EmptyRouteValuesTest, ARefusedCallLeavesTheOthersOfItsFlushAlone) {
    DiceNetworkRequestFactory factory;
    Answers refused, sent;
    auto bad = factory.GetMaze(std::nullopt, refused.Callback());
    auto good = factory.GetMaze(std::string("m7"), sent.Callback());
    // The bad request goes first, so the test would notice if a refusal stopped the requests
    // queued behind it.
    NetworkService::QueueNetworkRequest(bad);
    NetworkService::QueueNetworkRequest(good);
    ASSERT_TRUE(Pump([&] { return refused.Count > 0 && sent.Count > 0 && Idle(); }));
    EXPECT_EQ(refused.Count, 1);
    EXPECT_EQ(sent.Count, 1);
    // Fatal on a mismatch, because the next line reads the first recorded request.
    ASSERT_EQ(server.RequestCount(), 1u);
    // The server records the path with a leading slash, which the route templates lack.
    EXPECT_EQ(server.Requests().front().Path, "/me/maze-event/m7");
}

}  // namespace
