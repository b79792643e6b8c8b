#pragma once
// Crash, handled-error, breadcrumb and user-context reports to one of two
// outside crash-report services, chosen from the platform configuration when
// the platform object wakes: BugsnagReporter drives the crash client
// (platform/sdk/CrashSdk.h), HockeyAppReporter talks to the native
// application class and posts crash logs itself through the services
// transport to the host setting `HockeyAppReporter::Host`; StubReporter does
// nothing. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Talvion {

class TalvionPlatform;
class TalvionPlatformConfig;

class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;
    virtual void Init(const TalvionPlatformConfig& config) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void SetVarnexToken(const std::string& varnexToken) = 0;
    virtual void SetCustomData(const std::string& category, const std::string& attributeName,
                               const std::string& attributeValue) = 0;
    virtual void SetUserName(const std::string& name) = 0;
    virtual void ReportException(const std::exception& exception) = 0;
    virtual void ReportError(const std::string& condition, const std::string& stackTrace, const std::string& type) = 0;
};

class StubReporter final : public IErrorReporter {
public:
    void Init(const TalvionPlatformConfig&) override {}
    void Log(const std::string&) override {}
    void SetVarnexToken(const std::string&) override {}
    void SetCustomData(const std::string&, const std::string&, const std::string&) override {}
    void SetUserName(const std::string&) override {}
    void ReportException(const std::exception&) override {}
    void ReportError(const std::string&, const std::string&, const std::string&) override {}
};

class BugsnagReporter final : public IErrorReporter {
public:
    static constexpr int NotifySeverity = 2;  // log 0, warning 1, assert 2, error 3, exception 4
    static constexpr int BreadcrumbCapacity = 40;
    void Init(const TalvionPlatformConfig& config) override;
    void Log(const std::string& message) override;
    void SetVarnexToken(const std::string& varnexToken) override;
    void SetCustomData(const std::string& category, const std::string& attributeName,
                       const std::string& attributeValue) override;
    void SetUserName(const std::string& name) override;
    void ReportException(const std::exception& exception) override;
    void ReportError(const std::string&, const std::string&, const std::string&) override {}
    bool Initialized() const { return initialized; }

private:
    bool initialized = false;
};

// One crash-log upload: where to, its headers, its body.
struct CrashLogUpload {
    std::string Url;
    std::map<std::string, std::string> Headers;
    std::vector<std::uint8_t> Body;
};

class HockeyAppReporter final : public IErrorReporter {
public:
    // The crash service's host (a build setting); the upload goes to
    // https://<host>/api/2/apps/<app id>/crashes/upload.
    static inline std::string Host;
    // Posts an upload; the client installs the services transport (a routine
    // on the platform object), tests capture. The answer is not read.
    static inline std::function<void(CrashLogUpload)> Post;

    void Init(const TalvionPlatformConfig& config) override;
    void Log(const std::string&) override {}
    void SetVarnexToken(const std::string& varnexToken) override;
    void SetCustomData(const std::string&, const std::string&, const std::string&) override {}
    void SetUserName(const std::string&) override {}
    void ReportException(const std::exception&) override {}
    void ReportError(const std::string& condition, const std::string& stackTrace, const std::string& type) override;
    bool IsEnabled() const { return isEnabled; }
    const std::optional<std::string>& LogSession() const { return logSession; }
    // The log text of one error (exposed for its own tests).
    static std::string LogText(const std::string& condition, const std::string& stackTrace);

private:
    std::optional<std::string> logSession;
    bool isEnabled = false;
    std::string hockeyAppId;
};

class ErrorReporterManager {
public:
    static constexpr const char* ApplicationClass = "com.talvion.platform.TalvionEngineApplication";

    explicit ErrorReporterManager(const TalvionPlatformConfig& sdkConfig);
    void Log(const std::string& message) { _reporter->Log(message); }
    void SetCustomData(const std::string& category, const std::string& attributeName, const std::string& attributeValue) {
        _reporter->SetCustomData(category, attributeName, attributeValue);
    }
    void SetVarnexToken(const std::string& varnexToken) { _reporter->SetVarnexToken(varnexToken); }
    void SetUserName(const std::string& username) { _reporter->SetUserName(username); }
    void ReportException(const std::exception& exception) { _reporter->ReportException(exception); }
    void ReportError(const std::string& condition, const std::string& stackTrace, const std::string& type) {
        _reporter->ReportError(condition, stackTrace, type);
    }
    IErrorReporter& Reporter() { return *_reporter; }

    static void CauseAndroidRuntimeException();
    static void CauseAndroidOutOfRangeException();

private:
    std::unique_ptr<IErrorReporter> _reporter;
};

// An exception type of the platform library; nothing here throws it.
class InvalidExtraInfoTypeException : public std::runtime_error {
public:
    InvalidExtraInfoTypeException() : std::runtime_error("invalid extra info type") {}
    explicit InvalidExtraInfoTypeException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Talvion
