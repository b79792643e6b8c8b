/*
 * Keeps experiment variables and the clients' reports in memory and answers the routes that read
 * and feed them. Handle dispatches by route and method, checks the query values, and passes a
 * well-formed report to Record, which stores it and tells the sink one line about it. Variables
 * arrive through SetVariable, directly or by way of ApplyOption, and go out in the reply to
 * "experiments/variables". One mutex guards the variables, the reports and the sink; it is not
 * recursive, so the sink is copied under it and called after it is released.
 */
#include "devserver/ExperimentsServerFake.h"

#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "devserver/FakeCodec.h"
#include "records/settings/SettingsRecords.h"

namespace Dice::Testing {

namespace {

// The longest parameter text a line shows: a report is for reading, not a dump.
constexpr std::size_t ExperimentsLineDetail = 300;

// Counts bytes, not characters: a detail of 450 bytes shows its first 300 followed by "...", one
// of exactly 300 shows whole.
std::string ExperimentsReportLine(const ExperimentsServerFake::Report& report) {
    std::string detail = report.Detail.size() > ExperimentsLineDetail
                             ? report.Detail.substr(0, ExperimentsLineDetail) + "..."
                             : report.Detail;
    std::string line = "Experiments " + report.Kind + ": " + report.Name;
    if (!detail.empty()) line += " " + detail;
    return line + " (user " + (report.UserId.empty() ? std::string("unknown") : report.UserId) + ")";
}

// The cast keeps bytes above 127 from comparing as negative where char is signed, so a UTF-8 name
// passes while spaces and control characters are refused.
bool IsExperimentVariableName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == '=') return false;
    return true;
}

}  // namespace

// Sets or replaces without checking the name; ApplyOption does its check before it calls here.
void ExperimentsServerFake::SetVariable(const std::string& name, const std::string& text) {
    std::lock_guard<std::mutex> guard(_lock);
    _variables[name] = text;
}

std::map<std::string, std::string> ExperimentsServerFake::Variables() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _variables;
}

std::vector<ExperimentsServerFake::Report> ExperimentsServerFake::Reports() const {
    std::lock_guard<std::mutex> guard(_lock);
    return {_reports.begin(), _reports.end()};
}

void ExperimentsServerFake::OnRecorded(std::function<void(const std::string& line)> sink) {
    std::lock_guard<std::mutex> guard(_lock);
    _sink = std::move(sink);
}

bool ExperimentsServerFake::TakesOption(std::string_view option) { return option == "--experiment"; }

// Returns the error text to show, or nothing when the variable was set. The first "=" splits the
// value, so "Rule=a=b" sets Rule to "a=b" and "Rule=" sets it to an empty text.
std::optional<std::string> ExperimentsServerFake::ApplyOption(std::string_view option, std::string_view value) {
    if (!TakesOption(option)) return "unknown option \"" + std::string(option) + "\"";
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos || !IsExperimentVariableName(value.substr(0, equals)))
        return "--experiment needs NAME=VALUE (e.g. IsPvPWageringEnabled=true), not \"" + std::string(value) + "\"";
    SetVariable(std::string(value.substr(0, equals)), std::string(value.substr(equals + 1)));
    return std::nullopt;
}

std::string ExperimentsServerFake::Command(const std::string&) const {
    std::lock_guard<std::mutex> guard(_lock);
    std::string variables;
    for (const auto& [name, text] : _variables) variables += (variables.empty() ? "" : ", ") + name + "=" + text;
    std::size_t events = 0, purchases = 0;
    // Counts what is still held, so the numbers stop growing once old reports drop out; attribute
    // reports take up room but are not counted.
    for (const Report& report : _reports) {
        if (report.Kind == "event") ++events;
        if (report.Kind == "purchase") ++purchases;
    }
    return "Experiments: variables " + (variables.empty() ? std::string("none") : variables) + "; " +
           std::to_string(events) + " events, " + std::to_string(purchases) + " purchases kept (the latest " +
           std::to_string(MaxRecorded) + " reports)";
}

void ExperimentsServerFake::Record(Report report) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Dropping the oldest first keeps the size at MaxRecorded: report 201 pushes out report 1.
        if (_reports.size() >= MaxRecorded) _reports.pop_front();
        _reports.push_back(report);
        sink = _sink;
    }
    // Called outside the lock, so a sink may read Reports or Variables without deadlock.
    if (sink) sink(ExperimentsReportLine(report));
}

// Returns nothing for a route it does not serve, which lets the caller try another handler; a
// wrong method on a served route is a 405 instead.
std::optional<ScriptedReply> ExperimentsServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    if (route == "me/lean-plum-attributes") {
        if (request.Method != "POST") return ErrorReply(405, "me/lean-plum-attributes takes POST");
        std::function<void(const std::string&)> sink;
        {
            std::lock_guard<std::mutex> guard(_lock);
            sink = _sink;
        }
        if (sink) sink("Experiments variables refresh asked");
        return ScriptedReply{};
    }
    if (route == "experiments/variables") {
        if (request.Method != "GET") return ErrorReply(405, "experiments/variables takes GET");
        auto reply = std::make_shared<Duvevoze::Common::SettingGetResponse>();
        // Variables takes the lock and returns a copy, so this method must not hold the lock here.
        for (const auto& [name, text] : Variables()) (*reply->Settings)[name] = text;
        return DataReply(reply);
    }
    if (route != "experiments/events" && route != "experiments/purchases" && route != "experiments/attributes")
        return std::nullopt;
    if (request.Method != "POST") return ErrorReply(405, route + " takes POST");
    Report report;
    report.UserId = request.QueryValue("userId").value_or("");
    if (route == "experiments/attributes") {
        // With exceptions switched off, bad or missing JSON parses to a discarded value, which is
        // not an object and so ends in the 400 below.
        const auto attributes = nlohmann::ordered_json::parse(request.QueryValue("attributes").value_or(""), nullptr, false);
        if (!attributes.is_object()) return ErrorReply(400, "experiments/attributes needs attributes, a JSON object");
        report.Kind = "attributes";
        for (const auto& [name, value] : attributes.items()) report.Name += (report.Name.empty() ? "" : ", ") + name;
        Record(std::move(report));
        return ScriptedReply{};
    }
    const auto name = request.QueryValue("name");
    if (!name || name->empty()) return ErrorReply(400, route + " needs a name");
    report.Name = *name;
    if (route == "experiments/events") {
        // Parameters are optional for an event: without them the detail is "{}".
        const std::string text = request.QueryValue("parameters").value_or("{}");
        const auto parameters = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!parameters.is_object()) return ErrorReply(400, "experiments/events needs parameters, a JSON object");
        report.Kind = "event";
        report.Detail = parameters.dump();
    } else {
        const std::string value = request.QueryValue("value").value_or("");
        double amount = 0;
        // The number is parsed just to check it, and the client's own text is what gets kept. The
        // whole text must be consumed: "4.99" passes, "4.99 EUR" does not.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
        if (value.empty() || error != std::errc() || end != value.data() + value.size())
            return ErrorReply(400, "experiments/purchases needs a value, a number");
        report.Kind = "purchase";
        report.Detail = value + " " + request.QueryValue("info").value_or("");
    }
    Record(std::move(report));
    return ScriptedReply{};
}

}  // namespace Dice::Testing
