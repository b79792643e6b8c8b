// The developer server's experiments service: the variables it serves, the
// reports it keeps (the latest ones only) and the requests it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/ExperimentsServerFake.h"
#include "devserver/FakeCodec.h"
#include "records/settings/SettingsRecords.h"

namespace Dice::Testing {
namespace {

namespace Common = ::Duvevoze::Common;

// Builds the request by hand, so the tests call Handle directly with no HTTP server between. The
// route is given without its leading slash, which is added here, and the query travels apart from
// the path, still percent-encoded.
RecordedRequest ExperimentsRequest(std::string method, std::string route, std::string query = "") {
    RecordedRequest request;
    request.Method = std::move(method);
    request.Path = "/" + route;
    request.Query = std::move(query);
    return request;
}

// The envelope's error code (0: a success).
int ExperimentsErrorCode(const ScriptedReply& reply) {
    // Replies to reports are decoded as a settings envelope too, since only the Error part is read
    // here. A null envelope also gives 0, so a test that needs the data has to check it
    // separately.
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::SettingGetResponse>>>(reply.Body);
    return envelope && envelope->Error ? envelope->Error->ErrorCode : 0;
}

TEST(ExperimentsServerFake, ServesTheVariablesOfItsCommandLineAsTexts) {
    ExperimentsServerFake experiments;
    // Asked before any option is applied: the reply must still hold a settings list, empty rather
    // than absent.
    const auto empty = experiments.Handle(ExperimentsRequest("GET", "experiments/variables", "userId=1000&deviceId=d"));
    ASSERT_TRUE(empty);
    auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::SettingGetResponse>>>(empty->Body);
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->Settings);
    EXPECT_TRUE(envelope->Data->Settings->empty()) << "no variable given: every client keeps its defaults";

    // A result that tests false means the option was taken; a refused one tests true, as the next
    // test expects.
    EXPECT_FALSE(experiments.ApplyOption("--experiment", "IsPvPWageringEnabled=true"));
    EXPECT_FALSE(experiments.ApplyOption("--experiment", "StorefrontDisplay=cards"));
    EXPECT_FALSE(experiments.ApplyOption("--experiment", "IsPvPWageringEnabled=TRUE")) << "the last value wins";
    // The name ends at the first '=', so this gives StringOverrides the value {"a=b":"c"} with its
    // inner '=' intact.
    EXPECT_FALSE(experiments.ApplyOption("--experiment", R"(StringOverrides={"a=b":"c"})")) << "the value may hold '='";
    const auto reply = experiments.Handle(ExperimentsRequest("GET", "experiments/variables"));
    ASSERT_TRUE(reply);
    envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::SettingGetResponse>>>(reply->Body);
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->Settings);
    // Copied into a sorted map so that the comparison doesn't depend on the order in which the
    // variables are served.
    const std::map<std::string, std::string> served(envelope->Data->Settings->begin(), envelope->Data->Settings->end());
    EXPECT_EQ(served, (std::map<std::string, std::string>{{"IsPvPWageringEnabled", "TRUE"},
                                                          {"StorefrontDisplay", "cards"},
                                                          {"StringOverrides", R"({"a=b":"c"})"}}));
    EXPECT_NE(experiments.Command("").find("IsPvPWageringEnabled=TRUE"), std::string::npos) << experiments.Command("");
}

TEST(ExperimentsServerFake, RefusesOptionsThatAreNoAssignment) {
    ExperimentsServerFake experiments;
    // In turn: no '=' at all, an empty name, an empty text, and a name with a space in it.
    for (const char* value : {"IsPvPWageringEnabled", "=true", "", "Two words=1"})
        EXPECT_TRUE(experiments.ApplyOption("--experiment", value)) << value;
    EXPECT_TRUE(experiments.Variables().empty());
}

