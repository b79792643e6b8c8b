/*
 * Turns the arguments into one settings record or one refusal, in a single pass from left to right
 * that ends at the first bad argument. ParseCommandLine runs a Parser, whose mode is set by the
 * first word and then decides which later options are known. Values go through small readers that
 * return nothing for bad text, and URLs and experiments through the Refused functions, where an
 * empty string means accepted. Nothing is printed here and no exit is taken. The usage text is
 * written separately and must be kept in step with the parser by hand.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/startup/BuildPolicy.h"
#include "core/text/NetworkAddress.h"

namespace Zidavo::Client {

namespace {

using Result = std::variant<ClientCommandLine, CommandLineError>;

// A whole number from 0 to `maximum`, written plainly: no sign, no spaces, no
// trailing text; anything else, or a number beyond `maximum`, is refused.
template <class T>
std::optional<T> WholeNumber(std::string_view text, T maximum) {
    // The empty test must come first, since front() on an empty view is undefined. Leading zeros
    // pass: "007" reads as 7.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is not a digit, so "12x" would give 12
    // without the check on end. More digits than 64 bits can hold set error instead, as with
    // "99999999999999999999".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Compared in 64 bits before narrowing, so the cast below cannot lose digits. A maximum must
    // not be negative, or it would turn into a huge limit here.
    if (value > static_cast<std::uint64_t>(maximum)) return std::nullopt;
    return static_cast<T>(value);
}

// `given` is null when the option was the last argument; the message then ends after the range.
// Otherwise the refused text is quoted, as in: --frames needs a whole number from 0 to 2147483647,
// not "abc".
std::string NeedsNumber(std::string_view option, std::uint64_t maximum, const std::string_view* given) {
    std::string message = std::string(option) + " needs a whole number from 0 to " + std::to_string(maximum);
    if (given) message += ", not \"" + std::string(*given) + "\"";
    return message;
}

// "trace" ... "fatal", as the start-up's "log" command names them.
std::optional<Duvevoze::Common::LogLevel> LevelNamed(std::string_view name) {
    using Duvevoze::Common::LogLevel;
    for (const auto level : {LogLevel::Trace, LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error, LogLevel::Fatal}) {
        std::string lower(Duvevoze::Common::ToString(level));
        // Lowers the first letter only, by its distance from 'A': 'I' becomes 'i', so "Info" is
        // matched by "info". It relies on each level's name being non-empty and starting with a
        // capital. The typed name itself is not changed, so "INFO" finds no level.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        if (name == lower) return level;
    }
    return std::nullopt;
}

// A leading dash marks an option, so a seat cannot be given a name such as "-Ann".
bool IsName(std::string_view arg) { return !arg.empty() && arg.front() != '-'; }

// "WIDTHxHEIGHT", each side a whole number from 1 to MaximumScreenSide.
std::optional<std::pair<int, int>> ScreenSize(std::string_view text) {
    // Splits at the first lower-case x: "720x1280" gives "720" and "1280". A second x lands in the
    // height, where WholeNumber refuses it, and so does a missing side, which arrives there as
    // empty text.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = WholeNumber<int>(text.substr(0, x), MaximumScreenSide);
    const auto height = WholeNumber<int>(text.substr(x + 1), MaximumScreenSide);
    // WholeNumber accepts 0, so the lower limit of 1 is kept here.
    if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
    return std::pair{*width, *height};
}

// Holds a reference to the caller's arguments, not a copy: the vector, and the text its views
// point at, must outlive the parser.
class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& args) : _args(args) {}

    Result Parse() {
        ClientCommandLine line;
        // Index of the first argument not yet read. The mode word counts only in first place: in
        // "--data d play" the mode stays Run and "play" is refused as unknown.
        std::size_t i = 0;
        if (!_args.empty() && _args[0] == "play") {
            line.mode = ClientCommandLine::Mode::Play;
            i = 1;
        } else if (!_args.empty() && _args[0] == "tutorial") {
            line.mode = ClientCommandLine::Mode::Tutorial;
            // Set before the options are read, so that a later "--board new" can still override
            // it.
            line.play.LegacyBoard = true;
            i = 1;
        } else if (!_args.empty() && _args[0] == "online") {
            line.mode = ClientCommandLine::Mode::Online;
            i = 1;
        }
        for (; i < _args.size(); ++i) {
            // Each branch that takes a value moves i onto that value, and the loop's own step then
            // goes to the next option. A repeated option simply overwrites what the earlier one
            // stored.
            const std::string_view arg = _args[i];
            if (arg == "--help" || arg == "-h") {
                line.mode = ClientCommandLine::Mode::Help;
                // Returns at once, so arguments after --help are not looked at and "online --help"
                // needs no server. A bad argument before it has already been refused.
                return line;
            }
            if (arg == "--data") {
                // The next argument is taken as the folder even when it begins with a dash:
                // "--data --landscape" names a folder called "--landscape".
                if (i + 1 >= _args.size() || _args[i + 1].empty()) return Error("--data needs a folder");
                line.dataFolder = std::filesystem::path(std::string(_args[++i]));
            } else if (arg == "--screen") {
                // Null means the option was the last argument, which the message below tells apart
                // from a value that is present but wrong.
                const std::string_view* given = i + 1 < _args.size() ? &_args[++i] : nullptr;
                const auto size = given ? ScreenSize(*given) : std::nullopt;
                if (!size)
                    return Error("--screen needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(MaximumScreenSide) +
                                 (given ? ", not \"" + std::string(*given) + "\"" : std::string()));
                line.screenWidth = size->first;
                line.screenHeight = size->second;
            } else if (arg == "--landscape") {
                line.forceLandscape = true;
            } else if (arg == "--advertising-id") {
                // A missing value becomes an empty view, which the word test below refuses along
                // with an empty argument.
                const std::string_view id = i + 1 < _args.size() ? _args[++i] : std::string_view();
                // "none" is the device's own answer for no id: an id is one word of letters, digits and dashes.
                const bool word = !id.empty() && id != "none" && std::all_of(id.begin(), id.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
                });
                if (!word) return Error("--advertising-id needs the device's advertising id (letters, digits and dashes)");
                line.advertisingId = std::string(id);
            } else if (arg == "--limit-ad-tracking") {
                line.limitAdTracking = true;
            } else if (arg == "--amazon-device") {
                line.amazonDevice = true;
            } else if (arg == "--earlier-app") {
                if (i + 1 >= _args.size() || _args[i + 1].empty())
                    return Error("--earlier-app needs the folder of the earlier app's storage");
                line.earlierAppFolder = std::filesystem::path(std::string(_args[++i]));
            } else if (arg == "--launched-by-notification") {
                const std::string data = i + 1 < _args.size() ? std::string(_args[++i]) : std::string();
                // With exceptions switched off, malformed text gives a discarded value rather than
                // a throw, and is_object() is false for it. Valid JSON of another kind, such as
                // [1] or 5, is refused by the same test.
                if (!nlohmann::json::parse(data, nullptr, false).is_object())
                    return Error("--launched-by-notification needs the notification's data, a JSON object such as "
                                 "{\"origin\":\"helpshift\"}");
                // The text is kept exactly as given; the parsed form served only as a check.
                line.launchNotification = data;
            } else if (arg == "--streaming-bundles") {
                if (BuildPolicy::FromBuildSettings().ReleaseBuild)
                    return Error("--streaming-bundles is for developer builds only; a release build reads its bundles from "
                                 "the downloaded content");
                line.bundlesFromStreamingAssets = true;
            } else if (arg == "--log-level") {
                // A missing level and an unknown one both end as nullopt and share one message.
                const auto level = i + 1 < _args.size() ? LevelNamed(_args[++i]) : std::nullopt;
                if (!level) return Error("--log-level needs one of trace, debug, info, warn, error, fatal");
                line.logLevel = *level;
            } else if (arg == "--log-file") {
                if (i + 1 >= _args.size() || _args[i + 1].empty()) return Error("--log-file needs a file");
                line.logFile = std::filesystem::path(std::string(_args[++i]));
            } else if (arg == "--http-monitor" || arg == "--http-monitor-file") {
                line.monitorHttp = true;
                // The "or" keeps the file once it has been asked for, so "--http-monitor-file
                // --http-monitor" still writes it, whatever the order.
                line.monitorHttpToFile = line.monitorHttpToFile || arg == "--http-monitor-file";
            } else if (line.mode == ClientCommandLine::Mode::Run && arg == "--frames") {
                const std::string_view* given = i + 1 < _args.size() ? &_args[++i] : nullptr;
                // 0 is a valid count and differs from leaving the option out: frames then holds 0
                // instead of nothing, and nothing means running in real time.
                const auto frames = given ? WholeNumber<std::int64_t>(*given, MaximumFrames) : std::nullopt;
                if (!frames) return Error(NeedsNumber("--frames", MaximumFrames, given));
                line.frames = *frames;
            } else if ((line.mode == ClientCommandLine::Mode::Play || line.mode == ClientCommandLine::Mode::Tutorial) && arg == "--seed") {
                // The whole 32-bit range is allowed, 0 to 4294967295; one more is refused, not
                // wrapped round to 0.
                constexpr auto maximum = std::numeric_limits<std::uint32_t>::max();
                const std::string_view* given = i + 1 < _args.size() ? &_args[++i] : nullptr;
                const auto seed = given ? WholeNumber<std::uint32_t>(*given, maximum) : std::nullopt;
                if (!seed) return Error(NeedsNumber("--seed", maximum, given));
                line.play.Seed = *seed;
            } else if (line.mode == ClientCommandLine::Mode::Play && arg == "--names") {
                // Both names must be there before either is taken. Because IsName refuses a
                // leading dash, "--names Ann --seed 4" is reported as a missing name and does not
                // seat a player called "--seed".
                if (i + 2 >= _args.size() || !IsName(_args[i + 1]) || !IsName(_args[i + 2]))
                    return Error("--names needs two names, one for each seat: --names NAME1 NAME2");
                line.play.Player1Name = std::string(_args[++i]);
                line.play.Player2Name = std::string(_args[++i]);
            } else if ((line.mode == ClientCommandLine::Mode::Play || line.mode == ClientCommandLine::Mode::Tutorial) && arg == "--board") {
                const std::string_view board = i + 1 < _args.size() ? _args[++i] : std::string_view();
                if (board != "legacy" && board != "new") return Error("--board needs legacy or new");
                // Only two words get this far, so anything that is not "legacy" is "new". In
                // tutorial mode this replaces the legacy default set above.
                line.play.LegacyBoard = board == "legacy";
            } else if (line.mode == ClientCommandLine::Mode::Online && arg == "--server") {
                if (i + 1 >= _args.size()) return Error("--server needs the game server's URL");
                const std::string url(_args[++i]);
                const bool release = BuildPolicy::FromBuildSettings().ReleaseBuild;
                // The check returns the refusal itself, and an empty string lets the URL through.
                // line.server is therefore never set to a URL that was refused.
                if (const std::string refused = RefusedServerUrl(url, release); !refused.empty()) return Error(refused);
                line.server = url;
            } else if (line.mode == ClientCommandLine::Mode::Online && arg == "--realtime") {
                if (i + 1 >= _args.size()) return Error("--realtime needs the realtime service's URL");
                const std::string url(_args[++i]);
                const bool release = BuildPolicy::FromBuildSettings().ReleaseBuild;
                if (const std::string refused = RefusedRealtimeUrl(url, release); !refused.empty()) return Error(refused);
                line.realtime = url;
            } else if (line.mode == ClientCommandLine::Mode::Online && arg == "--experiment") {
                const std::string_view assignment = i + 1 < _args.size() ? _args[++i] : std::string_view();
                const bool release = BuildPolicy::FromBuildSettings().ReleaseBuild;
                if (const std::string refused = RefusedExperiment(assignment, release); !refused.empty())
                    return Error(refused);
                // RefusedExperiment has made sure that there is an "=" with a name before it, so
                // `equals` is a real position. Splitting at the first one leaves later ones in the
                // value: "A=b=c" gives A the value "b=c".
                const std::size_t equals = assignment.find('=');
                line.experiments[std::string(assignment.substr(0, equals))] = std::string(assignment.substr(equals + 1));
            } else {
                // Options that belong to another mode end here too, because their branches test
                // the mode: "play --frames 5" is refused with unknown argument "--frames".
                return Error("unknown argument \"" + std::string(arg) + "\"");
            }
        }
        // Checked after the loop because --server may stand anywhere among the options. An empty
        // server can only mean that the option was not given.
        if (line.mode == ClientCommandLine::Mode::Online && line.server.empty())
            return Error("online needs --server URL");
        return line;
    }

private:
    // Wraps a message as the error side of the result, so a branch can refuse in one return
    // statement.
    static Result Error(std::string message) { return CommandLineError{std::move(message)}; }

    const std::vector<std::string_view>& _args;
};

}  // namespace

std::string RefusedServerUrl(const std::string& url, bool releaseBuild) {
    const bool https = url.starts_with("https://");
    const bool http = url.starts_with("http://");
    const std::string_view rest = https || http ? std::string_view(url).substr(https ? 8 : 7) : std::string_view();
    // An address the requests could not be sent to is refused here, at the
    // start, rather than met as a server that never answers.
    if ((!https && !http) || !NetworkAddress::IsHostAndPort(rest.substr(0, rest.find_first_of("/?#"))))
        return "--server needs an http:// or https:// URL with a host, not \"" + url + "\"";
    // Comes after the test of the address, so a malformed URL gets the message about its form in
    // every build.
    if (!https && releaseBuild) return "--server: a release build talks to its server over https only";
    return {};
}

std::string RefusedRealtimeUrl(const std::string& url, bool releaseBuild) {
    if (releaseBuild) return "--realtime: a release build uses the realtime service of its server configuration";
    const std::size_t scheme = url.starts_with("wss://") ? 6 : url.starts_with("ws://") ? 5 : 0;
    std::string_view host = scheme ? std::string_view(url).substr(scheme) : std::string_view();
    // Removes a single closing slash, so "host:80/" is tested as "host:80". Unlike the server's
    // URL, this one is not cut at a path: whatever else follows the host goes into the test with
    // it. The empty check guards back(), which is undefined on an empty view.
    if (!host.empty() && host.back() == '/') host.remove_suffix(1);
    if (!NetworkAddress::IsHostAndPort(host))
        return "--realtime needs a ws:// or wss:// URL of a host (and port), not \"" + url + "\"";
    return {};
}

std::string RefusedExperiment(std::string_view assignment, bool releaseBuild) {
    // A release build's variables come from the experiments service only: a switch turned on by hand
    // would open features (wagering, say) that the service holds back.
    if (releaseBuild) return "--experiment is for developer builds only; a release build takes its experiments from the service";
    const std::size_t equals = assignment.find('=');
    // Refuses "true" for having no "=" and "=true" for having no name. An empty value is allowed:
    // "A=" sets A to an empty string.
    if (equals == std::string_view::npos || equals == 0)
        return "--experiment needs NAME=VALUE (e.g. IsPvPWageringEnabled=true), not \"" + std::string(assignment) + "\"";
    return {};
}

std::variant<ClientCommandLine, CommandLineError> ParseCommandLine(const std::vector<std::string_view>& args) {
    // The parser lives only for this statement. The result holds its own strings and paths, so the
    // arguments may go away afterwards.
    return Parser(args).Parse();
}

std::string CommandLineUsage() {
    // The frame limit and the log file's name are taken from their constants, but the default
    // screen size, the top seed and the option lists are typed into the text. A change to those in
    // the header or the parser has to be made here as well.
    return "usage: dice-client [--frames N] [--data DIR]\n"
           "       dice-client play [--seed N] [--names NAME1 NAME2] [--board legacy|new] [--data DIR]\n"
           "       dice-client tutorial [--board legacy|new] [--seed N] [--data DIR]\n"
           "       dice-client online --server URL [--realtime URL] [--experiment NAME=VALUE ...] [--data DIR]\n"
           "       dice-client --help\n"
           "       (each form also takes --log-level L, --log-file F and --http-monitor[-file],\n"
           "        and the device's --screen, --advertising-id, --limit-ad-tracking, --amazon-device,\n"
           "        --earlier-app, --launched-by-notification)\n"
           "\n"
           "  --screen WxH  the screen's size in pixels, in any mode (default: a phone, 720x1280)\n"
           "  --landscape   for developers: lay the app out as on a tablet held sideways, whatever\n"
           "                the screen (the landscape layout and the large-screen rules)\n"
           "  --advertising-id ID  the device has Google Play services, which give the advertising\n"
           "                id ID a moment after the start (default: no Google Play services, no id)\n"
           "  --limit-ad-tracking  the device's setting that limits ad tracking is on\n"
           "  --amazon-device  the device has Amazon device messaging, which the app registers with\n"
           "  --earlier-app DIR  the device keeps the earlier app's storage in DIR: its account in\n"
           "                user-info.txt (and display-name.txt), its tutorial states in ftue-states.txt;\n"
           "                the first start on a new data folder takes the account over and marks the\n"
           "                lessons the earlier app had completed\n"
           "  --launched-by-notification JSON  the player starts the app by tapping a remote\n"
           "                notification with this data (a JSON object); one from the help desk\n"
           "                ({\"origin\":\"helpshift\"}) opens its FAQ list once the app is up\n"
           "  --streaming-bundles  for developers: read the asset bundles from StreamingAssets in the\n"
           "                data folder (a bundle a-b is the file StreamingAssets/a/b), as the start-up's\n"
           "                streaming-assets setting does\n"
           "  --frames N    run N frames (0 to " + std::to_string(MaximumFrames) + ") as fast as possible, then stop;\n"
           "                without it the client runs in real time until interrupted\n"
           "  --data DIR    the folder of the client's data, kept between runs: the signed-in account,\n"
           "                the games and the turns in progress, the settings and the log (default:\n"
           "                $XDG_DATA_HOME/dice-client, else ~/.local/share/dice-client)\n"
           "  --log-level L what the log keeps: trace, debug, info (the default), warn, error or fatal\n"
           "  --log-file F  where the log goes (default: " + std::string(LogFileName) + " in the data folder);\n"
           "                the terminal shows only the screens, never log lines\n"
           "  --http-monitor  log the round trip of each request to the game server (milliseconds and\n"
           "                bytes received); --http-monitor-file writes them to HttpMonitor.log in the\n"
           "                data folder too, a file started again each run\n"
           "  play          wake the client, then play a local game for two seats in the terminal\n"
           "  --seed N      deal the game's dice from seed N (0 to 4294967295), for a game that replays\n"
           "  --names A B   the two seats' names (default: Player 1, Player 2)\n"
           "  --board B     play on the legacy (classic) board or the new board (default: new)\n"
           "  tutorial      wake the client, then play the guided game against Lady Tumblewick in the\n"
           "                terminal, on the legacy board unless --board new; nothing goes to a server\n"
           "  online        sign in to the game server at URL and take commands from the terminal\n"
           "                (\"help\" lists them); the account, games and turns are kept in the data\n"
           "                folder, and only --server is for this run (it is not stored)\n"
           "  --realtime U  online, outside release builds: the realtime service of this run, a ws:// or\n"
           "                wss:// URL of a host (scripts/run online passes the developer server's); not stored\n"
           "  --experiment NAME=VALUE  (online, developer builds) give the experiment variable NAME the\n"
           "                value VALUE for this run, e.g. IsPvPWageringEnabled=true or\n"
           "                IsScratchersV2Enabled=true, over the value the server serves; repeatable\n";
}

}  // namespace Zidavo::Client
