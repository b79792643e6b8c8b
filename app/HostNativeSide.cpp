/*
 * Scripts the answers that a world's native bridge gives when the client calls the device's native
 * classes. Answer installs the handlers, and those that keep anything write to one process-wide
 * state, which the accessors at the end read. Control also runs the other way: the nativemessage
 * command and the launch notification send JSON text to objects in the current world. Answer
 * copies the device settings when it runs, so SetDevice has to come before it. The launch
 * notification is the exception, as it is read when a push listener is told that the engine is
 * ready.
 */
#include "app/HostNativeSide.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/commands/CommandRegistry.h"
#include "engine/NativeBridge.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "platform/migration/NativeMigrator.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/NativeServices.h"
#include "platform/talvion/TPMessages.h"
#include "platform/talvion/TalvionPlatform.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

namespace {

// The name is the key: registering drops an entry of the same name before adding the new one, so a
// name occurs at most once.
struct MessageRegistration {
    std::string name;
    std::string receiverObject;
    std::string receiverMethod;
};

// Every field has a usable default, because ResetForTests replaces the whole object with a fresh
// one. A field added here is reset with the rest.
struct NativeSideState {
    std::vector<MessageRegistration> registered;
    // Texts as they were logged, silent mark included, kept until TakeShownNotifications empties
    // the list.
    std::vector<std::string> shown;
    // Bumped by a clear: a notification scheduled before it is not shown.
    int clears = 0;
    std::string crashReporterUserId;
    // The notification receiver's sound switch, on until the client says.
    bool notificationSound = true;
    HostNativeSide::Device device;
    // The notification that started the app is handed over once.
    bool launchNotificationDelivered = false;
};

// Built at the first call, so no other static object's construction order matters to it.
NativeSideState& NativeSide() {
    static NativeSideState state;
    return state;
}

// The flag is set before anything is sent, so a second push listener's ready signal, or one raised
// while the receiver is still running, sends nothing more.
void DeliverLaunchNotification() {
    NativeSideState& side = NativeSide();
    if (side.device.launchNotification.empty() || side.launchNotificationDelivered) return;
    side.launchNotificationDelivered = true;
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is no object and so leaves the text unmarked. The ordered type keeps the keys in their given
    // order, so {"b":1,"a":2} is sent with b, a and then the mark.
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(side.device.launchNotification, nullptr, false);
    // Data that is no object reaches the platform as it is: it says why it ignores it.
    std::string text = side.device.launchNotification;
    if (data.is_object()) {
        data[HostNativeSide::LaunchedFromNotificationKey] = true;
        text = data.dump();
    }
    if (Engine::World* world = Engine::World::Current())
        world->GetNativeBridge().SendMessage(Talvion::TalvionPlatform::ObjectName, "HandleNativeRemoteNotificationData", text);
}

// The pointer leads into the registered list, so adding or erasing an entry may invalidate it.
// Copy the entry before running code that may register a message. Null means that no message has
// this name.
const MessageRegistration* RegistrationOf(const std::string& name) {
    for (const auto& registration : NativeSide().registered)
        if (registration.name == name) return &registration;
    return nullptr;
}

// An argument the caller left out reads as empty text instead of an access past the end.
std::string CallArgument(const Engine::NativeCall& call, std::size_t index) {
    return index < call.arguments.size() ? call.arguments[index].ToString() : std::string();
}

// The parameters are taken by value because the coroutine goes on after the scheduling call has
// returned; a reference to the caller's text could dangle by then.
Engine::Routine ShowNotificationWhenDue(std::string text, double seconds, int clears) {
    co_await Engine::WaitSeconds(seconds);
    // The count passed in is the one at scheduling time. Scheduled at 2 and cleared once, the
    // state says 3 and the text is dropped; one scheduled after that clear carries 3 and is shown.
    if (clears != NativeSide().clears) co_return;
    // A notification shown while the player has its sound off makes none.
    if (!NativeSide().notificationSound) text += HostNativeSide::SilentNotificationMark;
    NativeSide().shown.push_back(text);
    Engine::LogToConsole(HostNativeSide::NotificationLogPrefix + text);
}

// One file of the earlier app's storage as its native reader answers it:
// none when the file is absent, unreadable or larger than any record the
// earlier app kept (a warning names the file, never its content).
std::optional<std::string> ReadEarlierAppFile(const std::filesystem::path& folder, const char* name) {
    // 65536 bytes. The comparison below is strict, so a file of exactly this size is still read.
    constexpr std::uintmax_t largest = 64 * 1024;
    const std::filesystem::path file = folder / name;
    std::error_code error;
    // An absent file or a folder of that name ends here without a warning, since having stored
    // nothing is an ordinary case. The error code overload reports a failure without throwing.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // The error tested here is the one from file_size, and the size counts only together with it.
    // The stream is tested as well, because a file can have a size and still not open.
    if (error || size > largest || !in) {
        Engine::LogToConsole("Native side: the earlier app's " + std::string(name) + " could not be read",
                             Engine::LogChannel::Warning);
        return std::nullopt;
    }
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of reading the file.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Written by hand or on another system: carriage returns and the final
    // line break are no part of what the earlier app stored.
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // "Ann\r\n" has become "Ann" here, while a line break between two lines stays. A file of
    // nothing but line breaks gives empty text, which still counts as a stored value and not as
    // none.
    return text;
}

// Returns void so that a command handler can warn and leave in a single return statement.
void WarnOfCommand(const std::string& text) {
    Engine::LogToConsole(text, Engine::LogChannel::Warning);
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
                     if (args.empty()) return WarnOfCommand("Usage: nativemessage NAME [KEY=VALUE ...]");
                     // Looked up before the values are parsed, so an unknown name is reported even
                     // when the values are malformed too.
                     const MessageRegistration* registration = RegistrationOf(args[0]);
                     if (!registration) return WarnOfCommand("No native message named " + args[0] + " is registered");
                     nlohmann::json values = nlohmann::json::object();
                     for (std::size_t i = 1; i < args.size(); ++i) {
                         // The split is at the first equals sign: "link=a=b" gives the key "link"
                         // and the value "a=b", and "x=" gives an empty value. "x" and "=x" are
                         // refused, and as sending comes after the loop, one bad argument means
                         // that nothing is sent.
                         const std::size_t equals = args[i].find('=');
                         if (equals == std::string::npos || equals == 0)
                             return WarnOfCommand("Usage: nativemessage NAME [KEY=VALUE ...]");
                         // Values stay text, so "n=5" arrives as the string "5". A key given twice
                         // keeps its last value.
                         values[args[i].substr(0, equals)] = args[i].substr(equals + 1);
                     }
                     // Set after the loop, so a "_messageName=..." typed by the user is
                     // overwritten by the registered name.
                     values["_messageName"] = registration->name;
                     // Copied: the receiver may register again while it runs.
                     const MessageRegistration target = *registration;
                     world->GetConsole().Log("Native message " + target.name + " sent");
                     world->GetNativeBridge().SendMessage(target.receiverObject, target.receiverMethod, values.dump());
                 }}};
    }
};

}  // namespace

