// dice-dev-server: the loopback game server with the account, games and
// content fakes, for playing the terminal client against it. It also stands
// in for the analytics collector ("/register" and "/event"), logging one line
// per batch with its events' names (a request whose key header is not the
// first label of its host is refused 401, "Analytics request refused: ..."),
// and for the platform's remote configuration file (heartbeats on; with
// --fps-reports SECONDS a frame-rate report each period of that length; with
// --client-metrics DEVICE,EVENT the frame-rate metrics of that percentage of
// devices, reporting that percentage of their 20-second windows).
//
//   dice-dev-server [--port N] [--allow-dev-credits] [--drop-purchase-replies] [--community-coins]
//                   [--offer-update | --require-update] [--data DIR] [--fresh]
//                   [--features A,B | --features none] [--setting KEY=VALUE ...] [--picture-polls N]
//                   [--experiment NAME=VALUE ...] [--client-metrics DEVICE,EVENT] [--fps-reports SECONDS]
//                   [--head-timeout SECONDS] [--idle-timeout SECONDS] [--end-game-rewards ROLLS,DIAMONDS]
//                   [--bonus-sale-ends SECONDS]
//
// Every request the client signs is refused (-8, "Request signature missing
// or invalid.") and performed not at all when its "X-Duvevoze-Signature" is
// missing or wrong; each refusal is logged on the standard error. A body
// past 4 MB is answered 413 unread, a head past 16 KB 431; a request not
// all arrived within --head-timeout seconds of its first byte (10) is
// answered 408, and a connection on which no request begins for
// --idle-timeout seconds (120) is closed. With every connection slot taken,
// the one that has waited longest for a request makes room for a new one.
//
// Its accounts, sessions, games, inventories, purchases and tournament and
// fast-play entries are kept in the
// database of the data folder DIR (by default "dice-dev-server" in the
// user's cache folder: $XDG_CACHE_HOME or ~/.cache), so that a restart
// carries on where it stopped; --fresh deletes that database first. A
// database it cannot read (damaged, truncated, from a newer server) is
// refused, and left as it is.
//
// Serves on 127.0.0.1 (on port N, 1 to 65535, else a free one) until interrupted; prints its address first, then
// that of its realtime channel ("Realtime on ws://..."), which answers the
// channel authorisations of "pusher/authenticate" and carries the server
// events of the games and the economy to the signed-in users. Every
// new account starts with a few bonus rolls and diamond dice, and one made
// by a social-network sign-in also gets its connect reward, named in the
// sign-in's reply ("Social network connect reward: ..."); credits that
// the server did not issue as rewards are refused unless
// --allow-dev-credits is given. With --drop-purchase-replies every purchase
// is credited (once) but left unanswered, until the line "answer purchases"
// arrives on the standard input. One line per purchase request names the
// purchases credited so far, and one each clock check a client sends as it
// comes back from a pause ("Heartbeat time sync"). With --offer-update (--require-update) every
// session open also asks the client to update (required). "config/features"
// names every feature the client builds, or those of --features (none: a
// bare road); "config" answers the settings the client's features read,
// each --setting replacing or adding one. "experiments/variables" serves the
// experiment variables of --experiment NAME=VALUE (repeatable) to every
// client, and each event, purchase and user attributes a client reports to
// the experiments service prints one line ("Experiments event: login ...").
// The week's community event is
// listed always; with --community-coins each finished game credits its coins.
// With --end-game-rewards ROLLS,DIAMONDS each finished game of two players
// also earns each of them that many bonus rolls and diamonds, waiting in
// their reward inbox and listed on the mover's end-of-game card.
// The social stand-in's album photos are served at "/photos/N.png"; an
// uploaded profile picture is served back at the addresses the profile
// reports, which name it only after N more profile reads (--picture-polls,
// 2 by default), as a server that takes a moment to process it.
//
// The standard input is a console: "push USER TYPE JSON" sends a push to a
// user's devices (held until the app opens when none listens), e.g.
//   push 1000 Turn {"GameId":"g-1"}
// and "equip USER DOMAIN KEY" sets what a player wears, e.g.
//   equip 1000 VanityFrames Legendary.VF.1
// and "experiments" lists the experiment variables and the reports kept,
// and "recovery CODE USER" issues customer service's recovery code for an
// account (the link "game://account/recover?s=CODE") and "recovery expire
// CODE" lets it run out,
// and "refuse ROUTE CODE" makes the next account change sent to ROUTE fail
// with that error, e.g. "refuse me/profile 2003" (a name refused),
// and "collector STATUS ..." answers the next event batches with those
// statuses (0: the connection closed unanswered), e.g. "collector 504",
// and each line is answered with one line.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <string>

