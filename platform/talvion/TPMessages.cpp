/*
 * Turns argument descriptions into JSON for the native bridge and routes the JSON that comes back
 * to a stored receiver. RegisterMessage keeps the receiver under its name and sends the
 * description; DispatchMessage later looks that name up, so a message has to be registered before
 * it can be delivered. Both work on the same receivers map. A std::exception thrown by the bridge
 * or by a receiver ends as a console error.
 */
#include "platform/talvion/TPMessages.h"

#include <stdexcept>

#include "engine/World.h"

namespace Talvion {

TPMessageArgs& TPMessageArgs::Add(std::string_view name, std::string_view type, std::string value) {
    // Three name/value pairs make nlohmann build one object per argument; returning *this lets the
    // add calls be chained.
    arr.push_back({{"name", std::string(name)}, {"type", std::string(type)}, {"value", std::move(value)}});
    return *this;
}

TPMessageArgs& TPMessageArgs::addNumber(std::string_view name, double defaultVal) {
    // dump writes enough digits to read the same double back: 0.1 gives "0.1" and 2.0 gives "2.0".
    return Add(name, "number", nlohmann::json(defaultVal).dump());
}
TPMessageArgs& TPMessageArgs::addNumber(std::string_view name, int defaultVal) {
    return Add(name, "number", std::to_string(defaultVal));
}
TPMessageArgs& TPMessageArgs::addString(std::string_view name, std::string_view defaultVal) {
    return Add(name, "string", std::string(defaultVal));
}
TPMessageArgs& TPMessageArgs::addBool(std::string_view name, bool defaultVal) {
    return Add(name, "bool", defaultVal ? "true" : "false");
}
TPMessageArgs& TPMessageArgs::addFile(std::string_view name) { return Add(name, "file", ""); }
TPMessageArgs& TPMessageArgs::addAction(std::string_view name) { return Add(name, "action", ""); }

TPMessages& TPMessages::Instance() {
    static TPMessages instance;
    return instance;
}

bool TPMessages::RegisterMessage(const std::string& messageName, const TPMessageArgs& args,
                                 TPMessageReceiver callback) {
    if (receivers.contains(messageName))
        throw std::invalid_argument("A message named " + messageName + " is already registered");
    // The receiver is stored before the native call, so a message that arrives during registration
    // already finds it. It also stays stored when the bridge answers false without throwing.
    receivers.emplace(messageName, std::move(callback));
    Engine::World& world = *Engine::World::Current();
    try {
        return world.GetNativeBridge().CallBool(BridgeClass, "registerMessage", false,
                                                {messageName, args.ToString(), "TalvionPlatform", "OnMessageReceived"});
    } catch (const std::exception& e) {  // a bridge this host lacks [dc:platform-native-calls-guarded]
        receivers.erase(messageName);
        world.GetConsole().LogError("RegisterMessage: " + messageName + ": " + e.what());
        return false;
    }
}

void TPMessages::ExecuteMessageAction(const std::string& actionName) {
    Engine::World& world = *Engine::World::Current();
    try {
        world.GetNativeBridge().Call(BridgeClass, "executeMessageAction", false, {actionName});
    } catch (const std::exception& e) {  // a bridge this host lacks [dc:platform-native-calls-guarded]
        world.GetConsole().LogError("ExecuteMessageAction: " + actionName + ": " + e.what());
    }
}

void TPMessages::DispatchMessage(const std::string& messageArgs) {
    try {
        nlohmann::json object = nlohmann::json::parse(messageArgs);
        if (!object.is_object()) throw std::invalid_argument("the message is not a JSON object");
        std::map<std::string, std::string> values;
        // Strings lose their JSON quotes and other values keep their JSON text, so
        // {"_messageName":"reward","amount":5} gives the receiver "reward" and "5".
        for (auto& [key, value] : object.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        auto name = values.find("_messageName");
        if (name == values.end()) throw std::invalid_argument("no _messageName");
        auto receiver = receivers.find(name->second);
        if (receiver == receivers.end()) throw std::invalid_argument("no receiver registered for " + name->second);
        // The copy keeps the callback alive while it runs, even if it changes the map, for example
        // through ResetForTests.
        TPMessageReceiver callback = receiver->second;
        callback(values);
    } catch (const std::exception& e) {
        if (Engine::World* world = Engine::World::Current())
            world->GetConsole().LogError(std::string("DispatchMessage: ") + e.what() + " messageArgs: " + messageArgs);
    }
}

}  // namespace Talvion
