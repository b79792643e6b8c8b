// The native bridge stand-in: scripted answers by class and method, typed
// reads, the record of calls, failures as bridge errors, inbound messages.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TraceComponent.h"

using namespace EngineTests;
using Engine::NativeBridgeError;
using Engine::Value;

namespace {

constexpr const char* Info = "com.example.AndroidNativeInfo";

// GoogleTest builds a new fixture for each TEST_F, so scripted answers and recorded calls never
// carry over between tests. The bridge reference points into world, so world must stay declared
// first: members are initialised in declaration order.
class NativeBridgeTest : public ::testing::Test {
protected:
    Engine::World world{QuietWorld()};
    Engine::NativeBridge& bridge = world.GetNativeBridge();
};

TEST_F(NativeBridgeTest, AnswersByClassAndMethodAndRecordsEveryCall) {
    bridge.Answer(Info, "getLocale", "fr_CA");
    bridge.Answer(Info, "isTablet", true);
    bridge.Answer("android.provider.Settings$System", "getInt", 0);
    // The handler runs at call time and sees the recorded call itself. With argument "x" and the
    // activity flag set it returns "x+activity", which shows that both reach it.
    bridge.AnswerWith(Info, "echo", Engine::NativeBridge::Handler([](const Engine::NativeCall& call) {
                      return Value(call.arguments.at(0).ToString() + (call.withActivity ? "+activity" : ""));
                  }));

    EXPECT_EQ(bridge.CallString(Info, "getLocale"), "fr_CA");
    EXPECT_TRUE(bridge.CallBool(Info, "isTablet", true));
    EXPECT_EQ(bridge.CallInt("android.provider.Settings$System", "getInt", true, {"accelerometer_rotation"}), 0);
    EXPECT_EQ(bridge.CallString(Info, "echo", true, {"x"}), "x+activity");
    // Same method name on another class is another method.
    EXPECT_THROW(bridge.CallString("other.AndroidNativeInfo", "getLocale"), NativeBridgeError);

    const auto& calls = bridge.Calls();
    // Four answered calls plus the one that threw make five. The ASSERT stops the test here on a
    // mismatch, so the indexing below cannot run past the end.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].className, Info);
    EXPECT_EQ(calls[0].method, "getLocale");
    EXPECT_FALSE(calls[0].withActivity);
    // Entry 2 is the getInt call, the first one made with the activity flag, and its braced list
    // must arrive as a single text argument.
    EXPECT_TRUE(calls[2].withActivity);
    ASSERT_EQ(calls[2].arguments.size(), 1u);
    EXPECT_EQ(calls[2].arguments[0], Value("accelerometer_rotation"));
    EXPECT_EQ(calls[4].className, "other.AndroidNativeInfo");  // unanswered calls are recorded too
}

TEST_F(NativeBridgeTest, EveryKindOfFailureIsABridgeError) {
    bridge.Fail(Info, "getDeviceId", "no permission");
    // The explicit return type is needed: the body has no return statement, so the lambda would
    // otherwise deduce void and not fit the handler.
    bridge.AnswerWith(Info, "throws", Engine::NativeBridge::Handler([](const Engine::NativeCall&) -> Value {
                      throw std::runtime_error("native crash");
                  }));
    bridge.Answer(Info, "getBatteryLevel", "0.5");

    // Each row pairs a method with text the error must carry: the scripted reason, the message of
    // the exception thrown in a handler, and the joined class and method name when nothing was
    // scripted.
    struct Case {
        const char* method;
        const char* fragment;
    };
    for (const Case& c : {Case{"getDeviceId", "no permission"}, Case{"throws", "native crash"},
                          Case{"missing", "No static method com.example.AndroidNativeInfo.missing"}}) {
        try {
            bridge.CallString(Info, c.method);
            // Without this line a call that returned normally would skip the catch block and the
            // row would pass unnoticed.
            ADD_FAILURE() << c.method << " did not throw";
        } catch (const NativeBridgeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // An answer of the wrong kind, either way.
    EXPECT_THROW(bridge.CallInt(Info, "getBatteryLevel"), NativeBridgeError);
    // The number 7 is neither turned into the text "7" nor read as true. A typed read refuses an
    // answer of another kind, just as the text "0.5" above is not parsed into an int.
    bridge.Answer(Info, "getAppVersionName", 7);
    EXPECT_THROW(bridge.CallString(Info, "getAppVersionName"), NativeBridgeError);
    EXPECT_THROW(bridge.CallBool(Info, "getAppVersionName"), NativeBridgeError);
}

TEST_F(NativeBridgeTest, ForgetAndResetTakeAnswersBack) {
    bridge.Answer(Info, "getLocale", "de_DE");
    bridge.Answer(Info, "getDeviceModel", "SM-G930F");
    // Forget drops one method of one class, so getDeviceModel on the same class still answers.
    bridge.Forget(Info, "getLocale");
    EXPECT_THROW(bridge.CallString(Info, "getLocale"), NativeBridgeError);
    EXPECT_EQ(bridge.CallString(Info, "getDeviceModel"), "SM-G930F");
    bridge.Answer(Info, "getDeviceModel", "Pixel");  // a later answer replaces the earlier
    EXPECT_EQ(bridge.CallString(Info, "getDeviceModel"), "Pixel");
    // Reset clears the record as well as the answers. Calls() has to be checked before the next
    // call, because that call is recorded even though it throws.
    bridge.Reset();
    EXPECT_TRUE(bridge.Calls().empty());
    EXPECT_THROW(bridge.CallString(Info, "getDeviceModel"), NativeBridgeError);
}

// Receives inbound messages and keeps the tokens in arrival order, so a test can check both the
// content and the number of deliveries.
class NativeReceiver : public Engine::Component {
    ENGINE_CLASS(NativeReceiver, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<NativeReceiver>& c) {
        // SendMessage picks the method by this registered string, so the text must match what the
        // sender passes; an unregistered name is simply not received.
        c.Method("OnPushTokenReceived", &NativeReceiver::OnPushTokenReceived);
    }
    void OnPushTokenReceived(std::string token) { got.push_back(token); }
    std::vector<std::string> got;
};

TEST_F(NativeBridgeTest, InboundMessagesAreMethodCallsOnTheNamedObject) {
    auto& platform = world.CreateObject("TalvionPlatform");
    auto& receiver = platform.AddComponent<NativeReceiver>();

    EXPECT_TRUE(bridge.SendMessage("TalvionPlatform", "OnPushTokenReceived", "abc"));
    EXPECT_EQ(receiver.got, std::vector<std::string>{"abc"});
    // A method nobody has is not an error of the bridge: it just is not received.
    EXPECT_FALSE(bridge.SendMessage("TalvionPlatform", "OnUnknown", "x"));
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Error, "has no receiver"));

    // A missing object also gives false, but unlike an unknown method it leaves a warning that
    // names both the message and the object.
    EXPECT_FALSE(bridge.SendMessage("Nobody", "OnPushTokenReceived", "abc"));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "OnPushTokenReceived for missing object Nobody"));
    EXPECT_EQ(receiver.got.size(), 1u);
}

}  // namespace

namespace {

// Records each focus notification in order. OnAppFocus is a virtual override, so Describe has
// nothing to register for it to be reached.
class FocusTrace : public Engine::Component {
    ENGINE_CLASS(FocusTrace, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<FocusTrace>&) {}
    std::vector<bool> got;

protected:
    void OnAppFocus(bool focused) override { got.push_back(focused); }
};

TEST(AppFocus, OnlyChangesReachActiveComponents) {
    Engine::World world{QuietWorld()};
    auto& live = world.CreateObject("live").AddComponent<FocusTrace>();
    auto& off = world.CreateObject("off");
    auto& hidden = off.AddComponent<FocusTrace>();
    // The object is switched off before any focus change, so the empty list at the end shows that
    // inactive components are passed over.
    off.SetActive(false);
    EXPECT_TRUE(world.IsAppFocused());
    // The world starts focused, so this repeats the current state and sends nothing. Had it been
    // delivered, live.got would be {true, false, true} rather than {false, true}.
    world.SetAppFocused(true);  // no change
    world.SetAppFocused(false);
    world.SetAppFocused(true);
    EXPECT_EQ(live.got, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden.got.empty());
}

}  // namespace
