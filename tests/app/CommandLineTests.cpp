// The command line and the folders as a user meets them: every refusal names
// the bad argument and exits 2, --help exits 0, and no environment aborts the
// client.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "app/ClientFolders.h"
#include "app/ClientSeams.h"
#include "app/CommandLine.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/RecordingFileLayer.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::RunClient;
using Dice::Testing::ScratchFolder;
using Zidavo::Client::ClientCommandLine;
using Zidavo::Client::CommandLineError;
using Zidavo::Client::ParseCommandLine;

// The views borrow the characters of the given strings, so the vector must outlive the parse. A
// braced list passed straight in lives to the end of the full expression, which is long enough for
// a ParseCommandLine call in that same expression but not for views kept in a variable.
std::vector<std::string_view> Words(const std::vector<std::string>& words) {
    return std::vector<std::string_view>(words.begin(), words.end());
}

// A table of argument lists, each with the exact text of its refusal. A change to a message, a
// range or the order in which arguments are checked shows up here, so a new option needs its rows
// for a missing, an empty and a malformed value.
TEST(CommandLine, RefusesEachBadArgumentByName) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // One text serves all four ways the data can be unusable: no value, text that is not JSON, a
    // JSON array, and an object cut off after its first key. The refused value is not quoted back,
    // unlike the number and URL options.
    const std::string LaunchDataNeeded =
        "--launched-by-notification needs the notification's data, a JSON object such as {\"origin\":\"helpshift\"}";
    // The number rows sit just outside the range or far beyond it: 2147483648 is one more than the
    // largest 32-bit signed value, and the twenty nines do not fit 64 bits either, so a parser
    // that wraps around would be caught. A missing number leaves out the ", not ..." ending, while
    // an empty one is quoted as "".
    const std::vector<Case> cases = {
        {{"--frames", "99999999999999999999"},
         "--frames needs a whole number from 0 to 2147483647, not \"99999999999999999999\""},
        {{"--frames", "2147483648"}, "--frames needs a whole number from 0 to 2147483647, not \"2147483648\""},
        {{"--frames", "-1"}, "--frames needs a whole number from 0 to 2147483647, not \"-1\""},
        {{"--frames", "+5"}, "--frames needs a whole number from 0 to 2147483647, not \"+5\""},
        {{"--frames", "12x"}, "--frames needs a whole number from 0 to 2147483647, not \"12x\""},
        {{"--frames", ""}, "--frames needs a whole number from 0 to 2147483647, not \"\""},
        {{"--frames"}, "--frames needs a whole number from 0 to 2147483647"},
        {{"--data"}, "--data needs a folder"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--earlier-app"}, "--earlier-app needs the folder of the earlier app's storage"},
        // The notification's data is a JSON object, as the push listener holds it.
        {{"--launched-by-notification"}, LaunchDataNeeded},
        {{"--launched-by-notification", "origin=helpshift"}, LaunchDataNeeded},
        {{"--launched-by-notification", "[\"helpshift\"]"}, LaunchDataNeeded},
        {{"--launched-by-notification", "{\"origin\":"}, LaunchDataNeeded},
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--seed", "3"}, "unknown argument \"--seed\""},  // a play option without play
        {{"play", "--frames", "3"}, "unknown argument \"--frames\""},
        {{"play", "--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"play", "--seed", "seven"}, "--seed needs a whole number from 0 to 4294967295, not \"seven\""},
        {{"play", "--seed"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"play", "--names"}, "--names needs two names, one for each seat: --names NAME1 NAME2"},
        {{"play", "--names", "Ann"}, "--names needs two names, one for each seat: --names NAME1 NAME2"},
        {{"play", "--names", "Ann", "--seed", "3"}, "--names needs two names, one for each seat: --names NAME1 NAME2"},
        {{"play", "--names", "Ann", ""}, "--names needs two names, one for each seat: --names NAME1 NAME2"},
        {{"play", "extra"}, "unknown argument \"extra\""},
        {{"online"}, "online needs --server URL"},
        {{"online", "--server"}, "--server needs the game server's URL"},
        {{"online", "--server", "ftp://host"}, "--server needs an http:// or https:// URL with a host, not \"ftp://host\""},
        {{"online", "--server", "http://"}, "--server needs an http:// or https:// URL with a host, not \"http://\""},
        {{"online", "--server", "http://[::1"}, "--server needs an http:// or https:// URL with a host, not \"http://[::1\""},
        {{"online", "--server", "http://[::1]x"}, "--server needs an http:// or https:// URL with a host, not \"http://[::1]x\""},
        {{"online", "--server", "http://[]"}, "--server needs an http:// or https:// URL with a host, not \"http://[]\""},
        {{"online", "--server", "http://h:"}, "--server needs an http:// or https:// URL with a host, not \"http://h:\""},
        {{"online", "--server", "http://h:0"}, "--server needs an http:// or https:// URL with a host, not \"http://h:0\""},
        {{"online", "--server", "http://h:65536"}, "--server needs an http:// or https:// URL with a host, not \"http://h:65536\""},
        {{"online", "--server", "http://h:12ab"}, "--server needs an http:// or https:// URL with a host, not \"http://h:12ab\""},
        {{"online", "--server", "http://a b"}, "--server needs an http:// or https:// URL with a host, not \"http://a b\""},
        {{"online", "--server", "http://user@h"}, "--server needs an http:// or https:// URL with a host, not \"http://user@h\""},
        {{"online", "--server", "http://:80"}, "--server needs an http:// or https:// URL with a host, not \"http://:80\""},
        {{"online", "--server", "https:///path"}, "--server needs an http:// or https:// URL with a host, not \"https:///path\""},
        {{"online", "--server", "http://h", "--seed", "1"}, "unknown argument \"--seed\""},
        {{"--server", "http://h"}, "unknown argument \"--server\""},
        {{"online", "--server", "http://h", "--realtime"}, "--realtime needs the realtime service's URL"},
        {{"online", "--server", "http://h", "--realtime", "http://h"},
         "--realtime needs a ws:// or wss:// URL of a host (and port), not \"http://h\""},
        {{"online", "--server", "http://h", "--realtime", "ws://"},
         "--realtime needs a ws:// or wss:// URL of a host (and port), not \"ws://\""},
        {{"online", "--server", "http://h", "--realtime", "ws://h/app/key"},
         "--realtime needs a ws:// or wss:// URL of a host (and port), not \"ws://h/app/key\""},
        {{"play", "--realtime", "ws://h"}, "unknown argument \"--realtime\""},
        {{"--screen"}, "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384"},
        {{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384, not \"1080\""},
        {{"--screen", "0x1920"}, "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384, not \"0x1920\""},
        {{"--screen", "1080x"}, "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384, not \"1080x\""},
        {{"--screen", "1080X1920"}, "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384, not \"1080X1920\""},
        {{"--screen", "16385x100"}, "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384, not \"16385x100\""},
        {{"play", "--screen", "-720x1280"},
         "--screen needs WIDTHxHEIGHT in pixels, each from 1 to 16384, not \"-720x1280\""},
        {{"--log-level"}, "--log-level needs one of trace, debug, info, warn, error, fatal"},
        {{"play", "--log-level", "Info"}, "--log-level needs one of trace, debug, info, warn, error, fatal"},
        {{"--log-level", "loud"}, "--log-level needs one of trace, debug, info, warn, error, fatal"},
        {{"online", "--server", "http://h", "--log-file"}, "--log-file needs a file"},
        {{"--log-file", ""}, "--log-file needs a file"},
        // The device's own "none" is no advertising id; an id is one word.
        {{"--advertising-id"}, "--advertising-id needs the device's advertising id (letters, digits and dashes)"},
        {{"--advertising-id", "none"}, "--advertising-id needs the device's advertising id (letters, digits and dashes)"},
        {{"online", "--server", "http://h", "--advertising-id", "an id"},
         "--advertising-id needs the device's advertising id (letters, digits and dashes)"},
    };
    // A wrong message is reported and the loop goes on, but a list that parses when it should not
    // ends the test, since there is then no error to read. Naming the first argument in that
    // failure relies on each row having at least one.
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(Words(c.args));
        const auto* error = std::get_if<CommandLineError>(&parsed);
        ASSERT_NE(error, nullptr) << c.args.front();
        EXPECT_EQ(error->message, c.message);
    }
}

