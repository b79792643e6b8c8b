#include "engine/NativeBridge.h"

#include "engine/World.h"

namespace Engine {

namespace {

std::string Qualified(std::string_view className, std::string_view method) {
    std::string out(className);
    out += '.';
    out += method;
    return out;
}

}  // namespace

void NativeBridge::Answer(std::string_view className, std::string_view method, Value answer) {
    AnswerWith(className, method, Handler([answer = std::move(answer)](const NativeCall&) { return answer; }));
}

void NativeBridge::AnswerWith(std::string_view className, std::string_view method, Handler handler) {
    answers_[Key(className, method)] = std::move(handler);
}

void NativeBridge::Fail(std::string_view className, std::string_view method, std::string message) {
    AnswerWith(className, method, Handler([message = std::move(message)](const NativeCall&) -> Value {
               throw NativeBridgeError(message);
           }));
}

void NativeBridge::Forget(std::string_view className, std::string_view method) {
    answers_.erase(Key(className, method));
}

void NativeBridge::Reset() {
    answers_.clear();
    calls_.clear();
}

Value NativeBridge::Call(std::string_view className, std::string_view method, bool withActivity,
                         std::vector<Value> arguments) {
    calls_.push_back(NativeCall{std::string(className), std::string(method), withActivity, std::move(arguments)});
    auto found = answers_.find(Key(className, method));
    if (found == answers_.end())
        throw NativeBridgeError("No static method " + Qualified(className, method));
    // Copied: a handler may script the bridge again while it runs.
    const Handler handler = found->second;
    const NativeCall call = calls_.back();
    try {
        return handler(call);
    } catch (const NativeBridgeError&) {
        throw;
    } catch (const std::exception& e) {
        throw NativeBridgeError(Qualified(className, method) + ": " + e.what());
    }
}

std::string NativeBridge::CallString(std::string_view className, std::string_view method, bool withActivity,
                                     std::vector<Value> arguments) {
    Value answer = Call(className, method, withActivity, std::move(arguments));
    if (const std::string* text = answer.AsStringExact()) return *text;
    throw NativeBridgeError(Qualified(className, method) + " returned " + answer.KindName() + ", not a string");
}

bool NativeBridge::CallBool(std::string_view className, std::string_view method, bool withActivity,
                            std::vector<Value> arguments) {
    Value answer = Call(className, method, withActivity, std::move(arguments));
    if (auto flag = answer.AsBoolExact()) return *flag;
    throw NativeBridgeError(Qualified(className, method) + " returned " + answer.KindName() + ", not a flag");
}

int NativeBridge::CallInt(std::string_view className, std::string_view method, bool withActivity,
                          std::vector<Value> arguments) {
    Value answer = Call(className, method, withActivity, std::move(arguments));
    if (answer.Kind() == ValueKind::Int) return answer.As<int>();
    throw NativeBridgeError(Qualified(className, method) + " returned " + answer.KindName() + ", not an int");
}

bool NativeBridge::SendMessage(std::string_view objectName, std::string_view method, std::string_view argument) {
    GameObject* target = world_.FindObject(objectName);
    if (!target) {
        world_.GetConsole().LogWarning("Native message " + std::string(method) + " for missing object " +
                                       std::string(objectName));
        return false;
    }
    return target->SendMessage(method, Value(argument), SendMessageOptions::DontRequireReceiver);
}

}  // namespace Engine
