#include "app/HostNativeSide.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/commands/CommandRegistry.h"
#include "engine/NativeBridge.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/NativeServices.h"
#include "platform/talvion/TPMessages.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

namespace {

struct Registration {
    std::string name;
    std::string receiverObject;
    std::string receiverMethod;
};

struct HostState {
    std::vector<Registration> registered;
    std::vector<std::string> shown;
    // Bumped by a clear: a notification scheduled before it is not shown.
    int clears = 0;
};

HostState& Host() {
    static HostState state;
    return state;
}

const Registration* Registered(const std::string& name) {
    for (const auto& registration : Host().registered)
        if (registration.name == name) return &registration;
    return nullptr;
}

std::string Argument(const Engine::NativeCall& call, std::size_t index) {
    return index < call.arguments.size() ? call.arguments[index].ToString() : std::string();
}

Engine::Routine ShowWhenDue(std::string text, double seconds, int clears) {
    co_await Engine::WaitSeconds(seconds);
    if (clears != Host().clears) co_return;
    Host().shown.push_back(text);
    if (Engine::World* world = Engine::World::Current()) world->GetConsole().Log(HostNativeSide::NotificationLogPrefix + text);
}

void Warn(const std::string& text) {
    if (Engine::World* world = Engine::World::Current()) world->GetConsole().LogWarning(text);
}

// ":nativemessage NAME [KEY=VALUE ...]": the values go to the message's
// receiver as the native bridge sends them, with the name as "_messageName".
class NativeMessageCommand final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"nativemessage",
                 "nativemessage NAME [KEY=VALUE ...]: the native side fires a registered message, as a messaging "
                 "campaign does",
                 [](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                     Engine::World* world = Engine::World::Current();
                     if (!world) return;
                     if (args.empty()) return Warn("Usage: nativemessage NAME [KEY=VALUE ...]");
                     const Registration* registration = Registered(args[0]);
                     if (!registration) return Warn("No native message named " + args[0] + " is registered");
                     nlohmann::json values = nlohmann::json::object();
                     for (std::size_t i = 1; i < args.size(); ++i) {
                         const std::size_t equals = args[i].find('=');
                         if (equals == std::string::npos || equals == 0)
                             return Warn("Usage: nativemessage NAME [KEY=VALUE ...]");
                         values[args[i].substr(0, equals)] = args[i].substr(equals + 1);
                     }
                     values["_messageName"] = registration->name;
                     // Copied: the receiver may register again while it runs.
                     const Registration target = *registration;
                     world->GetConsole().Log("Native message " + target.name + " sent");
                     world->GetNativeBridge().SendMessage(target.receiverObject, target.receiverMethod, values.dump());
                 }}};
    }
};

}  // namespace

void HostNativeSide::Answer(Engine::World& world) {
    auto& bridge = world.GetNativeBridge();
    using Talvion::NativeServicesAndroid;
    if (!bridge.Answers(Talvion::TPMessages::BridgeClass, "registerMessage"))
        bridge.AnswerWith(Talvion::TPMessages::BridgeClass, "registerMessage", [](const Engine::NativeCall& call) {
            Registration registration{Argument(call, 0), Argument(call, 2), Argument(call, 3)};
            auto& registered = Host().registered;
            std::erase_if(registered, [&](const Registration& r) { return r.name == registration.name; });
            registered.push_back(std::move(registration));
            return Engine::Value(true);
        });
    if (!bridge.Answers(NativeServicesAndroid::SupportClass, "scheduleLocalPushNotification"))
        bridge.AnswerWith(NativeServicesAndroid::SupportClass, "scheduleLocalPushNotification",
                          [](const Engine::NativeCall& call) {
                              const auto seconds = call.arguments.size() > 1 ? call.arguments[1].AsInteger() : std::nullopt;
                              if (!seconds) throw std::invalid_argument("no delay given");
                              KivoGUI::KivoApplication::StartApplicationRoutine(
                                  ShowWhenDue(Argument(call, 0), static_cast<double>(std::max<std::int64_t>(0, *seconds)),
                                              Host().clears));
                              return Engine::Value();
                          });
    if (!bridge.Answers(NativeServicesAndroid::SupportClass, "clearLocalPushNotifications"))
        bridge.AnswerWith(NativeServicesAndroid::SupportClass, "clearLocalPushNotifications", [](const Engine::NativeCall&) {
            ++Host().clears;
            return Engine::Value();
        });
    if (!bridge.Answers(Talvion::ErrorReporterManager::ApplicationClass, "causeAndroidOutOfRangeException"))
        bridge.AnswerWith(Talvion::ErrorReporterManager::ApplicationClass, "causeAndroidOutOfRangeException",
                          [](const Engine::NativeCall&) -> Engine::Value {
                              throw std::out_of_range("index 1 is out of range for a list of length 0");
                          });
    static NativeMessageCommand command;
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&command);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&command);
}

std::vector<std::string> HostNativeSide::TakeShownNotifications() {
    std::vector<std::string> shown;
    shown.swap(Host().shown);
    return shown;
}

std::vector<std::string> HostNativeSide::RegisteredMessages() {
    std::vector<std::string> names;
    for (const auto& registration : Host().registered) names.push_back(registration.name);
    return names;
}

void HostNativeSide::ResetForTests() { Host() = HostState{}; }

}  // namespace Zidavo::Client