TEST(CommandLine, ReadsGoodArgumentsAtTheEdgesOfTheirRanges) {
    // Returns the parsed command line by value. EXPECT is used because ASSERT cannot stand in a
    // function that returns something. The streamed error is read only when the expectation fails,
    // and std::get then throws on the wrong alternative, which still ends the test as failed.
    auto parse = [](const std::vector<std::string>& args) {
        const auto parsed = ParseCommandLine(Words(args));
        EXPECT_TRUE(std::holds_alternative<ClientCommandLine>(parsed)) << std::get<CommandLineError>(parsed).message;
        return std::get<ClientCommandLine>(parsed);
    };
    EXPECT_EQ(parse({}).mode, ClientCommandLine::Mode::Run);
    EXPECT_FALSE(parse({}).frames);
    // Zero is the lowest number taken, and 2147483647 below is the highest; the refusal table has
    // the neighbours -1 and 2147483648.
    EXPECT_EQ(parse({"--frames", "0"}).frames, 0);
    EXPECT_EQ(parse({"--frames", "2147483647", "--data", "/d"}).frames, 2147483647);
    EXPECT_EQ(parse({"--frames", "2147483647", "--data", "/d"}).dataFolder, fs::path("/d"));

    // The seed's range is the unsigned 32-bit one, up to 4294967295, twice as wide as that of
    // --frames. --names takes exactly the two words after it, so the --data that follows is still
    // read as an option.
    const auto play = parse({"play", "--seed", "4294967295", "--names", "Ann", "Bob", "--data", "/d"});
    EXPECT_EQ(play.mode, ClientCommandLine::Mode::Play);
    EXPECT_EQ(play.play.Seed, 4294967295u);
    EXPECT_EQ(play.play.Player1Name, "Ann");
    EXPECT_EQ(play.play.Player2Name, "Bob");
    EXPECT_EQ(play.dataFolder, fs::path("/d"));
    EXPECT_FALSE(parse({"play"}).play.Seed) << "no seed: the device's entropy deals";

    // The screen: a phone unless told otherwise, in every mode.
    EXPECT_EQ(parse({}).screenWidth, 720);
    EXPECT_EQ(parse({}).screenHeight, 1280);
    // Width comes before height, whichever is larger. The mode word comes first and the screen
    // option after it, beside the options that belong to the mode.
    const auto tablet = parse({"online", "--server", "http://h", "--screen", "1536x2048"});
    EXPECT_EQ(tablet.screenWidth, 1536);
    EXPECT_EQ(tablet.screenHeight, 2048);
    // Both ends of the range in one value: 16384 is the largest side taken and 1 the smallest. The
    // refusal table has 16385 and 0.
    EXPECT_EQ(parse({"play", "--screen", "16384x1"}).screenWidth, 16384);
    EXPECT_FALSE(Zidavo::Client::IsLargeScreen(Zidavo::Client::PhoneScreenWidth, Zidavo::Client::PhoneScreenHeight,
                                               Zidavo::Client::PhoneScreenDpi))
        << "the default screen is a phone's";
    // The density is the same as the phone's, so the pixels alone make the difference: 1080 by
    // 1920 is 1.5 times 720 by 1280 each way. A phone of 4.6 inches across the diagonal becomes
    // one of about 6.9.
    EXPECT_TRUE(Zidavo::Client::IsLargeScreen(1080, 1920, Zidavo::Client::PhoneScreenDpi));
    // The device's platform services: none unless told, in every mode.
    EXPECT_EQ(parse({}).advertisingId, "");
    EXPECT_FALSE(parse({}).limitAdTracking);
    EXPECT_FALSE(parse({}).amazonDevice);
    // The id takes the next word as its value, while the two switches after it stand alone. Were a
    // switch to swallow a word, the one behind it would be lost.
    const auto device = parse({"play", "--advertising-id", "38400000-8cf0-11bd-b23e-10b96e40000d", "--limit-ad-tracking",
                               "--amazon-device"});
    EXPECT_EQ(device.advertisingId, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(device.limitAdTracking);
    EXPECT_TRUE(device.amazonDevice);
    EXPECT_TRUE(parse({}).earlierAppFolder.empty()) << "no earlier app on the device unless told";
    EXPECT_EQ(parse({"online", "--server", "http://h", "--earlier-app", "/old"}).earlierAppFolder, fs::path("/old"));
    EXPECT_TRUE(parse({}).launchNotification.empty()) << "started from its icon unless told";
    // The JSON text is kept as it was typed, quotes and braces included, so whoever reads
    // launchNotification later still has to parse it.
    EXPECT_EQ(parse({"online", "--server", "http://h", "--launched-by-notification", R"({"origin":"helpshift"})"})
                  .launchNotification,
              R"({"origin":"helpshift"})");
    // The developers' landscape switch, off unless asked for, in every mode.
    EXPECT_FALSE(parse({}).forceLandscape);
    EXPECT_TRUE(parse({"--landscape"}).forceLandscape);
    EXPECT_TRUE(parse({"online", "--server", "http://h", "--landscape"}).forceLandscape);
    // The developers' streaming-assets switch for asset bundles, off unless asked for, in every mode.
    EXPECT_FALSE(parse({}).bundlesFromStreamingAssets);
    EXPECT_TRUE(parse({"--streaming-bundles"}).bundlesFromStreamingAssets);
    EXPECT_TRUE(parse({"online", "--server", "http://h", "--streaming-bundles"}).bundlesFromStreamingAssets);
    using Duvevoze::Common::LogLevel;
    EXPECT_FALSE(parse({}).logLevel) << "the start-up's own level";
    EXPECT_TRUE(parse({}).logFile.empty()) << "the data folder's log";
    // Level names are matched in lower case: "warn" is taken here, and "Info" is among the
    // refusals.
    EXPECT_EQ(parse({"--log-level", "trace"}).logLevel, LogLevel::Trace);
    EXPECT_EQ(parse({"play", "--log-level", "warn"}).logLevel, LogLevel::Warn);
    EXPECT_EQ(parse({"online", "--server", "http://h", "--log-level", "fatal"}).logLevel, LogLevel::Fatal);
    EXPECT_EQ(parse({"--log-file", "/l/x.log", "--frames", "1"}).logFile, fs::path("/l/x.log"));
    // The HTTP monitor: off unless asked; the file form also monitors, in either order.
    for (const auto& [args, monitor, toFile] : std::vector<std::tuple<std::vector<std::string>, bool, bool>>{
             {{}, false, false},
             {{"--http-monitor"}, true, false},
             {{"online", "--server", "http://h", "--http-monitor-file"}, true, true},
             {{"play", "--http-monitor-file", "--http-monitor"}, true, true},
         }) {
        // The last row gives the file switch first and the plain one after it. It fails if reading
        // --http-monitor sets the file choice back to false.
        const auto line = parse(args);
        EXPECT_EQ(line.monitorHttp, monitor) << args.size();
        EXPECT_EQ(line.monitorHttpToFile, toFile) << args.size();
    }

    // The data folder stands before the server here, so options of a mode may come in another
    // order. The server's URL is kept just as written, with no slash added.
    const auto online = parse({"online", "--data", "/d", "--server", "http://127.0.0.1:9"});
    EXPECT_EQ(online.mode, ClientCommandLine::Mode::Online);
    EXPECT_EQ(online.server, "http://127.0.0.1:9");
    EXPECT_EQ(online.dataFolder, fs::path("/d"));
    // A release build refuses plain HTTP, as its server choice does.
    EXPECT_EQ(Zidavo::Client::RefusedServerUrl("https://games.example", true), "");
    // An empty string means the URL is accepted, and the second argument says whether this is a
    // release build. The same loopback address is refused with true and taken with false, so the
    // scheme matters to release builds alone.
    EXPECT_EQ(Zidavo::Client::RefusedServerUrl("http://127.0.0.1:9", true),
              "--server: a release build talks to its server over https only");
    EXPECT_EQ(Zidavo::Client::RefusedServerUrl("http://127.0.0.1:9", false), "");
    // Forms that must stay accepted: a bracketed IPv6 address with and without a port, the highest
    // port with a path behind it, a query directly after the host, and a host name with a dash and
    // an underscore.
    for (const char* good : {"http://[::1]:8080", "http://[::1]", "http://127.0.0.1:65535/base/", "https://games.example?x=1",
                             "http://dev-host_1.local:9"})
        EXPECT_EQ(Zidavo::Client::RefusedServerUrl(good, false), "") << good;
    // The realtime service of this run: a host, with or without its final "/"; never in a release build.
    EXPECT_EQ(parse({"online", "--server", "http://h", "--realtime", "ws://127.0.0.1:6001/"}).realtime, "ws://127.0.0.1:6001/");
    // The secure scheme and an explicit port are kept as given, like the final slash in the case
    // above. Nothing normalises the text before it is stored.
    EXPECT_EQ(parse({"online", "--server", "http://h", "--realtime", "wss://ws.example:443"}).realtime, "wss://ws.example:443");
    EXPECT_TRUE(parse({"online", "--server", "http://h"}).realtime.empty()) << "the build's";
    EXPECT_EQ(Zidavo::Client::RefusedRealtimeUrl("wss://ws.example", true),
              "--realtime: a release build uses the realtime service of its server configuration");

    // Help wins wherever it stands: alone, after a mode word, or after an option with its value.
    for (const auto& help : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"play", "-h"}, {"--frames", "3", "--help"}})
        EXPECT_EQ(parse(help).mode, ClientCommandLine::Mode::Help) << help.back();
}

