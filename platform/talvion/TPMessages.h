#pragma once
// Native messages: the game registers a named message with the description of
// its arguments at the native message bridge; native code later calls back
// (OnMessageReceived on the object "TalvionPlatform") with the values, which
// go to the receiver registered under that name. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Talvion {

// The argument description of one message: a JSON array of objects with
// "name", "type" and "value", every value written as a JSON string.
class TPMessageArgs {
public:
    TPMessageArgs& addNumber(std::string_view name, double defaultVal);
    TPMessageArgs& addNumber(std::string_view name, int defaultVal);
    TPMessageArgs& addString(std::string_view name, std::string_view defaultVal);
    TPMessageArgs& addBool(std::string_view name, bool defaultVal);
    TPMessageArgs& addFile(std::string_view name);
    TPMessageArgs& addAction(std::string_view name);
    std::string ToString() const { return arr.dump(); }

private:
    TPMessageArgs& Add(std::string_view name, std::string_view type, std::string value);
    nlohmann::json arr = nlohmann::json::array();
};

using TPMessageReceiver = std::function<void(const std::map<std::string, std::string>&)>;

class TPMessages {
public:
    static constexpr const char* BridgeClass = "com.talvion.platform.MessageBridge";

    static TPMessages& Instance();

    // Throws std::invalid_argument for a name already registered (nothing is
    // sent then, the first receiver stays). Returns the native side's flag; a
    // failed native call is logged, forgets the receiver and answers false.
    bool RegisterMessage(const std::string& messageName, const TPMessageArgs& args, TPMessageReceiver callback);
    void ExecuteMessageAction(const std::string& actionName);
    // Failures (not JSON, no "_messageName", no receiver, a throwing receiver)
    // are logged as "DispatchMessage: ..." and swallowed.
    void DispatchMessage(const std::string& messageArgs);

    void ResetForTests() { receivers.clear(); }

private:
    std::map<std::string, TPMessageReceiver, std::less<>> receivers;
};

}  // namespace Talvion