TEST(ExperimentsServerFake, RecordsEachReportAndPrintsItsLine) {
    ExperimentsServerFake experiments;
    std::vector<std::string> lines;
    // The callback holds a reference to lines, so no request may be handled after lines is gone.
    experiments.OnRecorded([&lines](const std::string& line) { lines.push_back(line); });
    // The queries as the client's transport writes them: each value percent-encoded.
    const std::vector<RecordedRequest> requests{
        ExperimentsRequest("POST", "experiments/events", "userId=1000&name=level_up&parameters=%7B%22level%22%3A%222%22%7D"),
        ExperimentsRequest("POST", "experiments/purchases", "userId=1000&name=Purchase&value=4.99&info=BonusRolls50"),
        ExperimentsRequest("POST", "experiments/attributes",
                           "userId=1000&attributes=%7B%22varnex_token%22%3A%22t%22%2C%22GameVersionName%22%3A%225.0%22%7D"),
        ExperimentsRequest("POST", "experiments/events", "name=fte_flow"),
    };
    // The order matters: the expected lines and the index into Reports() below follow it.
    for (const auto& request : requests) {
        const auto reply = experiments.Handle(request);
        ASSERT_TRUE(reply) << request.Path;
        EXPECT_EQ(ExperimentsErrorCode(*reply), 0) << request.Path;
    }
    // The parameters are printed decoded, %7B%22level%22%3A%222%22%7D becoming {"level":"2"},
    // while attributes are listed by name only, without their values "t" and "5.0". The last
    // request has neither parameters nor userId, so its line falls back to {} and "unknown".
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(Experiments event: level_up {"level":"2"} (user 1000))",
                         "Experiments purchase: Purchase 4.99 BonusRolls50 (user 1000)",
                         "Experiments attributes: varnex_token, GameVersionName (user 1000)",
                         "Experiments event: fte_flow {} (user unknown)",
                     }));
    ASSERT_EQ(experiments.Reports().size(), 4u);
    // The purchase's value and info are joined by a space, the value kept as it was sent.
    EXPECT_EQ(experiments.Reports()[1].Detail, "4.99 BonusRolls50");
    // The events counted are level_up and fte_flow; the attributes report is in neither count.
    EXPECT_NE(experiments.Command("").find("2 events, 1 purchases"), std::string::npos) << experiments.Command("");
}

TEST(ExperimentsServerFake, KeepsOnlyTheLatestReports) {
    ExperimentsServerFake experiments;
    // Sends e0 up to e(MaxRecorded + 4), five more than are kept, so e0 to e4 must be dropped and
    // e5 becomes the oldest.
    for (std::size_t i = 0; i < ExperimentsServerFake::MaxRecorded + 5; ++i)
        ASSERT_TRUE(experiments.Handle(ExperimentsRequest("POST", "experiments/events", "name=e" + std::to_string(i))));
    const auto reports = experiments.Reports();
    ASSERT_EQ(reports.size(), ExperimentsServerFake::MaxRecorded);
    EXPECT_EQ(reports.front().Name, "e5");
    EXPECT_EQ(reports.back().Name, "e" + std::to_string(ExperimentsServerFake::MaxRecorded + 4));
}

TEST(ExperimentsServerFake, RefusesReportsItCannotRead) {
    struct Case {
        const char* method;
        const char* route;
        const char* query;
        int code;
    };
    // A known route with the wrong method gives 405, a query that can't be used gives 400. %5B1%5D
    // decodes to [1], valid JSON but an array, and 4.99usd is refused as a whole rather than read
    // as 4.99.
    const Case cases[] = {
        {"GET", "experiments/events", "name=a", 405},
        {"POST", "experiments/variables", "", 405},
        {"POST", "experiments/events", "", 400},                           // no name
        {"POST", "experiments/events", "name=a&parameters=%5B1%5D", 400},  // parameters not an object
        {"POST", "experiments/purchases", "name=Purchase", 400},           // no value
        {"POST", "experiments/purchases", "name=Purchase&value=4.99usd", 400},
        {"POST", "experiments/attributes", "attributes=oops", 400},
    };
    // One instance takes all the cases, so the check after the loop shows that no refused request
    // left a report behind.
    ExperimentsServerFake experiments;
    for (const Case& c : cases) {
        const auto reply = experiments.Handle(ExperimentsRequest(c.method, c.route, c.query));
        // A refusal is still a reply, with its code inside the envelope; an empty result would
        // mean that the route isn't handled here.
        ASSERT_TRUE(reply) << c.route << "?" << c.query;
        EXPECT_EQ(ExperimentsErrorCode(*reply), c.code) << c.method << " " << c.route << "?" << c.query;
    }
    EXPECT_TRUE(experiments.Reports().empty());
}

TEST(ExperimentsServerFake, AnswersTheRefreshOfThePlayersVariablesAndNothingElse) {
    ExperimentsServerFake experiments;
    const auto refresh = experiments.Handle(ExperimentsRequest("POST", "me/lean-plum-attributes"));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(ExperimentsErrorCode(*refresh), 0);
    // An empty result leaves the request unanswered by this service. The bare "experiments" counts
    // as such a route too, even with POST: the prefix alone isn't enough.
    EXPECT_FALSE(experiments.Handle(ExperimentsRequest("GET", "config")));
    EXPECT_FALSE(experiments.Handle(ExperimentsRequest("POST", "experiments")));
}

}  // namespace
}  // namespace Dice::Testing