// A developer run's experiment variables: online only, repeatable (the last
// value of a name wins, a value may hold "="), and refused by a release build
// with the reason, whatever the assignment.
TEST(CommandLine, TheTutorialTakesItsBoardAndSeed) {
    const auto parse = [](const std::vector<std::string>& args) {
        const auto parsed = ParseCommandLine(Words(args));
        EXPECT_TRUE(std::holds_alternative<ClientCommandLine>(parsed)) << std::get<CommandLineError>(parsed).message;
        return std::get<ClientCommandLine>(parsed);
    };
    // The tutorial has a mode of its own but fills the same play settings as a local game, so its
    // board and seed are read from there.
    const ClientCommandLine plain = parse({"tutorial"});
    EXPECT_EQ(plain.mode, ClientCommandLine::Mode::Tutorial);
    EXPECT_TRUE(plain.play.LegacyBoard) << "the legacy board unless told otherwise";
    EXPECT_FALSE(plain.play.Seed);
    // The value "new" clears LegacyBoard. Another word such as "old" is an error and does not fall
    // back to the default board, as the check below shows.
    const ClientCommandLine told = parse({"tutorial", "--board", "new", "--seed", "7"});
    EXPECT_FALSE(told.play.LegacyBoard);
    EXPECT_EQ(told.play.Seed, 7u);
    EXPECT_TRUE(std::holds_alternative<CommandLineError>(ParseCommandLine(Words({"tutorial", "--board", "old"}))));
    // The seat names belong to the play mode, so the tutorial refuses them even when both are
    // given.
    EXPECT_TRUE(std::holds_alternative<CommandLineError>(ParseCommandLine(Words({"tutorial", "--names", "a", "b"}))));
}