#include "core/text/NetworkAddress.h"
#include "devserver/AccountServerFake.h"
#include "devserver/AnsweredRequests.h"
#include "devserver/ClientUnsignedRequests.h"
#include "devserver/CompetitionServerFake.h"
#include "devserver/RankedPlayServerFake.h"
#include "devserver/WageringBuddiesServerFake.h"
#include "devserver/WageringServerFake.h"
#include "devserver/ConfigServerFake.h"
#include "devserver/ContentServerFake.h"
#include "devserver/DevConsole.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/FakeCodec.h"
#include "records/envelope/ServiceRecords.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/ChallengesServerFake.h"
#include "devserver/TowersServerFake.h"
#include "devserver/CommunityServerFake.h"
#include "devserver/EventsServerFake.h"
#include "devserver/ExperimentsServerFake.h"
#include "devserver/ScratchersServerFake.h"
#include "devserver/MazeServerFake.h"
#include "devserver/TreeClimbServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/ProgressServerFake.h"
#include "devserver/RivalriesServerFake.h"
#include "devserver/LessonsServerFake.h"
#include "devserver/LoopbackCollector.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/LoopbackPusherServer.h"
#include "devserver/PushStandIn.h"
#include "devserver/ServerEvents.h"
#include "devserver/VanityServerFake.h"
#include "devserver/SocialServerFake.h"
#include "devserver/SuggestedUsersServerFake.h"
#include "devserver/AidServerFake.h"
#include "devserver/PhotoServerFake.h"
#include "devserver/OptionNumbers.h"

namespace {

using Dice::Testing::RecordedRequest;
using Dice::Testing::ScriptedReply;

ScriptedReply Collector(int status, std::string body) {
    ScriptedReply reply;
    reply.Status = status;
    reply.Body = Dice::Testing::Bytes(body.begin(), body.end());
    reply.ScrambleIfEncrypted = false;
    reply.ContentType = "application/x-msgpack";
    return reply;
}

// The collector knows an app by its key: the first label of the host the
// request was sent to, repeated in the key header. Without the header, or
// with another key, the request is refused as the collector refuses it.
bool CarriesTheHostsKey(const RecordedRequest& request) {
    const std::optional<std::string> host = request.Header("Host");
    const std::optional<std::string> key = request.Header("x-talvion-varnex-auth");
    if (!host || !key || key->empty()) return false;
    const std::size_t dot = host->find('.');
    return dot != std::string::npos && host->substr(0, dot) == *key;
}

// The collector's next answers to event batches, as the console scripts
// them ("collector 504", "collector 500 500 500 500", "collector 0" for a
// connection closed unanswered): the refusals and failures a real collector
// gives now and then, which the client treats each in its own way.
class ScriptedCollectorAnswers {
public:
    static constexpr const char* Usage = "collector STATUS ...";

    std::string Command(const std::string& arguments) {
        const std::string usage =
            std::string("Usage: ") + Usage + " (each status 0, for a connection closed unanswered, or 200 to 599)";
        std::vector<int> statuses;
        std::size_t start = 0;
        while (start < arguments.size()) {
            const std::size_t blank = arguments.find(' ', start);
            const std::string word = arguments.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
            start = blank == std::string::npos ? arguments.size() : blank + 1;
            if (word.empty()) continue;
            int status = -1;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), status);
            if (error != std::errc() || end != word.data() + word.size() || (status != 0 && (status < 200 || status > 599)))
                return usage;
            statuses.push_back(status);
        }
        if (statuses.empty()) return usage;
        std::string listed;
        {
            std::lock_guard<std::mutex> guard(_lock);
            for (int status : statuses) {
                _next.push_back(status);
                listed += (listed.empty() ? "" : ", ") + std::to_string(status);
            }
        }
        return statuses.size() == 1 ? "Collector: the next event batch is answered " + listed
                                    : "Collector: the next " + std::to_string(statuses.size()) +
                                          " event batches are answered " + listed;
    }

    std::optional<int> Next() {
        std::lock_guard<std::mutex> guard(_lock);
        if (_next.empty()) return std::nullopt;
        const int status = _next.front();
        _next.pop_front();
        return status;
    }

private:
    std::mutex _lock;
    std::deque<int> _next;
};

ScriptedCollectorAnswers& CollectorScript() {
    static ScriptedCollectorAnswers answers;
    return answers;
}