// A handler goes in only where the bridge has no answer yet. The handlers that need a world ask
// for the current one when they are called and do not keep this reference, so they do not depend
// on this world's lifetime.
void HostNativeSide::Answer(Engine::World& world) {
    auto& bridge = world.GetNativeBridge();
    using Talvion::NativeServicesAndroid;
    if (!bridge.Answers(Talvion::TPMessages::BridgeClass, "registerMessage"))
        bridge.AnswerWith(Talvion::TPMessages::BridgeClass, "registerMessage", [](const Engine::NativeCall& call) {
            // Arguments 0, 2 and 3 are kept; argument 1 is not used.
            MessageRegistration registration{CallArgument(call, 0), CallArgument(call, 2), CallArgument(call, 3)};
            auto& registered = NativeSide().registered;
            // Erasing before adding also moves a repeated name to the end: registering A, B and A
            // again leaves B, A, the order RegisteredMessages reports.
            std::erase_if(registered, [&](const MessageRegistration& r) { return r.name == registration.name; });
            registered.push_back(std::move(registration));
            return Engine::Value(true);
        });
    // No message is ever on show here: the action is named and nothing else happens.
    if (!bridge.Answers(Talvion::TPMessages::BridgeClass, "executeMessageAction"))
        bridge.AnswerWith(Talvion::TPMessages::BridgeClass, "executeMessageAction", [](const Engine::NativeCall& call) {
            if (Engine::World* world = Engine::World::Current())
                world->GetConsole().Log("Native message action " + CallArgument(call, 0) +
                                        ": no message is on show on this host");
            return Engine::Value();
        });
    if (!bridge.Answers(NativeServicesAndroid::SupportClass, "scheduleLocalPushNotification"))
        bridge.AnswerWith(NativeServicesAndroid::SupportClass, "scheduleLocalPushNotification",
                          [](const Engine::NativeCall& call) {
                              // Stays empty both when the argument is missing and when it yields
                              // no integer, and either way the call fails before anything is
                              // scheduled.
                              std::optional<std::int64_t> seconds;
                              if (call.arguments.size() > 1) seconds = call.arguments[1].AsInteger();
                              if (!seconds) throw std::invalid_argument("no delay given");
                              // A negative delay counts as zero: -5 becomes 0.0, and the text
                              // still goes through the routine instead of being shown within this
                              // call.
                              const double delay = static_cast<double>(std::max<std::int64_t>(0, *seconds));
                              // The count of clears is read here, at scheduling time, which is
                              // what lets the routine notice a later clear.
                              KivoGUI::KivoApplication::StartApplicationRoutine(
                                  ShowNotificationWhenDue(CallArgument(call, 0), delay, NativeSide().clears));
                              return Engine::Value();
                          });
    if (!bridge.Answers(NativeServicesAndroid::SupportClass, "clearLocalPushNotifications"))
        bridge.AnswerWith(NativeServicesAndroid::SupportClass, "clearLocalPushNotifications", [](const Engine::NativeCall&) {
            // Waiting routines are not stopped: each wakes when due, finds the count changed and
            // ends. Texts already shown stay in the list.
            ++NativeSide().clears;
            return Engine::Value();
        });
    if (!bridge.Answers(Talvion::TalvionPlatform::NotificationReceiverClass, "setNotificationSoundEnabled"))
        bridge.AnswerWith(Talvion::TalvionPlatform::NotificationReceiverClass, "setNotificationSoundEnabled",
                          [](const Engine::NativeCall& call) {
                              // Without a definite true or false the call throws, and the switch
                              // keeps its former value.
                              const std::optional<bool> on =
                                  call.arguments.empty() ? std::nullopt : call.arguments[0].AsBoolExact();
                              if (!on) throw std::invalid_argument("no switch given");
                              NativeSide().notificationSound = *on;
                              return Engine::Value();
                          });
    if (!bridge.Answers(Talvion::ErrorReporterManager::ApplicationClass, "causeAndroidRuntimeException"))
        bridge.AnswerWith(Talvion::ErrorReporterManager::ApplicationClass, "causeAndroidRuntimeException",
                          [](const Engine::NativeCall&) -> Engine::Value {
                              throw std::runtime_error(HostNativeSide::CrashTestRuntimeFailure);
                          });
    if (!bridge.Answers(Talvion::ErrorReporterManager::ApplicationClass, "causeAndroidOutOfRangeException"))
        bridge.AnswerWith(Talvion::ErrorReporterManager::ApplicationClass, "causeAndroidOutOfRangeException",
                          [](const Engine::NativeCall&) -> Engine::Value {
                              throw std::out_of_range("index 1 is out of range for a list of length 0");
                          });
    if (!bridge.Answers(NativeServicesAndroid::SupportClass, "setTalvionPlatformReady"))
        bridge.AnswerWith(NativeServicesAndroid::SupportClass, "setTalvionPlatformReady", [](const Engine::NativeCall&) {
            Engine::LogToConsole(PlatformReadyLine);
            return Engine::Value();
        });
    if (!bridge.Answers(NativeServicesAndroid::ApplicationClass, "setHockeyAppUserId"))
        bridge.AnswerWith(NativeServicesAndroid::ApplicationClass, "setHockeyAppUserId", [](const Engine::NativeCall& call) {
            NativeSide().crashReporterUserId = CallArgument(call, 0);
            return Engine::Value();
        });
    // This host's native side never crashed before: there is nothing to send on.
    if (!bridge.Answers(NativeServicesAndroid::ApplicationClass, "getStashedHockeyAppCrashes"))
        bridge.AnswerWith(NativeServicesAndroid::ApplicationClass, "getStashedHockeyAppCrashes", [](const Engine::NativeCall&) {
            Engine::LogToConsole(NoStashedCrashesLine);
            return Engine::Value();
        });
    // The platform's own start-up asks the device's activity and support
    // classes, answered as SetDevice gave the device's services: by default
    // no Amazon device messaging (so the Google push listener and the
    // notification receiver are the ones told the engine is ready) and no
    // Google Play services, so no advertising id: the final "none" with its
    // reason, as such a device answers.
    const Device device = NativeSide().device;
    // The value is fixed at this point, so a SetDevice made after the answer is installed does not
    // change it.
    if (!bridge.Answers(Talvion::TalvionPlatform::ActivityClass, "isAdmAvailable"))
        bridge.Answer(Talvion::TalvionPlatform::ActivityClass, "isAdmAvailable", Engine::Value(device.amazonMessaging));
    if (!bridge.Answers(Talvion::TalvionPlatform::ActivityClass, "registerWithAdm"))
        bridge.AnswerWith(Talvion::TalvionPlatform::ActivityClass, "registerWithAdm", [](const Engine::NativeCall&) {
            Engine::LogToConsole(AmazonRegisteredLine);
            return Engine::Value();
        });
    for (const char* listener : {Talvion::TalvionPlatform::GcmListenerClass, Talvion::TalvionPlatform::NotificationReceiverClass,
                                 Talvion::TalvionPlatform::AdmHandlerClass})
        if (!bridge.Answers(listener, "setEngineReady"))
            bridge.AnswerWith(listener, "setEngineReady", [listener](const Engine::NativeCall&) {
                Engine::LogToConsole(std::string(EngineReadyLinePrefix) + listener);
                // The push listener (not the local notifications' receiver)
                // holds the remote notification whose tap started the app.
                if (std::string_view(listener) != Talvion::TalvionPlatform::NotificationReceiverClass)
                    DeliverLaunchNotification();
                return Engine::Value();
            });
    if (!bridge.Answers(Talvion::TalvionPlatform::SupportClass, "getGAID")) {
        if (device.advertisingId.empty()) {
            bridge.Answer(Talvion::TalvionPlatform::SupportClass, "getGAID", Engine::Value(std::string("none")));
        } else {
            // Google Play services have not fetched the id yet at the first ask.
            auto asked = std::make_shared<bool>(false);
            // The flag is shared and not a plain capture, so copies of the handler agree on
            // whether the first ask has passed. It belongs to this installation: ResetForTests
            // does not touch it.
            bridge.AnswerWith(Talvion::TalvionPlatform::SupportClass, "getGAID",
                              [asked, id = device.advertisingId](const Engine::NativeCall&) {
                                  // The exchange returns the old flag while setting it. At the
                                  // first ask that is false, so the answer is empty text; from the
                                  // second ask on it is true and the id is returned.
                                  const bool first = !std::exchange(*asked, true);
                                  return Engine::Value(first ? std::string() : id);
                              });
        }
    }
    if (!bridge.Answers(Talvion::TalvionPlatform::SupportClass, "getLATEnabled"))
        bridge.Answer(Talvion::TalvionPlatform::SupportClass, "getLATEnabled", Engine::Value(device.limitAdTracking));
    if (!bridge.Answers(Talvion::TalvionPlatform::SupportClass, "getGaidFailureReason"))
        bridge.Answer(Talvion::TalvionPlatform::SupportClass, "getGaidFailureReason",
                      Engine::Value(std::string(NoAdvertisingIdReason)));
    // The earlier app's storage, read at each ask as the native reader does.
    if (!device.earlierApp.empty()) {
        const char* storage = Talvion::NativeMigrator::LegacyStorageClass;
        // The bridge is captured by reference because this helper runs only within Answer. The
        // handler it installs outlives the call, so it takes its own copy of the folder.
        const auto answerFrom = [&bridge, storage, folder = device.earlierApp](const char* method, const char* file,
                                                                               bool absentIsNull) {
            if (bridge.Answers(storage, method)) return;
            bridge.AnswerWith(storage, method, [folder, file, absentIsNull](const Engine::NativeCall&) {
                const std::optional<std::string> text = ReadEarlierAppFile(folder, file);
                // A display name that is missing is answered with an empty value, the other two
                // records with empty text. An unreadable or oversized file is treated in the same
                // way as an absent one.
                if (!text) return absentIsNull ? Engine::Value() : Engine::Value(std::string());
                return Engine::Value(*text);
            });
        };
        answerFrom("getLegacyUserInfo", EarlierAppUserFile, false);
        answerFrom("getDisplayName", EarlierAppDisplayNameFile, true);
        answerFrom("getLegacyFtueStates", EarlierAppTutorialFile, false);
    }
    // Static because the registry is given its address, which has to stay valid after this
    // function returns.
    static NativeMessageCommand command;
    // Taken out first, so that answering for a second world does not register the same handler
    // twice.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&command);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&command);
}

std::vector<std::string> HostNativeSide::TakeShownNotifications() {
    std::vector<std::string> shown;
    // The swap hands the list over and leaves an empty one, so each text is returned once.
    shown.swap(NativeSide().shown);
    return shown;
}

std::vector<std::string> HostNativeSide::RegisteredMessages() {
    std::vector<std::string> names;
    for (const auto& registration : NativeSide().registered) names.push_back(registration.name);
    return names;
}

// Replaces all the settings together. The delivered flag stays as it was, so a new launch
// notification set after one was handed over is not sent until ResetForTests.
void HostNativeSide::SetDevice(Device device) { NativeSide().device = std::move(device); }

std::string HostNativeSide::CrashReporterUserId() { return NativeSide().crashReporterUserId; }

bool HostNativeSide::NotificationSoundEnabled() { return NativeSide().notificationSound; }

// The device settings return to their defaults too, but answers already installed on a bridge and
// the registered command stay.
void HostNativeSide::ResetForTests() { NativeSide() = NativeSideState{}; }

}  // namespace Zidavo::Client
