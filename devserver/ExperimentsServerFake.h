#pragma once
// The developer server's experiments service: the variables it serves every
// user (GET "experiments/variables", each value as text: "true", "7", a
// word, or JSON for a list or map) and what the clients report to it, kept
// in memory, the latest MaxRecorded (events, purchases and user attributes;
// POST "experiments/events", "experiments/purchases" and
// "experiments/attributes"). It also answers the game server's refresh of the
// player's experiment variables (POST "me/lean-plum-attributes").
//
//   ExperimentsServerFake experiments;
//   experiments.ApplyOption("--experiment", "IsPvPWageringEnabled=true");
//   experiments.OnRecorded([](const std::string& line) { std::cout << line << std::endl; });
//   if (auto reply = experiments.Handle(request)) return *reply;
//
// Safe to use from the server's thread while a test or the console reads it.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class ExperimentsServerFake {
public:
    static constexpr std::size_t MaxRecorded = 200;

    // One report of a client, in the words of the server's line.
    struct Report {
        std::string Kind;    // "event", "purchase", "attributes"
        std::string UserId;  // the experiments user the client gave
        std::string Name;    // the event's or purchase's name; the attributes' names joined by ", "
        std::string Detail;  // the parameters (JSON), the purchase's value and information
    };

    void SetVariable(const std::string& name, const std::string& text);
    std::map<std::string, std::string> Variables() const;
    // Oldest first.
    std::vector<Report> Reports() const;
    // Called with one line per report, on the server's thread.
    void OnRecorded(std::function<void(const std::string& line)> sink);

    // "--experiment NAME=VALUE" (repeatable).
    static bool TakesOption(std::string_view option);
    std::optional<std::string> ApplyOption(std::string_view option, std::string_view value);
    static constexpr const char* Usage = "[--experiment NAME=VALUE ...]";

    // The console's "experiments": the variables and the reports kept, on one line.
    std::string Command(const std::string& arguments) const;
    static constexpr const char* CommandUsage = "experiments";

    // The reply of one of the routes above; nothing for other routes.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);

private:
    void Record(Report report);

    mutable std::mutex _lock;
    std::map<std::string, std::string> _variables;
    std::deque<Report> _reports;
    std::function<void(const std::string&)> _sink;
};

}  // namespace Dice::Testing
