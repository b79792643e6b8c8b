#pragma once
// The record every outside-client stand-in keeps: each operation's name and
// arguments, in call order, for a test (or a diagnostic host) to read back.
#include <string>
#include <utility>
#include <vector>

#include "platform/talvion/ExperimentPort.h"

namespace Talvion::Sdk {

class SdkCallLog {
public:
    struct Call {
        std::string Op;
        AnyValue Args;
    };
    const std::vector<Call>& Calls() const { return _calls; }
    std::vector<Call> CallsOf(const std::string& op) const {
        std::vector<Call> out;
        for (const auto& call : _calls)
            if (call.Op == op) out.push_back(call);
        return out;
    }

protected:
    // The arguments as an array. A braced list of a single json value is not
    // one on every compiler (some copy the value), so such calls spell out
    // AnyValue::array({value}).
    void Record(std::string op, AnyValue args = AnyValue::array()) { _calls.push_back({std::move(op), std::move(args)}); }

private:
    std::vector<Call> _calls;
};

}  // namespace Talvion::Sdk
