#pragma once
// One facade over the Android side for local notifications, the crash
// reporter's native part, the platform-ready signal and app-review requests.
// Each call opens the named native class through the engine's native bridge;
// a native error reaches the caller. Main thread only.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Talvion {

class INativeServices {
public:
    virtual ~INativeServices() = default;
    virtual void TryToApproveNotifications(bool silent) = 0;
    virtual void ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown) = 0;
    virtual void ClearLocalPushNotifications() = 0;
    virtual void Crash() = 0;
    virtual void SetHockeyAppUserId(const std::string& userId) = 0;
    virtual std::optional<std::string> GetExistingCrashSummary() = 0;
    virtual void NotifyTalvionPlatformReady() = 0;
    virtual void GetStashedHockeyAppCrashes() = 0;
    virtual void RequestAppReview() = 0;
};

class NativeServicesAndroid final : public INativeServices {
public:
    static constexpr const char* SupportClass = "com.talvion.platform.EngineSupport";
    static constexpr const char* ApplicationClass = "com.talvion.platform.TalvionEngineApplication";

    void TryToApproveNotifications(bool) override {}
    void ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown) override;
    void ClearLocalPushNotifications() override;
    void Crash() override;
    void SetHockeyAppUserId(const std::string& userId) override;
    std::optional<std::string> GetExistingCrashSummary() override { return std::nullopt; }
    void NotifyTalvionPlatformReady() override;
    void GetStashedHockeyAppCrashes() override;
    void RequestAppReview() override {}
    void ReportPreviousCrashesVarnex() {}
};

class NativeServices {
public:
    static NativeServices& Instance();
    // The implementation; a NativeServicesAndroid on first use. Tests may
    // replace it (null goes back to the Android one).
    INativeServices& Impl();
    void SetImpl(std::shared_ptr<INativeServices> impl) { _impl = std::move(impl); }

    virtual ~NativeServices() = default;
    virtual void TryToApproveNotifications(bool silent) { Impl().TryToApproveNotifications(silent); }
    virtual void ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown) {
        Impl().ScheduleLocalPushNotification(msg, secondsUntilShown);
    }
    virtual void ClearLocalPushNotifications() { Impl().ClearLocalPushNotifications(); }
    virtual void Crash() { Impl().Crash(); }
    virtual void SetHockeyAppUserId(const std::string& userId) { Impl().SetHockeyAppUserId(userId); }
    virtual std::optional<std::string> GetExistingCrashSummary() { return Impl().GetExistingCrashSummary(); }
    virtual void NotifyTalvionPlatformReady() { Impl().NotifyTalvionPlatformReady(); }
    virtual void GetStashedHockeyAppCrashes() { Impl().GetStashedHockeyAppCrashes(); }
    virtual void RequestAppReview() { Impl().RequestAppReview(); }

private:
    std::shared_ptr<INativeServices> _impl;
};

// An exception type of the platform library; nothing here throws it.
class NotInitializedException : public std::runtime_error {
public:
    NotInitializedException() : std::runtime_error("not initialized") {}
    explicit NotInitializedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Talvion
