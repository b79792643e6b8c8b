// dice-dev-server: the loopback game server with the account, games and
// content fakes, for playing the terminal client against it. It also stands
// in for the analytics collector ("/register" and "/event"), logging one line
// per batch.
//
//   dice-dev-server [--port N] [--allow-dev-credits] [--drop-purchase-replies]
//                   [--offer-update | --require-update] [--data DIR] [--fresh]
//
// Its accounts, sessions, games, inventories and purchases are kept in the
// database of the data folder DIR (by default "dice-dev-server" in the
// user's cache folder: $XDG_CACHE_HOME or ~/.cache), so that a restart
// carries on where it stopped; --fresh deletes that database first. A
// database it cannot read (damaged, truncated, from a newer server) is
// refused, and left as it is.
//
// Serves on 127.0.0.1 until interrupted; prints its address first. Every
// new account starts with a few bonus rolls and diamond dice; credits that
// the server did not issue as rewards are refused unless
// --allow-dev-credits is given. With --drop-purchase-replies every purchase
// is credited (once) but left unanswered, until the line "answer purchases"
// arrives on the standard input. One line per purchase request names the
// purchases credited so far. With --offer-update (--require-update) every
// session open also asks the client to update (required).
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "devserver/AccountServerFake.h"
#include "devserver/ContentServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/FakeCodec.h"
#include "records/envelope/ServiceRecords.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackCollector.h"
#include "devserver/LoopbackGameServer.h"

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

// The collector's two routes; nothing for the game server's own.
std::optional<ScriptedReply> AnswerCollector(const RecordedRequest& request) {
    if (request.Path == "/register") {
        const auto properties = Dice::Testing::DecodeRegistrationMap(request.Body);
        if (properties.empty()) return Collector(400, Dice::Testing::RegistrationAnswer(400, ""));
        std::cout << "Analytics registration: " << properties.size() << " properties" << std::endl;
        return Collector(200, Dice::Testing::RegistrationAnswer(200, "dev-server-device-token"));
    }
    if (request.Path == "/event") {
        const auto batch = Dice::Testing::SummarizeBatch(request.Body);
        if (!batch) return Collector(400, "");
        std::cout << "Analytics batch: sequence " << batch->Sequence << ", " << batch->Events << " events, "
                  << request.Body.size() << " bytes" << std::endl;
        return Collector(200, "");
    }
    return std::nullopt;
}

// The features the dev server rolls out: those of the screens the client has
// built that a feature gates. Each also needs the client version its table
// names (the end-of-game overlay 4.33.0: ":setversion 4.33.0" in the terminal).
std::optional<ScriptedReply> AnswerFeatures(const RecordedRequest& request) {
    if (request.Route() != "config/features") return std::nullopt;
    auto features = std::make_shared<Duvevoze::Common::FeatureManifestResponse>();
    features->Manifest = std::make_shared<RecordModel::SetOf<std::string>>();
    features->Manifest->insert("EndOfGameOverlay");
    return Dice::Testing::DataReply(features);
}

struct StdinCommands {
    std::mutex Lock;
    Dice::Testing::EconomyServerFake* Economy = nullptr;
};

struct StopFirst {
    Dice::Testing::LoopbackGameServer& Server;
    StdinCommands& Commands;
    ~StopFirst() {
        Server.Stop();
        std::lock_guard<std::mutex> guard(Commands.Lock);
        Commands.Economy = nullptr;
    }
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long port = 0;
    bool devCredits = false;
    bool dropPurchaseReplies = false;
    std::optional<bool> update;  // required or not
    std::optional<std::string> dataFolder;
    bool fresh = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            port = std::strtoul(argv[++i], &end, 10);
            if (!end || *end || port > 65535) {
                std::cerr << "dice-dev-server: --port takes a number from 0 to 65535\n";
                return 2;
            }
        } else if (arg == "--allow-dev-credits") {
            devCredits = true;
        } else if (arg == "--drop-purchase-replies") {
            dropPurchaseReplies = true;
        } else if (arg == "--offer-update" || arg == "--require-update") {
            update = arg == "--require-update";
        } else if (arg == "--data" && i + 1 < argc && *argv[i + 1]) {
            dataFolder = argv[++i];
        } else if (arg == "--fresh") {
            fresh = true;
        } else {
            std::cerr << "usage: dice-dev-server [--port N] [--allow-dev-credits] [--drop-purchase-replies]"
                         " [--offer-update | --require-update] [--data DIR] [--fresh]\n";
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
        Dice::Testing::LoopbackGameServer server(static_cast<unsigned short>(port));
        Dice::Testing::AccountServerFake accounts;
        if (update) accounts.OfferClientUpdate(*update);
        accounts.UseDatabase(*database);
        Dice::Testing::GameServerFake games(server, accounts, database.get());
        Dice::Testing::EconomyServerFake economy(server, accounts, &games, database.get());
        economy.UseDeveloperDefaults();
        economy.AllowDeveloperCredits(devCredits);
        economy.DropPurchaseReplies(dropPurchaseReplies);
        // The standard input's reader ends with the process (it waits for
        // lines and cannot be woken), so it reaches the economy only through
        // this: emptied, under its lock, before the economy is destroyed.
        auto commands = std::make_shared<StdinCommands>();
        commands->Economy = &economy;
        if (dropPurchaseReplies) {
            std::thread([commands] {
                for (std::string line; std::getline(std::cin, line);)
                    if (line == "answer purchases") {
                        std::lock_guard<std::mutex> guard(commands->Lock);
                        if (!commands->Economy) return;
                        commands->Economy->DropPurchaseReplies(false);
                        std::cout << "Purchases are answered again" << std::endl;
                    }
            }).detach();
        }
        // The content manifest and its one package, then the collector, in
        // front of the economy (which hands the rest to the games).
        Dice::Testing::ContentServerFake content(server, [&economy](const RecordedRequest& request) {
            if (auto reply = AnswerCollector(request)) return *reply;
            if (auto reply = AnswerFeatures(request)) return *reply;
            auto reply = economy.Handle(request);
            if (request.Route() == "store/purchase")
                std::cout << "Purchase request: " << economy.CreditedPurchases() << " credited" << std::endl;
            return reply;
        });
        // Destroyed first, however this block ends: the server's thread is
        // stopped and joined before the fakes its handlers use go.
        StopFirst stopFirst{server, *commands};
        std::cout << "Serving on " << server.BaseUrl() << std::endl;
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
