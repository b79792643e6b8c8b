#pragma once
// The platform library's logger. Log and LogWarning write only outside
// production mode; LogError always. All three write a plain line, and none
// writes an empty message. Before the platform object exists, or while it has
// no configuration, the logger behaves as in production mode: a log call never
// creates the platform object. Never pass a key or token value.
#include <string>
#include <string_view>

namespace Talvion {

struct TPLogger {
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
};

// Start-up milestones: callers mark them, nothing is recorded.
class TPBenchmarker {
public:
    static TPBenchmarker& Instance() {
        static TPBenchmarker instance;
        return instance;
    }
    void MarkMilestone(std::string_view name) { (void)name; }

    // What a recorder would keep; nothing sets or reads them.
    double StartTime = 0;
    double PreviousMilestoneTime = 0;
    std::string PreviousMilestoneName;
};

}  // namespace Talvion
