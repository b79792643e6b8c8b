// Replies read through the wire model, judged by one rule: an error record,
// or a success flag of false, fails the request.
#include <gtest/gtest.h>

#include "records/envelope/Error.h"
#include "services/net/BatchedNetworkRequest.h"
#include "tests/services/NetTestSupport.h"

using namespace ServicesTests;

using Dice::Testing::ScriptedReply;

namespace {
// Reads two digits, then skips one separator, so the pairs must stand exactly three characters
// apart. "10 00 " gives two bytes, read at 0 and 3; the blank at the end is optional. A lone last
// digit is dropped, and text that is not hex makes std::stoi throw.
Dice::Testing::Bytes Hex(const std::string& text) {
    Dice::Testing::Bytes out;
    for (size_t i = 0; i + 1 < text.size(); i += 3) out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}
}  // namespace

TEST_F(LoopbackTest, PlainReplyWithAFacebookErrorKeepsItsSubType) {
    Outcome out;
    // Field 1: the 17-byte FacebookError (code 5, status 400, network code 190); field 2 false.
    server.PushReply(ScriptedReply::Envelope(
        Hex("0A 11 A2 06 09 08 05 10 90 03 A8 06 BE 01 08 05 10 90 03 10 00 "), 400));
    NetworkService::QueueNetworkRequest(MakeRequest("me/facebook", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls && Idle(); }));
    ASSERT_EQ(out.Calls, 1);
    ASSERT_NE(out.Error, nullptr);
    // Error is held through its base type, so only the cast shows which record was really built.
    // It gives null for a plain error, even one with the right code and status.
    auto facebook = std::dynamic_pointer_cast<const Duvevoze::Common::FacebookError>(out.Error);
    ASSERT_NE(facebook, nullptr) << "the sub-type was lost";
    EXPECT_EQ(facebook->FacebookErrorCode, 190);
    EXPECT_EQ(facebook->ErrorCode, 5);
    EXPECT_EQ(static_cast<int>(facebook->StatusCode), 400);
}

// Both statuses matter: with 200 only the flag in the body tells of the failure, and with 409 the
// error must carry 409, not a fixed status. The error code is the general one in both cases.
TEST_F(LoopbackTest, ReplyThatSaysItFailedWithoutAnErrorFailsWithTheReplysStatus) {
    const int general = GeneralErrors::InternalServerError()->ErrorCode;
    for (int status : {200, 409}) {
        // Fresh for each status, as the count of calls below must be exactly one.
        Outcome out;
        server.PushReply(ScriptedReply::Envelope(Hex("10 00 1A 01 74 "), status));  // IsSuccess false, a trace
        NetworkService::QueueNetworkRequest(MakeRequest("games/list", out, NetworkRequestPriority::Alone));
        ASSERT_TRUE(Pump([&] { return out.Calls && Idle(); }));
        ASSERT_EQ(out.Calls, 1);
        ASSERT_NE(out.Error, nullptr) << status << ": a failed reply passed as success";
        EXPECT_EQ(out.Error->ErrorCode, general) << status;
        EXPECT_EQ(static_cast<int>(out.Error->StatusCode), status);
        EXPECT_FALSE(out.Response->IsSuccess);
    }
}

// The batch's envelope fails as a whole and names no member, so neither request has a reply of its
// own. Both callbacks must still run, each with an error; otherwise the wait below would never be
// met.
TEST_F(LoopbackTest, BatchMemberWithoutItsOwnReplyTakesTheFailedBatchsOutcome) {
    Outcome a, b;
    server.SetBatchHandler([](const Dice::Testing::RecordedRequest&) -> std::optional<ScriptedReply> {
        return ScriptedReply::Envelope(Hex("10 00 "));  // a failed batch, no error, no member replies
    });
    NetworkService::QueueNetworkRequest(MakeRequest("a", a, NetworkRequestPriority::Low, {1}));
    NetworkService::QueueNetworkRequest(MakeRequest("b", b, NetworkRequestPriority::High, {2}));
    ASSERT_TRUE(Pump([&] { return a.Calls && b.Calls && Idle(); }));
    ASSERT_NE(a.Error, nullptr);
    ASSERT_NE(b.Error, nullptr);
    EXPECT_EQ(a.Error->ErrorCode, GeneralErrors::InternalServerError()->ErrorCode);
}