// The collector's two routes; nothing for the game server's own.
std::optional<ScriptedReply> AnswerCollector(const RecordedRequest& request) {
    if ((request.Path == "/register" || request.Path == "/event") && !CarriesTheHostsKey(request)) {
        std::cout << "Analytics request refused: " << request.Path << " without the host's key" << std::endl;
        return Collector(401, request.Path == "/register" ? Dice::Testing::RegistrationAnswer(401, "") : "");
    }
    if (request.Path == "/register") {
        const auto properties = Dice::Testing::DecodeRegistrationMap(request.Body);
        if (properties.empty()) return Collector(400, Dice::Testing::RegistrationAnswer(400, ""));
        std::cout << "Analytics registration: " << properties.size() << " properties" << std::endl;
        return Collector(200, Dice::Testing::RegistrationAnswer(200, "dev-server-device-token"));
    }
    if (request.Path == "/event") {
        const auto batch = Dice::Testing::SummarizeBatch(request.Body);
        if (!batch) return Collector(400, "");
        if (const auto scripted = CollectorScript().Next(); scripted && *scripted != 200) {
            std::cout << "Analytics batch refused: sequence " << batch->Sequence << ", " << batch->Events
                      << " events, answered " << (*scripted == 0 ? std::string("with a closed connection")
                                                                   : std::to_string(*scripted))
                      << std::endl;
            if (*scripted == 0) return ScriptedReply::Closed();
            return Collector(*scripted, "");
        }
        std::string names;
        for (const auto& name : batch->Names) names += (names.empty() ? "" : ", ") + name;
        std::cout << "Analytics batch: sequence " << batch->Sequence << ", " << batch->Events << " events, "
                  << request.Body.size() << " bytes: " << names << std::endl;
        return Collector(200, "");
    }
    return std::nullopt;
}

// The client-metrics shares of --client-metrics DEVICE,EVENT: the devices
// that sample their frame rate, and the 20-second windows a sampling device
// reports, in percent.
struct ClientMetricsShare {
    int Devices = 0;
    int Events = 0;
};

std::optional<ClientMetricsShare> ParseClientMetricsShare(const std::string& text) {
    const auto shares = Dice::Testing::WholeNumberPairIn(text, 0, 100);
    if (!shares) return std::nullopt;
    return ClientMetricsShare{shares->first, shares->second};
}

// The platform's remote configuration, as its file host holds it: heartbeats
// on for every device at their usual pace, frame-rate reports off unless
// --fps-reports gives their period in seconds, the client metrics off
// unless --client-metrics gives their shares, and the ads library's one
// network here (the rewarded videos) told the player's age but not the
// gender or the location.
std::optional<ScriptedReply> AnswerSdkConfig(const RecordedRequest& request, std::optional<int> fpsReportSeconds,
                                             const std::optional<ClientMetricsShare>& clientMetrics) {
    if (request.Method != "GET" || !request.Path.ends_with("/talvion_sdk_config.json")) return std::nullopt;
    std::string config =
        R"({"general":{"config_freshness":60},)"
        R"("heartbeat":{"enabled":true,"interval":10,"backfill_threshold":60,"samplingPercentage":100},)"
        R"("performance_reporting":{"fps_reporting_enabled":)" + std::string(fpsReportSeconds ? "true" : "false") +
        R"(,"fps_reporting_interval":)" + std::to_string(fpsReportSeconds.value_or(60)) + "}";
    if (clientMetrics)
        config += R"(,"client_metrics":{"reporting_enabled":true,"sampling_device_percentage":)" +
                  std::to_string(clientMetrics->Devices) +
                  R"(,"sampling_event_percentage":)" + std::to_string(clientMetrics->Events) + "}";
    config += R"(,"ads":{"networks":{"rewardedvideo":)"
              R"({"age_tracking":true,"gender_tracking":false,"location_tracking":false}}}})";
    ScriptedReply reply;
    reply.Status = 200;
    reply.Body = Dice::Testing::Bytes(config.begin(), config.end());
    reply.ScrambleIfEncrypted = false;
    reply.ContentType = "application/json";
    return reply;
}

// The user-segment service: GET "segments/user/{user}/{key}" answers the
// same segments for every player ("--segments JSON"; by default "[]", in no
// segment). The key in the address is not printed.
std::optional<ScriptedReply> AnswerSegments(const RecordedRequest& request, const std::string& segments) {
    static constexpr std::string_view root = "/segments/user/";
    if (request.Method != "GET" || !request.Path.starts_with(root)) return std::nullopt;
    const std::string rest = request.Path.substr(root.size());
    std::cout << "Segments asked for user " << rest.substr(0, rest.find('/')) << std::endl;
    ScriptedReply reply;
    reply.Status = 200;
    reply.Body = Dice::Testing::Bytes(segments.begin(), segments.end());
    reply.ScrambleIfEncrypted = false;
    reply.ContentType = "application/json";
    return reply;
}

