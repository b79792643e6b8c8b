#pragma once
// A local terminal session read from the read end of a pipe, the way a shell
// feeds `dice-client play`.
#include <gtest/gtest.h>

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "app/terminal/LocalConsoleGame.h"

namespace Dice::Testing {

// The commands of a whole game fit the pipe's buffer: they are written, then
// the pipe is closed, so the session sees the end of input after the last line.
inline std::string RunThroughPipe(const std::string& input, const Zidavo::Client::LocalConsoleGameOptions& options)
{
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    const ssize_t written = write(fds[1], input.data(), input.size());
    EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
    close(fds[1]);
    __gnu_cxx::stdio_filebuf<char> buffer(fds[0], std::ios::in);
    std::istream in(&buffer);
    std::ostringstream out;
    EXPECT_EQ(Zidavo::Client::RunLocalConsoleGame(in, out, options), 0);
    return out.str();
}

}  // namespace Dice::Testing
