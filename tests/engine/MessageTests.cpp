// Messages by method name: to one object, upwards, broadcast; receivers required or not.
#include <gtest/gtest.h>

#include "TraceComponent.h"

using namespace EngineTests;
using Engine::GameObject;
using Engine::SendMessageOptions;
using Engine::Value;

namespace {

// Registers its methods under the names that messages are sent to. "Either" is registered twice,
// without and with a parameter, so that the argument decides which one runs.
class Receiver : public Engine::Component {
    ENGINE_CLASS(Receiver, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<Receiver>& c) {
        c.Method("Ping", &Receiver::Ping)
            .Method("Take", &Receiver::Take)
            .Method("Either", [](Receiver& r) { log->push_back(r.Name() + ":Either()"); })
            .Method("Either", [](Receiver& r, Value v) { log->push_back(r.Name() + ":Either(" + v.ToString() + ")"); });
    }
    void Ping() { log->push_back(Name() + ":Ping"); }
    void Take(int n) { log->push_back(Name() + ":Take(" + std::to_string(n) + ")"); }
    // Where every receiver writes what it got (set by the fixture).
    static inline std::vector<std::string>* log = nullptr;
};

// Members are built in the order they are declared: the world has to come before the objects, and
// each parent before its child.
class MessageTest : public ::testing::Test {
protected:
    MessageTest() { Receiver::log = &got; }
    ~MessageTest() override { Receiver::log = nullptr; }
    std::vector<std::string> got;
    Engine::World world{QuietWorld()};
    GameObject& root = world.CreateObject("root");
    GameObject& mid = world.CreateObject("mid", &root);
    GameObject& leaf = world.CreateObject("leaf", &mid);
    // Runs after the constructor has set the log, so no receiver exists without a place to write
    // to.
    void SetUp() override {
        root.AddComponent<Receiver>();
        mid.AddComponent<Receiver>();
        leaf.AddComponent<Receiver>();
    }
    bool NoReceiverLogged() { return world.GetConsole().Contains(Engine::LogChannel::Error, "has no receiver"); }
};

TEST_F(MessageTest, DirectionsReachTheRightObjects) {
    EXPECT_TRUE(mid.SendMessage("Ping"));
    EXPECT_TRUE(leaf.SendMessageUpwards("Ping"));
    EXPECT_TRUE(root.BroadcastMessage("Take", 4));
    // Upwards starts with the sender itself and ends at the root; a broadcast starts with the
    // sender and goes down. Only the first entry comes from the plain SendMessage.
    EXPECT_EQ(got, (std::vector<std::string>{"mid:Ping", "leaf:Ping", "mid:Ping", "root:Ping", "root:Take(4)",
                                             "mid:Take(4)", "leaf:Take(4)"}));
    EXPECT_FALSE(NoReceiverLogged());
}

TEST_F(MessageTest, ArgumentPicksTheOverload) {
    mid.SendMessage("Either");
    mid.SendMessage("Either", "x");
    mid.SendMessage("Ping", 1);  // a parameterless method ignores the argument
    EXPECT_EQ(got, (std::vector<std::string>{"mid:Either()", "mid:Either(x)", "mid:Ping"}));
}

TEST_F(MessageTest, InactiveObjectsReceiveNothing) {
    // This also makes leaf inactive in the hierarchy, so the broadcast reaches root alone.
    mid.SetActive(false);
    root.BroadcastMessage("Ping");
    EXPECT_EQ(got, (std::vector<std::string>{"root:Ping"}));
}

TEST_F(MessageTest, MissingReceiverIsAnErrorOnlyWhenRequired) {
    // The result is false whether or not a receiver is required; the option only decides whether
    // an error is logged.
    EXPECT_FALSE(mid.SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver));
    EXPECT_FALSE(NoReceiverLogged());
    EXPECT_FALSE(mid.SendMessage("Nobody"));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "SendMessage Nobody has no receiver!"));
    world.GetConsole().Clear();
    EXPECT_FALSE(leaf.SendMessageUpwards("Nobody"));
    EXPECT_FALSE(root.BroadcastMessage("Nobody"));
    // One error for each send, not for each object asked: both sends pass three objects, yet the
    // count is 2.
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Error), 2u);
}

// The text cannot become the int that Take needs. The exception comes back to the caller, whereas
// one thrown in a frame hook is logged.
TEST_F(MessageTest, WrongArgumentTypeThrowsToTheSender) {
    EXPECT_THROW(mid.SendMessage("Take", "not a number"), Engine::ReflectionError);
}

}  // namespace