TEST(CommandLine, ExperimentVariablesAreForDeveloperOnlineRunsOnly) {
    // Each assignment is split at its first equals sign: "Board=a=b" becomes the name Board with
    // the value "a=b", and "Empty=" the name Empty with an empty value. IsPvPWageringEnabled is
    // given twice, and "false" replaces "true".
    const auto parsed = ParseCommandLine(Words({"online", "--server", "http://h", "--experiment", "IsPvPWageringEnabled=true",
                                                "--experiment", "Board=a=b", "--experiment", "IsPvPWageringEnabled=false",
                                                "--experiment", "Empty="}));
    ASSERT_TRUE(std::holds_alternative<ClientCommandLine>(parsed)) << std::get<CommandLineError>(parsed).message;
    // The whole map is compared, so an extra or leftover name would fail the test as surely as a
    // wrong value.
    const std::map<std::string, std::string> expected{{"IsPvPWageringEnabled", "false"}, {"Board", "a=b"}, {"Empty", ""}};
    EXPECT_EQ(std::get<ClientCommandLine>(parsed).experiments, expected);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The name may not be empty but the value may: "=true" is refused, while "Empty=" was taken
    // above. A missing value is reported as an empty one, with not "" at the end, where --frames
    // would leave that part out.
    const std::vector<Case> cases = {
        {{"online", "--server", "http://h", "--experiment"}, "--experiment needs NAME=VALUE (e.g. IsPvPWageringEnabled=true), not \"\""},
        {{"online", "--server", "http://h", "--experiment", "IsPvPWageringEnabled"},
         "--experiment needs NAME=VALUE (e.g. IsPvPWageringEnabled=true), not \"IsPvPWageringEnabled\""},
        {{"online", "--server", "http://h", "--experiment", "=true"},
         "--experiment needs NAME=VALUE (e.g. IsPvPWageringEnabled=true), not \"=true\""},
        {{"--experiment", "A=1"}, "unknown argument \"--experiment\""},
        {{"play", "--experiment", "A=1"}, "unknown argument \"--experiment\""},
    };
    for (const auto& c : cases) {
        const auto refused = ParseCommandLine(Words(c.args));
        const auto* error = std::get_if<CommandLineError>(&refused);
        ASSERT_NE(error, nullptr) << c.args.back();
        EXPECT_EQ(error->message, c.message);
    }
    const std::string release = "--experiment is for developer builds only; a release build takes its experiments from the service";
    EXPECT_EQ(Zidavo::Client::RefusedExperiment("IsPvPWageringEnabled=true", true), release);
    // "nonsense" has no equals sign, yet the answer is still the one about release builds. The
    // kind of build must therefore be checked before the assignment is looked at.
    EXPECT_EQ(Zidavo::Client::RefusedExperiment("nonsense", true), release);
    EXPECT_EQ(Zidavo::Client::RefusedExperiment("IsPvPWageringEnabled=true", false), "");
}

TEST(CommandLine, TheExecutableExitsTwoWithTheMessageAndZeroForHelp) {
    // This runs the built program, so it covers what the parser tests cannot: the "dice-client: "
    // prefix, the single line break at the end and the exit status. The exact comparison also
    // fails if a log line or a usage text is printed beside the message.
    const auto bad = RunClient("--frames 99999999999999999999");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output, "dice-client: --frames needs a whole number from 0 to 2147483647, not \"99999999999999999999\"\n")
        << "one line";
    // An address that cannot be read is refused at the start, not tried.
    const auto unreadable = RunClient("online --server 'http://[::1'");
    EXPECT_EQ(unreadable.status, 2);
    // Searching backwards from position 0 can match at position 0 alone, so rfind(text, 0) == 0
    // means "starts with". The checks on output below use the same form where what follows may
    // vary.
    EXPECT_EQ(unreadable.output.rfind("dice-client: --server needs an http:// or https:// URL with a host, not \"http://[::1\"\n", 0), 0u)
        << unreadable.output;
    const auto names = RunClient("play --names Ann");
    EXPECT_EQ(names.status, 2);
    EXPECT_NE(names.output.find("dice-client: --names needs two names"), std::string::npos) << names.output;

    // A help run must exit 0 and open with the usage line, with and without a mode word. Scripts
    // that look at the status can so tell a question for help from a mistake, which exits 2.
    for (const char* help : {"--help", "-h", "play --help"}) {
        const auto run = RunClient(std::string(help) + " 2>/dev/null");
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_EQ(run.output.rfind("usage: dice-client [--frames N] [--data DIR]\n", 0), 0u) << help << run.output;
        // What is kept and what is for this run only, and where the log goes.
        for (const char* said : {"the account, games and turns are kept in the data", "only --server is for this run",
                                 "--log-level L", "--log-file F", "dice-client.log in the data folder"})
            EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
    }
}

