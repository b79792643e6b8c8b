// `dice-client online --http-monitor-file` against dice-dev-server: the
// round trip of each request the session sends is written, one line each,
// under the monitor file's header in the data folder.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineHttpMonitor, EachRequestOfTheSessionIsWrittenWithItsRoundTrip) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    const auto monitorFile = data.Path() / "HttpMonitor.log";
    std::ofstream(monitorFile) << "left by an earlier run\n";
    auto command = Client(url, data);
    command.push_back("--http-monitor-file");
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();

    std::ifstream in(monitorFile);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "Route\tRoundtrip Time\tBytes Received") << "started again, not appended to";
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        std::istringstream fields(line);
        std::string route, milliseconds, bytes, more;
        ASSERT_TRUE(std::getline(fields, route, '\t') && std::getline(fields, milliseconds, '\t') &&
                    std::getline(fields, bytes, '\t'))
            << line;
        EXPECT_FALSE(std::getline(fields, more, '\t')) << line;
        EXPECT_FALSE(route.empty()) << line;
        EXPECT_EQ(milliseconds.find_first_not_of("0123456789"), std::string::npos) << line;
        EXPECT_EQ(bytes.find_first_not_of("0123456789"), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0) << "the guest sign-in and the lobby's requests";
    EXPECT_NE(Dice::Testing::ReadClientLog(data.Path()).find("Monitoring HTTP requests, written to "), std::string::npos);
}

}  // namespace
