#pragma once
// This host's stand-in for the device's native side where the client calls
// it and a person can see what comes of it:
// - the native message bridge keeps each registration (the message's name and
//   the object and method that receive it), and ":nativemessage NAME
//   [KEY=VALUE ...]" in a developer build fires a registered message as a
//   messaging campaign does on the device;
// - a scheduled local notification is shown once its delay has passed (the
//   client's log says "Local notification: TEXT", the terminal prints it);
//   clearing them drops those not yet shown; the notification receiver keeps
//   the sound switch the client gives it, and a notification shown while it
//   is off is marked SilentNotificationMark;
// - the crash reporter's two native test hooks fail as the native side
//   does: one with a runtime exception, one with an index out of range;
// - the platform's ready signal is noted in the client's log; the native
//   crash reporter keeps its user id (never logged: it is the device token)
//   and has no crash reports stashed from earlier runs to send, which the
//   log says when they are asked for;
// - the platform's start-up finds the device's services as SetDevice gave
//   them: by default no Amazon device messaging (the Google push listener
//   and the notification receiver are told the engine is ready, each noted
//   in the log) and no Google Play services (the advertising id is the final
//   "none", with NoAdvertisingIdReason); with Amazon device messaging the
//   registration and the Amazon handler's ready signal are noted instead;
//   with Google Play services the advertising id comes on the second ask, as
//   those services fetch it a moment after the start;
// - the earlier native app's storage, which the first start migrates, is
//   read from the folder SetDevice names (none: no earlier app on the
//   device): its user record from EarlierAppUserFile, its display name from
//   EarlierAppDisplayNameFile and its tutorial states from
//   EarlierAppTutorialFile, each a text file; an absent file is a value the
//   earlier app never stored. Nothing of them is logged (the record holds
//   the account's session secret).
// - a start by the tap on a remote notification (SetDevice's
//   launchNotification): the push listener, once told the engine is ready,
//   hands the notification's data to the platform object as an opened remote
//   notification marked LaunchedFromNotificationKey, once per process.
// An answer already scripted (a test's) stays. Main thread only.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Zidavo::Client {

class HostNativeSide {
public:
    static constexpr const char* NotificationLogPrefix = "Local notification: ";
    static constexpr const char* PlatformReadyLine = "Native side: the platform is ready";
    static constexpr const char* NoStashedCrashesLine = "Native side: no crash reports stashed from earlier runs";
    // Followed by the native class told.
    static constexpr const char* EngineReadyLinePrefix = "Native side: the engine is ready for ";
    static constexpr const char* NoAdvertisingIdReason = "no Google Play services on this device";
    static constexpr const char* SilentNotificationMark = " (silent)";
    static constexpr const char* CrashTestRuntimeFailure = "a runtime exception thrown on purpose by the crash test";

    static constexpr const char* AmazonRegisteredLine = "Native side: registered with Amazon device messaging";

    // The earlier app's storage in the folder of --earlier-app.
    static constexpr const char* EarlierAppUserFile = "user-info.txt";
    static constexpr const char* EarlierAppDisplayNameFile = "display-name.txt";
    static constexpr const char* EarlierAppTutorialFile = "ftue-states.txt";
    // The mark the push listener adds to the data of the notification that
    // started the app.
    static constexpr const char* LaunchedFromNotificationKey = "TPLaunchedFromNotification";

    // The device's platform services (dice-client's device options).
    struct Device {
        std::string advertisingId;  // empty: no Google Play services
        bool limitAdTracking = false;
        bool amazonMessaging = false;
        std::filesystem::path earlierApp;  // empty: no earlier app's storage
        std::string launchNotification;    // a JSON object; empty: started from its icon
    };
    static void SetDevice(Device device);

    static void Answer(Engine::World& world);
    // The local notifications shown since the last call, oldest first.
    static std::vector<std::string> TakeShownNotifications();
    // The names registered with the native message bridge, in order.
    static std::vector<std::string> RegisteredMessages();
    // The user id the native crash reporter was last given (empty: none).
    static std::string CrashReporterUserId();
    // The notification receiver's sound switch (on until the client sets it).
    static bool NotificationSoundEnabled();
    static void ResetForTests();
};

}  // namespace Zidavo::Client
