// The profile poll after a picture upload: its growing delays, the copy of
// the new addresses, the errors that end it and its cap, on the fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/ServicesLog.h"
#include "social/facebook/ProfilePicturePoll.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Client::Services::LogLevel;
using Duvevoze::Client::Services::ServicesLog;
using Duvevoze::Common::DeviceUserDto;
using Duvevoze::Common::UserGetResponse;
using Zidavo::Client::PollProfilePicture;
using Zidavo::Client::ProfilePollReply;

// An empty component, there only because a routine has to be started on one.
class Host : public Engine::Component {
    ENGINE_CLASS(Host, Engine::Component)
};

// All three addresses come from one string, "new" giving "new-s", "new" and "new-l", so a test can
// tell whether each size was copied into its own field.
std::shared_ptr<const UserGetResponse> Profile(const std::string& medium) {
    auto p = std::make_shared<UserGetResponse>();
    p->PictureUrlSmall = medium + "-s";
    p->PictureUrlMedium = medium;
    p->PictureUrlLarge = medium + "-l";
    return p;
}

class ProfilePicturePoll : public ::testing::Test {
protected:
    // The world is declared before the host because members are initialised in order and the host
    // is a reference to a component living in that world.
    Engine::World world{DiceTests::QuietWorld()};
    Host& host = world.CreateObject("app").AddComponent<Host>();
    std::shared_ptr<DeviceUserDto> user = std::make_shared<DeviceUserDto>();
    std::vector<double> askedAt;                // fake-clock seconds of each profile request
    // Must hold at least one reply before the poll asks: with an empty list, size() - 1 wraps
    // around and the index is out of range.
    std::vector<ProfilePollReply> replies;      // answered in turn; the last one repeats
    std::vector<std::string> logged;
    int updated = 0;
    double now = 0;
    ServicesLog::Sink previous;

    void SetUp() override {
        // The sink is shared by the whole process and this one captures the fixture, so TearDown
        // has to put the previous one back before the fixture is destroyed.
        previous = ServicesLog::SetSink([this](LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { ServicesLog::SetSink(previous); }

    void Start() {
        (void)host.StartRoutine(PollProfilePicture(
            user,
            [this](std::function<void(ProfilePollReply)> reply) {
                // The index is taken before the request is recorded, so the first request gets
                // reply 0. With three replies a fourth request would get min(3, 2) = 2, the last
                // one again. The reply is given inside the call, so no network time adds to the
                // delays.
                const auto n = askedAt.size();
                askedAt.push_back(now);
                reply(replies[std::min(n, replies.size() - 1)]);
            },
            [this] { ++updated; }));
    }
    void RunFor(double seconds) {
        // The clock moves before the frame runs, so a request is stamped with the time at the end
        // of its frame. A quarter is exact in binary, which allows exact comparison of the times;
        // ten seconds are 40 frames.
        for (double t = 0; t < seconds; t += 0.25) {
            now += 0.25;
            DiceTests::StepFrames(world, 1, 0.25f);
        }
    }
};

TEST_F(ProfilePicturePoll, WaitsLongerEachTimeUntilThePictureChanges) {
    user->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    user->UserPicture->Medium = "old";
    replies = {{std::nullopt, Profile("old")}, {std::nullopt, Profile("old")}, {std::nullopt, Profile("new")}};
    Start();
    RunFor(10);
    // Delays of 1, 1.5 and 2.25 seconds (a frame is a quarter of a second).
    ASSERT_EQ(askedAt.size(), 3u);
    // Each delay is 1.5 times the one before and starts when the last reply is in: 1, then 1 + 1.5
    // = 2.5, then 2.5 + 2.25 = 4.75.
    EXPECT_DOUBLE_EQ(askedAt[0], 1.0);
    EXPECT_DOUBLE_EQ(askedAt[1], 2.5);
    EXPECT_DOUBLE_EQ(askedAt[2], 4.75);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(user->UserPicture->Small, "new-s");
    EXPECT_EQ(user->UserPicture->Medium, "new");
    EXPECT_EQ(user->UserPicture->Large, "new-l");
}

TEST_F(ProfilePicturePoll, ErrorsAndEmptyRepliesEndItWithTheirLine) {
    const struct {
        const char* what;
        ProfilePollReply reply;
        const char* line;
    } cases[] = {
        {"an error", {std::string("timeout"), nullptr},
         "Failed to get profile settings after updating profile picture: timeout"},
        {"no data", {std::nullopt, nullptr}, "Got null data from loading profile settings after updating profile picture"},
    };
    // Both cases share one fixture, so the requests and log lines are cleared between them. Thirty
    // seconds leave room for several more requests, which shows that the first bad reply ended the
    // poll.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        askedAt.clear();
        logged.clear();
        replies = {c.reply};
        Start();
        RunFor(30);
        EXPECT_EQ(askedAt.size(), 1u);
        EXPECT_EQ(updated, 0);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], c.line);
    }
    ASSERT_TRUE(user->UserPicture) << "a user without a picture is given an empty one";
}

TEST_F(ProfilePicturePoll, StopsAfterEightUnchangedRepliesWithAWarning) {
    // The medium address alone decides: it is empty on both sides and so counts as unchanged,
    // although the reply's small address is "-s" and the user has none.
    replies = {{std::nullopt, Profile("")}};
    user->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    user->UserPicture->Medium = "";
    Start();
    RunFor(400);  // 1 + 1.5 + ... + 1.5^7 is about 49 s; far more is allowed
    EXPECT_EQ(askedAt.size(), 8u);
    EXPECT_EQ(updated, 0);
    // back() on an empty vector is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(),
              "The profile picture was not updated after 8 profile requests; keeping the temporary picture");
    EXPECT_EQ(user->UserPicture->Medium, "") << "the temporary picture's addresses are left alone";
}

}  // namespace