// One rule for every address a run is given: the game server's and the
// realtime service's hosts and ports, and the developer server's port. A
// refusal comes at the start, with the address named and status 2; the same
// host and port are taken or refused alike by both URLs.
TEST(CommandLine, TheServerRealtimeAndDevServerAddressesFollowOneRule) {
    struct Address {
        const char* HostAndPort;
        bool Taken;
    };
    for (const Address a : {Address{"127.0.0.1:1", true}, Address{"127.0.0.1:65535", true}, Address{"[::1]:8080", true},
                            Address{"[::1]", true}, Address{"dev-host_1.local", true}, Address{"[::1", false},
                            Address{"[::1]x", false}, Address{"[]", false}, Address{"h:0", false},
                            Address{"h:65536", false}, Address{"h:99999", false}, Address{"h:", false},
                            Address{"h:+80", false}, Address{"h:8o", false}, Address{":80", false},
                            Address{"user@h", false}, Address{"a b", false}}) {
        SCOPED_TRACE(a.HostAndPort);
        const std::string server = std::string("http://") + a.HostAndPort;
        const std::string realtime = std::string("ws://") + a.HostAndPort;
        const auto withServer = ParseCommandLine(Words({"online", "--server", server}));
        // The server here is one known to be good, so a refusal can come from the realtime address
        // alone.
        const auto withRealtime = ParseCommandLine(Words({"online", "--server", "http://h", "--realtime", realtime}));
        EXPECT_EQ(std::holds_alternative<ClientCommandLine>(withServer), a.Taken);
        EXPECT_EQ(std::holds_alternative<ClientCommandLine>(withRealtime), a.Taken);
        // The check that an error is held comes before std::get, which would throw on a parsed
        // command line. The server's wording is pinned in the first refusal table, so the realtime
        // wording is the one compared here.
        if (!a.Taken) {
            ASSERT_TRUE(std::holds_alternative<CommandLineError>(withRealtime));
            EXPECT_EQ(std::get<CommandLineError>(withRealtime).message,
                      "--realtime needs a ws:// or wss:// URL of a host (and port), not \"" + realtime + "\"");
        }
    }

    const auto unreadable = RunClient("online --server http://127.0.0.1:9 --realtime 'ws://[::1'");
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.output,
              "dice-client: --realtime needs a ws:// or wss:// URL of a host (and port), not \"ws://[::1\"\n");

    // The developer server: a port from 1 to 65535; none given, a free one.
    for (const char* port : {"0", "65536", "-1", "80x", ""}) {
        SCOPED_TRACE(port);
        // The single quotes keep the empty port as an argument of its own; without them the shell
        // would drop it and --port would have no value at all. popen reads standard output only,
        // so 2>&1 brings the error text into the same pipe.
        const std::string command = "'" + Dice::Testing::DevServerExecutable().string() + "' --port '" + port +
                                    "' </dev/null 2>&1";
        std::string output;
        // Stays -1, which cannot pass for the expected 2, when the pipe does not open or the run
        // does not end by exiting.
        int status = -1;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[512];
            while (const std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
            // The pipe is read to its end first, then pclose waits for the run and returns its
            // wait status. That is not the exit code itself: WIFEXITED and WEXITSTATUS take it
            // apart.
            const int raw = pclose(pipe);
            if (WIFEXITED(raw)) status = WEXITSTATUS(raw);
        }
        EXPECT_EQ(status, 2);
        EXPECT_EQ(output, "dice-dev-server: --port takes a port from 1 to 65535, not \"" + std::string(port) + "\"\n");
    }
}

// --- Folders -------------------------------------------------------------------------

unsigned Me() { return static_cast<unsigned>(::geteuid()); }

// Reads the permission bits of the path itself: lstat does not follow a link, so a link put in a
// folder's place would not pass for its target. The mask drops the file type and the special bits.
// If the call fails, the zeroed struct gives 0, which does not match the expected 0700.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Stands in for the process environment, so a test can choose its variables without changing those
// of the test program. An absent name gives nullptr and a name set to nothing gives "", a
// difference the TMPDIR cases depend on. The returned pointers point into the map the lookup
// holds, so they are good only while that lookup lives.
Zidavo::Client::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second.c_str();
    };
}

