#pragma once
// The executable's command line, parsed apart from main() so that every
// refusal can be tested in-process.
//
//   dice-client [--frames N] [--data DIR]
//   dice-client play [--seed N] [--names NAME1 NAME2] [--data DIR]
//   dice-client online --server URL [--realtime URL] [--experiment NAME=VALUE ...] [--data DIR]
//   dice-client --help | -h            (also after "play")
//   --screen WIDTHxHEIGHT in every mode: the screen's size in pixels
//   --landscape in every mode: the landscape layout whatever the screen (developers)
//   --streaming-bundles in every mode: asset bundles from the data folder's StreamingAssets (developer builds)
//   every form also takes [--log-level LEVEL] [--log-file FILE]
//
// A bad argument is refused with a message naming it (exit status 2); numbers
// outside their range are refused, never clamped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/terminal/LocalConsoleGame.h"
#include "core/logging/LogLevel.h"

namespace Zidavo::Client {

// A phone held upright: 720 by 1280 pixels at 320 dots per inch (4.6 inches
// across), below every large-screen rule of the screen manager.
inline constexpr int PhoneScreenWidth = 720;
inline constexpr int PhoneScreenHeight = 1280;
inline constexpr float PhoneScreenDpi = 320.0f;
inline constexpr int MaximumScreenSide = 16384;

struct ClientCommandLine {
    enum class Mode { Run, Play, Online, Help, Tutorial };
    Mode mode = Mode::Run;
    // Run: frames to step as fast as possible; none runs in real time until stopped.
    std::optional<std::int64_t> frames;
    // Empty: the user's data folder.
    std::filesystem::path dataFolder;
    LocalConsoleGameOptions play;
    // Online: the game server of this run.
    std::string server;
    // Online: the realtime service of this run (--realtime); empty: the build's.
    std::string realtime;
    // Online, developer builds: experiment variables of this run, by name (the last value given wins).
    std::map<std::string, std::string> experiments;
    // The screen's size in pixels (--screen WIDTHxHEIGHT); a phone's unless told otherwise.
    int screenWidth = PhoneScreenWidth;
    int screenHeight = PhoneScreenHeight;
    // --landscape, a developer's switch: the landscape layout and the large-screen
    // rules on any screen (ScreenManager::ForceLandscape), as on a tablet held sideways.
    bool forceLandscape = false;
    // The device's platform services, as this host stands in for them
    // (HostDevice): --advertising-id ID, Google Play services giving the
    // advertising id ID; --limit-ad-tracking, the device's setting;
    // --amazon-device, a device with Amazon device messaging.
    std::string advertisingId;
    bool limitAdTracking = false;
    bool amazonDevice = false;
    // --earlier-app DIR: the earlier native app's storage on the device,
    // which the first start migrates (HostNativeSide); empty: none.
    std::filesystem::path earlierAppFolder;
    // --launched-by-notification JSON: the app is started by the player's tap
    // on a remote notification carrying this data (a JSON object), which the
    // native push listener hands over once the engine is ready; empty: started
    // from its icon.
    std::string launchNotification;
    // --streaming-bundles, developer builds: asset bundles are read from the
    // data folder's "StreamingAssets" (the start-up's streaming-assets setting).
    bool bundlesFromStreamingAssets = false;
    // None: the start-up's own level (Info).
    std::optional<Duvevoze::Common::LogLevel> logLevel;
    // Empty: LogFileName in the data folder.
    std::filesystem::path logFile;
    // --http-monitor: each request's round trip in the log; --http-monitor-file:
    // also in the monitor's file in the data folder.
    bool monitorHttp = false;
    bool monitorHttpToFile = false;
};

struct CommandLineError {
    std::string message;  // without the program name
};

inline constexpr int CommandLineErrorStatus = 2;
inline constexpr const char* LogFileName = "dice-client.log";
inline constexpr std::int64_t MaximumFrames = 2147483647;

// `args` are the arguments after the program name.
std::variant<ClientCommandLine, CommandLineError> ParseCommandLine(const std::vector<std::string_view>& args);
std::string CommandLineUsage();
// Empty when `url` may be an online run's server: an http or https URL with
// a host; a release build talks https only. Else the refusal.
std::string RefusedServerUrl(const std::string& url, bool releaseBuild);
// Empty when `url` may be an online run's realtime service: a ws or wss URL
// with a host and nothing after it but a "/", outside release builds (they
// use the realtime service of their server configuration). Else the refusal.
std::string RefusedRealtimeUrl(const std::string& url, bool releaseBuild);
// Empty when `assignment` may be an online run's "--experiment NAME=VALUE":
// a name before the first "=", in a build that is not a release build. Else the refusal.
std::string RefusedExperiment(std::string_view assignment, bool releaseBuild);

}  // namespace Zidavo::Client
