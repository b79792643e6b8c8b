// The developer server's side of the push stand-in: its console hands each
// line to the command its first words name and answers it with one line;
// "push" checks its user, type and JSON before anything is sent, and holds a
// push for a user no device listens for.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/DevConsole.h"
#include "devserver/LoopbackPusherServer.h"
#include "devserver/PushStandIn.h"

namespace {

using Dice::Testing::DevConsole;
using Dice::Testing::PushStandIn;

TEST(DevConsole, EachLineGoesToTheCommandItsFirstWordsName) {
    std::istringstream in;
    std::ostringstream out;
    DevConsole console(in, out);
    console.Add("answer", "answer", [](const std::string& rest) { return "short: " + rest; });
    console.Add("answer purchases", "answer purchases", [](const std::string& rest) { return "long: " + rest; });
    struct Case {
        std::string Line, Answer;
    };
    for (const Case& c : {
             Case{"answer purchases", "long: "},         // the longest name that fits
             Case{"  answer purchases now \r", "long: now"},  // outer spaces and a carriage return dropped
             Case{"answer purchase", "short: purchase"},
             Case{"answerpurchases", "Unknown command: answerpurchases (commands: answer, answer purchases)"},
             Case{"   ", ""},  // an empty line is not answered
         })
        EXPECT_EQ(console.Answer(c.Line), c.Answer) << c.Line;
}

class PushCommandTest : public ::testing::Test {
protected:
    Dice::Testing::LoopbackPusherServer pusher;
    Dice::Testing::AccountServerFake accounts;
    PushStandIn pushes{pusher, accounts};
    int ann = accounts.AddAccount("ann@example.com", "secret-1", "Ann");
};

TEST_F(PushCommandTest, BadArgumentsAreNamedAndNothingIsHeld) {
    const std::string id = std::to_string(ann);
    struct Case {
        std::string Arguments, Answer;
    };
    for (const Case& c : {
             Case{"", "push: usage: push USER TYPE JSON (JSON: an object of texts)"},
             Case{id, "push: usage: push USER TYPE JSON (JSON: an object of texts)"},
             Case{"99 Turn {}", "push: no user 99"},
             Case{"Bob Turn {}", "push: no user Bob"},
             Case{id + " Turning {}", "push: unknown type Turning"},
             Case{id + " Turn [1]", "push: not a JSON object: [1]"},
             Case{id + " Turn {\"GameId\":", "push: not a JSON object: {\"GameId\":"},
             Case{id + " Turn {\"Round\":3}", "push: the value of \"Round\" is not a text"},
         })
        EXPECT_EQ(pushes.Command(c.Arguments), c.Answer) << c.Arguments;
    EXPECT_EQ(pushes.HeldFor(ann), 0u);
}

TEST_F(PushCommandTest, APushForAUserWithoutADeviceIsHeldByIdOrName) {
    const std::string id = std::to_string(ann);
    EXPECT_EQ(pushes.Command(id + " Turn {\"GameId\":\"g-1\",\"Sender\":\"Bo\"}"),
              "Push Turn to user " + id + " (Ann): held until the app opens");
    // By name, by number, without JSON: a push with no parameters.
    EXPECT_EQ(pushes.Command("Ann 103"), "Push Nudge to user " + id + " (Ann): held until the app opens");
    EXPECT_EQ(pushes.HeldFor(ann), 2u);
}

}  // namespace
