// dice-dev-server: the loopback game server with the account and games
// fakes, for playing the terminal client against it.
//
//   dice-dev-server [--port N] [--allow-dev-credits]
//
// Serves on 127.0.0.1 until interrupted; prints its address first. Every
// new account starts with a few bonus rolls and diamond dice; credits that
// the server did not issue as rewards are refused unless
// --allow-dev-credits is given.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/AccountServerFake.h"
#include "tests/support/EconomyServerFake.h"
#include "tests/support/GameServerFake.h"
#include "tests/support/LoopbackGameServer.h"

int main(int argc, char** argv) {
    unsigned long port = 0;
    bool devCredits = false;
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
        } else {
            std::cerr << "usage: dice-dev-server [--port N] [--allow-dev-credits]\n";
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
    try {
        Dice::Testing::LoopbackGameServer server(static_cast<unsigned short>(port));
        Dice::Testing::AccountServerFake accounts;
        Dice::Testing::GameServerFake games(server, accounts);
        Dice::Testing::EconomyServerFake economy(server, accounts, &games);
        economy.UseDeveloperDefaults();
        economy.AllowDeveloperCredits(devCredits);
        std::cout << "Serving on " << server.BaseUrl() << std::endl;
        int received = 0;
        sigwait(&stop, &received);
        std::cout << "Stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "dice-dev-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
