#pragma once
// The developer server's console: each line of its standard input goes to the
// command its first words name ("answer purchases", "push ..."), and one line
// answers it. The reader waits for lines and cannot be woken, so it may
// outlive the console: the destructor takes the commands away (after one that
// is running) and later lines reach none.
//
//   DevConsole console(std::cin, std::cout);
//   console.Add("push", PushStandIn::Usage, [&](const std::string& rest) { return pushes.Command(rest); });
//   console.Start();
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace Dice::Testing {

class DevConsole {
public:
    // Answers the command's arguments (the rest of the line) with one line.
    using Command = std::function<std::string(const std::string& arguments)>;

    DevConsole(std::istream& in, std::ostream& out);
    ~DevConsole();
    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

    // `name` is the line's first words; `usage` what the unknown-command line lists.
    void Add(std::string name, std::string usage, Command command);
    // Reads lines on a thread of its own until the end of the input.
    void Start();
    // The answer to one line (none for an empty line).
    std::string Answer(const std::string& line);

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Dice::Testing
