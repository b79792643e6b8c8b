#pragma once
// NativeBridge: the engine's door to the device's native classes (on Android,
// static methods of named Java classes), which a desktop host lacks. Here the
// host or a test says what each call answers; every call is recorded.
//
// Outbound: a static call by class name and method, with or without the
// current activity as the first argument, plus plain arguments. The answer is
// a Value: a string, or a flag or number where the caller asks for one.
//
//   auto& bridge = world.GetNativeBridge();
//   bridge.Answer("com.example.AndroidNativeInfo", "getLocale", "fr_CA");
//   bridge.Fail("com.example.AndroidNativeInfo", "getDeviceId", "no permission");
//   std::string locale = bridge.CallString("com.example.AndroidNativeInfo", "getLocale");
//
// A call with no answer, a failing answer or an answer of the wrong kind
// throws NativeBridgeError (what a native exception or a missing class or
// method does on a device).
//
// Inbound: native code talks to the game by a method name and one text
// argument sent to a named object, delivered on the main thread:
//
//   bridge.SendMessage("TalvionPlatform", "OnPushTokenReceived", "token");
//
// Main thread only.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Value.h"

namespace Engine {

class World;

class NativeBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NativeCall {
    std::string className;
    std::string method;
    bool withActivity = false;  // the current activity went in as the first argument
    std::vector<Value> arguments;
};

class NativeBridge {
public:
    // Computes an answer; may throw (any exception reaches the caller as a
    // NativeBridgeError).
    using Handler = std::function<Value(const NativeCall&)>;

    explicit NativeBridge(World& world) : world_(world) {}
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // --- Scripting the native side (host wiring, tests) --------------------
    void Answer(std::string_view className, std::string_view method, Value answer);
    void AnswerWith(std::string_view className, std::string_view method, Handler handler);
    // The call throws NativeBridgeError with this message.
    void Fail(std::string_view className, std::string_view method, std::string message);
    // Back to unanswered (the call throws: no such method).
    void Forget(std::string_view className, std::string_view method);
    // Every answer forgotten and the record emptied.
    void Reset();

    // --- Calling ------------------------------------------------------------
    Value Call(std::string_view className, std::string_view method, bool withActivity = false,
               std::vector<Value> arguments = {});
    // Typed calls: an answer of another kind is a bridge error.
    std::string CallString(std::string_view className, std::string_view method, bool withActivity = false,
                           std::vector<Value> arguments = {});
    bool CallBool(std::string_view className, std::string_view method, bool withActivity = false,
                  std::vector<Value> arguments = {});
    int CallInt(std::string_view className, std::string_view method, bool withActivity = false,
                std::vector<Value> arguments = {});

    // Every outbound call so far, oldest first (answered or not).
    const std::vector<NativeCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // --- Inbound --------------------------------------------------------------
    // Calls `method` with `argument` on the active object named `objectName`
    // (GameObject::SendMessage). With no such object a warning is logged.
    // Returns whether a component received it.
    bool SendMessage(std::string_view objectName, std::string_view method, std::string_view argument);

private:
    using Key = std::pair<std::string, std::string>;
    World& world_;
    std::map<Key, Handler> answers_;
    std::vector<NativeCall> calls_;
};

}  // namespace Engine