TEST(ClientFolders, AnUnusableTmpdirFallsBackWithAWarning) {
    ScratchFolder scratch;
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the cases use its path.
    std::ofstream(scratch.Path() / "a-file") << "x";
    const std::string missing = (scratch.Path() / "missing").string();
    const std::string file = (scratch.Path() / "a-file").string();
    struct Case {
        std::map<std::string, std::string> environment;
        fs::path folder;
        std::string warning;  // empty: none
    };
    // An unset TMPDIR gives /tmp silently, since that is the normal state. One that is set but
    // unusable also gives /tmp, with a warning that tells the three reasons apart: empty, missing,
    // or not a folder.
    const std::vector<Case> cases = {
        {{}, "/tmp", ""},
        {{{"TMPDIR", scratch.Path().string()}}, scratch.Path(), ""},
        {{{"TMPDIR", ""}}, "/tmp", "TMPDIR is set but empty; using /tmp for temporary files"},
        {{{"TMPDIR", missing}}, "/tmp", "TMPDIR \"" + missing + "\" does not exist; using /tmp for temporary files"},
        {{{"TMPDIR", file}}, "/tmp", "TMPDIR \"" + file + "\" is not a folder; using /tmp for temporary files"},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, because the function adds its warnings to the one it is
        // given. Comparing the whole list also catches a second, unexpected warning.
        std::vector<std::string> warnings;
        EXPECT_EQ(Zidavo::Client::SystemTemporaryFolder(Environment(c.environment), warnings), c.folder);
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

// Everything a client keeps is in its data folder, the cache too: two
// clients with two data folders share nothing, whatever the platform's cache
// folder says. The folders are the user's alone.
TEST(ClientFolders, TheCacheIsInTheDataFolderAndBothAreOwnerOnly) {
    ScratchFolder scratch;
    // The user's id is part of the name, so two users who share one temporary folder get different
    // folders. For user 1000 it would be dice-client-1000.
    const fs::path root = scratch.Path() / ("dice-client-" + std::to_string(Me()));
    // No home: the data folder goes under a per-user name in the temporary folder.
    const auto folders = Zidavo::Client::ChooseClientFolders({}, Environment({{"TMPDIR", scratch.Path().string()}}), Me());
    // Calling front() on the list is fine in this message: it is evaluated only when the check
    // fails, and then the list has an entry.
    EXPECT_TRUE(folders.warnings.empty()) << folders.warnings.front();
    EXPECT_TRUE(folders.refusal.empty()) << folders.refusal;
    EXPECT_EQ(folders.data, root / "data");
    EXPECT_EQ(folders.cache, root / "data" / "cache");
    // Each level is checked separately, because a folder that is private inside does not make its
    // parent so.
    EXPECT_EQ(Mode(root), 0700u);
    EXPECT_EQ(Mode(root / "data"), 0700u);
    EXPECT_EQ(Mode(root / "data" / "cache"), 0700u);
    EXPECT_FALSE(folders.temporaryCache);

    // Two given data folders (one left open to others, narrowed): two caches,
    // and nothing in the platform's cache folder.
    const fs::path xdg = scratch.Path() / "xdg";
    fs::create_directories(scratch.Path() / "first");
    // The folder exists beforehand with mode 0777. The client has to tighten a folder it did not
    // create, and the check below expects 0700.
    fs::permissions(scratch.Path() / "first", fs::perms::all);
    // Both places where a platform cache could land are inside the scratch folder: the one
    // XDG_CACHE_HOME names, and .cache under HOME. Neither may exist afterwards, so a cache
    // created there by either rule is noticed.
    const auto environment =
        Environment({{"XDG_CACHE_HOME", xdg.string()}, {"HOME", (scratch.Path() / "home").string()}});
    const auto first = Zidavo::Client::ChooseClientFolders(scratch.Path() / "first", environment, Me());
    // Unlike the first, this folder does not exist yet, so the client has to create it along with
    // its cache.
    const auto second = Zidavo::Client::ChooseClientFolders(scratch.Path() / "second", environment, Me());
    EXPECT_EQ(first.data, scratch.Path() / "first");
    EXPECT_EQ(first.cache, scratch.Path() / "first" / "cache");
    EXPECT_EQ(second.cache, scratch.Path() / "second" / "cache");
    EXPECT_EQ(Mode(scratch.Path() / "first"), 0700u);
    EXPECT_EQ(Mode(scratch.Path() / "second" / "cache"), 0700u);
    EXPECT_FALSE(fs::exists(xdg));
    EXPECT_FALSE(fs::exists(scratch.Path() / "home" / ".cache"));

    // Without a given folder: the per-user default, with its cache inside.
    const auto home = Zidavo::Client::ChooseClientFolders({}, Environment({{"HOME", (scratch.Path() / "home").string()}}), Me());
    // With HOME set, the temporary folder is not used for data; the folder is
    // .local/share/dice-client under the home.
    EXPECT_EQ(home.data, scratch.Path() / "home" / ".local" / "share" / "dice-client");
    EXPECT_EQ(home.cache, home.data / "cache");
}

TEST(ClientFolders, APlantedPerUserFolderIsNotUsed) {
    ScratchFolder scratch;
    // Has to be the same name the client works out for itself. With another name the planted entry
    // would never be met, and the cases would prove nothing.
    const fs::path root = scratch.Path() / ("dice-client-" + std::to_string(Me()));
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        std::string name;
        std::function<void()> plant;
        std::string problem;
    };
    // Two ways an entry can already hold the expected name: a link leading elsewhere, and a real
    // folder with another owner. A refusal names the reason, and the client does not carry on with
    // another folder of its own choosing.
    const std::vector<Case> cases = {
        {"a link", [&] { fs::create_directory_symlink(elsewhere, root); }, root.string() + " is not a folder"},
        {"another user's folder",
         [&] {
             // Giving a folder to another user id takes privilege on Linux, so this case needs the
             // tests to run with it. A group of -1 leaves the group as it is.
             fs::create_directory(root);
             ASSERT_EQ(::chown(root.c_str(), Me() + 1, static_cast<gid_t>(-1)), 0);
         },
         root.string() + " belongs to another user"},
    };
    for (const auto& c : cases) {
        // Clears what the case before left. remove_all deletes a link itself and not what it
        // points to, so elsewhere stays in place for the check below.
        fs::remove_all(root);
        c.plant();
        const auto folders = Zidavo::Client::ChooseClientFolders({}, Environment({{"TMPDIR", scratch.Path().string()}}), Me());
        EXPECT_EQ(folders.refusal, "cannot use the data folder (" + c.problem + "); choose another with --data DIR")
            << c.name;
        // The refusal has to come before anything is written: a client that followed the link
        // first would leave its folders here.
        EXPECT_TRUE(fs::is_empty(elsewhere)) << c.name;
    }
    fs::remove(root);
}

// A cache folder that cannot be used: a private one in the temporary folder
// for this run, removed when the run ends (never one left behind per start).
TEST(ClientFolders, AnUnusableCacheFolderIsReplacedForThisRunOnly) {
    ScratchFolder scratch;
    const fs::path data = scratch.Path() / "data";
    fs::create_directories(data);
    // A plain file under the cache's name means the folder cannot be created there, while the data
    // folder around it stays usable. That is why the outcome is two warnings and no refusal.
    std::ofstream(data / "cache") << "a file where the cache would be";
    // Declared outside the block because the path is still needed after the folders object is
    // gone.
    fs::path made;
    {
        // The block stands for one run of the client: the private cache lives as long as this
        // object and is removed when it is destroyed. Code that keeps the cache path must
        // therefore keep the object too.
        const auto folders =
            Zidavo::Client::ChooseClientFolders(data, Environment({{"TMPDIR", scratch.Path().string()}}), Me());
        EXPECT_TRUE(folders.refusal.empty()) << folders.refusal;
        // An ASSERT, since the lines below index the list. The order counts as well: first why the
        // usual cache cannot be used, then what is used in its place.
        ASSERT_EQ(folders.warnings.size(), 2u);
        EXPECT_EQ(folders.warnings[0], (data / "cache").string() + " is not a folder");
        made = folders.cache;
        EXPECT_EQ(made.parent_path(), scratch.Path());
        // The name starts with the user's id and "-cache-"; what follows is left open here, and
        // the whole path is taken from the second warning's text instead.
        EXPECT_EQ(made.filename().string().rfind("dice-client-" + std::to_string(Me()) + "-cache-", 0), 0u);
        EXPECT_EQ(Mode(made), 0700u);
        EXPECT_EQ(folders.warnings[1], "using the private cache folder " + made.string() + " for this run");
        // Leaves a file behind on purpose, so the removal has to cope with a folder that is not
        // empty.
        std::ofstream(made / "leftover") << "x";
    }
    EXPECT_FALSE(fs::exists(made)) << "removed with the run";
}

// A data folder the client cannot keep anything in stops the start: what it
// made (a new guest account) would be lost at quit.
TEST(ClientFolders, AnUnusableDataFolderIsRefusedWithItsReason) {
    ScratchFolder scratch;
    std::ofstream(scratch.Path() / "a-file") << "x";
    const auto environment = Environment({{"TMPDIR", scratch.Path().string()}});
    // Returns just the refusal text, which is empty when the folder can be used. The folders
    // object itself is gone by the time the lambda returns.
    const auto refusal = [&](const fs::path& data) { return Zidavo::Client::ChooseClientFolders(data, environment, Me()).refusal; };
    const std::string choose = "; choose another with --data DIR";
    EXPECT_EQ(refusal(scratch.Path() / "a-file"),
              "cannot use the data folder (" + (scratch.Path() / "a-file").string() + " is not a folder)" + choose);
    // No folder can be created under /proc/self, whatever the user's rights, so this fails for
    // root too. The system's own error text comes after the colon, and so only the beginning is
    // compared.
    EXPECT_EQ(refusal("/proc/self/no-such-folder").rfind("cannot use the data folder (cannot create /proc/self/no-such-folder: ", 0),
              0u);
    {
        // A folder on a read-only disk (or one the user may not write in).
        auto files = Dice::Testing::RecordingFileLayer::Install();
        // The failure is made in the file layer and not with permission bits, which would not stop
        // a test run as root. EROFS is the system's error for a read-only disk, and its text must
        // reach the message. The block keeps this failure away from the cases after it, which need
        // files that can really be written.
        files->SetFailure("create", EROFS);
        EXPECT_EQ(refusal(scratch.Path() / "read-only"), "cannot use the data folder (cannot write in " +
                                                             (scratch.Path() / "read-only").string() + ": " +
                                                             std::strerror(EROFS) + ")" + choose);
    }
    // No --data, and a home with nowhere to write.
    const auto homeless = Zidavo::Client::ChooseClientFolders(
        {}, Environment({{"TMPDIR", scratch.Path().string()}, {"HOME", "/proc/self/no-home"}}), Me());
    // A home that is set but cannot be used is refused, even though the TMPDIR given here would
    // do. The temporary folder takes the data only when no home is named at all, as in the earlier
    // test.
    EXPECT_EQ(homeless.refusal.rfind("cannot use the data folder (cannot create /proc/self/no-home/.local/share: ", 0), 0u)
        << homeless.refusal;
    EXPECT_TRUE(refusal(scratch.Path() / "fine").empty());
    // The writing check works by creating a file of this name in the data folder, so it has to
    // remove the file again when it succeeds.
    EXPECT_FALSE(fs::exists(scratch.Path() / "fine" / ".dice-client-write-check")) << "the check leaves nothing";
}

TEST(ClientFolders, TheExecutableRunsWithAnyTmpdirAndNamesABadDataFolder) {
    ScratchFolder scratch;
    std::ofstream(scratch.Path() / "a-file") << "x";
    // HOME is put in the scratch folder and the XDG variables are emptied, so these runs do not
    // depend on the settings of whoever starts the tests, nor touch that user's folders.
    const std::string home = "HOME=" + scratch.Quoted("home") + " XDG_CACHE_HOME= XDG_DATA_HOME=";
    struct Case {
        std::string prefix;
        std::string message;
    };
    const std::vector<Case> tmpdirs = {
        {"TMPDIR=" + scratch.Quoted("missing"), "does not exist; using /tmp for temporary files"},
        {"TMPDIR=" + scratch.Quoted("a-file"), "is not a folder; using /tmp for temporary files"},
        {"TMPDIR=", "TMPDIR is set but empty; using /tmp for temporary files"},
    };
    for (const auto& c : tmpdirs) {
        // The data folder is given and usable, so a bad TMPDIR costs a warning and not the run:
        // status 0, with the warning in the captured output.
        const auto run = RunClient("--frames 2 --data " + scratch.Quoted("data"), "env " + home + " " + c.prefix);
        EXPECT_EQ(run.status, 0) << c.prefix << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The log is read from the data folder to show that the run went its full two frames. The
        // same closing line must be absent from the output, so the warning above reaches the
        // terminal but the log does not.
        const std::string log = Dice::Testing::ReadClientLog(scratch.Path() / "data");
        EXPECT_NE(log.find("dice-client: stopped after 2 frames"), std::string::npos) << log;
        EXPECT_EQ(run.output.find("stopped after"), std::string::npos) << "the log stays off the terminal:\n" << run.output;
    }
    // A data folder that cannot be used stops the start with one line and a
    // failure status; so does a home with nowhere to write.
    const std::string file = (scratch.Path() / "a-file").string();
    // In this table the first member holds arguments for the client, where in the one above it
    // held an environment setting. The last row gives none, so the folder is worked out from the
    // unusable HOME set below.
    const std::vector<Case> unusable = {
        {"--data '" + file + "'", "dice-client: cannot use the data folder (" + file + " is not a folder)"},
        {"--data /proc/self/no-such-folder", "dice-client: cannot use the data folder (cannot create /proc/self/no-such-folder: "},
        {"", "dice-client: cannot use the data folder (cannot create /proc/self/no-home/.local/share: "},
    };
    for (const auto& c : unusable) {
        // TMPDIR is a good folder here, which keeps its own warning out of the output. The check
        // for exactly one line break would fail with it.
        const auto run = RunClient("--frames 1 " + c.prefix,
                                   "env HOME=/proc/self/no-home XDG_DATA_HOME= TMPDIR=" + scratch.Quoted());
        EXPECT_EQ(run.status, Zidavo::Client::UnusableDataFolderStatus) << run.output;
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
        EXPECT_NE(run.output.find("; choose another with --data DIR\n"), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line:\n" << run.output;
    }
}

// The developers' switch: the screen manager lays a phone's screen out as a
// tablet held sideways, from its first measure on; without it the phone is
// laid out upright.
TEST(CommandLine, LandscapeLaysAPhoneOutAsATabletHeldSideways) {
    ScratchFolder scratch;
    const std::string home = "env HOME=" + scratch.Quoted("home");
    // Both forms run in data folders of their own, so each log holds the lines of one run and
    // neither can satisfy the other's check.
    for (const bool forced : {false, true}) {
        const std::string folder = forced ? "forced" : "upright";
        const auto run = RunClient(std::string("--frames 120 ") + (forced ? "--landscape " : "") + "--data " +
                                       scratch.Quoted(folder),
                                   home);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string log = Dice::Testing::ReadClientLog(scratch.Path() / folder);
        // The reported size stays 720 by 1280 in both runs; forcing landscape changes the
        // orientation and the large-screen answer, not the measurements. The diagonal is about
        // 1469 pixels, so 4.6 inches means some 320 dots per inch. IsLargePhysicalScreen stays
        // False, as it speaks of the device and not of the layout.
        const std::string measure = std::string("ScreenManager: Screen metrics: [ScreenLayoutChangedEvent: IsLandscape=") +
                                    (forced ? "True" : "False") +
                                    ", Width=720, Height=1280, DiagonalInches=4.6] IsLargeScreen = " +
                                    (forced ? "True" : "False") + " IsLargePhysicalScreen = False";
        EXPECT_NE(log.find(measure), std::string::npos) << log;
    }
}

// The terminal gets no log lines: the log goes to the data folder's file, or
// the file asked for, at the level asked for; a log file that cannot be
// written is refused by name.
TEST(CommandLine, TheLogGoesToItsFileAtItsLevel) {
    ScratchFolder scratch;
    const std::string home = "env HOME=" + scratch.Quoted("home");
    const auto plain = RunClient("--frames 120 --data " + scratch.Quoted("data"), home);
    EXPECT_EQ(plain.status, 0) << plain.output;
    // Warnings are included in this: the log below must hold at least one, and none of it may show
    // up here.
    EXPECT_EQ(plain.output, "") << "nothing but the screens, and a headless run has none";
    const std::string log = Dice::Testing::ReadClientLog(scratch.Path() / "data");
    EXPECT_NE(log.find("dice-client: running 120 frames"), std::string::npos) << log;
    EXPECT_NE(log.find(" [warning] "), std::string::npos) << "warnings go to the file too:\n" << log;
    // The log may be read and written by its owner and by nobody else, mode 0600. The mask leaves
    // out the special bits before comparing.
    EXPECT_EQ(fs::status(scratch.Path() / "data" / "dice-client.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Two options together: the level decides what is written and the file option where. The data
    // folder is a new one, so a log found in it could not be left over from the first run.
    const auto elsewhere = RunClient("--frames 120 --log-level warn --log-file " + scratch.Quoted("else.log") +
                                         " --data " + scratch.Quoted("data2"),
                                     home);
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.output;
    std::ifstream file(scratch.Path() / "else.log");
    const std::string warnings((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(warnings.find(" [warning] "), std::string::npos) << warnings;
    // The line about running 120 frames was in the first log and is missing at the warn level,
    // while the warnings are still there. This shows the level filters the file and does not
    // simply silence it.
    EXPECT_EQ(warnings.find("running 120 frames"), std::string::npos) << "below the level asked for:\n" << warnings;
    // The chosen file replaces the one in the data folder; the log is not written to both.
    EXPECT_FALSE(fs::exists(scratch.Path() / "data2" / "dice-client.log"));

    // The folder for the log is not created on demand. The run is refused with status 2, like a
    // bad argument, and the message names the path, with the reason after the colon.
    const auto refused = RunClient("--frames 1 --log-file " + scratch.Quoted("no-such-folder/x.log"), home);
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_EQ(refused.output.rfind("dice-client: cannot write the log file " + (scratch.Path() / "no-such-folder/x.log").string() + ": ", 0), 0u)
        << refused.output;
}

}  // namespace