struct StopFirst {
    Dice::Testing::LoopbackGameServer& Server;
    Dice::Testing::LoopbackPusherServer& Realtime;
    ~StopFirst() {
        Server.Stop();
        Realtime.Stop();
    }
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long port = 0;
    bool devCredits = false;
    bool dropPurchaseReplies = false;
    std::optional<bool> update;  // required or not
    // A rolled-out feature also needs the client version its table names (the
    // end-of-game overlay 4.33.0: ":setversion 4.33.0" in the terminal).
    Dice::Testing::ConfigServerFake config;
    // The experiments service's variables and what the clients report to it.
    Dice::Testing::ExperimentsServerFake experiments;
    std::optional<std::string> dataFolder;
    bool fresh = false;
    bool mazeHidden = false;
    bool lessonsOff = false;  // "--lessons none": the lessons fake answers an empty set
    std::string segments = "[]";  // "--segments JSON": every player's segment answer
    bool communityCoins = false;
    int picturePolls = 2;
    Dice::Testing::ServingLimits limits;
    // The wagering options, applied once its fake exists.
    std::vector<std::pair<std::string, std::string>> wageringOptions;
    // Buddies can be challenged (the opponent picker) unless turned off.
    bool wageringBuddyMatching = true;
    // How many second-version scratch cards an account starts with.
    int scratchersV2Cards = Dice::Testing::ScratchersV2ServerFake::DefaultCardsPerAccount;
    std::optional<ClientMetricsShare> clientMetrics;
    std::optional<int> fpsReportSeconds;
    std::optional<int> bonusSaleSeconds;
    Dice::Testing::EventsServerFake::EndGameRewards endGameRewards;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            // The client's rule for the ports of its addresses; without --port a free one is taken.
            const std::string given = argv[++i];
            const auto number = NetworkAddress::Port(given);
            if (!number) {
                std::cerr << "dice-dev-server: --port takes a port from 1 to 65535, not \"" << given << "\"\n";
                return 2;
            }
            port = *number;
        } else if (arg == "--allow-dev-credits") {
            devCredits = true;
        } else if (arg == "--community-coins") {
            communityCoins = true;
        } else if (arg == "--drop-purchase-replies") {
            dropPurchaseReplies = true;
        } else if (arg == "--offer-update" || arg == "--require-update") {
            update = arg == "--require-update";
        } else if (Dice::Testing::ConfigServerFake::TakesOption(arg) && i + 1 < argc) {
            if (const auto refused = config.ApplyOption(arg, argv[++i])) {
                std::cerr << "dice-dev-server: " << *refused << "\n";
                return 2;
            }
        } else if (Dice::Testing::ExperimentsServerFake::TakesOption(arg) && i + 1 < argc) {
            if (const auto refused = experiments.ApplyOption(arg, argv[++i])) {
                std::cerr << "dice-dev-server: " << *refused << "\n";
                return 2;
            }
        } else if (arg == "--data" && i + 1 < argc && *argv[i + 1]) {
            dataFolder = argv[++i];
        } else if (arg == "--picture-polls" && i + 1 < argc) {
            const auto polls = Dice::Testing::WholeNumberIn(argv[++i], 0, 100);
            if (!polls) {
                std::cerr << "dice-dev-server: --picture-polls takes a number from 0 to 100\n";
                return 2;
            }
            picturePolls = *polls;
        } else if ((arg == "--head-timeout" || arg == "--idle-timeout") && i + 1 < argc) {
            char* end = nullptr;
            const double seconds = std::strtod(argv[++i], &end);
            if (!end || *end || !(seconds > 0) || seconds > 86400) {
                std::cerr << "dice-dev-server: " << arg << " takes a number of seconds above 0, up to 86400\n";
                return 2;
            }
            const auto milliseconds = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
            (arg == "--head-timeout" ? limits.HeadTimeout : limits.IdleTimeout) = std::max(milliseconds, std::chrono::milliseconds(1));
        } else if (arg == "--wagering-buddy-matching") {
            wageringOptions.emplace_back(arg, "");
        } else if (arg == "--wagering-no-buddy-matching") {
            wageringBuddyMatching = false;
        } else if (arg == "--wagering-status" && i + 1 < argc) {
            wageringOptions.emplace_back(arg, argv[++i]);
        } else if (arg == "--scratchers" && i + 1 < argc) {
            const auto cards = Dice::Testing::WholeNumberIn(argv[++i], 0, 1000);
            if (!cards) {
                std::cerr << "dice-dev-server: --scratchers takes a number from 0 to 1000\n";
                return 2;
            }
            scratchersV2Cards = *cards;
        } else if (arg == "--segments" && i + 1 < argc && *argv[i + 1]) {
            segments = argv[++i];
        } else if (arg == "--client-metrics" && i + 1 < argc) {
            clientMetrics = ParseClientMetricsShare(argv[++i]);
            if (!clientMetrics) {
                std::cerr << "dice-dev-server: --client-metrics takes two percentages from 0 to 100, DEVICE,EVENT\n";
                return 2;
            }
        } else if (arg == "--fps-reports" && i + 1 < argc) {
            const auto seconds = Dice::Testing::WholeNumberIn(argv[++i], 1, 3600);
            if (!seconds) {
                std::cerr << "dice-dev-server: --fps-reports takes a period from 1 to 3600 seconds\n";
                return 2;
            }
            fpsReportSeconds = *seconds;
        } else if (arg == "--end-game-rewards" && i + 1 < argc) {
            const auto rewards = Dice::Testing::EventsServerFake::ParseEndGameRewards(argv[++i]);
            if (!rewards) {
                std::cerr << "dice-dev-server: " << Dice::Testing::EventsServerFake::EndGameRewardsUsage << "\n";
                return 2;
            }
            endGameRewards = *rewards;
        } else if (arg == "--bonus-sale-ends" && i + 1 < argc) {
            const auto seconds = Dice::Testing::WholeNumberIn(argv[++i], 1, 86400);
            if (!seconds) {
                std::cerr << "dice-dev-server: --bonus-sale-ends takes a number of seconds from 1 to 86400\n";
                return 2;
            }
            bonusSaleSeconds = *seconds;
        } else if (arg == "--fresh") {
            fresh = true;
        } else if (arg == "--maze-hidden") {
            mazeHidden = true;
        } else if (arg == "--lessons" && i + 1 < argc && (std::string(argv[i + 1]) == "default" || std::string(argv[i + 1]) == "none")) {
            lessonsOff = std::string(argv[++i]) == "none";
        } else {
            std::cerr << "usage: dice-dev-server [--port N] [--allow-dev-credits] [--drop-purchase-replies]"
                         " [--community-coins] [--offer-update | --require-update] [--data DIR] [--fresh] [--lessons default|none] [--segments JSON]"
                         " [--picture-polls N] [--scratchers N] [--client-metrics DEVICE,EVENT] [--fps-reports SECONDS] [--head-timeout SECONDS] [--idle-timeout SECONDS] [--end-game-rewards ROLLS,DIAMONDS] [--bonus-sale-ends SECONDS] " << Dice::Testing::MazeServerFake::Usage << " "
                      << Dice::Testing::ConfigServerFake::Usage << " " << Dice::Testing::WageringServerFake::Usage
                      << " [--wagering-no-buddy-matching] " << Dice::Testing::ExperimentsServerFake::Usage << "\n";
            return 2;
        }
    }
    // Block the stop signals before the server's thread starts, so that only
    // the wait below receives them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    // Started in the background of a shell, a read of the terminal fails
    // instead of stopping the whole server: the console then just ends.
    std::signal(SIGTTIN, SIG_IGN);
    // A write the database refused stops the server (nothing after it would be kept).
    std::atomic<bool> writeFailed = false;
    try {
        const auto database = Dice::Testing::DevServerDatabase::OpenFolder(
            dataFolder ? std::filesystem::path(*dataFolder) : Dice::Testing::DevServerDatabase::DefaultFolder(), fresh);
        database->OnWriteFailure([&writeFailed](const std::string& reason) {
            std::cerr << "dice-dev-server: the database refused a write (" << reason << "); stopping" << std::endl;
            writeFailed = true;
            kill(getpid(), SIGTERM);
        });
        // Serving starts once every fake is in place (below): a request that
        // arrives meanwhile waits instead of meeting a half-built server.
        Dice::Testing::LoopbackGameServer server(static_cast<unsigned short>(port), Dice::Testing::LoopbackGameServer::Held{});
        // A request sent again (a retry after a cut reply, a replay) is answered, not performed again.
        Dice::Testing::AnsweredRequests answered(database.get());
        server.AnswerEachRequestOnce(answered);
        // What the client signs is refused unsigned: the tests of the assembled client test its signing too.
        server.RequireSignatures(Dice::Testing::ClientSendsUnsigned);
        server.SetLimits(limits);
        Dice::Testing::AccountServerFake accounts;
        if (update) accounts.OfferClientUpdate(*update);
        accounts.UseDatabase(*database);
        accounts.ServePictures(server.BaseUrl(), picturePolls);
        const Dice::Testing::PhotoServerFake photos;
        Dice::Testing::LoopbackPusherServer realtime{Dice::Testing::LoopbackPusherServer::Held{}};
        realtime.RequireApplicationKey(Dice::Testing::AccountServerFake::PusherKey);  // the key the session open hands out
        const Dice::Testing::ServerEvents events(realtime);
        accounts.UseServerEvents(events);  // a new picture, told to the account's devices
        Dice::Testing::GameServerFake games(server, accounts, database.get());
        Dice::Testing::EconomyServerFake economy(server, accounts, &games, database.get());
        // An account made by a social-network sign-in is given its connect reward.
        accounts.SetSocialConnectCredit([&economy](int accountId, const std::string& key, int32_t quantity) {
            economy.Credit(accountId, key, quantity);
            std::cout << "Social network connect reward: " << quantity << " " << key << " to account " << accountId
                      << std::endl;
        });
        games.UseServerEvents(events);
        economy.UseServerEvents(events);
        // Chats and block lists, in front of the games (a block refuses new games).
        Dice::Testing::SocialServerFake social(accounts, games, database.get());
        social.UseServerEvents(events);
        Dice::Testing::SuggestedUsersServerFake suggested(accounts);
        // Aid between the accounts connected through the social stand-in, credited to the economy.
        Dice::Testing::AidServerFake aid(accounts, economy);
        economy.UseDeveloperDefaults();
        // The bonus-roll storefront's sale ending soon, so that its countdown can be watched to its end.
        if (bonusSaleSeconds)
            economy.SetStorefrontEndDate("BonusRollStore", Duvevoze::Common::DateTime::UtcNow().AddSeconds(*bonusSaleSeconds));
        economy.AllowDeveloperCredits(devCredits);
        economy.DropPurchaseReplies(dropPurchaseReplies);
        // Achievements, XP and statistics, in front of the economy.
        Dice::Testing::ProgressServerFake progress(
            accounts, games, [&economy](const RecordedRequest& request) { return economy.Handle(request); },
            database.get());
        // Rivalries from the accounts' games with each other, and their part of the head-to-head document.
        Dice::Testing::RivalriesServerFake rivalries(accounts, games, progress);
        // The event lobby and the reward inbox, whose claims credit the economy.
        Dice::Testing::EventsServerFake eventsFake(accounts, economy, &games, database.get());
        eventsFake.SetEndGameRewards(endGameRewards);
        // Tournaments and fast play: entries paid to the economy, their games of one seat in the games fake.
        Dice::Testing::CompetitionServerFake competition(accounts, games, economy, &eventsFake, database.get());
        // Ranked play: the season and its duels against the house bot, their antes charged in the economy.
        Dice::Testing::RankedPlayServerFake ranked(accounts, games, economy, database.get());
        ranked.AddToEconomy();
        ranked.SetPictureHost(server.BaseUrl());
        // Wagering: its stakes taken and its rewards paid in the economy, its tiers unlocked by the progress fake's levels.
        Dice::Testing::WageringServerFake wagering(accounts, games, economy, [&progress](int userId) { return progress.Level(userId); },
                                                   database.get());
        wagering.SetBuddyMatching(wageringBuddyMatching);
        // A declined stake comes back through the reward inbox, claimed by the screen after the game.
        wagering.UseRewardInbox(eventsFake);
        // The opponent picker's buddies of a tier.
        Dice::Testing::WageringBuddiesServerFake wageringBuddies(accounts, games, economy,
                                                                 [&progress](int userId) { return progress.Level(userId); });
        for (const auto& [option, value] : wageringOptions)
            if (const auto refused = wagering.ApplyOption(option, value)) {
                std::cerr << "dice-dev-server: " << *refused << "\n";
                return 2;
            }
        // The weekly challenge: its featured die joins the catalogue; its prizes credit the economy.
        {
            auto manifest = economy.Manifest();
            manifest.push_back({Dice::Testing::ChallengesServerFake::FeaturedItem, "VanityDice", "Rainbow", "Rainbow"});
            economy.SetManifest(std::move(manifest), "dev-1");
        }
        Dice::Testing::ChallengesServerFake challenges(accounts, economy, games, database.get(), events);
        // The towers: their changes charged in the economy.
        Dice::Testing::TowersServerFake towers(accounts, economy, database.get());
        towers.SetBuddies([&games](int userId) { return games.BuddyIds(userId); });
        // A tower turn moves the turn goals, as a game's turn does.
        towers.SetTurnAchievements(
            [&progress](int userId, int points, int category) { return progress.OnTowerTurn(userId, points, category); });
        // The week's community event: its coins credited to the economy at each game's end.
        Dice::Testing::CommunityServerFake community(accounts, economy, games, database.get());
        community.AddToEconomy();
        community.CreditGames(communityCoins);
        // The first version's scratchers: their manifest and redeem, over the economy's holdings.
        Dice::Testing::ScratchersServerFake scratchers(accounts, economy, &games, database.get());
        scratchers.AddToEconomy();
        // The second version's cards: each account's starting cards, a finished game's card announced.
        scratchers.SecondVersion().SetCardsPerAccount(scratchersV2Cards);
        scratchers.SecondVersion().UseServerEvents(events);
        // The maze event: each account's maze, its coins the economy's, 5 coins for each finished game.
        Dice::Testing::MazeServerFake maze(accounts, economy, &games, database.get());
        maze.AddToEconomy();
        maze.UseServerEvents(events);
        maze.SetHidden(mazeHidden);
        // The tree climb: its games against the house bot, its entries charged and its rewards credited in the economy.
        Dice::Testing::TreeClimbServerFake treeClimb(accounts, games, economy, database.get(), events);
        treeClimb.AddToEconomy();
        treeClimb.SetPictureHost(server.BaseUrl());
        // What each account wears, shown on every player's record of a game.
        Dice::Testing::VanityServerFake vanity(accounts, economy, database.get());
        games.SetEquippedVanityItems([&vanity](int userId) { return vanity.Equipped(userId); });
        towers.SetEquippedVanityItems([&vanity](int userId) { return vanity.Equipped(userId); });
        // Each player's level, from their XP, on the records of the games.
        games.SetPlayerLevels([&progress](int userId) { return progress.Level(userId); });
        // The suggestions' traits (their icons served here) and what each suggested player wears.
        suggested.SetPictureHost(server.BaseUrl());
        towers.SetPictureHost(server.BaseUrl());
        eventsFake.SetPictureHost(server.BaseUrl());
        suggested.SetEquippedVanityItems([&vanity](int userId) { return vanity.Equipped(userId); });
        suggested.SetAverageScores([&progress](int userId) { return progress.AverageScore(userId); });
        wageringBuddies.SetEquippedVanityItems([&vanity](int userId) { return vanity.Equipped(userId); });
        // Claimed rewards other than XP go to the economy's inventory.
        progress.SetRewardSink([&economy](int userId, const std::string& key, int32_t quantity) {
            economy.SetHolding(userId, key, economy.Holding(userId, key) + quantity);
        });
        // The push stand-in: pushes reach a signed-in device on its own channel of the realtime service.
        Dice::Testing::PushStandIn pushes(realtime, accounts);
        // The recipient of a gifting game is told of it by a push.
        games.SetPushSink([&pushes](int userId, Duvevoze::Zidavo::Common::PushMessageType type, const std::string& gameId) {
            pushes.Send(userId, {type, gameId, {}});
        });
        competition.SetInviteSink([&pushes](int userId, const std::string& tournamentId) {
            pushes.Send(userId, {Duvevoze::Zidavo::Common::PushMessageType::TournamentInvite, std::nullopt,
                                 {{"TournamentId", tournamentId}}});
        });
        // The console on the standard input, destroyed before the fakes its commands reach.
        Dice::Testing::DevConsole console(std::cin, std::cout);
        console.Add("push", Dice::Testing::PushStandIn::Usage,
                    [&pushes](const std::string& arguments) { return pushes.Command(arguments); });
        console.Add("equip", Dice::Testing::VanityServerFake::Usage,
                    [&vanity](const std::string& arguments) { return vanity.Command(arguments); });
        console.Add(Dice::Testing::ExperimentsServerFake::CommandUsage, Dice::Testing::ExperimentsServerFake::CommandUsage,
                    [&experiments](const std::string& arguments) { return experiments.Command(arguments); });
        experiments.OnRecorded([](const std::string& line) { std::cout << line << std::endl; });
        console.Add("weekly", Dice::Testing::ChallengesServerFake::Usage,
                    [&challenges](const std::string& arguments) { return challenges.Command(arguments); });
        // Customer service's recovery link: a code that moves a device onto the account.
        console.Add("recovery", Dice::Testing::AccountServerFake::RecoveryUsage,
                    [&accounts](const std::string& arguments) { return accounts.RecoveryCommand(arguments); });
        // The server's own refusals of an account change, one at a time.
        console.Add("refuse", Dice::Testing::AccountServerFake::RefuseUsage,
                    [&accounts](const std::string& arguments) { return accounts.RefuseCommand(arguments); });
        // A tower's challenge run out, to be saved or lost.
        console.Add("towers", Dice::Testing::TowersServerFake::Usage,
                    [&towers](const std::string& arguments) { return towers.Command(arguments); });
        // A game's last move set back, so that the player waiting on it may nudge.
        console.Add("games", Dice::Testing::GameServerFake::AgeUsage,
                    [&games](const std::string& arguments) { return games.AgeCommand(arguments); });
        // The server's offer of a free triple replay to every player, on or off.
        console.Add("replays", Dice::Testing::GameServerFake::ReplaysUsage,
                    [&games](const std::string& arguments) { return games.ReplaysCommand(arguments); });
        // A friend of the social network who has no account of the game.
        console.Add("socialfriend", Dice::Testing::SocialServerFake::FriendUsage,
                    [&social](const std::string& arguments) { return social.FriendCommand(arguments); });
        if (dropPurchaseReplies)
            console.Add("answer purchases", "answer purchases", [&economy](const std::string&) {
                economy.DropPurchaseReplies(false);
                return std::string("Purchases are answered again");
            });
        // The content manifest and its one package, then the collector, in
        // front of the economy (which hands the rest to the games).
        Dice::Testing::LessonsServerFake lessons;
        if (lessonsOff) lessons.SetLessons(std::make_shared<Duvevoze::Common::FtueLessonsResponse>());
        Dice::Testing::ContentServerFake content(server, [&economy, &clientMetrics, &fpsReportSeconds, &eventsFake, &challenges, &scratchers, &progress, &accounts, &realtime, &config, &vanity, &lessons, &social, &competition, &ranked, &wagering, &wageringBuddies, &suggested, &aid, &towers, &community, &photos, &rivalries, &maze, &treeClimb, &experiments, &segments](const RecordedRequest& request) {
            if (auto reply = AnswerCollector(request)) return *reply;
            if (auto reply = AnswerSdkConfig(request, fpsReportSeconds, clientMetrics)) return *reply;
            if (auto reply = AnswerSegments(request, segments)) return *reply;
            if (auto reply = experiments.Handle(request)) return *reply;
            if (auto reply = photos.Handle(request)) return *reply;
            if (auto reply = social.Handle(request)) return *reply;
            if (auto reply = suggested.Handle(request)) return *reply;
            if (auto reply = aid.Handle(request)) return *reply;
            if (auto reply = Dice::Testing::AnswerRealtimeAuthorization(request, accounts, realtime)) return *reply;
            if (auto reply = config.Handle(request)) return *reply;
            if (auto reply = lessons.Handle(request)) return *reply;
            if (auto reply = competition.Handle(request)) return *reply;
            if (auto reply = ranked.Handle(request)) return *reply;
            if (auto reply = wagering.Handle(request)) return *reply;
            if (auto reply = wageringBuddies.Handle(request)) return *reply;
            if (auto reply = eventsFake.Handle(request)) return *reply;
            if (auto reply = challenges.Handle(request)) return *reply;
            if (auto reply = towers.Handle(request)) return *reply;
            if (auto reply = community.Handle(request)) return *reply;
            if (auto reply = scratchers.Handle(request)) return *reply;
            if (auto reply = maze.Handle(request)) return *reply;
            if (auto reply = vanity.Handle(request)) return *reply;
            if (auto reply = rivalries.Handle(request)) return *reply;
            if (auto reply = treeClimb.Handle(request)) return *reply;
            auto reply = progress.Handle(request);
            if (request.Route() == "store/purchase")
                std::cout << "Purchase request: " << economy.CreditedPurchases() << " credited" << std::endl;
            // The client's clock check when it comes back from a pause.
            if (request.Route() == "heartbeat/object") std::cout << "Heartbeat time sync" << std::endl;
            return reply;
        });
        community.AddContent(content);
        maze.AddContent(content);
        treeClimb.AddContent(content);
        // Every vanity item's pictures: a die's faces in a package the client
        // downloads; a frame is shown by its thumbnails alone.
        for (const auto& commodity : economy.Manifest()) {
            if (commodity.CategoryKey == "VanityDice") content.AddItem(Dice::Testing::ContentServerFake::VanityDieItem(commodity.Key));
            if (commodity.CategoryKey == "VanityFrames") content.AddItem({commodity.Key, {}, true});
            // A die's effect and outline come as asset bundles; the effect is
            // the client's sparkles template.
            if (commodity.VfxBundleName)
                content.AddItem(Dice::Testing::ContentServerFake::DieEffectBundleItem(*commodity.VfxBundleName, "DiceSparkles"));
            if (commodity.OutlineImageBundleName)
                content.AddItem(Dice::Testing::ContentServerFake::DieOutlineBundleItem(*commodity.OutlineImageBundleName));
        }
        // A package published anew, for the client's purge of obsolete content.
        console.Add("content", Dice::Testing::ContentServerFake::CommandUsage,
                    [&content](const std::string& arguments) { return content.Command(arguments); });
        // The collector's refusals and failures, one event batch at a time.
        console.Add("collector", ScriptedCollectorAnswers::Usage,
                    [](const std::string& arguments) { return CollectorScript().Command(arguments); });
        // Destroyed first, however this block ends: the server's thread is
        // stopped and joined before the fakes its handlers use go.
        StopFirst stopFirst{server, realtime};
        console.Start();
        realtime.Start();
        server.Start();
        std::cout << "Serving on " << server.BaseUrl() << std::endl;
        std::cout << "Realtime on ws://" << realtime.Host() << std::endl;
        std::cout << "Keeping its state in " << database->File().string() << std::endl;
        int received = 0;
        sigwait(&stop, &received);
        std::cout << "Stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "dice-dev-server: " << e.what() << "\n";
        return 1;
    }
    return writeFailed ? 1 : 0;
}
